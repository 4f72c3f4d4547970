// A write that would take a file past the process's file-size limit (a
// shell's `ulimit -f`) raises SIGXFSZ, whose default action ends the
// process on the spot: a save, an installation or a build lost with no
// word. Ignored, the write fails with EFBIG (or writes what fits), and the
// writer's failure path runs as it does for a full disk.
#include <csignal>

#include "host/host.h"

void HostFailWritesPastSizeLimit() {
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}
