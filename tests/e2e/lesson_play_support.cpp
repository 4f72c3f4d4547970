/*
 * Gives the lesson tests their shared helpers over the running game. LessonPressName hit-tests a
 * screen point and names what lies under it. The genus and zone helpers read a plane's map cells
 * directly. LessonStalePixels compares the screen frame with the main window's surface wherever no
 * other window or the pointer covers it. PlayLessonSteps runs the real game through the scripted
 * steps in a fresh temporary save folder, resets the seams and hooks afterwards, and deletes the
 * folder.
 */
#include "tests/e2e/lesson_play_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "platform/menus/menu.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "advisors/tutorial/autopilot.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/world/world_model.h"
#include "tests/e2e/comparable_state.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

// Any plane other than PlaneHell or PlaneHeaven reads the karma cells.
const MapCell* CellsOf(int plane) {
    return plane == PlaneHell ? HellCells : plane == PlaneHeaven ? HeavenCells : KarmaCells;
}

// A game window's name when w is it or one of its children.
std::string GameWindowName(Window* w) {
    const struct {
        int row;
        const char* name;
    } rows[] = {{GwGraphview, "graphview"}, {GwMapview, "mapview"}, {GwMicroview, "microview"}};
    // The rows are tried in order, skipping windows not yet created. The first game window that is
    // w itself or one of w's ancestors names it, and a descendant adds its widget id.
    for (const auto& r : rows) {
        Window* game = GameWindows[r.row];
        if (game == nullptr) continue;
        if (w == game) return r.name;
        for (Window* p = w->parent; p != nullptr; p = p->parent) {
            if (p == game) return std::string(r.name) + " " + std::to_string(WgGetId(w));
        }
    }
    return "";
}

}  // namespace

std::string LessonPressName(int32_t x, int32_t y) {
    Window* w = WnHitTest(x, y);
    if (w == nullptr) return "nothing";
    // The chooser is a child of the panel too, so it is excluded here; every other direct child of
    // the panel is named by its widget id.
    if (w->parent == ControlPanel.Panel && w != ControlPanel.Chooser) return "button " + std::to_string(WgGetId(w));
    if (w == ControlPanel.Chooser) return "chooser";
    if (MnIsEntry(w)) return "menu " + std::to_string(int32_t(WnGetWord(w, MnWordCommand)));
    if (w == MainWindow) {
        // The point becomes window-relative, and the view switches to the plane under it, so
        // MvScreenToMap converts the point against that plane.
        WnToWindowPoint(MainWindow, &x, &y);
        const int plane = PlaneAtScreenY(x, y);
        SelectPlane(&MainView, plane);
        int tx = 0, ty = 0;
        MvScreenToMap(&MainView, x, y, &tx, &ty);
        return "tile " + std::to_string(plane) + "," + std::to_string(tx) + "," + std::to_string(ty);
    }
    const std::string game = GameWindowName(w);
    if (!game.empty()) return game;
    // A window with no text buffer gives "window ?".
    return "window " + std::string(WnGetTextBuffer(w) != nullptr ? WnGetTextBuffer(w) : "?");
}

uint64_t LessonComparableState() { return ComparableSavedState(); }

LessonTile LessonCentreTile() {
    const Rect& c = MainWindow->clientRect;
    int plane = 0, x = 0, y = 0;
    // The centre x adds x1 to half the width (x1 0, x2 639 gives 320); y is half the height with
    // no y1 offset.
    ScreenToTile(c.x1 + ((c.x2 - c.x1 + 1) >> 1), (c.y2 - c.y1 + 1) >> 1, &plane, &x, &y);
    return {uint32_t(plane), uint32_t(x), uint32_t(y)};
}

int LessonGenusAt(int plane, int x, int y) {
    // Off-map coordinates give -1, which matches no genus, so a search near the edge just finds
    // nothing there.
    if (x < 0 || y < 0 || x >= MapSize || y >= MapSize) return -1;
    return GenusOf(CellsOf(plane)[y * MapSize + x]);
}

bool LessonGenusNear(int plane, int genus, int x, int y) {
    // Scans the 7 by 7 square centred on (x, y), 49 cells.
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            if (LessonGenusAt(plane, x + dx, y + dy) == genus) return true;
        }
    }
    return false;
}

int LessonZoneKinds(int plane) {
    const MapCell* cells = CellsOf(plane);
    std::set<int> kinds;
    for (int i = 0; i < MapTiles; ++i) {
        // Only zone cells count, and the set keeps each species once, so repeats of a zone kind
        // add nothing.
        if (IsZoneGenus(GenusOf(cells[i]))) kinds.insert(int((cells[i] & CellSpeciesMask) >> CellSpeciesShift));
    }
    return int(kinds.size());
}

// Pixels of the screen that show the main window's own surface, but differ
// from it: where the main window is the topmost window (no other visible
// window and not the pointer lies over the pixel) the screen must be what the
// main window holds.
int LessonStalePixels() {
    const std::vector<uint8_t> frame = ScreenFrame();
    // -1 means nothing could be compared, which is distinct from zero stale pixels.
    if (frame.empty() || MainWindow == nullptr || MainWindow->surface == nullptr) return -1;
    std::vector<uint8_t> covered(size_t(ScreenWidth) * size_t(ScreenHeight), 0);
    // The bounds are inclusive and clipped to the screen on every side.
    auto cover = [&covered](int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
        for (int32_t y = y1 < 0 ? 0 : y1; y <= y2 && y < ScreenHeight; ++y) {
            for (int32_t x = x1 < 0 ? 0 : x1; x <= x2 && x < ScreenWidth; ++x) covered[size_t(y) * ScreenWidth + x] = 1;
        }
    };
    std::function<void(Window*)> walk = [&](Window* first) {
        for (Window* w = first; w != nullptr; w = w->next) {
            // An invisible window is skipped together with all its children.
            if (!WnIsVisible(w)) continue;
            if (w != MainWindow) {
                int32_t x = 0, y = 0;
                WnToScreenPoint(w, &x, &y);
                // The main window itself is never covered, but its visible children are, through
                // the recursion.
                cover(x, x + w->rect.x2 - w->rect.x1, y, y + w->rect.y2 - w->rect.y1);
            }
            // Children may reach past their parent (the panel's chooser).
            walk(w->firstChild);
        }
    };
    walk(DesktopWindow->firstChild);
    int32_t px = 0, py = 0;
    MsGetPosition(&px, &py);
    // A 65 by 65 square around the pointer is excluded, because the cursor's image is drawn there.
    cover(px - 32, px + 32, py - 32, py + 32);
    int32_t ox = 0, oy = 0;
    WnToScreenPoint(MainWindow, &ox, &oy);
    const Surface* s = MainWindow->surface;
    const Rect& c = MainWindow->clientRect;
    int stale = 0;
    for (int32_t y = c.y1; y <= c.y2; ++y) {
        for (int32_t x = c.x1; x <= c.x2; ++x) {
            const int32_t sx = x + ox, sy = y + oy;
            if (sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight) continue;
            if (covered[size_t(sy) * ScreenWidth + sx] != 0) continue;
            stale += frame[size_t(sy) * ScreenWidth + sx] != s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
        }
    }
    return stale;
}

TrappedRun PlayLessonSteps(std::vector<std::function<bool()>> steps, std::string* root) {
    // mkdtemp fills in the XXXXXX in place, and *root is set before the run so the steps can build
    // save paths from it.
    char pattern[] = "/tmp/vntrl-lesson-XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    *root = pattern;
    std::filesystem::create_directories(*root + "/saves");
    // A fixed seed makes every run of a lesson repeat the same game.
    RandomSetSeed(40);
    ShellSeamsReset();
    ScriptedPlayer player;
    player.steps = std::move(steps);
    player.maxIdles = 3000000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    // Resetting after the run keeps the hooks a test installed out of the next test.
    ShellSeamsReset();
    SaveSlotsReset();
    Autopilot.watch = nullptr;
    Tutorial.box = nullptr;
    // Every step must have returned true; otherwise this reports the index where the script
    // stalled.
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    std::error_code ignored;
    // The error_code overload makes a failed removal quiet instead of throwing.
    std::filesystem::remove_all(*root, ignored);
    return run;
}
