#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "platform/trevlox/source/lz.h"

namespace {

typedef std::vector<uint8_t> Bytes;

std::string Decode(const Bytes& packed, uint32_t capacity = 8192, int32_t* result = nullptr) {
    std::vector<uint8_t> out(capacity + 1, 0xEE);
    int32_t n = LzDecompress(out.data(), packed.data(), static_cast<uint32_t>(packed.size()), capacity);
    if (result) *result = n;
    EXPECT_EQ(0xEE, out[capacity]) << "wrote past the capacity";
    return n < 0 ? std::string("<error>") : std::string(out.begin(), out.begin() + n);
}

// ---------------------------------------------------------------- hand-made streams

TEST(LzDecoder, HandMadeStreams) {
    struct {
        const char* what;
        Bytes packed;
        std::string expected;
    } cases[] = {
        {"one literal then the end", {0x05, 0x00, 'A', 0x00, 0x00, 0x00}, "A"},
        {"short match of distance 2 after two literals", {0xB3, 0x00, 'A', 'B', 0xFE, 0x00, 0x00, 0x00}, "ABABABAB"},
        {"distance 1 repeats the last byte", {0x41, 0x00, 'x', 0xFF, 0x00, 0x00, 0x00}, "xxxx"},
        {"long match of length 18 at distance 3", {0x57, 0x00, 'A', 'B', 'C', 0xFD, 0xFF, 0x00, 0x00, 0x00},
         "ABCABCABCABCABCABCABC"},
        {"extended long match of length 256", {0x15, 0x00, 'A', 0xFF, 0xF0, 0xFF, 0x00, 0x00, 0x00},
         std::string(257, 'A')},
        {"long match of length 3 in the extended form", {0x15, 0x00, 'Q', 0xFF, 0xF0, 0x02, 0x00, 0x00, 0x00},
         "QQQQ"},
        {"an empty stream", {0x02, 0x00, 0x00, 0x00, 0x00}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, Decode(c.packed)) << c.what;
}

// Sixteen literals: the 16th flag bit is taken by the last literal, so the
// next flag word comes before that literal's byte.
TEST(LzDecoder, SixteenthFlagBitReadsTheNextWordFirst) {
    Bytes packed = {0xFF, 0xFF};
    for (char c = 'a'; c < 'a' + 15; c++) packed.push_back(static_cast<uint8_t>(c));
    packed.insert(packed.end(), {0x02, 0x00, 'p', 0x00, 0x00, 0x00});
    EXPECT_EQ("abcdefghijklmnop", Decode(packed));
}

TEST(LzDecoder, HostileStreamsAreRefused) {
    struct {
        const char* what;
        Bytes packed;
        uint32_t capacity;
    } cases[] = {
        {"nothing at all", {}, 64},
        {"half a flag word", {0x05}, 64},
        {"no end token", {0x05, 0x00, 'A'}, 64},
        {"end token cut short", {0x05, 0x00, 'A', 0x00, 0x00}, 64},
        {"literal byte missing", {0x01, 0x00}, 64},
        {"short match before the start", {0x01, 0x00, 'A', 0xFE, 0x00, 0x00, 0x00}, 64},
        {"long match before the start", {0x05, 0x00, 'A', 0x00, 0x01, 0x00, 0x00, 0x00}, 64},
        {"distance 4096 at the start", {0x02, 0x00, 0x00, 0x01}, 64},
        {"output beyond the capacity", {0x15, 0x00, 'A', 0xFF, 0xF0, 0xFF, 0x00, 0x00, 0x00}, 100},
        {"literal beyond the capacity", {0x05, 0x00, 'A', 0x00, 0x00, 0x00}, 0},
        {"next flag word missing", {0xFF, 0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'}, 64},
    };
    for (const auto& c : cases) {
        int32_t result = 0;
        Decode(c.packed, c.capacity, &result);
        EXPECT_EQ(-1, result) << c.what;
    }
}

TEST(LzDecoder, OutputExactlyAtTheCapacityIsAccepted) {
    int32_t result = 0;
    EXPECT_EQ(std::string(257, 'A'), Decode({0x15, 0x00, 'A', 0xFF, 0xF0, 0xFF, 0x00, 0x00, 0x00}, 257, &result));
    EXPECT_EQ(257, result);
}

// Writes a stream token by token, the flag bits of each word first and the
// data bytes of its tokens after it, the way the decoder reads them.
class StreamWriter {
public:
    void Literal(char c) { Token({1}, {static_cast<uint8_t>(c)}); }
    // A short match: length 3..6 at distance 1..255.
    void Short(uint32_t length, uint32_t distance) {
        Token({0, 0, (length - 3) >> 1, (length - 3) & 1}, {static_cast<uint8_t>(256 - distance)});
    }
    // A long match: length 2..256 at distance 1..4096, in the extended form
    // when the length does not fit the nibble.
    void Long(uint32_t length, uint32_t distance) {
        const uint32_t d = LzWindowSize - distance;
        const uint8_t b0 = static_cast<uint8_t>(d & 255);
        const uint32_t high = (d >> 8) << 4;
        if (length >= 4 && length <= 18) {
            Token({0, 1}, {b0, static_cast<uint8_t>(high | (length - 3))});
        } else {
            Token({0, 1}, {b0, static_cast<uint8_t>(high), static_cast<uint8_t>(length - 1)});
        }
    }
    Bytes End() {
        Token({0, 1}, {0, 0, 0});
        if (bits_ == 0) Bit(0);
        word_ >>= 16 - bits_;
        Flush();
        return out_;
    }

private:
    void Token(std::initializer_list<uint32_t> bits, std::initializer_list<uint8_t> data) {
        for (uint32_t b : bits) Bit(b);
        pending_.insert(pending_.end(), data);
    }
    void Bit(uint32_t b) {
        word_ = (word_ >> 1) | (b << 15);
        if (++bits_ == 16) Flush();
    }
    void Flush() {
        out_.push_back(static_cast<uint8_t>(word_));
        out_.push_back(static_cast<uint8_t>(word_ >> 8));
        out_.insert(out_.end(), pending_.begin(), pending_.end());
        pending_.clear();
        word_ = 0;
        bits_ = 0;
    }
    Bytes out_, pending_;
    uint32_t word_ = 0;
    int bits_ = 0;
};

// Matches at every distance up to beyond the sizes the decoder copies at
// once, of lengths below, at and far beyond their distance: an overlapping
// match repeats what it has just written, byte by byte. Each is followed by
// one literal (the match is decoded near the stream's end) or by many (it
// is decoded while plenty of stream and room are left).
TEST(LzDecoder, MatchesRepeatByteByByteAtEveryDistance) {
    for (int after : {1, 40}) {
        for (uint32_t distance = 1; distance <= 40; ++distance) {
            for (uint32_t length :
                 {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 12u, 15u, 16u, 17u, 18u, 19u, 24u, 31u, 32u, 33u, 64u, 200u}) {
                SCOPED_TRACE("distance " + std::to_string(distance) + " length " + std::to_string(length) + ", " +
                             std::to_string(after) + " literals after");
                StreamWriter writer;
                std::string expected;
                for (int i = 0; i < 40; ++i) {
                    const char c = static_cast<char>('!' + i * 7 % 90);
                    writer.Literal(c);
                    expected += c;
                }
                writer.Long(length, distance);
                for (uint32_t i = 0; i < length; ++i) expected += expected[expected.size() - distance];
                for (int i = 0; i < after; ++i) {
                    const char c = static_cast<char>('~' - i % 20);
                    writer.Literal(c);
                    expected += c;
                }
                EXPECT_EQ(expected, Decode(writer.End()));
            }
        }
    }
}

// Streams of random tokens (runs of literals, short and long matches at
// any distance the output allows, of every length) decode to the bytes they
// were written from, whatever the tokens' places in the flag words.
TEST(LzDecoder, RandomTokenStreamsDecodeToTheirBytes) {
    std::mt19937 random(4511);
    for (int stream = 0; stream < 300; ++stream) {
        SCOPED_TRACE("stream " + std::to_string(stream));
        StreamWriter writer;
        std::string expected;
        while (expected.size() < 6000) {
            const uint32_t pick = random() % 8;
            if (expected.empty() || pick < 3) {
                for (uint32_t n = 1 + random() % 20; n > 0; --n) {
                    const char c = static_cast<char>(random());
                    writer.Literal(c);
                    expected += c;
                }
                continue;
            }
            const uint32_t most = static_cast<uint32_t>(std::min<size_t>(expected.size(), LzWindowSize));
            // Near distances most of the time: runs and short patterns.
            const uint32_t distance = 1 + random() % (pick < 6 ? std::min(most, 20u) : most);
            uint32_t length;
            if (pick == 3 && distance <= 255) {
                length = 3 + random() % 4;
                writer.Short(length, distance);
            } else {
                length = pick == 7 ? 2 + random() % 255 : 2 + random() % 40;
                writer.Long(length, distance);
            }
            for (uint32_t i = 0; i < length; ++i) expected += expected[expected.size() - distance];
        }
        const Bytes packed = writer.End();
        int32_t result = 0;
        EXPECT_EQ(expected, Decode(packed, 8192, &result));
        EXPECT_EQ(static_cast<int32_t>(expected.size()), result);
        // With room for less than the whole output it is refused.
        Decode(packed, static_cast<uint32_t>(expected.size() - 1 - random() % 40), &result);
        EXPECT_EQ(-1, result);
    }
}

// Runs of literals of every length starting at every bit of a flag word,
// ending inside it, on its last bit or in the next words: each decodes to
// its bytes, and each stream cut short or given too little room is refused
// without a byte written beyond the room (Decode checks the byte after it).
TEST(LzDecoder, LiteralRunsAnywhereInTheFlagWords) {
    for (int before = 0; before < 18; ++before) {
        for (int run = 1; run <= 40; ++run) {
            SCOPED_TRACE("run of " + std::to_string(run) + " after " + std::to_string(before) + " bits");
            StreamWriter writer;
            std::string expected;
            // `before` flag bits: literals, with a short match when three fit.
            int bits = 0;
            while (bits < before) {
                if (before - bits >= 4 && !expected.empty()) {
                    writer.Short(3, 1);
                    expected += std::string(3, expected.back());
                    bits += 4;
                } else {
                    writer.Literal('a');
                    expected += 'a';
                    bits += 1;
                }
            }
            for (int i = 0; i < run; ++i) {
                const char c = static_cast<char>('A' + i % 26);
                writer.Literal(c);
                expected += c;
            }
            writer.Short(4, 1);
            expected += std::string(4, expected.back());
            writer.Literal('z');
            expected += 'z';
            const Bytes packed = writer.End();
            EXPECT_EQ(expected, Decode(packed));

            int32_t result = 0;
            for (size_t room = 0; room < expected.size(); ++room) {
                Decode(packed, static_cast<uint32_t>(room), &result);
                EXPECT_EQ(-1, result) << "room for " << room;
            }
            for (size_t cut = 0; cut < packed.size(); ++cut) {
                Decode(Bytes(packed.begin(), packed.begin() + static_cast<long>(cut)), 8192, &result);
                EXPECT_EQ(-1, result) << "cut at " << cut;
            }
        }
    }
}

// ---------------------------------------------------------------- the coder

// The tokens of a stream, for checking what the coder chose.
struct Token {
    int kind;   // 0 literal, 1 short, 2 long, 3 extended long
    uint32_t distance, length;
};

std::vector<Token> Tokens(const Bytes& packed) {
    std::vector<Token> tokens;
    size_t at = 2;
    uint32_t flags = 0x10000u | packed[0] | (packed[1] << 8);
    auto bit = [&] {
        uint32_t b = flags & 1;
        flags >>= 1;
        if (flags == 1) {
            flags = 0x10000u | packed[at] | (packed[at + 1] << 8);
            at += 2;
        }
        return b;
    };
    for (;;) {
        if (bit()) {
            tokens.push_back({0, 0, 1});
            at++;
        } else if (bit()) {
            uint32_t b0 = packed[at], b1 = packed[at + 1];
            at += 2;
            uint32_t distance = 4096 - (b0 + 256 * (b1 >> 4));
            if (b1 & 15) {
                tokens.push_back({2, distance, (b1 & 15) + 3});
            } else {
                uint32_t n = packed[at++];
                if (!n) return tokens;
                tokens.push_back({3, distance, n + 1});
            }
        } else {
            uint32_t h = bit(), l = bit();
            tokens.push_back({1, 256u - packed[at++], 2 * h + l + 3});
        }
    }
}

Bytes Compress(const Bytes& source, int32_t* result) {
    Bytes packed(source.size() + 1);
    *result = LzCompress(packed.data(), source.data(), static_cast<uint32_t>(source.size()));
    if (*result >= 0 && static_cast<size_t>(*result) <= source.size()) packed.resize(static_cast<size_t>(*result));
    return packed;
}

TEST(LzCoder, EmptyAndTinySources) {
    int32_t result;
    Compress({}, &result);
    EXPECT_EQ(0, result);
    Compress({'A'}, &result);
    EXPECT_EQ(2, result);   // six bytes would not be smaller than one
    Compress(Bytes(8, 'A'), &result);
    EXPECT_EQ(9, result);
}

TEST(LzCoder, IncompressibleInputIsReportedAsSizePlusOne) {
    std::mt19937 random(7);
    for (uint32_t size : {1u, 17u, 1000u, 8192u}) {
        Bytes source(size);
        for (uint8_t& b : source) b = static_cast<uint8_t>(random());
        int32_t result;
        Compress(source, &result);
        EXPECT_EQ(static_cast<int32_t>(size + 1), result) << size;
    }
}

TEST(LzCoder, KnownStreamOfARun) {
    // One literal, then a match at distance 1 of the 18-byte lookahead in
    // the long form, then the rest.
    Bytes source(40, 'z');
    int32_t result;
    Bytes packed = Compress(source, &result);
    ASSERT_LT(result, 40);
    std::vector<Token> tokens = Tokens(packed);
    ASSERT_GE(tokens.size(), 2u);
    EXPECT_EQ(0, tokens[0].kind);
    EXPECT_EQ(2, tokens[1].kind);
    EXPECT_EQ(1u, tokens[1].distance);
    EXPECT_EQ(18u, tokens[1].length);
    EXPECT_EQ(std::string(40, 'z'), Decode(packed));
}

TEST(LzCoder, LengthThreeBeyond255IsTheExtendedLongForm) {
    // "XYZ", 400 bytes without any repeated triple, "XYZ" again.
    Bytes source = {'X', 'Y', 'Z'};
    for (int i = 0; i < 400; i++) source.push_back(static_cast<uint8_t>((i * 37 + i / 251) & 255));
    std::mt19937 random(3);
    for (int i = 3; i < 403; i++) source[i] = static_cast<uint8_t>(random() % 200 + 40);
    source.insert(source.end(), {'X', 'Y', 'Z', 1});
    // Many literals around it keep the stream from paying: pad with a run.
    source.insert(source.end(), 600, 0);
    int32_t result;
    Bytes packed = Compress(source, &result);
    ASSERT_LT(result, static_cast<int32_t>(source.size()));
    bool found = false;
    for (const Token& t : Tokens(packed))
        if (t.distance == 403 && t.length == 3) {
            found = true;
            EXPECT_EQ(3, t.kind);
        }
    EXPECT_TRUE(found);
    Bytes decoded(source.size());
    ASSERT_EQ(static_cast<int32_t>(source.size()),
              LzDecompress(decoded.data(), packed.data(), static_cast<uint32_t>(packed.size()),
                           static_cast<uint32_t>(decoded.size())));
    EXPECT_EQ(source, decoded);
}

TEST(LzCoder, ShortMatchesUseTheShortForm) {
    Bytes source;
    for (int i = 0; i < 60; i++) source.insert(source.end(), {'a', 'b', 'c', 'd', static_cast<uint8_t>('0' + i % 10)});
    int32_t result;
    Bytes packed = Compress(source, &result);
    ASSERT_LT(result, static_cast<int32_t>(source.size()));
    for (const Token& t : Tokens(packed)) {
        if (t.kind == 1) {
            EXPECT_LE(t.distance, 255u);
            EXPECT_LE(t.length, 6u);
        }
        if (t.kind == 2) {
            EXPECT_GE(t.length, 4u);
        }
    }
}

// Round trips over the shapes of data a block holds.
TEST(LzCoder, RoundTripsOverSizesAndShapes) {
    std::mt19937 random(11);
    for (uint32_t size : {2u, 3u, 18u, 19u, 100u, 4095u, 4096u, 4097u, 5000u, 8192u, 20000u}) {
        for (int shape = 0; shape < 4; shape++) {
            Bytes source(size);
            for (uint32_t i = 0; i < size; i++) {
                switch (shape) {
                case 0: source[i] = 0; break;
                case 1: source[i] = static_cast<uint8_t>("the sins and the virtues "[i % 25]); break;
                case 2: source[i] = static_cast<uint8_t>(random() % 4); break;
                default: source[i] = static_cast<uint8_t>((i * i) >> 7); break;
                }
            }
            int32_t result;
            Bytes packed = Compress(source, &result);
            if (result > static_cast<int32_t>(size)) continue;
            Bytes decoded(size);
            ASSERT_EQ(static_cast<int32_t>(size),
                      LzDecompress(decoded.data(), packed.data(), static_cast<uint32_t>(packed.size()), size))
                << size << " " << shape;
            ASSERT_EQ(source, decoded) << size << " " << shape;
        }
    }
}

}  // namespace
