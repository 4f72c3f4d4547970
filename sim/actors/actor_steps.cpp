/*
 * Keeps the actor counters and the simpler behaviour steps. An explosion advances through its
 * frames and then leaves. A construction actor counts down on its own plane and then rebuilds its
 * zone footprint. A train car passes its old and new tile to the train code. InstallActorSteps
 * enters these and the other kinds' steps into ActorKindSteps, which the tick calls when an
 * actor's countdown runs out. Each of these three steps that sends its actor away also lowers
 * RoamingActors.
 */
#include "sim/actors/actor_steps.h"

#include "sim/actors/actor_support.h"
#include "sim/actors/actor_table.h"
#include "sim/badthings/bad_thing_actors.h"
#include "sim/seams/seams.h"
#include "sim/state_record.h"
#include "sim/transit/trains.h"
#include "sim/world/world_model.h"
#include "sim/zones/zone_growth.h"

ActorStepsState ActorSteps;

namespace {

enum : uint32_t {
    SoundBuildUpHeaven = 65605,     // + 1..3: a building grows
    SoundBuildUpHell = 65608,
    SoundBuildDownHeaven = 65611,   // + 0..3: a building shrinks or stays
    SoundBuildDownHell = 65614,
};
// StompEffects and StompMode go unchanged to the demolition call; ConstructionStart is the state
// at which the change sound plays.
enum { ConstructionStart = 9, ConstructionDelay = 2, StompEffects = 3, StompMode = 4 };

// ExplosionStep does nothing on any other shown frame, so an explosion only advances inside these
// two runs.
bool IsExplosionFrame(int f) { return (f >= 2 && f <= 5) || (f >= 29 && f <= 32); }

// The change sound of a construction, by how far the building's level moves.
void PlayConstructionSound(int shown, int species) {
    const bool hell = CurPlane == PlaneHell;
    if (shown > species) {
        // Example: shown 7 over species 2 gives a difference of 5, capped to 3.
        const int d = shown - species > 3 ? 3 : shown - species;
        SimAudio.playSound((hell ? SoundBuildUpHell : SoundBuildUpHeaven) + d, 2);
    } else {
        const int d = species - shown > 3 ? 3 : species - shown;
        SimAudio.playSound((hell ? SoundBuildDownHell : SoundBuildDownHeaven) + d, 2);
    }
}

}  // namespace

OrientationSigns SignsOf(const MapView* view) {
    if (view == nullptr) view = SelectedView();
    if (view != nullptr) return {view->xSign, view->ySign};
    return MainViewSigns;
}

void StompAt(Window* window, MapView* view, int x, int y) {
    if (!OnMap(x, y)) return;
    SimDemolition.destroyStructureAt(window, view, x, y, StompEffects, StompMode);
}

int ActorDirByView(const MapView* view, int direction) {
    // Columns north, east, south, west.
    static const int8_t byView[4][4] = {{0, 0, 4, 4}, {2, 6, 6, 2}, {4, 4, 0, 0}, {6, 2, 2, 6}};
    // Directions outside 1..4 skip the table: 0 gives -2 and 5 gives 8.
    if (direction < 1 || direction > 4) return 2 * direction - 2;
    const OrientationSigns signs = SignsOf(view);
    return byView[direction - 1][OrientationColumn(signs.xSign, signs.ySign)];
}

void SendActorAway(int slot, int base) {
    if (slot <= 0 || slot >= ActorCount) return;
    Actor& a = Actors[slot];
    // The delta makes the next move land exactly on base: x 40 gives dx 87, so x becomes 127.
    a.dx = static_cast<int8_t>(base - a.x);
    a.dy = static_cast<int8_t>(base - a.y);
}

void ExplosionStep(Window*, MapView*, int slot) {
    Actor& a = Actors[slot];
    if (!IsExplosionFrame(a.shownFrame)) return;
    // Each remaining state unit buys one more frame, at one step every two ticks; state 3 on frame
    // 2 shows frames 3, 4 and 5 and then leaves.
    if (a.state > 0) {
        a.delay = a.countdown = 1;
        --a.state;
        a.nextFrame = static_cast<uint8_t>(a.shownFrame + 1);
    } else {
        SendActorAway(slot);
        --RoamingActors;
    }
}

// A zone building under construction (kinds 14 and 15 only: the monster
// walking over a marked footprint is no construction). While its footprint
// stays marked it counts its state down every third tick and then applies
// the change it stands for; a footprint whose mark went (the building was
// demolished meanwhile) sends it away.
void ConstructionStep(Window* window, MapView* view, int slot) {
    Actor& a = Actors[slot];
    if (a.plane != PlaneHell && a.plane != PlaneHeaven) return;
    // From here on the step works on the actor's own plane.
    PlaneScope scope(view, a.plane);
    const int x = a.x, y = a.y;
    if (!OnMap(x, y) || (*CellAt(x, y) & CellMark) == 0) {
        SendActorAway(slot);
        --RoamingActors;
        return;
    }
    // Delay 2 gives a step every third tick, and state falls by 2 per step: state 9 goes 7, 5, 3,
    // 1, 0, and the sixth step rebuilds.
    a.delay = a.countdown = ConstructionDelay;
    if (a.state == ConstructionStart) PlayConstructionSound(a.shownFrame, GetSpecies(x, y));
    if (a.state == 0) {
        SendActorAway(slot);
        --RoamingActors;
        // The side is negative while the actor is not linked yet, so its size is passed.
        const int side = a.side < 0 ? -a.side : a.side;
        RebuildZoneFootprint(window, view, x, y, a.kind, a.shownFrame, side);
    }
    a.state = static_cast<uint8_t>(a.state < 2 ? 0 : a.state - 2);
}

void TrainCarActorStep(Window* window, MapView* view, int slot) {
    const Actor& a = Actors[slot];
    // The previous tile is recovered by undoing the last move.
    TrainCarStep(window, view, a.x - a.dx, a.y - a.dy, a.x, a.y, slot, a.shownFrame);
}

void InstallActorSteps() {
    ActorKindSteps[ActorExplosion] = ExplosionStep;
    ActorKindSteps[ActorBoat] = BoatStep;
    ActorKindSteps[ActorMonster] = MonsterStep;
    ActorKindSteps[ActorCameo] = CameoStep;
    ActorKindSteps[ActorHellBuilding] = ConstructionStep;
    ActorKindSteps[ActorHeavenBuilding] = ConstructionStep;
    ActorKindSteps[ActorTrainCar] = TrainCarActorStep;
    ActorKindSteps[ActorBird] = FlockStep;
    ActorKindSteps[ActorBat] = FlockStep;
    ActorKindSteps[ActorHandbasket] = HandbasketStep;
    ActorKindSteps[ActorNose] = NoseStep;
    ActorKindSteps[ActorDice] = DiceStep;
    ActorKindSteps[ActorDisco] = DiscoStep;
}

void SimActorsReset() {
    ResetRecord(ActorSteps);
}
