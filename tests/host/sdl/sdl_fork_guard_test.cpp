// A fork waits for a guarded step under way from the program's first fork
// on, even when the guarded thread takes its first step after the fork has
// begun, as the box's helper may beside the box's fork.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/sdl/sdl_processes.h"

namespace {

std::atomic<bool> Go{false}, Stop{false}, Stepped{false};
// The child's copy says whether the fork came in the middle of a step.
std::atomic<int> InStep{0};

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void Steps() {
    while (!Go) Pause(1);
    while (!Stop) {
        SdlForkGuardEnter();
        InStep = 1;
        Stepped = true;
        Pause(1);
        InStep = 0;
        SdlForkGuardLeave();
    }
}

// A fork's first handler (the last put in place): the stepping thread takes
// its first step now, once the fork has begun.
void StartStepsDuringTheFork() {
    Go = true;
    for (int waited = 0; !Stepped && waited < 2000; waited++) Pause(1);
    Pause(20);
}

// Run by a fresh copy of the program, where no step was ever taken.
void ForkWhileAThreadTakesItsFirstSteps() {
    pthread_atfork(StartStepsDuringTheFork, nullptr, nullptr);
    std::thread stepper(Steps);
    const pid_t pid = fork();
    if (pid == 0) _exit(InStep == 0 ? 0 : 1);
    Stop = true;
    stepper.join();
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) _exit(2);
    _exit(WEXITSTATUS(status));
}

TEST(SdlForkGuard, AForkWaitsForAStepThatBeganAfterItDid) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ForkWhileAThreadTakesItsFirstSteps(), ::testing::ExitedWithCode(0), "")
        << "status 1: the fork came in the middle of a guarded step";
}

}  // namespace
