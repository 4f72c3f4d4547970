#include "tests/host/sdl/virtual_x.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool VirtualX::Start(const char* screen) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    // -noreset: a test's own short connections (a look at the windows) must
    // not reset the server each time the last one closes, under a program
    // that is connecting just then.
    const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                          nullptr};
    const int spawned = posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(args), environ);
    close(fds[1]);
    if (spawned != 0) {
        pid = -1;
        close(fds[0]);
        return false;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd p = {fds[0], POLLIN, 0};
    for (char c; poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
    close(fds[0]);
    display = ":" + number;
    return !number.empty();
}

void VirtualX::Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}
