// The resbuild program: its arguments, the files it writes (the same bytes
// on every run, with any number of jobs, under any load) and what it leaves
// behind when it cannot write them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/busy_cpu.h"
#include "tools/formats/le_bytes.h"

namespace fs = std::filesystem;

namespace {

class ResbuildProgram : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/resbuild-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = fs::canonical(pattern);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs resbuild in the temporary directory; the exit status.
    int Run(const std::string& arguments) {
        const std::string command = "cd '" + dir.string() + "' && '" + VNTRL_BINARY_DIR + "/bin/resbuild' " +
                                    arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    int FilesIn(const fs::path& path) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(path)) count += entry.is_regular_file();
        return count;
    }

    // The lesson worlds the build wrote for its own resource file.
    static std::string LessonFolder() { return std::string(VNTRL_BINARY_DIR) + "/generated/lessons"; }

    fs::path dir;
};

TEST_F(ResbuildProgram, WritesTheResourceFileAndAnIniPointingAtIt) {
    {
        // The build made its file with a job per core on whatever else ran;
        // this one uses four jobs on a busy processor.
        BusyCpu busy(2);
        ASSERT_EQ(Run("--out VNTRL.000 --ini vntrl.ini --jobs 4 --lessons '" + LessonFolder() + "'"), 0);
    }
    const std::string resources = Read(dir / "VNTRL.000");
    ASSERT_GE(resources.size(), 36u);
    EXPECT_EQ(GetU32(reinterpret_cast<const uint8_t*>(resources.data())), ChunkTag("JIFF"));
    const std::string ini = Read(dir / "vntrl.ini");
    const std::string absolute = (dir / "VNTRL.000").string();
    EXPECT_NE(ini.find("CD Path = " + absolute + "\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Resource file = " + absolute + "\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Save games = " + (dir / "data/vntrl/saves").string() + "\n"), std::string::npos) << ini;
    EXPECT_TRUE(fs::is_directory(dir / "data/vntrl/saves"));
    EXPECT_EQ(FilesIn(dir), 2);   // no temporary file left
    // Two builds give the same bytes: this run's file is the build's.
    EXPECT_TRUE(resources == Read(fs::path(VNTRL_BINARY_DIR) / "bin/VNTRL.000")) << "the resource build is not repeatable";
}

TEST_F(ResbuildProgram, RefusesIncompleteArguments) {
    EXPECT_EQ(Run(""), 2);
    EXPECT_EQ(Run("--out VNTRL.000"), 2);
    EXPECT_EQ(Run("--out VNTRL.000 --ini"), 2);
    EXPECT_EQ(Run("--out VNTRL.000 --ini vntrl.ini --extra"), 2);
    EXPECT_EQ(Run("--out VNTRL.000 --ini vntrl.ini --jobs"), 2);
    EXPECT_EQ(Run("--out VNTRL.000 --ini vntrl.ini --jobs 0"), 2);
    EXPECT_EQ(Run("--out VNTRL.000 --ini vntrl.ini --jobs 3x"), 2);
    EXPECT_EQ(Run("--out VNTRL.000 --ini vntrl.ini --lessons"), 2);
    EXPECT_EQ(FilesIn(dir), 0);
}

TEST_F(ResbuildProgram, LeavesNothingHalfWrittenWhenItCannotWrite) {
    // A missing folder: nothing can be created.
    EXPECT_NE(Run("--out missing/VNTRL.000 --ini vntrl.ini"), 0);
    EXPECT_EQ(FilesIn(dir), 0);
    // A lesson folder without the lesson worlds: refused before anything is written.
    EXPECT_NE(Run("--out VNTRL.000 --ini vntrl.ini --lessons missing"), 0);
    EXPECT_EQ(FilesIn(dir), 0);
    // A folder in the way of the resource file: the finished temporary file
    // cannot replace it and is removed.
    fs::create_directory(dir / "VNTRL.000");
    EXPECT_NE(Run("--out VNTRL.000 --ini vntrl.ini"), 0);
    EXPECT_EQ(FilesIn(dir), 0);
    EXPECT_TRUE(fs::is_directory(dir / "VNTRL.000"));
}

}  // namespace
