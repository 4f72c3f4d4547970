// The influences: sin/virtue and tenet entries spread over four sectors,
// halving with distance and fading by halves each year; the technology wave
// raises one ring a year.
#include <gtest/gtest.h>

#include "sim/planet/influences.h"
#include "sim/world/realm.h"
#include "tests/sim/planet/planet_fixture.h"

namespace {

// Every sector of the area around (cx, cy) settled.
void SettleAround(int cx, int cy, int reach) {
    for (int x = cx - reach; x <= cx + reach; ++x) {
        for (int y = cy - reach; y <= cy + reach; ++y) {
            // Sectors off the grid are skipped, not wrapped, so an area near an edge is settled
            // only on its own side.
            if (x >= 0 && x < PlanetColumns && y >= 0 && y < PlanetRows) Settle(x, y, 100);
        }
    }
}

TEST_F(PlanetTest, ASinInfluenceHalvesWithDistanceAndFadesByHalves) {
    SettleAround(20, 15, 5);
    // This sector already holds 100, so the diagonal's 50 pushes it past 127, the top of the int8
    // balance, where it is clamped.
    PlanetSectors[21][16].balance[SinGluttony] = 100;
    // Emptying one sector inside the area checks that only populated sectors take the influence.
    PlanetSectors[18][18].population = 0;   // nobody to influence
    SinInfluence[0] = {20, 15, {0, 0, 100, 0, 0, 0, 0}};
    SinInfluenceCount = 1;
    ApplySinInfluences();
    EXPECT_EQ(PlanetSectors[20][15].balance[SinGluttony], 100) << "the centre";
    EXPECT_EQ(PlanetSectors[21][15].balance[SinGluttony], 50) << "ring 1";
    EXPECT_EQ(PlanetSectors[21][16].balance[SinGluttony], 127) << "a diagonal is at distance 1, clamped";
    EXPECT_EQ(PlanetSectors[22][15].balance[SinGluttony], 25) << "ring 2";
    EXPECT_EQ(PlanetSectors[22][17].balance[SinGluttony], 25) << "distance 2.8 truncates to 2";
    EXPECT_EQ(PlanetSectors[23][18].balance[SinGluttony], 6) << "distance 4.2: 100 / 16";
    EXPECT_EQ(PlanetSectors[24][19].balance[SinGluttony], 3) << "distance 5.6: 100 / 32, the corner of the area";
    EXPECT_EQ(PlanetSectors[25][15].balance[SinGluttony], 0) << "outside the area";
    EXPECT_EQ(PlanetSectors[18][18].balance[SinGluttony], 0) << "no people, no change";
    EXPECT_EQ(PlanetSectors[20][15].balance[SinEnvy], 0) << "kinds without strength";
    EXPECT_EQ(SinInfluence[0].strength[SinGluttony], 50);
    // The second year applies the halved strength of 50. The centre would reach 150 and is clamped
    // to 127, and ring 1 goes from 50 to 75.
    ApplySinInfluences();
    EXPECT_EQ(PlanetSectors[20][15].balance[SinGluttony], 127) << "next year adds 50";
    EXPECT_EQ(PlanetSectors[21][15].balance[SinGluttony], 75);
    EXPECT_EQ(SinInfluenceCount, 1);
}

TEST_F(PlanetTest, SpentInfluencesAreRemovedAndTheRestMoveUp) {
    SettleAround(10, 10, 1);
    // A strength of 1 is spent after one year because 1 / 2 is 0. The -9 entry halves toward zero
    // to -4 and survives, and the -1 entry goes to 0.
    SinInfluence[0] = {10, 10, {1, 0, 0, 0, 0, 0, 0}};      // acts once, at the centre only
    SinInfluence[1] = {10, 10, {0, 0, 0, 0, 0, 0, -9}};
    SinInfluence[2] = {10, 10, {0, -1, 0, 0, 0, 0, 0}};
    SinInfluenceCount = 3;
    ApplySinInfluences();
    EXPECT_EQ(PlanetSectors[10][10].balance[SinEnvy], 1);
    EXPECT_EQ(PlanetSectors[11][10].balance[SinEnvy], 0) << "1 / 2 is 0";
    EXPECT_EQ(PlanetSectors[10][10].balance[SinPride], -9);
    EXPECT_EQ(PlanetSectors[11][10].balance[SinPride], -4) << "toward zero";
    EXPECT_EQ(PlanetSectors[10][10].balance[SinAvarice], -1);
    // Two of the three entries are spent. The survivor moves into slot 0 and slot 1 is zeroed, so
    // only the first SinInfluenceCount entries are live.
    ASSERT_EQ(SinInfluenceCount, 1);
    EXPECT_EQ(SinInfluence[0].strength[SinPride], -4);
    EXPECT_EQ(SinInfluence[1].strength[SinPride], 0) << "the freed place is cleared";
}

TEST_F(PlanetTest, AnInfluenceAtTheEdgeDoesNotWrap) {
    SettleAround(0, 15, 4);
    // Column 63 is settled so that any spread across the left edge would show up there as wrath.
    for (int y = 11; y <= 19; ++y) Settle(63, y, 100);
    SinInfluence[0] = {0, 15, {0, 0, 0, 0, 0, 80, 0}};
    SinInfluenceCount = 1;
    ApplySinInfluences();
    EXPECT_EQ(PlanetSectors[0][15].balance[SinWrath], 80);
    // (4, 15) is at distance 4, so 80 / 16 = 5.
    EXPECT_EQ(PlanetSectors[4][15].balance[SinWrath], 5);
    EXPECT_EQ(PlanetSectors[63][15].balance[SinWrath], 0) << "column 0 does not reach column 63";
}

TEST_F(PlanetTest, ATenetInfluenceMovesBeliefsAndNudgesOneFate) {
    SettleAround(30, 10, 4);
    for (int x = 26; x <= 34; ++x) {
        // Every sector of the 9 x 9 area starts with the same tenets, so the centre and ring 1
        // differ only by the influence's halving with distance.
        for (int y = 6; y <= 14; ++y) SetTenets(PlanetSectors[x][y], 200, 50, 150, 30, 25, 128, 128);
    }
    // Toward NAAA, for OPRA (and a later fate strength that is ignored), and
    // RALF over ZUR.
    TenetInfluence[0] = {30, 10, {-40, 0, 0, 20, 90, -16, 16, 0, 0}};
    TenetInfluenceCount = 1;
    ApplyTenetInfluences();
    const PlanetSector& c = PlanetSectors[30][10];
    // AAAA moves by 40 at the centre and by 20 at ring 1 (160 against 180), which is the same
    // halving by distance as the sins.
    EXPECT_EQ(c.AAAA, 160);
    EXPECT_EQ(c.OPRA, 50);
    // After the fate nudge the four fate tenets still add up to 255.
    EXPECT_EQ(c.HAHA + c.HOHO + c.OPRA + c.OCRA, 255);
    EXPECT_EQ(c.ZUR, 112);
    EXPECT_EQ(c.RALF, 143);
    const PlanetSector& n = PlanetSectors[31][10];
    EXPECT_EQ(n.AAAA, 180);
    EXPECT_EQ(n.OPRA, 40);
    EXPECT_EQ(n.ZUR, 120);
    const int16_t halved[9] = {-20, 0, 0, 10, 45, -8, 8, 0, 0};
    // Every strength halves after the year, and negative ones go toward zero.
    for (int t = 0; t < 9; ++t) EXPECT_EQ(TenetInfluence[0].strength[t], halved[t]) << t;
    // Years on, every strength is spent and the entry goes.
    for (int year = 0; year < 8; ++year) ApplyTenetInfluences();
    EXPECT_EQ(TenetInfluenceCount, 0);
}

TEST_F(PlanetTest, ATechnologyWaveRaisesOneRingAYear) {
    SettleAround(30, 15, 8);
    TechInfluence[0] = {30, 15, 255, 255};
    TechInfluenceCount = 1;
    for (int year = 1; year <= 8; ++year) {
        ApplyTechInfluences();
        // Year n raises only ring n - 1. Each ring is checked along the row and along the column
        // through the centre.
        const int ring = year - 1;
        // This year's ring went up; the rings before stayed where they were.
        EXPECT_EQ(PlanetSectors[30 + ring][15].tech, 1) << "year " << year;
        EXPECT_EQ(PlanetSectors[30][15 - ring].tech, 1) << "year " << year;
        if (ring < 7) {
            EXPECT_EQ(PlanetSectors[30 + ring + 1][15].tech, 0) << "year " << year;
        }
    }
    EXPECT_EQ(PlanetSectors[30][15].tech, 1) << "the centre rose once";
    // (37, 22) is 7 off on both axes and still belongs to ring 7, so the rings are squares.
    EXPECT_EQ(PlanetSectors[37][22].tech, 1) << "ring 7 in the eighth year";
    EXPECT_EQ(PlanetSectors[38][15].tech, 0) << "never beyond the radius";
    EXPECT_EQ(TechInfluenceCount, 0) << "spent";
    EXPECT_EQ(HighestTechLevel, 1);
}

TEST_F(PlanetTest, ASmallTechnologyInfluenceRaisesOnlyItsCentre) {
    SettleAround(10, 10, 2);
    PlanetSector& top = PlanetSectors[10][10];
    // The entry at (10, 10) has radius 0 and raises only its centre. The second entry has strength
    // 1, so it is spent after its first year.
    TechInfluence[0] = {10, 10, 20, 20};
    TechInfluence[1] = {50, 5, 1, 1};
    TechInfluenceCount = 2;
    ApplyTechInfluences();
    EXPECT_EQ(top.tech, 1);
    EXPECT_EQ(PlanetSectors[11][10].tech, 0) << "radius 0";
    EXPECT_EQ(TechInfluenceCount, 1) << "the entry of strength 1 is spent";
    for (int year = 0; year < 5; ++year) ApplyTechInfluences();
    EXPECT_EQ(top.tech, 1);
    EXPECT_EQ(PlanetSectors[11][10].tech, 0);
    EXPECT_EQ(TechInfluenceCount, 0);
    // The top level is the top.
    top.tech = 14;
    TechInfluence[0] = {10, 10, 20, 20};
    TechInfluenceCount = 1;
    ApplyTechInfluences();
    EXPECT_EQ(top.tech, 14);
}

TEST_F(PlanetTest, InfluencesFarOffTheGridTouchNothing) {
    SettleAround(0, 0, 4);
    // Coordinates as far out as -2000000000 and 2000000000 must not reach the grid through wrap or
    // overflow.
    SinInfluence[0] = {-2000000000, 5, {100, 100, 100, 100, 100, 100, 100}};
    TenetInfluence[0] = {5, 2000000000, {100, 100, 0, 0, 0, 0, 0, 0, 0}};
    TechInfluence[0] = {-100, -100, 255, 255};
    SinInfluenceCount = TenetInfluenceCount = TechInfluenceCount = 1;
    ApplySinInfluences();
    ApplyTenetInfluences();
    ApplyTechInfluences();
    for (int x = 0; x <= 4; ++x) {
        for (int y = 0; y <= 4; ++y) {
            EXPECT_EQ(PlanetSectors[x][y].balance[0], 0);
            EXPECT_EQ(PlanetSectors[x][y].AAAA, 255);
            EXPECT_EQ(PlanetSectors[x][y].tech, 0);
        }
    }
}

}  // namespace
