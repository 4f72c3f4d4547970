// What a loaded module's entry point stands for: the routine registered
// under the tag its first object begins with. The game's sound device
// driver is always there; the engine's entry is registered by the sound
// services, which own it.
#include <cstring>

#include "dos/sound/sound_device_driver.h"
#include "dospc/pc.h"
#include "platform/base/byte_order.h"
#include "platform/sound/loaded_engine.h"

namespace {

enum { RegistrySlots = 8 };

struct Registration {
    uint32_t tag;
    const void* routine;
};
// Off the platform's reset list: what a tag stands for holds for the whole
// process (the sound device's driver from the load, the engine's entry
// registered by the sound services), across every start of the platform.
Registration Registry[RegistrySlots] = {{QvWaveDriverBTag, &QvSoundDeviceDriver}};

}  // namespace

int QvRegisterModule(uint32_t tag, const void* routine) {
    Registration* free = nullptr;
    for (Registration& r : Registry) {
        if (r.routine && r.tag == tag) {
            r.routine = routine;
            return 0;
        }
        if (!r.routine && !free) free = &r;
    }
    if (!routine) return 0;
    if (!free) return -1;
    *free = {tag, routine};
    return 0;
}

const void* QvResolveModule(uint32_t linear, uint32_t tag) {
    const uint8_t* first = linear ? PcPointer(linear, 4) : nullptr;
    if (!first || ReadLe32(first) != tag) return nullptr;
    for (const Registration& r : Registry)
        if (r.routine && r.tag == tag) return r.routine;
    return nullptr;
}

uint8_t* QvLinearMemory(uint32_t linear, uint32_t bytes) { return linear ? PcPointer(linear, bytes) : nullptr; }

uint32_t QvLinearAddress(const void* host, uint32_t bytes) {
    const uint32_t linear = host ? PcDataAddress(host, bytes) : PcNoAddress;
    return linear == PcNoAddress ? 0 : linear;
}
