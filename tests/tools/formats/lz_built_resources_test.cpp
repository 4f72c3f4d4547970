// The LZ decoder on the data it really sees: every kind of
// tests/tools/lz_resource_blocks.h (the built resource file's sounds,
// animations, bitmaps, tile sets and the rest, packed as the compression
// layer packs them, and the synthetic kinds) must decode exactly as a plain
// token-by-token decoder kept here does, and through its codec back to the
// original bytes. Cut, shrunk and altered streams must give the same result
// as the plain decoder too (the same bytes, or -1), never touching memory
// outside the destination (which is exactly as large as the capacity given).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/tools/lz_resource_blocks.h"

namespace {

// The format of lz.h, one bit and one byte at a time.
int32_t PlainLzDecode(uint8_t* destination, const uint8_t* source, uint32_t packedSize, uint32_t capacity) {
    uint32_t in = 0, out = 0;
    if (packedSize < 2) return -1;
    uint32_t word = source[0] | (uint32_t(source[1]) << 8);
    int bitsLeft = 16;
    in = 2;
    auto take = [&](uint32_t* bit) {
        *bit = word & 1;
        word >>= 1;
        if (--bitsLeft > 0) return true;
        if (packedSize - in < 2) return false;   // the next word is read at once
        word = source[in] | (uint32_t(source[in + 1]) << 8);
        in += 2;
        bitsLeft = 16;
        return true;
    };
    for (;;) {
        uint32_t bit;
        if (!take(&bit)) return -1;
        if (bit) {
            if (in >= packedSize || out >= capacity) return -1;
            destination[out++] = source[in++];
            continue;
        }
        if (!take(&bit)) return -1;
        uint32_t distance, length;
        if (bit) {
            if (packedSize - in < 2) return -1;
            const uint32_t b0 = source[in], b1 = source[in + 1];
            in += 2;
            distance = 4096 - (b0 + 256 * (b1 >> 4));
            length = (b1 & 15) + 3;
            if ((b1 & 15) == 0) {
                if (in >= packedSize) return -1;
                const uint32_t n = source[in++];
                if (n == 0) return static_cast<int32_t>(out);
                length = n + 1;
            }
        } else {
            uint32_t high, low;
            if (!take(&high) || !take(&low) || in >= packedSize) return -1;
            length = 2 * high + low + 3;
            distance = 256 - source[in++];
        }
        if (distance > out || length > capacity - out) return -1;
        for (uint32_t i = 0; i < length; i++, out++) destination[out] = destination[out - distance];
    }
}

// Both decoders on one stream and capacity: the same result, and on success
// the same bytes.
void ExpectSameDecode(const std::vector<uint8_t>& stream, uint32_t capacity, const char* what, size_t block) {
    std::vector<uint8_t> fast(capacity), plain(capacity);
    const int32_t n = LzDecompress(fast.data(), stream.data(), static_cast<uint32_t>(stream.size()), capacity);
    const int32_t m = PlainLzDecode(plain.data(), stream.data(), static_cast<uint32_t>(stream.size()), capacity);
    ASSERT_EQ(n, m) << what << " block " << block << " capacity " << capacity << " size " << stream.size();
    if (n > 0) { ASSERT_EQ(std::memcmp(fast.data(), plain.data(), size_t(n)), 0) << what << " block " << block; }
}

class LzOnBuiltData : public testing::TestWithParam<int> {};

TEST_P(LzOnBuiltData, DecodesAsThePlainDecoderAndRestoresTheBytes) {
    const LzBlockSet set = LzMakeBlocks(GetParam());
    ASSERT_EQ(set.error, "");
    ASSERT_GE(set.blocks.size(), 4u);
    const char* name = LzDataKindName(GetParam());
    std::vector<uint8_t> restored(kLzBlockBytes);
    for (size_t b = 0; b < set.blocks.size(); b++) {
        const LzPackedBlock& block = set.blocks[b];
        ExpectSameDecode(block.stream, kLzBlockBytes, name, b);
        const int32_t m = CodecFind(block.codecId)(CodecOpDecode, restored.data(),
                                                   const_cast<uint8_t*>(block.stream.data()),
                                                   static_cast<int32_t>(block.stream.size()));
        ASSERT_EQ(m, static_cast<int32_t>(block.original.size())) << name << " block " << b;
        ASSERT_EQ(std::memcmp(restored.data(), block.original.data(), block.original.size()), 0) << name << " block " << b;
    }
}

TEST_P(LzOnBuiltData, BadStreamsFailAsThePlainDecoderDoes) {
    const LzBlockSet set = LzMakeBlocks(GetParam());
    ASSERT_EQ(set.error, "");
    const char* name = LzDataKindName(GetParam());
    // A few blocks of each kind, each cut, given too little room and altered.
    for (size_t b = 0; b < set.blocks.size(); b += 16) {
        const std::vector<uint8_t>& stream = set.blocks[b].stream;
        const uint32_t size = static_cast<uint32_t>(set.blocks[b].original.size());
        for (size_t cut = 0; cut < stream.size(); cut += cut + 40 < stream.size() ? 37 : 1)
            ExpectSameDecode(std::vector<uint8_t>(stream.begin(), stream.begin() + cut), kLzBlockBytes, name, b);
        for (uint32_t capacity : {0u, 1u, 15u, 16u, 17u, size / 2, size - 17, size - 16, size - 1, size, size + 1})
            if (capacity <= kLzBlockBytes) ExpectSameDecode(stream, capacity, name, b);
        for (size_t at = 0; at < stream.size(); at += 29) {
            std::vector<uint8_t> altered = stream;
            altered[at] ^= static_cast<uint8_t>(0x5A + at);
            ExpectSameDecode(altered, kLzBlockBytes, name, b);
            ExpectSameDecode(altered, size, name, b);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LzOnBuiltData, testing::Range(0, int(kLzKindCount)),
                         [](const testing::TestParamInfo<int>& info) { return std::string(LzDataKindName(info.param)); });

}  // namespace
