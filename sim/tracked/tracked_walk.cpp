// Following the tracked souls through the year: leaving their buildings,
// walking the roads with the road code's segments, being placed, lost,
// reincarnated or gone.
#include "platform/timer/timer.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/souls/outflow.h"
#include "sim/tracked/tracked_place.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

namespace {

// A walk kind the road code counts (a destination class, a KStation, a Gate).
bool Counted(int walkKind) { return walkKind >= 0 && walkKind < SoulClassCount; }

bool WalksOn(const TrackedSoulSlot& s, uint32_t segment) {
    return s.state == TrackedWalking && s.segment == segment && s.realm == CurPlane;
}

// The sin/virtue kind of a destination class: permanent residents' classes
// follow the temporary ones' seven.
int KindOfClass(int walkKind) { return walkKind % SinKindCount; }

bool Accepts(int x, int y, int walkKind) {
    const int genus = GetOwnerGenus(x, y);
    if (genus == GenusDome) return true;
    if (walkKind == TrackedWalkGate) return genus == GenusGate;
    if (walkKind == TrackedWalkKStation) return genus == GenusKStation;
    if (walkKind < 0) return false;
    if (IsZoneGenus(genus)) return GetZoneKind(x, y) == KindOfClass(walkKind);
    return genus == GenusTraining && walkKind >= SinKindCount;
}

// One soul out of the zone building owned by (x, y): from the first of its
// tiles that holds one (a big generic building keeps its souls on its
// pieces). Nothing when the building is gone.
void TakeSoulOut(int x, int y, bool permanent, int kind) {
    if (!IsZoneGenus(GetGenus(x, y))) return;
    const int side = StructureSize(x, y);
    for (int py = y; py > y - side && py >= 0; --py) {
        for (int px = x; px < x + side && px < MapSize; ++px) {
            if ((permanent ? GetPermPop(px, py) : GetTempPop(px, py)) == 0) continue;
            if (permanent) {
                RemovePermPop(px, py, 1, kind);
            } else {
                RemoveTempPop(px, py, 1, kind);
            }
            return;
        }
    }
}

// A permanent soul placed in a zone turns one of its temporary souls into a
// permanent one, so that the building's permanent count holds it.
void MakeOnePermanent(int x, int y, int kind) {
    if (!IsZoneGenus(GetGenus(x, y))) return;
    const int side = StructureSize(x, y);
    for (int py = y; py > y - side && py >= 0; --py) {
        for (int px = x; px < x + side && px < MapSize; ++px) {
            if (GetTempPop(px, py) == 0) continue;
            RemoveTempPop(px, py, 1, kind);
            AddPermPop(px, py, 1, kind);
            return;
        }
    }
}

void Floor(uint32_t& v) {
    if (v != 0) --v;
}

// Step 4 of the tick: a soul in a zone whose stay ran out, or whose
// building is gone, leaves for the nearest road.
void LeaveBuilding(TrackedSoulSlot& s, int leave) {
    const TilePos road = FindNearestRoad(s.placeX, s.placeY, ZoneBuildingSize(s.species), StructureRoadGap);
    if (!IsRoadFound(road)) return;
    const int kind = s.kind < SinKindCount ? s.kind : 0;
    const int walkKind = leave != TrackedWalkNone ? leave : DestinationClassFor(kind, s.group);
    if (walkKind < 0 || walkKind >= SoulClassCount) {
        // No destination: the soul settles in its building for good; it
        // neither walks nor is put on a road it never reached.
        s.permanent = 1;
        DrawTrackedStay(s);
        return;
    }
    SoulBucket& b = CurRealm->SoulsPlaced[kind][s.group & 15];
    for (int c = 1; c < SoulBucketCount; ++c) {
        if (b.buckets[c] == 0) continue;
        Floor(b.buckets[c]);
        Floor(b.total);
        break;
    }
    uint32_t* row = CurRealm->DestinationTable[walkKind];
    row[1 + (s.group & 15)] += 1;
    row[0] += 1;
    TakeSoulOut(s.placeX, s.placeY, s.permanent != 0, kind);
    s.segment = AddSoulsToRoadSegment(1, walkKind, road.x, road.y);
    s.walkKind = static_cast<int8_t>(walkKind);
    s.state = TrackedWalking;
    s.stepCount = 0;
}

void TickSlot(int slot) {
    TrackedSoulSlot& s = TrackedSouls.Slots[slot];
    if (s.state == TrackedTraining || s.state == TrackedInDome || s.state == TrackedLeftRealm) {
        if (GameYear >= s.yearStamp + TrackedSlotYears) {
            TrackedSoulFree(slot);
            TrackedView.redraw();
        }
        return;
    }
    if (s.walkKind == TrackedWalkKStation || s.walkKind == TrackedWalkGate) {
        if (GameYear < s.yearStamp + TrackedSlotYears) {
            s.state = s.walkKind == TrackedWalkKStation ? TrackedAtKStation : TrackedAtGate;
        } else {
            TrackedSoulFree(slot);
            TrackedView.redraw();
        }
        return;
    }
    // A walking soul goes where the road code takes it.
    if (s.state != TrackedInZone || !OnMap(s.placeX, s.placeY)) return;
    const int genus = GetOwnerGenus(s.placeX, s.placeY);
    const bool standing = IsZoneGenus(genus) && GetBuildingPop(s.placeX, s.placeY) != 0;
    int leave = TrackedWalkNone;
    if (genus != GenusKStation && !standing) leave = (s.kind < SinKindCount ? s.kind : 0) + (s.permanent ? 7 : 0);
    if (leave == TrackedWalkNone && s.permanent != 0) return;
    if (standing) PlaceTrackedSoul(s, s.markerX, s.markerY, false);
    if (IsTileFrozen(s.placeX, s.placeY)) return;
    const uint32_t rate = TileAt(s.placeX, s.placeY)->bytes[TileStayRate];
    s.stay -= s.stay < rate ? s.stay : rate;
    if (s.stay == 0 || leave != TrackedWalkNone) LeaveBuilding(s, leave);
}

}  // namespace

uint8_t TrackedStateForGenus(int genus) {
    switch (genus) {
    case GenusDome: return TrackedInDome;
    case GenusTraining: return TrackedTraining;
    case GenusGate: return TrackedAtGate;
    case GenusHellZone:
    case GenusHeavenZone: return TrackedInZone;
    case GenusKStation: return TrackedAtKStation;
    default: return TrackedWalking;
    }
}

void PlaceTrackedSoul(TrackedSoulSlot& s, int x, int y, bool kind) {
    int ox = x, oy = y;
    if (!CellOwner(x, y, &ox, &oy)) ox = x, oy = y;
    const int genus = GetGenus(ox, oy);
    s.placeX = static_cast<uint8_t>(ox);
    s.placeY = static_cast<uint8_t>(oy);
    s.genus = static_cast<uint8_t>(genus);
    s.species = static_cast<uint8_t>(GetSpecies(ox, oy));
    s.state = TrackedStateForGenus(genus);
    if (kind || IsZoneGenus(genus)) {
        int k = GetZoneKind(ox, oy);
        // A generic building's kind is that of the piece the soul is in.
        if (k >= SinKindCount) k = GetZoneKind(x, y);
        s.kind = static_cast<uint8_t>(k < SinKindCount ? k : SinGeneric);
    }
    // The footprint corner nearest the viewer.
    const int side = StructureSize(ox, oy);
    MapView* view = SelectedView();
    const int xs = view != nullptr ? view->xSign : MainViewSigns.xSign;
    const int ys = view != nullptr ? view->ySign : MainViewSigns.ySign;
    s.markerX = static_cast<uint8_t>(xs >= 1 ? ox + side - 1 : ox);
    s.markerY = static_cast<uint8_t>(ys >= 1 ? oy : oy - (side - 1));
    if (!OnMap(s.markerX, s.markerY)) s.markerX = s.placeX, s.markerY = s.placeY;
}

void TrackedSoulsTick() {
    if (TrackedSouls.UsedSlots == 0) return;
    for (int slot = 0; slot < TrackedSoulSlotCount; ++slot) {
        const TrackedSoulSlot& s = TrackedSouls.Slots[slot];
        if (s.state == TrackedFree || (s.realm != PlaneHell && s.realm != PlaneHeaven)) continue;
        PlaneScope scope(SelectedView(), s.realm);
        TickSlot(slot);
    }
    RecountTrackedSlots();
    TrackedView.status();
}

uint16_t TrackedSoulsPlaced(int x, int y, uint32_t segment) {
    if (TrackedSouls.WalkingSlots == 0) return 0;
    int taken = -1;
    for (int slot = 0; slot < TrackedSoulSlotCount && taken < 0; ++slot) {
        const TrackedSoulSlot& s = TrackedSouls.Slots[slot];
        if (WalksOn(s, segment) && Accepts(x, y, s.walkKind)) taken = slot;
    }
    if (taken >= 0) {
        TrackedSoulSlot& s = TrackedSouls.Slots[taken];
        if (Counted(s.walkKind)) {
            Floor(TrackedWalk.total);
            Floor(TrackedWalk.byClass[s.walkKind]);
        }
        if (s.markerShown) TrackedSoulMarker(taken, 0);
        s.segment = 0;
        s.stepCount = 0;
        s.yearStamp = GameYear;
        PlaceTrackedSoul(s, x, y, false);
        DrawTrackedStay(s);
        if (s.permanent != 0) MakeOnePermanent(s.placeX, s.placeY, s.kind);
        if (s.markerShown) TrackedSoulMarker(taken, 1);
        RecountTrackedSlots();
        TrackedView.status();
    }
    // What is left walking on the segment keeps it going.
    uint16_t mask = 0;
    for (const TrackedSoulSlot& s : TrackedSouls.Slots) {
        if (WalksOn(s, segment) && Counted(s.walkKind)) mask = static_cast<uint16_t>(mask | (1u << s.walkKind));
    }
    return mask;
}

uint16_t TrackedSoulKindsOnSegment(uint32_t segment) {
    uint16_t mask = 0;
    for (const TrackedSoulSlot& s : TrackedSouls.Slots) {
        if (!WalksOn(s, segment) || !Counted(s.walkKind)) continue;
        mask = static_cast<uint16_t>(mask | (1u << s.walkKind));
        TrackedWalk.total += 1;
        TrackedWalk.byClass[s.walkKind] += 1;
    }
    return mask;
}

void TrackedSoulWalkStep(int x, int y, uint32_t segment) {
    if (!OnMap(x, y)) return;
    for (int slot = 0; slot < TrackedSoulSlotCount; ++slot) {
        TrackedSoulSlot& s = TrackedSouls.Slots[slot];
        if (!WalksOn(s, segment)) continue;
        s.stepCount = static_cast<uint16_t>(s.stepCount + 1);
        if ((s.stepCount & 1) == 0 || !s.markerShown) continue;
        const uint32_t start = TmGetMilliseconds();
        TrackedSoulMarker(slot, 0);
        s.markerX = static_cast<uint8_t>(x);
        s.markerY = static_cast<uint8_t>(y);
        TrackedSoulMarker(slot, 1);
        // The step is seen: the game keeps running (without taking input)
        // until it has been on screen for a moment.
        while (TmGetMilliseconds() - start < TrackedStepWaitMs) {
            TrackedView.pumpStep();
            TmSleep(TrackedStepSleepMs);
        }
    }
}

void TrackedSoulsLeaveRealm(int, int, uint32_t segment, uint32_t count, int kind) {
    if (count == 0) return;
    bool changed = false;
    for (TrackedSoulSlot& s : TrackedSouls.Slots) {
        if (!WalksOn(s, segment) || s.kind != kind) continue;
        s.state = TrackedLeftRealm;
        s.yearStamp = GameYear;
        s.stay = 0;
        s.genus = s.species = 0;
        s.pickedX = s.pickedY = s.placeX = s.placeY = 0;
        changed = true;
    }
    if (!changed) return;
    RecountTrackedSlots();
    TrackedView.status();
}

void TrackedSoulsSegmentPooled(uint32_t, uint32_t) {}

void TrackedSoulMarkersRelayout() {
    for (int slot = 0; slot < TrackedSoulSlotCount; ++slot) {
        TrackedSoulSlot& s = TrackedSouls.Slots[slot];
        if (s.state == TrackedFree || s.realm != CurPlane || !s.markerShown) continue;
        if (s.state == TrackedWalking || s.state == TrackedLeftRealm) continue;   // on a road tile
        int ox = s.placeX, oy = s.placeY;
        if (!CellOwner(s.placeX, s.placeY, &ox, &oy)) continue;
        s.placeX = static_cast<uint8_t>(ox);
        s.placeY = static_cast<uint8_t>(oy);
        if (StructureSize(ox, oy) <= 1) continue;
        TrackedSoulMarker(slot, 0);
        const uint8_t state = s.state, kind = s.kind, genus = s.genus, species = s.species;
        PlaceTrackedSoul(s, ox, oy, false);
        s.state = state, s.kind = kind, s.genus = genus, s.species = species;
        TrackedSoulMarker(slot, 1);
    }
}
