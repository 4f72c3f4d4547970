// Starting another program and waiting for it (the DOS machine's
// spawn-and-wait), in the host's current directory.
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
    if (!path || !argv || !argv[0]) return -1;
    // A native absolute path is the program's own, whether a drive holds it
    // or not (the simulated PC starts our programs so, from a folder it
    // never shows as a drive).
    std::string native = path;
    if (path[0] != '/' && !HostResolveNative(path, &native)) return -1;
    if (access(native.c_str(), X_OK) != 0) return -1;
    std::vector<char*> args;
    for (const char* const* a = argv; *a; a++) args.push_back(const_cast<char*>(*a));
    args.push_back(nullptr);
    std::fflush(nullptr);   // what this program wrote comes before the child's output
    // The child starts in the host's current directory, as a DOS child
    // inherits its parent's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string here;
    char current[1024];
    if (HostGetCurrentDir(current, sizeof current) >= 0 && HostResolveNative(current, &here))
        posix_spawn_file_actions_addchdir_np(&actions, here.c_str());
    pid_t child;
    const int started = posix_spawn(&child, native.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
