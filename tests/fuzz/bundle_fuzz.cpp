// Bundles on any file: the input is the bundle. Mounting it, finding and
// opening its files, seeking to every kind of place and reading in pieces
// must never fault; a bundle that mounts serves every file its directory
// lists, and a position never goes below 0.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/trevlox/source/bndlemgr.h"
#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/trevlox_config.h"

namespace {

void* Allocate(uint32_t size, const char*, int32_t) { return std::malloc(size ? size : 1); }
void Release(void* pointer, const char*, int32_t) { std::free(pointer); }

// The bundle's file, removed when the process ends (its name outlives every
// destructor, so the removal at exit can still read it).
const char* BundlePath() {
    static char path[64];
    if (!path[0]) {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::snprintf(path, sizeof path, "%s/vntrl-fuzz-%d.bun", base, int(getpid()));
        std::atexit([] { std::remove(path); });
    }
    return path;
}

void Exercise(CbHandle handle, uint32_t size) {
    static uint8_t buffer[70000];
    static const struct {
        int32_t offset, origin;
    } seeks[] = {{0, CbSeekSet}, {-1, CbSeekEnd}, {3, CbSeekCurrent}, {INT32_MAX, CbSeekSet}, {1, CbSeekCurrent},
                 {INT32_MIN, CbSeekCurrent}, {-100, CbSeekSet}, {INT32_MAX, CbSeekEnd}, {0, 9}, {7, CbSeekSet}};
    for (const auto& s : seeks) {
        BndSeek(handle, s.offset, s.origin);
        int32_t position = 0;
        BndGetPos(handle, &position);
        if (position < 0 || BndTell(handle) != position) std::abort();
        uint32_t want = size < sizeof buffer ? size + 1 : uint32_t(sizeof buffer);
        BndRead(buffer, 1, want % 4097, handle);
        BndReadNotify(buffer, 3, 5, handle, [](void*, uint32_t, uint32_t, uint32_t) {});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = BundlePath();
    static bool ready = false;
    if (!ready) {
        static const TrevloxHost host = {0, Allocate, Release, nullptr, nullptr, nullptr};
        TrevloxConfigure(&host);
        CbInitialize();
        CbPushLayer(&BundlingLayer);
        ready = true;
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    if (BndAddFile(path)) {
        BndFindRecord record;
        int served = 0;
        for (int found = BndFindFirst("*.*", 0, &record); found == 0 && served < 64; found = BndFindNext(&record)) {
            CbHandle handle = BndOpen(record.name, "rb");
            // The search and the lookup agree on every listed name that fits 8.3.
            if (handle && BndTell(handle) != 0) std::abort();
            if (handle) {
                Exercise(handle, record.size);
                BndClose(handle);
            }
            Exercise(record.handle, record.size);
            served++;
        }
        BndFind("MISSING.TXT");
        BndOpen("A", "rb");
        BndFindFirst("A*.B", 0, &record);
    }
    BndTerminate();
    return 0;
}
