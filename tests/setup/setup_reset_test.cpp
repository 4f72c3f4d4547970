// SetupReset puts the setup's records back to their start: each record on
// the setup's list is scribbled over and found again as the first reset
// left it and as the process held it before any test ran (the tests run
// the setup many times in one process). Every file-level variable of the
// setup's sources is on the list of its own file's module, or says at its
// declaration why not.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "setup/setup.h"
#include "setup/setup_reset.h"
#include "tests/platform_reset_support.h"

namespace {

std::vector<ListedRecord> SetupListed() {
    std::vector<ListedRecord> out;
    AppendListed(out, SetupModuleResets, SetupModuleResetCount);
    return out;
}

const std::vector<std::vector<unsigned char>> AtProcessStart = RecordBytes(SetupListed());

TEST(SetupResetTest, EveryRecordOnTheListComesBackToItsStart) {
    const std::vector<ListedRecord> records = SetupListed();
    ASSERT_GE(records.size(), 4u);
    ExpectEveryRecordBackAtItsStart(records, AtProcessStart, SetupReset);
}

TEST(SetupResetTest, EachRecordIsNamedOnce) {
    std::set<const void*> seen;
    for (const ListedRecord& r : SetupListed()) EXPECT_TRUE(seen.insert(r.record->state).second) << r.record->record;
}

TEST(SetupResetTest, EverySetupStateIsOnTheListOrSaysWhyNot) {
    const std::vector<DeclaredState> declared = FileLevelVariables("setup", {}, "Off the setup reset list");
    // The scan sees the setup's records (a guard against a scan that finds nothing).
    ASSERT_GE(declared.size(), 5u);
    ExpectEveryStateListed(SetupListed(), declared, {"setup"}, {});
    EXPECT_TRUE(RecordsAssignedFreshIn("setup").count("Setup"));
}

}  // namespace
