// The control panel keeps up with the world. The real game runs a new world
// at the fastest tempo; in the middle of a year (after the planet's totals
// have rolled last year's EMBOs, before the year's end redraws the panel)
// the player saves with F5, and a year later loads that save with F2. What
// the panel showed as the file was written (the treasury, SOULs, Lost, EMBOs
// and soul rate lines, their letters: a line's colour says how it moved
// since it was last drawn) is what it shows for the loaded world.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/money.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"
#include "view/tools/status_panel.h"

namespace {

constexpr int KeyF2 = 113, KeyF5 = 116, KeyEnter = 13;

// The panel's lines of world figures, as rows within the panel: the
// treasury, then SOULs, Lost, EMBOs and the soul rate.
struct Line {
    const char* name;
    int top, bottom;
};
const Line kLines[] = {{"treasury", 18, 28}, {"SOULs", 359, 368}, {"Lost", 369, 379},
                       {"EMBOs", 380, 390},  {"soul rate", 391, 399}};
constexpr int LineLeft = 15, LineRight = 111;

// Which pixels of a line are letters (anything but the panel's background).
std::string Letters(const Line& line) {
    const Window* panel = GameWindows[GwControlPanel];
    std::string mask;
    if (panel == nullptr || panel->surface == nullptr) return mask;
    const Surface* s = panel->surface;
    for (int y = line.top; y <= line.bottom; ++y) {
        for (int x = LineLeft; x <= LineRight; ++x) {
            mask += s->pixels[y * s->pitch + x] != StatusBackground ? '#' : '.';
        }
    }
    return mask;
}

struct Moment {
    std::vector<std::string> letters;
    Money embos = {0, 0};        // the world's last-year EMBOs
    Money shownEmbos = {0, 0};   // the panel's
    uint32_t year = 0, phase = 0;
};
struct Seen {
    Moment written;   // as the save opens its file
    Moment loaded;    // once the load is done and the panel redrawn
    int writes = 0;
};
Seen Result;
std::string TestRoot, SaveFolder;

Moment Now() {
    Moment m;
    for (const Line& line : kLines) m.letters.push_back(Letters(line));
    m.embos = WorldPopulationLastYear;
    m.shownEmbos = StatusPanel.ShownEmbos;
    m.year = GameYear;
    m.phase = SimPhaseVar;
    return m;
}

FileHandle OpenWatched(const char* path, int mode) {
    const FileHandle file = FiOpen(path, mode);
    if (mode == 2 && file != nullptr) {
        Result.written = Now();
        ++Result.writes;
    }
    return file;
}

bool Idle() { return SaveDialogWindow() == nullptr && PendingFileCommand == FileNone && !ModalBusy; }

// Past the planet's totals (phase 20) and before the year's end: last
// year's EMBOs have rolled since the panel's yearly redraw.
bool MidYear() {
    switch (SimPhaseVar) {
    case 10: case 15: case 100: case 90: case 40: case 50: case 60: case 70: return true;
    default: return false;
    }
}

std::vector<std::function<bool()>> Steps() {
    std::vector<std::function<bool()>> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        UseSaveFolder(SaveFolder, TestRoot + "/vntrl.ini");
        WnPostEvent(MainWindow, MenuItem(CmdDemonicallyFast), MsgMenuCommand, CmdDemonicallyFast, 0);
    }));
    s.push_back([] { return GameYear >= 2 && MidYear() && GameSpeed == 1 && !ModalBusy; });
    s.push_back(PressStep(KeyF5));
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    s.push_back(Settle([] { HlType("Mid-year"); }, 10));
    s.push_back(Settle([] { HlPressKey(KeyEnter); }, 10));
    s.push_back([] { return Idle(); });
    s.push_back([] { return GameYear >= Result.written.year + 2 && !ModalBusy; });
    s.push_back(PressStep(KeyF2));
    // "Save Game Before Loading?" No; then Enter on the newest save.
    s.push_back([] { return AnswerOpenBox("n"); });
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    s.push_back(Settle([] { HlPressKey(KeyEnter); }, 10));
    s.push_back([] { return Idle(); });
    s.push_back(Settle([] {
        Result.loaded = Now();
        HlClose();
    }, 10));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

int64_t Value(Money m) { return MoneyToInt64(m); }

TEST(PanelFigures, WhatThePanelShowsAsAGameIsSavedMidYearIsWhatTheLoadedWorldShows) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    char pattern[] = "/tmp/vntrl-panel-figures-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    TestRoot = pattern;
    SaveFolder = TestRoot + "/saves";
    Result = Seen{};
    RandomSetSeed(23);
    SaveFiles.open = OpenWatched;
    ScriptedPlayer player;
    player.steps = Steps();
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    SaveSlotsReset();
    SaveFilesReset();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    ASSERT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    ASSERT_EQ(Result.writes, 1);
    EXPECT_EQ(Result.loaded.year, Result.written.year);
    EXPECT_EQ(Value(Result.loaded.embos), Value(Result.written.embos));
    // As the file was written, the panel showed the EMBOs being saved...
    EXPECT_EQ(Value(Result.written.shownEmbos), Value(Result.written.embos))
        << "year " << Result.written.year << " phase " << Result.written.phase;
    // ...in the letters the loaded world shows, and so every other figure.
    ASSERT_EQ(Result.loaded.letters.size(), Result.written.letters.size());
    for (size_t i = 0; i < Result.written.letters.size(); ++i) {
        EXPECT_NE(Result.written.letters[i].find('#'), std::string::npos) << kLines[i].name << " not drawn";
        EXPECT_EQ(Result.loaded.letters[i], Result.written.letters[i]) << "the " << kLines[i].name << " line";
    }
}

}  // namespace
