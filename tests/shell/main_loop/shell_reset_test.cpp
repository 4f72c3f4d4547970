// ResetShell puts every module's state back to its start: each state record
// on its own list is scribbled over and found again as ResetShell left it
// the first time. A record whose reset does not cover it keeps the scribble.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "shell/audio/game_audio.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/savegame/save_dialog_state.h"

#include "tests/platform_reset_support.h"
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

// The records kept in their modules' own files, on the lists ResetShell
// runs after the rows: each comes back from a scribble to what a fresh
// process holds.
std::vector<ListedRecord> ShellListed() {
    std::vector<ListedRecord> out;
    AppendListed(out, ShellRecordLists, ShellRecordListCount);
    return out;
}
const std::vector<std::vector<unsigned char>> AtProcessStart = RecordBytes(ShellListed());

TEST(ShellResetTest, EveryRecordOnTheModulesListsComesBackToItsStart) {
    const std::vector<ListedRecord> records = ShellListed();
    ASSERT_GE(records.size(), 12u);
    ExpectEveryRecordBackAtItsStart(records, AtProcessStart, ResetShell);
}

// Every file-level variable of the shell's sources is named on the rows or
// the modules' lists, or says at its declaration why not.
TEST(ShellResetTest, EveryFileLevelVariableIsOnTheListOrSaysWhyNot) {
    std::set<std::string> listed;
    for (int i = 0; i < ShellModuleResetCount; ++i) {
        if (ShellModuleResets[i].record != nullptr) listed.insert(ShellModuleResets[i].record);
    }
    for (const ListedRecord& r : ShellListed()) listed.insert(r.record->record);
    const std::vector<DeclaredState> declared = FileLevelVariables("shell", {}, "Off the shell reset list");
    // The scan sees the loose values and the records of every subfolder (a
    // guard against a scan that finds nothing).
    ASSERT_GT(declared.size(), 50u);
    std::set<std::string> names;
    for (const DeclaredState& d : declared) names.insert(d.name);
    EXPECT_TRUE(names.count("GameRunning") && names.count("Held") && names.count("ShellGame"));
    for (const std::string& missing : DeclaredButNotListed(listed, declared)) {
        ADD_FAILURE() << missing << " is neither on the shell's lists nor kept off with a reason";
    }
}

}  // namespace
