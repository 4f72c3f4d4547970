#include <gtest/gtest.h>

#include <random>

#include "sim/numbers/random.h"
#include "sim/sim_reset.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"

namespace {

class Realm : public ::testing::Test {
protected:
    void SetUp() override {
        SimReset();
        FillGameTables();
        SelectPlane(nullptr, PlaneHell);
    }
};

TEST_F(Realm, RemovingTakesNoMoreThanTheTileAndTheRealmHold) {
    PlaceFootprint(10, 10, GenusHellZone, 1, 1, true);
    AddTempPop(10, 10, 30, SinEnvy);
    EXPECT_EQ(HellRealm.TotalSouls, 30u);
    EXPECT_EQ(HellRealm.TempPopByKind[SinEnvy], 30u);
    RemoveTempPop(10, 10, 50, SinEnvy);
    EXPECT_EQ(GetTempPop(10, 10), 0u);
    EXPECT_EQ(HellRealm.TotalSouls, 0u);
    EXPECT_EQ(HellRealm.TempPopByKind[SinEnvy], 0u);

    // A realm total below the tile's holds the removal.
    AddPermPop(10, 10, 40, SinPride);
    HellRealm.TotalSouls = 10;
    RemovePermPop(10, 10, 25, SinPride);
    EXPECT_EQ(GetPermPop(10, 10), 30u);
    EXPECT_EQ(HellRealm.TotalSouls, 0u);
    EXPECT_EQ(HellRealm.PermPopByKind[SinPride], 30u);
}

TEST_F(Realm, PerKindTotalsStayAtZeroAndKindMinusOneLeavesThem) {
    PlaceFootprint(5, 5, GenusHellZone, 13, 1, true);
    AddPermPop(5, 5, 100, -1);
    EXPECT_EQ(HellRealm.TotalSouls, 100u);
    for (uint32_t v : HellRealm.PermPopByKind) EXPECT_EQ(v, 0u);
    HellRealm.PermPopByKind[SinAvarice] = 20;
    RemovePermPop(5, 5, 60, SinAvarice);
    EXPECT_EQ(HellRealm.PermPopByKind[SinAvarice], 0u);   // floored, not wrapped
    EXPECT_EQ(GetPermPop(5, 5), 40u);
    RemovePermPop(5, 5, 10, -1);
    EXPECT_EQ(GetPermPop(5, 5), 30u);
    EXPECT_EQ(HellRealm.PermPopByKind[SinAvarice], 0u);
}

// Kinds without a per-kind row (generic 7, or a bad tile record's kind) only
// change the tile and the realm total.
TEST_F(Realm, KindsWithoutARowChangeNoPerKindTotal) {
    PlaceFootprint(5, 5, GenusHellZone, 91, 1, true);
    AddTempPop(5, 5, 7, SinGeneric);
    AddTempPop(5, 5, 7, 15);
    EXPECT_EQ(GetTempPop(5, 5), 14u);
    EXPECT_EQ(HellRealm.TotalSouls, 14u);
    for (uint32_t v : HellRealm.TempPopByKind) EXPECT_EQ(v, 0u);
    for (uint32_t v : HellRealm.TempPopKept) EXPECT_EQ(v, 0u);
    RemoveTempPop(5, 5, 14, SinGeneric);
    EXPECT_EQ(HellRealm.TotalSouls, 0u);
}

TEST_F(Realm, GenericBuildingsSumTheirFootprintOthersReportTheOwner) {
    PlaceFootprint(20, 20, GenusHellZone, 96, 2, true);   // generic, side 2
    PlaceFootprint(30, 20, GenusHellZone, 6, 2, true);    // level 6 Envy, side 2
    const int tiles[4][2] = {{0, 0}, {1, 0}, {0, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        AddTempPop(20 + tiles[i][0], 20 + tiles[i][1], 10 * (i + 1), -1);
        AddPermPop(20 + tiles[i][0], 20 + tiles[i][1], 1, -1);
        AddTempPop(30 + tiles[i][0], 20 + tiles[i][1], 10 * (i + 1), -1);
    }
    for (int i = 0; i < 4; ++i) {
        int x = 20 + tiles[i][0], y = 20 + tiles[i][1];
        EXPECT_EQ(GetBuildingTempPop(x, y), 100u);
        EXPECT_EQ(GetBuildingPermPop(x, y), 4u);
        EXPECT_EQ(GetBuildingPop(x, y), 104u);
        EXPECT_EQ(GetBuildingTempPop(30 + tiles[i][0], y), 10u);   // the owner tile's own
    }
    EXPECT_EQ(GetTilePop(21, 19), 41u);
}

TEST_F(Realm, StepAverageOfAnEmptyBuildingIsZero) {
    PlaceFootprint(40, 40, GenusHellZone, 2, 1, true);
    TileWrite32(TileAt(40, 40), TileStepData, 500);
    EXPECT_EQ(GetStepAverage(40, 40), 0u);
    AddTempPop(40, 40, 20, SinEnvy);
    EXPECT_EQ(GetStepAverage(40, 40), 25u);
}

// A piece whose owner link leaves the map stands for itself.
TEST_F(Realm, BuildingPopulationOfAPieceWithABrokenLink) {
    SetGenus(0, 50, GenusPart);
    TileAt(0, 50)->bytes[TileOwnerX] = 250;
    TileAt(0, 50)->bytes[TileOwnerY] = 250;
    TileWrite32(TileAt(0, 50), TileTempPop, 12);
    EXPECT_EQ(GetBuildingTempPop(0, 50), 12u);
}

uint32_t BucketSum(const SoulBucket& set) {
    uint32_t sum = 0;
    for (uint32_t v : set.buckets) sum += v;
    return sum;
}

// The draw-down moves souls between buckets only: totals are kept, no more
// than the pending count moves, buckets 0 and 1 never give souls, and
// every pending count is spent.
TEST_F(Realm, DrawDownConservesSouls) {
    std::mt19937 rng(3);
    for (int round = 0; round < 200; ++round) {
        RealmsReset();
        RandomSetSeed(rng());
        for (int k = 0; k < SinKindCount; ++k) {
            for (int g = 0; g < BeliefGroupCount; ++g) {
                SoulBucket& set = HellRealm.SoulsPlaced[k][g];
                for (uint32_t& b : set.buckets) b = rng() % 4 == 0 ? rng() % 5000 : rng() % 3;
                set.total = BucketSum(set);
                uint32_t choice = rng() % 4;
                set.pending = choice == 0 ? 0 : choice == 1 ? rng() % 10 : choice == 2 ? set.total : rng() % (set.total + 1);
            }
        }
        RealmRecord before = HellRealm;
        DrawDownBuckets();
        for (int k = 0; k < SinKindCount; ++k) {
            for (int g = 0; g < BeliefGroupCount; ++g) {
                const SoulBucket& was = before.SoulsPlaced[k][g];
                const SoulBucket& now = HellRealm.SoulsPlaced[k][g];
                ASSERT_EQ(now.total, was.total);
                ASSERT_EQ(BucketSum(now), was.total);
                ASSERT_EQ(now.pending, 0u);
                // Souls that left bucket i (i >= 2) arrived in i - 1; count the moves.
                uint64_t moved = 0;
                uint64_t carried = 0;   // souls that moved into bucket i from i + 1
                for (int i = SoulBucketCount - 1; i >= 1; --i) {
                    int64_t gained = static_cast<int64_t>(now.buckets[i]) - was.buckets[i];
                    // Bucket i lost (carried - gained) souls to bucket i - 1.
                    int64_t lost = static_cast<int64_t>(carried) - gained;
                    ASSERT_GE(lost, 0);
                    if (i == 1) {
                        ASSERT_EQ(lost, 0) << "bucket 1 gave souls";
                    }
                    moved += static_cast<uint64_t>(lost);
                    carried = static_cast<uint64_t>(lost);
                }
                ASSERT_EQ(now.buckets[0], was.buckets[0]);   // nothing moves into 0: 1 never gives
                ASSERT_LE(moved, was.pending);
                uint32_t movable = was.total - was.buckets[0] - was.buckets[1];
                if (was.pending >= movable && was.pending > 0) {
                    // A pending count beyond the movable souls moves each at most once.
                    ASSERT_LE(moved, movable);
                }
            }
        }
    }
}

TEST_F(Realm, DrawDownOfAFullPendingCountMovesEveryMovableSoulOnce) {
    SoulBucket& set = HellRealm.SoulsPlaced[2][5];
    set.buckets[0] = 4;
    set.buckets[1] = 6;
    set.buckets[2] = 10;
    set.buckets[5] = 30;
    set.total = 50;
    set.pending = 1000;
    DrawDownBuckets();
    EXPECT_EQ(set.buckets[0], 4u);
    EXPECT_EQ(set.buckets[1], 16u);
    EXPECT_EQ(set.buckets[2], 0u);
    EXPECT_EQ(set.buckets[4], 30u);
    EXPECT_EQ(set.buckets[5], 0u);
    EXPECT_EQ(set.pending, 0u);
}

TEST_F(Realm, DrawDownWorksOnTheCurrentRealm) {
    HeavenRealm.SoulsPlaced[0][0].buckets[3] = 8;
    HeavenRealm.SoulsPlaced[0][0].total = 8;
    HeavenRealm.SoulsPlaced[0][0].pending = 8;
    DrawDownBuckets();   // Hell is selected
    EXPECT_EQ(HeavenRealm.SoulsPlaced[0][0].buckets[3], 8u);
    SelectPlane(nullptr, PlaneHeaven);
    DrawDownBuckets();
    EXPECT_EQ(HeavenRealm.SoulsPlaced[0][0].buckets[2], 8u);
}

// Every bit of a field set: what it then reads tells its width and sign
// (255 an unsigned byte, 65535 an unsigned 16-bit, 4294967295 an unsigned
// 32-bit, -1 a signed one).
template <typename T>
int64_t AllOnes(T& field) {
    field = static_cast<T>(~uint64_t{0});
    return static_cast<int64_t>(field);
}

struct FieldReading {
    const char* field;
    int64_t (*fill)(RealmRecord&);
    int64_t reads;
};
#define VNTRL_FIELD(f, reads) {#f, [](RealmRecord& r) { return AllOnes(r.f); }, reads}
constexpr int64_t Byte = 255, Word16 = 65535, Word32 = 4294967295;

// The widths and signs of the stored layout, field by field in the record's
// order: all unsigned but the dome souls' high word, a signed 32-bit.
const FieldReading StoredFields[] = {
    VNTRL_FIELD(SoulsPlaced[0][0].total, Word32), VNTRL_FIELD(SoulsPlaced[0][0].pending, Word32),
    VNTRL_FIELD(SoulsPlaced[6][15].buckets[31], Word32), VNTRL_FIELD(SoulsPlaced[0][0].spare, Byte),
    VNTRL_FIELD(SoulsOnTheirWay[6][15].spare, Byte), VNTRL_FIELD(ArrivedByGroup[15], Word32),
    VNTRL_FIELD(ArrivedByKind[15], Word32), VNTRL_FIELD(GateList[49].x, Byte), VNTRL_FIELD(GateList[49].y, Byte),
    VNTRL_FIELD(PortList[127].x, Byte), VNTRL_FIELD(BankList[19].y, Byte), VNTRL_FIELD(Reserved[6], Word32),
    VNTRL_FIELD(DestinationTable[15][16], Word32), VNTRL_FIELD(ClassPositions[15].x, Byte),
    VNTRL_FIELD(ClassSegments[15], Word32), VNTRL_FIELD(SoulsOnRoads, Word32),
    VNTRL_FIELD(SoulsOnRoadsByClass[15], Word32), VNTRL_FIELD(SoulsInLimbo, Word32),
    VNTRL_FIELD(SoulsInLimboByClass[15], Word32), VNTRL_FIELD(LimboCount, Word32),
    VNTRL_FIELD(LimboCapacity, Word32), VNTRL_FIELD(LimboWaiting, Word32), VNTRL_FIELD(PermPopByKind[6], Word32),
    VNTRL_FIELD(PermPopKept[6], Word32), VNTRL_FIELD(TempPopByKind[6], Word32),
    VNTRL_FIELD(TempPopKept[6], Word32), VNTRL_FIELD(ZoneCapacity[7], Word32),
    VNTRL_FIELD(FrozenZoneCapacity[7], Word32), VNTRL_FIELD(TotalSouls, Word32),
    VNTRL_FIELD(CommutingJobs, Word32), VNTRL_FIELD(HousedJobs, Word32), VNTRL_FIELD(Homegrown, Word32),
    VNTRL_FIELD(Imported, Word32), VNTRL_FIELD(Idle, Word32), VNTRL_FIELD(Attacking, Word32),
    VNTRL_FIELD(StaffByGroup[8], Word32), VNTRL_FIELD(Wages, Word32), VNTRL_FIELD(RoadUpkeep, Word32),
    VNTRL_FIELD(WageRates[3], Word32), VNTRL_FIELD(GateCount, Byte), VNTRL_FIELD(GateCursor, Byte),
    VNTRL_FIELD(ZoneScale, Byte), VNTRL_FIELD(BankCapacity, Word32), VNTRL_FIELD(BankCount, Word32),
    VNTRL_FIELD(StructureCapacity[4], Word32), VNTRL_FIELD(DisabledCapacity[4], Word32),
    VNTRL_FIELD(LastYearThroughput[4], Word32), VNTRL_FIELD(ProblemScores[4], Word32),
    VNTRL_FIELD(LostByClass[15], Word32), VNTRL_FIELD(ZoneBuildingCount, Word16),
    VNTRL_FIELD(ChargedZoneTiles, Word16), VNTRL_FIELD(SiphonTotal, Word32), VNTRL_FIELD(UnhookedStation, Word32),
    VNTRL_FIELD(StepAverageSum, Word32), VNTRL_FIELD(OpenLoans, Byte), VNTRL_FIELD(QualityPoints, Word32),
    VNTRL_FIELD(TrainingPoints, Word32), VNTRL_FIELD(Efficiency, Byte), VNTRL_FIELD(SpreadSteps, Byte),
    VNTRL_FIELD(SpreadTarget, Byte), VNTRL_FIELD(YearsHeld, Byte), VNTRL_FIELD(FlockSeen, Byte),
    VNTRL_FIELD(DomeSouls.high, -1), VNTRL_FIELD(DomeSouls.low, Word32), VNTRL_FIELD(BalanceProblems, Word16),
    VNTRL_FIELD(VibesProblems, Word16), VNTRL_FIELD(NeighbourProblems, Word16), VNTRL_FIELD(IncomeCount, Word32),
    VNTRL_FIELD(SoulIncome, Word32), VNTRL_FIELD(LostSouls, Word32), VNTRL_FIELD(LostPenalty, Word32),
    VNTRL_FIELD(PortOverflow, Word32), VNTRL_FIELD(VarietyScore, Word32), VNTRL_FIELD(ZoneLosses, Word32),
    VNTRL_FIELD(FateLockCost, Word32), VNTRL_FIELD(HomegrownWarned, Word32), VNTRL_FIELD(HomegrownAsk, Word32),
};
#undef VNTRL_FIELD

TEST(RealmRecordLayout, FieldWidthsAndSignsAsStored) {
    for (const FieldReading& f : StoredFields) {
        RealmRecord r{};
        EXPECT_EQ(f.fill(r), f.reads) << f.field;
    }
    // A negative count of dome souls keeps its sign: -(2^32 + 5) is a high
    // word of -2 and the magnitude's low word 5.
    RealmRecord r{};
    r.DomeSouls = {-2, 5};
    EXPECT_LT(r.DomeSouls.high, 0);
    EXPECT_EQ(MoneyToInt64(r.DomeSouls), -4294967301);
    // The current difficulty is an unsigned 16-bit as saved.
    RealmsState realms{};
    EXPECT_EQ(AllOnes(realms.Difficulty), Word16);
}

}  // namespace
