// The engine loader on any bytes as QUAVR.EXE: the container's header,
// stamps and directory, the entry operations and every LX module in it,
// loaded with QUAVR.INI choosing two drivers. Each block the loader takes
// is host memory of exactly its size behind a PC alias, so a fix-up or a
// page written outside its module's block is caught by the sanitizer; and
// every block is given back by the unload or by the failure itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dos/sound/container.h"
#include "dos/sound/lx_loader.h"
#include "dospc/pc.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

int Live = 0;
struct Block {
    uint32_t linear;
    uint8_t* host;
};
Block Blocks[64];

uint32_t Allocate(uint32_t bytes, uint8_t** host) {
    if (bytes > (256u << 10)) return 0;   // larger blocks only cost time: their failure is the same path
    for (Block& b : Blocks) {
        if (b.host) continue;
        uint8_t* memory = static_cast<uint8_t*>(std::malloc(bytes ? bytes : 1));
        const uint32_t linear = memory ? PcDataAddress(memory, bytes ? bytes : 1) : PcNoAddress;
        if (linear == PcNoAddress) {
            std::free(memory);
            return 0;
        }
        b = {linear, memory};
        *host = memory;
        Live++;
        return linear;
    }
    return 0;
}

void Release(uint32_t linear) {
    for (Block& b : Blocks) {
        if (!b.host || b.linear != linear) continue;
        std::free(b.host);
        b = Block{};
        Live--;
        return;
    }
    std::abort();   // a block the loader never took
}

const uint8_t Ini[] = "CARD.DRV\0\0\0\0\0\0QVSD.DRV\0\0\0\0\0\0\2\0\0\0";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int runs = 0;
    if (runs++ % 64 == 0) PcReset(2u << 20);   // its alias table starts empty again
    static const bool ready = [] {
        fuzz::ResetHost();
        std::string ini(reinterpret_cast<const char*>(Ini), 32);
        std::string record(46, '\0');
        ini += std::string("CARD.DRV") + record.substr(8) + std::string("QVSD.DRV") + record.substr(8);
        fuzz::WriteFile(fuzz::PathOf("QUAVR.INI"), ini);
        return true;
    }();
    (void)ready;
    fuzz::WriteFile(fuzz::PathOf("QUAVR.EXE"), data, size);
    const char* folder = fuzz::Folder().c_str();
    const int32_t result = QvLoadEngine(folder, "QUAVR.EXE", "QUAVR.INI", Allocate, Release);
    if (result < 0 || result > 9) std::abort();
    if (result == 0 && QvDosInitData[QvDosWordCommand] == 0) std::abort();
    if (QvContainerIsOpen()) {
        // Every entry as a module, and its bytes through the entry operations.
        const uint32_t count = QvContainerEntryCount();
        for (const char* name : {"*.DRV", "*.ENG", "*.", "*.EXE"}) {
            const uint32_t module = LxLoadModule(name, Allocate, Release);
            if (module) Release(module);
        }
        const int32_t handle = QvEntryOpen("*.ENG", 0);
        if (handle != -1) {
            if (handle < 1 || uint32_t(handle) > count) std::abort();
            uint8_t buffer[64];
            QvEntrySeek(handle, -8, 2);
            QvEntryRead(handle, buffer, sizeof buffer);
            QvEntrySeek(handle, 0x7FFFFFF0, 1);
            QvEntryRead(handle, buffer, sizeof buffer);
            QvEntryClose(handle);
        }
    }
    QvUnloadEngine();
    if (Live != 0) std::abort();
    return 0;
}
