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
    // "our program": a script under the game's name that reports its word and where it ran.
    Write(root / "programs" / "vntrldos", "#!/bin/sh\necho \"$1 $(pwd)\" > \"" + (root / "ran").string() + "\"\nexit 7\n", true);
    Write(root / "disk" / "GAME" / "OURS.EXE", std::string("MZ\r\nstub\r\n") + PcStandInTag + "vntrldos\r\n");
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

// Hostile batch files: what starts from each (the hook records the lines).
TEST_F(Spawn, HostileBatchFilesStartOnlyWhatTheirLinesSay) {
    const std::string longWord(300, 'A');
    std::string selfStarting = "PROG\r\n";
    for (int i = 0; i < 12; i++) selfStarting += "RUN\r\n";
    const struct {
        const char* what;
        std::string run;
        std::vector<std::string> started;
        int status;
    } cases[] = {
        // The rest of a line longer than the runner's buffer is no line of its own.
        {"long line", longWord + " PROG TAIL\r\nPROG LAST\r\n", {longWord.substr(0, 255), "PROG LAST"}, 5},
        // A batch that starts itself on every line goes on in itself, as DOS
        // does, until the chain is too deep: not once per line and level.
        {"starts itself", selfStarting, {"PROG", "PROG", "PROG", "PROG"}, -1},
        {"more than nine words", "P 1 2 3 4 5 6 7 8 9 10 11\r\n", {"P 1 2 3 4 5 6 7 8"}, 5},
        {"zero byte", std::string("PROG A\0B C\r\nPROG D\r\n", 20), {"PROG A", "PROG D"}, 5},
        {"no line end", "PROG END", {"PROG END"}, 5},
        {"blank lines", " \t \r\n@@@\r\n\r\n\n:label\r\nREM x\r\necho\r\nECHO", {}, 0},
        {"carriage returns", "PROG A\rPROG B\r", {"PROG A PROG B"}, 5},
        {"empty", "", {}, 0},
    };
    PcSetSpawnHook(Record);
    ASSERT_EQ(HostChangeDir("C:\\GAME"), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        started = Started{};
        Write(root / "disk" / "GAME" / "RUN.BAT", c.run);
        const char* run[] = {"RUN", nullptr};
        EXPECT_EQ(PcSpawnWait(run), c.status);
        EXPECT_EQ(started.words, c.started);
    }
}

// Every way a file on a simulated disk might name a program of the host:
// none starts it. The host program is a script that leaves a marker file.
TEST_F(Spawn, NoFileOnTheDisksStartsAProgramOfTheHost) {
    const fs::path marker = root / "marker";
    const std::string script = "#!/bin/sh\ntouch \"" + marker.string() + "\"\nexit 3\n";
    const fs::path outside = root / "evil.sh";   // beside the disk, not on it
    Write(outside, script, true);
    Write(root / "disk" / "GAME" / "EVIL", script, true);        // a host program without extension
    Write(root / "disk" / "GAME" / "SCRIPT.EXE", script, true);  // under a DOS program's name
    Write(root / "disk" / "GAME" / "BARE", script, true);        // found again when ".EXE" is dropped
    Write(root / "programs" / "evil", script, true);             // in the programs' folder, not ours
    Write(root / "programs" / "vntrldos", script, true);
    // Stand-ins naming what is not one of our DOS programs, or a path.
    Write(root / "disk" / "GAME" / "TOSH.EXE", std::string("MZ\r\n") + PcStandInTag + "evil\r\n");
    Write(root / "disk" / "GAME" / "CLIMB.EXE", std::string("MZ\r\n") + PcStandInTag + "../evil.sh\r\n");
    Write(root / "disk" / "GAME" / "SHELL.EXE", std::string("MZ\r\n") + PcStandInTag + "sh\r\n");
    PcSetProgramFolder((root / "programs").c_str());
    ASSERT_EQ(HostChangeDir("C:\\GAME"), 0);
    PcMapDrive('E', root.c_str(), 0);   // a drive that reaches the host file outside the disk

    const std::string cases[] = {
        "EVIL", "evil", "C:\\GAME\\EVIL", "SCRIPT.EXE", "SCRIPT", "BARE.EXE", "BARE.COM",
        "E:\\evil.sh", outside.string(),   // the host file by its drive and by its native path
        "TOSH", "CLIMB", "SHELL.EXE",
        "Z:\\evil", "Z:\\vntrldos",   // our program's file itself is no stand-in
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        // Started by a program, and as a batch file's line.
        const char* words[] = {line.c_str(), "one", nullptr};
        EXPECT_EQ(PcSpawnWait(words), -1);
        Write(root / "disk" / "GAME" / "RUN.BAT", "@echo off\r\n" + line + " one two\r\n");
        const char* run[] = {"RUN", nullptr};
        EXPECT_EQ(PcSpawnWait(run), -1);
        EXPECT_FALSE(fs::exists(marker));
        fs::remove(marker);
    }
    // Our stand-in and an installed program still start.
    Write(root / "disk" / "GAME" / "GAME.EXE", std::string("MZ\r\n") + PcStandInTag + "vntrldos\r\n");
    const char* game[] = {"GAME", nullptr};
    EXPECT_EQ(PcSpawnWait(game), 3);
    EXPECT_TRUE(fs::exists(marker));
    ASSERT_EQ(PcInstallProgram("SOUND", [](int count, const char* const*) { return 40 + count; }), 0);
    Write(root / "disk" / "GAME" / "RUN.BAT", "SOUND A B\r\n");
    const char* run[] = {"RUN", nullptr};
    EXPECT_EQ(PcSpawnWait(run), 43);
}

}  // namespace
