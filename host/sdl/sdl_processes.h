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
