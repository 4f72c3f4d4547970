// Starting another program and waiting for it (the DOS machine's
// spawn-and-wait).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "host/common/host_common.h"

extern char** environ;

int HostRunProgram(const char* path, const char* const* argv) {
    std::string native;
    if (!path || !argv || !argv[0] || !HostResolveNative(path, &native)) return -1;
    if (access(native.c_str(), X_OK) != 0) return -1;
    std::vector<char*> args;
    for (const char* const* a = argv; *a; a++) args.push_back(const_cast<char*>(*a));
    args.push_back(nullptr);
    std::fflush(nullptr);   // what this program wrote comes before the child's output
    pid_t child;
    if (posix_spawn(&child, native.c_str(), nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
