// WindowsReset puts the information windows' records back to their start:
// each record on the windows' list is scribbled over and found again as the
// first reset left it and as the process held it before any test ran (a
// game started twice opens its windows as a fresh one). The shell's reset
// runs the list. Every file-level variable of the windows' sources is on
// the list of its own file's window, or says at its declaration why not.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "shell/main_loop/shell_reset.h"
#include "tests/platform_reset_support.h"
#include "windows/windows_reset.h"

namespace {

std::vector<ListedRecord> WindowsListed() {
    std::vector<ListedRecord> out;
    AppendListed(out, WindowsModuleResets, WindowsModuleResetCount);
    return out;
}

const std::vector<std::vector<unsigned char>> AtProcessStart = RecordBytes(WindowsListed());

TEST(WindowsResetTest, EveryRecordOnTheListComesBackToItsStart) {
    const std::vector<ListedRecord> records = WindowsListed();
    ASSERT_GE(records.size(), 15u);
    ExpectEveryRecordBackAtItsStart(records, AtProcessStart, WindowsReset);
}

TEST(WindowsResetTest, EachRecordIsNamedOnce) {
    std::set<const void*> seen;
    for (const ListedRecord& r : WindowsListed()) EXPECT_TRUE(seen.insert(r.record->state).second) << r.record->record;
}

// The shell's reset (the game's start-up) runs the windows' list: every
// record on it comes back from a scribble.
TEST(WindowsResetTest, TheShellsResetRunsTheList) {
    const std::vector<ListedRecord> records = WindowsListed();
    for (const ListedRecord& r : records) std::memset(r.record->state, 0xA5, r.record->size);
    ResetShell();
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(0, std::memcmp(AtProcessStart[i].data(), records[i].record->state, records[i].record->size))
            << records[i].file << ": " << records[i].record->record << " is not reset by the shell's reset";
    }
}

TEST(WindowsResetTest, EveryWindowsStateIsOnTheListOrSaysWhyNot) {
    const std::vector<DeclaredState> declared = FileLevelVariables("windows", {}, "Off the windows reset list");
    // The scan sees every window's record (a guard against a scan that finds nothing).
    ASSERT_GT(declared.size(), 15u);
    ExpectEveryStateListed(WindowsListed(), declared, {"windows"}, {});
    EXPECT_TRUE(RecordsAssignedFreshIn("windows").count("Graphview") || RecordsResetIn("windows").count("Graphview"));
}

}  // namespace
