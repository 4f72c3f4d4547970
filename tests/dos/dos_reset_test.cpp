// The DOS edge's reset list: PlatformReset puts the edge's records (its
// own modules' and those both edges share) back to what the program's load
// holds, and the edge's start runs it, so the platform started again in one
// process (a test after another, or the program after a run) begins as a
// fresh one. Every piece of state the edge's sources hold is on the list of
// its own file's module, or says at its declaration why it is kept off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dos/display.h"
#include "dos/mouse.h"
#include "platform/input/mouse.h"
#include "tests/dos/dos_screen_fixture.h"
#include "tests/platform_reset_support.h"

namespace {

const std::vector<std::vector<unsigned char>> AtProcessStart = RecordBytes(PlatformListed());

TEST(DosResetTest, EveryRecordOnTheListsComesBackToItsStart) {
    const std::vector<ListedRecord> records = PlatformListed();
    ASSERT_GT(EdgeListed().size(), 15u);
    ExpectEveryRecordBackAtItsStart(records, AtProcessStart);
}

TEST(DosResetTest, EachRecordIsNamedOnce) {
    std::set<const void*> seen;
    for (const ListedRecord& r : PlatformListed()) EXPECT_TRUE(seen.insert(r.record->state).second) << r.record->record;
}

TEST(DosResetTest, EveryModulesStateIsOnTheListOrSaysWhyNot) {
    std::vector<DeclaredState> declared = FileLevelVariables("dos", {});
    const std::vector<DeclaredState> shared = FileLevelVariables("platform/edge", {});
    declared.insert(declared.end(), shared.begin(), shared.end());
    // The scan sees the edge's modules (a guard against a scan that finds nothing).
    ASSERT_GT(declared.size(), 25u);
    ExpectEveryStateListed(EdgeListed(), declared, {"dos", "platform/edge"}, {});
    EXPECT_TRUE(RecordsAssignedFreshIn("dos").count("DiScreen"));
}

class DosRestart : public DosScreenTest {
protected:
    void SetUp() override {
        DosScreenTest::SetUp();
        dir_.Write("VNTRL.000", ResourceFileBytes({{6001, CursorFileBytes(SampleArrowCursor())}}));
        dir_.Write("test.ini", IniText({{"CD Path", dir_.File("VNTRL.000")}, {"Resource file", dir_.File("VNTRL.000")}}));
        std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
    }
    // One call of the mouse driver: cumulative counts, no button.
    static void Driver(int countX, int countY) {
        PcRegs r = {};
        r.esi = uint16_t(int16_t(countX));
        r.edi = uint16_t(int16_t(countY));
        MsEventRoutine(&r);
    }
};

// The driver's first two calls after the platform's start only record its
// counts (they may hold what it counted before): a start after a run that
// used them up skips them again, as the program's first start does.
TEST_F(DosRestart, TheMouseSkipsTheDriversFirstCallsAgainAfterAStart) {
    ASSERT_EQ(SysInitialize(), 0);
    for (int i = 0; i < 4; ++i) Driver(10 * i, 0);
    SysShutdown();
    ASSERT_EQ(SysInitialize(), 0);
    int x, y;
    MsGetPosition(&x, &y);
    const int startX = x;
    Driver(500, 0);
    Driver(510, 0);
    MsGetPosition(&x, &y);
    EXPECT_EQ(x, startX);
    Driver(515, 0);   // counted from the last call: +5
    MsGetPosition(&x, &y);
    EXPECT_EQ(x, startX + 5);
    SysShutdown();
}

// A surface an earlier run registered and never freed is not taken for a
// surface of the new run.
TEST_F(DosRestart, TheRegistryOfTheLastRunIsEmptyAfterTheStart) {
    static uint8_t pixels[16];
    static Surface leftOver = {4, 4, 4, pixels, 0};
    DiRegisterBitmap(&leftOver);
    ASSERT_EQ(DiIsValidSurface(&leftOver), 1);
    ASSERT_EQ(SysInitialize(), 0);
    EXPECT_EQ(DiIsValidSurface(&leftOver), 0);
    SysShutdown();
}

}  // namespace
