// A system box ends when the program must: SIGTERM, SIGINT or the end of the
// X server ends it at once with HostAnswerEnded, whether it came before the
// game's window or after it, and its window and process go with it. Each box
// is shown by a fresh copy of this program (the child test below) on an X
// server of its own, which the test may end.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_processes.h"
#include "tests/host/sdl/virtual_x.h"
#include "tests/host/sdl/x_box_keys.h"

extern char** environ;

namespace {

const char* const ChildMode = "VNTRL_BOX_CHILD";   // "before" or "after" the game's window
const char* const ChildTitle = "VNTRL_BOX_TITLE";

// The child: shows one box and ends with its answer as the exit status.
TEST(SdlBoxChild, ShowsOneBoxAndEndsWithItsAnswer) {
    const char* mode = std::getenv(ChildMode);
    if (!mode) GTEST_SKIP() << "run by SdlBoxEnd as a program of its own";
    HostCatchTermination();
    if (std::strcmp(mode, "after") == 0) {
        if (!SdlVideoReady()) _exit(90);
        HostWindowSpec spec = {};
        spec.clientWidth = 64;
        spec.clientHeight = 40;
        spec.style = HostWindowFramed;
        spec.title = "Vantrel box test";
        const int window = HostCreateWindow(&spec);
        if (window <= 0) _exit(91);
        HostShowWindow(window, HostShowNormal);
    }
    const int answer = HostMessageBox(std::getenv(ChildTitle), "The game cannot go on.", HostBoxOk);
    std::fflush(nullptr);
    _exit(answer);
}

// A process still there (a zombie is gone but for its parent's wait).
bool Alive(pid_t pid) {
    char state = 0;
    return SdlProcessStat(pid, &state, nullptr) && state != 'Z';
}

enum End { Term, Interrupt, ServerEnd };

struct Ending {
    bool ended = false;
    int status = -1;
    int signal = 0;   // the signal that ended it, when one did
    long milliseconds = -1;
    bool boxProcessLeft = false;
    bool boxWindowLeft = false;
};

Ending ShowAndEnd(const char* mode, End end, const std::string& title) {
    Ending result;
    VirtualX x;
    if (!x.Start()) {
        ADD_FAILURE() << "no X server of our own (Xvfb -displayfd)";
        return result;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; e++) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
    }
    env.push_back("DISPLAY=" + x.display);
    env.push_back(std::string(ChildMode) + "=" + mode);
    env.push_back(std::string(ChildTitle) + "=" + title);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* args[] = {"test_host_sdl", "--gtest_filter=SdlBoxChild.*", nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(args), envp.data()) != 0) {
        ADD_FAILURE() << "the child did not start";
        return result;
    }
    if (!WaitForBox(x.display.c_str(), title.c_str(), 1, 20000)) {
        ADD_FAILURE() << "the box never came up";
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return result;
    }
    const std::set<pid_t> boxProcesses = SdlChildProcesses(child);

    const auto start = std::chrono::steady_clock::now();
    if (end == Term) kill(child, SIGTERM);
    if (end == Interrupt) kill(child, SIGINT);
    if (end == ServerEnd) x.Stop();
    int status = 0;
    for (int waited = 0; waited < 10000; waited += 5) {
        if (waitpid(child, &status, WNOHANG) == child) {
            result.ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.milliseconds = long(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
    if (!result.ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    for (int waited = 0; waited < 2000; waited += 10) {
        result.boxProcessLeft = false;
        for (pid_t p : boxProcesses) result.boxProcessLeft = result.boxProcessLeft || Alive(p);
        if (!result.boxProcessLeft) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (pid_t p : boxProcesses) kill(p, SIGKILL);
    // The server takes the window down once it sees the box's connection
    // closed; on a loaded machine that has taken seconds.
    if (end != ServerEnd) result.boxWindowLeft = !WaitForBox(x.display.c_str(), title.c_str(), 0, 10000);
    return result;
}

TEST(SdlBoxEnd, ASignalOrTheEndOfTheXServerEndsTheBoxAtOnce) {
    const struct {
        const char* mode;
        End end;
        const char* name;
    } cases[] = {
        {"before", Term, "SIGTERM before the game's window"},
        {"before", Interrupt, "SIGINT before the game's window"},
        {"before", ServerEnd, "the X server's end before the game's window"},
        {"after", Term, "SIGTERM after the game's window"},
        {"after", Interrupt, "SIGINT after the game's window"},
        {"after", ServerEnd, "the X server's end after the game's window"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ending e = ShowAndEnd(c.mode, c.end, "Vantrel ending box " + std::to_string(++n));
        // A box that ignores it would stay up for ever: ten seconds is a
        // hang; the time it took is said (well under a second when the
        // machine is not loaded).
        EXPECT_TRUE(e.ended) << "still up 10 s after " << c.name;
        EXPECT_EQ(e.status, HostAnswerEnded) << (e.signal ? "ended by signal " + std::to_string(e.signal) : "");
        EXPECT_FALSE(e.boxProcessLeft) << "the box's process outlived the program";
        EXPECT_FALSE(e.boxWindowLeft) << "the box's window stayed 10 s after its process ended";
        std::printf("[ box end ] %s: ended after %ld ms\n", c.name, e.milliseconds);
    }
}

// A box's watch makes a write to a connection whose peer has gone (the X
// server's socket once the server ends) fail instead of ending the program
// by SIGPIPE, a signal's death in place of the box's status: under load the
// program wrote to the gone server before the watch saw it go.
TEST(SdlBoxEnd, AWriteToAGoneDisplayFailsWithoutEndingTheProgram) {
    struct sigaction before = {};
    sigaction(SIGPIPE, nullptr, &before);
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &fallback, nullptr);
    void* watch = SdlBoxWatchStart("Vantrel watch alone");
    ASSERT_NE(watch, nullptr);
    SdlBoxWatchStop(watch);
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    close(ends[1]);
    const char byte = 0;
    errno = 0;
    EXPECT_EQ(write(ends[0], &byte, 1), -1);   // with SIGPIPE's default, the test ends here
    EXPECT_EQ(errno, EPIPE);
    close(ends[0]);
    sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace
