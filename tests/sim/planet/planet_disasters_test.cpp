// The planet's disasters: the sin-driven war's pressure and odds, the
// random disaster's type, the coastal flood, area damage with wrap, the
// recession, and the great flood with its one survivors' sector.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/numbers/random.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_disasters.h"
#include "sim/planet/planet_update.h"
#include "sim/seams/seams.h"
#include "sim/souls/judgement.h"
#include "sim/world/realm.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/planet/planet_fixture.h"

namespace {

// Records every hook call the disaster code makes: reports, sounds, dialog titles, cursor changes,
// pump steps and forced redraws. Tests can then check these without any window.
struct Seen {
    std::vector<std::pair<int, uint32_t>> reports;
    std::vector<std::pair<uint32_t, int>> sounds;
    std::vector<std::string> boxes;
    std::vector<int> busy;
    int pumps = 0;
    int playing = 0;
    int redraws = 0;
};
// The hooks are captureless lambdas, so they reach the record through this global. SetUp points it
// at the fixture's log and TearDown clears it.
Seen* seen = nullptr;

struct PlanetDisasterTest : PlanetTest {
    void SetUp() override {
        PlanetTest::SetUp();
        seen = &log;
        SimPlanetDisaster.report = [](int type, uint32_t killed) { seen->reports.push_back({type, killed}); };
        // playing returns the log's flag, so a test can make a report seem to be still showing.
        SimPlanetDisaster.playing = [] { return seen->playing; };
        SimPlanetDisaster.pumpStep = [] { ++seen->pumps; };
        SimPlanetDisaster.setBusyCursor = [](int on) { seen->busy.push_back(on); };
        SimAudio.playSound = [](uint32_t id, int mode) { seen->sounds.push_back({id, mode}); };
        SimDialogs.messageBox = [](const char* title, const char*, const char*, uint32_t) {
            seen->boxes.push_back(title);
            // The message box always answers 1.
            return 1;
        };
        // force is added, so only forced redraws are counted.
        SimWindows.planetviewRedraw = [](int force) { seen->redraws += force; };
    }
    void TearDown() override {
        seen = nullptr;
        PlanetTest::TearDown();
    }
    Seen log;
};

// Sets the three world averages that the war pressure reads. The int8_t casts keep the values in
// -128..127.
void SetWarAverages(int avarice, int envy, int wrath) {
    AverageSinBalance[SinAvarice] = int8_t(avarice);
    AverageSinBalance[SinEnvy] = int8_t(envy);
    AverageSinBalance[SinWrath] = int8_t(wrath);
}

// ---------------------------------------------------------------- the war

TEST_F(PlanetDisasterTest, SinPressureFollowsTheAverages) {
    struct Case {
        int avarice, envy, wrath;
        int32_t pressure;
    };
    // Averages from -31 to 31 add nothing. Wrath weighs about twice the others: 21 against 10 at
    // -128, and 5 against 2 at -32. Virtue at 127 takes off 5, or 10 for wrath.
    const Case cases[] = {
        {-128, -128, -128, 41},   // 10 + 10 + 21
        {-31, -31, -31, 0},       // at the edge: nothing
        {-32, 0, 0, 2},
        {0, 0, -32, 5},
        {31, 31, 31, 0},
        {127, 127, 127, -5 - 5 - 10},   // virtue lowers it
        {-128, 127, 0, 10 - 5},
    };
    for (const Case& c : cases) {
        SetWarAverages(c.avarice, c.envy, c.wrath);
        EXPECT_EQ(SinWarPressure(), c.pressure) << c.avarice << " " << c.envy << " " << c.wrath;
    }
}

// A war-ready world: one populated sector leads every sin, the war is due
// and the random disaster is not.
void WarReadyWorld(int tech) {
    PlanetSector& s = Settle(20, 10, 100000, tech);
    s.balance[SinAvarice] = s.balance[SinEnvy] = s.balance[SinWrath] = -100;
    // FindSinLeaders runs after the balances are set, so this sector leads avarice, envy and
    // wrath.
    FindSinLeaders();
    LastDisasterYear = 1000;
    GameYear = 1111;   // past 100 + 10, short of 250 - 20
}

TEST_F(PlanetDisasterTest, AtMinus128AWarFollowsWithOddsOf42In101) {
    WarReadyWorld(8);
    SetWarAverages(-128, -128, -128);
    int wars = 0;
    const int runs = 2000;
    for (uint32_t seed = 1; seed <= runs; ++seed) {
        // What the tick will draw: the years' spread, then the war's roll.
        RandomSetSeed(seed);
        RandomRange(-10, 10);
        // A war comes when RandomRange(0, 100) gives at most 41, which is 42 of its 101 values.
        const bool expected = RandomRange(0, 100) <= 41;
        RandomSetSeed(seed);
        // Each run puts back what the last strike may have changed: the state, the year of the
        // last disaster, and the leader's people and tech.
        PlanetDisasterState = PlanetDisasterNone;
        LastDisasterYear = 1000;
        PlanetSectors[20][10].population = 100000;
        PlanetSectors[20][10].tech = 8;
        const uint32_t killed = PlanetDisasterTick();
        const bool struck = PlanetDisasterState != PlanetDisasterNone;
        ASSERT_EQ(struck, expected) << "seed " << seed;
        if (struck) {
            ++wars;
            EXPECT_EQ(PlanetDisasterState, 6) << "tech 8 wages WAR BREAKS OUT!";
            EXPECT_EQ(LastDisasterYear, 1111u);
            EXPECT_GT(killed, 0u);
        }
    }
    // Over 2000 seeded runs the rate must come within 0.04 of 42 / 101.
    EXPECT_NEAR(double(wars) / runs, 42.0 / 101.0, 0.04);
}

TEST_F(PlanetDisasterTest, AveragesAtOrAboveMinus31NeverStartAWar) {
    WarReadyWorld(8);
    // For 300 seeds each, averages from -31 upward never start a war, and nothing is reported.
    for (int avg : {-31, 0, 40, 127}) {
        SetWarAverages(avg, avg, avg);
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            RandomSetSeed(seed);
            ASSERT_EQ(PlanetDisasterTick(), 0u);
            ASSERT_EQ(PlanetDisasterState, PlanetDisasterNone) << avg;
        }
    }
    EXPECT_TRUE(log.reports.empty());
}

TEST_F(PlanetDisasterTest, TheWarTypeFollowsTheLeadersTech) {
    // By tech level 0..14 the war type is 3 up to tech 2, 4 at 3 and 4, 5 at 5 and 6, 6 at 7 to 9,
    // 7 at 10, and 8 from 11 on.
    const int expected[TechLevelCount] = {3, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 8, 8, 8, 8};
    for (int tech = 0; tech < TechLevelCount; ++tech) {
        FillPlanet(TerrainOcean);
        WarReadyWorld(tech);
        SetWarAverages(-128, -128, -128);
        PlanetDisasterState = PlanetDisasterNone;
        // Up to 99 seeds are tried, stopping at the first war.
        for (uint32_t seed = 1; PlanetDisasterState == PlanetDisasterNone && seed < 100; ++seed) {
            RandomSetSeed(seed);
            PlanetDisasterTick();
        }
        EXPECT_EQ(PlanetDisasterState, expected[tech]) << "tech " << tech;
    }
}

TEST_F(PlanetDisasterTest, ALeaderWithoutPeopleOrAPlayingReportStopsTheYear) {
    WarReadyWorld(8);
    SetWarAverages(-128, -128, -128);
    PlanetSectors[20][10].population = 0;   // the leader emptied since
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        RandomSetSeed(seed);
        EXPECT_EQ(PlanetDisasterTick(), 0u);
    }
    PlanetSectors[20][10].population = 100000;
    // With a report showing, no tick strikes, even though every kind of disaster is due.
    log.playing = 1;
    LastDisasterYear = 0;   // every kind of disaster is due
    GameYear = 2000;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        RandomSetSeed(seed);
        EXPECT_EQ(PlanetDisasterTick(), 0u);
    }
    EXPECT_EQ(PlanetDisasterState, PlanetDisasterNone);
    EXPECT_TRUE(log.reports.empty());
}

// ---------------------------------------------------------------- the random disaster

TEST_F(PlanetDisasterTest, TheRandomDisasterComesAfter250Give20Years) {
    FillPlanet(TerrainLand);
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) Settle(x, y, 50000, 5);
    }
    LastDisasterYear = 300;
    GameYear = 529;   // 300 + 250 - 20 - 1
    // 529 is one year short of 300 + 250 - 20 = 530, so no seed brings a disaster.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        RandomSetSeed(seed);
        PlanetDisasterTick();
        ASSERT_EQ(PlanetDisasterState, PlanetDisasterNone);
    }
    GameYear = 570;   // 300 + 250 + 20: always
    RandomSetSeed(5);
    PlanetDisasterTick();
    EXPECT_NE(PlanetDisasterState, PlanetDisasterNone);
    // The strike stamps the current year as the year of the last disaster.
    EXPECT_EQ(LastDisasterYear, 570u);
}

TEST_F(PlanetDisasterTest, ChooseDisasterTypeKeepsToTheSectorsTech) {
    // Counts each type chosen at each tech, over five wrath balances with 200 seeds each.
    int counts[TechLevelCount][PlanetDisasterTypeCount] = {};
    for (int tech = 0; tech < TechLevelCount; ++tech) {
        for (int wrath : {-128, -1, 0, 60, 127}) {
            PlanetSector& s = Settle(5, 5, 1000, tech);
            s.balance[SinWrath] = int8_t(wrath);
            for (uint32_t seed = 1; seed <= 200; ++seed) {
                RandomSetSeed(seed * 7919);
                const int type = ChooseDisasterType(5, 5);
                ASSERT_TRUE(type >= 0 && type < PlanetDisasterTypeCount);
                ASSERT_TRUE(DisasterAllowedAtTech(type, tech)) << "type " << type << " at tech " << tech;
                ++counts[tech][type];
            }
        }
    }
    // The coastal flood never comes at tech 13 or 14 but does at 0 and 12. Asteroid and plague
    // come at every tech tried, and type 9 comes at tech 11.
    EXPECT_EQ(counts[13][DisasterCoastalFlood], 0);
    EXPECT_EQ(counts[14][DisasterCoastalFlood], 0);
    EXPECT_GT(counts[12][DisasterCoastalFlood], 0);
    EXPECT_GT(counts[0][DisasterCoastalFlood], 0);
    for (int tech : {0, 7, 11, 14}) {
        EXPECT_GT(counts[tech][DisasterAsteroid], 0) << tech;
        EXPECT_GT(counts[tech][DisasterPlague], 0) << tech;
    }
    EXPECT_GT(counts[11][9], 0) << "gravity at tech 11";
}

// ---------------------------------------------------------------- area damage

TEST_F(PlanetDisasterTest, PlagueAreaKillsItsPercentAtLeastOneAndWraps) {
    FillPlanet(TerrainLand);
    Settle(0, 0, 50);           // the struck sector: 50 / 100 x 25 = 0, so 1
    Settle(62, 30, 10000);      // inside by wrap: loses 2500
    Settle(6, 6, 1000);         // the square's corner: loses 250
    Settle(7, 0, 1000);         // outside the radius
    Settle(0, 26, 999);         // inside by wrap: 9 x 25 = 225
    // Sin pressure loses the same quarter as the people, 1000 to 750. Tenet pressure moves 100
    // toward zero, -450 to -350.
    SectorSinPressure[62][30][3] = 1000;
    SectorTenetPressure[62][30][2] = -450;
    const uint32_t killed = PlanetDisasterStrike(DisasterPlague, 0, 0);
    EXPECT_EQ(PlanetSectors[0][0].population, 49u);
    EXPECT_EQ(PlanetSectors[62][30].population, 7500u);
    EXPECT_EQ(PlanetSectors[6][6].population, 750u);
    EXPECT_EQ(PlanetSectors[7][0].population, 1000u);
    EXPECT_EQ(PlanetSectors[0][26].population, 999u - 225u);
    EXPECT_EQ(SectorSinPressure[62][30][3], 750);
    EXPECT_EQ(SectorTenetPressure[62][30][2], -450 + 100);
    EXPECT_EQ(killed, 1u + 2500u + 250u + 225u);
    EXPECT_EQ(DeathsThisYear, killed);
    EXPECT_EQ(PlanetDisasterState, DisasterPlague);
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports[0], std::make_pair(int(DisasterPlague), killed));
    ASSERT_EQ(log.sounds.size(), 1u);
    EXPECT_EQ(log.sounds[0], std::make_pair(uint32_t(SoundPlanetDisaster), 1));
    // The plague's area is 13 x 13 (radius 6): (6, 6) is inside and (7, 0) is outside. It pumps
    // once per AreaPumpSectors sectors.
    EXPECT_EQ(log.pumps, 13 * 13 / int(AreaPumpSectors));
}

TEST_F(PlanetDisasterTest, DeathsAreLimitedByWhatTheYearCanHold) {
    FillPlanet(TerrainLand);
    Settle(10, 10, 100000);
    // There is room for only 7 more deaths. The reported count stops at 7 and DeathsThisYear stops
    // at 0xFFFFFFFF, yet the sector still loses 15000.
    DeathsThisYear = 0xFFFFFFFFu - 7;
    EXPECT_EQ(PlanetDisasterStrike(DisasterTribalConflict, 10, 10), 7u);
    EXPECT_EQ(DeathsThisYear, 0xFFFFFFFFu);
    EXPECT_EQ(PlanetSectors[10][10].population, 85000u) << "the sector still loses its 15 percent";
}

TEST_F(PlanetDisasterTest, NobodyInTheAreaMeansNoReport) {
    FillPlanet(TerrainLand);
    EXPECT_EQ(PlanetDisasterStrike(DisasterPlague, 30, 10), 0u);
    EXPECT_TRUE(log.reports.empty());
    // A disaster that kills nobody still sets the state.
    EXPECT_EQ(PlanetDisasterState, DisasterPlague) << "the disaster still counts as the last one";
}

TEST_F(PlanetDisasterTest, AnAsteroidEmptiesASmallSectorAndLowersItsMountain) {
    FillPlanet(TerrainLand);
    PlanetSector& s = Settle(20, 20, 4000, 9);
    s.mountain = 3;
    // A world of a million dwarfs the sector's 4000, so the asteroid kills everyone there.
    WorldPopulationLastYear = {0, 1000000};
    RandomSetSeed(11);
    const uint32_t killed = PlanetDisasterStrike(DisasterAsteroid, 20, 20);
    EXPECT_EQ(s.population, 0u);
    EXPECT_EQ(s.tech, 0);
    // Whether the mountain loses a level depends on the draw from seed 11.
    EXPECT_TRUE(s.mountain == 2 || s.mountain == 3);
    EXPECT_EQ(killed, 4000u);
    // A sector holding the whole world loses half.
    PlanetSector& big = Settle(40, 20, 5000, 4);
    WorldPopulationLastYear = {0, 5000};
    // 5000 loses half, 2500, then 20 percent of the 2500 left, 500, which leaves 2000.
    EXPECT_EQ(PlanetDisasterStrike(DisasterAsteroid, 40, 20), 2500u + 500u) << "half, then 20 percent of the rest";
    EXPECT_EQ(big.population, 2000u);
}

// An asteroid's dead are judged in draws the year's deaths bound, as the
// deaths pass judges them: a crowded sector struck after a year with next to
// no deaths (a loaded old world) would otherwise draw once for each of its
// billions of souls and the disaster would never end.
TEST_F(PlanetDisasterTest, AnAsteroidOnACrowdedSectorIsJudgedInBoundedDraws) {
    struct Case {
        const char* name;
        uint32_t population, deathsLastYear, soulsPerDraw;
    } cases[] = {
        {"a year of ordinary deaths", 4000000, 50000000, 50000000 / 20480 + 1},
        // 0xF0000000 / 16 = 251,658,240 dead count instead of none.
        {"a crowded sector after a year without deaths", 0xF0000000u, 0, 251658240 / 20480 + 1},
    };
    // Builds the same world from SimReset twice. One build judges the dead by hand with the
    // souls-per-draw the deaths pass would use; the other strikes with the asteroid. Equal judged
    // state bytes show the asteroid judges in the same draws.
    auto world = [](const Case& c, bool strike) {
        SimReset();
        FillPlanet(TerrainLand);
        for (int k = 0; k < 7; ++k) SinWeights[k].weight = 100;
        PlanetSector& s = Settle(20, 20, c.population, 9);
        s.mountain = 0;
        WorldPopulationLastYear = {1, 0};   // more than the sector: it dies whole
        DeathsLastYear = c.deathsLastYear;
        RandomSetSeed(11);
        if (strike) {
            EXPECT_EQ(PlanetDisasterStrike(DisasterAsteroid, 20, 20), c.population) << c.name;
        } else {
            // One draw judges deaths / 20480 + 1 souls. When last year had no deaths, the
            // population / 16 is used in place of the deaths.
            EXPECT_EQ(JudgementSoulsPerDraw(c.population), c.soulsPerDraw) << c.name;
            HandDeadToJudgement(nullptr, 20, 20, c.population, c.soulsPerDraw);
        }
        return JudgedStateBytes();
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> expected = world(c, false);
        EXPECT_TRUE(world(c, true) == expected) << c.name;
    }
}

// ---------------------------------------------------------------- the coastal flood

TEST_F(PlanetDisasterTest, TheCoastalFloodDoesNotSpreadThroughLandItFlooded) {
    // A 5 x 5 island: its ring is coast, its middle is not.
    for (int x = 10; x <= 14; ++x) {
        for (int y = 10; y <= 14; ++y) Settle(x, y, 1000);
    }
    Settle(0, 3, 500);      // the first column floods whatever its neighbours
    Settle(63, 20, 500);    // and the last
    // This mountain in the coastal ring loses one level and stays land. Its devastation, 0x81,
    // records the level lost.
    PlanetSectors[10][12].mountain = 2;
    CoastalPopulation = 0;
    const uint32_t killed = PlanetDisasterStrike(DisasterCoastalFlood, 12, 12);
    for (int x = 10; x <= 14; ++x) {
        for (int y = 10; y <= 14; ++y) {
            const bool ring = x == 10 || x == 14 || y == 10 || y == 14;
            const PlanetSector& s = PlanetSectors[x][y];
            // Only the ring floods. The middle 3 x 3 is never reached through ring sectors the
            // flood has already turned to sea.
            EXPECT_EQ(s.devastation != 0, ring) << x << "," << y;
            EXPECT_EQ(s.population, ring ? 0u : 1000u) << x << "," << y;
        }
    }
    EXPECT_EQ(PlanetSectors[10][12].terrain, TerrainLand) << "a mountain stays land, one level lower";
    EXPECT_EQ(PlanetSectors[10][12].mountain, 1);
    EXPECT_EQ(PlanetSectors[10][12].devastation, 0x81);
    EXPECT_EQ(PlanetSectors[10][10].terrain, TerrainOcean);
    EXPECT_EQ(PlanetSectors[0][3].devastation, 1);
    EXPECT_EQ(PlanetSectors[63][20].devastation, 1);
    // The ring's 16 sectors of 1000 each, plus the two edge sectors of 500 each.
    EXPECT_EQ(killed, 16u * 1000u + 1000u);
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports[0].first, 0);
    EXPECT_EQ(log.reports[0].second, killed);
    EXPECT_EQ(PlanetDisasterState, DisasterCoastalFlood);
}

TEST_F(PlanetDisasterTest, WipeSectorFloodsOnlyLandNotYetFlooded) {
    struct Case {
        uint8_t terrain, mountain, devastation;
        uint32_t population;
        uint32_t result;
        uint8_t terrainAfter, mountainAfter, devastationAfter;
    };
    // Plain land becomes ocean with 0x01. Mountain 1 drops to 0 and becomes ocean with 0x81.
    // Mountain 3 stays land at 2 with 0x81. Land already marked 0x81 is left alone and gives 0,
    // and so are ocean and arctic.
    const Case cases[] = {
        {TerrainLand, 0, 0, 700, 700, TerrainOcean, 0, 0x01},
        {TerrainLand, 1, 0, 700, 700, TerrainOcean, 0, 0x81},
        {TerrainLand, 3, 0, 700, 700, TerrainLand, 2, 0x81},
        {TerrainLand, 2, 0x81, 700, 0, TerrainLand, 2, 0x81},
        {TerrainOcean, 0, 0, 700, 0, TerrainOcean, 0, 0},
        {TerrainArctic, 0, 0, 700, 0, TerrainArctic, 0, 0},
    };
    for (const Case& c : cases) {
        PlanetSector& s = Settle(3, 3, c.population, 6);
        s.terrain = c.terrain;
        s.mountain = c.mountain;
        s.devastation = c.devastation;
        // The result is the number of people removed, or 0 when nothing floods.
        EXPECT_EQ(WipeSector(3, 3), c.result);
        EXPECT_EQ(s.terrain, c.terrainAfter);
        EXPECT_EQ(s.mountain, c.mountainAfter);
        EXPECT_EQ(s.devastation, c.devastationAfter);
        if (c.result != 0) {
            EXPECT_EQ(s.population, 0u);
            EXPECT_EQ(s.tech, 0);
        }
    }
}

// ---------------------------------------------------------------- recession

TEST_F(PlanetDisasterTest, RecessionRestoresLandAndMountains) {
    PlanetSector& a = PlanetSectors[8][8];
    a.terrain = TerrainLand;
    a.mountain = 1;
    a.devastation = 0x81;
    PlanetSector& b = PlanetSectors[9][8];
    b.terrain = TerrainOcean;
    b.mountain = 0;
    // After recession, a sector marked 0x80 gets one mountain level back and every flooded sector
    // is land again: a goes from 1 to 2, b from 0 to 1, and c stays at 0.
    b.devastation = 0x81;   // its only level went
    PlanetSector& c = PlanetSectors[10][8];
    c.terrain = TerrainOcean;
    c.devastation = 0x01;
    PlanetMaskClear();
    // In the coastal-flood state, the next tick recedes the water.
    PlanetDisasterState = DisasterCoastalFlood;
    EXPECT_EQ(PlanetDisasterTick(), 0u);
    EXPECT_EQ(PlanetDisasterState, PlanetDisasterNone);
    EXPECT_EQ(a.mountain, 2);
    EXPECT_EQ(b.mountain, 1);
    EXPECT_EQ(c.mountain, 0);
    for (const PlanetSector* s : {&a, &b, &c}) {
        EXPECT_EQ(s->terrain, TerrainLand);
        EXPECT_EQ(s->devastation, 0);
    }
    // (95, 85) is the middle of b's cell, drawn as land again.
    EXPECT_EQ(MaskTestPixel(PlanetLandMask, 9 * 10 + 5, 8 * 10 + 5, MaskWidth), 1) << "the mask is drawn again";
    EXPECT_EQ(log.redraws, 1);
}

TEST_F(PlanetDisasterTest, TheGreatFloodRecedesForty_Give4_YearsAfterTheLastDisaster) {
    LastDisasterYear = 300;
    // With the last disaster in 300, the flood holds at years 100 and 335 for every seed. At 344
    // it has ended for every seed.
    for (uint32_t year : {100u, 335u}) {
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            RandomSetSeed(seed);
            GameYear = year;
            PlanetDisasterState = PlanetDisasterFlood;
            PlanetDisasterTick();
            ASSERT_EQ(PlanetDisasterState, PlanetDisasterFlood) << year;
        }
    }
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        RandomSetSeed(seed);
        GameYear = 344;
        PlanetDisasterState = PlanetDisasterFlood;
        PlanetDisasterTick();
        ASSERT_EQ(PlanetDisasterState, PlanetDisasterNone);
    }
}

// ---------------------------------------------------------------- The Flood

int PopulatedSectors(int* where) {
    // Returns the number of populated sectors and sets *where to x * PlanetRows + y of the last
    // one found.
    int n = 0;
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            if (PlanetSectors[x][y].population != 0) {
                ++n;
                *where = x * PlanetRows + y;
            }
        }
    }
    return n;
}

TEST_F(PlanetDisasterTest, TheFloodLeavesOneSurvivorsSectorOnTheBusiestMountain) {
    FillPlanet(TerrainLand);
    Settle(3, 4, 5000).mountain = 2;
    Settle(40, 20, 9000).mountain = 3;    // the busiest mountain
    Settle(41, 20, 150);                  // fewer than 200: nobody survives
    Settle(50, 1, 800);
    PlanetSectors[60][8].terrain = TerrainOcean;
    PlanetSectors[60][8].population = 300;   // on water: vanishes unjudged
    // 14950 people live on the four land sectors and 300 on the water.
    WorldPopulation = {0, 15250};
    const uint32_t killed = TheFlood();
    int where = -1;
    EXPECT_EQ(PopulatedSectors(&where), 1);
    EXPECT_EQ(where, 40 * PlanetRows + 20);
    const PlanetSector& home = PlanetSectors[40][20];
    // 3 x 200 = 600 people survive.
    EXPECT_EQ(home.population, 3u * 200u);
    EXPECT_EQ(home.terrain, TerrainLand);
    EXPECT_EQ(home.mountain, 2) << "the survivors keep their lowered mountain";
    EXPECT_EQ(home.devastation & 0x80, 0);
    for (int8_t b : home.balance) EXPECT_TRUE(b >= 0 && b <= 64);
    // The dead are the land's 14950 less the 600 survivors. The 300 on the water are not counted.
    EXPECT_EQ(killed, 5000u + 9000u + 150u + 800u - 600u);
    EXPECT_EQ(DeathsThisYear, killed);
    EXPECT_EQ(PlanetDisasterState, PlanetDisasterFlood);
    EXPECT_EQ(LastDisasterYear, 300u) << "the Flood keeps the year of the last ordinary disaster";
    EXPECT_EQ(log.boxes, std::vector<std::string>{"Here it comes!"});
    // The busy cursor is turned on, then off, around the flood.
    EXPECT_EQ(log.busy, (std::vector<int>{1, 0}));
    ASSERT_EQ(log.sounds.size(), 1u);
    EXPECT_EQ(log.sounds[0], std::make_pair(uint32_t(SoundTheFlood), 1));
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports[0], std::make_pair(int(PlanetDisasterFlood), killed));
    // The flood pumps once per FloodPumpSectors sectors over the whole planet.
    EXPECT_EQ(log.pumps, int(PlanetSectorCount) / int(FloodPumpSectors));

    // The recession gives the land back, but not the survivors' mountain level.
    GameYear = 400;
    // Year 400 is past 300 + 44, so this tick recedes the flood.
    PlanetDisasterTick();
    EXPECT_EQ(PlanetDisasterState, PlanetDisasterNone);
    // (3, 4) is back at 2 after the recession. The survivors' sector keeps the 2 it was lowered
    // to, not its old 3.
    EXPECT_EQ(PlanetSectors[3][4].mountain, 2);
    EXPECT_EQ(PlanetSectors[41][20].terrain, TerrainLand);
    EXPECT_EQ(home.mountain, 2);
}

TEST_F(PlanetDisasterTest, TheFloodFindsAMountainOfTheMiddleRowsWhenNobodyLivesOnOne) {
    FillPlanet(TerrainLand);
    PlanetSectors[2][3].mountain = 5;     // row 3: outside the rows looked at
    PlanetSectors[7][9].mountain = 1;     // worn away by this flood
    PlanetSectors[9][12].mountain = 2;    // still a mountain afterwards
    Settle(30, 30, 1000);
    TheFlood();
    int where = -1;
    EXPECT_EQ(PopulatedSectors(&where), 1);
    EXPECT_EQ(where, 9 * PlanetRows + 12);
    EXPECT_EQ(PlanetSectors[9][12].population, 200u);
}

TEST_F(PlanetDisasterTest, WithoutAnyMountainTheBusiestLandKeepsTheSurvivors) {
    FillPlanet(TerrainLand);
    Settle(12, 2, 3000);
    Settle(33, 28, 7000);
    Settle(34, 28, 400);
    TheFlood();
    int where = -1;
    EXPECT_EQ(PopulatedSectors(&where), 1);
    // With no mountain anywhere, the busiest land sector, (33, 28) with 7000, takes the survivors.
    EXPECT_EQ(where, 33 * PlanetRows + 28);
    EXPECT_EQ(PlanetSectors[33][28].population, 600u);
    EXPECT_EQ(PlanetSectors[33][28].terrain, TerrainLand);
}

TEST_F(PlanetDisasterTest, TheTickIsThePassTablesEntry) {
    // SimPassesReset points each pass table entry at its real routine.
    SimPassesReset();
    EXPECT_EQ(SimPasses.planetDisasterTick, &PlanetDisasterTick);
}

}  // namespace

namespace {

// Globals, because the replaced pass is a captureless lambda.
int nestedTicks = 0;
bool sawRunning = false;

// A disaster's pump step reaches a window procedure that asks for another
// step: it is refused, so the year does not run twice inside itself.
TEST(PlanetDisasterStep, AStepAskedForInsideADisasterDoesNothing) {
    SimHarness h;
    HarnessStart(h);
    nestedTicks = 0;
    // The replaced disaster pass asks for 50 steps while the year is running, and each request
    // must be refused.
    SimPasses.planetDisasterTick = [] {
        ++nestedTicks;
        sawRunning = SimStepRunning();
        for (int i = 0; i < 50; ++i) SimStep(nullptr, nullptr, nullptr, &Harness->view, 1);
        return 0u;
    };
    const uint32_t year = GameYear;
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(nestedTicks, 1);
    EXPECT_TRUE(sawRunning);
    // The year still advances exactly once, and no step is running afterwards.
    EXPECT_EQ(GameYear, year + 1);
    EXPECT_FALSE(SimStepRunning());
    HarnessStop();
}

}  // namespace
