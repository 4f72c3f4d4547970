// A real program's run where a write past the file-size limit ends the
// process, as it does for a program started from a shell: the body runs in
// a forked child of the test whose SIGXFSZ has the system's default action
// (whatever the test process did with it), so that only the program's own
// start can set the signal aside. The child's checks print their failures
// as they happen; its exit status carries their outcome to the test, which
// fails when they failed or when a signal ended the child (SIGXFSZ named).
// The fork needs a test process of one thread (the headless host has none
// of its own); the child ends by _exit, so that nothing of the test
// process's exit (a sanitizer's leak check of the copied heap) runs twice.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace xfszchild {

// The failed checks of the running test so far.
inline int FailedChecks() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return 0;
    const testing::TestResult* result = test->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); i++) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

inline int Threads() {
    std::error_code error;
    int n = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end; it.increment(error))
        n++;
    return n;
}

}  // namespace xfszchild

// Runs `body` in the child as above; the calling test fails as above.
inline void RunWhereXfszEndsTheProcess(const std::function<void()>& body) {
    ASSERT_EQ(xfszchild::Threads(), 1) << "a fork copies only the calling thread";
    std::fflush(nullptr);   // nothing buffered is written twice
    const int failedBefore = xfszchild::FailedChecks();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        body();
        const int failed = xfszchild::FailedChecks() - failedBefore;
        std::fflush(nullptr);
        _exit(failed > 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        ADD_FAILURE() << "the program was ended by " << (signal == SIGXFSZ ? "SIGXFSZ" : strsignal(signal))
                      << " (status " << 128 + signal << ") instead of failing its write";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the checks of the program's run failed (their report is above)";
    }
}
