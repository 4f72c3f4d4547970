// A new world: the three planes and the planet a new game starts from, the
// starting values of each difficulty, and what a new world clears and keeps.
// The generated worlds are checked for their invariants over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/tile_animations.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/sim_reset.h"
#include "sim/souls/judgement.h"
#include "sim/souls/soul_deposits.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/tool_credits.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/new_world.h"
#include "sim/year/passes.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "tests/sim/view_fixture.h"

namespace {

// Each test begins from a reset program with a seed-1 Easy world, and TearDown resets again so no
// global state carries into the next test.
struct NewWorldFixture : ::testing::Test {
    // The fixture selects Heaven on this view before each world is made, and a later test checks
    // that NewWorld leaves the view on Heaven.
    MapView view = TestView(2, 0, 1, 1);
    void SetUp() override { Start(1, DifficultyEasy); }
    void TearDown() override { SimReset(); }
    // A fresh program whose main view shows Heaven, then a new world.
    void Start(uint32_t seed, int difficulty) {
        // The reset comes first so that Start can be called again in the middle of a test and
        // still build from nothing rather than over the previous world.
        SimReset();
        FillGameTables();
        SelectPlane(&view, PlaneHeaven);
        Renew(seed, difficulty);
    }
    // A new world over whatever stands.
    void Renew(uint32_t seed, int difficulty) {
        // NewWorld reads both the difficulty and the generator, so both are set first. With the
        // same pair the world comes out the same. Renew does not reset, so it builds over whatever
        // the previous world left, and the clearing tests rely on that.
        Difficulty = static_cast<uint16_t>(difficulty);
        RandomSetSeed(seed);
        NewWorld();
    }
};

// ---------------------------------------------------------------- invariants

struct Portal {
    // A cell position on the current plane's map.
    int x, y;
};

// The owners of the portals on the current plane.
std::vector<Portal> Portals() {
    // The scan is row by row (y outer, x inner), so the order of the list depends only on where
    // the portals stand. The cross-plane comparison below matches portals index by index on that
    // order.
    std::vector<Portal> found;
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            if (GetGenus(x, y) == GenusPortal) found.push_back({x, y});
        }
    }
    return found;
}

// What is wrong with the world, empty when nothing.
std::string WorldFaults() {
    char text[200];
    // The realms: water on every border cell, rock potential, the cells
    // under the Karma centre.
    for (int plane : {PlaneHell, PlaneHeaven}) {
        // With no view, SelectPlane only switches the current plane, so GetGenus and CellAt read
        // that plane's map.
        SelectPlane(nullptr, plane);
        for (int i = 0; i < MapSize; ++i) {
            // For index i the four cells are one on the top row, the bottom row, the left column
            // and the right column. Over all i this covers the whole border ring, with each corner
            // visited twice.
            for (const Portal& c : {Portal{i, 0}, Portal{i, MapSize - 1}, Portal{0, i}, Portal{MapSize - 1, i}}) {
                if (GetGenus(c.x, c.y) != GenusWater) {
                    std::snprintf(text, sizeof text, "plane %d: border cell (%d, %d) is genus %d", plane, c.x, c.y,
                                  GetGenus(c.x, c.y));
                    return text;
                }
            }
        }
        // The limit is checked separately for Hell and for Heaven, so each realm must reach it on
        // its own.
        if (RockPotential() < NewWorldRockPotential) return "plane " + std::to_string(plane) + ": rock potential too low";
        // A 2 x 2 block, (49..50, 49..50), and every one of its four cells must carry the
        // CellTrackShadow bit.
        for (int x = 49; x <= 50; ++x) {
            for (int y = 49; y <= 50; ++y) {
                if ((*CellAt(x, y) & CellTrackShadow) == 0) return "a cell under the Karma centre lacks its mark";
            }
        }
    }
    // The portals: 3 to 6, the same on all three planes, none anchored in
    // the centre.
    SelectPlane(nullptr, PlaneKarma);
    const std::vector<Portal> karma = Portals();
    // The count comes from the Karma plane, and each realm must then match it exactly.
    if (karma.size() < 3 || karma.size() > 6) return "portal count " + std::to_string(karma.size());
    for (const Portal& p : karma) {
        // The forbidden box spans 45..55 on both axes inclusive, an 11 x 11 square around the
        // centre.
        if (p.x >= 45 && p.x <= 55 && p.y >= 45 && p.y <= 55) return "a portal anchored in the centre";
        if (GetSpecies(p.x, p.y) != 0) return "a Karma portal of another species";
    }
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(nullptr, plane);
        const std::vector<Portal> realm = Portals();
        if (realm.size() != karma.size()) return "portals differ between the planes";
        for (size_t i = 0; i < realm.size(); ++i) {
            // The positions must agree in scan order: a portal at (20, 7) on Karma needs one at
            // (20, 7) as the same list entry on each realm.
            if (realm[i].x != karma[i].x || realm[i].y != karma[i].y) return "portals differ between the planes";
            // The species tells the planes apart: 3 on Heaven, 4 on Hell, and 0 on Karma as
            // checked above.
            if (GetSpecies(realm[i].x, realm[i].y) != (plane == PlaneHeaven ? 3 : 4)) return "a realm portal's species";
        }
    }
    // The Karma centre.
    SelectPlane(nullptr, PlaneKarma);
    if (GetGenus(49, 50) != 10 || GetSpecies(49, 50) != 0 || GetGenus(50, 49) != GenusPart) return "no Karma centre";
    // The planet.
    int populated = 0;
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            const PlanetSector& s = PlanetSectors[x][y];
            // Land may appear only on rows 3..28; every row outside that range may hold other
            // terrain but no land.
            if (s.terrain == TerrainLand && (y < 3 || y > 28)) return "land outside rows 3..28";
            // Ice is allowed only in two bands of columns, 10..21 and 42..53.
            const bool iceColumn = (x >= 10 && x <= 21) || (x >= 42 && x <= 53);
            if (s.terrain == TerrainArctic && !iceColumn) return "ice outside its columns";
            if (s.population == 0) continue;
            ++populated;
            // A populated sector counts as the start sector, and it must hold exactly 5000 with
            // tech 0.
            if (s.population != 5000 || s.tech != 0) return "the start sector is not 5000 EMBOs at tech 0";
            // The four fate tenets share 255 between them, for example 100 + 55 + 50 + 50.
            if (s.HAHA + s.HOHO + s.OPRA + s.OCRA != 255) return "the fate tenets do not add up to 255";
            if (s.ZUR + s.RALF != 255 || s.SUMA + s.SUSA != 255) return "a tenet pair does not add up to 255";
            // The block around it, clamped to the grid.
            for (int nx = x > 0 ? x - 1 : 0; nx <= (x < PlanetColumns - 1 ? x + 1 : x); ++nx) {
                for (int ny = y > 0 ? y - 1 : 0; ny <= (y < PlanetRows - 1 ? y + 1 : y); ++ny) {
                    const PlanetSector& n = PlanetSectors[nx][ny];
                    if (n.terrain != TerrainLand || n.mountain != 0) return "the start block is not flat land";
                }
            }
        }
    }
    // Exactly one populated sector is allowed; zero and two are both faults.
    if (populated != 1) return std::to_string(populated) + " populated sectors";
    // The empty string stands for a sound world, and the test compares against it.
    return "";
}

TEST_F(NewWorldFixture, GeneratedWorldsHoldTheirInvariantsOverManySeeds) {
    int difficulty = DifficultyEasy;
    // Sixty seeds. Each is spread by seed * 7919 + 13, so seed 1 gives 7932 and seed 2 gives
    // 15851.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Start(seed * 7919u + 13u, difficulty);
        // The step difficulty % 3 + 1 moves 1 to 2 to 3 to 1, so consecutive seeds are generated
        // at different difficulties.
        difficulty = difficulty % 3 + 1;
        const std::string fault = WorldFaults();
        // The loop index is printed with the failure so that a faulty world can be rebuilt from
        // it.
        EXPECT_EQ(fault, "") << "seed " << seed;
    }
}

// ---------------------------------------------------------------- starting values

struct DifficultyCase {
    int difficulty;
    // The expected low word of the treasury; the high word must be 0.
    uint32_t pennies;
    // The expected RandomBadThingMask.
    uint32_t badThingMask;
};

TEST_F(NewWorldFixture, EachDifficultyStartsWithItsValues) {
    const DifficultyCase cases[] = {
        {DifficultyEasy, 9999999, 0},
        {DifficultyMedium, 6666666, 3},
        {DifficultyHard, 3333333, 15},
    };
    for (const DifficultyCase& c : cases) {
        // A world that ran before: the new one must not keep any of it.
        GameYear = 321;
        SimPhaseVar = 80;
        SoulRate = 900;
        ActiveBadThings = 5;
        BadThingsOption = 0;
        MilestoneFlags = 7;
        // A negative high word stands for a debt; the new world must replace it, not add to it.
        Pennies = {-1, 5};
        Renew(42, c.difficulty);
        EXPECT_EQ(Pennies.high, 0) << c.difficulty;
        EXPECT_EQ(Pennies.low, c.pennies) << c.difficulty;
        EXPECT_EQ(RandomBadThingMask, c.badThingMask) << c.difficulty;
        EXPECT_EQ(GameYear, 0u);
        EXPECT_EQ(SimPhaseVar, 30);
        EXPECT_EQ(SoulRate, 26u);
        EXPECT_EQ(ActiveBadThings, 0);
        EXPECT_EQ(BadThingsOption, 1u);
        EXPECT_EQ(MilestoneFlags, 0u);
        EXPECT_EQ(AverageTripTime, 100);
        EXPECT_EQ(PlanetAaaaAverage, 250);
        // Each of the seven kinds sits at its own index in both tables, and every drawn weight is
        // at least 15.
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(SinWeights[k].kind, k);
            EXPECT_GE(SinWeights[k].weight, 15);
            EXPECT_EQ(KindOrder[k], k);
        }
        // Both realms start with the same wage rates, efficiency, ask flag and soul count.
        for (RealmRecord* r : {&HellRealm, &HeavenRealm}) {
            EXPECT_EQ(r->WageRates[WageHomegrown], 1u);
            EXPECT_EQ(r->WageRates[WageImported], 4u);
            EXPECT_EQ(r->WageRates[WageUnhoused], 2u);
            EXPECT_EQ(r->WageRates[WageHoused], 0u);
            EXPECT_EQ(r->Efficiency, 100);
            EXPECT_EQ(r->HomegrownAsk, 1u);
            EXPECT_EQ(r->TotalSouls, 0u);
        }
        // Renew stored the case's difficulty, and NewWorld must keep it.
        EXPECT_EQ(Difficulty, c.difficulty) << "the difficulty is the new game's";
    }
}

// The sin weights each difficulty draws stay within 15..255; Hard's draw
// reaches below 15 and is held there.
TEST(NewWorldWeights, EachDifficultyDrawsWithinTheLimits) {
    for (int difficulty = DifficultyEasy; difficulty <= DifficultyHard; ++difficulty) {
        // Reseeding on each pass gives all three difficulties the same random stream, so the
        // differences come only from the difficulty.
        RandomSetSeed(5);
        int lowest = 255, highest = 0;
        // 3000 draws, tracking the smallest and the largest weight seen.
        for (int i = 0; i < 3000; ++i) {
            const int w = DrawSinWeight(difficulty);
            lowest = w < lowest ? w : lowest;
            highest = w > highest ? w : highest;
        }
        EXPECT_GE(lowest, 15) << difficulty;
        // A top above 200 shows the draws still reach the high end of the range.
        EXPECT_GT(highest, 200) << difficulty;
        if (difficulty == DifficultyHard) {
            // On Hard the lowest draw lands exactly on 15, which shows that low draws are held at
            // the floor rather than dropped or wrapped.
            EXPECT_EQ(lowest, 15);
        }
    }
    // Out-of-range difficulties are clamped: 0 is read as Easy and 9 as Hard.
    EXPECT_EQ(DifficultyStartFor(0).pennies, 9999999u) << "below Easy counts as Easy";
    EXPECT_EQ(DifficultyStartFor(9).pennies, 3333333u) << "above Hard counts as Hard";
}

// ---------------------------------------------------------------- what a new world clears and keeps

TEST_F(NewWorldFixture, ANewWorldClearsTheOldOneAndKeepsTheGeneratorRunning) {
    // Stale state of a world that ran: boats, actors, a busy box, the last
    // growth cycle's reincarnation figure, influences, the loan garnish.
    BoatCount = 9;
    RoamingActors = 40;
    ModalBusy = 1;
    LastReincarnationLog = -5;
    SinInfluenceCount = 3;
    TechInfluenceCount = 2;
    LoanGarnish = 1000;
    GarnishedSouls = 20;
    DeathsThisYear = 77;
    MoneyKeyCredits = 3;
    // The seed is read before NewWorld; the check below needs it to differ afterwards, which shows
    // NewWorld consumed random numbers and did not restore the seed.
    const uint32_t before = RandomGetSeed();
    NewWorld();
    EXPECT_NE(RandomGetSeed(), before);
    EXPECT_EQ(BoatCount, 0) << "a stale boat count above 8 would stop every boat";
    EXPECT_EQ(RoamingActors, 8) << "the eight road markers";
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_EQ(LastReincarnationLog, -5) << "the first growth cycle compares with the last game's";
    EXPECT_EQ(SinInfluenceCount, 0);
    EXPECT_EQ(TechInfluenceCount, 0);
    EXPECT_EQ(LoanGarnish, 0u);
    EXPECT_EQ(GarnishedSouls, 0u);
    EXPECT_EQ(DeathsThisYear, 0u);
    EXPECT_EQ(MoneyKeyCredits, 0) << "the money keys' credits are the old game's";
    // The new planet's one start sector holds 5000, and it also stands as last year's world
    // population.
    EXPECT_EQ(WorldPopulationLastYear.low, 5000u);
    EXPECT_EQ(view.plane, PlaneHeaven) << "the caller's plane is selected again";
    // The ten markers, parked.
    int markers = 0;
    // Slot 0 is not scanned. Every marker actor must sit on the parked plane.
    for (int i = 1; i < ActorCount; ++i) {
        if (Actors[i].kind != ActorMarker) continue;
        ++markers;
        EXPECT_EQ(Actors[i].plane, ActorPlaneParked);
    }
    EXPECT_EQ(markers, 10);
    // Nine lost-soul marker slots, each holding a nonzero actor index. The ninth one's shown frame
    // must be 37.
    for (int i = 0; i < 9; ++i) EXPECT_NE(LostSoulMarkers[i], 0) << i;
    EXPECT_EQ(Actors[LostSoulMarkers[8]].shownFrame, 37);
    // The Karma centre turns.
    bool centreAnimated = false;
    for (const TileAnimation& a : TileAnimations) {
        // An animation entry must sit at the Karma centre cell (49, 50) with a count of 8.
        centreAnimated = centreAnimated || (a.plane == PlaneKarma && a.x == 49 && a.y == 50 && a.count == 8);
    }
    EXPECT_TRUE(centreAnimated);
    // The land mask holds the new planet.
    int set = 0;
    // Counts the nonzero mask bytes; a fresh planet must set more than 1000 of them.
    for (uint8_t b : PlanetLandMask) set += b != 0;
    EXPECT_GT(set, 1000);
}

TEST_F(NewWorldFixture, TheSameSeedMakesTheSameWorldAndTheNextWorldDiffers) {
    Start(99, DifficultyMedium);
    // A snapshot of Heaven's cells and of the raw bytes of the planet, to compare against a second
    // world built from the same seed.
    std::vector<MapCell> first(HeavenCells, HeavenCells + MapTiles);
    std::vector<uint8_t> planet(reinterpret_cast<uint8_t*>(&PlanetSectors),
                                reinterpret_cast<uint8_t*>(&PlanetSectors) + sizeof PlanetSectors);
    Start(99, DifficultyMedium);
    // The same seed and difficulty, after a full reset, must rebuild both the map and the planet
    // exactly.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), HeavenCells));
    EXPECT_EQ(0, std::memcmp(planet.data(), &PlanetSectors, planet.size()));
    // There is no reseed here, so the generator continues from where the second world left it and
    // the third world comes out different.
    NewWorld();
    EXPECT_FALSE(std::equal(first.begin(), first.end(), HeavenCells)) << "the generator ran on";
}

// What a new world tells the windows.
std::vector<std::string> Told;
void TellStopMusic() { Told.push_back("stop music"); }
void TellMenuCheck(int id, int on) { Told.push_back("menu " + std::to_string(id) + " " + std::to_string(on)); }
void TellButton(int id) { Told.push_back("button " + std::to_string(id)); }
void TellRedraw() { Told.push_back("redraw main view"); }
void TellSnapshot() { Told.push_back("graph snapshot"); }
void TellRefresh() { Told.push_back("refresh views"); }
void TellNewPlanet() { Told.push_back("new planet"); }
// The sector coordinates are ignored; only the call itself is recorded.
void TellSelect(int, int) { Told.push_back("select sector"); }
void TellTrackedClear() { Told.push_back("tracked souls cleared"); }

TEST_F(NewWorldFixture, TheWindowsAreToldInOrder) {
    Told.clear();
    // The hooks of the audio, window, tool, paint and tracked-soul tables are swapped for the
    // recorders above.
    SimAudio.stopMusic = TellStopMusic;
    SimWindows.setMenuItemCheck = TellMenuCheck;
    SimTools.showPanelButtonPressed = TellButton;
    SimMapPaint.redrawMainView = TellRedraw;
    SimWindows.takeGraphSnapshot = TellSnapshot;
    SimWindows.refreshViewsAfterLoad = TellRefresh;
    SimWindows.planetviewNewPlanet = TellNewPlanet;
    SimWindows.planetviewSelectSector = TellSelect;
    SimTracked.clear = TellTrackedClear;
    NewWorld();
    // The exact sequence. The music stops first, the tracked souls are cleared before the planet
    // view gets its sector and its new planet, four panel buttons follow in order, and the main
    // redraw, graph snapshot and view refresh come last.
    const std::vector<std::string> expected = {
        "stop music", "menu 49 0", "tracked souls cleared", "select sector", "new planet", "button 23", "button 24",
        "button 25",  "button 26", "redraw main view",      "graph snapshot", "refresh views"};
    EXPECT_EQ(Told, expected);
    // Besides the calls, NewWorld marks the status panel for redraw and flags the game as
    // modified.
    EXPECT_EQ(StatusPanelDirty, 1);
    EXPECT_EQ(GameModified, 1);
}

// ---------------------------------------------------------------- rivers and rocks

// Water cells of each column of the current plane.
std::vector<int> WaterPerColumn() {
    std::vector<int> counts(MapSize, 0);
    for (int x = 0; x < MapSize; ++x) {
        // The comparison yields 0 or 1, so each column sums its water cells.
        for (int y = 0; y < MapSize; ++y) counts[size_t(x)] += GetGenus(x, y) == GenusWater;
    }
    return counts;
}

TEST(Rivers, ARiverKeepsItsWidthWithinFiveToTen) {
    // Every pass resets the program and lays plain land on Hell, so the only water counted is the
    // river's.
    MapView view = TestView(2, 0, 1, 1);
    for (int width : {5, 10}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SimReset();
            SelectPlane(&view, PlaneHell);
            LayLand();
            RandomSetSeed(seed);
            CarveRiver(0, 40, width, 1, 0, 3);   // no branches
            for (int x = 0; x < MapSize; ++x) {
                const int w = WaterPerColumn()[size_t(x)];
                // A river of 10 never widens and one of 5 never narrows.
                EXPECT_GE(w, 5) << "width " << width << " seed " << seed << " column " << x;
                EXPECT_LE(w, 10) << "width " << width << " seed " << seed << " column " << x;
                if (x == 0) {
                    // The first column holds exactly the width that was asked for.
                    EXPECT_EQ(w, width);
                }
            }
        }
    }
    SimReset();
}

TEST(Rivers, BranchesThatLeaveThePlaneEndThereAndNothingIsPlacedOutside) {
    MapView view = TestView(2, 0, 1, 1);
    SimReset();
    // After LayLand, Heaven has no water at all, so any water cell counted later would come from
    // these branches.
    SelectPlane(&view, PlaneHeaven);
    LayLand();
    RandomSetSeed(3);
    // A branch starting past the last row flows away from the plane.
    CarveRiver(50, 102, 5, 0, 1, 0);
    CarveRiver(-4, 50, 5, -1, 0, 0);
    // Neither branch leaves a single water cell anywhere on the plane.
    for (int v : WaterPerColumn()) EXPECT_EQ(v, 0);
    SimReset();
}

TEST(RockVeins, VeinsGrowUntilTheRocksAreWorthEnough) {
    MapView view = TestView(2, 0, 1, 1);
    SimReset();
    SelectPlane(&view, PlaneHell);
    LayLand();
    // Freshly laid land has no rocks, so the potential is 0.
    EXPECT_EQ(RockPotential(), 0u);
    // One rock alone at (10, 10): each of the four cells of its block sees
    // one rock, 42 each.
    PlaceFootprint(10, 10, GenusRock, 17, 1, false);
    // Four cells each see the one rock for 42, so 4 x 42 = 168.
    EXPECT_EQ(RockPotential(), 4u * 42u);
    // A rock on the border row does not count.
    PlaceFootprint(0, 30, GenusRock, 17, 1, false);
    EXPECT_EQ(RockPotential(), 4u * 42u);
    // Harder games lay rocks less often.
    int rocks[4] = {};
    for (int d = DifficultyEasy; d <= DifficultyHard; ++d) {
        // Each difficulty starts from freshly laid land with seed 11, so the rock counts differ
        // only by difficulty.
        LayLand();
        Difficulty = static_cast<uint16_t>(d);
        RandomSetSeed(11);
        // Forty veins are grown from the map centre.
        for (int i = 0; i < 40; ++i) GrowRockVein(50, 50, 1, 0, 16, 40);
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                if (GetGenus(x, y) != GenusRock) continue;
                ++rocks[d];
                // Every rock a vein lays has a species in 17..20.
                EXPECT_GE(GetSpecies(x, y), 17);
                EXPECT_LE(GetSpecies(x, y), 20);
            }
        }
    }
    // Strictly fewer rocks on each harder difficulty: Easy over Medium, and Medium over Hard.
    EXPECT_GT(rocks[DifficultyEasy], rocks[DifficultyMedium]);
    EXPECT_GT(rocks[DifficultyMedium], rocks[DifficultyHard]);
    SimReset();
}

}  // namespace
