// The engine loader on a fresh simulated PC: a folder for the container
// and QUAVR.INI (written with the builder's writer), and a loader memory
// that counts its blocks and can be made to fail.
#pragma once

#include <string>
#include <vector>

#include "dos/sound/container.h"
#include "dos/sound/engine_loader.h"
#include "dos/sound/lx_loader.h"
#include "tests/dospc/pc_fixture.h"
#include "tests/platform/win32/platform_test_support.h"
#include "tools/formats/quavr_container_writer.h"

struct LoaderMemory {
    int allocations = 0;
    int frees = 0;
    int failAt = -1;   // the allocation (0-based) that fails
    std::vector<uint32_t> live;
};
inline LoaderMemory Memory;

inline uint32_t TestAllocate(uint32_t bytes, uint8_t** host) {
    const int index = Memory.allocations++;
    if (index == Memory.failAt) return 0;
    const uint32_t linear = PcExtendedAlloc(bytes);
    if (!linear) return 0;
    *host = PcPointer(linear, bytes);
    Memory.live.push_back(linear);
    return linear;
}

inline void TestFree(uint32_t linear) {
    Memory.frees++;
    for (size_t i = 0; i < Memory.live.size(); i++)
        if (Memory.live[i] == linear) Memory.live.erase(Memory.live.begin() + long(i));
    PcExtendedFree(linear);
}

inline std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A small module: object 1 begins with `tag`, then its own address.
inline Bytes TaggedModule(const char* tag) {
    LxModuleSpec m;
    Bytes code(8, 0);
    for (int i = 0; i < 4; i++) code[i] = uint8_t(tag[i]);
    m.objects.push_back({0x2005, 8, code});
    m.objects.push_back({0x2003, 16, Bytes(16, 0x11)});
    m.fixups.push_back({1, 4, 1, 0});
    return WriteLxModule(m);
}

class SoundLoaderTest : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        Memory = LoaderMemory{};
        QvUnloadEngine();
    }
    void TearDown() override {
        QvUnloadEngine();
        QvCloseContainer();
        PcTest::TearDown();
    }
    void WriteContainer(const std::vector<QuavrEntry>& entries, const std::string& newest = QvClientStamp,
                        const std::string& oldest = QvClientStamp, const std::string& name = "QUAVR.EXE") {
        dir_.Write(name, AsText(WriteQuavrContainer(entries, newest, oldest)));
    }
    int32_t Open(const char* stamp = QvClientStamp) {
        return QvOpenContainer(stamp, dir_.path().c_str(), "QUAVR.EXE", TestAllocate, TestFree);
    }
    TempDir dir_;
};
