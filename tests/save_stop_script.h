// A player's script for the real game of either build, stopped in the
// middle of a save as a kill stops it and started again. Run 1 counts the
// steps of a save over an old one (every file operation of it is a step);
// every run r saves "Old" into slot 0 and then "New" with the program ended
// before step r of that save; the run after it opens the Load dialog, finds
// the one line and loads it with Enter. The worlds are told apart by their
// treasury: "Old" of run r holds 1000 + r pennies, "New" 2000 + r.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/widgets/list_box.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "sim/numbers/accounts.h"
#include "tests/save_stop_steps.h"
#include "view/map_view.h"

namespace savestop {

using ScriptStep = std::function<bool()>;

// What a run saw.
struct Seen {
    int lines = -1;         // lines of the Load dialog
    std::string line;       // its first line
    uint32_t pennies = 0;   // the treasury after the load (1: nothing loaded)
    int stepsOfASave = 0;   // counted in run 1
};
inline Seen& Look() {
    static Seen seen;
    return seen;
}

// Before a run: what it sees starts afresh, but for the steps of a save
// that run 1 counted.
inline void BeginRun() {
    const int steps = Look().stepsOfASave;
    Look() = Seen{};
    Look().stepsOfASave = steps;
}

// After run `run`: a run the stop ended has left the platform up, which
// stops now so that the next run starts afresh; the save files' operations
// and the slots are put back. Run 1 counted the steps of a save: the runs
// go on until each has been stopped before (`stopsTo`).
inline void EndRun(int run, int* stopsTo) {
    if (PlatformState == 1) SysShutdown();
    SaveFilesReset();
    SaveSlotsReset();
    if (run == 1) {
        ASSERT_GE(Look().stepsOfASave, 5) << "a save opens, writes, closes and renames twice";
        *stopsTo = Look().stepsOfASave;
    }
}

// The game's INI file with its saves in `saves`, written to `ini`.
inline void WriteStopIni(const std::string& generatedIni, const std::string& saves, const std::string& ini) {
    std::ifstream in(generatedIni);
    std::ofstream out(ini);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Save games", 0) != 0) out << line << "\n";
    }
    out << "Save games = " << saves << "\n";
}

inline void PostCommand(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

// Waits `idles` idles, then runs `then`.
inline ScriptStep After(int idles, std::function<void()> then) {
    return [then, idles, count = 0]() mutable {
        if (++count < idles) return false;
        then();
        return true;
    };
}

// Answers the boxes that come up (a letter each) until `done` holds.
inline ScriptStep AnswerUntil(std::string keys, std::function<bool()> done) {
    return [keys, done, next = size_t(0), count = 0]() mutable {
        if (done()) return true;
        if (++count % 3 == 0 && next < keys.size() && DlgIsOpen()) HlType(keys.substr(next++, 1).c_str());
        return false;
    };
}

inline bool GameIdle() {
    return SaveDialogWindow() == nullptr && PendingFileCommand == FileNone && !ModalBusy && !DlgIsOpen();
}

inline void SaveWith(uint32_t pennies, const char* name) {
    Pennies = {0, pennies};
    SaveFromMainView(0, name);
}

// The script of run `run` (from 1); runs up to `stopsTo` stop a save, the
// last one ends with `quit`'s steps.
// `picture` (when given) takes the Load dialog as the player sees it.
inline std::vector<ScriptStep> StopScript(int run, int stopsTo, const std::vector<ScriptStep>& quit,
                                          std::function<void(int run)> picture = nullptr) {
    std::vector<ScriptStep> s;
    s.push_back([] { return GameRunning != 0 && GameIdle(); });
    s.push_back(After(4, [] { PostCommand(CmdPause); }));
    if (run > 1) {
        // The Load dialog: its list, then Enter on the newest save.
        s.push_back(After(10, [] { PostCommand(CmdLoadGame); }));
        s.push_back(AnswerUntil("n", [] { return SaveDialogWindow() != nullptr; }));
        s.push_back(After(10, [run, picture] {
            if (picture) picture(run);
            Window* list = SaveDialogListWindow();
            char text[256] = {};
            Look().lines = list != nullptr ? int(WnSendMessage(list, list, MsgLbGetCount, 0, 0)) : -1;
            if (list != nullptr) WnSendMessage(list, list, MsgLbGetText, 0, reinterpret_cast<intptr_t>(text));
            Look().line = text;
            Pennies = {0, 1};
            HlPressKey(13);
        }));
        s.push_back(GameIdle);
        s.push_back(After(4, [] { Look().pennies = Pennies.low; }));
    }
    if (run <= stopsTo) {
        s.push_back(After(4, [run] {
            SaveWith(1000 + uint32_t(run), "Old");
            if (run == 1) {
                CountSteps(0);
                SaveWith(3000, "Counted");
                Look().stepsOfASave = StopCounting();
                SaveWith(1000 + uint32_t(run), "Old");
            }
            // The program ends before step `run` of this save.
            CountSteps(run);
            SaveWith(2000 + uint32_t(run), "New");
            StopCounting();
        }));
    }
    s.insert(s.end(), quit.begin(), quit.end());
    return s;
}

// What run `run` must have seen of the stop of the run before it.
inline void ExpectTheSlotLoaded(int run) {
    if (run <= 1) return;
    const uint32_t before = 1000 + uint32_t(run - 1), after = 2000 + uint32_t(run - 1);
    EXPECT_EQ(Look().lines, 1) << "the slot is in the Load list";
    EXPECT_TRUE(Look().pennies == before || Look().pennies == after)
        << "the slot loads, old or new (the treasury is " << Look().pennies << ")";
    EXPECT_NE(Look().line.find(Look().pennies == after ? "New" : "Old"), std::string::npos)
        << "the list names the save that loads: " << Look().line;
}

}  // namespace savestop
