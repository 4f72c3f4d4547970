// Read with plain system calls, never the standard streams: the box's helper
// reads the list while SDL forks, and a stream's lock held by its thread at
// that moment would leave the child stuck for ever.
#include "host/sdl/sdl_processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool SdlProcessStat(pid_t pid, char* state, pid_t* parent) {
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char line[512];
    const ssize_t n = read(fd, line, sizeof line - 1);
    close(fd);
    if (n <= 0) return false;
    line[n] = 0;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const char* after = std::strrchr(line, ')');
    char s = 0;
    int p = 0;
    if (!after || std::sscanf(after + 1, " %c %d", &s, &p) != 2) return false;
    if (state) *state = s;
    if (parent) *parent = static_cast<pid_t>(p);
    return true;
}

std::set<pid_t> SdlChildProcesses(pid_t parent) {
    std::set<pid_t> children;
    DIR* list = opendir("/proc");
    if (!list) return children;
    while (dirent* entry = readdir(list)) {
        const char* name = entry->d_name;
        if (name[0] < '1' || name[0] > '9') continue;
        const pid_t pid = static_cast<pid_t>(std::atoi(name));
        pid_t up = 0;
        if (SdlProcessStat(pid, nullptr, &up) && up == parent) children.insert(pid);
    }
    closedir(list);
    return children;
}

namespace {

pthread_mutex_t StepLock = PTHREAD_MUTEX_INITIALIZER;

void HoldSteps() { pthread_mutex_lock(&StepLock); }
void ReleaseSteps() { pthread_mutex_unlock(&StepLock); }

// The handlers are in place before main() and so before any thread or fork.
// Put in place by a guarded thread's first step, they could come while the
// box's fork was already under way: a handler that comes during a fork is
// not run for it, and that thread's first step (its display connection,
// which allocates) went on beside the fork unguarded.
struct ForkHandlers {
    ForkHandlers() { pthread_atfork(HoldSteps, ReleaseSteps, ReleaseSteps); }
} const InPlace;

}  // namespace

void SdlForkGuardEnter() { pthread_mutex_lock(&StepLock); }

void SdlForkGuardLeave() { pthread_mutex_unlock(&StepLock); }
