// The growing world of the simulation harness shown in the real program's
// view: a small application on the real platform start-up and the generated
// resource file (palette 33 and the tile sets) starts the main view as the
// game does, builds the world with the building routine, and runs it for 30
// years at speed 1, each simulation step followed by the game's frame
// update (its 125 ms tick moves the construction actors and the trains, its
// repaints go to the main window). The frames of both realms are taken at
// the start and after the years; the zone buildings that rose a level must
// show it. The first and last frames are written as PNG files to
// world-view-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "sim/numbers/random.h"
#include "sim/transit/trains.h"
#include "sim/world/world_model.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tile_set_loading.h"

namespace {

const int Years = 30;

// ---------------------------------------------------------------- frames

struct Frame {
    int plane = 0;
    std::vector<uint8_t> pixels;
    std::vector<int> zoneSpecies;   // by tile (y * 100 + x): the zone owner's species, -1 elsewhere
};

struct Outcome {
    int started = -2;
    bool built = false;
    int yearsRun = 0;
    int failedYearEnds = -1;
    int failedRoadPasses = -1;
    int pictures = 0;
    uint16_t tripTimeBefore = 0, tripTimeAfter = 0;
    struct Realm {
        int grown = 0;           // zone owners whose species changed
        int grownShown = 0;      // ... whose diamond differs between the frames
        size_t differing = 0;    // pixels that differ between the frames
    } realms[2];
};
Outcome Result;

// The zone area of a realm, repainted whole, with the zone species under it.
Frame TakeFrame(int plane) {
    CentreViewOnTile(plane, 40, 50);
    FrameUpdate();
    Frame f;
    f.plane = plane;
    f.pixels = MainClientPixels();
    SelectPlane(&MainView, plane);
    f.zoneSpecies.assign(MapTiles, -1);
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            const int g = GetGenus(x, y);
            if (g == GenusHellZone || g == GenusHeavenZone) f.zoneSpecies[size_t(y * MapSize + x)] = GetSpecies(x, y);
        }
    }
    return f;
}

void Picture(const Frame& f, const char* when) {
    const std::string name = std::string(f.plane == PlaneHell ? "hell" : "heaven") + "-" + when;
    if (WriteClientPicture("world-view-pictures", name, f.pixels)) ++Result.pictures;
}

// The buildings that changed level between two frames of a realm, and how
// many of them changed on the screen: pixels within the middle of their
// owner tile's diamond differ.
void Compare(const Frame& first, const Frame& last, Outcome::Realm* out) {
    for (size_t i = 0; i < first.pixels.size(); ++i) out->differing += first.pixels[i] != last.pixels[i];
    const Rect& c = MainWindow->clientRect;
    const int width = c.x2 - c.x1 + 1, height = c.y2 - c.y1 + 1;
    CentreViewOnTile(first.plane, 40, 50);
    SelectPlane(&MainView, first.plane);
    const int hw = ViewScale(&MainView, 16), hh = ViewScale(&MainView, 8);
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            const size_t i = size_t(y * MapSize + x);
            if (first.zoneSpecies[i] < 0 || last.zoneSpecies[i] < 0 || first.zoneSpecies[i] == last.zoneSpecies[i]) {
                continue;
            }
            ++out->grown;
            int32_t sx, sy;
            MvMapToScreen(&MainView, x, y, &sx, &sy);
            sx += MainView.originX - c.x1;
            sy += MainView.originY - c.y1;
            int differing = 0;
            for (int py = sy + hh / 2; py < sy + 2 * hh - hh / 2; ++py) {
                for (int px = sx - hw / 2; px < sx + hw / 2; ++px) {
                    if (px < 0 || py < 0 || px >= width || py >= height) continue;
                    const size_t at = size_t(py) * size_t(width) + size_t(px);
                    differing += first.pixels[at] != last.pixels[at];
                }
            }
            out->grownShown += differing > 0;
        }
    }
}

void RunFrame() { FrameUpdate(); }

int WorldMain(int, char**) {
    if (!SetGamePalette() || !OpenMainWindow()) return -1;
    FrameUpdateReset();
    TileOrientation = {1, 1};

    // The world first (the simulation's reset puts every seam back), then
    // the main view, which installs its painting.
    SimHarness h;
    HarnessStartOnHost(h, 50000000);
    HarnessBuildGrowingWorld(h);
    Result.built = true;
    Result.started = StartMainView();
    if (Result.started != 0) {
        HarnessStop();
        CloseMainWindow();
        return 0;
    }
    MainView.zoomShift = 1;   // half size: the zone area fills the window
    h.window = MainWindow;
    h.stepView = &MainView;
    h.frame = RunFrame;
    GameSpeed = 1;

    const Frame hellBefore = TakeFrame(PlaneHell);
    const Frame heavenBefore = TakeFrame(PlaneHeaven);
    Picture(hellBefore, "year-00");
    Picture(heavenBefore, "year-00");
    Result.tripTimeBefore = AverageTripTime;
    for (int year = 0; year < Years; ++year) {
        if (!HarnessRunYear(1)) break;
        ++Result.yearsRun;
    }
    Result.tripTimeAfter = AverageTripTime;
    Result.failedYearEnds = h.failedYearEnds;
    Result.failedRoadPasses = h.failedRoadPasses;
    const Frame hellAfter = TakeFrame(PlaneHell);
    const Frame heavenAfter = TakeFrame(PlaneHeaven);
    Picture(hellAfter, "year-30");
    Picture(heavenAfter, "year-30");
    Compare(hellBefore, hellAfter, &Result.realms[0]);
    Compare(heavenBefore, heavenAfter, &Result.realms[1]);

    HarnessStop();
    FreeTileSets();
    CloseMainWindow();
    return 0;
}

const Application WorldApplication = {WorldMain};

TEST(WorldViewTest, ZonesGrowVisiblyOverThirtyYears) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Outcome{};
    RandomSetSeed(1);
    const TrappedRun run = RunTrapped(&WorldApplication);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(Result.built);
    ASSERT_EQ(Result.started, 0) << "the tile sets of the generated resource file did not load";
    EXPECT_EQ(Result.yearsRun, Years);
    EXPECT_EQ(Result.failedYearEnds, 0);
    EXPECT_EQ(Result.failedRoadPasses, 0);
    EXPECT_EQ(Result.pictures, 4);
    EXPECT_NE(Result.tripTimeAfter, Result.tripTimeBefore) << "the trains ran";
    for (const Outcome::Realm& r : Result.realms) {
        EXPECT_GT(r.grown, 10);
        EXPECT_GE(r.grownShown * 10, r.grown * 9) << r.grownShown << " of " << r.grown << " grown buildings show it";
        EXPECT_GT(r.differing, 1000u);
    }
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
