// The pretended process: module path, command line, other instances, memory
// status and HostExit, which a test can trap. HlReset lives here too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "host/common/host_common.h"
#include "host/headless/headless_internal.h"

namespace {

// The memory of a comfortable machine, so that no low-memory warning appears
// unless a test asks for one.
const HostMemoryStatus kDefaultMemory = {
    256ull << 20, 512ull << 20,   // available, total physical
    768ull << 20, 1024ull << 20,  // available, total page file
};

struct ProcessState {
    std::string modulePath = "C:\\vntrl\\vntrl";
    std::string commandLine;
    std::set<std::string> claimed;
    HostMemoryStatus memory = kDefaultMemory;
    int trapDepth = 0;
};

ProcessState g;

// Thrown by HostExit inside HlRunTrapped: it carries the status past the
// code that called HostExit, which must never continue.
struct ExitTrap {
    int status;
};

}  // namespace

void HlResetProcess() {
    int depth = g.trapDepth;   // a reset inside a trapped run keeps the trap
    g = ProcessState{};
    g.trapDepth = depth;
}

void HlReset() {
    HlResetClock();
    HlResetInput();
    HlResetKeys();
    HlResetDisplay();
    HlResetWindows();
    HlResetPointer();
    HlResetBoxes();
    HlResetProcess();
    HlResetAudio();
    HostFilesReset();
    HostSetTerminationRequested(0);
}

// The test process keeps the system's own handling of its signals: tests
// make their requests with HlRequestTermination.
void HostCatchTermination() {}

void HlRequestTermination() { HostSetTerminationRequested(1); }

int HlFileCommits() { return HostFileCommitCount(); }
int HlFolderCommits() { return HostFolderCommitCount(); }

void HlSetModulePath(const char* drivePath) { g.modulePath = drivePath ? drivePath : ""; }

void HlSetCommandLine(const char* words) { g.commandLine = words ? words : ""; }

void HlSetOtherInstance(const char* name) { g.claimed.insert(name ? name : ""); }

void HlSetMemoryStatus(const HostMemoryStatus* status) { g.memory = status ? *status : kDefaultMemory; }

int HostModulePath(char* out, int capacity) {
    if (!out || capacity <= 0 || g.modulePath.size() + 1 > static_cast<size_t>(capacity)) return -1;
    memcpy(out, g.modulePath.c_str(), g.modulePath.size() + 1);
    return static_cast<int>(g.modulePath.size());
}

const char* HostCommandLine() { return g.commandLine.c_str(); }

int HostClaimInstance(const char* name) { return g.claimed.insert(name ? name : "").second ? 0 : 1; }

void HostGetMemoryStatus(HostMemoryStatus* out) {
    if (out) *out = g.memory;
}

void HostExit(int status) {
    if (g.trapDepth > 0) throw ExitTrap{status};
    fflush(nullptr);
    std::exit(status);
}

int HlRunTrapped(void (*fn)(void* user), void* user, int* exitStatus) {
    struct Depth {
        Depth() { g.trapDepth++; }
        ~Depth() { g.trapDepth--; }
    } depth;
    try {
        fn(user);
    } catch (const ExitTrap& trap) {
        if (exitStatus) *exitStatus = trap.status;
        return 1;
    }
    return 0;
}
