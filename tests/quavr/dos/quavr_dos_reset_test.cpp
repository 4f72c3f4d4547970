// QuavrDosReset puts the DOS sound services' records back to their start:
// each record on the library's list is scribbled over and found again as
// the first reset left it and as the process held it before any test ran.
// Every file-level variable of quavr/dos is on the list or says at its
// declaration why not. (That the services' start runs the list, so a run
// left unstopped does not hold the loader's blocks, is played with the
// built engine in tests/e2e_dos/dos_sound_services_test.cpp.)
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "quavr/dos/dos_sound_services.h"
#include "tests/platform_reset_support.h"

namespace {

std::vector<ListedRecord> QuavrDosListed() {
    std::vector<ListedRecord> out;
    AppendListed(out, QuavrDosModuleResets, QuavrDosModuleResetCount);
    return out;
}

const std::vector<std::vector<unsigned char>> AtProcessStart = RecordBytes(QuavrDosListed());

TEST(QuavrDosResetTest, EveryRecordOnTheListComesBackToItsStart) {
    const std::vector<ListedRecord> records = QuavrDosListed();
    ASSERT_EQ(records.size(), 2u);
    ExpectEveryRecordBackAtItsStart(records, AtProcessStart, QuavrDosReset);
    EXPECT_EQ(DosSoundStarted.loadResult, -1);   // a fresh record is not zeros
}

TEST(QuavrDosResetTest, EveryStateOfTheLibraryIsOnTheListOrSaysWhyNot) {
    const std::vector<DeclaredState> declared = FileLevelVariables("quavr/dos", {}, "Off the DOS sound reset list");
    ASSERT_EQ(declared.size(), 2u);   // the start's results and the locked blocks
    ExpectEveryStateListed(QuavrDosListed(), declared, {"quavr/dos"}, {});
}

}  // namespace
