// The DOS programs' disks beside the programs: a program started inside the
// hard disk's folder runs from there only when it is installed there (DOS
// finds no program in a folder that does not hold it); one started
// elsewhere runs from the CD when it may.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/dospc/pc_fixture.h"
#include "tests/drive_path.h"

namespace {

namespace fs = std::filesystem;

class ProgramDisks : public PcTest {
protected:
    fs::path programs;
    void SetUp() override {
        PcTest::SetUp();
        // A folder of each test's own: ctest runs the tests side by side.
        const fs::path root = fs::path(VNTRL_BINARY_DIR) / "program-disks-test" /
                              testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        programs = root / "programs";
        fs::create_directories(programs / PcHardDiskFolder / "GAMES" / "VNTRL");
        fs::create_directories(programs / PcCdFolder);
        std::ofstream(programs / "vntrlins") << "program";
        Fresh();
    }
    // A fresh machine and host, C: the host's root again, started as the
    // program beside the disks.
    void Fresh() {
        PcReset();
        HlReset();
        HlSetModulePath(DrivePath(programs / "vntrlins").c_str());
    }
    static std::string DrivePath(const fs::path& native) { return DrivePathOf(native.string()); }
};

TEST_F(ProgramDisks, AProgramStartedInsideTheHardDiskRunsThereOnlyWhereItIsInstalled) {
    const struct {
        const char* what;
        const char* installed;   // the file in the folder, or null
        bool asFolder;
        int result;
    } cases[] = {
        {"nothing installed there", nullptr, false, -1},
        {"installed", "VNTRLINS.EXE", false, 1},
        {"installed under a name in another case", "vntrlins.exe", false, 1},
        {"a folder of its name", "VNTRLINS.EXE", true, -1},
    };
    const fs::path folder = programs / PcHardDiskFolder / "GAMES" / "VNTRL";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.installed && c.asFolder) fs::create_directories(folder / c.installed);
        else if (c.installed) std::ofstream(folder / c.installed) << "stand-in";
        ASSERT_EQ(HostChangeDir(DrivePath(folder).c_str()), 0);
        char path[256] = {};
        EXPECT_EQ(PcMountProgramDisks("VNTRLINS.EXE", 1, path, sizeof path), c.result);
        if (c.result == 1) EXPECT_STREQ(path, "C:\\GAMES\\VNTRL\\VNTRLINS.EXE");
    }
}

TEST_F(ProgramDisks, AProgramStartedElsewhereRunsFromTheCdWhenItMay) {
    ASSERT_EQ(HostChangeDir(DrivePath(programs).c_str()), 0);
    char path[256] = {};
    EXPECT_EQ(PcMountProgramDisks("VNTRLDOS.EXE", 0, path, sizeof path), 0) << "the game runs where it was started";
    EXPECT_EQ(PcMountProgramDisks("VNTRLINS.EXE", 1, path, sizeof path), 1);
    EXPECT_STREQ(path, "D:\\VNTRLINS.EXE");
}

}  // namespace
