// What a running process does with a signal, as /proc shows it: its line
// "SigCgt" (the signals it has a handler for) or "SigIgn" (those it
// ignores). Tests that start a real program see there what the program set
// up, not what the test did.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <string>

// 1 when the signal is in the process's mask `field` ("SigCgt", "SigIgn"),
// 0 when not, -1 when the process is gone.
inline int ProcessSignalMaskHas(pid_t pid, const char* field, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        const unsigned long long mask = std::strtoull(line.c_str() + prefix.size(), nullptr, 16);
        return (mask >> (signal - 1)) & 1 ? 1 : 0;
    }
    return -1;
}
