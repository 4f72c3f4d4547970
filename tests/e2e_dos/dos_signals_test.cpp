// The real DOS programs and a real signal: vntrldos (playing a scenario
// named on its command line) and vntrlins, started as processes on SDL's
// dummy display and sound, catch SIGTERM and SIGINT once they run and end
// through their own shutdown with status 0, as the desktop game does.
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

namespace {

namespace fs = std::filesystem;
const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";

// 1 when the process has its own handler for the signal (the "SigCgt" mask
// of /proc), 0 when not, -1 when it is gone.
int Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
        return (mask >> (signal - 1)) & 1 ? 1 : 0;
    }
    return -1;
}

// Waits for the process to end (at most `seconds`): its exit status, 128 +
// the signal that killed it, or -1 when it is still running (then killed).
int WaitForEnd(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; i++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

TEST(DosSignals, EachProgramEndsOnASignalWithStatusZero) {
    const struct {
        const char* program;
        const char* argument;   // null: none
        int signal;
    } cases[] = {
        {"vntrldos", "vscen001.vsc", SIGTERM},
        {"vntrldos", "vscen001.vsc", SIGINT},
        {"vntrlins", nullptr, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + (c.signal == SIGTERM ? " SIGTERM" : " SIGINT"));
        const std::string path = Bin + "/" + c.program;
        std::error_code error;
        if (!fs::exists(path, error) || fs::file_size(Bin + "/VNTRL.000", error) == 0) GTEST_SKIP() << "not built";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A process of its own, in the programs' folder, with SIGINT as a
            // terminal's, on a display and sound device that show nothing.
            setpgid(0, 0);
            signal(SIGINT, SIG_DFL);
            if (chdir(Bin.c_str()) != 0) _exit(120);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!freopen("/dev/null", "w", stdout)) _exit(121);
            if (c.argument) execl(path.c_str(), c.program, c.argument, static_cast<char*>(nullptr));
            else execl(path.c_str(), c.program, static_cast<char*>(nullptr));
            _exit(122);
        }
        // Running: the program has taken the signals over (at most 60 s),
        // then plays on a moment.
        int caught = 0;
        for (int i = 0; i < 1200 && caught == 0; i++) {
            caught = Catches(pid, c.signal);
            if (caught == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(caught, 1) << "the program never took the signal over";
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(pid, c.signal);
        EXPECT_EQ(WaitForEnd(pid, 60), 0);
    }
}

}  // namespace
