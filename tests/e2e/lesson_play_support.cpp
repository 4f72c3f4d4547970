#include "tests/e2e/lesson_play_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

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

const MapCell* CellsOf(int plane) {
    return plane == PlaneHell ? HellCells : plane == PlaneHeaven ? HeavenCells : KarmaCells;
}

// A game window's name when w is it or one of its children.
std::string GameWindowName(Window* w) {
    const struct {
        int row;
        const char* name;
    } rows[] = {{GwGraphview, "graphview"}, {GwMapview, "mapview"}, {GwMicroview, "microview"}};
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
    if (w->parent == ControlPanel.Panel && w != ControlPanel.Chooser) return "button " + std::to_string(WgGetId(w));
    if (w == ControlPanel.Chooser) return "chooser";
    if (MnIsEntry(w)) return "menu " + std::to_string(int32_t(WnGetWord(w, MnWordCommand)));
    if (w == MainWindow) {
        WnToWindowPoint(MainWindow, &x, &y);
        const int plane = PlaneAtScreenY(x, y);
        SelectPlane(&MainView, plane);
        int tx = 0, ty = 0;
        MvScreenToMap(&MainView, x, y, &tx, &ty);
        return "tile " + std::to_string(plane) + "," + std::to_string(tx) + "," + std::to_string(ty);
    }
    const std::string game = GameWindowName(w);
    if (!game.empty()) return game;
    return "window " + std::string(WnGetTextBuffer(w) != nullptr ? WnGetTextBuffer(w) : "?");
}

uint64_t LessonComparableState() { return ComparableSavedState(); }

LessonTile LessonCentreTile() {
    const Rect& c = MainWindow->clientRect;
    int plane = 0, x = 0, y = 0;
    ScreenToTile(c.x1 + ((c.x2 - c.x1 + 1) >> 1), (c.y2 - c.y1 + 1) >> 1, &plane, &x, &y);
    return {uint32_t(plane), uint32_t(x), uint32_t(y)};
}

int LessonGenusAt(int plane, int x, int y) {
    if (x < 0 || y < 0 || x >= MapSize || y >= MapSize) return -1;
    return GenusOf(CellsOf(plane)[y * MapSize + x]);
}

bool LessonGenusNear(int plane, int genus, int x, int y) {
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
        if (IsZoneGenus(GenusOf(cells[i]))) kinds.insert(int((cells[i] & CellSpeciesMask) >> CellSpeciesShift));
    }
    return int(kinds.size());
}

TrappedRun PlayLessonSteps(std::vector<std::function<bool()>> steps, std::string* root) {
    char pattern[] = "/tmp/vntrl-lesson-XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    *root = pattern;
    std::filesystem::create_directories(*root + "/saves");
    RandomSetSeed(40);
    ShellSeamsReset();
    ScriptedPlayer player;
    player.steps = std::move(steps);
    player.maxIdles = 3000000;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    SaveSlotsReset();
    Autopilot.watch = nullptr;
    Tutorial.box = nullptr;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    std::error_code ignored;
    std::filesystem::remove_all(*root, ignored);
    return run;
}
