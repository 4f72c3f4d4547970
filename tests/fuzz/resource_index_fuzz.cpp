// The resource manager on any resource file: the input is the whole file.
// Loading its index, looking ids up, measuring, opening and loading entries
// (inline or remote) must never fault; a bad file or entry ends with a
// fatal box (trapped here), and a size the manager reports is what loads.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/fuzz/fuzz_platform.h"

namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The ids the index lists, as far as they lie in the input (at most 32).
std::vector<uint32_t> ListedIds(const uint8_t* data, size_t size) {
    std::vector<uint32_t> ids;
    if (size < 20) return ids;
    const uint64_t n = Le32(data + 16);
    for (uint64_t i = 0; i < n && i < 32; ++i) {
        const uint64_t at = 36 + 4 * n + 4 * i;
        if (at + 4 > size) break;
        ids.push_back(Le32(data + at));
    }
    ids.push_back(0x7FFFFFFF);   // one the file does not hold
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    if (fuzz::StartResources(file)) {
        for (uint32_t id : ListedIds(data, size)) {
            RcLookupCd(id);
            const uint32_t bytes = RcGetResourceSize(id);
            // Remote entries may name any file; only modest ones are read.
            if (bytes == 0 || bytes > (1u << 20)) continue;
            fuzz::Trapped([id, bytes] {
                uint8_t* block = static_cast<uint8_t*>(RcLoadResource(id));
                if (!block) std::abort();   // a size was reported, so the resource loads
                if (bytes) block[bytes - 1] ^= 1;   // every byte reported is ours
                HeFree(block);
                FileHandle handle = RcOpenResource(id);
                uint8_t piece[16];
                FiRead(piece, bytes < sizeof piece ? bytes : sizeof piece, handle);
                RcCloseResource(handle);
            });
        }
    }
    fuzz::StopResources();
    return 0;
}
