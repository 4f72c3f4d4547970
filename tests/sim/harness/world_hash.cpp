/*
 * Computes a 64-bit hash of the simulation state by feeding each field, at its declared width,
 * through an FNV-1a byte hash. FieldHash holds the running value and breaks every value into
 * bytes, low byte first. HashRealm, HashActor, HashTileAnimation and HashPlanet each walk one
 * structure in a fixed field order, and WorldHashFieldByField calls them in a fixed sequence over
 * the global world tables. Only named fields are read, so padding and memory layout never reach
 * the hash, but the order of the calls is part of the result: moving any line changes every hash.
 */
#include "tests/sim/harness/world_hash.h"

#include <initializer_list>

#include "sim/actors/actor_table.h"
#include "sim/actors/tile_animations.h"
#include "sim/numbers/money.h"
#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/roads/road_segments.h"
#include "sim/transit/trains.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"

namespace {

// FNV-1a over values fed as little-endian bytes of their declared width.
struct FieldHash {
    // The running hash and its starting value; byte() XORs each byte in and then multiplies, and
    // unsigned overflow wraps modulo 2^64, so the result depends on the order of the bytes as well
    // as their values.
    uint64_t h = 1469598103934665603ull;
    void byte(uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    void u8(uint8_t v) { byte(v); }
    // Low byte first, whatever the host's byte order: 0x1234 feeds 0x34 and then 0x12.
    void u16(uint16_t v) {
        byte(static_cast<uint8_t>(v));
        byte(static_cast<uint8_t>(v >> 8));
    }
    // Two halves, low half first, so a 32-bit value becomes four bytes from low to high.
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    // Hashes the two's-complement bits, so -1 feeds four 0xFF bytes.
    void s32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // N is deduced from the array type, so the whole fixed array is fed; each element is widened
    // to four bytes whatever its own width.
    template <typename T, int N>
    void u32s(const T (&a)[N]) {
        for (const T& v : a) u32(static_cast<uint32_t>(v));
    }
    // Each coordinate goes in as one byte.
    void pos(const TilePos& p) {
        u8(p.x);
        u8(p.y);
    }
    // High word first, then low word.
    void money(const Money& m) {
        s32(m.high);
        u32(m.low);
    }
    void bucket(const SoulBucket& b) {
        u32(b.total);
        u32(b.pending);
        u32s(b.buckets);
        u8(b.spare);
    }
};

// A field of RealmRecord affects the hash only once it is fed here; the order below is part of the
// hash, so a new field belongs at a fixed place and changes all earlier hashes.
void HashRealm(FieldHash& f, const RealmRecord& r) {
    for (const auto& row : r.SoulsPlaced)
        for (const SoulBucket& b : row) f.bucket(b);
    for (const auto& row : r.SoulsOnTheirWay)
        for (const SoulBucket& b : row) f.bucket(b);
    f.u32s(r.ArrivedByGroup);
    f.u32s(r.ArrivedByKind);
    for (const TilePos& p : r.GateList) f.pos(p);
    for (const TilePos& p : r.PortList) f.pos(p);
    for (const TilePos& p : r.BankList) f.pos(p);
    f.u32s(r.Reserved);
    for (const auto& row : r.DestinationTable) f.u32s(row);
    for (const TilePos& p : r.ClassPositions) f.pos(p);
    f.u32s(r.ClassSegments);
    f.u32(r.SoulsOnRoads);
    f.u32s(r.SoulsOnRoadsByClass);
    f.u32(r.SoulsInLimbo);
    f.u32s(r.SoulsInLimboByClass);
    f.u32(r.LimboCount);
    f.u32(r.LimboCapacity);
    f.u32(r.LimboWaiting);
    f.u32s(r.PermPopByKind);
    f.u32s(r.PermPopKept);
    f.u32s(r.TempPopByKind);
    f.u32s(r.TempPopKept);
    f.u32s(r.ZoneCapacity);
    f.u32s(r.FrozenZoneCapacity);
    f.u32(r.TotalSouls);
    f.u32(r.CommutingJobs);
    f.u32(r.HousedJobs);
    f.u32(r.Homegrown);
    f.u32(r.Imported);
    f.u32(r.Idle);
    f.u32(r.Attacking);
    f.u32s(r.StaffByGroup);
    f.u32(r.Wages);
    f.u32(r.RoadUpkeep);
    f.u32s(r.WageRates);
    f.u8(r.GateCount);
    f.u8(r.GateCursor);
    f.u8(r.ZoneScale);
    f.u32(r.BankCapacity);
    f.u32(r.BankCount);
    f.u32s(r.StructureCapacity);
    f.u32s(r.DisabledCapacity);
    f.u32s(r.LastYearThroughput);
    f.u32s(r.ProblemScores);
    f.u32s(r.LostByClass);
    f.u16(r.ZoneBuildingCount);
    f.u16(r.ChargedZoneTiles);
    f.u32(r.SiphonTotal);
    f.u32(r.UnhookedStation);
    f.u32(r.StepAverageSum);
    f.u8(r.OpenLoans);
    f.u32(r.QualityPoints);
    f.u32(r.TrainingPoints);
    f.u8(r.Efficiency);
    f.u8(r.SpreadSteps);
    f.u8(r.SpreadTarget);
    f.u8(r.YearsHeld);
    f.u8(r.FlockSeen);
    f.money(r.DomeSouls);
    f.u16(r.BalanceProblems);
    f.u16(r.VibesProblems);
    f.u16(r.NeighbourProblems);
    f.u32(r.IncomeCount);
    f.u32(r.SoulIncome);
    f.u32(r.LostSouls);
    f.u32(r.LostPenalty);
    f.u32(r.PortOverflow);
    f.u32(r.VarietyScore);
    f.u32(r.ZoneLosses);
    f.u32(r.FateLockCost);
    f.u32(r.HomegrownWarned);
    f.u32(r.HomegrownAsk);
}

// Signed fields are cast to uint8_t, so only their low 8 bits enter the hash; -1 hashes as 0xFF.
void HashActor(FieldHash& f, const Actor& a) {
    f.u8(a.plane);
    f.u8(static_cast<uint8_t>(a.x));
    f.u8(static_cast<uint8_t>(a.y));
    f.u8(static_cast<uint8_t>(a.dx));
    f.u8(static_cast<uint8_t>(a.dy));
    f.u8(static_cast<uint8_t>(a.side));
    f.u8(a.kind);
    f.u8(a.shownFrame);
    f.u8(a.nextFrame);
    f.u8(a.delay);
    f.u8(a.countdown);
    f.s32(a.redrawMask);
    f.u8(a.state);
    f.u8(a.reserved[0]);
    f.u8(a.reserved[1]);
    f.u8(a.priority);
    f.s32(a.always);
}

void HashTileAnimation(FieldHash& f, const TileAnimation& t) {
    f.u8(t.plane);
    f.u8(t.x);
    f.u8(t.y);
    f.u8(t.side);
    f.u8(t.first);
    f.u8(t.count);
    f.u8(t.delay);
    f.u8(t.countdown);
    f.u8(t.flags);
}

// Covers the planet: each sector's figures, the per-sector pressures and migration, the world
// totals, the three influence lists and the land mask.
void HashPlanet(FieldHash& f) {
    for (const auto& column : PlanetSectors) {
        for (const PlanetSector& s : column) {
            f.u32(s.population);
            // The twelve one-byte sector fields, fed in the order this list names them.
            for (uint8_t b : {s.deathRate, s.birthRate, s.tech, s.AAAA, s.HAHA, s.HOHO, s.OPRA, s.OCRA, s.ZUR, s.RALF,
                              s.SUMA, s.SUSA}) {
                f.u8(b);
            }
            for (uint8_t g : s.groupShare) f.u8(g);
            for (int8_t b : s.balance) f.u8(static_cast<uint8_t>(b));
            f.u8(s.terrain);
            f.u8(s.mountain);
            f.u8(s.devastation);
        }
    }
    for (const auto& column : SectorSinPressure)
        for (const auto& sector : column) f.u32s(sector);
    for (const auto& column : SectorTenetPressure)
        for (const auto& sector : column) f.u32s(sector);
    for (const auto& column : SectorMigration) {
        for (const SectorMigrationEntry& e : column) {
            f.s32(e.net);
            f.u32(e.techGain);
        }
    }
    f.money(WorldPopulation);
    f.money(WorldPopulationLastYear);
    f.u32(DeathsThisYear);
    f.u32(DeathsLastYear);
    f.u8(MigrationRow);
    f.u8(GrowthRow);
    f.s32(PlanetSectorCursor);
    f.u8(HighestTechLevel);
    f.u32(LastBreakthroughYear);
    f.u32(CoastalPopulation);
    f.u32s(SinBalanceSums);
    f.u32(PopulationThousands);
    for (int8_t a : AverageSinBalance) f.u8(static_cast<uint8_t>(a));
    // Narrowed to its low 16 bits before hashing.
    f.u16(static_cast<uint16_t>(LastReincarnationLog));
    f.u8(PlanetAaaaAverage);
    f.u8(PlanetHellBelief);
    f.u8(PlanetHeavenBelief);
    f.u8(PlanetDisasterState);
    f.u32(LastDisasterYear);
    f.u8(SinInfluenceCount);
    // Only the first SinInfluenceCount entries are hashed, capped at InfluenceListSize so a count
    // larger than the list never reads past it; entries beyond the count leave the hash unchanged.
    // The two lists below follow the same rule.
    for (int i = 0; i < SinInfluenceCount && i < InfluenceListSize; ++i) {
        f.s32(SinInfluence[i].x);
        f.s32(SinInfluence[i].y);
        for (int16_t v : SinInfluence[i].strength) f.u16(static_cast<uint16_t>(v));
    }
    f.u8(TenetInfluenceCount);
    for (int i = 0; i < TenetInfluenceCount && i < InfluenceListSize; ++i) {
        f.s32(TenetInfluence[i].x);
        f.s32(TenetInfluence[i].y);
        for (int16_t v : TenetInfluence[i].strength) f.u16(static_cast<uint16_t>(v));
    }
    f.u8(TechInfluenceCount);
    for (int i = 0; i < TechInfluenceCount && i < InfluenceListSize; ++i) {
        f.s32(TechInfluence[i].x);
        f.s32(TechInfluence[i].y);
        f.u8(TechInfluence[i].strength);
        f.u8(TechInfluence[i].size);
    }
    for (uint8_t b : PlanetLandMask) f.u8(b);
}

}  // namespace

// Feeds the cell planes, then the tile records, realms, actors, animations, road segments, scalars
// and planet; all global state is read and nothing is written.
uint64_t WorldHashFieldByField() {
    FieldHash f;
    f.u32s(HellCells);
    f.u32s(KarmaCells);
    f.u32s(HeavenCells);
    // Tile records enter as raw bytes, Hell's before Heaven's; the Karma plane contributes only
    // its cells.
    for (const TileRecord& t : HellTiles)
        for (uint8_t b : t.bytes) f.u8(b);
    for (const TileRecord& t : HeavenTiles)
        for (uint8_t b : t.bytes) f.u8(b);
    HashRealm(f, HellRealm);
    HashRealm(f, HeavenRealm);
    for (const auto& plane : PlaneActorMap)
        for (uint8_t b : plane) f.u8(b);
    for (const Actor& a : Actors) HashActor(f, a);
    for (const TileAnimation& t : TileAnimations) HashTileAnimation(f, t);
    // Every slot in RoadSegments is hashed, whether or not it is in use.
    for (const RoadSegment& s : RoadSegments) {
        f.u32(s.souls);
        f.u16(s.classes);
        f.s32(s.next);
        f.u8(s.steps);
    }
    f.money(Pennies);
    f.u32(GameYear);
    f.u32(SoulRate);
    for (uint16_t t : TripHistory) f.u16(t);
    f.u16(AverageTripTime);
    HashPlanet(f);
    // Adding the generator's seed makes two worlds with equal tables hash differently when their
    // random streams have moved apart.
    f.u32(RandomGetSeed());
    return f.h;
}
