// Shared by the shell's tests: the whole platform on a fresh headless host
// with the generated resource file (fonts, palette, cursors, skins, tile
// sets, the loading plate and the balloon), the game's start-up run up to
// its main loop, and recorders behind the shell's seams: scripted answers to
// its questions, a player of the real save dialogs, and a log of what the later parts of the
// game were asked to do.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/seams/game_wiring.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "platform/ini/ini.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "sim/sim_reset.h"
#include "sim/world/realm.h"
#include "sim/year/new_world.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/drive_path.h"
#include "tests/platform/win32/platform_test_support.h"
#include "view/map_view.h"
#include "view/tools/panel_seams.h"
#include "view/view_seams.h"

namespace shelltest {

// What the shell asked and did through its seams, and what the scripts answer.
struct Recorder {
    std::deque<int> answers;            // to the questions, in order; 0 when none is left
    std::vector<std::string> questions; // "title|text"
    std::vector<std::string> labels;    // the labels of each question, '/'-separated
    std::deque<int> saveResults, loadResults;   // what the dialog player does: 1 save/load, 0 cancel
    std::vector<std::string> dialogs;   // "save", "load game", "load scenario", "delete"
    int newWorlds = 0;
    std::vector<int> badThings, tutorials, tools;
    std::vector<int> musicPolls;        // the countdown each poll was given
    int rotateTicks = 0, blinkTicks = 0;
    int stoppedSpeech = 0;
};
inline Recorder& Rec() {
    static Recorder recorder;
    return recorder;
}

inline int Next(std::deque<int>& q) {
    if (q.empty()) return 0;
    const int v = q.front();
    q.pop_front();
    return v;
}

inline int Ask(const char* title, const char* text, const char* labels) {
    Rec().questions.push_back(std::string(title ? title : "") + "|" + text);
    std::string all;
    for (const char* l = labels; *l; l += std::strlen(l) + 1) all += (all.empty() ? "" : "/") + std::string(l);
    Rec().labels.push_back(all);
    return Next(Rec().answers);
}
// The player of the real Save, Load and Delete dialogs, on the host's idle
// passes while one is open: it notes the dialog by its title and answers it
// with the next scripted result. 1 saves under a typed name into the first
// free slot (Save), takes the newest save (Load); 0 closes with Escape.
// Delete is always closed. The saves go to the folder GiveSaveFolder names.
inline const char* DialogName(const char* title) {
    static const struct {
        const char *title, *name;
    } names[] = {{"Save a Game", "save"},
                 {"Load a Game", "load game"},
                 {"Load a Scenario", "load scenario"},
                 {"Delete a Game", "delete"}};
    for (const auto& n : names) {
        if (std::strcmp(title, n.title) == 0) return n.name;
    }
    return title;
}
inline void PlayOpenDialog(void*) {
    Window* dialog = SaveDialogWindow();
    // One answer per open dialog: the keys of the last one are still queued.
    if (dialog == nullptr || HlQueueLength() != 0) return;
    const std::string name = DialogName(WnGetTextBuffer(dialog));
    Rec().dialogs.push_back(name);
    int result = 0;
    if (name == "save") result = Next(Rec().saveResults);
    else if (name == "load game" || name == "load scenario") result = Next(Rec().loadResults);
    if (result == 0) HlPressKey(27);
    else if (name == "save") HlType("Played\n");
    else HlPressKey(13);
}
inline void PlayDialogs() { HlSetIdleHook(PlayOpenDialog, nullptr); }
inline void StopPlayingDialogs() { HlSetIdleHook(nullptr, nullptr); }

inline void NewWorld() { ++Rec().newWorlds; }

// Installs the recorders; the rest of the seams keep their defaults.
inline void InstallRecorders() {
    Rec() = Recorder{};
    ShellQuestions.ask = Ask;
    ShellGame.startBadThing = [](int id) { Rec().badThings.push_back(id); };
    ShellGame.startTutorial = [](int lesson) { Rec().tutorials.push_back(lesson); };
    ShellGame.stopSpeech = [] { ++Rec().stoppedSpeech; };
    ShellGame.musicPoll = [](int32_t countdown) {
        Rec().musicPolls.push_back(countdown);
        return countdown;
    };
    ShellTools.selectTool = [](MapView*, int tool) { Rec().tools.push_back(tool); };
    ShellWindows.planetviewRotateTick = [] { ++Rec().rotateTicks; };
    ShellWindows.planetviewBlinkTick = [] { ++Rec().blinkTicks; };
    SimWorld.newWorld = NewWorld;
}

inline std::string GeneratedResourceFile() { return std::string(VNTRL_BINARY_DIR) + "/bin/VNTRL.000"; }

// The platform on the headless host from the generated resource file (and a
// local resource file the test may fill), the game started up to its loop.
class ShellTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(StartPlatform());
        InstallRecorders();
        ASSERT_EQ(GameStartUp(), 0);
        started_ = true;
    }
    void TearDown() override {
        if (started_) GameShutdown();
        SysShutdown();
        ShellSeamsReset();
        SimReset();
        ViewSeamsReset();
        ModalBusy = 0;
        HeadlessTest::TearDown();
    }
    // Starts the platform; `local` holds the local resource file's bytes.
    bool StartPlatform(const std::string& local = "") {
        std::error_code error;
        if (std::filesystem::file_size(GeneratedResourceFile(), error) == 0 || error) {
            ADD_FAILURE() << "no generated resource file " << GeneratedResourceFile();
            return false;
        }
        if (!local.empty()) dir_.Write("local.000", local);
        dir_.Write("vntrl.ini", IniText({{"CD Path", DrivePathOf(GeneratedResourceFile())},
                                         {"Resource file", dir_.DrivePath("local.000")},
                                         {"Heap size", "16384"},
                                         {"Resolution", "640x480"},
                                         {"Sound", "NONE"}}));
        std::strncpy(IniPath, dir_.DrivePath("vntrl.ini").c_str(), sizeof IniPath - 1);
        SimReset();
        ShellSeamsReset();
        ViewSeamsReset();
        // What the game main wires, but for the shell's and the control
        // panel's own entries: a test of the start-up runs without the front
        // end, the audio and the panel unless it puts them in.
        WireGameSeams();
        ShellSeamsReset();
        PanelSeamsReset();
        GameModified = 0;
        if (SysInitialize() != 0) {
            ADD_FAILURE() << "the platform did not start";
            return false;
        }
        return true;
    }

    // "Save games" names the test's own folder, which holds one save of a
    // new world in slot 0 for the Load dialog to find.
    void GiveSaveFolder() {
        std::filesystem::create_directories(dir_.File("saves"));
        ASSERT_EQ(IniSetString(dir_.DrivePath("saves").c_str(), "Save games"), 1);
        SaveSlotsReset();
        ::NewWorld();
        ASSERT_EQ(SaveFromMainView(0, "Kept"), 1);
    }
    // The saved games in that folder.
    int SavesInFolder() const {
        int count = 0;
        std::error_code error;
        for (const auto& f : std::filesystem::directory_iterator(dir_.File("saves"), error)) {
            count += f.path().extension() == ".vnf" ? 1 : 0;
        }
        return count;
    }

    // Runs main-loop passes.
    static void Passes(int n) {
        for (int i = 0; i < n; ++i) MainLoopPass();
    }
    static void Command(int id) { WnSendMessage(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }
    static void Type(int character) { WnSendMessage(MainWindow, MainWindow, MsgChar, character, 0); }
    static void Key(int key) { WnSendMessage(MainWindow, MainWindow, MsgKeyDown, key, 0); }

    TempDir dir_;
    bool started_ = false;
};

// The game started up with the real Save, Load and Delete dialogs played
// on the host's idle passes, saving into and loading from the test's own
// folder.
class DialogPlayingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        GiveSaveFolder();
        PlayDialogs();
    }
    void TearDown() override {
        StopPlayingDialogs();
        ShellTest::TearDown();
    }
};

}  // namespace shelltest
