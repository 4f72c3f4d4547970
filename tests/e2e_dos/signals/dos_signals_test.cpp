// The real DOS programs and a real signal: vntrldos (playing a scenario
// named on its command line) and vntrlins, each started as a process on an
// X server of the test's own with SDL's silent sound device. Once the
// program shows its window with its picture on it (the game's screen, the
// setup's menu), SIGTERM or SIGINT ends it through its own shutdown with
// status 0, as the desktop game does. A crash on the way out, or a
// sanitizer's report in the sanitizer build, gives another status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/host/sdl/virtual_x.h"
#include "tests/host/sdl/x_picture.h"
#include "tests/process_signals.h"

namespace {

namespace fs = std::filesystem;
const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";
// The simulated PC's window, whichever program runs on it.
const char* const PcWindowTitle = "Vantrel";
// More colours than a text screen or a blank one: the program's own picture.
const int PictureColours = 8;
// A started program shows its window within this (the sanitizer build on a
// loaded machine is slow); a hang fails rather than holds the run.
const int StartLimitMs = 180000;

// The process's status once it has ended: its exit status, 128 + the signal
// that killed it; -1 while it runs.
int Ended(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits for the process to end (at most `seconds`): its status as Ended
// gives it, or -1 when it still runs (then killed).
int WaitForEnd(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 100; i++) {
        const int status = Ended(pid);
        if (status >= 0) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

TEST(DosSignals, EachProgramEndsOnASignalOnceItShowsItsPictureWithStatusZero) {
    const struct {
        const char* program;
        const char* argument;   // null: none
        int signal;
    } cases[] = {
        {"vntrldos", "vscen001.vsc", SIGTERM},
        {"vntrldos", "vscen001.vsc", SIGINT},
        {"vntrlins", nullptr, SIGTERM},
        {"vntrlins", nullptr, SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + (c.signal == SIGTERM ? " SIGTERM" : " SIGINT"));
        const std::string path = Bin + "/" + c.program;
        std::error_code error;
        if (!fs::exists(path, error) || fs::file_size(Bin + "/VNTRL.000", error) == 0) GTEST_SKIP() << "not built";
        VirtualX x;
        ASSERT_TRUE(x.Start("1024x768x24")) << "no X server of our own (Xvfb -displayfd)";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A process of its own, in the programs' folder, with SIGINT as a
            // terminal's, on the test's display with a sound device that
            // plays nothing.
            setpgid(0, 0);
            signal(SIGINT, SIG_DFL);
            if (chdir(Bin.c_str()) != 0) _exit(120);
            setenv("DISPLAY", x.display.c_str(), 1);
            unsetenv("SDL_VIDEODRIVER");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!freopen("/dev/null", "w", stdout)) _exit(121);
            if (c.argument) execl(path.c_str(), c.program, c.argument, static_cast<char*>(nullptr));
            else execl(path.c_str(), c.program, static_cast<char*>(nullptr));
            _exit(122);
        }
        // Running: its window shows its picture.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartLimitMs);
        int colours = 0, early = -1;
        while (colours < PictureColours && early < 0 && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            colours = XWindowColours(x.display.c_str(), PcWindowTitle);
            if (colours < PictureColours) early = Ended(pid);
        }
        ASSERT_EQ(early, -1) << "the program ended by itself before it showed its picture";
        EXPECT_GE(colours, PictureColours) << "its window never showed its picture";
        EXPECT_EQ(ProcessSignalMaskHas(pid, "SigCgt", c.signal), 1) << "the program has not taken the signal over";
        kill(pid, c.signal);
        EXPECT_EQ(WaitForEnd(pid, 60), 0);
    }
}

}  // namespace
