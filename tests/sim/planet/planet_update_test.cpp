// The planet's yearly passes: births and deaths, the hand-over of the dead
// to judgement, the loan garnish, the totals and the tenets' drift, and the
// growth pass with its pressures, inventions and figures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_update.h"
#include "sim/seams/seams.h"
#include "sim/souls/judgement.h"
#include "sim/transit/trains.h"
#include "sim/world/realm.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "tests/sim/planet/planet_fixture.h"

namespace {

// ---------------------------------------------------------------- births and deaths

struct BirthCase {
    const char* name;
    uint32_t population;
    int tech;
    int lust;
    uint32_t deaths;
    uint32_t after;
};

TEST_F(PlanetTest, BirthsAndDeathsFollowTheRatesOfTheTech) {
    const BirthCase cases[] = {
        // (164 x 100 / 255) >> 5 = 2 deaths, (204 x 100 / 255) >> 5 = 2 births,
        // and RandomRange(0, 100 >> 8) adds none.
        {"a hundred at tech 0 stay a hundred", 100, 0, 0, 2, 100},
        // 20,098 deaths, 25,000 births.
        {"a million at tech 0", 1000000, 0, 0, 20098, 1004902},
        // Lust -128: MulDivRound(128, 128, 10) = 10, held at 5: 612 more births.
        {"lust's extra births are held at 5", 1000000, 0, -128, 20098, 1005514},
        // Lust -1: MulDivRound(1, 128, 10) = 0, raised to 1: 122 more births.
        {"and raised to 1", 1000000, 0, -1, 20098, 1005024},
        // Products past 32 bits use p / 255; the population holds at the top.
        {"the population saturates", 0xFFFFFF00u, 0, 0, 86320416, 0xFFFFFFFFu},
        {"tech 8 lives longer", 1000000, 8, 0, 9558, 1000613},
    };
    for (const BirthCase& c : cases) {
        PlanetSector& s = Settle(4, 4, c.population, c.tech);
        s.balance[SinLust] = int8_t(c.lust);
        WorldPopulation = {0, 0};
        RandomSetSeed(1);
        EXPECT_EQ(SectorBirthsAndDeaths(4, 4), c.deaths) << c.name;
        EXPECT_EQ(s.population, c.after) << c.name;
        EXPECT_EQ(WorldPopulation.low, c.after) << c.name;
    }
    // An empty sector does nothing and draws nothing.
    PlanetSectors[4][4].population = 0;
    RandomSetSeed(9);
    EXPECT_EQ(SectorBirthsAndDeaths(4, 4), 0u);
    EXPECT_EQ(RandomGetSeed(), 9u);
}

TEST_F(PlanetTest, TenEmbosHaveExactlyOneBirthOrDeath) {
    int births = 0, deaths = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        PlanetSector& s = Settle(4, 4, 10, 0);
        RandomSetSeed(seed);
        const uint32_t died = SectorBirthsAndDeaths(4, 4);
        if (died == 1) {
            EXPECT_EQ(s.population, 9u);
            ++deaths;
        } else {
            EXPECT_EQ(died, 0u);
            EXPECT_EQ(s.population, 11u);
            ++births;
        }
    }
    // A birth with probability 204 / 368.
    EXPECT_GT(births, 180);
    EXPECT_LT(births, 265);
    EXPECT_GT(deaths, 130);
}

// ---------------------------------------------------------------- the dead to judgement

struct Judged {
    int group;
    uint32_t souls, draws;
};

// Runs `hand` and returns the realms, the judgement tables and the generator
// as they end.
template <typename Hand>
std::vector<uint8_t> WorldAfter(uint32_t seed, Hand hand) {
    SimReset();
    FillPlanet(TerrainOcean);
    for (int k = 0; k < 7; ++k) SinWeights[k].weight = 100;
    PlanetSector& s = Settle(6, 9, 1000);
    for (int k = 0; k < 7; ++k) s.balance[k] = int8_t(k * 20 - 60);
    RandomSetSeed(seed);
    hand(s);
    return JudgedStateBytes();
}

struct BatchCase {
    const char* name;
    int aaaa, hoho, zur, suma;   // HAHA, OPRA, OCRA 0
    uint32_t dead, batch;
    std::vector<Judged> calls;
};

TEST_F(PlanetTest, TheDeadAreJudgedByGroupInBatches) {
    const BatchCase cases[] = {
        {"a remainder first, then full batches less it", 255, 255, 255, 255, 10, 3, {{1, 1, 4}, {1, 2, 3}}},
        {"an exact multiple", 255, 255, 255, 255, 9, 3, {{1, 3, 3}}},
        {"batch 1: each soul its own draw", 255, 255, 255, 255, 10, 1, {{1, 1, 10}}},
        {"batch 0 counts as 1", 255, 255, 255, 255, 4, 0, {{1, 1, 4}}},
        {"fewer dead than a batch", 255, 255, 255, 255, 2, 5, {{1, 2, 1}}},
        {"four groups of 25", 255, 255, 128, 128, 100, 7,
         {{1, 4, 4}, {1, 3, 3}, {5, 4, 4}, {5, 3, 3}, {9, 4, 4}, {9, 3, 3}, {13, 4, 4}, {13, 3, 3}}},
        {"no believers, no souls", 0, 255, 128, 128, 100, 7, {}},
    };
    for (const BatchCase& c : cases) {
        auto set = [&c](PlanetSector& s) {
            SetTenets(s, c.aaaa, 0, c.hoho, 0, 0, c.zur, c.suma);
            ComputeBeliefGroups(6, 9);
        };
        const std::vector<uint8_t> handed = WorldAfter(5, [&](PlanetSector& s) {
            set(s);
            HandDeadToJudgement(nullptr, 6, 9, c.dead, c.batch);
        });
        const std::vector<uint8_t> expected = WorldAfter(5, [&](PlanetSector& s) {
            set(s);
            for (const Judged& j : c.calls) JudgeSouls(6, 9, j.group, j.souls, j.draws);
        });
        EXPECT_TRUE(handed == expected) << c.name;
    }
}

TEST_F(PlanetTest, ASmallShareOfFewDeadYieldsOneSoulByChance) {
    // A share of 1 with 10 dead scales to 0 souls; one soul is judged when
    // 1 > RandomRange(0, 255).
    int judged = 0, none = 0;
    for (uint32_t seed = 1; seed <= 2000 && (judged == 0 || none == 0); ++seed) {
        RandomSetSeed(seed);
        const bool one = 1 > RandomRange(0, 255);
        const std::vector<uint8_t> handed = WorldAfter(seed, [](PlanetSector& s) {
            std::memset(s.groupShare, 0, sizeof s.groupShare);
            s.groupShare[3] = 1;
            HandDeadToJudgement(nullptr, 6, 9, 10, 1);
        });
        const std::vector<uint8_t> expected = WorldAfter(seed, [one](PlanetSector&) {
            RandomRange(0, 255);
            if (one) JudgeSouls(6, 9, 3, 1, 1);
        });
        EXPECT_TRUE(handed == expected) << "seed " << seed;
        (one ? judged : none) += 1;
    }
    EXPECT_EQ(judged, 1);
    EXPECT_GT(none, 0);
}

// ---------------------------------------------------------------- the deaths pass

TEST_F(PlanetTest, TheDeadPayTheLoanGarnishFirstAndAreStillJudged) {
    struct Case {
        uint32_t garnish, garnishedBefore;
        uint32_t garnishAfter, garnished;
    } cases[] = {{50, 0, 0, 50}, {1000000, 7, 1000000 - 20098, 20105}, {0, 3, 0, 3}};
    for (const Case& c : cases) {
        FillPlanet(TerrainOcean);
        Settle(0, 3, 1000000);
        LoanGarnish = c.garnish;
        GarnishedSouls = c.garnishedBefore;
        DeathsThisYear = 0;
        PlanetSectorCursor = 0;
        EXPECT_FALSE(PlanetDeathsStep(nullptr));
        EXPECT_EQ(PlanetSectorCursor, 25);
        EXPECT_EQ(LoanGarnish, c.garnishAfter);
        EXPECT_EQ(GarnishedSouls, c.garnished);
        EXPECT_EQ(DeathsThisYear, 20098u) << "the garnished dead are judged all the same";
    }
    // A year's deaths never pass the counter's top.
    FillPlanet(TerrainOcean);
    Settle(0, 3, 1000000);
    DeathsThisYear = 0xFFFFFFFFu - 100;
    PlanetSectorCursor = 0;
    PlanetDeathsStep(nullptr);
    EXPECT_EQ(DeathsThisYear, 0xFFFFFFFFu);
}

// The souls judged in one draw: last year's deaths / 20480 + 1, unless this
// year's deaths so far pass sixteen times last year's (a loaded world with a
// crowded planet and next to no deaths last year), which would otherwise
// draw once for every dead soul and never end the year.
TEST_F(PlanetTest, TheDeathsPassJudgesInDrawsThatTheYearsDeathsBound) {
    struct Case {
        const char* name;
        uint32_t population;     // of sector (0, 3), the only one settled
        uint32_t deathsLastYear, deathsBefore;
        uint32_t dead;           // its deaths this year
        uint32_t soulsPerDraw;
    } cases[] = {
        {"last year's deaths", 1000000, 1000000, 0, 20098, 49},
        {"few deaths last year and few now", 1000000, 0, 0, 20098, 1},
        {"deaths grown eightfold: still last year's", 0xFFFFFF00u, 10000000, 0, 86320416, 489},
        // 86,320,416 / 16 = 5,395,026: 264 souls a draw instead of one each.
        {"a crowded planet after a year without deaths", 0xFFFFFF00u, 0, 0, 86320416, 264},
        // The deaths before this sector count too: (86,320,416 + 100,000,000) / 16.
        {"and the year's earlier deaths", 0xFFFFFF00u, 0, 100000000, 86320416, 569},
    };
    auto world = [](const Case& c, bool pass) {
        SimReset();
        FillPlanet(TerrainOcean);
        for (int k = 0; k < 7; ++k) SinWeights[k].weight = 100;
        PlanetSector& s = Settle(0, 3, c.population);
        for (int k = 0; k < 7; ++k) s.balance[k] = int8_t(k * 20 - 60);
        SetTenets(s, 255, 0, 255, 0, 0, 128, 128);
        ComputeBeliefGroups(0, 3);
        DeathsLastYear = c.deathsLastYear;
        DeathsThisYear = c.deathsBefore;
        PlanetSectorCursor = 0;
        RandomSetSeed(11);
        if (pass) {
            PlanetDeathsStep(nullptr);
        } else {
            const uint32_t dead = SectorBirthsAndDeaths(0, 3);
            EXPECT_EQ(dead, c.dead) << c.name;
            HandDeadToJudgement(nullptr, 0, 3, dead, c.soulsPerDraw);
        }
        return JudgedStateBytes();
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> expected = world(c, false);
        EXPECT_TRUE(world(c, true) == expected) << c.name;
    }
}

TEST_F(PlanetTest, TheDeathsPassTakesEightyTwoSlicesOfTwentyFive) {
    PlanetSectorCursor = 0;
    int calls = 1;
    while (!PlanetDeathsStep(nullptr)) ++calls;
    EXPECT_EQ(calls, 82);
    EXPECT_EQ(PlanetSectorCursor, 0);
}

// ---------------------------------------------------------------- totals and drift

// Two sectors: a (600 .. 4e9 people) with AAAA 200, OCRA 55, OPRA 0, and b
// with AAAA 100, OCRA 0, OPRA 255, so the three sums take per person
// a: 200, 255 - 55 = 200, 255 - 0 = 255 and b: 100, 255, 0.
TEST_F(PlanetTest, TheTotalsPassWeighsTheWorldsBeliefsByPopulation) {
    struct Case {
        const char* name;
        Money lastYear;
        uint32_t first, second;   // the two sectors' people
        int aaaa, hell, heaven;
    } cases[] = {
        // Weights 600 and 400, d = 1000: (120,000 + 40,000) / 1000 = 160;
        // (120,000 + 102,000) / 1000 = 222; 153,000 / 1000 = 153.
        {"a small world: weights are people", {0, 1000}, 600, 400, 160, 222, 153},
        // d = 700: 160,000 / 700 = 228; 222,000 / 700 = 317, held at 255;
        // 153,000 / 700 = 218.
        {"a grown world: an average held at 255", {0, 700}, 600, 400, 228, 255, 218},
        // A million is still small: weights 600,000 and 400,000, d = 1,000,000;
        // 160,000,000 / d = 160, 222,000,000 / d = 222, 153,000,000 / d = 153.
        {"a million: weights are still people", {0, 1000000}, 600000, 400000, 160, 222, 153},
        // Weights 2,000,000 / 255 = 7843 and 1,000,000 / 255 = 3921,
        // d = 3,000,000 / 255 = 11764: 1,960,700 / d = 166 (d x 167 =
        // 1,964,588); 2,568,455 / d = 218 (d x 219 = 2,576,316);
        // 1,999,965 / d = 170 (d x 170 = 1,999,880).
        {"past a million: people / 255", {0, 3000000}, 2000000, 1000000, 166, 218, 170},
        // 2^33 people: weights 4000 and 3000, d = 2 x 4295 + 0 / 1,000,000 =
        // 8590: 1,100,000 / d = 128 (d x 129 = 1,108,110); 1,565,000 / d =
        // 182 (d x 183 = 1,571,970); 1,020,000 / d = 118 (d x 119 = 1,022,210).
        {"past 2^32: people / 1,000,000", {2, 0}, 4000000000u, 3000000000u, 128, 182, 118},
    };
    for (const Case& c : cases) {
        FillPlanet(TerrainOcean);
        PlanetSector& a = Settle(2, 2, c.first);
        PlanetSector& b = Settle(40, 20, c.second);
        SetTenets(a, 200, 0, 200, 0, 55, 128, 128);
        SetTenets(b, 100, 0, 0, 255, 0, 128, 128);
        WorldPopulationLastYear = c.lastYear;
        PlanetSectorCursor = 0;
        RandomSetSeed(3);
        EXPECT_FALSE(PlanetTotalsStep()) << c.name;
        EXPECT_EQ(PlanetSectorCursor, 1024) << c.name;
        EXPECT_TRUE(PlanetTotalsStep()) << c.name;
        EXPECT_EQ(PlanetSectorCursor, 0);
        // This seed's draws leave both sectors' tenets where they were set.
        ASSERT_EQ(std::vector<int>({a.AAAA, a.OCRA, a.OPRA, b.AAAA, b.OCRA, b.OPRA}),
                  std::vector<int>({200, 55, 0, 100, 0, 255}))
            << c.name;
        EXPECT_EQ(PlanetAaaaAverage, c.aaaa) << c.name;
        EXPECT_EQ(PlanetHellBelief, c.hell) << c.name;
        EXPECT_EQ(PlanetHeavenBelief, c.heaven) << c.name;
    }
    // A world of no people last year believes in everything.
    WorldPopulationLastYear = {0, 0};
    PlanetAaaaAverage = 7;
    PlanetTotalsStep();
    PlanetTotalsStep();
    EXPECT_EQ(PlanetAaaaAverage, 255);
    EXPECT_EQ(PlanetHellBelief, 255);
    EXPECT_EQ(PlanetHeavenBelief, 255);
}

TEST_F(PlanetTest, TenetsDriftWithoutLeavingTheirShares) {
    PlanetSector& s = Settle(9, 9, 100);
    SetTenets(s, 255, 255, 0, 0, 0, 0, 255);
    RandomSetSeed(17);
    int moved = 0;
    int lowestHaha = 255;
    for (int i = 0; i < 20000; ++i) {
        moved += DriftSectorTenets(9, 9);
        ASSERT_EQ(s.HAHA + s.HOHO + s.OPRA + s.OCRA, 255);
        ASSERT_EQ(s.ZUR + s.RALF, 255);
        ASSERT_EQ(s.SUMA + s.SUSA, 255);
        lowestHaha = s.HAHA < lowestHaha ? s.HAHA : lowestHaha;
    }
    EXPECT_GT(moved, 1000);
    EXPECT_LT(lowestHaha, 255) << "the fate tenets drift apart";
    EXPECT_LT(s.AAAA, 255);
}

// ---------------------------------------------------------------- the growth pass

void RunGrowth() {
    GrowthRow = 0;
    int calls = 1;
    while (!PlanetGrowthStep()) ++calls;
    EXPECT_EQ(calls, 32);
}

TEST_F(PlanetTest, ReincarnationFollowsTheTrainsTripTime) {
    struct Case {
        uint16_t trip;
        int16_t log;
    } cases[] = {{100, -5}, {250, 0}, {251, 1}, {253, 2}, {277, 4}, {0, -6}, {1000, 7}};
    for (const Case& c : cases) EXPECT_EQ(ReincarnationLogFor(c.trip), c.log) << c.trip;

    PlanetSector& s = Settle(10, 10, 3000);
    SetTenets(s, 255, 0, 255, 0, 0, 100, 128);
    PlanetSector& edge = Settle(11, 10, 3000);
    SetTenets(edge, 255, 0, 255, 0, 0, 3, 128);
    AverageTripTime = 100;
    LastReincarnationLog = 0;
    RunGrowth();
    EXPECT_EQ(s.ZUR, 95);
    EXPECT_EQ(s.RALF, 160);
    EXPECT_EQ(edge.ZUR, 0);
    EXPECT_EQ(LastReincarnationLog, -5);
    // The next cycle compares with this one: no change.
    RunGrowth();
    EXPECT_EQ(s.ZUR, 95);
}

TEST_F(PlanetTest, MigrationIsAppliedAndASectorLeftEmptyIsEmptied) {
    PlanetSector& grows = Settle(3, 5, 1000);
    PlanetSector& empties = Settle(4, 5, 1000);
    SetTenets(empties, 10, 100, 100, 55, 0, 0, 0);
    SectorMigration[3][5] = {500, 0};
    SectorMigration[4][5] = {-1000, 0};
    GameYear = 0;
    RunGrowth();
    EXPECT_EQ(grows.population, 1500u);
    EXPECT_EQ(empties.population, 0u);
    EXPECT_EQ(empties.AAAA, 255) << "emptied with the default tenets";
    EXPECT_EQ(empties.terrain, TerrainLand);
}

TEST_F(PlanetTest, ImmigrantsBringTheirTechAndItsShiftInSin) {
    PlanetSector& s = Settle(20, 20, 5000, 3);
    SectorMigration[20][20] = {0, 3};
    PlanetSector& top = Settle(22, 20, 5000, 14);
    SectorMigration[22][20] = {0, 3};
    GameYear = 0;
    RunGrowth();
    EXPECT_EQ(s.tech, 6);
    // Rows 4, 5 and 6 of the tech's shift in sin.
    const int shift[7] = {1, 1, 2, 1, 1, 0, 0};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(s.balance[k], shift[k]) << k;
    EXPECT_EQ(HighestTechLevel, 6) << "a sector at the top level stops before the highest level is taken";
    EXPECT_EQ(top.tech, 14) << "the top level gains nothing";
    for (int k = 0; k < 7; ++k) EXPECT_EQ(top.balance[k], 0);
}

std::vector<std::string> Boxes;
std::vector<uint32_t> Sounds;
int MenuChecked = 0;
int Redraws[2];
int RecordBox(const char* title, const char* text, const char* button, uint32_t timeout) {
    Boxes.push_back(std::string(title) + "|" + text + "|" + button + "|" + std::to_string(timeout));
    return 1;
}
void RecordSound(uint32_t id, int mode) { Sounds.push_back(id * 10 + uint32_t(mode)); }
void RecordLoad(uint32_t id) { Sounds.push_back(id); }
int MenuCheck(int id) { return id == MenuTechnologyAnnouncements ? MenuChecked : 0; }
void RecordRedraw(int force) { ++Redraws[force ? 1 : 0]; }

struct Invention : PlanetTest {
    void SetUp() override {
        PlanetTest::SetUp();
        Boxes.clear();
        Sounds.clear();
        Redraws[0] = Redraws[1] = 0;
        SimDialogs.messageBox = RecordBox;
        SimAudio.playSound = RecordSound;
        SimAudio.loadSound = RecordLoad;
        SimWindows.menuItemChecked = MenuCheck;
        SimWindows.planetviewRedraw = RecordRedraw;
    }
};

TEST_F(Invention, EmbosInventOnceTheYearsAndTheirNumbersAllow) {
    PlanetSector& a = Settle(5, 5, 5000);
    PlanetSector& b = Settle(30, 9, 5000);
    PlanetSector& few = Settle(40, 9, 100);
    // Year 900: no level-0 sector invents before year 987.
    GameYear = 900;
    RunGrowth();
    EXPECT_EQ(a.tech, 0);
    // Year 1100: a threshold of 987..1013; 5000 EMBOs are more than the
    // 1250 +- 25, less 2 x the years past it, that it takes.
    MenuChecked = 0;
    GameYear = 1100;
    RunGrowth();
    EXPECT_EQ(a.tech, 1);
    EXPECT_EQ(b.tech, 1);
    EXPECT_EQ(few.tech, 0) << "100 EMBOs are too few";
    EXPECT_EQ(HighestTechLevel, 1);
    EXPECT_EQ(LastBreakthroughYear, 1100u);
    EXPECT_TRUE(Boxes.empty()) << "announcements unchecked: no box";
    EXPECT_TRUE(Sounds.empty());
    EXPECT_EQ(Redraws[0], 2) << "the planet window is redrawn after each pass";
    // Year 2200, announcements checked: level 2 is announced once, by the
    // first sector that reaches it.
    MenuChecked = 1;
    GameYear = 2200;
    RunGrowth();
    EXPECT_EQ(a.tech, 2);
    EXPECT_EQ(b.tech, 2);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].rfind("Scientific Breakthrough!|EMBOs invent Irrigation!  Irrigation makes farms", 0), 0u);
    EXPECT_NE(Boxes[0].find("What will those zany EMBOs discover next?|Beats me!|120000"), std::string::npos);
    ASSERT_EQ(Sounds.size(), 2u);
    EXPECT_TRUE(Sounds[0] == 65701u || Sounds[0] == 65715u);
    EXPECT_EQ(Sounds[1], Sounds[0] * 10 + 1);
}

TEST_F(Invention, AdvancedGolfHasItsOwnMessage) {
    PlanetSector& s = Settle(5, 5, 100000, 13);
    MenuChecked = 1;
    HighestTechLevel = 13;
    GameYear = 20000;
    RunGrowth();
    EXPECT_EQ(s.tech, 14);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("Sire, the EMBOs have discovered Advanced Golf!!|SWING!"), std::string::npos);
    EXPECT_EQ(Sounds[0], 65713u);
    // At the top, nothing more.
    Boxes.clear();
    RunGrowth();
    EXPECT_EQ(s.tech, 14);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(PlanetTest, TheGrowthPassSumsTheWorldsSinsAndCoasts) {
    Settle(10, 10, 3000).balance[SinEnvy] = -30;
    Settle(20, 12, 1000).balance[SinEnvy] = 10;
    Settle(30, 12, 999).balance[SinEnvy] = -100;   // fewer than a thousand: not weighed
    GameYear = 0;
    RunGrowth();
    EXPECT_EQ(SinBalanceSums[SinEnvy], -80);
    EXPECT_EQ(PopulationThousands, 4u);
    EXPECT_EQ(AverageSinBalance[SinEnvy], -20);
    EXPECT_EQ(CoastalPopulation, 4999u);
    // A world of no thousands divides by one.
    FillPlanet(TerrainOcean);
    RunGrowth();
    EXPECT_EQ(PopulationThousands, 1u);
    EXPECT_EQ(AverageSinBalance[SinEnvy], 0);
}

// ---------------------------------------------------------------- pressures

TEST_F(PlanetTest, SinPressureTheClampRefusesStaysPending) {
    PlanetSector& s = Settle(8, 8, 100);
    s.balance[SinPride] = 120;
    SectorSinPressure[8][8][SinPride] = 2000;
    s.balance[SinSloth] = 0;
    SectorSinPressure[8][8][SinSloth] = -350;
    SectorSinPressure[8][8][SinLust] = 99;   // less than one step a person
    ApplySinPressure(8, 8, 0, 0);
    EXPECT_EQ(s.balance[SinPride], 127);
    EXPECT_EQ(SectorSinPressure[8][8][SinPride], 1300);
    EXPECT_EQ(s.balance[SinSloth], -3);
    EXPECT_EQ(SectorSinPressure[8][8][SinSloth], -50);
    EXPECT_EQ(SectorSinPressure[8][8][SinLust], 99);
    // Losing a level takes its shift back.
    ApplySinPressure(8, 8, 7, 6);
    EXPECT_EQ(s.balance[SinWrath], -2);
    EXPECT_EQ(s.balance[SinAvarice], -1);
}

TEST_F(PlanetTest, TenetPressureMovesSharesByWholeStepsAPerson) {
    PlanetSector& s = Settle(8, 8, 100);
    SetTenets(s, 200, 0, 255, 0, 0, 100, 200);
    int32_t* p = SectorTenetPressure[8][8];
    p[TenetAaaa] = 520;
    p[TenetZur] = 1000;
    p[TenetRalf] = 300;
    p[TenetSusa] = 50;   // less than one a person: stays
    p[TenetHahaShare] = 3000;
    p[TenetOcraShare] = 100000;   // a nudge of 1000 is the most a share can take
    ApplyTenetPressure(8, 8);
    EXPECT_EQ(s.AAAA, 205);
    EXPECT_EQ(p[TenetAaaa], 0);
    EXPECT_EQ(s.ZUR, 110);
    EXPECT_EQ(s.RALF, 145);
    EXPECT_EQ(p[TenetZur], 0);
    EXPECT_EQ(p[TenetRalf], 300) << "only the leading member's pressure is spent";
    EXPECT_EQ(s.SUSA, 55);
    EXPECT_EQ(p[TenetSusa], 50);
    EXPECT_EQ(s.OCRA, 255) << "the nudge took all there was";
    EXPECT_EQ(s.HAHA + s.HOHO + s.OPRA + s.OCRA, 255);
    EXPECT_EQ(p[TenetOcraShare], 0);
}

}  // namespace
