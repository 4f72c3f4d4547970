// A new game's world as the player first sees it. The game's own start-up
// makes it (InitGameTables ends with NewWorld): the real program, run on the
// generated resource file, opens on a generated world. And the generated
// Heaven, Hell and the Karma plane between them at year 0, drawn whole by
// the real view at an eighth of full size, must show what was generated
// there (border water, the rivers, rocks, portals, the Karma centre) and
// not bare planes; the pictures are written to new-world-pictures/ in the
// build folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/sim_reset.h"
#include "sim/world/game_tables.h"
#include "sim/world/world_model.h"
#include "tests/e2e/e2e_support.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_set_loading.h"

namespace {

// ---------------------------------------------------------------- what a world holds

struct WorldSeen {
    bool seen = false;
    int borderWater[2] = {0, 0};   // Hell, Heaven: water cells on the border
    int portals = 0;               // on the Karma plane
    int rocks[2] = {0, 0};
    int populatedSectors = 0;
    uint32_t startPopulation = 0;
};

WorldSeen LookAtTheWorld() {
    WorldSeen w;
    w.seen = true;
    const int caller = CurPlane;
    for (int i = 0; i < 2; ++i) {
        SelectPlane(nullptr, i == 0 ? PlaneHell : PlaneHeaven);
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                const bool border = x == 0 || y == 0 || x == MapSize - 1 || y == MapSize - 1;
                if (border && GetGenus(x, y) == GenusWater) ++w.borderWater[i];
                if (GetGenus(x, y) == GenusRock) ++w.rocks[i];
            }
        }
    }
    SelectPlane(nullptr, PlaneKarma);
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) w.portals += GetGenus(x, y) == GenusPortal;
    }
    SelectPlane(nullptr, caller);
    for (const auto& column : PlanetSectors) {
        for (const PlanetSector& s : column) {
            if (s.population == 0) continue;
            ++w.populatedSectors;
            w.startPopulation = s.population;
        }
    }
    return w;
}

void ExpectAGeneratedWorld(const WorldSeen& w) {
    ASSERT_TRUE(w.seen);
    EXPECT_EQ(w.borderWater[0], 396) << "Hell's border is water all round";
    EXPECT_EQ(w.borderWater[1], 396) << "Heaven's border is water all round";
    EXPECT_GE(w.portals, 3);
    EXPECT_LE(w.portals, 6);
    EXPECT_GT(w.rocks[0], 20);
    EXPECT_GT(w.rocks[1], 20);
    EXPECT_EQ(w.populatedSectors, 1);
    EXPECT_EQ(w.startPopulation, 5000u);
}

// ---------------------------------------------------------------- the real game

struct GameRun {
    WorldSeen world;
    int idles = 0;
    int pictures = 0;
};
GameRun Game;

void LookThenClose(void*) {
    if (ConfirmQuit()) return;   // the game asks before it quits
    if (Game.idles++ == 0) {
        Game.world = LookAtTheWorld();
        if (MainWindow != nullptr && WriteClientPicture("new-world-pictures", "game-start", MainClientPixels())) {
            ++Game.pictures;
        }
        HlClose();
    }
    if (Game.idles > 1000) HostExit(99);
}

TEST(NewWorldView, TheGameOpensOnAGeneratedWorld) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Game = GameRun{};
    SimReset();
    const TrappedRun run = RunTrapped(GameApplication(), LookThenClose, nullptr);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ExpectAGeneratedWorld(Game.world);
    EXPECT_EQ(Game.pictures, 1);
    SimReset();
}

// ---------------------------------------------------------------- the planes drawn whole

struct Frames {
    int started = -2;
    WorldSeen world;
    std::vector<uint8_t> generated;   // the three planes, stacked
    std::vector<uint8_t> bare;        // the same planes cleared to undeveloped land
    int pictures = 0;
};
Frames Drawn;

// At an eighth of full size the view shows the three planes whole, one
// above the other.
std::vector<uint8_t> AllPlanes() {
    CentreViewOnTile(PlaneKarma, 50, 50);
    ViewDirty = 1;
    FrameUpdate();
    return MainClientPixels();
}

// Every cell of the plane undeveloped land, as a world that was never
// generated would be.
void ClearToBareLand(int plane) {
    SelectPlane(&MainView, plane);
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            *CellAt(x, y) = 0;
            SetGenus(x, y, GenusLand);
            SetSlice(x, y, 1);
            SetSpecies(x, y, plane == PlaneKarma ? 1 : 0);
        }
    }
}

int NewWorldMain(int, char**) {
    if (!SetGamePalette() || !OpenMainWindow()) return -1;
    FrameUpdateReset();
    // The world as the game's start-up makes it, then the main view.
    SimReset();
    RandomSetSeed(2024);
    InitGameTables();
    Drawn.world = LookAtTheWorld();
    Drawn.started = StartMainView();
    if (Drawn.started != 0) {
        CloseMainWindow();
        return 0;
    }
    MainView.zoomShift = 3;
    Drawn.generated = AllPlanes();
    if (WriteClientPicture("new-world-pictures", "heaven-karma-hell-year-0", Drawn.generated)) ++Drawn.pictures;
    for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) ClearToBareLand(plane);
    Drawn.bare = AllPlanes();
    FreeTileSets();
    CloseMainWindow();
    SimReset();
    return 0;
}

const Application NewWorldApplication = {NewWorldMain};

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST(NewWorldView, TheGeneratedPlanesShowWhatWasGenerated) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Drawn = Frames{};
    const TrappedRun run = RunTrapped(&NewWorldApplication);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(Drawn.started, 0) << "the tile sets of the generated resource file did not load";
    ExpectAGeneratedWorld(Drawn.world);
    EXPECT_EQ(Drawn.pictures, 1);
    // Border water, rivers and rocks change much of the picture.
    EXPECT_GT(Differing(Drawn.generated, Drawn.bare), 10000);
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
