#include "platform/trevlox/source/lz.h"

#include <cstring>

#include "platform/trevlox/source/trevlox_reset.h"

// ---------------------------------------------------------------- coder

namespace {

const int N = LzWindowSize;
const int F = LzLookahead;
const int MinMatch = 3;
const int None = N;

// The window with its first F - 1 bytes mirrored after its end, so that a
// comparison never has to wrap.
uint8_t Window[N + F - 1];
// The match tree: for each position a parent and two children; rightChild's
// entries above N are the 256 roots, one per first byte.
int Parent[N + 1];
int LeftChild[N + 1];
int RightChild[N + 257];
int MatchPosition;
int MatchLength;

// Output state: the flag word being filled and the data bytes of its tokens.
uint8_t* Output;
uint32_t OutputCount;
uint32_t OutputLimit;
uint32_t FlagWord;
int FlagBitsFree;
uint8_t Pending[16 * 3];
int PendingCount;
bool Overflowed;

// The coder's records, for TrevloxReset.
const KestelStateRecord LzRecords[] = {
    KESTEL_RECORD(Window),       KESTEL_RECORD(Parent),     KESTEL_RECORD(LeftChild),
    KESTEL_RECORD(RightChild),   KESTEL_RECORD(MatchPosition), KESTEL_RECORD(MatchLength),
    KESTEL_RECORD(Output),       KESTEL_RECORD(OutputCount), KESTEL_RECORD(OutputLimit),
    KESTEL_RECORD(FlagWord),     KESTEL_RECORD(FlagBitsFree), KESTEL_RECORD(Pending),
    KESTEL_RECORD(PendingCount), KESTEL_RECORD(Overflowed),
};

void InitTree() {
    for (int i = N + 1; i <= N + 256; i++) RightChild[i] = None;
    for (int i = 0; i < N; i++) Parent[i] = None;
}

void InsertNode(int r) {
    int cmp = 1;
    const uint8_t* key = &Window[r];
    int p = N + 1 + key[0];
    RightChild[r] = LeftChild[r] = None;
    MatchLength = 0;
    for (;;) {
        if (cmp >= 0) {
            if (RightChild[p] != None) {
                p = RightChild[p];
            } else {
                RightChild[p] = r;
                Parent[r] = p;
                return;
            }
        } else {
            if (LeftChild[p] != None) {
                p = LeftChild[p];
            } else {
                LeftChild[p] = r;
                Parent[r] = p;
                return;
            }
        }
        int i = 1;
        for (; i < F; i++)
            if ((cmp = key[i] - Window[p + i]) != 0) break;
        if (i > MatchLength) {
            MatchPosition = p;
            if ((MatchLength = i) >= F) break;
        }
    }
    // A full match: r takes p's place in the tree.
    Parent[r] = Parent[p];
    LeftChild[r] = LeftChild[p];
    RightChild[r] = RightChild[p];
    Parent[LeftChild[p]] = r;
    Parent[RightChild[p]] = r;
    if (RightChild[Parent[p]] == p)
        RightChild[Parent[p]] = r;
    else
        LeftChild[Parent[p]] = r;
    Parent[p] = None;
}

void DeleteNode(int p) {
    if (Parent[p] == None) return;
    int q;
    if (RightChild[p] == None) {
        q = LeftChild[p];
    } else if (LeftChild[p] == None) {
        q = RightChild[p];
    } else {
        q = LeftChild[p];
        if (RightChild[q] != None) {
            do q = RightChild[q];
            while (RightChild[q] != None);
            RightChild[Parent[q]] = LeftChild[q];
            Parent[LeftChild[q]] = Parent[q];
            LeftChild[q] = LeftChild[p];
            Parent[LeftChild[p]] = q;
        }
        RightChild[q] = RightChild[p];
        Parent[RightChild[p]] = q;
    }
    Parent[q] = Parent[p];
    if (RightChild[Parent[p]] == p)
        RightChild[Parent[p]] = q;
    else
        LeftChild[Parent[p]] = q;
    Parent[p] = None;
}

// Writes the flag word and the pending bytes, unless that would make the
// packed stream as long as the source.
void WriteWord() {
    uint32_t bytes = 2 + static_cast<uint32_t>(PendingCount);
    if (OutputCount + bytes >= OutputLimit) {
        Overflowed = true;
        return;
    }
    Output[OutputCount++] = static_cast<uint8_t>(FlagWord & 255);
    Output[OutputCount++] = static_cast<uint8_t>(FlagWord >> 8);
    std::memcpy(Output + OutputCount, Pending, static_cast<size_t>(PendingCount));
    OutputCount += static_cast<uint32_t>(PendingCount);
    PendingCount = 0;
    FlagWord = 0;
    FlagBitsFree = 16;
}

// A bit enters the flag word from its top, so the first bit ends in bit 0.
void PutBit(int bit) {
    FlagWord = (FlagWord >> 1) | (static_cast<uint32_t>(bit) << 15);
    if (--FlagBitsFree == 0) WriteWord();
}

void PutByte(uint8_t byte) { Pending[PendingCount++] = byte; }

void PutToken(int length, int distance, uint8_t literal) {
    if (length < MinMatch) {
        PutBit(1);
        PutByte(literal);
    } else if (distance <= 255 && length <= 6) {
        PutBit(0);
        PutBit(0);
        PutBit((length - 3) >> 1);
        PutBit((length - 3) & 1);
        PutByte(static_cast<uint8_t>(256 - distance));
    } else {
        int far = N - distance;
        PutBit(0);
        PutBit(1);
        PutByte(static_cast<uint8_t>(far & 255));
        PutByte(static_cast<uint8_t>(((far >> 8) << 4) | (length == 3 ? 0 : length - 3)));
        if (length == 3) PutByte(2);
    }
}

}   // namespace

const KestelModuleReset LzStateRecords = KESTEL_MODULE(LzRecords, "lz coder");

int32_t LzCompress(uint8_t* destination, const uint8_t* source, uint32_t size) {
    if (size == 0) return 0;
    Output = destination;
    OutputCount = 0;
    OutputLimit = size;
    FlagWord = 0;
    FlagBitsFree = 16;
    PendingCount = 0;
    Overflowed = false;
    std::memset(Window, 0, sizeof Window);
    InitTree();

    uint32_t in = 0;
    int length = 0;
    while (length < F && in < size) {
        Window[length] = source[in++];
        if (length < F - 1) Window[N + length] = Window[length];
        length++;
    }
    int r = 0, s = F;
    InsertNode(r);
    while (length > 0 && !Overflowed) {
        if (MatchLength > length) MatchLength = length;
        int step;
        if (MatchLength < MinMatch) {
            PutToken(1, 0, Window[r]);
            step = 1;
        } else {
            PutToken(MatchLength, (r - MatchPosition) & (N - 1), 0);
            step = MatchLength;
        }
        int i = 0;
        for (; i < step && in < size; i++) {
            uint8_t c = source[in++];
            DeleteNode(s);
            Window[s] = c;
            if (s < F - 1) Window[s + N] = c;
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            InsertNode(r);
        }
        for (; i < step; i++) {
            DeleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--length) InsertNode(r);
        }
    }
    if (!Overflowed) {
        // The end token: a long match with length nibble 0 and count 0.
        PutBit(0);
        PutBit(1);
        PutByte(0);
        PutByte(0);
        PutByte(0);
    }
    if (!Overflowed) {
        if (FlagBitsFree == 16) PutBit(0);
        FlagWord >>= FlagBitsFree;
        WriteWord();
    }
    return Overflowed ? static_cast<int32_t>(size + 1) : static_cast<int32_t>(OutputCount);
}

// ---------------------------------------------------------------- decoder

// The flag word carries a marker bit above its 16 bits: when only the marker
// is left, the word is used up and the next one is read at once.
#define LZ_TAKE_BIT(bit)                                                           \
    do {                                                                           \
        bit = flags & 1;                                                           \
        flags >>= 1;                                                               \
        if (flags == 1) {                                                          \
            if (end - in < 2) return -1;                                           \
            flags = 0x10000u | in[0] | (static_cast<uint32_t>(in[1]) << 8);       \
            in += 2;                                                               \
        }                                                                          \
    } while (0)

namespace {

constexpr bool LittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// The pattern of distance bytes (1 to 7) repeated over eight bytes is that
// many bytes times this: copies of them side by side, the last one cut off.
const uint64_t NearSpread[8] = {
    0,
    0x0101010101010101u,
    0x0001000100010001u,
    0x0001000001000001u,
    0x0000000100000001u,
    0x0000010000000001u,
    0x0001000000000001u,
    0x0100000000000001u,
};

// Copies a match that lies fewer than eight bytes back (a run of one byte
// or of a short pattern) eight bytes at a time, the pattern built in a
// register instead of byte by byte from output just written. Writes up to
// seven bytes past the match.
inline void CopyNearMatch(uint8_t* out, size_t distance, size_t length) {
    const uint64_t mask = (uint64_t(1) << (8 * distance)) - 1;
    const uint64_t spread = NearSpread[distance];
    // The bytes before out are the pattern; those read from out on are
    // masked away.
    uint64_t source;
    std::memcpy(&source, out - distance, 8);
    uint64_t pattern = (source & mask) * spread;
    // Each next eight bytes start (8 mod distance) bytes further into the
    // pattern: a whole pattern still lies at that place of the word.
    const unsigned phase = 8 * unsigned(8 % distance);
    for (size_t i = 0; i < length; i += 8) {
        std::memcpy(out + i, &pattern, 8);
        pattern = ((pattern >> phase) & mask) * spread;
    }
}

// Copies a match of length bytes from distance back, for the cases the
// decoder's 16-byte step does not take: long or overlapping matches. Pieces
// of sixteen or eight bytes when the match lies at least that far back and
// the room allows the last piece to run over (into bytes later output
// overwrites): every piece is read from output already written, so an
// overlapping match still repeats right. A match nearer than that repeats
// a pattern built once.
inline void CopyMatch(uint8_t* out, size_t distance, size_t length, size_t room) {
    const uint8_t* from = out - distance;
    if (distance >= 16 && room >= length + 16) {
        for (size_t i = 0; i < length; i += 16) std::memcpy(out + i, from + i, 16);
    } else if (distance >= 8 && room >= length + 8) {
        for (size_t i = 0; i < length; i += 8) std::memcpy(out + i, from + i, 8);
    } else if (LittleEndian && room >= length + 8) {
        CopyNearMatch(out, distance, length);
    } else {
        for (size_t i = 0; i < length; i++) out[i] = from[i];
    }
}

// The flag bits before the word's marker bit.
inline uint32_t BitsBeforeMarker(uint32_t flags) { return 31u - static_cast<uint32_t>(__builtin_clz(flags)); }

// The literals whose bits lie in the flag word before its last bit (of the
// `left` before the marker): their data bytes follow one another in the
// stream. The literal of the word's last bit is not counted: the next flag
// word comes before its byte.
inline uint32_t LiteralRun(uint32_t flags, uint32_t left) {
    const uint32_t ones = static_cast<uint32_t>(__builtin_ctz(~flags));
    return ones < left ? ones : left - 1;
}

}   // namespace

int32_t LzDecompress(uint8_t* destination, const uint8_t* source, uint32_t packedSize,
                     uint32_t capacity) {
    const uint8_t* in = source;
    const uint8_t* const end = source + packedSize;
    uint8_t* out = destination;
    uint8_t* const limit = destination + capacity;
    if (end - in < 2) return -1;
    uint32_t flags = 0x10000u | in[0] | (static_cast<uint32_t>(in[1]) << 8);
    in += 2;

    // While at least 20 input bytes and 48 bytes of room are left, a step
    // (a run of literals, perhaps empty, then one match or the literal of
    // the word's last bit) reads at most 20 input bytes and writes at most
    // 47 bytes of output, so it goes with no byte-level checks and
    // fixed-size moves; the bytes a move writes past the step are written
    // again later. The run is copied even when it is empty: a branch on it
    // goes wrong about as often as literals and matches take turns. The
    // checks that guard against a bad stream stay: a match must not reach
    // before the output's start nor past its room.
    while (end - in >= 20 && limit - out >= 48) {
        uint32_t left = BitsBeforeMarker(flags);
        // At most 15 literals: a token starts with at most 16 bits left, a
        // joined word included (it is joined only when the match takes the
        // bits left before it).
        const uint32_t run = LiteralRun(flags, left);
        std::memcpy(out, in, 16);
        in += run;
        out += run;
        flags >>= run;
        left -= run;
        if (flags & 1) {
            // The literal of the word's last bit: the next word comes first.
            flags = 0x10000u | in[0] | (static_cast<uint32_t>(in[1]) << 8);
            *out++ = in[2];
            in += 3;
            continue;
        }
        // A match takes 2 bits (long) or 4 (short). When they reach the
        // word's last bit, the next word, which the coder put right before
        // the match's data bytes, is read now and joined above the bits left.
        const uint32_t takes = 4 - 2 * ((flags >> 1) & 1);
        if (takes >= left) {
            const uint32_t next = in[0] | (static_cast<uint32_t>(in[1]) << 8);
            in += 2;
            flags = (flags & ((1u << left) - 1)) | (next << left) | (0x10000u << left);
        }
        const uint32_t b0 = in[0];
        size_t length, distance;
        if (flags & 2) {   // the joined word may hold this bit
            const uint32_t b1 = in[1], b2 = in[2];
            // The count is in a third byte when the nibble is 0; a count of
            // 0 (length 1) is the end. Chosen by a mask, not a branch: the
            // coder writes length 3 that way, so it follows the data.
            const uint32_t nibble = b1 & 15;
            const uint32_t counted = 0u - static_cast<uint32_t>(nibble == 0);
            length = ((nibble + 3) & ~counted) | ((b2 + 1) & counted);
            distance = LzWindowSize - (b0 + 256 * (b1 >> 4));
            in += 2 + (counted & 1);
            flags >>= 2;
        } else {
            length = 3 + 2 * ((flags >> 2) & 1) + ((flags >> 3) & 1);
            distance = 256 - b0;
            in += 1;
            flags >>= 4;
        }
        if (length == 1) return static_cast<int32_t>(out - destination);
        if (distance > static_cast<size_t>(out - destination)) return -1;
        if (distance >= 16 && length <= 32) {
            // The second piece reads output the first one has written.
            std::memcpy(out, out - distance, 16);
            std::memcpy(out + 16, out + 16 - distance, 16);
        } else {
            if (length > static_cast<size_t>(limit - out)) return -1;
            CopyMatch(out, distance, length, static_cast<size_t>(limit - out));
        }
        out += length;
    }

    for (;;) {
        // A run of literals whose bits lie in the flag word before its last
        // bit: their data bytes follow one another in the stream, so they
        // are copied together. The literal of a word's last bit goes the
        // single way below, after which the next flag word is read.
        const uint32_t run = LiteralRun(flags, BitsBeforeMarker(flags));
        if (run > 1) {
            if (static_cast<size_t>(end - in) < run || static_cast<size_t>(limit - out) < run) return -1;
            if (end - in >= 16 && limit - out >= 16) {
                std::memcpy(out, in, 16);   // the bytes past the run are written again later
            } else {
                for (uint32_t i = 0; i < run; i++) out[i] = in[i];
            }
            in += run;
            out += run;
            flags >>= run;
        }
        uint32_t bit;
        LZ_TAKE_BIT(bit);
        if (bit) {
            if (in >= end || out >= limit) return -1;
            *out++ = *in++;
            continue;
        }
        LZ_TAKE_BIT(bit);
        size_t distance, length;
        if (bit) {
            if (end - in < 2) return -1;
            uint32_t b0 = in[0], b1 = in[1];
            in += 2;
            distance = LzWindowSize - (b0 + 256 * (b1 >> 4));
            if (b1 & 15) {
                length = (b1 & 15) + 3;
            } else {
                if (in >= end) return -1;
                uint32_t n = *in++;
                if (n == 0) return static_cast<int32_t>(out - destination);
                length = n + 1;
            }
        } else {
            uint32_t high, low;
            LZ_TAKE_BIT(high);
            LZ_TAKE_BIT(low);
            if (in >= end) return -1;
            length = 2 * high + low + 3;
            distance = 256 - *in++;
        }
        if (distance > static_cast<size_t>(out - destination) || length > static_cast<size_t>(limit - out))
            return -1;
        CopyMatch(out, distance, length, static_cast<size_t>(limit - out));
        out += length;
    }
}

#undef LZ_TAKE_BIT
