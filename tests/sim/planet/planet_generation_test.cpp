// Planet generation: ice caps, continents, mountain ranges, spread points,
// the start sector's tenets, and what a new planet resets and tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_generation.h"
#include "sim/seams/seams.h"
#include "tests/sim/planet/planet_fixture.h"

namespace {

// For forty seeds, ice may appear only in columns 10 to 21 and 42 to 53. Within those bands, rows
// 0 and 31 are always arctic and rows 3 to 28 stay ocean. Rows 1, 2, 29 and 30 may go either way.
TEST_F(PlanetTest, IceCapsCoverThePolesOfTwoBandsOfColumns) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        FillPlanet(TerrainOcean);
        RandomSetSeed(seed);
        PlanetMakeIceCaps();
        for (int x = 0; x < PlanetColumns; ++x) {
            const bool band = (x >= 10 && x <= 21) || (x >= 42 && x <= 53);
            for (int y = 0; y < PlanetRows; ++y) {
                const PlanetSector& s = PlanetSectors[x][y];
                if (!band) {
                    ASSERT_EQ(s.terrain, TerrainOcean) << "seed " << seed;
                    continue;
                }
                // The north cap reaches row 0 and at most row 2; the south cap
                // row 31 and at least row 29.
                const bool polar = y == 0 || y == 31;
                if (polar) {
                    EXPECT_EQ(s.terrain, TerrainArctic) << "seed " << seed << " " << x << ", " << y;
                }
                if (y >= 3 && y <= 28) {
                    EXPECT_EQ(s.terrain, TerrainOcean) << "seed " << seed;
                }
                // Every arctic sector carries mountain level 1, wherever its cap ends.
                if (s.terrain == TerrainArctic) {
                    EXPECT_EQ(s.mountain, 1);
                }
            }
        }
    }
}

// With the grid's right edge at column 63, a continent seeded at column 51 has no room west of its
// seed. Its land spans columns 51 to 63, which is thirteen columns, and rows 6 to 24.
TEST_F(PlanetTest, AContinentAtColumn51IsAtMostThirteenColumnsLong) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        FillPlanet(TerrainOcean);
        RandomSetSeed(seed);
        PlanetMakeContinent(51, 15);
        for (int x = 0; x < PlanetColumns; ++x) {
            for (int y = 0; y < PlanetRows; ++y) {
                if (PlanetSectors[x][y].terrain != TerrainLand) continue;
                EXPECT_GE(x, 51) << "seed " << seed;
                EXPECT_GE(y, 15 - 9) << "seed " << seed;
                EXPECT_LE(y, 15 + 9) << "seed " << seed;
            }
        }
        EXPECT_EQ(PlanetSectors[51][15].terrain, TerrainLand) << "its seed column crosses its row";
    }
}

// Continents seeded at rows 6 and 25 must keep their land in rows 3 to 28, the rows the ice caps
// leave as ocean. The land must stay unpopulated and the sea flat. The count of mountain sectors
// sums over all forty seeds, so it checks that ranges grow in general, not on every seed.
TEST_F(PlanetTest, ContinentsStayWithinTheirRowsAndGrowMountains) {
    int mountains = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        FillPlanet(TerrainOcean);
        RandomSetSeed(seed);
        PlanetMakeContinent(10, 6);
        PlanetMakeContinent(30, 25);
        for (int x = 0; x < PlanetColumns; ++x) {
            for (int y = 0; y < PlanetRows; ++y) {
                const PlanetSector& s = PlanetSectors[x][y];
                if (s.terrain == TerrainLand) {
                    EXPECT_GE(y, 3);
                    EXPECT_LE(y, 28);
                    EXPECT_EQ(s.population, 0u);
                }
                EXPECT_LE(s.mountain, 4);
                mountains += s.mountain > 0;
                if (s.terrain == TerrainOcean) {
                    EXPECT_EQ(s.mountain, 0) << "seed " << seed;
                }
            }
        }
    }
    EXPECT_GT(mountains, 200);
}

TEST_F(PlanetTest, AMountainRangeFallsAwayFromItsRidgeAndStopsAtTheSea) {
    FillPlanet(TerrainLand);
    // A sea column at 20 splits an otherwise all-land planet, so the range starting at column 14
    // has to stop there.
    for (int y = 0; y < PlanetRows; ++y) PlanetSectors[20][y].terrain = TerrainOcean;
    RandomSetSeed(12);
    PlanetMakeMountainRange(14, 15);
    for (int x = 21; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) EXPECT_EQ(PlanetSectors[x][y].mountain, 0) << "beyond the sea";
    }
    for (int x = 14; x <= 19; ++x) {
        // The ridge is the first row holding the column's highest level, found by a strict
        // greater-than. Top 0 and ridge -1 mean the column has no mountain at all.
        int ridge = -1, top = 0;
        for (int y = 0; y < PlanetRows; ++y) {
            if (PlanetSectors[x][y].mountain > top) top = PlanetSectors[x][y].mountain, ridge = y;
        }
        ASSERT_GE(ridge, 0) << "column " << x;
        EXPECT_GE(top, 3);
        // One level less a row, three rows each way.
        for (int d = 1; d <= 3; ++d) {
            if (ridge - d >= 0) {
                // For a top of 3, the rows at distances 1 to 3 read 2, 1, 0. The max only matters
                // if a top were below 3.
                EXPECT_EQ(PlanetSectors[x][ridge - d].mountain, std::max(top - d, 0)) << x;
            }
            if (ridge + d < PlanetRows) {
                EXPECT_EQ(PlanetSectors[x][ridge + d].mountain, std::max(top - d, 0)) << x;
            }
        }
    }
    EXPECT_EQ(PlanetSectors[20][15].mountain, 0) << "the sea stays flat";
}

TEST_F(PlanetTest, SpreadPointsAreLandAndApart) {
    FillPlanet(TerrainOcean);
    // A strip of land in columns 5 to 40 and rows 8 to 12 is the only place points can be picked.
    for (int x = 5; x <= 40; ++x) {
        for (int y = 8; y <= 12; ++y) PlanetSectors[x][y].terrain = TerrainLand;
    }
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        RandomSetSeed(seed);
        int xs[2], ys[2];
        ASSERT_EQ(PickSpreadLandPoints({0, 63, 0, 31}, 6, 2, xs, ys), 2);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(PlanetSectors[xs[i]][ys[i]].terrain, TerrainLand);
        EXPECT_GE(SectorDistance(xs[0], ys[0], xs[1], ys[1]), 6);
        // The count is (right - left) / distance at most; the rectangle is
        // clamped to the grid and the distance is at least 1.
        EXPECT_EQ(PickSpreadLandPoints({38, 40, 9, 9}, 2, 5, xs, ys), 1);
        // The rectangle clamps to columns 0 to 63, and (63 - 0) / 62 = 1.
        EXPECT_EQ(PickSpreadLandPoints({-10, 70, -4, 40}, 62, 9, xs, ys), 1);
        // A distance of 0 is raised to 1, and (30 - 30) / 1 = 0, so no points come back.
        EXPECT_EQ(PickSpreadLandPoints({30, 30, 10, 10}, 0, 2, xs, ys), 0);
    }
}

TEST_F(PlanetTest, TheStartTenetsCentreOnTheirFixedValues) {
    double haha = 0, hoho = 0, opra = 0, ocra = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        // Multiplying the index by a large odd constant spreads the 2000 seeds across the
        // generator's range.
        RandomSetSeed(uint32_t(i) * 2654435761u + 1u);
        PlanetSeedStartTenets(3, 3);
        const PlanetSector& s = PlanetSectors[3][3];
        // The four tenets share 255 between them, and ZUR/RALF and SUMA/SUSA each make a pair
        // summing to 255, as SetTenets builds them by hand.
        ASSERT_EQ(s.HAHA + s.HOHO + s.OPRA + s.OCRA, 255);
        ASSERT_EQ(s.ZUR + s.RALF, 255);
        ASSERT_EQ(s.SUMA + s.SUSA, 255);
        ASSERT_GE(s.AAAA, 235);
        ASSERT_GE(s.ZUR, 72);
        ASSERT_LE(s.ZUR, 182);
        ASSERT_GE(s.HOHO, 93);
        ASSERT_LE(s.HOHO, 213);
        haha += s.HAHA;
        hoho += s.HOHO;
        opra += s.OPRA;
        ocra += s.OCRA;
    }
    // Roughly 60 % HOHO, 30 % HAHA, 7 % OCRA and 3 % OPRA.
    EXPECT_NEAR(hoho / n / 255, 0.60, 0.03);
    EXPECT_NEAR(haha / n / 255, 0.30, 0.03);
    EXPECT_NEAR(ocra / n / 255, 0.07, 0.02);
    EXPECT_NEAR(opra / n / 255, 0.03, 0.02);
}

TEST_F(PlanetTest, APlanetWithoutAFlatBlockOfLandHasNoStart) {
    // Land with mountains everywhere: the continents' flat seed columns
    // have mountains on both sides.
    for (auto& column : PlanetSectors) {
        for (PlanetSector& s : column) {
            s.terrain = TerrainLand;
            // Mountain level 5 on every sector leaves no flat land to start on, so generation must
            // report failure and settle no one.
            s.mountain = 5;
        }
    }
    RandomSetSeed(3);
    EXPECT_FALSE(PlanetGenerate());
    for (const auto& column : PlanetSectors) {
        for (const PlanetSector& s : column) EXPECT_EQ(s.population, 0u);
    }
}

// Told records the planet window's calls in the order they arrive, so the test can check their
// order as well as their content.
std::vector<std::string> Told;
void TellNewPlanet() { Told.push_back("new planet"); }
void TellSelect(int x, int y) { Told.push_back("select " + std::to_string(x) + " " + std::to_string(y)); }

TEST_F(PlanetTest, ANewPlanetStartsItsFiguresAgainAndTellsThePlanetWindow) {
    Told.clear();
    SimWindows.planetviewNewPlanet = TellNewPlanet;
    SimWindows.planetviewSelectSector = TellSelect;
    // Every figure set here is stale on purpose; the expectations below check that PlanetNew
    // clears it or resets it to its start value.
    WorldPopulation = {0, 255000};
    PlanetDisasterState = 4;
    LastDisasterYear = 1999;
    HighestTechLevel = 9;
    LastBreakthroughYear = 77;
    MigrationRow = 5;
    SinInfluenceCount = 4;
    TechInfluenceCount = 2;
    SectorSinPressure[1][1][1] = 5;
    SectorMigration[2][2] = {7, 1};
    Settle(40, 20, 999, 6);
    RandomSetSeed(31);
    PlanetNew();
    // Last year's population takes the low part of the world population as it stood before the
    // reset.
    EXPECT_EQ(WorldPopulationLastYear.low, 255000u);
    EXPECT_EQ(DeathsLastYear, 1000u);
    EXPECT_EQ(PlanetDisasterState, 255);
    // A new planet counts its last disaster in year 300, the value the disaster world test builds
    // its start year on.
    EXPECT_EQ(LastDisasterYear, 300u);
    EXPECT_EQ(HighestTechLevel, 0);
    EXPECT_EQ(LastBreakthroughYear, 0u);
    EXPECT_EQ(MigrationRow, 0);
    EXPECT_EQ(SinInfluenceCount, 0);
    EXPECT_EQ(TechInfluenceCount, 0);
    EXPECT_EQ(SectorSinPressure[1][1][1], 0);
    EXPECT_EQ(SectorMigration[2][2].net, 0);
    int people = 0, px = -1, py = -1;
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            if (PlanetSectors[x][y].population == 0) continue;
            ++people;
            px = x, py = y;
        }
    }
    // Generation settles exactly one sector, holding 5000 thousand people, and the sin leaders are
    // recomputed from it.
    ASSERT_EQ(people, 1);
    EXPECT_EQ(PopulationThousands, 5000u);
    EXPECT_EQ(SinLeader[0].population, 5000u) << "the sin leaders are found";
    // The start sector is selected before the window hears of the new planet.
    const std::vector<std::string> expected = {"select " + std::to_string(px) + " " + std::to_string(py),
                                               "new planet"};
    EXPECT_EQ(Told, expected);
    // The land mask shows the new planet: set over land, clear over open sea.
    int landSet = 0;
    for (int y = 0; y < PlanetRows; ++y) {
        for (int x = 0; x < PlanetColumns; ++x) {
            // The mask has ten pixels per sector, so x * 10 + 5 samples the centre of sector x.
            const int centre = MaskTestPixel(PlanetLandMask, x * 10 + 5, y * 10 + 5, MaskWidth);
            if (PlanetNeighbourCode(x, y) == 511) {
                EXPECT_EQ(centre, 1) << x << ", " << y;
                ++landSet;
            }
        }
    }
    // Requiring more than fifty checked sectors keeps the loop from passing on a planet with
    // little land.
    EXPECT_GT(landSet, 50);
}

}  // namespace
