// Migration: the walk over the rings around a source, who moves and where,
// what emigrants carry, and the limits that keep the flows from wrapping.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/numbers/random.h"
#include "sim/planet/planet_migration.h"
#include "sim/planet/planet_update.h"
#include "sim/year/scheduler.h"
#include "tests/sim/planet/planet_fixture.h"

namespace {

// ---------------------------------------------------------------- the walk

struct WalkStep {
    int step;
    int cx, cy, radius, side;
};

TEST(MigrationWalk, TheCursorRunsTheRingsSideBySideCarryingTheStepRoundCorners) {
    // From above the source at (10, 10), one step after another.
    const WalkStep chain[] = {
        {0, 10, 9, 1, 0},    // the first target: straight above
        {1, 11, 9, 1, 1},    // reaches the corner exactly: the next side begins there
        {2, 11, 11, 1, 2},   // down the east side to the next corner
        {3, 9, 10, 1, 3},    // round the corner, carrying 1 up the west side
        {2, 10, 9, 2, 0},    // past the last corner: ring 2 runs along row 9 of ring 1
        {5, 12, 11, 2, 1},   // to the corner (12, 8) and 3 on down the east side
        {5, 8, 12, 2, 3},    // 1 down to (12, 12), 4 west to the next corner
        {2, 8, 10, 2, 3},    // the west side up
        {2, 8, 8, 2, 3},     // lands on the north-west corner: still ring 2
        {1, 9, 8, 3, 0},     // and turns into ring 3 along row 8
    };
    MigrationWalk w = MigrationWalkStart(10, 10);
    for (const WalkStep& s : chain) {
        MigrationWalkAdvance(&w, s.step);
        EXPECT_EQ(w.cx, s.cx) << "step " << s.step << " to (" << s.cx << ", " << s.cy << ")";
        EXPECT_EQ(w.cy, s.cy) << "step " << s.step << " to (" << s.cx << ", " << s.cy << ")";
        EXPECT_EQ(w.radius, s.radius) << "step " << s.step << " to (" << s.cx << ", " << s.cy << ")";
        EXPECT_EQ(w.side, s.side) << "step " << s.step << " to (" << s.cx << ", " << s.cy << ")";
    }
    // One long step carries over three corners.
    MigrationWalk long_ = MigrationWalkStart(10, 10);
    MigrationWalkAdvance(&long_, 6);
    EXPECT_EQ(long_.cx, 9);
    EXPECT_EQ(long_.cy, 10);
    EXPECT_EQ(long_.side, 3);
    // The cursor is a signed position: off the grid until the modulo.
    MigrationWalk edge = MigrationWalkStart(0, 0);
    EXPECT_EQ(edge.cy, -1);
    MigrationWalkAdvance(&edge, 6);
    EXPECT_EQ(edge.cx, -1);
    EXPECT_EQ(edge.cy, 0);
}

// ---------------------------------------------------------------- the pass

void RunMigration() {
    MigrationRow = 0;
    int calls = 1;
    while (!PlanetMigrationStep()) ++calls;
    EXPECT_EQ(calls, 32);
}

int64_t NetSum() {
    int64_t sum = 0;
    for (const auto& column : SectorMigration) {
        for (const SectorMigrationEntry& e : column) sum += e.net;
    }
    return sum;
}

TEST_F(PlanetTest, ACrowdedSourceAtTechZeroSendsOnlyToItsFirstRing) {
    FillPlanet(TerrainLand);
    Settle(20, 12, 100000);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        RandomSetSeed(seed);
        RunMigration();
        EXPECT_LT(SectorMigration[20][12].net, 0) << "seed " << seed;
        EXPECT_GE(SectorMigration[20][12].net, -25000) << "at most a quarter leaves";
        EXPECT_EQ(NetSum(), 0) << "nobody is lost on the way";
        for (int x = 0; x < PlanetColumns; ++x) {
            for (int y = 0; y < PlanetRows; ++y) {
                const bool ring1 = x >= 19 && x <= 21 && y >= 11 && y <= 13;
                if (!ring1) {
                    EXPECT_EQ(SectorMigration[x][y].net, 0) << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(PlanetTest, ASourceBelowAThirdOfItsUnitSendsNobody) {
    FillPlanet(TerrainLand);
    Settle(20, 12, 1665);   // 5000 / 3 = 1666
    Settle(40, 12, 3000, 1);   // 5500 / 3 = 1833: crowded enough
    RandomSetSeed(4);
    RunMigration();
    for (int x = 19; x <= 21; ++x) {
        for (int y = 11; y <= 13; ++y) EXPECT_EQ(SectorMigration[x][y].net, 0);
    }
    EXPECT_EQ(SectorMigration[40][12].net < 0, true) << "a crowded source at tech 1 does send";
}

TEST_F(PlanetTest, TheFirstSettlersOfAnEmptySectorBringTheirWholeWorld) {
    FillPlanet(TerrainLand);
    PlanetSector& s = Settle(20, 12, 100000, 2);
    SetTenets(s, 240, 70, 150, 20, 15, 90, 200);
    ComputeBeliefGroups(20, 12);
    for (int k = 0; k < 7; ++k) s.balance[k] = int8_t(10 * k - 30);
    RandomSetSeed(8);
    RunMigration();
    int colonised = 0;
    for (int x = 19; x <= 21; ++x) {
        for (int y = 11; y <= 13; ++y) {
            if (SectorMigration[x][y].net <= 0) continue;
            ++colonised;
            const PlanetSector& t = PlanetSectors[x][y];
            EXPECT_EQ(SectorMigration[x][y].techGain, 2u);
            EXPECT_EQ(t.AAAA, 240);
            EXPECT_EQ(t.HAHA, 70);
            EXPECT_EQ(t.OCRA, 15);
            EXPECT_EQ(t.ZUR, 90);
            EXPECT_EQ(t.SUSA, 55);
            EXPECT_EQ(0, std::memcmp(t.groupShare, s.groupShare, sizeof t.groupShare));
            for (int k = 0; k < 7; ++k) EXPECT_EQ(t.balance[k], s.balance[k]);
        }
    }
    EXPECT_GT(colonised, 0);
    // The growth pass moves them in: the people add up, and the new sectors
    // reach their settlers' tech.
    const uint64_t before = 100000;
    GameYear = 0;
    GrowthRow = 0;
    while (!PlanetGrowthStep()) {
    }
    uint64_t after = 0;
    for (int x = 19; x <= 21; ++x) {
        for (int y = 11; y <= 13; ++y) {
            after += PlanetSectors[x][y].population;
            if (PlanetSectors[x][y].population != 0) {
                EXPECT_EQ(PlanetSectors[x][y].tech, 2);
            }
        }
    }
    EXPECT_EQ(after, before);
}

TEST_F(PlanetTest, MigrantsWalkOffOneEdgeOntoTheOther) {
    // Land only at the source in column 0 and in column 63 beside it; row 0
    // and row 31 likewise.
    Settle(0, 10, 100000);
    for (int y = 9; y <= 11; ++y) Settle(63, y, 0);
    Settle(30, 0, 100000);
    for (int x = 29; x <= 31; ++x) Settle(x, 31, 0);
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        RandomSetSeed(seed);
        RunMigration();
        int64_t west = 0, south = 0;
        for (int y = 9; y <= 11; ++y) west += SectorMigration[63][y].net;
        for (int x = 29; x <= 31; ++x) south += SectorMigration[x][31].net;
        EXPECT_GT(west, 0) << "seed " << seed;
        EXPECT_EQ(west, -int64_t(SectorMigration[0][10].net)) << "seed " << seed;
        EXPECT_GT(south, 0) << "seed " << seed;
        EXPECT_EQ(south, -int64_t(SectorMigration[30][0].net)) << "seed " << seed;
    }
}

TEST_F(PlanetTest, NoDestinationTotalPassesTheTopOfAThirtyTwoBitCount) {
    // Two land sectors in the sea: the fuller source and, a little nearer
    // the equator, a target that has nowhere better to send its own people.
    Settle(10, 10, 0xFFFFFFFFu);
    PlanetSector& full = Settle(10, 11, 0xFFFFFFF0u);
    int64_t moved = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomSetSeed(seed);
        RunMigration();
        EXPECT_LE(int64_t(SectorMigration[10][11].net), 15) << "seed " << seed;
        EXPECT_EQ(NetSum(), 0);
        moved = SectorMigration[10][11].net > moved ? SectorMigration[10][11].net : moved;
        if (SectorMigration[10][11].net > 0) break;
    }
    EXPECT_GT(moved, 0) << "some EMBOs move in, up to the limit";
    const int64_t net = SectorMigration[10][11].net;
    GameYear = 0;
    GrowthRow = 0;
    while (!PlanetGrowthStep()) {
    }
    EXPECT_EQ(int64_t(full.population), int64_t(0xFFFFFFF0u) + net) << "no wrap, no cut";
}

// ---------------------------------------------------------------- the short move

TEST_F(PlanetTest, TheNearbyChoiceTakesTheLeastCrowdedLowerNeighbourItCanReach) {
    PlanetSector& s = Settle(10, 10, 1000);
    s.mountain = 2;
    int tx, ty;
    ChooseNearbyDestination(10, 10, &tx, &ty);
    EXPECT_EQ(tx, 10) << "nowhere to go: the source itself";
    EXPECT_EQ(ty, 10);
    Settle(11, 11, 100);   // across a corner at sea: out of reach at tech 0
    ChooseNearbyDestination(10, 10, &tx, &ty);
    EXPECT_EQ(tx, 10);
    Settle(11, 10, 2000).mountain = 0;   // a land corner joins them; too crowded itself
    RandomSetSeed(2);
    ChooseNearbyDestination(10, 10, &tx, &ty);
    EXPECT_EQ(tx, 11);
    EXPECT_EQ(ty, 11);
    // The block wraps, but reach is measured without the wrap: a corner
    // sector's neighbours across the edge are out of reach.
    FillPlanet(TerrainLand);
    Settle(0, 0, 1000).mountain = 1;
    PlanetSectors[63][31].population = 0;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        RandomSetSeed(seed);
        ChooseNearbyDestination(0, 0, &tx, &ty);
        EXPECT_LE(tx, 1) << "seed " << seed;
        EXPECT_LE(ty, 1) << "seed " << seed;
    }
}

// ---------------------------------------------------------------- the tenets of a move

TEST_F(PlanetTest, MigrantTenetsMoveSharesByTheRatioAndLeaveTheRestAsPressure) {
    PlanetSector& s = Settle(5, 5, 10000);
    PlanetSector& t = Settle(6, 5, 1000);
    SetTenets(s, 250, 100, 155, 0, 0, 200, 100);
    SetTenets(t, 200, 50, 205, 0, 0, 100, 100);
    MixMigrantTenets(5, 5, 6, 5, 2500);   // ratio 2, remainder 500
    const int32_t* tp = SectorTenetPressure[6][5];
    const int32_t* sp = SectorTenetPressure[5][5];
    EXPECT_EQ(t.AAAA, 225);
    EXPECT_EQ(tp[TenetAaaa], 500);
    EXPECT_EQ(t.ZUR, 150);
    EXPECT_EQ(t.RALF, 105);
    EXPECT_EQ(tp[TenetZur], 500);
    EXPECT_EQ(sp[TenetRalf], -125) << "2500 x 500 / 10000 from the source's larger pressure";
    EXPECT_EQ(t.SUMA, 100) << "the experience tenets agree";
    EXPECT_EQ(t.HAHA, 75);
    EXPECT_EQ(t.HOHO, 180);
    EXPECT_EQ(tp[TenetHahaShare], 196) << "100 x 500 / 255";
    EXPECT_EQ(tp[TenetHohoShare], 0) << "the source holds less HOHO than the target now";
    // Moves too small for a whole ratio leave it all as pressure.
    SectorTenetPressure[6][5][TenetAaaa] = 0;
    MixMigrantTenets(5, 5, 6, 5, 300);
    EXPECT_EQ(t.AAAA, 225);
    EXPECT_EQ(SectorTenetPressure[6][5][TenetAaaa], 300);
}

TEST_F(PlanetTest, MigrantTenetsSettleTheTargetsDownPressureBeforeFeedingTheLeader) {
    // S leads with ZUR, which T holds less of: up is ZUR, down is RALF. A
    // move of 2500 into 1000 people leaves a remainder of 500. Whatever T's
    // down pressure was (a negative one included, as losses leave it), it
    // settles by as much as the remainder covers, and the rest of the
    // remainder presses up: the pair's difference always grows by 500.
    struct Case {
        int32_t down, downAfter, upAfter;
    };
    const Case cases[] = {
        {0, 0, 500},
        {200, 0, 300},
        {500, 0, 0},
        {800, 300, 0},
        {-200, 0, 700},
        {-1000000, 0, 1000500},
    };
    for (const Case& c : cases) {
        PlanetSector& s = Settle(5, 5, 10000);
        PlanetSector& t = Settle(6, 5, 1000);
        SetTenets(s, 200, 0, 255, 0, 0, 200, 128);
        SetTenets(t, 200, 0, 255, 0, 0, 100, 128);
        std::memset(SectorTenetPressure, 0, sizeof SectorTenetPressure);
        SectorTenetPressure[6][5][TenetRalf] = c.down;
        MixMigrantTenets(5, 5, 6, 5, 2500);
        EXPECT_EQ(SectorTenetPressure[6][5][TenetRalf], c.downAfter) << "down pressure " << c.down;
        EXPECT_EQ(SectorTenetPressure[6][5][TenetZur], c.upAfter) << "down pressure " << c.down;
    }
}

}  // namespace
