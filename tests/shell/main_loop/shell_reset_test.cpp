// ResetShell puts every module's state back to its start: each state record
// on its own list is scribbled over and found again as ResetShell left it
// the first time. A record whose reset does not cover it keeps the scribble.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/audio/game_audio.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/savegame/save_dialog_state.h"

#include "tests/reset_records.h"

namespace {

TEST(ShellResetTest, EveryRecordOnTheListComesBackToItsStart) {
    ResetShell();
    std::vector<std::vector<unsigned char>> start;
    int records = 0;
    for (int i = 0; i < ShellModuleResetCount; ++i) {
        const ShellModuleReset& m = ShellModuleResets[i];
        const unsigned char* b = static_cast<const unsigned char*>(m.state);
        start.emplace_back(b, b + m.size);
        records += m.state != nullptr;
    }
    EXPECT_GT(records, 0);
    for (int i = 0; i < ShellModuleResetCount; ++i) {
        if (ShellModuleResets[i].state != nullptr) {
            std::memset(ShellModuleResets[i].state, 0xA5, ShellModuleResets[i].size);
        }
    }
    ResetShell();
    for (int i = 0; i < ShellModuleResetCount; ++i) {
        const ShellModuleReset& m = ShellModuleResets[i];
        if (m.state == nullptr) continue;
        EXPECT_EQ(0, std::memcmp(start[size_t(i)].data(), m.state, m.size))
            << m.module << " keeps a value ResetShell did not put back";
    }
}

// The game's audio and the save dialog were left out of the start-up's reset
// once: both are on the list now.
TEST(ShellResetTest, TheAudioAndTheSaveDialogAreReset) {
    GameAudio.effectsOn = 0;
    SaveDialogNow.result = 7;
    ResetShell();
    EXPECT_EQ(GameAudioState{}.effectsOn, GameAudio.effectsOn);
    EXPECT_EQ(0, SaveDialogNow.result);
}

// A record the shell's sources reset is on the list, so its reset runs and
// the test above scribbles over it.
TEST(ShellResetTest, EveryRecordItsSourcesResetIsOnTheList) {
    std::set<std::string> listed;
    for (int i = 0; i < ShellModuleResetCount; ++i) {
        if (ShellModuleResets[i].record != nullptr) listed.insert(ShellModuleResets[i].record);
    }
    const std::set<std::string> reset = RecordsResetIn("shell");
    EXPECT_FALSE(reset.empty());
    for (const std::string& name : reset) EXPECT_EQ(listed.count(name), 1u) << name << " is reset but not on the list";
}

}  // namespace
