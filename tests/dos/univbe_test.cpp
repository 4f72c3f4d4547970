// The UniVBE step of the display's start: only with a "BIOS" key, and the
// boot root's files as they were afterwards, an older backup kept.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "dos/dos_calls.h"
#include "dos/launch.h"
#include "tests/dos/dos_screen_fixture.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(missing)";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DosUniVbe : public DosScreenTest {
protected:
    void SetUp() override {
        DosScreenTest::SetUp();
        UniVbeRequest = 0;
        mkdir((boot_.path() + "/").c_str(), 0777);
        boot_.Write("UVCONFIG.DAT", "current settings");
        boot_.Write("UVCFGDAT.BAK", "settings of an older run");
        boot_.Write("UNIVBE.DRV", "current driver");
        game_.Write("UVCONFIG.EXE", "the kit's configurator");
        PcMapDrive('D', boot_.path().c_str(), 0);
        PcMapDrive('E', game_.path().c_str(), 1);   // the game's CD: no "temp" there
        PcSetBootDrive(4);
        DosSetCurrentDirectory("E:\\");
    }
    void TearDown() override {
        UniVbeRequest = 0;
        DosScreenTest::TearDown();
    }
    TempDir boot_, game_;
};

TEST_F(DosUniVbe, TheBootRootIsLeftAsItWasAndAnOlderBackupKept) {
    ASSERT_EQ(Start({{"BIOS", "univbe"}}), 1);   // upper-cased before the comparison
    EXPECT_EQ(PcUniVbeInstalled(), 1);
    EXPECT_EQ(Read(boot_.File("UVCONFIG.DAT")), "current settings");
    EXPECT_EQ(Read(boot_.File("UVCFGDAT.BAK")), "settings of an older run");
    EXPECT_EQ(Read(boot_.File("UNIVBE.DRV")), "current driver");
    EXPECT_EQ(Read(boot_.File("UNIVBE.BAK")), "(missing)");   // backed up and put back
    EXPECT_EQ(Read(boot_.File("UVCONFIG.EXE")), "the kit's configurator");
    DiShutdown();
    EXPECT_EQ(PcUniVbeInstalled(), 0);
    EXPECT_EQ(Read(boot_.File("UVCFGDAT.BAK")), "settings of an older run");
}

TEST_F(DosUniVbe, OnlyABiosKeyLetsTheSwitchIn) {
    UniVbeRequest = 1;   // /BU
    ASSERT_EQ(Start({}), 1);
    EXPECT_EQ(PcUniVbeInstalled(), 0);
    EXPECT_EQ(Read(boot_.File("UVCONFIG.EXE")), "(missing)");
}

TEST_F(DosUniVbe, AFailedInstallIsFatal) {
    PcSetUniVbeResult(5);
    int status = -1;
    EXPECT_EQ(Start({{"BIOS", "UNIVBE"}}, &status), 0);
    EXPECT_EQ(status, 1);
}

}  // namespace
