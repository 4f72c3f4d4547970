// PlatformReset puts the platform's records back to their start, the
// portable platform's and the desktop edge's: each record on the lists is
// scribbled over and found again as PlatformReset left it the first time
// and as the process held it before any test ran. The edge's start runs
// the lists. Every piece of module state the platform's sources hold (a
// variable at file level, or a record they reset) is on the list of its own
// file's module, or says at its declaration why it is kept off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/platform_reset.h"
#include "platform/files/file.h"
#include "platform/input/keyboard.h"
#include "platform/windows/window.h"
#include "tests/platform/windows/window_test_support.h"
#include "tests/platform_reset_support.h"

namespace {

const std::vector<std::vector<unsigned char>> AtProcessStart = RecordBytes(PlatformListed());

TEST(PlatformResetTest, EveryRecordOnTheListComesBackToItsStart) {
    const std::vector<ListedRecord> records = PlatformListed();
    ASSERT_GT(records.size(), 60u);
    ExpectEveryRecordBackAtItsStart(records, AtProcessStart);
}

TEST(PlatformResetTest, EachRecordIsNamedOnce) {
    std::set<const void*> seen;
    for (const ListedRecord& r : PlatformListed()) EXPECT_TRUE(seen.insert(r.record->state).second) << r.record->record;
}

// The edge's start runs the lists: what an earlier run in the process left
// behind, which no module's own start clears, is gone.
class PlatformStartTest : public wintest::WindowTest {};

TEST_F(PlatformStartTest, TheEdgesStartBeginsFromTheList) {
    SysShutdown();
    FileWriteError = 1;    // never cleared by the files' own start
    ModalBusy = 1;
    ASSERT_EQ(SysInitialize(), 0);
    EXPECT_EQ(FileWriteError, 0);
    EXPECT_EQ(ModalBusy, 0);
}

// The edge's own records too: a hook a module of the last run left in the
// table (its owner never unregistered it) is not called by the new run.
int StaleHookCalls = 0;
int StaleHook() { return ++StaleHookCalls; }

TEST_F(PlatformStartTest, AHookTheLastRunLeftIsGoneAfterTheStart) {
    ASSERT_EQ(SysRegisterHook(0x5747, nullptr, StaleHook, StaleHook, StaleHook), 0);
    SysShutdown();
    ASSERT_EQ(SysInitialize(), 0);
    StaleHookCalls = 0;
    PumpServicesOnly();
    SysSuspend();
    SysResume();
    EXPECT_EQ(StaleHookCalls, 0);
    EXPECT_EQ(SysUnregisterHook(0x5747), -1);
}

// ----------------------------------------------------------- the source scan

TEST(PlatformResetTest, EveryModulesStateIsOnTheListOrSaysWhyNot) {
    // The support libraries under platform/ keep their own.
    const std::vector<DeclaredState> declared = FileLevelVariables("platform", {"kestel", "trevlox"});
    // The scan sees the modules' state, the edge's and the shared library's
    // too (a guard against a scan that finds nothing).
    ASSERT_GT(declared.size(), 70u);
    std::set<std::string> files;
    for (const DeclaredState& d : declared) files.insert(d.file);
    EXPECT_TRUE(files.count("platform/win32/timer.cpp") && files.count("platform/edge/key_queue.cpp"));
    ExpectEveryStateListed(PlatformListed(), declared, {"platform"}, {"platform/kestel", "platform/trevlox"});
    EXPECT_TRUE(RecordsAssignedFreshIn("platform").count("WnInput"));
}

}  // namespace
