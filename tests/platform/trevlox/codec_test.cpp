/*
 * Tests the codec table and the codecs it holds. The fixture initializes the table and registers
 * every codec before each test; tests then look codecs up by id with CodecFind, call them with an
 * op code, or decode by id through CodecDecode. Other tests drive the byte-delta and 12-bit sample
 * transforms directly. Throughout, an encoder that will not pack returns more than its input size
 * and leaves its source unchanged, and a decoder returns -1 on a stream it refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "tests/platform/trevlox/trevlox_test_support.h"

namespace {

class Codecs : public TrevloxTest {
protected:
    // The base setup runs first. CodecInitialize must report a positive result before
    // CodecRegisterAll fills the slots that CodecInitialize sized.
    void SetUp() override {
        TrevloxTest::SetUp();
        ASSERT_GT(CodecInitialize(), 0);
        CodecRegisterAll();
    }
};

// These are the registered ids. Slots 7, 8, 9, 13 and 14 stay empty, and the tests below use them
// as free or empty ids.
const int32_t kAllIds[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12};

TEST_F(Codecs, TableHoldsTheTenCodecsUnderTheirIds) {
    EXPECT_EQ(15, codecSlotCount);
    for (int32_t id = 0; id < 15; id++) {
        bool known = std::find(std::begin(kAllIds), std::end(kAllIds), id) != std::end(kAllIds);
        ASSERT_EQ(known, CodecFind(id) != nullptr) << id;
        if (known) {
            // A codec called with CodecOpId answers with its own id, which is how the table places
            // it.
            EXPECT_EQ(id, CodecFind(id)(CodecOpId, nullptr, nullptr, 0));
        }
    }
    EXPECT_EQ(nullptr, CodecFind(-1));
    EXPECT_EQ(nullptr, CodecFind(15));
    // 7 is passed here as the op code, not an id; the copy codec answers an op it does not handle
    // with -1.
    EXPECT_EQ(-1, CodecCopy(7, nullptr, nullptr, 0));
}

TEST_F(Codecs, RegisteringAnOccupiedIdKeepsTheFirst) {
    // The counter is static so that the captureless lambdas, which convert to CodecFunc, can reach
    // it.
    static int inits = 0;
    CodecFunc other = [](int32_t op, void*, void*, int32_t) -> int32_t {
        if (op == CodecOpInit) inits++;
        return op == CodecOpId ? 2 : 0;
    };
    // Id 2 is taken, so the slot's current codec is returned and the newcomer's CodecOpInit is
    // never called. The free id 8 below yields nullptr and exactly one init.
    EXPECT_EQ(CodecDelta, CodecRegister(other));
    EXPECT_EQ(CodecDelta, CodecFind(2));
    EXPECT_EQ(0, inits);
    CodecFunc fresh = [](int32_t op, void*, void*, int32_t) -> int32_t {
        if (op == CodecOpInit) inits++;
        return op == CodecOpId ? 8 : 0;
    };
    EXPECT_EQ(nullptr, CodecRegister(fresh));
    EXPECT_EQ(fresh, CodecFind(8));
    EXPECT_EQ(1, inits);
}

TEST_F(Codecs, DecodeWithAnEmptySlotReturnsZeroAndWritesNothing) {
    uint8_t out[16];
    std::memset(out, 0x77, sizeof out);
    ByteVector packed = LzA();
    // An empty slot (7) and an id past the 15 slots (40) both give 0 rather than -1. The 0x77 fill
    // shows that nothing was written.
    EXPECT_EQ(0, CodecDecode(7, out, packed.data(), static_cast<int32_t>(packed.size())));
    EXPECT_EQ(0, CodecDecode(40, out, packed.data(), static_cast<int32_t>(packed.size())));
    for (uint8_t b : out) EXPECT_EQ(0x77, b);
}

TEST_F(Codecs, CopyCodecCopiesBothWays) {
    uint8_t in[5] = {1, 2, 3, 4, 5}, out[5] = {0};
    // The copy codec copies n bytes and returns n whether it is asked to encode or decode.
    EXPECT_EQ(5, CodecCopy(CodecOpEncode, out, in, 5));
    EXPECT_EQ(0, std::memcmp(in, out, 5));
    std::memset(out, 0, 5);
    EXPECT_EQ(5, CodecDecode(0, out, in, 5));
    EXPECT_EQ(0, std::memcmp(in, out, 5));
}

TEST(ByteDeltas, KnownBytes) {
    uint8_t ramp[10];
    for (int i = 0; i < 10; i++) ramp[i] = static_cast<uint8_t>(i);
    uint8_t second[10];
    std::memcpy(second, ramp, 10);
    // Delta2 takes the difference of differences: the ramp 0..9 has first differences 0,1,1,...,1
    // and second differences 0,1,0,...,0.
    Delta2Encode(second, 10);
    const uint8_t expected2[10] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(expected2, second, 10));
    Delta2Decode(second, 10);
    EXPECT_EQ(0, std::memcmp(ramp, second, 10));

    uint8_t bytes[5] = {10, 5, 250, 4, 4};
    DeltaEncode(bytes, 5);
    // Each byte becomes itself minus its predecessor, mod 256: 5-10=251, 250-5=245, 4-250=10,
    // 4-4=0.
    const uint8_t expected1[5] = {10, 251, 245, 10, 0};
    EXPECT_EQ(0, std::memcmp(expected1, bytes, 5));
    DeltaDecode(bytes, 5);
    const uint8_t back[5] = {10, 5, 250, 4, 4};
    EXPECT_EQ(0, std::memcmp(back, bytes, 5));

    uint8_t squares[6] = {0, 1, 4, 9, 16, 25};
    Delta2Encode(squares, 6);
    // The squares have first differences 0,1,3,5,7,9, whose own differences are 0,1,2,2,2,2.
    const uint8_t expectedSquares[6] = {0, 1, 2, 2, 2, 2};
    EXPECT_EQ(0, std::memcmp(expectedSquares, squares, 6));
}

// The delta codecs on 1 to 3 bytes: too short to pack, so the encoder asks
// for the copy codec and leaves its source as it was; a packed stream of
// such bytes decodes back through the delta.
TEST_F(Codecs, DeltaCodecsOnTinyBlocks) {
    for (int32_t size = 1; size <= 3; size++) {
        uint8_t source[3] = {9, 200, 17}, out[16];
        // A result larger than the size is the encoder's refusal.
        EXPECT_GT(CodecDelta(CodecOpEncode, out, source, size), size);
        EXPECT_EQ(9, source[0]);
        EXPECT_EQ(200, source[1]);
        EXPECT_EQ(17, source[2]);
    }
    // Literals 9, 191 (= 200 - 9) and 73 (= 17 - 200) undo to 9, 200, 17.
    ByteVector packed = {0x17, 0x00, 9, 191, 73, 0, 0, 0};
    uint8_t out[CodecBlockSize];
    // Flag word 0x0017 read from bit 0 gives 1,1,1 (three literals) and then 0,1, a long match
    // whose bytes 0,0 and extended byte 0 end the stream.
    ASSERT_EQ(3, CodecDecode(2, out, packed.data(), static_cast<int32_t>(packed.size())));
    EXPECT_EQ(9, out[0]);
    EXPECT_EQ(200, out[1]);
    EXPECT_EQ(17, out[2]);
    // Codec 3 needs two bytes: one byte is refused both ways.
    uint8_t one = 5;
    EXPECT_GT(CodecDelta2(CodecOpEncode, out, &one, 1), 1);
    ByteVector single = LzA();
    EXPECT_EQ(-1, CodecDecode(3, out, single.data(), static_cast<int32_t>(single.size())));
}

// ---------------------------------------------------------------- 12-bit samples

// Samples e0 = 0x123, o0 = 0x456, e1 = 0x789, o1 = 0xABC, e2 = 0xDEF,
// o2 = 0x012, e3 = 0x345, o3 = 0x678, e4 = 0x9AB packed in 14 bytes.
const uint8_t kPairs[14] = {0x23, 0x41, 0x56, 0x89, 0xA7, 0xBC, 0xEF, 0x0D, 0x12, 0x45, 0x63, 0x78, 0xAB, 0xC9};

TEST(Sample12, SplitPutsHighBytesFirstThenNibbles) {
    uint8_t t[14];
    // Each pair packs e in byte 0 plus the low nibble of byte 1, and o in byte 2 plus the high
    // nibble of byte 1. The first nine output bytes are each sample's top eight bits (0x123 gives
    // 0x12), and the last five hold the leftover nibbles.
    Sample12Split(kPairs, t, 14, 0, 0);
    const uint8_t inOrder[14] = {0x12, 0x45, 0x78, 0xAB, 0xDE, 0x01, 0x34, 0x67, 0x9A,
                                 0xC3, 0x69, 0xCF, 0x25, 0x8B};
    EXPECT_EQ(0, std::memcmp(inOrder, t, 14));
    Sample12Split(kPairs, t, 14, 0, 1);
    const uint8_t grouped[14] = {0x12, 0x78, 0xDE, 0x34, 0x45, 0xAB, 0x01, 0x67, 0x9A,
                                 0xC3, 0x69, 0xCF, 0x25, 0x8B};
    EXPECT_EQ(0, std::memcmp(grouped, t, 14));
    uint8_t back[14] = {0};
    Sample12Join(inOrder, back, 14, 0, 0);
    EXPECT_EQ(0, std::memcmp(kPairs, back, 14));
    std::memset(back, 0, 14);
    Sample12Join(grouped, back, 14, 0, 1);
    EXPECT_EQ(0, std::memcmp(kPairs, back, 14));
}

TEST(Sample12, BlockStartingOneByteIntoAPair) {
    // Layout 1: the block's first byte ends a pair, so the samples are read
    // from bytes (1, 0) and (3, 2) of each triple that follows.
    uint8_t x[14];
    for (int i = 0; i < 14; i++) x[i] = static_cast<uint8_t>(0x10 * i + 3);
    uint8_t t[14], back[14] = {0};
    Sample12Split(x, t, 14, 1, 0);
    // First sample: x[1] + 256 (x[0] >> 4); its high byte leads.
    EXPECT_EQ(((x[1] + 256 * (x[0] >> 4)) >> 4) & 255, t[0]);
    // t[9] carries the low nibble of x[0] in its high half and the first sample's low nibble in
    // its low half.
    EXPECT_EQ(((x[0] * 16) & 255) | ((x[1] + 256 * (x[0] >> 4)) & 15), t[9]);
    Sample12Join(t, back, 14, 1, 0);
    EXPECT_EQ(0, std::memcmp(x, back, 14));
}

// For every layout and grouping, the transforms restore exactly every block
// whose size leaves 2 when divided by 3.
TEST(Sample12, TransformsRestoreEverySizeTwoMoreThanAMultipleOfThree) {
    // A fixed seed makes every failing size repeat.
    std::mt19937 random(5);
    for (int layout = 0; layout < 3; layout++)
        for (int grouped = 0; grouped < 2; grouped++)
            for (uint32_t size = 14; size <= CodecBlockSize; size += (size < 300 ? 3 : 999)) {
                // back starts as 0xEE so any byte Join leaves unwritten shows up as a mismatch.
                std::vector<uint8_t> x(size), t(size), back(size, 0xEE);
                for (uint8_t& b : x) b = static_cast<uint8_t>(random());
                Sample12Split(x.data(), t.data(), size, layout, grouped);
                Delta2Encode(t.data(), size);
                Delta2Decode(t.data(), size);
                Sample12Join(t.data(), back.data(), size, layout, grouped);
                ASSERT_EQ(x, back) << "layout " << layout << " grouped " << grouped << " size " << size;
            }
}

// 12-bit samples of a wave that repeats every 64 pairs, packed in pairs,
// from byte `skew` of a pair.
std::vector<uint8_t> Wave(uint32_t size, int skew) {
    std::vector<uint8_t> packed;
    // Whole pairs are generated until there are at least size+3 bytes, so a slice starting at skew
    // 0..2 always fits.
    for (int k = 0; packed.size() < size + 3; k++) {
        double phase = 2 * M_PI * (k % 64) / 64;
        // The samples stay within 548..3548, inside 12 bits.
        uint32_t e = static_cast<uint32_t>(2048 + 1500 * std::sin(phase));
        uint32_t o = static_cast<uint32_t>(2048 + 1500 * std::sin(phase + 0.05));
        packed.push_back(static_cast<uint8_t>(e & 255));
        // This uses the same middle-byte layout as kPairs: e's top nibble low, o's top nibble
        // high.
        packed.push_back(static_cast<uint8_t>((e >> 8) | ((o >> 8) << 4)));
        packed.push_back(static_cast<uint8_t>(o & 255));
    }
    return std::vector<uint8_t>(packed.begin() + skew, packed.begin() + skew + size);
}

TEST_F(Codecs, EveryCodecRoundTripsAtTheSizesThatMatter) {
    for (int32_t id : kAllIds) {
        // Codecs 5 and 11 take blocks starting one byte into a pair, 6 and 12 two bytes in, and
        // the rest at a pair's start.
        int skew = (id == 5 || id == 11) ? 1 : (id == 6 || id == 12) ? 2 : 0;
        // Every size here leaves 2 when divided by 3, for example 8192 = 3 × 2730 + 2.
        for (uint32_t size : {14u, 20u, 302u, 4097u, 8189u, 8192u}) {
            std::vector<uint8_t> source = Wave(size, skew), original = source;
            // packed holds only size bytes, since any larger result is a refusal that writes
            // nothing to decode.
            std::vector<uint8_t> packed(size), out(CodecBlockSize, 0xEE);
            int32_t n = CodecFind(id)(CodecOpEncode, packed.data(), source.data(), static_cast<int32_t>(size));
            ASSERT_EQ(original, source) << "encoder changed its source, codec " << id;
            if (n > static_cast<int32_t>(size)) {
                // Refusing to pack is accepted only for blocks under 300 bytes.
                ASSERT_LT(size, 300u) << "codec " << id << " could not pack " << size;
                continue;
            }
            ASSERT_EQ(static_cast<int32_t>(size), CodecDecode(id, out.data(), packed.data(), n))
                << "codec " << id << " size " << size;
            out.resize(size);
            ASSERT_EQ(original, out) << "codec " << id << " size " << size;
        }
    }
}

TEST_F(Codecs, TwelveBitEncodersRefuseSizesTheyWouldChange) {
    for (int32_t id : {4, 5, 6, 10, 11, 12}) {
        // The sizes leave 0 or 1 when divided by 3, apart from 11, which is below the smallest
        // size accepted. Each is refused with size+1.
        for (int32_t size : {11, 12, 13, 15, 16, 8190, 8191}) {
            std::vector<uint8_t> source(static_cast<size_t>(size), 0), packed(static_cast<size_t>(size));
            EXPECT_EQ(size + 1, CodecFind(id)(CodecOpEncode, packed.data(), source.data(), size))
                << "codec " << id << " size " << size;
        }
        std::vector<uint8_t> zeros(14, 0), packed(14);
        // Fourteen zeros must pack into fewer than 14 bytes.
        EXPECT_LT(CodecFind(id)(CodecOpEncode, packed.data(), zeros.data(), 14), 14);
    }
}

TEST_F(Codecs, TwelveBitDecodersRefuseBlocksShorterThanTwelveBytes) {
    // Eleven literals.
    ByteVector packed = {0xFF, 0x17};
    // Flag word 0x17FF gives eleven 1 bits (literals) and then 0,1, the end token's long-match
    // form.
    for (int i = 0; i < 11; i++) packed.push_back(static_cast<uint8_t>(i));
    packed.insert(packed.end(), {0, 0, 0});
    uint8_t out[CodecBlockSize];
    // Codec 1 accepts the eleven bytes, while every 12-bit codec refuses them.
    ASSERT_EQ(11, CodecDecode(1, out, packed.data(), static_cast<int32_t>(packed.size())));
    for (int32_t id : {4, 5, 6, 10, 11, 12})
        EXPECT_EQ(-1, CodecDecode(id, out, packed.data(), static_cast<int32_t>(packed.size()))) << id;
}

TEST_F(Codecs, HostileStreamsAreRefusedByEveryPackingCodec) {
    // Flag bit 1 reads 'A'. Then bits 0,0 mark a short match, 0,0 give length 3, and 0xFE gives
    // distance 2, which reaches before the one byte written.
    ByteVector hostile = {0x01, 0x00, 'A', 0xFE, 0, 0, 0};
    uint8_t out[CodecBlockSize];
    for (int32_t id : kAllIds) {
        if (id == 0) continue;
        EXPECT_EQ(-1, CodecDecode(id, out, hostile.data(), static_cast<int32_t>(hostile.size()))) << id;
    }
    // The copy codec refuses a block larger than any block.
    std::vector<uint8_t> big(CodecBlockSize + 1);
    // The copy codec refuses any size above CodecBlockSize.
    EXPECT_EQ(-1, CodecDecode(0, out, big.data(), static_cast<int32_t>(big.size())));
}

TEST_F(Codecs, TerminateCallsShutdownAndFreesTheBuffers) {
    static int shutdowns = 0;
    // Codec 9 counts CodecOpShutdown calls so the test can see whether termination reached it.
    CodecRegister([](int32_t op, void*, void*, int32_t) -> int32_t {
        if (op == CodecOpShutdown) shutdowns++;
        return op == CodecOpId ? 9 : 0;
    });
    CodecTerminate();
    EXPECT_EQ(1, shutdowns);
    EXPECT_EQ(nullptr, codec_saveBuffer);
    EXPECT_EQ(nullptr, CodecFind(0));
    // A second terminate finds nothing registered and calls no shutdown.
    CodecTerminate();
    EXPECT_EQ(1, shutdowns);
}

TEST_F(Codecs, DosBuildHasAHundredSlots) {
    // A host whose first field is 1 makes CodecInitialize create 100 slots, so id 99 becomes
    // valid.
    TrevloxHost dos = {1, nullptr, nullptr, nullptr, nullptr, nullptr};
    TrevloxConfigure(&dos);
    CodecInitialize();
    EXPECT_EQ(100, codecSlotCount);
    CodecFunc high = [](int32_t op, void*, void*, int32_t) -> int32_t { return op == CodecOpId ? 99 : 0; };
    EXPECT_EQ(nullptr, CodecRegister(high));
    EXPECT_EQ(high, CodecFind(99));
    // The configuration is set back to nullptr so that later tests do not run with this host.
    TrevloxConfigure(nullptr);
}

}  // namespace
