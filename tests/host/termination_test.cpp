// Termination requests: the handlers record SIGTERM and SIGINT instead of
// ending the process, leave an interrupt the process ignores ignored, and
// the headless host's injected request and reset.
#include <gtest/gtest.h>

#include <csignal>

#include "host/common/host_common.h"
#include "host/headless.h"

namespace {

// Puts the signals' handling back as the test found it.
struct SavedHandlers {
    struct sigaction term = {}, interrupt = {};
    SavedHandlers() {
        sigaction(SIGTERM, nullptr, &term);
        sigaction(SIGINT, nullptr, &interrupt);
    }
    ~SavedHandlers() {
        sigaction(SIGTERM, &term, nullptr);
        sigaction(SIGINT, &interrupt, nullptr);
        HostSetTerminationRequested(0);
    }
};

TEST(Termination, ASignalIsRecordedAndTheProcessGoesOn) {
    const struct {
        int signal;
        bool ignoredBefore;
        int recorded;
    } cases[] = {
        {SIGTERM, false, 1},
        {SIGTERM, true, 1},    // a termination request is always the program's to answer
        {SIGINT, false, 1},
        {SIGINT, true, 0},     // a background job keeps ignoring the terminal's interrupt
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal == SIGTERM ? "SIGTERM" : "SIGINT");
        SavedHandlers saved;
        signal(SIGTERM, SIG_DFL);
        signal(SIGINT, c.ignoredBefore ? SIG_IGN : SIG_DFL);
        HostSetTerminationRequested(0);
        HostInstallTerminationHandlers();
        EXPECT_EQ(HostTerminationRequested(), 0);
        raise(c.signal);
        EXPECT_EQ(HostTerminationRequested(), c.recorded) << "ignored before: " << c.ignoredBefore;
    }
}

TEST(Termination, TheHeadlessHostInjectsARequestAndItsResetClearsIt) {
    HlReset();
    HostCatchTermination();   // leaves the test process's signals alone
    EXPECT_EQ(HostTerminationRequested(), 0);
    HlRequestTermination();
    EXPECT_EQ(HostTerminationRequested(), 1);
    EXPECT_EQ(HostTerminationRequested(), 1) << "the request stays";
    HlReset();
    EXPECT_EQ(HostTerminationRequested(), 0);
}

}  // namespace
