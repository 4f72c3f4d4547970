// The resbuild program: its arguments, the files it writes (the same bytes
// on every run, with any number of jobs, under any load) and what it leaves
// behind when it cannot write them, a file-size limit among the reasons.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/file_size_limit.h"
#include "tests/process_signals.h"
#include "tests/tools/busy_cpu.h"
#include "tools/formats/file_output.h"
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

// Under a file-size limit (a shell's `ulimit -f`, the signal at its default
// action) a write past it must fail and be reported, not end resbuild by
// SIGXFSZ with half a build: resbuild sets the signal aside from its start
// (seen in the running program, which is then stopped: its whole run takes
// minutes), and its writer reports such a write as a failure that names the
// file and the reason, leaving nothing behind.
TEST_F(ResbuildProgram, ReportsAFileSizeLimitAsAFailedWrite) {
    const std::string program = std::string(VNTRL_BINARY_DIR) + "/bin/resbuild";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setpgid(0, 0);   // its renderers too are stopped with it
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64 << 10;
        if (chdir(dir.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(120);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet < 0 || dup2(quiet, 1) < 0 || dup2(quiet, 2) < 0) _exit(121);
        execl(program.c_str(), "resbuild", "--out", "VNTRL.000", "--ini", "vntrl.ini", "--jobs", "1",
              static_cast<char*>(nullptr));
        _exit(122);
    }
    setpgid(pid, pid);
    int ignores = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((ignores = ProcessSignalMaskHas(pid, "SigIgn", SIGXFSZ)) == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_EQ(ignores, 1) << "resbuild leaves SIGXFSZ to end it";

    // Its writer past the limit (in a folder of its own: the stopped program
    // may have left its check's file): the temporary file fails and goes.
    const fs::path folder = dir / "limited";
    fs::create_directory(folder);
    std::string error;
    {
        FileSizeLimit full(4096);
        EXPECT_EQ(WriteFileReplacing((folder / "VNTRL.000").string(), Bytes(64 << 10, 7), &error), -1);
    }
    EXPECT_EQ(error.rfind("cannot write " + (folder / "VNTRL.000").string(), 0), 0u) << error;
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    EXPECT_EQ(FilesIn(folder), 0) << "no temporary file left";
}

}  // namespace
