// KestelReset puts the support library's records back to their start: each
// record on the library's list is scribbled over and found again as the
// first reset left it and as the process held it before any test ran. The
// module table, kept off the list, is left by the exit handler as a fresh
// process holds it. Every file-level variable of the library is on the
// list or says at its declaration why not.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/kestel/source/module.h"
#include "tests/kestel_reset_support.h"

namespace {

std::vector<KestelListed> KestelRecords() { return KestelListedOf(KestelModuleResets, KestelModuleResetCount); }

const std::vector<std::vector<unsigned char>> AtProcessStart = RecordBytes(KestelRecords());
const std::vector<unsigned char> TableAtProcessStart(reinterpret_cast<const unsigned char*>(ModuleTable),
                                                     reinterpret_cast<const unsigned char*>(ModuleTable) + sizeof ModuleTable);

TEST(KestelResetTest, EveryRecordOnTheListComesBackToItsStart) {
    const std::vector<KestelListed> records = KestelRecords();
    ASSERT_EQ(records.size(), 5u);
    ExpectEveryRecordBackAtItsStart(records, AtProcessStart, KestelReset);
    EXPECT_EQ(Diagnostics.fatalErrorCode, 255);   // a fresh record is not zeros
}

TEST(KestelResetTest, EachRecordIsNamedOnce) { ExpectEachRecordNamedOnce(KestelRecords()); }

void Shutdown() {}

// The exit handler shuts every module down and leaves no row behind.
TEST(KestelResetTest, TheExitHandlerLeavesTheModuleTableAsAFreshProcessHoldsIt) {
    ModuleRegister("kestel:test:a", "12:00:00", "Jan  1 2000", Shutdown, nullptr, nullptr);
    ModuleRegister("kestel:test:b", "12:00:00", "Jan  1 2000", Shutdown, Shutdown, nullptr);
    KtExitHandler();
    EXPECT_EQ(numModules, 0);
    EXPECT_EQ(0, std::memcmp(TableAtProcessStart.data(), ModuleTable, sizeof ModuleTable));
}

TEST(KestelResetTest, EveryStateOfTheLibraryIsOnTheListOrSaysWhyNot) {
    const std::vector<DeclaredState> declared =
        FileLevelVariables("platform/kestel", {}, "Off the kestel reset list");
    // the five listed, the tracked memory, the CRC table, the module table and its count
    ASSERT_EQ(declared.size(), 9u);
    ExpectEveryStateListed(KestelRecords(), declared, "platform/kestel");
}

}  // namespace
