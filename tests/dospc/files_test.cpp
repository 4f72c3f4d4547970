// DOS's files on mapped drives: find-first/next, a read-only CD drive, the
// hard-error hook, writes on a full disk, commits and the disk reset, the
// drives a program sees, and spawn-and-wait.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/dospc/pc_fixture.h"
#include "tests/file_size_limit.h"

namespace {

const uint32_t kPath = 0x20000, kPath2 = 0x20200, kDta = 0x20400, kData = 0x20800;

class Files : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        char pattern[] = "/tmp/vntrl-dospc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        Make("Readme.Txt", "read me");
        Make("data.DAT", "0123456789");
        Make("a-very-long-name.text", "");
        ASSERT_EQ(mkdir((root_ + "/Sub").c_str(), 0777), 0);
        PcMapDrive('D', root_.c_str(), 0);
        PcMapDrive('E', root_.c_str(), 1);
        Call(0x21, 0x1A00, 0, 0, kDta);
    }
    void TearDown() override {
        PcTest::TearDown();
        nftw(root_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
             FTW_DEPTH | FTW_PHYS);
    }
    void Make(const char* name, const char* text) {
        FILE* f = std::fopen((root_ + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    static PcRegs Path(uint32_t eax, const char* path, uint32_t ecx = 0) {
        std::strcpy(reinterpret_cast<char*>(PcPointer(kPath, 260)), path);
        return Call(0x21, eax, 0, ecx, kPath);
    }
    // DOS's rename (56h): DS:EDX to ES:EDI.
    static PcRegs Rename(const char* from, const char* to) {
        std::strcpy(reinterpret_cast<char*>(PcPointer(kPath, 260)), from);
        std::strcpy(reinterpret_cast<char*>(PcPointer(kPath2, 260)), to);
        PcRegs r = {};
        r.eax = 0x5600;
        r.edx = kPath;
        r.edi = kPath2;
        EXPECT_EQ(PcInt(0x21, &r), 0);
        return r;
    }
    static std::vector<std::string> Find(const char* pattern, uint32_t attributes) {
        std::vector<std::string> names;
        for (PcRegs r = Path(0x4E00, pattern, attributes); !(r.flags & PcCarry); r = Call(0x21, 0x4F00))
            names.push_back(reinterpret_cast<const char*>(PcPointer(kDta + PcFrName, 13)));
        return names;
    }
    std::string root_;
};

TEST_F(Files, FindFirstAndNextMatchWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        uint32_t attributes;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"d:\\README.*", 0, {"README.TXT"}},
        {"D:\\*.*", 0, {"DATA.DAT", "README.TXT"}},   // long names have no DOS form
        {"D:\\*.*", PcAttrDirectory, {"DATA.DAT", "README.TXT", "SUB"}},
        {"d:\\*.dat", 0x27, {"DATA.DAT"}},
        {"D:\\nothing.*", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Find(c.pattern, c.attributes), c.names);
    }
    Path(0x4E00, "D:\\DATA.DAT");
    EXPECT_EQ(PcPeek32(kDta + PcFrSize), 10u);
    EXPECT_EQ(PcPointer(kDta, 64)[PcFrAttribute], PcAttrArchive);
    Path(0x4E00, "E:\\DATA.DAT");
    EXPECT_EQ(PcPointer(kDta, 64)[PcFrAttribute], PcAttrArchive | PcAttrReadOnly);
    EXPECT_EQ(Path(0x4E00, "D:\\NONE.TXT").eax & 0xFFFF, 0x12u);
}

TEST_F(Files, FilesAreReadWrittenAndSeekedThroughHandles) {
    PcRegs r = Path(0x3C00, "D:\\NEW.DAT");
    ASSERT_FALSE(r.flags & PcCarry);
    const uint32_t handle = r.eax & 0xFFFF;
    std::memcpy(PcPointer(kData, 5), "hello", 5);
    EXPECT_EQ(Call(0x21, 0x4000, handle, 5, kData).eax & 0xFFFF, 5u);
    const PcRegs seek = Call(0x21, 0x4200, handle, 0, 1);
    EXPECT_EQ(seek.eax & 0xFFFF, 1u);
    std::memset(PcPointer(kData, 8), 0, 8);
    EXPECT_EQ(Call(0x21, 0x3F00, handle, 8, kData).eax & 0xFFFF, 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(PcPointer(kData, 4)), 4), "ello");
    EXPECT_FALSE(Call(0x21, 0x3E00, handle).flags & PcCarry);
    EXPECT_TRUE(Call(0x21, 0x3E00, handle).flags & PcCarry);
    EXPECT_EQ(Path(0x3D00, "D:\\missing.txt").eax & 0xFFFF, 2u);
}

TEST_F(Files, TheCdDriveRefusesEveryWrite) {
    struct Case {
        const char* what;
        uint32_t eax;
        const char* path;
    };
    const Case cases[] = {
        {"create", 0x3C00, "E:\\NEW.DAT"},      {"open to write", 0x3D01, "E:\\DATA.DAT"},
        {"open both ways", 0x3D02, "E:\\DATA.DAT"}, {"delete", 0x4100, "E:\\DATA.DAT"},
        {"make a directory", 0x3900, "E:\\NEWDIR"}, {"remove a directory", 0x3A00, "E:\\SUB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PcRegs r = Path(c.eax, c.path);
        EXPECT_TRUE(r.flags & PcCarry);
        EXPECT_EQ(r.eax & 0xFFFF, 5u);
    }
    EXPECT_EQ(Rename("E:\\DATA.DAT", "E:\\OTHER.DAT").eax & 0xFFFF, 5u);
    // Reading works, and nothing changed on the disk.
    const PcRegs open = Path(0x3D00, "E:\\data.dat");
    ASSERT_FALSE(open.flags & PcCarry);
    EXPECT_EQ(Call(0x21, 0x3F00, open.eax & 0xFFFF, 20, kData).eax & 0xFFFF, 10u);
    EXPECT_EQ(Call(0x21, 0x4000, open.eax & 0xFFFF, 1, kData).eax & 0xFFFF, 5u);
    EXPECT_EQ(Find("D:\\*.*", PcAttrDirectory),
              (std::vector<std::string>{"DATA.DAT", "README.TXT", "SUB"}));
    // The same folder through the writable drive takes the write.
    EXPECT_FALSE(Path(0x3C00, "D:\\NEW.DAT").flags & PcCarry);
}

struct HardError {
    uint32_t deviceError, errorCode;
};
std::vector<HardError> gHardErrors;
std::vector<int> gAnswers;

int Handler(uint32_t deviceError, uint32_t errorCode, uint32_t) {
    gHardErrors.push_back({deviceError, errorCode});
    const int answer = gAnswers.front();
    gAnswers.erase(gAnswers.begin());
    return answer;
}

TEST_F(Files, AnInjectedDeviceErrorCallsTheHardErrorHandler) {
    PcSetHardErrorHandler(Handler);
    // Fail: the call returns error 53h, nothing is opened.
    gHardErrors.clear();
    gAnswers = {3};
    PcInjectDiskError(4, 2, 1);
    PcRegs r = Path(0x3D00, "D:\\DATA.DAT");
    EXPECT_TRUE(r.flags & PcCarry);
    EXPECT_EQ(r.eax & 0xFFFF, 0x53u);
    ASSERT_EQ(gHardErrors.size(), 1u);
    EXPECT_EQ(gHardErrors[0].deviceError, 3u);   // a read of drive D (3 from A = 0)
    EXPECT_EQ(gHardErrors[0].errorCode, 2u);
    // Retry while the error lasts, then the call goes through.
    gAnswers = {1, 1};
    PcInjectDiskError(4, 0, 2);
    r = Path(0x3C00, "D:\\NEW.DAT");
    EXPECT_FALSE(r.flags & PcCarry);
    EXPECT_EQ(gHardErrors.size(), 3u);
    EXPECT_EQ(gHardErrors[2].deviceError, 0x103u);   // a write
    EXPECT_EQ(PcHardErrorCalls(), 3);
    // Another drive is not touched.
    PcInjectDiskError(5, 2, 1);
    EXPECT_FALSE(Path(0x3D00, "D:\\DATA.DAT").flags & PcCarry);
    // Without a handler DOS fails the call.
    PcSetHardErrorHandler(nullptr);
    EXPECT_EQ(Path(0x4E00, "E:\\*.*").eax & 0xFFFF, 0x53u);
}

TEST_F(Files, SpawnAndWaitRunsAProgramWithAtMostNineWords) {
    const char* missing[] = {"D:\\NOWHERE.EXE", "a", nullptr};
    EXPECT_EQ(PcSpawnWait(missing), -1);
    const char* notProgram[] = {"D:\\DATA.DAT", nullptr};
    EXPECT_EQ(PcSpawnWait(notProgram), -1);
    // A program of the host is no program of the PC's.
    const char* host[] = {"C:\\bin\\sh", "-c", "exit 5", nullptr};
    EXPECT_EQ(PcSpawnWait(host), -1);
    // Our game's stand-in starts the game from the programs' folder (here a
    // script that counts its words): eleven words given, nine passed.
    const std::string programs = root_ + "/programs";
    ASSERT_EQ(mkdir(programs.c_str(), 0755), 0);
    Make("programs/vntrldos", "#!/bin/sh\nexit $#\n");
    ASSERT_EQ(chmod((programs + "/vntrldos").c_str(), 0755), 0);
    PcSetProgramFolder(programs.c_str());
    Make("GAME.EXE", "MZ\r\n" PcStandInTag "vntrldos\r\n");
    const char* words[] = {"D:\\GAME.EXE", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10", nullptr};
    EXPECT_EQ(PcSpawnWait(words), 8);   // the program and eight words
}

// A full disk: a write tells the bytes that reached the file, fewer than
// asked, as DOS does, and the next one none; what the file holds is what
// the writes told.
TEST_F(Files, AWriteOnAFullDiskTellsTheBytesThatReachedTheFile) {
    const PcRegs created = Path(0x3C00, "D:\\FULL.DAT");
    ASSERT_FALSE(created.flags & PcCarry);
    const uint32_t handle = created.eax & 0xFFFF;
    std::memset(PcPointer(kData, 300), 'x', 300);
    std::vector<uint32_t> told;
    {
        FileSizeLimit full(250);
        for (int i = 0; i < 4; i++) {
            const PcRegs r = Call(0x21, 0x4000, handle, 100, kData);
            EXPECT_FALSE(r.flags & PcCarry) << "a full disk is no error: the count says it";
            told.push_back(r.eax & 0xFFFF);
        }
    }
    EXPECT_EQ(told, (std::vector<uint32_t>{100, 100, 50, 0}));
    EXPECT_FALSE(Call(0x21, 0x3E00, handle).flags & PcCarry);
    struct stat st;
    ASSERT_EQ(stat((root_ + "/FULL.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 250);
}

// The commit (68h) puts a handle's file on the host's disk; the disk reset
// (0Dh) the entries of the folders changed since the last one. Each ends in
// the host's own commit; a device error meets the hard-error handler.
TEST_F(Files, CommitAndDiskResetPutFilesAndFoldersOnTheDisk) {
    const PcRegs created = Path(0x3C00, "D:\\SAVE.TMP");
    ASSERT_FALSE(created.flags & PcCarry);
    const uint32_t handle = created.eax & 0xFFFF;
    std::memcpy(PcPointer(kData, 5), "saved", 5);
    EXPECT_EQ(Call(0x21, 0x4000, handle, 5, kData).eax & 0xFFFF, 5u);
    const int files = HlFileCommits(), folders = HlFolderCommits();
    EXPECT_FALSE(Call(0x21, 0x6800, handle).flags & PcCarry);
    EXPECT_EQ(HlFileCommits(), files + 1);
    const PcRegs bad = Call(0x21, 0x6800, 19);
    EXPECT_TRUE(bad.flags & PcCarry);
    EXPECT_EQ(bad.eax & 0xFFFF, 6u);
    PcSetHardErrorHandler(Handler);
    gHardErrors.clear();
    gAnswers = {3};
    PcInjectDiskError(4, 2, 1);
    const PcRegs failed = Call(0x21, 0x6800, handle);
    EXPECT_TRUE(failed.flags & PcCarry);
    EXPECT_EQ(gHardErrors.size(), 1u);
    EXPECT_FALSE(Call(0x21, 0x3E00, handle).flags & PcCarry);

    // The create and a rename changed D:'s root and its SUB: both go to the
    // disk at the reset, once.
    ASSERT_FALSE(Rename("D:\\SAVE.TMP", "D:\\SUB\\SAVE.DAT").flags & PcCarry);
    EXPECT_EQ(HlFolderCommits(), folders);
    EXPECT_FALSE(Call(0x21, 0x0D00).flags & PcCarry);
    EXPECT_EQ(HlFolderCommits(), folders + 2);
    EXPECT_FALSE(Call(0x21, 0x0D00).flags & PcCarry);
    EXPECT_EQ(HlFolderCommits(), folders + 2) << "nothing changed since";
    // A folder that went before the reset cannot be committed: the reset says so.
    ASSERT_FALSE(Path(0x3900, "D:\\GONE").flags & PcCarry);
    ASSERT_FALSE(Path(0x3C00, "D:\\GONE\\X.DAT").flags & PcCarry);
    std::filesystem::remove_all(root_ + "/GONE");
    EXPECT_TRUE(Call(0x21, 0x0D00).flags & PcCarry);
    // A changed folder's drive that meets a device error: the handler is
    // asked, and its "fail" fails the reset.
    ASSERT_FALSE(Path(0x3C00, "D:\\AGAIN.DAT").flags & PcCarry);
    gAnswers = {3};
    PcInjectDiskError(4, 2, 1);
    EXPECT_TRUE(Call(0x21, 0x0D00).flags & PcCarry);
    EXPECT_EQ(gHardErrors.size(), 2u);
}

// The drives a program sees: the mapped ones (a CD answers the removable
// question as the CD extensions do), C: (the host's own until it is
// mapped), nothing else. The programs' folder is no drive: a DOS program
// cannot open, make, list or write anything there, yet a stand-in still
// starts our program from it.
TEST_F(Files, TheProgramsFolderIsNoDriveAndOnlyMappedDrivesAnswer) {
    const std::string programs = root_ + "/programs", disk = root_ + "/Sub";
    ASSERT_EQ(mkdir(programs.c_str(), 0755), 0);
    Make("programs/vntrldos", "#!/bin/sh\nexit 9\n");
    ASSERT_EQ(chmod((programs + "/vntrldos").c_str(), 0755), 0);
    PcMapDrive('D', disk.c_str(), 0);   // the programs' folder lies on no drive
    PcMapDrive('E', (root_ + "/Sub").c_str(), 1);
    PcMapDrive('C', disk.c_str(), 0);
    PcSetProgramFolder(programs.c_str());

    const struct {
        const char* what;
        uint32_t eax;
        const char* path;
    } refused[] = {
        {"open", 0x3D00, "Z:\\vntrldos"}, {"create", 0x3C00, "Z:\\ZZTEST"}, {"make a folder", 0x3900, "Z:\\ZZTEST"},
        {"delete", 0x4100, "Z:\\vntrldos"}, {"find", 0x4E00, "Z:\\*.*"},    {"change to it", 0x3B00, "Z:\\"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Path(c.eax, c.path, PcAttrDirectory).flags & PcCarry);
    }
    EXPECT_EQ(Call(0x21, 0x3600, 0, 0, 26).eax & 0xFFFF, 0xFFFFu) << "no free space: no drive";
    EXPECT_TRUE(access((programs + "/ZZTEST").c_str(), F_OK) != 0);
    EXPECT_TRUE(access((programs + "/vntrldos").c_str(), X_OK) == 0);

    // IOCTL 4408h: a hard disk answers 1, the CD error 1, no disk error 0Fh.
    const struct {
        int drive;   // 1 = A
        bool carry;
        uint32_t ax;
    } kinds[] = {{3, false, 1}, {4, false, 1}, {5, true, 1}, {26, true, 0x0F}, {17, true, 0x0F}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.drive);
        const PcRegs r = Call(0x21, 0x4408, uint32_t(k.drive));
        EXPECT_EQ((r.flags & PcCarry) != 0, k.carry);
        EXPECT_EQ(r.eax & 0xFFFF, k.ax);
    }

    std::FILE* game = std::fopen((disk + "/GAME.EXE").c_str(), "wb");
    ASSERT_NE(game, nullptr);
    std::fputs("MZ\r\n" PcStandInTag "vntrldos\r\n", game);
    std::fclose(game);
    const char* words[] = {"C:\\GAME.EXE", nullptr};
    EXPECT_EQ(PcSpawnWait(words), 9);
}

}  // namespace
