/*
 * Moves the souls walking along road segment id into the buildings they pass and books them as
 * arrivals. The buildings are zone pieces (temporary and permanent residents by kind), training
 * centers, Gates, KStations, domes and the realm's limbos; what is left is dropped as lost. Every
 * deposit shrinks the shared WalkingSouls counts (byClass and total) and clears the segment's
 * class bit in RoadSegments[id].classes once that class is empty. BookArrivedSouls moves souls
 * from a DestinationTable row into SoulsOnTheirWay pending counts, and SettleArrivedSouls later
 * moves that pending number bucket by bucket into SoulsPlaced, so booking must come before
 * settling.
 */
#include "sim/souls/soul_deposits.h"

#include <cstring>

#include "sim/actors/actor_table.h"
#include "sim/numbers/money.h"
#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/roads/road_walk.h"
#include "sim/seams/seams.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/structure_capacity.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "sim/zones/zone_pieces.h"

SoulDepositsState SoulDeposits;

namespace {

uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }
uint32_t Floored(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }

// Clears only class c's bit on the segment; the bits of the other classes are kept.
void ClearSegmentClass(uint32_t id, int c) {
    RoadSegments[id].classes = static_cast<uint16_t>(RoadSegments[id].classes & ~(1u << c));
}

// n souls of class c leave the walking set (and its total); an empty class
// loses its bit.
void ShrinkClass(uint32_t id, int c, uint32_t n) {
    uint32_t& v = WalkingSouls.byClass[c];
    v = Floored(v, n);
    WalkingSouls.total = Floored(WalkingSouls.total, n);
    // The subtraction is floored, so taking more than the class holds empties it and clears its
    // bit without wrapping.
    if (v == 0) ClearSegmentClass(id, c);
}

// A set bit alone is not enough: a class whose walking count has reached 0 counts as not carried.
bool Carries(uint16_t classes, int c) { return (classes & (1u << c)) != 0 && WalkingSouls.byClass[c] > 0; }

// Reports only while the tracked walk still follows some classes, and replaces them with what the
// tracker returns.
void ReportPlaced(int x, int y, uint32_t id) {
    if (TrackedWalk.classes != 0) TrackedWalk.classes = SimTracked.placed(x, y, id);
}

// A damaged tile offers half its capacity, rounded down: a cap of 7 becomes 3.
uint32_t Halved(uint32_t cap, int x, int y) { return IsTileDamaged(x, y) ? cap / 2 : cap; }

// A zone piece takes its first kind: the first one in the realm's visiting
// order that the segment carries souls of and no later piece already has.
int ChooseGenericKind(const ZonePieces& pieces, int piece, uint16_t classes) {
    const bool hell = CurPlane == PlaneHell;
    for (int i = 0; i < SinKindCount; ++i) {
        // In Hell the kinds are tried in KindOrder forwards, elsewhere backwards; a kind qualifies
        // when the segment carries its temporary class c or its permanent class c + 7.
        int c = hell ? KindOrder[i] : KindOrder[SinKindCount - 1 - i];
        if (!Carries(classes, c) && !Carries(classes, c + 7)) continue;
        bool later = false;
        // A later piece already of kind c rules c out here; -1 results when no carried kind is
        // left.
        for (int j = piece + 1; j < pieces.count; ++j) {
            if (GetZoneKind(pieces.at[j].x, pieces.at[j].y) == c) later = true;
        }
        if (!later) return c;
    }
    return -1;
}

// Souls deposited by zone k's class c (t > 0) leave the walking set: both
// the class and the total become 0 when t is not below the total.
void TakeForZone(uint32_t id, int c, uint32_t t) {
    if (t >= WalkingSouls.total) {
        WalkingSouls.byClass[c] = 0;
        WalkingSouls.total = 0;
    } else {
        WalkingSouls.byClass[c] = Floored(WalkingSouls.byClass[c], t);
        WalkingSouls.total -= t;
    }
    if (WalkingSouls.byClass[c] == 0) ClearSegmentClass(id, c);
}

// How far a building's residents walked: each segment of the chain weighs
// its steps by its part of the deposit. The step data saturates.
void AddStepData(int x, int y, uint32_t id, uint32_t before, uint32_t deposited) {
    uint64_t add = 0;
    uint32_t s = id;
    // The guard stops the chain walk after RoadSegmentCount steps, so a chain that loops back
    // cannot hang it; a segment id of 0 ends the chain.
    for (int guard = 0; s != 0 && guard < RoadSegmentCount; ++guard) {
        add += static_cast<uint64_t>(ScaleClamped(RoadSegments[s].souls, before, deposited)) * RoadSegments[s].steps;
        s = NextInChain(s);
    }
    TileRecord* t = TileAt(x, y);
    uint64_t v = TileRead32(t, TileStepData) + add;
    // The sum is worked out in 64 bits and written back capped at UINT32_MAX.
    TileWrite32(t, TileStepData, v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v));
}

// Callers keep m within from.buckets[b] and from.total; pending and the on-their-way counts are
// floored instead, and the realm's arrived counts rise by m.
void MoveArrived(SoulBucket& from, SoulBucket& to, int k, int g, int b, uint32_t m) {
    from.buckets[b] -= m;
    from.total -= m;
    from.pending = Floored(from.pending, m);
    to.buckets[b] += m;
    to.total += m;
    CurRealm->ArrivedByKind[k] += m;
    CurRealm->ArrivedByGroup[g] += m;
    OnTheirWayByKind[k] = Floored(OnTheirWayByKind[k], m);
    OnTheirWayByGroup[g] = Floored(OnTheirWayByGroup[g], m);
}

}  // namespace

uint16_t DepositIntoZone(int x, int y, uint32_t id, int species, uint16_t classes) {
    const uint32_t occupancy = GetBuildingPop(x, y);
    const uint32_t capacity = CurCatalogue[species].capacity;
    uint32_t room = Floored(capacity, occupancy);
    // The walking total is taken before any piece deposits, since AddStepData weighs each segment
    // against it.
    const uint32_t before = WalkingSouls.total;
    // A full building takes nobody and returns an empty mask.
    if (room == 0) return 0;
    const ZonePieces pieces = ZonePiecesOf(x, y, species);
    uint16_t result = 0;
    uint32_t deposited = 0;
    for (int i = 0; i < pieces.count; ++i) {
        const int px = pieces.at[i].x, py = pieces.at[i].y;
        int k = ZonePieceKind(species, px, py);
        const bool hadKind = k < SinGeneric;
        // A generic piece takes a kind only when the segment carries one; if none fits,
        // ClassMaskZones is flagged and the piece is skipped.
        if (!hadKind) {
            k = ChooseGenericKind(pieces, i, classes);
            if (k < 0) {
                result = ClassMaskZones;
                continue;
            }
        }
        const int perm = k + ClassPermanentFirst;
        // The mask gathers both classes of every kind a piece was given, whether or not any of its
        // souls stayed.
        result = static_cast<uint16_t>(result | (1u << k) | (1u << perm));
        // Each half of the room goes to one residence first; what one half
        // leaves over goes to the other, permanent residents first.
        const uint32_t half = room / 2;
        uint32_t t = 0, restT = 0, p = 0, restP = 0;
        if (classes & (1u << k)) {
            t = Min(half, WalkingSouls.byClass[k]);
            restT = Floored(WalkingSouls.byClass[k], half);
        }
        if (classes & (1u << perm)) {
            p = Min(half, WalkingSouls.byClass[perm]);
            restP = Floored(WalkingSouls.byClass[perm], half);
        }
        room -= t + p;
        uint32_t more = Min(room, restP);
        p += more;
        room -= more;
        more = Min(room, restT);
        t += more;
        room -= more;
        // The kind is written only on a generic piece that was given one here; the residents are
        // added and booked under that kind.
        if (!hadKind) SetZoneKind(px, py, k);
        if (t > 0) {
            AddTempPop(px, py, t, k);
            BookArrivedSouls(k, t);
            TakeForZone(id, k, t);
        }
        if (p > 0) {
            AddPermPop(px, py, p, k);
            BookArrivedSouls(perm, p);
            TakeForZone(id, perm, p);
        }
        deposited += t + p;
        // Once the room is used up, the later pieces get nothing.
        if (room == 0) break;
    }
    if (deposited > 0) {
        ReportPlaced(x, y, id);
        AddStepData(x, y, id, before, deposited);
    }
    // A full building returns 0, telling the caller no class is still wanted here; otherwise it
    // returns the gathered mask.
    return room == 0 ? 0 : result;
}

void DepositIntoTrainingCenter(int x, int y, uint32_t id) {
    TileRecord* rec = TileAt(x, y);
    const uint8_t emp = rec->bytes[TrainingEmpFactor];
    // A set high bit in the factor byte shuts the center to walkers.
    if (emp & 0x80) return;
    const uint32_t cap = Halved(TrainingRowCapacity(GetSpecies(x, y)), x, y);
    const uint32_t trained = TileRead32(rec, TrainingThisYear);
    if (trained >= cap) return;
    uint32_t room = cap - trained;
    for (int c = ClassPermanentFirst; c < ClassKStation && room > 0; ++c) {
        // The classes from the first permanent class up to the KStation class are each tried once,
        // and each passes only a random draw against the factor emp.
        if (WalkingSouls.byClass[c] == 0 || RandomRange(0, 99) >= emp) continue;
        uint32_t take;
        // A class larger than the room fills the center: the year's count becomes cap and the loop
        // ends.
        if (room < WalkingSouls.byClass[c]) {
            take = room;
            TileWrite32(rec, TrainingThisYear, cap);
            room = 0;
        } else {
            take = WalkingSouls.byClass[c];
            TileWrite32(rec, TrainingThisYear, TileRead32(rec, TrainingThisYear) + take);
            room -= take;
        }
        ShrinkClass(id, c, take);
        ReportPlaced(x, y, id);
    }
}

void DepositIntoGate(int x, int y, uint32_t id) {
    TileRecord* rec = TileAt(x, y);
    const uint32_t cap = Halved(GateRowCapacity(GetSpecies(x, y)), x, y);
    const uint32_t waiting = TileRead32(rec, GateThisYear);
    const uint32_t bound = WalkingSouls.byClass[ClassGate];
    // Nothing happens when the Gate is full for the year or no Gate-bound souls walk.
    if (waiting >= cap || bound == 0) return;
    const uint32_t room = cap - waiting;
    const uint32_t take = Min(room, bound);
    // Both branches write the same value, since take equals room whenever bound exceeds it.
    TileWrite32(rec, GateThisYear, bound > room ? cap : waiting + take);
    ShrinkClass(id, ClassGate, take);
    // Souls at a Gate in Hell cross to Heaven; those at a Gate elsewhere cross to Hell.
    if (CurPlane == PlaneHell) {
        SoulsToHeaven += take;
    } else {
        SoulsToHell += take;
    }
    ReportPlaced(x, y, id);
}

uint16_t DepositIntoKStation(int x, int y, uint32_t id) {
    TileRecord* rec = TileAt(x, y);
    if (rec->bytes[KStationHookedUp] == 0) return 0;
    const uint32_t cap = KStationRowCapacity(rec->bytes[KStationType]);
    const uint32_t waiting = TileRead32(rec, KStationWaiting);
    if (waiting >= cap) return 0;
    const uint32_t room = cap - waiting;
    const uint32_t bound = WalkingSouls.byClass[ClassKStation];
    // A station with less room than the bound souls fills up, takes only room and returns 0, so
    // the class stays wanted elsewhere.
    if (room < bound) {
        TileWrite32(rec, KStationWaiting, cap);
        ShrinkClass(id, ClassKStation, room);
        ReportPlaced(x, y, id);
        return 0;
    }
    TileWrite32(rec, KStationWaiting, waiting + bound);
    WalkingSouls.byClass[ClassKStation] = 0;
    WalkingSouls.total = Floored(WalkingSouls.total, bound);
    ClearSegmentClass(id, ClassKStation);
    ReportPlaced(x, y, id);
    // Only a station that took all bound souls reports the KStation mask.
    return ClassMaskKStation;
}

uint16_t DepositIntoOmnibolge(int x, int y, uint32_t id) {
    TileRecord* rec = TileAt(x, y);
    // A dome deposits once per segment: when the same segment comes back, it returns ClassMaskAll
    // and takes nobody.
    if (TileRead16(rec, DomeLastSegment) == id) return ClassMaskAll;
    TileWrite16(rec, DomeLastSegment, static_cast<uint16_t>(id));
    const uint64_t held = static_cast<uint64_t>(TileRead32(rec, DomeTempPop)) + TileRead32(rec, DomeGatePop) +
                          TileRead32(rec, DomePermPop);
    const uint32_t cap = DomeRowCapacity(GetSpecies(x, y));
    const uint32_t room = held >= cap ? 0 : static_cast<uint32_t>(cap - held);
    const uint8_t grab = rec->bytes[DomeGrabFactor];
    if (grab == 0 || room == 0) return 0;
    ReportPlaced(x, y, id);
    uint32_t deposited = 0;
    bool takeAll = false;
    // The shares are those of the walking souls as the dome found them.
    const uint32_t total = WalkingSouls.total;
    for (int c = 0; c < 16; ++c) {
        const uint32_t count = WalkingSouls.byClass[c];
        if (count == 0) continue;
        // The grab factor is a percentage of each class; at 100 or more the whole class is wanted.
        uint32_t want = grab < 100 ? ScaleClamped(grab, 100, count) : count;
        // When the room is smaller than the whole walking set, each class's want is scaled down by
        // room over total; a sweep of everything happens only when the room covers all and grab is
        // exactly 100.
        if (room < total) {
            want = ScaleClamped(room, total, want);
        } else if (grab == 100) {
            takeAll = true;
        }
        uint32_t* row = CurRealm->DestinationTable[c];
        // Each group's part of the row as the row stood before this class
        // was taken from it.
        const uint32_t rowTotal = row[0];
        uint32_t taken = 0;
        for (int g = 0; g < BeliefGroupCount; ++g) {
            if (row[1 + g] == 0) continue;
            // No group gives more than its row entry or than the room still free after earlier
            // classes.
            uint32_t s = Min(Min(ScaleClamped(row[1 + g], rowTotal, want), row[1 + g]), room - deposited);
            if (s == 0) continue;
            row[1 + g] -= s;
            row[0] = Floored(row[0], s);
            deposited += s;
            taken += s;
            MoneyAdd(&CurRealm->DomeSouls, s);
            // Groups whose index mod 8 is below 5 become permanent dome residents; the others
            // become temporary ones.
            const int field = g % 8 < 5 ? DomePermPop : DomeTempPop;
            TileWrite32(rec, field, TileRead32(rec, field) + s);
        }
        if (takeAll && count > taken) {
            // The sweep takes the souls no group booked as well: they stay
            // temporary residents of the dome rather than vanish.
            const uint32_t rest = count - taken;
            MoneyAdd(&CurRealm->DomeSouls, rest);
            TileWrite32(rec, DomeTempPop, TileRead32(rec, DomeTempPop) + rest);
            deposited += rest;
            taken = count;
        }
        // The total shrinks with the class, so a soul in the dome is not
        // counted again as walking (and lost) later.
        ShrinkClass(id, c, Min(taken, count));
    }
    if (takeAll) WalkingSouls.total = 0;
    // An empty walking set leaves the segment with no class bits at all.
    if (WalkingSouls.total == 0) RoadSegments[id].classes = 0;
    return ClassMaskAll;
}

uint32_t DepositIntoLimbos(uint32_t id, uint32_t n) {
    RealmRecord& r = *CurRealm;
    const uint32_t cap = r.LimboCapacity;
    if (cap == 0) return 0;
    uint32_t take;
    bool everything;
    // If the limbos would overflow, only the free room is taken and each class gives a rounded
    // share; otherwise every class moves whole. Example: cap 100, waiting 90, n 30 gives take 10.
    if (static_cast<uint64_t>(r.LimboWaiting) + n > cap) {
        take = Floored(cap, r.LimboWaiting);
        if (take == 0) return 0;
        everything = false;
    } else {
        take = n;
        everything = true;
    }
    // With nothing walking, 0 is returned even when room was found.
    if (WalkingSouls.total == 0) return 0;
    const uint32_t total = WalkingSouls.total;
    uint32_t taken = 0;
    auto park = [&](int c, bool book) {
        uint32_t& v = WalkingSouls.byClass[c];
        const uint32_t a = everything ? v : ScaleClamped(v, total, take);
        if (a == 0) return;
        r.SoulsInLimboByClass[c] += a;
        r.SoulsInLimbo += a;
        // KStation-bound and Gate-bound souls wait in limbo without being booked as arrivals.
        if (book) BookArrivedSouls(c, a);
        r.LimboWaiting += a;
        v -= a;
        taken += a;
        if (v == 0) ClearSegmentClass(id, c);
    };
    for (int k = 0; k < SinKindCount; ++k) {
        park(k, true);
        park(k + ClassPermanentFirst, true);
    }
    park(ClassKStation, false);
    park(ClassGate, false);
    SimTracked.segmentPooled(id, take);
    // The rounded shares can add up to more than take, so the waiting count is capped at cap.
    if (r.LimboWaiting > cap) r.LimboWaiting = cap;
    WalkingSouls.total = everything ? 0 : Floored(WalkingSouls.total, taken);
    return take;
}

void DropWalkingSouls(Window* window, MapView* view, int x, int y, uint32_t id, uint32_t n) {
    const uint32_t put = DepositIntoLimbos(id, n);
    // Whatever the limbos took is no longer lost; if they took all n, nothing is dropped.
    n -= Min(put, n);
    if (n == 0) return;
    // partial means the lost n is only part of the walking set, so each class loses a rounded
    // share rather than everything.
    const bool partial = WalkingSouls.total != n;
    const uint32_t total = WalkingSouls.total;
    RealmRecord& r = *CurRealm;
    uint32_t sum = 0;
    // The part of a class that is lost; the class shrinks by it.
    auto lose = [&](int c) {
        uint32_t& v = WalkingSouls.byClass[c];
        const uint32_t part = partial ? ScaleClamped(n, total, v) : v;
        v -= Min(part, v);
        if (v == 0) ClearSegmentClass(id, c);
        sum += part;
        return part;
    };
    uint32_t kindLost[SinKindCount];
    for (int k = 0; k < SinKindCount; ++k) {
        // The tracked counts are worked out before lose shrinks the classes, so they use the same
        // shares.
        const uint32_t temp = partial ? ScaleClamped(n, total, WalkingSouls.byClass[k]) : WalkingSouls.byClass[k];
        const uint32_t perm = partial ? ScaleClamped(n, total, WalkingSouls.byClass[k + 7])
                                      : WalkingSouls.byClass[k + 7];
        SimTracked.leaveRealm(x, y, id, temp + perm, k);
        kindLost[k] = lose(k) + lose(k + ClassPermanentFirst);
        r.LostByClass[k] += kindLost[k];
    }
    const uint32_t toStation = lose(ClassKStation);
    const uint32_t toGate = lose(ClassGate);
    r.LostByClass[ClassKStation] += toStation;
    r.LostByClass[ClassGate] += toGate;
    uint32_t counted;
    if (partial) {
        counted = sum;
        WalkingSouls.total = Floored(WalkingSouls.total, sum);
    } else {
        counted = WalkingSouls.total;
        WalkingSouls.total = 0;
    }
    r.LostSouls += counted;
    LostSoulsYear += counted;
    if (counted == 0) return;
    // The marker of the largest group: kinds in order (a later one only when
    // strictly larger), then the KStation-bound and the Gate-bound souls,
    // each against the largest kind.
    int group = 0;
    uint32_t largest = kindLost[0];
    for (int k = 1; k < SinKindCount; ++k) {
        if (kindLost[k] > largest) {
            largest = kindLost[k];
            group = k;
        }
    }
    if (toStation > largest) group = 7;
    if (toGate > largest) group = 8;
    const int slot = LostSoulMarkers[group];
    // A marker slot of 0 means the group has no marker to place.
    if (slot == 0) return;
    MvLinkActor(view, x, y, 1, slot, 1);
    SimMapPaint.redrawCell(view, window, x, y, 1, slot, 0, 0, 1);
}

void BookArrivedSouls(int cls, uint32_t n) {
    uint32_t* row = CurRealm->DestinationTable[cls];
    // The remainder maps a permanent class onto the kind index of its temporary class.
    const int k = cls % SinKindCount;
    // The shares are those of the row before any group gave: a share taken
    // against the shrinking total would book more arrivals than arrived.
    const uint32_t rowTotal = row[0];
    uint32_t done = 0;
    for (int g = 0; g < BeliefGroupCount; ++g) {
        if (row[1 + g] == 0) continue;
        const uint32_t s = Min(ScaleClamped(row[1 + g], rowTotal, n), row[1 + g]);
        CurRealm->SoulsOnTheirWay[k][g].pending += s;
        row[1 + g] -= s;
        row[0] = Floored(row[0], s);
        done += s;
    }
    uint32_t rest = Floored(n, done);
    // The rounding remainder goes to the groups in order, each capped by its own entry and the row
    // total; if the row runs dry first, the rest stays unbooked.
    for (int g = 0; g < BeliefGroupCount && rest > 0; ++g) {
        if (row[1 + g] == 0) continue;
        const uint32_t give = Min(Min(row[1 + g], rest), row[0]);
        CurRealm->SoulsOnTheirWay[k][g].pending += give;
        row[1 + g] -= give;
        row[0] -= give;
        rest -= give;
    }
}

void SettleArrivedSouls() {
    for (int k = 0; k < SinKindCount; ++k) {
        for (int g = 0; g < BeliefGroupCount; ++g) {
            SoulBucket& from = CurRealm->SoulsOnTheirWay[k][g];
            SoulBucket& to = CurRealm->SoulsPlaced[k][g];
            const uint32_t arrived = from.pending;
            // The pending count is the number to move; a group with none pending is skipped.
            if (arrived == 0) continue;
            const uint32_t total = from.total;
            uint32_t moved = 0;
            for (int b = 0; b < SoulBucketCount; ++b) {
                const uint32_t bucket = from.buckets[b];
                if (bucket == 0) continue;
                uint32_t m = bucket;
                // When pending equals the total, each bucket moves whole; otherwise each bucket
                // gives a rounded share and the running sum of moved souls caps the shares at the
                // pending number.
                if (total != arrived) m = Min(Min(ScaleClamped(bucket, total, arrived), arrived - Min(moved, arrived)), bucket);
                if (m == 0) continue;
                MoveArrived(from, to, k, g, b, m);
                moved += m;
            }
            // The shortfall from rounding down is taken from the earliest buckets in order.
            if (total != arrived && moved < arrived) {
                uint32_t rest = arrived - moved;
                for (int b = 0; b < SoulBucketCount && rest > 0; ++b) {
                    const uint32_t m = Min(from.buckets[b], rest);
                    if (m == 0) continue;
                    MoveArrived(from, to, k, g, b, m);
                    rest -= m;
                }
            }
            // Pending is cleared even when the buckets could not supply all of it.
            from.pending = 0;
        }
    }
}

// Puts the shared deposit state back to its starting values.
void SoulDepositsReset() {
    ResetRecord(SoulDeposits);
}
