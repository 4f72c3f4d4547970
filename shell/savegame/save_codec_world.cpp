// The planes with their realm blocks, and the world blocks that follow them.
#include <cstring>
#include <initializer_list>

#include "shell/savegame/save_codec.h"
#include "shell/savegame/save_format.h"

namespace {

// Each table lists, for one genus, the tile-record byte spans kept after the flags byte as {from,
// length, gate}. For example, PartZone covers bytes 1..17 in eight spans, so a zone tile takes 18
// bytes with its flags.
constexpr StoredGenusPart PartNoPart = {0, {}};
constexpr StoredGenusPart PartOneByte = {1, {{1, 1, 0}}};
constexpr StoredGenusPart PartPartOfStructure = {5, {{1, 1, 0}, {2, 4, 0}, {6, 4, 0}, {10, 1, 0}, {11, 1, 0}}};
constexpr StoredGenusPart PartWater = {2, {{1, 1, 0}, {2, 1, 0}}};
constexpr StoredGenusPart PartPattern = {3, {{1, 4, 0}, {5, 4, 0}, {9, 1, 0}}};
// Dome and road differ from the training and gate layout only in a two-byte last span, which files
// older than their gates lack.
constexpr StoredGenusPart PartDome = {5, {{1, 4, 0}, {5, 4, 0}, {9, 4, 0}, {13, 1, 0}, {14, 2, GateDomeLastSegment}}};
constexpr StoredGenusPart PartRoad = {5, {{1, 4, 0}, {5, 4, 0}, {9, 4, 0}, {13, 1, 0}, {14, 2, GateRoadLastSegment}}};
constexpr StoredGenusPart PartGuide = {4, {{1, 4, 0}, {5, 1, 0}, {6, 9, 0}, {15, 1, 0}}};
constexpr StoredGenusPart PartTopia = {2, {{1, 4, 0}, {5, 1, 0}}};
constexpr StoredGenusPart PartTrainingOrGate = {5, {{1, 4, 0}, {5, 4, 0}, {9, 4, 0}, {13, 1, 0}, {14, 1, 0}}};
// A limbo tile read from a file older than these gates keeps those bytes from the record in
// memory.
constexpr StoredGenusPart PartLimbo = {5, {{1, 4, GateLimboCounts}, {5, 4, GateLimboCounts}, {9, 4, GateLimboCounts},
                                 {13, 1, GateLimboRoad}, {14, 1, GateLimboRoad}}};
constexpr StoredGenusPart PartPort = {6, {{1, 4, 0}, {5, 4, 0}, {9, 4, 0}, {13, 1, 0}, {14, 1, 0}, {15, 1, 0}}};
constexpr StoredGenusPart PartZone = {8, {{1, 1, 0}, {2, 4, 0}, {6, 4, 0}, {10, 4, 0}, {14, 1, 0}, {15, 1, 0}, {16, 1, 0},
                                {17, 1, 0}}};
constexpr StoredGenusPart PartKStation = {4, {{1, 4, 0}, {5, 4, 0}, {9, 1, 0}, {10, 1, 0}}};
constexpr StoredGenusPart PartPortal = {1, {{1, 4, 0}}};
// For banks the missing spans become zero instead, because VisitTileRecord does not copy them for
// GenusBank.
constexpr StoredGenusPart PartBank = {3, {{1, 4, GateBankAndSiphonFields}, {5, 1, GateBankAndSiphonFields},
                                {6, 1, GateBankAndSiphonFields}}};
constexpr StoredGenusPart PartSiphon = {2, {{1, 4, GateBankAndSiphonFields}, {5, 4, GateBankAndSiphonFields}}};

// The writer writes byte 0 and then each span its version has. The reader fills a zeroed copy and
// assigns it over t only at the end, so t's old bytes can still be copied for spans the file
// lacks. genus picks the layout and must be the genus of the cell already visited.
template <typename A>
void VisitTileRecord(A& a, TileRecord& t, int genus) {
    const StoredGenusPart& part = GenusPartOf(genus);
    if constexpr (!A::Reading) {
        a.U8(t.bytes[0]);
        for (int i = 0; i < part.count; ++i) {
            const TileSpan& s = part.spans[i];
            if (a.Has(s.gate)) a.Bytes(t.bytes + s.from, s.length);
        }
    } else {
        // Bytes the genus does not store start at 0, so nothing of the world
        // in memory outlives the load under another genus; a field the file's
        // version lacks keeps its value (a bank's before 7090 becomes 0).
        TileRecord loaded = {};
        a.U8(loaded.bytes[0]);
        for (int i = 0; i < part.count; ++i) {
            const TileSpan& s = part.spans[i];
            if (a.Has(s.gate)) {
                a.Bytes(loaded.bytes + s.from, s.length);
            } else if (genus != GenusBank) {
                std::memcpy(loaded.bytes + s.from, t.bytes + s.from, s.length);
            }
        }
        // Bytes outside the genus's spans come out 0 after the load.
        t = loaded;
    }
}

// The file runs column by column, with x outer, while cells stay row-major. With MapSize 2 the
// file order would be (0,0), (0,1), (1,0), (1,1). Each cell's word, its actor-map byte and, when
// tiles are given, its tile record follow one another.
template <typename A>
void VisitPlane(A& a, MapCell* cells, uint8_t* actorMap, TileRecord* tiles) {
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            const int i = y * MapSize + x;
            if constexpr (!A::Reading) {
                uint32_t stored = cells[i] & ~CellHidden;   // the loader hides the layers again
                a.U32(stored);
            } else {
                uint32_t stored = 0;
                a.U32(stored);
                cells[i] = stored & ~CellHighlight;         // no drag preview survives a load
            }
            a.U8(actorMap[i]);
            // When reading, GenusOf sees the cell word just loaded, so the record's layout follows
            // the file's own genus.
            if (tiles != nullptr) VisitTileRecord(a, tiles[i], GenusOf(cells[i]));
        }
    }
}

template <typename A>
void VisitBucket(A& a, SoulBucket& b) {
    a.U32(b.total);
    a.U32(b.pending);
    U32s(a, b.buckets);
    a.U8(b.spare);
}

// The planet's codec turns a sector into a fixed PlanetSectorBytes block and back.
template <typename A>
void VisitSector(A& a, PlanetSector& s) {
    uint8_t bytes[PlanetSectorBytes];
    if constexpr (!A::Reading) {
        PlanetSectorEncode(s, bytes);
        a.Bytes(bytes, sizeof bytes);
    } else {
        a.Bytes(bytes, sizeof bytes);
        PlanetSectorDecode(bytes, &s);
    }
}

template <typename A>
void VisitTileAnimation(A& a, TileAnimation& t) {
    // Nine bytes in exactly this order; reordering the list changes the file layout.
    for (uint8_t* b : {&t.plane, &t.x, &t.y, &t.side, &t.first, &t.count, &t.delay, &t.countdown, &t.flags}) a.U8(*b);
}

// The field order here is the file's actor layout for both reading and writing.
template <typename A>
void VisitActor(A& a, Actor& actor) {
    a.U8(actor.plane);
    a.S8(actor.x);
    a.S8(actor.y);
    a.S8(actor.dx);
    a.S8(actor.dy);
    a.S8(actor.side);
    a.U8(actor.kind);
    a.U8(actor.shownFrame);
    a.U8(actor.nextFrame);
    a.U8(actor.delay);
    a.U8(actor.countdown);
    a.S32(actor.redrawMask);
    a.U8(actor.state);
    a.U8(actor.reserved[0]);
    a.U8(actor.reserved[1]);
    a.U8(actor.priority);
    a.S32(actor.always);
}

template <typename A>
void VisitSegment(A& a, RoadSegment& s) {
    a.U32(s.souls);
    a.U16(s.classes);
    a.S32(s.next);
    a.U8(s.steps);
}

template <typename A>
void VisitHistoryRecord(A& a, HistorySeries& h) {
    for (int32_t& s : h.Samples) a.S32(s);
    a.S32(h.Min);
    a.S32(h.Max);
    a.U8(h.Count);
    a.U8(h.Spare);
    // Files older than GateHistoryShift do not store the shift; the reader leaves the field as it
    // was.
    if (a.Has(GateHistoryShift)) a.U32(h.Shift);
}

}  // namespace

// Several genera share one layout. Any genus not listed stores only its flags byte, so on reading
// its record becomes zero apart from byte 0.
const StoredGenusPart& GenusPartOf(int genus) {
    switch (genus) {
    case GenusPart: return PartPartOfStructure;
    case GenusLand:
    case GenusSpecial:
    case GenusTrack: return PartOneByte;
    case GenusWater: return PartWater;
    case GenusPattern: return PartPattern;
    case GenusDome: return PartDome;
    case GenusRoad: return PartRoad;
    case GenusGuide: return PartGuide;
    case GenusTopia: return PartTopia;
    case GenusTraining:
    case GenusGate: return PartTrainingOrGate;
    case GenusLimbo: return PartLimbo;
    case GenusPort: return PartPort;
    case GenusHellZone:
    case GenusHeavenZone: return PartZone;
    case GenusKStation: return PartKStation;
    case GenusPortal: return PartPortal;
    case GenusBank: return PartBank;
    case GenusSiphon: return PartSiphon;
    default: return PartNoPart;
    }
}

// Fields are visited in file order. A gated field is skipped entirely when the version lacks it,
// so on reading it keeps what the record already held.
template <typename A>
void VisitRealm(A& a, RealmRecord& r) {
    for (auto& kind : r.SoulsPlaced)
        for (SoulBucket& b : kind) VisitBucket(a, b);
    for (auto& kind : r.SoulsOnTheirWay)
        for (SoulBucket& b : kind) VisitBucket(a, b);
    U32s(a, r.ArrivedByGroup);
    U32s(a, r.ArrivedByKind);
    // The lists in the order gate, bank, port.
    Positions(a, r.GateList);
    if (a.Has(GateBankList)) Positions(a, r.BankList);
    Positions(a, r.PortList);
    U32s(a, r.Reserved);
    for (auto& row : r.DestinationTable) U32s(a, row);
    Positions(a, r.ClassPositions);
    U32s(a, r.ClassSegments);
    a.U32(r.SoulsOnRoads);
    U32s(a, r.SoulsOnRoadsByClass);
    a.U32(r.SoulsInLimbo);
    U32s(a, r.SoulsInLimboByClass);
    a.U32(r.LimboCount);
    a.U32(r.LimboCapacity);
    a.U32(r.LimboWaiting);
    U32s(a, r.PermPopByKind);
    U32s(a, r.PermPopKept);
    U32s(a, r.TempPopByKind);
    U32s(a, r.TempPopKept);
    U32s(a, r.ZoneCapacity);
    if (a.Has(GateFreeCapacity)) U32s(a, r.FrozenZoneCapacity);
    for (uint32_t* v : {&r.TotalSouls, &r.CommutingJobs, &r.HousedJobs, &r.Homegrown, &r.Imported, &r.Idle,
                        &r.Attacking})
        a.U32(*v);
    U32s(a, r.StaffByGroup);
    a.U32(r.Wages);
    a.U32(r.RoadUpkeep);
    U32s(a, r.WageRates);
    a.U8(r.GateCount);
    a.U8(r.GateCursor);
    a.U8(r.ZoneScale);
    a.U32(r.BankCapacity);
    a.U32(r.BankCount);
    U32s(a, r.StructureCapacity);
    if (a.Has(GateFreeCapacity)) U32s(a, r.DisabledCapacity);
    U32s(a, r.LastYearThroughput);
    U32s(a, r.ProblemScores);
    U32s(a, r.LostByClass);
    a.U16(r.ZoneBuildingCount);
    a.U16(r.ChargedZoneTiles);
    a.U32(r.SiphonTotal);
    a.U32(r.UnhookedStation);
    a.U32(r.StepAverageSum);
    a.U8(r.OpenLoans);
    if constexpr (A::Reading) {
        // An OpenLoans byte above 100 is read as 0 rather than failing the load.
        if (r.OpenLoans > 100) r.OpenLoans = 0;
    }
    a.U32(r.QualityPoints);
    a.U32(r.TrainingPoints);
    for (uint8_t* b : {&r.Efficiency, &r.SpreadSteps, &r.SpreadTarget, &r.YearsHeld, &r.FlockSeen}) a.U8(*b);
    // The 64-bit count of the domes' souls, low word first.
    a.U32(r.DomeSouls.low);
    a.S32(r.DomeSouls.high);
    if (a.Has(GateRealmProblems)) {
        a.U16(r.BalanceProblems);
        a.U16(r.VibesProblems);
        a.U16(r.NeighbourProblems);
    }
    if (a.Has(GateRealmYearBooks)) {
        a.U32(r.IncomeCount);
        a.U32(r.SoulIncome);
        a.U32(r.LostSouls);
        a.U32(r.LostPenalty);
    }
    if (a.Has(GateRealmPortOverflow)) a.U32(r.PortOverflow);
    if (a.Has(GateRealmVariety)) a.U32(r.VarietyScore);
    if (a.Has(GateRealmZoneLosses)) a.U32(r.ZoneLosses);
    if (a.Has(GateRealmFateLocks)) a.U32(r.FateLockCost);
}

// The file order is the Hell plane, Hell's realm, the Karma plane, the Heaven plane, then Heaven's
// realm.
template <typename A>
void VisitPlanes(A& a, const SavedRecords& r) {
    WorldModelState& w = *r.world;
    VisitPlane(a, w.HellCells, w.PlaneActorMap[PlaneHell - 1], w.HellTiles);
    VisitRealm(a, r.realms->HellRealm);
    // Karma has no tile records, so only its cells and actor map are stored.
    VisitPlane(a, w.KarmaCells, w.PlaneActorMap[PlaneKarma - 1], static_cast<TileRecord*>(nullptr));
    VisitPlane(a, w.HeavenCells, w.PlaneActorMap[PlaneHeaven - 1], w.HeavenTiles);
    VisitRealm(a, r.realms->HeavenRealm);
}

template <typename A>
void VisitWorldBlocks(A& a, const SavedRecords& r) {
    for (auto& column : r.planet->PlanetSectors)
        for (PlanetSector& s : column) VisitSector(a, s);
    for (TileAnimation& t : r.tileAnimations->TileAnimations) VisitTileAnimation(a, t);
    for (Actor& actor : r.actors->Actors) VisitActor(a, actor);
    for (RoadSegment& s : r.segments->RoadSegments) VisitSegment(a, s);
    U32s(a, r.judgement->ZurSoulsByGroup);
    // One row per kind: the two kind orders, the kind's sin weight, then one
    // value of each of six per-kind tables (the second and third are the
    // kind's two words of the group-0 ZUR table).
    JudgementState& j = *r.judgement;
    // The per-kind values are interleaved, so each pass through k visits one entry of eight
    // arrays. ZurHahaSouls holds two halves of SinKindCount entries each.
    for (int k = 0; k < SinKindCount; ++k) {
        a.U8(j.KindOrder[k]);
        a.U8(j.KindRank[k]);
        a.U8(j.SinWeights[k].kind);
        a.U8(j.SinWeights[k].weight);
        a.U32(r.outflow->HellBoundShares[k]);
        a.U32(j.ZurHahaSouls[k]);
        a.U32(j.ZurHahaSouls[SinKindCount + k]);
        for (auto& row : j.ZurSoulsByKind) a.U32(row[k]);
    }
    // The direction triples: the road walk's, then the karma track's.
    for (int i = 0; i < 4; ++i) {
        WalkDirection& walk = r.segments->WalkDirections[i];
        a.S8(walk.dx);
        a.S8(walk.dy);
        a.U8(walk.tag);
        TrackDirection& track = r.track->DirectionTable[i];
        a.S8(track.dx);
        a.S8(track.dy);
        a.U8(track.index);
        // Each direction row ends with one kept word.
        a.U32(r.kept->DirectionWords[i]);
    }
    // Files older than GateHistoryAllSeries hold only HistoryRecordsOld series; on reading, the
    // remaining series keep their values.
    const int records = a.Has(GateHistoryAllSeries) ? int(HistoryRecordCount) : int(HistoryRecordsOld);
    for (int i = 0; i < records; ++i) VisitHistoryRecord(a, r.history->Series[i]);
}

template <typename A>
void VisitGraphSnapshots(A& a, HistoryState& history) {
    for (GraphSnapshot* s : {&history.HeavenSnapshot, &history.HellSnapshot}) {
        // The free-capacity arrays sit between the base fields, so the base test is split in three
        // places to keep the file order.
        const bool base = a.Has(GateSnapshots);
        if (base) {
            U32s(a, s->BeliefGroupSouls);
            Positions(a, s->BankTiles);
            U32s(a, s->PermanentByKind);
            U32s(a, s->PermanentByKindB);
            U32s(a, s->TemporaryByKind);
            U32s(a, s->TemporaryByKindB);
            U32s(a, s->CapacityByKind);
        }
        if (a.Has(GateFreeCapacity)) U32s(a, s->FreeCapacityByKind);
        if (base) {
            for (uint32_t* v : {&s->ZoneSouls, &s->Housed, &s->Homegrown, &s->Imported, &s->Idle, &s->Amok,
                                &s->StaffInZones, &s->StaffInPorts, &s->StaffInKStations, &s->StaffInKTrack,
                                &s->StaffInSiphons, &s->StaffInBanks, &s->StaffInTCenters, &s->StaffInGates,
                                &s->StaffInLimbos, &s->Wages, &s->RoadUpkeep, &s->BankCount})
                a.U32(*v);
            U32s(a, s->StructureCapacity);
        }
        if (a.Has(GateFreeCapacity)) U32s(a, s->StructureFreeCapacity);
        if (base) {
            U32s(a, s->StructurePopulation);
            a.U8(s->AverageQuotient);
            // The high word comes first here, unlike the realm's DomeSouls, which stores the low
            // word first.
            a.S32(s->SoulCount64.high);
            a.U32(s->SoulCount64.low);
            a.U32(s->SoulIncome);
            a.U32(s->LostSoulsCost);
        }
        if (a.Has(GateSnapshotFateLocks)) a.U32(s->FateLocksCost);
    }
}

template <typename A>
void VisitTrackedSouls(A& a, TrackedSoulsState& t) {
    a.U8(t.ShownSlot);
    a.U8(t.UsedSlots);
    a.U8(t.WalkingSlots);
    for (TrackedSoulSlot& s : t.Slots) {
        for (uint8_t* b : {&s.state, &s.markerShown, &s.pickedX, &s.pickedY, &s.placeX, &s.placeY, &s.markerX,
                           &s.markerY})
            a.U8(*b);
        a.U32(s.seed);
        a.U32(s.permanent);
        a.U8(s.realm);
        a.U8(s.kind);
        a.U8(s.group);
        a.U32(s.stay);
        a.U32(s.segment);
        a.S8(s.walkKind);
        a.U32(s.yearStamp);
        a.U16(s.stepCount);
        a.U8(s.genus);
        a.U8(s.species);
        a.U8(s.stayClass);
        // markerBackdrop is not stored; a load clears it.
        if constexpr (A::Reading) s.markerBackdrop = 0;
    }
}

// Explicit instantiations for both archives, matching the extern template declarations in
// save_codec.h.
#define VNTRL_SAVE_CODEC(A)                                       \
    template void VisitPlanes<A>(A&, const SavedRecords&);       \
    template void VisitRealm<A>(A&, RealmRecord&);               \
    template void VisitWorldBlocks<A>(A&, const SavedRecords&);  \
    template void VisitGraphSnapshots<A>(A&, HistoryState&);     \
    template void VisitTrackedSouls<A>(A&, TrackedSoulsState&);
VNTRL_SAVE_CODEC(SaveWriter)
VNTRL_SAVE_CODEC(SaveReader)
