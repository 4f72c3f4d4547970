// A player's script for the real game of either build on a disk too full
// for its save: a game "Old" (1111 pennies) is saved into slot 0, then the
// world changes (2222 pennies) and the player saves over it through the
// Save dialog (F5, Enter on the "Old" line, "Yes" to the overwrite question)
// while the host lets no file grow into the old save's last 4 KB page. The
// save is refused with the game's "What the..." box, the slot keeps the old
// file byte for byte, and the Load dialog loads it. The good save puts its
// file and its folder's names on the disk (the host's commits, counted).
// The limit leaves SIGXFSZ to the program, as a shell's `ulimit -f` does:
// the script is played in a child where the signal ends the process
// (tests/xfsz_child.h), so the save is refused only when the program's own
// start made such a write fail.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/dialogs/dialog.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/accounts.h"
#include "sim/year/scheduler.h"
#include "tests/save_stop_script.h"
#include "tests/file_bytes.h"
#include "tests/file_size_limit.h"

namespace fulldisk {

using savestop::After;
using savestop::AnswerUntil;
using savestop::GameIdle;
using savestop::PostCommand;
using savestop::ScriptStep;

// What the run saw.
struct Seen {
    std::string boxes;            // "title|text" of the game's questions, one a line
    std::string oldFile;          // the good save's bytes
    int fileCommits = -1, folderCommits = -1;   // during the good save
    bool slotKept = false, temporaryLeft = true;
    uint32_t loadedPennies = 0;
};
inline Seen& Look() {
    static Seen seen;
    return seen;
}

inline int WatchedQuestion(const char* title, const char* text, const char* labels) {
    Look().boxes += std::string(title) + "|" + text + "\n";
    return AskWithMessageBox(title, text, labels);
}

inline const char* const RefusedSave =
    "What the...|Vantrel was unable to save your game.  Check to be sure that you have enough disk space available "
    "and try again.";

// How often the game has refused a save so far.
inline size_t Refusals() {
    const std::string& boxes = Look().boxes;
    size_t n = 0;
    for (size_t at = boxes.find(RefusedSave); at != std::string::npos; at = boxes.find(RefusedSave, at + 1)) n++;
    return n;
}

// The player saves the changed world over "Old" through the Save dialog
// once `before` has run: F5, Enter on the selected line (the newest, "Old"),
// "Yes" to the overwrite question, "Yowza" to the refusal that must follow,
// the `refusal`-th.
inline void AddRefusedSaveOver(std::vector<ScriptStep>* s, std::function<void()> before, size_t refusal) {
    s->push_back(After(4, [before] {
        before();
        Pennies = {0, 2222};
        GameModified = 1;
        HlPressKey(VkF1 + 4);   // F5: the Save dialog
    }));
    s->push_back([] { return SaveDialogWindow() != nullptr; });
    s->push_back(After(10, [] { HlPressKey(13); }));
    s->push_back(AnswerUntil("yy", [refusal] {
        return Refusals() == refusal && !DlgIsOpen() && SaveDialogWindow() == nullptr;
    }));
}

// Room for a file of `bytes` but its last 4 KB page, as a disk that fills
// page by page holds it.
inline uint64_t OnePageShort(uint64_t bytes) { return (bytes - 1) / 4096 * 4096; }

// The script for the slot file `slot`; the run ends with `quit`'s steps.
inline std::vector<ScriptStep> FullDiskScript(const std::string& slot, const std::vector<ScriptStep>& quit) {
    std::vector<ScriptStep> s;
    auto limit = std::make_shared<std::unique_ptr<FileSizeLimit>>();
    s.push_back([] { return GameRunning != 0 && GameIdle(); });
    s.push_back(After(4, [] { PostCommand(CmdPause); }));
    s.push_back(After(4, [slot] {
        const int files = HlFileCommits(), folders = HlFolderCommits();
        savestop::SaveWith(1111, "Old");
        Look().fileCommits = HlFileCommits() - files;
        Look().folderCommits = HlFolderCommits() - folders;
        Look().oldFile = FileBytes(slot);
    }));
    // The disk fills: the save's last 4 KB page does not fit.
    AddRefusedSaveOver(
        &s,
        [limit] {
            *limit = std::make_unique<FileSizeLimit>(OnePageShort(Look().oldFile.size()), FileSizeLimit::LeaveSignal);
        },
        1);
    s.push_back(After(4, [limit, slot] {
        limit->reset();
        Look().slotKept = FileBytes(slot) == Look().oldFile;
        Look().temporaryLeft = std::filesystem::exists(slot.substr(0, slot.size() - 4) + ".tmp");
    }));
    // The Load dialog, "No" to saving first, Enter on the one line.
    s.push_back(After(10, [] { PostCommand(CmdLoadGame); }));
    s.push_back(AnswerUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(After(10, [] {
        Pennies = {0, 1};
        HlPressKey(13);
    }));
    s.push_back(GameIdle);
    s.push_back(After(4, [] { Look().loadedPennies = Pennies.low; }));
    s.insert(s.end(), quit.begin(), quit.end());
    return s;
}

// What the player must have met.
inline void ExpectTheOldGameKept() {
    EXPECT_EQ(Look().fileCommits, 1) << "the good save's file went to the disk";
    EXPECT_EQ(Look().folderCommits, 1) << "and its name";
    EXPECT_FALSE(Look().oldFile.empty());
    EXPECT_NE(Look().boxes.find(RefusedSave), std::string::npos) << Look().boxes;
    EXPECT_TRUE(Look().slotKept) << "the slot holds the old save byte for byte";
    EXPECT_FALSE(Look().temporaryLeft);
    EXPECT_EQ(Look().loadedPennies, 1111u) << "the old game loads";
}

}  // namespace fulldisk
