// Every codec's decoder on any packed block: the first byte picks the codec.
// A decoder writes at most one block into its destination and refuses what
// it cannot decode.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/trevlox/source/codecmgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        CodecInitialize();
        CodecRegisterAll();
        ready = true;
    }
    if (size < 1) return 0;
    static const int32_t ids[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12};
    int32_t id = ids[data[0] % 10];
    std::vector<uint8_t> packed(data + 1, data + size);
    std::vector<uint8_t> out(CodecBlockSize);
    int32_t result = CodecDecode(id, out.data(), packed.data(), static_cast<int32_t>(packed.size()));
    if (result > CodecBlockSize) std::abort();
    return 0;
}
