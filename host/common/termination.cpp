// Termination requests of the system (SIGTERM, and SIGINT from a terminal):
// the handler only records the request, which the program reads at its next
// pump step and answers by ending cleanly. Nothing else is safe inside a
// signal handler.
#include <csignal>

#include "host/common/host_common.h"

namespace {

volatile std::sig_atomic_t Requested = 0;

void OnTerminationSignal(int) { Requested = 1; }

void Catch(int signal, bool unlessIgnored) {
    struct sigaction action = {};
    if (unlessIgnored && sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) return;
    action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;   // file reads and writes go on undisturbed
    sigaction(signal, &action, nullptr);
}

}  // namespace

void HostInstallTerminationHandlers() {
    Catch(SIGTERM, false);
    // A program started in the background by a shell ignores the terminal's
    // interrupt; it keeps ignoring it.
    Catch(SIGINT, true);
}

int HostTerminationRequested() { return Requested ? 1 : 0; }

void HostSetTerminationRequested(int on) { Requested = on ? 1 : 0; }
