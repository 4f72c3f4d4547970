// Birds of Paradise over Heaven and Bats Out Of Hell over Hell: a flock
// flies in from the edges, flaps and wheels about, soils the structures it
// passes over, and is driven off by the realm's repelling special building.
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_support.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/special_hit.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/zones/zone_growth.h"

namespace {

// After being repelled, a bird or bat shows frame 8 and counts down three steps before it leaves.
// The repeller acts on anything within 11 cells.
enum { FlockSide = 3, FlockPriority = 20, DrivenOffFrame = 8, DrivenOffSteps = 3, RepelDistance = 11 };
enum { HeavenRepeller = 0, HellRepeller = 5, FlockLeaveBase = 124 };
enum : uint32_t {
    MusicBirds = 65643, MusicBats = 65642,
    SoundBirdsArrive = 65550, SoundBatsArrive = 65554,
    SoundBirdTurn = 65551, SoundBatTurn = 65555,
    SoundBirdSoil = 65552, SoundBatSoil = 65556,
    SoundRepelled = 65564,
};

// Direction 1 is +x, 2 is +y, 3 is -x and 4 is -y. Any other value gives no movement.
void UnitStep(int direction, int* dx, int* dy) {
    *dx = direction == 1 ? 1 : direction == 3 ? -1 : 0;
    *dy = direction == 2 ? 1 : direction == 4 ? -1 : 0;
}

// What a flock soils: Topias, Training Centers, ports, gates and zone
// buildings that stand and are not being rebuilt.
bool IsSoilable(int ox, int oy) {
    switch (GetGenus(ox, oy)) {
        case GenusTopia:
        case GenusTraining:
        case GenusPort:
        case GenusGate: return true;
        case GenusHellZone:
        // A zone tile counts only when its lot is built and its cell has no CellMark bit.
        case GenusHeavenZone: return !IsEmptyLot(GetSpecies(ox, oy)) && (*CellAt(ox, oy) & CellMark) == 0;
        default: return false;
    }
}

}  // namespace

void SpawnFlock(int plane) {
    if (plane != PlaneHell && plane != PlaneHeaven) return;
    const bool heaven = plane == PlaneHeaven;
    // FlockSize records how many members were asked for, because the results of MvSpawnActor are
    // not checked.
    FlockSize = static_cast<uint8_t>(RandomRange(3, 8));
    for (int i = 0; i < FlockSize; ++i) {
        int x, y, direction;
        // Each member starts at the middle of a random edge and faces inward. For example, x = 97
        // with direction 3 flies toward -x, and y = 2 with direction 2 flies toward +y.
        if (RandomRange(0, 1) == 0) {
            y = RandomRange(30, 70);
            if (RandomRange(0, 1) == 0) {
                x = 97, direction = 3;
            } else {
                x = 0, direction = 1;
            }
        } else {
            x = RandomRange(30, 70);
            if (RandomRange(0, 1) == 0) {
                y = 99, direction = 4;
            } else {
                y = 2, direction = 2;
            }
        }
        int dx, dy;
        UnitStep(direction, &dx, &dy);
        const int frame = ActorDirByView(nullptr, direction);
        // The arrival sound and the music are started again for every member.
        SimAudio.playSound(heaven ? SoundBirdsArrive : SoundBatsArrive, 2);
        SimAudio.playMusicTrack(heaven ? MusicBirds : MusicBats);
        MvSpawnActor(x, y, heaven ? ActorBird : ActorBat, frame, dx, dy, 1, FlockSide, plane, 0, -1, FlockPriority, 1);
    }
}

int FlockMembersAlive(int plane) {
    if (plane != PlaneHell && plane != PlaneHeaven) return 0;
    const uint8_t kind = plane == PlaneHeaven ? ActorBird : ActorBat;
    int alive = 0;
    // Slot 0 is never counted, and every bird in Heaven or bat in Hell counts whatever its frame.
    for (int slot = 1; slot < ActorCount; ++slot) {
        if (Actors[slot].kind == kind && Actors[slot].plane == plane) ++alive;
    }
    return alive;
}

void FlockStep(Window* window, MapView* view, int slot) {
    Actor& a = Actors[slot];
    if (a.plane != PlaneHell && a.plane != PlaneHeaven) return;
    PlaneScope scope(view, a.plane);
    const bool heaven = a.plane == PlaneHeaven;
    // The realm's end check looks for these sightings; the byte holds at 255.
    if (CurRealm->FlockSeen < UINT8_MAX) ++CurRealm->FlockSeen;
    const int f = a.shownFrame;
    // Frames 8 and 9 mean the member is being driven off, and each step takes one from its
    // countdown. Frames above 9 do nothing here.
    if (f >= DrivenOffFrame) {
        if (f > DrivenOffFrame + 1) return;
        QuietYears = 0;
        if (a.state > 0) --a.state;
        if (a.state == 0) SendActorAway(slot, FlockLeaveBase);
        return;
    }
    QuietYears = 0;
    // Every step of a free member resets its delay and countdown to 1, so it is stepped again
    // immediately.
    a.delay = a.countdown = 1;
    const int repeller = heaven ? HeavenRepeller : HellRepeller;
    if (SpecialWithin(repeller, a.x, a.y, RepelDistance)) {
        a.dx = a.dy = 0;
        a.nextFrame = DrivenOffFrame;
        a.state = DrivenOffSteps;
        SimAudio.playSound(SoundRepelled, 3);
        // The repeller is marked as hit each time it drives a member off.
        MarkSpecialHit(repeller);
        return;
    }
    if (f % 2 == 0) {
        // The checks run in order and the last match wins, so dy overrides dx. For example, dx 1
        // and dy -1 gives direction 4.
        int direction = 1;
        if (a.dx == 1) direction = 1;
        if (a.dx == -1) direction = 3;
        if (a.dy == 1) direction = 2;
        if (a.dy == -1) direction = 4;
        // Even frames face a heading, and the odd frame that follows is the other wing position.
        a.nextFrame = static_cast<uint8_t>(ActorDirByView(view, direction) + 1);
    } else if (RandomRange(0, 10) != 0) {
        a.nextFrame = static_cast<uint8_t>(f - 1);   // a wing beat
    } else {
        const int direction = RandomRange(1, 4);
        int dx, dy;
        UnitStep(direction, &dx, &dy);
        a.dx = static_cast<int8_t>(dx);
        a.dy = static_cast<int8_t>(dy);
        a.nextFrame = static_cast<uint8_t>(ActorDirByView(view, direction));
        FlockHeading = a.nextFrame;
        SimAudio.playSound(heaven ? SoundBirdTurn : SoundBatTurn, 1);
    }
    // The member soils only when RandomRange(0, 3) draws 0 and it is over the map.
    if (RandomRange(0, 3) != 0 || !OnMap(a.x, a.y)) return;
    int ox, oy;
    // The structure is found through its owning cell, so a soiling marks the whole n-by-n
    // footprint from the owner's corner.
    if (!CellOwner(a.x, a.y, &ox, &oy) || !IsSoilable(ox, oy)) return;
    const int n = StructureSize(ox, oy);
    FootprintSetBits(ox, oy, n, CellDamaged);
    SimAudio.playSound(heaven ? SoundBirdSoil : SoundBatSoil, 1);
    SimMapPaint.redrawCell(view, window, ox, oy, n, 0, 0, 0, 1);
}
