// Spawn-and-wait of the DOS programs: batch files line by line, stand-in
// images starting our programs from the programs' folder, placeholders that
// do not start, and the child started in the current directory.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/dospc/pc_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Started {
    std::vector<std::string> words, directories;
};
Started started;

int Record(const char* const* words, const char* current) {
    std::string line;
    for (int i = 0; words[i]; i++) line += (i ? " " : "") + std::string(words[i]);
    started.words.push_back(line);
    started.directories.push_back(current);
    return 5;
}

class Spawn : public PcTest {
protected:
    fs::path root;
    void SetUp() override {
        PcTest::SetUp();
        // A folder of each test's own: ctest runs the tests of this suite
        // side by side, and each empties its folder first.
        root = fs::path(VNTRL_BINARY_DIR) / "spawn-test" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "disk" / "GAME");
        fs::create_directories(root / "programs");
        PcMapDrive('C', (root / "disk").c_str(), 0);
        started = Started{};
    }
    void Write(const fs::path& path, const std::string& text, bool executable = false) {
        std::ofstream(path, std::ios::binary) << text;
        if (executable) fs::permissions(path, fs::perms::owner_all);
    }
};

TEST_F(Spawn, ABatchFileRunsItsLinesOneByOneInTheCurrentDirectory) {
    Write(root / "disk" / "GAME" / "RUN.BAT",
          "@echo off\r\nREM the game\r\n\r\n:start\r\nGAME ONE.INI\r\n  second  a b\r\nCALLME\r\n");
    Write(root / "disk" / "GAME" / "CALLME.BAT", "third\r\nCALLME\r\n");   // calls itself: stops at the depth limit
    PcSetSpawnHook(Record);
    ASSERT_EQ(HostChangeDir("C:\\GAME"), 0);
    const char* words[] = {"RUN", nullptr};
    EXPECT_EQ(PcSpawnWait(words), -1);   // the last line: the batch nested too deep
    ASSERT_GE(started.words.size(), 3u);
    EXPECT_EQ(started.words[0], "GAME ONE.INI");
    EXPECT_EQ(started.words[1], "second a b");
    EXPECT_EQ(started.words[2], "third");
    EXPECT_EQ(started.words.size(), 2u + 3u);   // "third" once per level the depth allows
    for (const std::string& d : started.directories) EXPECT_EQ(d, "C:\\GAME");
}

TEST_F(Spawn, StandInsStartOurProgramsAndPlaceholdersDoNot) {
    // "our program": a script that reports its word and where it ran.
    Write(root / "programs" / "ours", "#!/bin/sh\necho \"$1 $(pwd)\" > \"" + (root / "ran").string() + "\"\nexit 7\n", true);
    Write(root / "disk" / "GAME" / "OURS.EXE", std::string("MZ\r\nstub\r\n") + PcStandInTag + "ours\r\n");
    Write(root / "disk" / "GAME" / "OTHER.EXE", "MZ\r\nOTHER.EXE: not part of this system.\r\n");
    ASSERT_EQ(HostChangeDir("C:\\GAME"), 0);
    const char* ours[] = {"OURS", "ARG.INI", nullptr};
    const char* other[] = {"OTHER.EXE", nullptr};
    EXPECT_EQ(PcSpawnWait(ours), -1);   // no programs' folder yet
    PcSetProgramFolder((root / "programs").c_str());
    EXPECT_EQ(PcSpawnWait(ours), 7);
    std::string ran;
    std::getline(std::ifstream(root / "ran"), ran);
    EXPECT_EQ(ran, "ARG.INI " + (root / "disk" / "GAME").string());
    EXPECT_EQ(PcSpawnWait(other), -1);
}

}  // namespace
