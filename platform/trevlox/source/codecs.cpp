// The ten codecs of the block-compressed files.
#include <cstring>

#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/lz.h"

// ---------------------------------------------------------------- byte deltas

void DeltaEncode(uint8_t* bytes, uint32_t size) {
    // Walks from the end so that each byte subtracts the original byte before it: 10 12 15 becomes
    // 10 2 3, and byte 0 stays.
    for (uint32_t i = size; i-- > 1;) bytes[i] = static_cast<uint8_t>(bytes[i] - bytes[i - 1]);
}

void DeltaDecode(uint8_t* bytes, uint32_t size) {
    // A running sum undoes DeltaEncode: 10 2 3 becomes 10 12 15.
    for (uint32_t i = 1; i < size; i++) bytes[i] = static_cast<uint8_t>(bytes[i] + bytes[i - 1]);
}

void Delta2Encode(uint8_t* bytes, uint32_t size) {
    // A second pass differences the first deltas from index 2 on, keeping bytes 0 and 1: 10 12 15
    // 19 becomes 10 2 3 4, then 10 2 1 1.
    DeltaEncode(bytes, size);
    for (uint32_t i = size; i-- > 2;) bytes[i] = static_cast<uint8_t>(bytes[i] - bytes[i - 1]);
}

void Delta2Decode(uint8_t* bytes, uint32_t size) {
    if (size < 2) return;
    // delta carries the running first difference: for 10 2 1 1 it goes 2, 3, 4 while the bytes
    // rebuild 10 12 15 19.
    uint8_t delta = bytes[1];
    bytes[1] = static_cast<uint8_t>(bytes[0] + bytes[1]);
    for (uint32_t i = 2; i < size; i++) {
        delta = static_cast<uint8_t>(delta + bytes[i]);
        bytes[i] = static_cast<uint8_t>(bytes[i - 1] + delta);
    }
}

// ---------------------------------------------------------------- 12-bit samples
//
// Two 12-bit samples e, o are packed in three bytes p0 p1 p2:
// e = p0 + 256 (p1 & 15), o = p2 + 256 (p1 >> 4). Each sample is split into
// its high byte and its low nibble; the high bytes come first, in sample
// order or grouped (even samples, then odd), and the nibbles after them.

namespace {

// Reads positions at or beyond the size as 0 and ignores writes there.
struct Bytes {
    uint8_t* bytes;
    uint32_t size;
    uint32_t get(int64_t i) const { return i >= 0 && i < size ? bytes[i] : 0; }
    void set(int64_t i, uint32_t value) {
        if (i >= 0 && i < size) bytes[i] = static_cast<uint8_t>(value);
    }
    void orIn(int64_t i, uint32_t value) {
        if (i >= 0 && i < size) bytes[i] = static_cast<uint8_t>(bytes[i] | value);
    }
};

// High keeps bits 4 to 11 of a 12-bit sample and Low keeps bits 0 to 3: 0xABC gives 0xAB and 0xC.
uint32_t High(uint32_t v) { return (v >> 4) & 255; }
uint32_t Low(uint32_t v) { return v & 15; }

void SplitInto(const uint8_t* source, uint8_t* target, uint32_t s, int layout) {
    Bytes x{const_cast<uint8_t*>(source), s};
    Bytes t{target, s};
    std::memset(target, 0, s);
    // n counts the whole samples in s bytes: 14 bytes hold 112 bits, so 9 samples, whose high
    // bytes fill t[0..8] and whose nibbles, two per byte, fill t[9..13].
    int64_t n = (8 * static_cast<int64_t>(s)) / 12;
    if (layout == 0) {
        // Set before the loop, because the loop only ORs sample 0's nibble into t[n]. It keeps the
        // high nibble of source byte 3n / 2, byte 13 for 14 bytes, which no whole sample covers.
        t.set(n, x.get(3 * n / 2) & 0xF0);
        // Each odd sample sets a nibble byte's high half and the next even sample ORs into its low
        // half, so the order of the two branches matters.
        for (int64_t i = 0; i < n; i++) {
            if (i % 2 == 0) {
                int64_t b = 3 * i / 2;
                uint32_t v = x.get(b) + 256 * (x.get(b + 1) & 15);
                t.set(i, High(v));
                t.orIn(n + i / 2, Low(v));
            } else {
                int64_t b = 3 * (i - 1) / 2;
                uint32_t v = x.get(b + 2) + 256 * (x.get(b + 1) >> 4);
                t.set(i, High(v));
                t.set(n + (i + 1) / 2, Low(v) * 16);
            }
        }
    } else if (layout == 1) {
        // The low nibble of source byte 0 is kept in the high half of t[n], ahead of the loop's
        // OR, and each pair's bytes are read in another order than in layout 0.
        t.set(n, (x.get(0) * 16) & 255);
        for (int64_t j = 0; j < n; j++) {
            if (j % 2 == 0) {
                int64_t b = 3 * j / 2;
                uint32_t v = x.get(b + 1) + 256 * (x.get(b) >> 4);
                t.set(j, High(v));
                t.orIn(n + j / 2, Low(v));
            } else {
                int64_t b = 3 * (j + 1) / 2;
                uint32_t v = x.get(b - 1) + 256 * (x.get(b) & 15);
                t.set(j, High(v));
                t.set(n + (j + 1) / 2, Low(v) * 16);
            }
        }
    } else {
        // Layout 2 keeps the first and last source bytes whole, at t[s - 1] and t[n - 1], and
        // splits the n - 1 samples between them from byte 1; here even samples set the nibble byte
        // and odd ones OR into its high half.
        t.set(s - 1, x.get(0));
        t.set(n - 1, x.get(s - 1));
        for (int64_t i = 0; i < n - 1; i++) {
            if (i % 2 == 0) {
                int64_t b = 1 + 3 * i / 2;
                uint32_t v = x.get(b) + 256 * (x.get(b + 1) & 15);
                t.set(i, High(v));
                t.set(n + i / 2, Low(v));
            } else {
                int64_t b = 1 + 3 * (i - 1) / 2;
                uint32_t v = x.get(b + 2) + 256 * (x.get(b + 1) >> 4);
                t.set(i, High(v));
                t.orIn(n + (i - 1) / 2, Low(v) * 16);
            }
        }
    }
}

// Copies T to out, with the high bytes of even samples first when grouped.
void GroupInto(const uint8_t* t, uint8_t* out, uint32_t s, int grouped) {
    // Example with 14 bytes, n 9, h 4: out[0..3] gets t[0], t[2], t[4], t[6], out[4..7] gets t[1],
    // t[3], t[5], t[7], and from byte 8 on t is copied as is.
    uint32_t n = (8 * s) / 12;
    if (!grouped || n < 2) {
        std::memmove(out, t, s);
        return;
    }
    uint32_t h = n / 2;
    for (uint32_t k = 0; k < h; k++) {
        out[k] = t[2 * k];
        out[h + k] = t[2 * k + 1];
    }
    for (uint32_t i = 2 * h; i < s; i++) out[i] = t[i];
}

}   // namespace

void Sample12Split(const uint8_t* source, uint8_t* target, uint32_t size, int layout, int grouped) {
    // The static scratch buffer is shared by every call; a size over CodecBlockSize returns with
    // target untouched.
    static uint8_t scratch[CodecBlockSize];
    if (size > CodecBlockSize) return;
    SplitInto(source, scratch, size, layout);
    GroupInto(scratch, target, size, grouped);
}

void Sample12Join(const uint8_t* tBytes, uint8_t* outBytes, uint32_t m, int layout, int grouped) {
    Bytes t{const_cast<uint8_t*>(tBytes), m};
    Bytes out{outBytes, m};
    int64_t n = (8 * static_cast<int64_t>(m)) / 12;
    int64_t h = n / 2;
    // highA and highB fetch a pair's two high bytes, undoing GroupInto when grouped is set.
    auto highA = [&](int64_t k) { return grouped ? t.get(k) : t.get(2 * k); };
    auto highB = [&](int64_t k) { return grouped ? t.get(h + k) : t.get(2 * k + 1); };
    if (layout == 0) {
        // c holds the current nibble byte; each pair's odd sample shares a nibble byte with the
        // next pair's even sample, so c moves on between the pair's second and third byte.
        uint32_t c = t.get(n);
        for (int64_t k = 0; k < h; k++) {
            uint32_t a = highA(k), b = highB(k);
            // Each pair is rebuilt as the even sample's low byte, both samples' top nibbles, then
            // the odd sample's low byte.
            out.set(3 * k, (a & 15) * 16 + (c & 15));
            c = t.get(n + 1 + k);
            out.set(3 * k + 1, (b & 0xF0) + (a >> 4));
            out.set(3 * k + 2, (b & 15) * 16 + (c >> 4));
        }
        // For an odd n the last, lone sample fills bytes q and q + 1, bytes 12 and 13 for 14
        // bytes; the high nibble SplitInto kept in t[n] is then ORed back into byte q + 1.
        int64_t q = (12 * n - 12) / 8;
        if (n % 2 == 1) {
            out.set(q, ((t.get(n - 1) * 16) & 255) + (t.get(n + (n - 1) / 2) & 15));
            out.set(q + 1, t.get(n - 1) >> 4);
        }
        out.orIn(q + 1, t.get(n) & 0xF0);
    } else if (layout == 1) {
        uint32_t c = t.get(n);
        // r carries the nibble that becomes the low half of the next triple's first byte: first
        // the one split from source byte 0, then each pair's b >> 4; after the loop it fills byte
        // 3h.
        uint32_t r = c >> 4;
        for (int64_t k = 0; k < h; k++) {
            uint32_t a = highA(k), b = highB(k);
            out.set(3 * k, (a & 0xF0) + r);
            r = b >> 4;
            out.set(3 * k + 1, (a & 15) * 16 + (c & 15));
            c = t.get(n + 1 + k);
            out.set(3 * k + 2, (b & 15) * 16 + (c >> 4));
        }
        out.set(3 * h, r);
        if (n % 2 == 1) {
            int64_t q = (12 * n - 12) / 8;
            out.orIn(q, t.get(n - 1) & 0xF0);
            out.set(q + 1, ((t.get(n - 1) * 16) & 255) + (t.get(n + h) & 15));
        }
    } else {
        // The two whole bytes SplitInto moved for layout 2 go back to the block's first and last
        // positions.
        out.set(0, t.get(m - 1));
        out.set(m - 1, t.get(n - 1));
        for (int64_t k = 0; k < (n - 1) / 2; k++) {
            uint32_t a = highA(k), b = highB(k);
            uint32_t c = t.get(n + k);
            out.set(1 + 3 * k, (a & 15) * 16 + (c & 15));
            out.set(2 + 3 * k, (b & 0xF0) + (a >> 4));
            out.set(3 + 3 * k, (b & 15) * 16 + (c >> 4));
        }
        // With n even, the pairs starting at byte 1 leave one sample over, rebuilt here into bytes
        // p + 1 and p + 2.
        if (n % 2 == 0) {
            int64_t p = (12 * n - 24) / 8;
            out.set(p + 2, t.get(n - 2) >> 4);
            out.set(p + 1, ((t.get(n - 2) * 16) & 255) + (t.get(n + (n - 2) / 2) & 15));
        }
    }
}

// ---------------------------------------------------------------- codec entries

namespace {

// Sizes the 12-bit codecs restore exactly: two more than a multiple of three,
// and at least 12 bytes. Any other size would change the data silently.
bool Sample12SizeFits(int32_t size) { return size >= 12 && size <= CodecBlockSize && size % 3 == 2; }

// Answers the ops every codec shares: 0 for init and shutdown, the given id for the id op, -1 for
// any other op.
int32_t Common(int32_t op, int32_t id) {
    switch (op) {
    case CodecOpInit:
    case CodecOpShutdown:
        return 0;
    case CodecOpId:
        return id;
    default:
        return -1;
    }
}

// Encoders that transform their source in place, pack it and put it back.
int32_t EncodeTransformed(uint8_t* destination, uint8_t* source, int32_t size,
                          void (*transform)(uint8_t* source, uint32_t size)) {
    // The save buffer holds the source untouched so it can be put back after LZ packs the
    // transformed bytes; callers keep size within CodecBlockSize, the buffer's size.
    uint32_t s = static_cast<uint32_t>(size);
    std::memcpy(codec_saveBuffer, source, s);
    transform(source, s);
    int32_t packed = LzCompress(destination, source, s);
    std::memcpy(source, codec_saveBuffer, s);
    return packed;
}

int32_t Sample12(int32_t op, void* a, void* b, int32_t c, int32_t id, int layout, int grouped) {
    uint8_t* destination = static_cast<uint8_t*>(a);
    uint8_t* source = static_cast<uint8_t*>(b);
    if (op == CodecOpEncode) {
        // A size the 12-bit codecs cannot restore, or a missing save buffer, returns c + 1, which
        // tells the caller to store the block with the copy codec.
        if (!Sample12SizeFits(c) || !codec_saveBuffer) return c + 1;
        uint32_t s = static_cast<uint32_t>(c);
        // The split reads the saved copy and the grouping writes back into the source, which is
        // then restored after packing, as the codec contract requires.
        std::memcpy(codec_saveBuffer, source, s);
        SplitInto(codec_saveBuffer, codec_outputTempBuffer, s, layout);
        GroupInto(codec_outputTempBuffer, source, s, grouped);
        Delta2Encode(source, s);
        int32_t packed = LzCompress(destination, source, s);
        std::memcpy(source, codec_saveBuffer, s);
        return packed;
    }
    if (op == CodecOpDecode) {
        if (c < 0 || !codec_outputTempBuffer) return -1;
        // Decoding runs in reverse: LZ into the shared temp buffer, Delta2 undone there, then
        // Sample12Join writes the m restored bytes to the destination.
        int32_t m = LzDecompress(codec_outputTempBuffer, source, static_cast<uint32_t>(c), CodecBlockSize);
        // Fewer than 12 bytes cannot come from this encoder, since Sample12SizeFits refuses them.
        if (m < 12) return -1;
        Delta2Decode(codec_outputTempBuffer, static_cast<uint32_t>(m));
        Sample12Join(codec_outputTempBuffer, destination, static_cast<uint32_t>(m), layout, grouped);
        return m;
    }
    return Common(op, id);
}

}   // namespace

int32_t CodecCopy(int32_t op, void* a, void* b, int32_t c) {
    if (op == CodecOpEncode || op == CodecOpDecode) {
        // Decode refuses more than CodecBlockSize, the destination's size; memmove lets source and
        // destination overlap, and 0 bytes copy nothing.
        if (c < 0 || (op == CodecOpDecode && c > CodecBlockSize)) return -1;
        if (c > 0) std::memmove(a, b, static_cast<size_t>(c));
        return c;
    }
    return Common(op, CodecIdCopy);
}

int32_t CodecLz(int32_t op, void* a, void* b, int32_t c) {
    uint8_t* destination = static_cast<uint8_t*>(a);
    uint8_t* source = static_cast<uint8_t*>(b);
    if (op == CodecOpEncode) return c < 0 ? -1 : LzCompress(destination, source, static_cast<uint32_t>(c));
    if (op == CodecOpDecode)
        return c < 0 ? -1 : LzDecompress(destination, source, static_cast<uint32_t>(c), CodecBlockSize);
    return Common(op, CodecIdLz);
}

int32_t CodecDelta(int32_t op, void* a, void* b, int32_t c) {
    uint8_t* destination = static_cast<uint8_t*>(a);
    uint8_t* source = static_cast<uint8_t*>(b);
    if (op == CodecOpEncode) {
        if (c < 0 || c > CodecBlockSize || !codec_saveBuffer) return c + 1;
        return EncodeTransformed(destination, source, c, DeltaEncode);
    }
    if (op == CodecOpDecode) {
        if (c < 0) return -1;
        int32_t m = LzDecompress(destination, source, static_cast<uint32_t>(c), CodecBlockSize);
        // Only a positive result is delta-decoded; m is returned as LzDecompress gave it.
        if (m > 0) DeltaDecode(destination, static_cast<uint32_t>(m));
        return m;
    }
    return Common(op, CodecIdDelta);
}

int32_t CodecDelta2(int32_t op, void* a, void* b, int32_t c) {
    uint8_t* destination = static_cast<uint8_t*>(a);
    uint8_t* source = static_cast<uint8_t*>(b);
    if (op == CodecOpEncode) {
        // Fewer than 2 bytes, more than a block, or a missing save buffer asks for the copy codec.
        if (c < 2 || c > CodecBlockSize || !codec_saveBuffer) return c + 1;
        return EncodeTransformed(destination, source, c, Delta2Encode);
    }
    if (op == CodecOpDecode) {
        if (c < 0) return -1;
        int32_t m = LzDecompress(destination, source, static_cast<uint32_t>(c), CodecBlockSize);
        // A decoded block under 2 bytes cannot come from this encoder, which refuses such sizes,
        // so it counts as malformed.
        if (m < 2) return -1;
        Delta2Decode(destination, static_cast<uint32_t>(m));
        return m;
    }
    return Common(op, CodecIdDelta2);
}

int32_t CodecSample12At0(int32_t op, void* a, void* b, int32_t c) {
    return Sample12(op, a, b, c, CodecIdSample12At0, 0, 0);
}
int32_t CodecSample12At1(int32_t op, void* a, void* b, int32_t c) {
    return Sample12(op, a, b, c, CodecIdSample12At1, 1, 0);
}
int32_t CodecSample12At2(int32_t op, void* a, void* b, int32_t c) {
    return Sample12(op, a, b, c, CodecIdSample12At2, 2, 0);
}
int32_t CodecSample12GroupedAt0(int32_t op, void* a, void* b, int32_t c) {
    return Sample12(op, a, b, c, CodecIdSample12GroupedAt0, 0, 1);
}
int32_t CodecSample12GroupedAt1(int32_t op, void* a, void* b, int32_t c) {
    return Sample12(op, a, b, c, CodecIdSample12GroupedAt1, 1, 1);
}
int32_t CodecSample12GroupedAt2(int32_t op, void* a, void* b, int32_t c) {
    return Sample12(op, a, b, c, CodecIdSample12GroupedAt2, 2, 1);
}
