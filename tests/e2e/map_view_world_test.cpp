// The map view end to end: a small application on the real platform
// start-up and the generated resource file (palette 33 and the 29 tile sets)
// starts the main view as the game does, lays a test world holding every
// family of tiles on the three planes, and draws it at every zoom and
// orientation into the main window. Every frame is checked for holes in the
// realms, and after partial repaints (cells changed, actors and tile
// animations on the 125 ms tick, scrolling) it must equal a full repaint.
// The frames are written as PNG files to view-pictures/ in the build folder,
// so that a person can look at the art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/tile_animations.h"
#include "sim/numbers/random.h"
#include "sim/structures/auto_tiling.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "tests/e2e/e2e_support.h"
#include "view/camera.h"
#include "view/cell_redraw.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tile_images.h"
#include "view/tile_set_loading.h"
#include "view/tile_sets.h"
#include "view/view_draw.h"

namespace {

// ---------------------------------------------------------------- the world

// Structures of every tile of a set, packed in shelves from the front row
// of the plane backwards, a road along each shelf.
struct Shelf {
    int x = 2, y = 97, depth = 0;
    int placed = 0, missed = 0;
};

void PlaceAllOf(Shelf* shelf, int genus, bool realm) {
    const int count = int(TileSetSlots[genus].count);
    for (int t = 1; t <= count; ++t) {
        const TileImage* image = TsImage(genus, t);
        if (image == nullptr || image->slices == nullptr || image->side < 1 || image->side > 7) continue;
        const int n = image->side;
        if (shelf->x + n > 97) {
            // A road in front of the finished shelf, then the next shelf.
            shelf->y -= shelf->depth + 1;
            shelf->x = 2;
            shelf->depth = 0;
            for (int x = 1; x < 99; ++x) PlaceFootprint(x, shelf->y + 1, GenusRoad, RealmRoadBase, 1, realm);
        }
        if (shelf->y - n + 1 < 30) {
            ++shelf->missed;
            continue;
        }
        PlaceFootprint(shelf->x, shelf->y, genus, t - 1, n, realm);
        shelf->x += n + 1;
        if (n > shelf->depth) shelf->depth = n;
        ++shelf->placed;
    }
}

// Land, a lake with shores and surf, a road grid with every junction and
// traffic class, and every structure set; realm-coloured by the plane.
void BuildRealm(int plane, Shelf* shelf) {
    SelectPlane(nullptr, plane);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) PlaceFootprint(x, y, GenusLand, 0, 1, true);
    }
    const int base = RealmWaterBase;
    for (int x = 30; x < 55; ++x) {
        for (int y = 4 + (x % 4); y < 24 - (x % 3); ++y) PlaceFootprint(x, y, GenusWater, base - 3 + (x + y) % 4, 1, true);
    }
    RetileAllWater();
    // Frozen and blue ground: terrain that covers its whole diamond.
    for (int x = 58; x < 97; ++x) {
        for (int y = 2; y < 27; ++y) PlaceFootprint(x, y, GenusLand, (x / 5 + y / 4) % 3 == 0 ? 12 : 10, 1, true);
    }
    PlaceFootprint(40, 14, GenusWater, 52, 2, true);
    PlaceFootprint(44, 12, GenusWater, 57, 2, true);
    // A road grid: crossings, tees, corners, ends, straights both ways.
    for (int x = 4; x <= 24; ++x) {
        for (int y : {4, 10, 16, 22}) PlaceFootprint(x, y, GenusRoad, RealmRoadBase, 1, true);
    }
    for (int y = 4; y <= 22; ++y) {
        for (int x : {4, 12, 20}) PlaceFootprint(x, y, GenusRoad, RealmRoadBase, 1, true);
    }
    PlaceFootprint(8, 25, GenusRoad, RealmRoadBase, 1, true);
    for (int x = 4; x <= 24; ++x) TileWrite32(TileAt(x, 10), RoadTraffic, 5000);     // used
    for (int x = 4; x <= 24; ++x) TileWrite32(TileAt(x, 16), RoadTraffic, 200000);   // busy
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) AutoTileRoadOrTrack(x, y, 0, 1, 0);
    }
    const int zones = plane == PlaneHell ? GenusHellZone : GenusHeavenZone;
    for (int genus : {zones, 3, 4, 5, 7, 8, 9, 10, 13, 19, 29, 30}) PlaceAllOf(shelf, genus, true);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (GetGenus(x, y) == GenusRoad && y > 29) AutoTileRoadOrTrack(x, y, 0, 1, 0);
        }
    }
}

void BuildKarma() {
    SelectPlane(nullptr, PlaneKarma);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) PlaceFootprint(x, y, GenusLand, 1, 1, false);
    }
    for (int x = 20; x <= 80; ++x) PlaceFootprint(x, 40, GenusTrack, 0, 1, false);
    for (int y = 30; y <= 70; ++y) PlaceFootprint(30, y, GenusTrack, 0, 1, false);
    for (int y = 30; y <= 70; ++y) PlaceFootprint(70, y, GenusTrack, 0, 1, false);
    for (int x = 30; x <= 70; ++x) PlaceFootprint(x, 70, GenusTrack, 0, 1, false);
    PlaceFootprint(35, 43, GenusKStation, 0, 3, false);
    PlaceFootprint(60, 39, GenusKStation, 1, 3, false);
    PlaceFootprint(71, 60, GenusPortal, 0, 3, false);
    PlaceFootprint(49, 50, GenusRock, 0, 2, false);   // the Karma centre
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) AutoTileRoadOrTrack(x, y, 0, 0, 0);
    }
    // The Karma centre's animation, and link marks under it.
    MvAddTileAnim(&MainView, 49, 50, 0, 8, 6, PlaneKarma, 2, 0);
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(nullptr, plane);
        for (int x = 49; x <= 50; ++x) {
            for (int y = 49; y <= 50; ++y) CellSetBits(x, y, CellTrackShadow);
        }
    }
}

// Tints and overlays on a few structures of each realm.
void MarkEffects() {
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(nullptr, plane);
        int marked = 0;
        for (int y = 99; y >= 30 && marked < 40; --y) {
            for (int x = 0; x < 100 && marked < 40; ++x) {
                const int genus = GetGenus(x, y);
                if (genus == GenusLand || genus == GenusRoad || genus == GenusPart || genus == GenusWater) continue;
                const uint32_t bits[] = {CellFrozen, CellAlert, CellDamaged, CellUnderAttack, CellAlert | CellDamaged};
                const int n = StructureSize(x, y);
                for (int fx = x; fx < x + n && fx < 100; ++fx) {
                    for (int fy = y - n + 1; fy <= y; ++fy) {
                        if (fy >= 0) CellSetBits(fx, fy, bits[marked % 5]);
                    }
                }
                ++marked;
            }
        }
    }
}

// Sprites of every actor kind, some of them moving.
void SpawnActors() {
    struct Spawn {
        int x, y, kind, frame, dx, dy, delay, plane;
    } spawns[] = {
        {36, 12, ActorBoat, 36, 0, 0, 3, PlaneHell},   {42, 16, ActorBoat, 44, 0, 0, 3, PlaneHeaven},
        {20, 50, ActorBird, 0, 1, 0, 0, PlaneHeaven},  {22, 60, ActorBat, 0, 1, 0, 0, PlaneHell},
        {60, 28, ActorMonster, 2, 0, 0, 1, PlaneHell}, {65, 28, ActorCameo, 0, 0, 0, 1, PlaneHeaven},
        {14, 28, ActorExplosion, 2, 0, 0, 1, PlaneHell}, {70, 28, 24, 0, 0, 0, 2, PlaneHell},
        {75, 28, 25, 0, 0, 0, 2, PlaneHeaven},         {80, 28, 26, 0, 0, 0, 2, PlaneHeaven},
        {86, 28, 27, 0, 0, 0, 2, PlaneHell},           {50, 45, ActorTrainCar, 0, 1, 0, 0, PlaneKarma},
    };
    for (const Spawn& s : spawns) {
        const TileImage* image = TsImage(s.kind, s.frame + 1);
        if (image == nullptr) continue;
        MvSpawnActor(s.x, s.y, s.kind, s.frame, s.dx, s.dy, s.delay, -image->side, s.plane, 0, -1, 20, 1);
    }
}

// ---------------------------------------------------------------- the application

struct Orientation {
    const char* name;
    int value;
};
const Orientation kOrientations[] = {{"north", ViewNorth}, {"east", ViewEast}, {"south", ViewSouth}, {"west", ViewWest}};
struct ZoomLevel {
    const char* name;
    uint32_t shift, magnify;
};
const ZoomLevel kZoomLevels[] = {{"2x", 0, 1}, {"1x", 0, 0}, {"half", 1, 0}, {"quarter", 2, 0}, {"eighth", 3, 0}};

struct Outcome {
    int started = -2;
    int placed = 0, missed = 0;
    int frames = 0, pictures = 0;
    std::vector<std::string> holes;      // frames with background inside a realm
    std::vector<std::string> smears;     // partial repaints that differ from a full one
    std::vector<std::string> screens;    // screens that differ from the window's surface
    int actorsLinked = 0;
    long solidPixels = 0;   // pixels of solid ground looked at for holes
};
Outcome Result;

void FullRepaint() {
    const Rect& c = MainWindow->clientRect;
    RedrawViewRect(MainWindow, ScrollX, ScrollY, c.x1, c.y1, c.x2 - c.x1 + 1, c.y2 - c.y1 + 1);
    WnInvalidate(MainWindow, nullptr);
}

// The current surface against a full repaint of the same state.
void CheckAgainstFull(const std::string& what) {
    const std::vector<uint8_t> partial = MainClientPixels();
    FullRepaint();
    const std::vector<uint8_t> full = MainClientPixels();
    size_t differing = 0;
    for (size_t i = 0; i < full.size(); ++i) differing += partial[i] != full[i];
    if (differing != 0) Result.smears.push_back(what + ": " + std::to_string(differing) + " pixels");
}

// Terrain whose pictures cover their whole diamond: frozen and blue ground
// and water. (Undeveloped land shows the void through its grid.)
bool Solid(int x, int y) {
    if (!OnMap(x, y)) return false;
    const int genus = GetGenus(x, y), species = GetSpecies(x, y);
    return (genus == GenusLand && (species == 10 || species == 12)) || (genus == GenusWater && species < 52);
}

// Background inside solid ground: a cell whose neighbours within two steps
// are solid too must show no void in the middle of its diamond.
void CheckHoles(const std::string& what) {
    const std::vector<uint8_t> frame = MainClientPixels();
    const Rect& c = MainWindow->clientRect;
    const int width = c.x2 - c.x1 + 1, height = c.y2 - c.y1 + 1;
    int holes = 0, looked = 0;
    const int entry = MainView.plane;
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(&MainView, plane);
        const int hw = ViewScale(&MainView, 16), hh = ViewScale(&MainView, 8);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                bool inside = true;
                for (int dy = -2; dy <= 2 && inside; ++dy) {
                    for (int dx = -2; dx <= 2 && inside; ++dx) inside = Solid(x + dx, y + dy);
                }
                if (!inside) continue;
                int32_t sx, sy;
                MvMapToScreen(&MainView, x, y, &sx, &sy);
                sx += MainView.originX - c.x1;
                sy += MainView.originY - c.y1;
                // The middle half of the diamond.
                for (int py = sy + hh / 2; py < sy + 2 * hh - hh / 2; ++py) {
                    const int half = (py - sy < hh ? py - sy : 2 * hh - (py - sy)) * hw / hh / 2;
                    for (int px = sx - half; px < sx + half; ++px) {
                        if (px < 0 || py < 0 || px >= width || py >= height) continue;
                        ++looked;
                        holes += frame[size_t(py) * size_t(width) + size_t(px)] == ViewBackground;
                    }
                }
            }
        }
    }
    SelectPlane(&MainView, entry);
    if (holes != 0) Result.holes.push_back(what + ": " + std::to_string(holes) + " of " + std::to_string(looked));
    Result.solidPixels += looked;
}

void Picture(const std::string& name) {
    if (WriteClientPicture("view-pictures", name, MainClientPixels())) ++Result.pictures;
}

// The window's surface reached the screen.
void CheckScreen(const std::string& what) {
    int width = 0, height = 0, pitch = 0;
    const uint8_t* frame = HlFrame(&width, &height, &pitch);
    const std::vector<uint8_t> client = MainClientPixels();
    const Rect& c = MainWindow->clientRect;
    Rect screenRect = c;
    WnToScreenRect(MainWindow, &screenRect);
    size_t differing = 0;
    for (int y = 0; y <= c.y2 - c.y1; ++y) {
        for (int x = 0; x <= c.x2 - c.x1; ++x) {
            differing += frame[size_t(screenRect.y1 + y) * size_t(pitch) + size_t(screenRect.x1 + x)] !=
                         client[size_t(y) * size_t(c.x2 - c.x1 + 1) + size_t(x)];
        }
    }
    if (differing != 0) Result.screens.push_back(what + ": " + std::to_string(differing));
}

int ViewMain(int, char**) {
    if (!SetGamePalette() || !OpenMainWindow()) return -1;
    WorldModelReset();
    ActorsReset();
    TileAnimationsReset();
    FrameUpdateReset();
    TileOrientation = {1, 1};
    Result.started = StartMainView();
    if (Result.started != 0) {
        CloseMainWindow();
        return 0;
    }

    Shelf hell, heaven;
    BuildRealm(PlaneHell, &hell);
    BuildRealm(PlaneHeaven, &heaven);
    BuildKarma();
    MarkEffects();
    SpawnActors();
    Result.placed = hell.placed + heaven.placed;
    Result.missed = hell.missed + heaven.missed;
    GameSpeed = 1;

    // Every zoom and orientation, over each realm's structures and over the
    // Karma plane between them.
    const struct {
        const char* name;
        int plane, x, y;
    } sights[] = {{"hell", PlaneHell, 50, 60},       {"heaven", PlaneHeaven, 50, 60},
                  {"karma", PlaneKarma, 50, 50},     {"hell-terrain", PlaneHell, 45, 14},
                  {"heaven-terrain", PlaneHeaven, 45, 14}};
    for (const ZoomLevel& zoom : kZoomLevels) {
        MainView.zoomShift = zoom.shift;
        MainView.magnify = zoom.magnify;
        for (const Orientation& o : kOrientations) {
            TurnViewTo(o.value);
            for (const auto& sight : sights) {
                CentreViewOnTile(sight.plane, sight.x, sight.y);
                const std::string name = std::string(sight.name) + "-" + zoom.name + "-" + o.name;
                FrameUpdate();   // the dirty view repainted whole
                ++Result.frames;
                CheckHoles(name);
                CheckScreen(name);
                Picture(name);
            }
        }
    }

    // Partial repaints at full size facing east: ticks of actors and tile
    // animations, then cells changed and scrolling.
    MainView.zoomShift = 0;
    MainView.magnify = 0;
    TurnViewTo(ViewEast);
    CentreViewOnTile(PlaneHeaven, 30, 50);
    FrameUpdate();
    for (int tick = 0; tick < 12; ++tick) {
        HlAdvance(130);
        FrameUpdate();
        CheckAgainstFull("tick " + std::to_string(tick));
    }
    for (const Actor& a : Actors) Result.actorsLinked += a.plane != 0 && a.plane != ActorPlaneParked && a.side > 0;
    CentreViewOnTile(PlaneKarma, 50, 50);
    FrameUpdate();
    for (int tick = 0; tick < 8; ++tick) {
        HlAdvance(130);
        FrameUpdate();
        CheckAgainstFull("karma tick " + std::to_string(tick));
    }
    // Structures demolished and built, repainted cell by cell.
    CentreViewOnTile(PlaneHell, 50, 70);
    FrameUpdate();
    SelectPlane(&MainView, PlaneHell);
    int changes = 0;
    for (int y = 90; y >= 40 && changes < 12; y -= 7) {
        for (int x = 10; x < 90 && changes < 12; x += 13) {
            int ox, oy;
            if (!CellOwner(x, y, &ox, &oy)) continue;
            const int genus = GetGenus(ox, oy), species = GetSpecies(ox, oy);
            if (genus == GenusLand || genus == GenusRoad) continue;
            const int n = StructureSize(ox, oy);
            for (int fx = ox; fx < ox + n; ++fx) {
                for (int fy = oy - n + 1; fy <= oy; ++fy) PlaceFootprint(fx, fy, GenusLand, 0, 1, true);
            }
            MvRedrawCell(&MainView, MainWindow, ox, oy, n, 0, genus, species + 1, 1);
            ++changes;
        }
    }
    PlaceFootprint(60, 75, GenusHellZone, 12, 3, true);
    MvRedrawCell(&MainView, MainWindow, 60, 75, 3, 0, 0, 0, 1);
    CheckAgainstFull("cells changed");
    const int32_t moves[][2] = {{40, 0}, {0, -30}, {-25, 18}, {7, 7}, {-3000, 0}, {0, 900}};
    for (const auto& m : moves) {
        ScrollMainView(MainWindow, m[0], m[1]);
        CheckAgainstFull("scroll " + std::to_string(m[0]) + "," + std::to_string(m[1]));
    }
    CheckScreen("after the repaints");

    FreeTileSets();
    CloseMainWindow();
    return 0;
}

const Application ViewApplication = {ViewMain};

TEST(MapViewWorldTest, EveryFamilyOfTilesDrawsAtEveryZoomAndOrientation) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Outcome{};
    RandomSetSeed(1);
    const TrappedRun run = RunTrapped(&ViewApplication);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(Result.started, 0) << "the tile sets of the generated resource file did not load";
    EXPECT_GT(Result.placed, 300);
    EXPECT_EQ(Result.missed, 0);
    EXPECT_EQ(Result.frames, 5 * 4 * 5);
    EXPECT_EQ(Result.pictures, Result.frames);
    for (const std::string& h : Result.holes) ADD_FAILURE() << "holes in " << h;
    for (const std::string& s : Result.smears) ADD_FAILURE() << "smear after " << s;
    for (const std::string& s : Result.screens) ADD_FAILURE() << "screen differs from the window: " << s;
    EXPECT_GE(Result.actorsLinked, 8);
    EXPECT_GT(Result.solidPixels, 100000);
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
