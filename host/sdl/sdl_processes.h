// The process list as /proc gives it: the box's helper finds the box's
// process there, the SDL host's tests the processes a box leaves.
#pragma once

#include <sys/types.h>

#include <set>

// A process's state letter ('Z' a zombie) and its parent; false when the
// process is gone.
bool SdlProcessStat(pid_t pid, char* state, pid_t* parent);

// The processes whose parent is `parent`, from the whole list.
std::set<pid_t> SdlChildProcesses(pid_t parent);

// SDL shows a box from a process it forks, which carries on from a copy of
// this one: a lock that another thread held at the fork (the X library's,
// the standard streams', the sanitizers' allocator's) stays held in the
// child for ever, and the box never comes. A thread that runs while a box
// may come (the box's helper, a test's hand at the keyboard) does each of
// its steps between SdlForkGuardEnter and SdlForkGuardLeave, and a fork
// waits until no such step is under way.
void SdlForkGuardEnter();
void SdlForkGuardLeave();
