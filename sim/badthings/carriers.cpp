// The Hell in a Handbasket and the Heaven Nose: each flies over its source
// realm picking up structures one after another, flies off the right edge
// into the other realm and drops them there, converted to that realm's kind.
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/badthings/bad_thing_actors.h"
#include "sim/badthings/bad_things.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/special_hit.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/zones/zone_growth.h"

namespace {

// CarrierSide is the actor side used at spawn and redraw. CarryFrames is how many steps the hand
// frame is held after a pick-up or a drop. Moving past RightEdge takes the carrier out of its
// realm.
enum { CarrierSide = 3, CarrierPriority = 25, CarrierMask = -3, CarryFrames = 12, RightEdge = 97 };
// The target search keeps x and y inside ScanLow..ScanHigh, and ScanLimit caps it at twice the
// map's tile count.
enum { ScanLow = 4, ScanHigh = 95, ScanLimit = MapTiles * 2 };

// Everything that tells the Handbasket from the Nose. The state member refers into BadThingActors,
// so rules built anew on each call still share one carrier state.
struct CarrierRules {
    uint8_t kind;
    int badThing;
    int pickPlane, dropPlane;
    int pickZone;                   // the zone genus it picks up
    int pickRepeller, pickSearchReach, pickArriveReach;
    int dropRepeller, dropSearchReach, dropArriveReach;
    bool pickRepelEverywhere;       // the pick-up repeller is tested on every tile
    int flightFrames;               // 0 .. flightFrames-1 fly; then side + handBase
    // Shown frames handBase+1..handBase+3 hold a structure of side 1..3. For the Handbasket,
    // frames 0..3 fly and 4..6 carry; for the Nose, frames 0..7 fly and 8..10 carry.
    int handBase;
    uint32_t pickSound, dropSound, music;
    int startPlane;
    CarrierState& state;
};

// Picks up built Heaven zones, training grounds and gates in Heaven and drops them in Hell. Its
// pick-up repeller is tested on every tile scanned.
CarrierRules HandbasketRules() {
    return {ActorHandbasket, BadThingHandbasket, PlaneHeaven, PlaneHell, GenusHeavenZone,
            HandbasketPickRepeller, 16, 15, HandbasketDropRepeller, 16, 15, true, 4, 3,
            SoundSnatch, SoundDrop, MusicHandbasket, PlaneHeaven, BadThingActors.Handbasket};
}
// The same from Hell to Heaven, with reach 13, and with the pick-up repeller tested only on
// candidate tiles.
CarrierRules NoseRules() {
    return {ActorNose, BadThingNose, PlaneHell, PlaneHeaven, GenusHellZone,
            NosePickRepeller, 13, 13, NoseDropRepeller, 13, 13, false, 8, 7,
            SoundNosePick, SoundNoseDrop, MusicNose, PlaneHell, BadThingActors.Nose};
}

OrientationSigns Signs() { return MainViewSigns; }
// Bx is 1 or 0 and By is 0 or -1, following the main view's signs. FindTarget subtracts shift
// times these from the structure's tile, and Arrive adds them back.
int Bx() { return Signs().xSign >= 1 ? 1 : 0; }
int By() { return Signs().ySign >= 1 ? 0 : -1; }

// CarryIndex can reach CarriedStructureCount, where FindTarget sends the carrier away, so the
// index is clamped to the last slot.
CarriedStructure& Entry(CarrierState& s) {
    return s.Carried[s.CarryIndex < CarriedStructureCount ? s.CarryIndex : CarriedStructureCount - 1];
}

bool Spawn(const CarrierRules& r) {
    // The carrier enters at x 0 on a random row. A failed spawn clears the Bad Thing's bit here as
    // well.
    const int y = RandomRange(5, 90);
    const int slot = MvSpawnActor(0, y, r.kind, 0, 0, 0, 1, CarrierSide, r.startPlane, 0, CarrierMask,
                                  CarrierPriority, 1);
    if (slot == ActorSlotNone) {
        ActiveBadThings &= static_cast<uint8_t>(~(1u << r.badThing));
        return false;
    }
    ++RoamingActors;
    // The carried list, target and index start fresh, so a new carrier never drops what an earlier
    // one carried.
    for (CarriedStructure& c : r.state.Carried) c = {0, 0, 0};
    r.state.Target = {0, 0};
    r.state.CarryIndex = 0;
    SimAudio.stopMusic();
    SimAudio.playMusicTrack(r.music);
    return true;
}

// Whether the tile (x, y) of the current realm is taken by the search.
bool Takes(const CarrierRules& r, bool pickUp, int x, int y) {
    CarrierState& s = r.state;
    if (pickUp) {
        // With the everywhere flag the repeller is tested before the candidate test, so even
        // non-candidate tiles near it record a hit.
        if (r.pickRepelEverywhere && SpecialWithin(r.pickRepeller, x, y, r.pickSearchReach)) {
            MarkSpecialHit(r.pickRepeller);
            return false;
        }
        const int g = GetGenus(x, y);
        const int species = GetSpecies(x, y);
        // A candidate is the source zone genus on a lot that is not empty, or any training ground
        // or gate.
        const bool candidate = (g == r.pickZone && !IsEmptyLot(species)) || g == GenusTraining || g == GenusGate;
        if (!candidate) return false;
        const int side = StructureSize(x, y);
        // Sides of 4 or more are never carried; sides 1..3 match the three hand frames.
        if (side >= 4) return false;
        if (!r.pickRepelEverywhere && SpecialWithin(r.pickRepeller, x, y, r.pickSearchReach)) {
            MarkSpecialHit(r.pickRepeller);
            return false;
        }
        // Records the find in the current slot; the species is read again at pick-up time.
        Entry(s) = {static_cast<uint8_t>(g), static_cast<uint8_t>(species), static_cast<uint8_t>(side)};
        return true;
    }
    if (SpecialWithin(r.dropRepeller, x, y, r.dropSearchReach)) {
        MarkSpecialHit(r.dropRepeller);
        return false;
    }
    // A drop needs a buildable region of the carried side.
    return IsRegionBuildable(x, y, Entry(s).side);
}

void FindTarget(const CarrierRules& r, int plane) {
    CarrierState& s = r.state;
    // Random directions and a random start tile, so each search sweeps from a different place.
    const int sx = RandomRange(0, 1) == 0 ? 1 : -1;
    const int sy = RandomRange(0, 1) == 0 ? 1 : -1;
    const int x0 = RandomRange(10, 90), y0 = RandomRange(10, 90);
    const TilePos away = {CarrierAwayX, CarrierAwayY};
    const bool pickUp = plane == r.pickPlane;
    // When no slot is left, or a drop is due from an empty slot, the carrier heads for the away
    // point.
    if (s.CarryIndex >= CarriedStructureCount || (!pickUp && Entry(s).genus == 0)) {
        s.Target = away;
        return;
    }
    PlaneScope scope(SelectedView(), plane);
    int x = x0, y = y0;
    // Walks along the row by sx. On leaving ScanLow..ScanHigh, x returns to the row's start and y
    // steps by sy, wrapping the same way. The walk stops on a taken tile, on returning to the
    // start tile, or after ScanLimit visits.
    for (int visits = 0; visits < ScanLimit; ++visits) {
        if (Takes(r, pickUp, x, y)) {
            const int shift = 3 - Entry(s).side;
            // Example: side 1 with Bx 1 and By -1 gives shift 2, so a structure found at (40, 30)
            // gives the target (38, 32).
            s.Target = {static_cast<uint8_t>(x - shift * Bx()), static_cast<uint8_t>(y - shift * By())};
            return;
        }
        x += sx;
        if (x == x0 && y == y0) break;
        if (x >= ScanLow && x <= ScanHigh) continue;
        x = sx > 0 ? ScanLow + 1 : ScanHigh;
        y += sy;
        if (y > ScanHigh) y = ScanLow;
        if (y < ScanLow) y = ScanHigh;
        if (x == x0 && y == y0) break;
    }
    s.Target = away;
}

// Speed 3 when more than 2 tiles away, otherwise 1. Examples: from 10, a target of 15 gives 3, 12
// gives 1 and 7 gives -3.
int StepToward(int from, int to) {
    if (to > from + 2) return 3;
    if (to > from) return 1;
    if (to < from - 2) return -3;
    return -1;
}

void Steer(const CarrierRules& r, int slot) {
    Actor& a = Actors[slot];
    const int tx = r.state.Target.x, ty = r.state.Target.y;
    const int stepX = StepToward(a.x, tx), stepY = StepToward(a.y, ty);
    const int distX = tx > a.x ? tx - a.x : a.x - tx;
    const int distY = ty > a.y ? ty - a.y : a.y - ty;
    a.dx = a.dy = 0;
    // Moves along one axis only: the one with the larger distance, or x on a tie. a.state counts
    // the steps left.
    const bool alongY = distX < distY;
    if (alongY) {
        a.dy = static_cast<int8_t>(stepY);
        // Example: distY 10 at step 3 gives (10-1)/3 = 3 steps. With a negative step the quotient
        // is negative, so it is taken as absolute.
        const int n = (distY - 1) / stepY;
        a.state = static_cast<uint8_t>(n < 0 ? -n : n);
    } else {
        a.dx = static_cast<int8_t>(stepX);
        const int n = (distX - 1) / stepX;
        a.state = static_cast<uint8_t>(n < 0 ? -n : n);
    }
    const int ySign = Signs().ySign >= 1 ? 1 : -1;
    if (r.kind == ActorHandbasket) {
        // The frame is picked from the heading axis and the view's y sign, so the carrier faces
        // the way it moves.
        a.nextFrame = static_cast<uint8_t>((ySign < 0) == alongY ? 0 : 2);
    } else if (alongY) {
        a.nextFrame = static_cast<uint8_t>(a.dy * ySign < 1 ? 4 : 0);
    } else {
        a.nextFrame = static_cast<uint8_t>(a.dx * ySign < 1 ? 6 : 2);
    }
}

void FindAndSteer(const CarrierRules& r, int slot) {
    FindTarget(r, Actors[slot].plane);
    Steer(r, slot);
}

// The structure as the target realm builds it.
void Convert(const CarrierRules& r, int* genus, int* species) {
    // The Handbasket moves species up and the Nose moves them down. Example: a gate of species 1
    // dropped by the Nose becomes -1, which is held at 0.
    const int sign = r.kind == ActorHandbasket ? 1 : -1;
    switch (*genus) {
        case GenusTopia:
        case GenusTraining: *species += sign; break;
        case GenusGate: *species += 2 * sign; break;
        case GenusHeavenZone:
        case GenusHellZone: *genus = r.dropPlane == PlaneHell ? GenusHellZone : GenusHeavenZone; break;
        default: break;
    }
    if (*species < 0) *species = 0;
}

void Stop(Actor& a) { a.dx = a.dy = 0; }

// At the target tile: pick up or drop, or look again.
void Arrive(const CarrierRules& r, Window* window, MapView* view, int slot) {
    Actor& a = Actors[slot];
    CarrierState& s = r.state;
    CarriedStructure& e = Entry(s);
    // A marked cell under the carrier, or a slot with no side, sends it searching again.
    if ((OnMap(a.x, a.y) && (*CellAt(a.x, a.y) & CellMark) != 0) || e.side < 1) {
        FindAndSteer(r, slot);
        return;
    }
    const int shift = 3 - e.side;
    // Undoes FindTarget's shift, giving the structure's own tile.
    int cx = a.x + shift * Bx(), cy = a.y + shift * By();
    if (a.plane == r.pickPlane) {
        if (SpecialWithin(r.pickRepeller, a.x, a.y, r.pickArriveReach)) {
            MarkSpecialHit(r.pickRepeller);
            FindAndSteer(r, slot);
            return;
        }
        // The structure may have changed since it was found, so a pick-up happens only when genus
        // and side still match.
        if (!OnMap(cx, cy) || GetGenus(cx, cy) != e.genus || StructureSize(cx, cy) != e.side) {
            FindAndSteer(r, slot);
            return;
        }
        SimAudio.playSound(r.pickSound, 2);
        // The species is taken from the structure as it is destroyed.
        e.species = static_cast<uint8_t>(GetSpecies(cx, cy));
        SimDemolition.destroyStructureAt(window, view, cx, cy, 0, 0);
    } else {
        if (SpecialWithin(r.dropRepeller, a.x, a.y, r.dropArriveReach)) {
            MarkSpecialHit(r.dropRepeller);
            FindAndSteer(r, slot);
            return;
        }
        if (!IsRegionBuildable(cx, cy, e.side)) {
            FindAndSteer(r, slot);
            return;
        }
        SimAudio.playSound(r.dropSound, 2);
        int genus = e.genus, species = e.species;
        Convert(r, &genus, &species);
        // Under a flipped view the build corner moves by side - 1 along the other axis.
        if (Signs().xSign < 1) cy -= e.side - 1;
        if (Signs().ySign < 1) cx += e.side - 1;
        BuildStructure(window, view, genus, species, e.side, cx, cy, true, true);
    }
    Stop(a);
    // Holds the hand frame for the carried side for CarryFrames steps; CarrierStep then moves on
    // to the next slot.
    a.nextFrame = static_cast<uint8_t>(e.side + r.handBase);
    a.state = CarryFrames;
}

void CarrierStep(const CarrierRules& r, Window* window, MapView* view, int slot) {
    Actor& a = Actors[slot];
    // A carrier in any third realm is left untouched.
    if (a.plane != r.pickPlane && a.plane != r.dropPlane) return;
    PlaneScope scope(view, a.plane);
    // Keeps the quiet count at zero while a carrier flies, which holds back RandomBadThingTick.
    QuietYears = 0;
    CarrierState& s = r.state;
    const int f = a.shownFrame;
    if (f < r.flightFrames) {
        if (a.state == 0) {
            // With no steps left, a target y of 0 means there is no target yet.
            if (s.Target.y == 0) {
                FindAndSteer(r, slot);
            } else if (a.x == s.Target.x && a.y == s.Target.y) {
                Arrive(r, window, view, slot);
            } else {
                Steer(r, slot);
            }
            return;
        }
        --a.state;
        if (a.x + a.dx > RightEdge) {
            // Off the right edge: out of the source realm into the target
            // realm, or away for good.
            MvLinkActor(view, a.x, a.y, a.side, slot, 0);
            SimMapPaint.redrawCell(view, window, a.x, a.y, CarrierSide, 0, 0, 0, 1);
            // Crossing out of the source realm resets the target and index, so drops begin at slot
            // 0. Leaving the drop realm ends the Bad Thing only while its bit is still set.
            if (a.plane == r.pickPlane) {
                a.plane = static_cast<uint8_t>(r.dropPlane);
                Stop(a);
                a.state = 0;
                s.Target = {0, 0};
                s.CarryIndex = 0;
            } else if (ActiveBadThings & (1u << r.badThing)) {
                --RoamingActors;
                EndBadThing(r.badThing);
            }
        }
        // Flaps between an even frame and the odd frame above it.
        a.nextFrame = static_cast<uint8_t>(f % 2 == 0 ? f + 1 : f - 1);
        return;
    }
    if (f > r.handBase && f <= r.handBase + 3) {
        if (a.state == 0) {
            // CarryIndex stops at CarriedStructureCount, where FindTarget sends the carrier away.
            if (s.CarryIndex < CarriedStructureCount) ++s.CarryIndex;
            FindAndSteer(r, slot);
            return;
        }
        if (r.kind == ActorNose) SimAudio.playSound(a.plane == PlaneHell ? SoundNosePick : SoundNoseDrop, 2);
        --a.state;
    }
}

}  // namespace

// Each entry point builds fresh rules, but the carrier state they reach is shared.
bool SpawnHandbasket() { return Spawn(HandbasketRules()); }
bool SpawnNose() { return Spawn(NoseRules()); }
void HandbasketFindTarget(int plane) { FindTarget(HandbasketRules(), plane); }
void NoseFindTarget(int plane) { FindTarget(NoseRules(), plane); }
void SteerHandbasket(int slot) { Steer(HandbasketRules(), slot); }
void SteerNose(int slot) { Steer(NoseRules(), slot); }
void HandbasketStep(Window* window, MapView* view, int slot) { CarrierStep(HandbasketRules(), window, view, slot); }
void NoseStep(Window* window, MapView* view, int slot) { CarrierStep(NoseRules(), window, view, slot); }
