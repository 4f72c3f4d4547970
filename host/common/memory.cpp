// Memory status from /proc/meminfo, in the desktop system's terms: the page
// file is the swap space.
#include <cstdio>
#include <cstring>

#include "host/common/host_common.h"

void HostReadMemInfo(HostMemoryStatus* out) {
    *out = HostMemoryStatus{};
    FILE* f = fopen("/proc/meminfo", "r");
    if (!f) return;
    char line[256];
    unsigned long long kb;
    char key[64];
    while (fgets(line, sizeof line, f)) {
        if (sscanf(line, "%63[^:]: %llu", key, &kb) != 2) continue;
        uint64_t bytes = static_cast<uint64_t>(kb) * 1024;
        if (strcmp(key, "MemTotal") == 0) out->totalPhysical = bytes;
        else if (strcmp(key, "MemAvailable") == 0) out->availablePhysical = bytes;
        else if (strcmp(key, "SwapTotal") == 0) out->totalPageFile = bytes;
        else if (strcmp(key, "SwapFree") == 0) out->availablePageFile = bytes;
    }
    fclose(f);
}
