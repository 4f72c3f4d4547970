// The planet's sectors: belief groups, the fate-tenet nudge, the coast and
// reach tests, attractiveness, the sin leaders, emptying a sector, and the
// sector's stored form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/world/realm.h"

#include "tests/sim/planet/planet_fixture.h"

namespace {

// ---------------------------------------------------------------- belief groups

struct GroupCase {
    // Label printed with each failed comparison, so a failing row of the table can be found by
    // name.
    const char* name;
    // Seven tenets in the order SetTenets takes them. The tests elsewhere read SUSA as 255 minus
    // the last argument: 200 gives 55.
    int aaaa, haha, hoho, opra, ocra, zur, suma;
    std::vector<std::pair<int, int>> shares;   // (group, share); every other group 0
};

// Each case sets the seven tenets of sector (3, 4), derives its sixteen group shares, and checks
// every one of them. The same sector serves every case, but each case passes all seven tenets anew
// before the shares are derived.
TEST_F(PlanetTest, BeliefGroupsAreTheProductsOfTheTenetShares) {
    const GroupCase cases[] = {
        {"all of one group", 255, 0, 255, 0, 0, 255, 255, {{1, 255}}},
        {"no believers", 0, 60, 100, 40, 55, 128, 128, {}},
        {"the new sector's tenets", 255, 0, 255, 0, 0, 128, 128, {{1, 64}, {5, 63}, {9, 63}, {13, 63}}},
        {"split fate and reincarnation", 255, 128, 127, 0, 0, 128, 255, {{0, 64}, {1, 63}, {4, 63}, {5, 63}}},
        {"RALF, SUSA, all to Heaven", 100, 0, 0, 0, 255, 0, 0, {{15, 100}}},
        {"a quarter each way", 255, 64, 64, 64, 63, 255, 255, {{0, 64}, {1, 64}, {2, 64}, {3, 63}}},
    };
    for (const GroupCase& c : cases) {
        PlanetSector& s = PlanetSectors[3][4];
        SetTenets(s, c.aaaa, c.haha, c.hoho, c.opra, c.ocra, c.zur, c.suma);
        ComputeBeliefGroups(3, 4);
        // Groups the case does not list are expected at zero, from this initialiser. An empty
        // list, as in "no believers", expects all sixteen at zero.
        int expected[16] = {};
        for (const auto& [g, share] : c.shares) expected[g] = share;
        for (int g = 0; g < 16; ++g) EXPECT_EQ(s.groupShare[g], expected[g]) << c.name << ", group " << g;
    }
}

// ---------------------------------------------------------------- NudgeFateTenet

struct NudgeCase {
    const char* name;
    int before[4];   // HAHA, HOHO, OPRA, OCRA
    // `amount` is the gain asked for one fate tenet, named by a Fate constant. It is narrowed to
    // uint8_t at the call; every amount here, up to 200, fits.
    int amount, tenet;
    int after[4];
};

// Only the results are fixed here, not how they are reached. For example {100, 100, 0, 200} starts
// with a sum of 400. HOHO gains its 10 and HAHA gives 6. OCRA ends at 51, so that 94 + 110 + 51
// make 255.
TEST_F(PlanetTest, NudgeFateTenetTakesFromTheOtherThreeInTurn) {
    const NudgeCase cases[] = {
        {"from the one that has it", {0, 255, 0, 0}, 30, FateHaha, {30, 225, 0, 0}},
        {"in turns of shrinking steps", {60, 150, 30, 15}, 20, FateOpra, {52, 142, 50, 11}},
        {"a tenet at 255 stays", {0, 0, 0, 255}, 10, FateOcra, {0, 0, 0, 255}},
        {"no more than the room left", {250, 5, 0, 0}, 20, FateHaha, {255, 0, 0, 0}},
        {"OCRA first made the rest of 255", {100, 100, 0, 200}, 10, FateHoho, {94, 110, 0, 51}},
        {"nothing for nothing", {60, 150, 30, 15}, 0, FateHoho, {60, 150, 30, 15}},
        // A loaded sector whose shares add up to less than 255: OCRA's room
        // counts from its old value, but it gains only what the rest hold.
        {"OCRA takes what the others hold", {5, 0, 0, 0}, 10, FateOcra, {0, 0, 0, 255}},
        {"in turns", {3, 2, 0, 100}, 200, FateOcra, {0, 0, 0, 255}},
        {"and nothing when they hold nothing", {0, 0, 0, 40}, 10, FateOcra, {0, 0, 0, 40}},
    };
    // Sector (7, 7) is reused, and only its four fate tenets are set. Its other fields carry over
    // between cases.
    for (const NudgeCase& c : cases) {
        PlanetSector& s = PlanetSectors[7][7];
        s.HAHA = uint8_t(c.before[0]);
        s.HOHO = uint8_t(c.before[1]);
        s.OPRA = uint8_t(c.before[2]);
        s.OCRA = uint8_t(c.before[3]);
        NudgeFateTenet(7, 7, uint8_t(c.amount), c.tenet);
        EXPECT_EQ(s.HAHA, c.after[0]) << c.name;
        EXPECT_EQ(s.HOHO, c.after[1]) << c.name;
        EXPECT_EQ(s.OPRA, c.after[2]) << c.name;
        EXPECT_EQ(s.OCRA, c.after[3]) << c.name;
    }
}

// ---------------------------------------------------------------- coasts, reach, attractiveness

TEST_F(PlanetTest, CoastsAreLandBesideAnotherTerrainOrOnTheBorder) {
    // All land, so only the border and the cells touched below decide the result.
    FillPlanet(TerrainLand);
    EXPECT_EQ(PlanetIsCoastOrEdge(10, 10), 0) << "inland";
    // Column 0 and row 31 are borders, and land there is coast with no sea beside it.
    EXPECT_EQ(PlanetIsCoastOrEdge(0, 10), 1) << "land on the left border";
    EXPECT_EQ(PlanetIsCoastOrEdge(30, 31), 1) << "land on the bottom border";
    PlanetSectors[11][11].terrain = TerrainOcean;
    // The neighbourhood includes diagonals: (11, 11) touches (10, 10) only at a corner.
    EXPECT_EQ(PlanetIsCoastOrEdge(10, 10), 1) << "a diagonal neighbour is sea";
    EXPECT_EQ(PlanetIsCoastOrEdge(11, 11), 0) << "the sea itself";
    FillPlanet(TerrainArctic);
    // With the whole planet frozen, the border alone does not make ice coastal.
    EXPECT_EQ(PlanetIsCoastOrEdge(5, 0), 0) << "ice on the border is coastal only beside another terrain";
    // (6, 1) is a diagonal neighbour of (5, 0). One land sector there makes the ice coastal.
    PlanetSectors[6][1].terrain = TerrainLand;
    EXPECT_EQ(PlanetIsCoastOrEdge(5, 0), 1);
}

// Lower is better, since sea that cannot be lived on scores the largest 32-bit value. The land
// cases fit the sum of population / 5000 and twice (mountain + rows away from row 16). For 10000
// EMBOs that gives 2 + 0. For mountain 3 on row 16 it gives 0 + 2 × 3.
TEST_F(PlanetTest, AttractivenessWeighsCrowdingTerrainMountainsAndLatitude) {
    Settle(20, 16, 100, 0);   // the origin, at tech 0
    PlanetSector& crowded = Settle(21, 16, 10000, 0);
    EXPECT_EQ(SectorAttractiveness(21, 16, 20, 16), 2u) << "10000 EMBOs over the unit of 5000";
    crowded.population = 0;
    crowded.mountain = 3;
    EXPECT_EQ(SectorAttractiveness(21, 16, 20, 16), 6u);
    Settle(21, 20, 0, 0).mountain = 3;
    EXPECT_EQ(SectorAttractiveness(21, 20, 20, 16), (3u + 4u) * 2u) << "four rows off the equator";
    // Sea the origin cannot live on is the worst there is, however empty.
    EXPECT_EQ(SectorAttractiveness(22, 10, 20, 16), 0xFFFFFFFFu);
    // At tech 11 the sea is habitable but costs by latitude: 16 << 3.
    PlanetSectors[20][16].tech = 11;
    // Sector (22, 10) lies six rows from row 16, which accounts for the 12.
    EXPECT_EQ(SectorAttractiveness(22, 10, 20, 16), 128u + 12u);
    // At tech 13 the ice too: 32 << 7, and its mountain of 1.
    PlanetSectors[20][16].tech = 13;
    PlanetSectors[22][1].terrain = TerrainArctic;
    PlanetSectors[22][1].mountain = 1;
    // Row 1 is fifteen rows from row 16, so the mountain of 1 adds (1 + 15) × 2.
    EXPECT_EQ(SectorAttractiveness(22, 1, 20, 16), 4096u + (1u + 15u) * 2u);
}

// `joined` is the expected SectorsJoinedByTerrain result and `reachable` the expected
// CanMigrateBetween result. `tech` is the source's tech; the target is always settled at tech 0.
struct ReachCase {
    const char* name;
    std::vector<std::pair<int, int>> land;   // besides source and target
    int tx, ty;
    int tech;
    int joined, reachable;
};

// Each case floods the planet with sea. It settles a source at (10, 10) and an empty target, then
// lays the case's extra land. Between tech 3 and tech 5 the reach grows from one sector to two:
// tech 3 crosses a diagonal of sea, but only tech 5 reaches (12, 10).
TEST_F(PlanetTest, EmigrantsReachNeighboursJoinedByLandOrWithinTheirBoatsReach) {
    const ReachCase cases[] = {
        {"diagonal, corners at sea", {}, 11, 11, 0, 0, 0},
        {"diagonal over a land corner", {{11, 10}}, 11, 11, 0, 1, 1},
        {"diagonal by boat", {}, 11, 11, 3, 0, 1},
        {"vertical, both sides at sea", {}, 10, 11, 0, 0, 0},
        {"vertical beside a land column", {{9, 10}, {9, 11}}, 10, 11, 0, 1, 1},
        {"horizontal beside a land row", {{10, 9}, {11, 9}}, 11, 10, 0, 1, 1},
        {"horizontal, the rows at sea", {}, 11, 10, 0, 0, 0},
        {"two sectors off by boat", {}, 12, 10, 5, 0, 1},
        {"two sectors off, boats reach one", {}, 12, 10, 3, 0, 0},
    };
    for (const ReachCase& c : cases) {
        FillPlanet(TerrainOcean);
        Settle(10, 10, 1000, c.tech);
        Settle(c.tx, c.ty, 0, 0);
        for (const auto& [x, y] : c.land) PlanetSectors[x][y].terrain = TerrainLand;
        // Targets two sectors away are not neighbours, so only the reach check applies to them.
        const bool neighbours = c.tx - 10 <= 1 && c.ty - 10 <= 1;
        if (neighbours) {
            EXPECT_EQ(SectorsJoinedByTerrain(10, 10, c.tx, c.ty), c.joined) << c.name;
        }
        EXPECT_EQ(CanMigrateBetween(10, 10, c.tx, c.ty), c.reachable) << c.name;
    }
    // No one reaches a terrain their tech cannot live on.
    EXPECT_EQ(CanMigrateBetween(10, 10, 10, 9), 0);
    // On the border every neighbour of the same terrain is joined.
    FillPlanet(TerrainOcean);
    // The two sectors meet only at a corner whose other two cells are sea. They count as joined
    // because the source lies on column 0.
    Settle(0, 10, 10, 0);
    Settle(1, 11, 0, 0);
    EXPECT_EQ(SectorsJoinedByTerrain(0, 10, 1, 11), 1);
}

// Euclidean length rounded down: (1, 1) gives 1.41 and so 1, and (2, 2) gives 2.83 and so 2.
TEST_F(PlanetTest, DistancesAreStraightLinesTruncated) {
    EXPECT_EQ(SectorDistance(0, 0, 0, 0), 0);
    EXPECT_EQ(SectorDistance(0, 0, 1, 1), 1);
    EXPECT_EQ(SectorDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(SectorDistance(5, 5, 2, 1), 5);
    EXPECT_EQ(SectorDistance(0, 0, 2, 2), 2);
    EXPECT_EQ(SectorDistance(0, 0, 63, 0), 63) << "no wrap";
}

// ---------------------------------------------------------------- leaders, emptying

TEST_F(PlanetTest, SinLeadersAreTheMostPopulousOfTheLowestBalances) {
    // Positive balances everywhere. The one settled sector then yields no leader, and every entry
    // stays zero.
    for (auto& column : PlanetSectors) {
        for (PlanetSector& s : column) {
            for (int8_t& b : s.balance) b = 10;
        }
    }
    Settle(5, 5, 500);
    FindSinLeaders();
    for (const SinLeaderEntry& l : SinLeader) {
        EXPECT_EQ(l.x, 0u);
        EXPECT_EQ(l.y, 0u);
        EXPECT_EQ(l.population, 0u) << "no sinner: no leader";
    }
    // Two sectors tie at -5. The leader is the more populous one, (8, 9) with 200, and not the -10
    // sector of only 50.
    Settle(3, 2, 100).balance[SinWrath] = -5;
    Settle(8, 9, 200).balance[SinWrath] = -5;
    Settle(9, 20, 50).balance[SinWrath] = -10;   // sinful, but fewer people
    // The top tech comes from (40, 3), which the test never settles. FindSinLeaders records it
    // alongside the leaders.
    PlanetSectors[40][3].tech = 9;
    FindSinLeaders();
    const SinLeaderEntry& wrath = SinLeader[SinWrath];
    EXPECT_EQ(wrath.x, 8u);
    EXPECT_EQ(wrath.y, 9u);
    EXPECT_EQ(wrath.balance, -5);
    EXPECT_EQ(wrath.population, 200u);
    EXPECT_EQ(CurrentTopTech, 9);
}

// Emptying keeps terrain, mountain, tech, devastation and the sin balances. It resets the tenets
// and clears the sector's sin pressure, tenet pressure and migration entry. Its birth rate is
// taken from TechTable for the kept tech 6.
TEST_F(PlanetTest, EmptyingASectorKeepsItsLandUnlessMadeAnew) {
    PlanetSector& s = Settle(12, 12, 777, 6);
    s.mountain = 2;
    s.devastation = 0x81;
    s.balance[3] = -40;
    SetTenets(s, 10, 50, 50, 50, 105, 0, 0);
    SectorSinPressure[12][12][2] = 99;
    SectorTenetPressure[12][12][4] = 99;
    // Entry set as {net, techGain}.
    SectorMigration[12][12] = {5, 2};
    PlanetInitSector(12, 12, false);
    EXPECT_EQ(s.population, 0u);
    EXPECT_EQ(s.terrain, TerrainLand);
    EXPECT_EQ(s.mountain, 2);
    EXPECT_EQ(s.tech, 6);
    EXPECT_EQ(s.devastation, 0x81);
    EXPECT_EQ(s.balance[3], -40);
    // These are the tenets of "the new sector's tenets" group case, so group 1 comes out at 64 as
    // it does there.
    EXPECT_EQ(s.AAAA, 255);
    EXPECT_EQ(s.HOHO, 255);
    EXPECT_EQ(s.ZUR, 128);
    EXPECT_EQ(s.SUSA, 127);
    EXPECT_EQ(s.birthRate, TechTable[6].birthRate);
    EXPECT_EQ(s.groupShare[1], 64);
    EXPECT_EQ(SectorSinPressure[12][12][2], 0);
    EXPECT_EQ(SectorTenetPressure[12][12][4], 0);
    EXPECT_EQ(SectorMigration[12][12].net, 0);
    // Made anew, the sector loses its land as well: it becomes sea at tech 0 with fixed rates.
    PlanetInitSector(12, 12, true);
    EXPECT_EQ(s.terrain, TerrainOcean);
    EXPECT_EQ(s.mountain, 0);
    EXPECT_EQ(s.tech, 0);
    EXPECT_EQ(s.devastation, 0);
    EXPECT_EQ(s.birthRate, 204);
    EXPECT_EQ(s.deathRate, 164);
}

// The fixture's planet starts empty, so the largest population is 0. A value of 4000000000 still
// fits the unsigned 32-bit population.
TEST_F(PlanetTest, TheLargestSectorPopulation) {
    EXPECT_EQ(PlanetMaxSectorPopulation(), 0u);
    Settle(1, 1, 30);
    Settle(60, 30, 4000000000u);
    EXPECT_EQ(PlanetMaxSectorPopulation(), 4000000000u);
}

// ---------------------------------------------------------------- stored form

TEST_F(PlanetTest, ASectorIsStoredInFortyTwoBytesFieldByField) {
    // The checks fix this layout: population little-endian in bytes 0–3, the death rate at 4 and
    // tech at 6. The nine tenets take bytes 7–15, the sixteen group shares 16–31 and the seven
    // balances 32–38. Terrain sits at 39 and devastation at 41.
    PlanetSector s = {};
    s.population = 0x12345678;
    s.deathRate = 164;
    s.birthRate = 204;
    s.tech = 7;
    SetTenets(s, 250, 1, 2, 3, 249, 100, 200);
    for (int g = 0; g < 16; ++g) s.groupShare[g] = uint8_t(g * 3);
    for (int k = 0; k < 7; ++k) s.balance[k] = int8_t(-60 + k * 20);
    s.terrain = TerrainArctic;
    s.mountain = 4;
    s.devastation = 0x81;
    uint8_t bytes[PlanetSectorBytes];
    PlanetSectorEncode(s, bytes);
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_EQ(bytes[3], 0x12);
    EXPECT_EQ(bytes[4], 164);
    EXPECT_EQ(bytes[6], 7);
    EXPECT_EQ(bytes[7], 250);
    EXPECT_EQ(bytes[11], 249);
    EXPECT_EQ(bytes[15], 55) << "SUSA";
    EXPECT_EQ(bytes[16 + 5], 15) << "group 5";
    EXPECT_EQ(bytes[32], uint8_t(-60));
    EXPECT_EQ(bytes[39], TerrainArctic);
    EXPECT_EQ(bytes[41], 0x81);
    PlanetSector back = {};
    PlanetSectorDecode(bytes, &back);
    uint8_t again[PlanetSectorBytes];
    // Encoding the decoded copy again must give the same 42 bytes, which catches any field the
    // decoder drops.
    PlanetSectorEncode(back, again);
    EXPECT_EQ(0, std::memcmp(again, bytes, sizeof bytes));
    EXPECT_EQ(back.population, s.population);
    EXPECT_EQ(back.balance[6], s.balance[6]);
    EXPECT_TRUE(PlanetSectorValid(back));
}

// By these cases tech runs from 0 to 14 and terrain from 0 to 2. The cursor covers the 64 × 32 =
// 2048 sectors, from 0 to 2047.
TEST_F(PlanetTest, ASectorFromAFileIsUsableOnlyWithAKnownTechAndTerrain) {
    struct Case {
        int tech, terrain;
        bool valid;
    } cases[] = {{0, 0, true}, {14, 2, true}, {15, 0, false}, {255, 1, false}, {3, 3, false}};
    for (const Case& c : cases) {
        PlanetSector s = {};
        s.tech = uint8_t(c.tech);
        s.terrain = uint8_t(c.terrain);
        EXPECT_EQ(PlanetSectorValid(s), c.valid) << c.tech << " " << c.terrain;
    }
    EXPECT_TRUE(PlanetSectorCursorValid(0));
    EXPECT_TRUE(PlanetSectorCursorValid(2047));
    EXPECT_FALSE(PlanetSectorCursorValid(2048));
    EXPECT_FALSE(PlanetSectorCursorValid(-1));
}

}  // namespace
