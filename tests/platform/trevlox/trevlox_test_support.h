// Shared by the tests of the file layers, compression, bundles and preload:
// a temporary directory (TempDir), byte builders for the big-endian formats, a spy
// layer that counts what reaches the layer below it, and a fixture that
// configures the support library and the layer stack.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/trevlox/source/bndlemgr.h"
#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/preload.h"
#include "platform/trevlox/source/trevlox_config.h"
#include "tests/platform/kestel/kestel_capture.h"
#include "tests/platform/win32/platform_test_support.h"

typedef std::vector<uint8_t> ByteVector;

inline void PutBig(ByteVector& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline ByteVector BytesOf(const std::string& text) { return ByteVector(text.begin(), text.end()); }

struct HandBlock {
    ByteVector packed;
    int32_t codec;
    int64_t offset = -1;        // -1: where the block lies
    int64_t packedSize = -1;    // -1: the packed bytes' count
};

// A "COMP" file written field by field.
inline ByteVector CompFile(uint32_t shift, uint32_t lastSize, const std::vector<HandBlock>& blocks,
                           int64_t blockCount = -1) {
    ByteVector out;
    PutBig(out, 0x434F4D50);
    PutBig(out, blockCount >= 0 ? static_cast<uint32_t>(blockCount) : static_cast<uint32_t>(blocks.size()));
    PutBig(out, shift);
    PutBig(out, lastSize);
    uint32_t at = 16 + 16 * static_cast<uint32_t>(blocks.size());
    for (const HandBlock& b : blocks) {
        PutBig(out, b.offset >= 0 ? static_cast<uint32_t>(b.offset) : at);
        PutBig(out, b.packedSize >= 0 ? static_cast<uint32_t>(b.packedSize) : static_cast<uint32_t>(b.packed.size()));
        PutBig(out, static_cast<uint32_t>(b.codec));
        PutBig(out, 0);
        at += static_cast<uint32_t>(b.packed.size());
    }
    for (const HandBlock& b : blocks) out.insert(out.end(), b.packed.begin(), b.packed.end());
    return out;
}

// LZ bytes of "ABABA": literals A and B, a short match of length 3 at
// distance 2, the end token.
inline ByteVector LzAbaba() { return {0x83, 0x00, 'A', 'B', 0xFE, 0x00, 0x00, 0x00}; }
// LZ bytes of "A".
inline ByteVector LzA() { return {0x05, 0x00, 'A', 0x00, 0x00, 0x00}; }

// Counts what passes through it to the layer below.
struct SpyCounts {
    int opens, reads, seeks, closes;
    std::vector<uint32_t> readSizes;
};
inline SpyCounts Spy;

inline CbHandle SpyOpen(const char* name, const char* mode) {
    Spy.opens++;
    return CbNextOpen(name, mode);
}
inline int32_t SpyClose(CbHandle h) {
    Spy.closes++;
    return CbNextClose(h);
}
inline uint32_t SpyRead(void* buffer, uint32_t size, uint32_t count, CbHandle h) {
    Spy.reads++;
    Spy.readSizes.push_back(size * count);
    return CbNextRead(buffer, size, count, h);
}
inline uint32_t SpyReadNotify(void* buffer, uint32_t size, uint32_t count, CbHandle h, CbReadCallback cb) {
    uint32_t got = SpyRead(buffer, size, count, h);
    if (cb) cb(buffer, size, count, got);
    return got;
}
inline int32_t SpySeek(CbHandle h, int32_t offset, int32_t origin) {
    Spy.seeks++;
    return CbNextSeek(h, offset, origin);
}
inline int32_t SpyTell(CbHandle h) { return CbNextTell(h); }
inline int32_t SpyGetPos(CbHandle h, int32_t* p) { return CbNextGetPos(h, p); }

inline FileLayer SpyLayer = {"Spy layer", nullptr, SpyOpen, SpyClose, SpyRead, SpyReadNotify,
                             SpySeek,     SpyTell, SpyGetPos, nullptr};

class TrevloxTest : public testing::Test {
protected:
    void SetUp() override {
        HlReset();
        ASSERT_FALSE(dir_.path().empty());
        ConfigureCapture(3);
        TrevloxConfigure(nullptr);
        Spy = SpyCounts{};
    }
    void TearDown() override {
        CmpTerminate();
        BndTerminate();
        CodecTerminate();
        PreloadTerminate();
    }

    // C File Layer, the spy, then the compression layer on top.
    void PushCompressionOverSpy() {
        CbInitialize();
        CbPushLayer(&SpyLayer);
        ASSERT_EQ(1, CbPushLayer(&CompressionLayer));
        Spy = SpyCounts{};
    }

    std::string Path(const std::string& name) const { return dir_.File(name); }
    std::string Write(const std::string& name, const ByteVector& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    ByteVector ReadAll(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempDir dir_;
};

// Everything a handle of the top layer yields from its position on.
inline ByteVector ReadRest(CbHandle handle, uint32_t most = 1 << 20) {
    ByteVector out(most);
    uint32_t got = CbRead(out.data(), 1, most, handle);
    out.resize(got);
    return out;
}
