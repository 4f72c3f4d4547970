/*
 * Assembles a QVRS image in memory: each event is recorded with its offset into the audio gathered
 * so far (Position), and Build turns those offsets absolute. Build writes a 16-byte header
 * ("QVRS", a zero word, "MAP " and the map length), then each event as tag, length word, offset
 * and payload, then eight zero bytes, then the audio, so audio begins at map bytes + 24. MapBytes
 * must count exactly what Build writes, since Absolute and PadMapTo rely on it. The free functions
 * produce sample bytes to feed Region and Audio.
 */
#include "tests/quavr/qvrs_builder.h"

#include <algorithm>

namespace {

// Packs four characters big-endian, first character in the high byte; exactly four bytes are read.
uint32_t TagOf(const char* text) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8 | static_cast<uint8_t>(text[3]);
}

const uint32_t TextTag = TagOf("TEXT");
const uint32_t JumpTag = TagOf("JUMP");

}  // namespace

void PutBigEndian32(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Overwrites in place; the caller must have at + 4 <= bytes.size().
void SetBigEndian32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

QvrsBuilder& QvrsBuilder::Format(uint32_t bits, uint32_t rate, uint32_t channels) {
    // The payload opens with a zero word ahead of bits, rate and channels.
    return Event("FRMT", {0, bits, rate, channels});
}

// The event is recorded before appending, so its offset is that of this audio's first byte.
QvrsBuilder& QvrsBuilder::Region(const Bytes& audio) {
    RegionOfLength(static_cast<uint32_t>(audio.size()));
    audio_.insert(audio_.end(), audio.begin(), audio.end());
    return *this;
}

QvrsBuilder& QvrsBuilder::RegionOfLength(uint32_t length) { return Event("REGN", {length}); }

QvrsBuilder& QvrsBuilder::Audio(const Bytes& audio) {
    audio_.insert(audio_.end(), audio.begin(), audio.end());
    return *this;
}

QvrsBuilder& QvrsBuilder::Text(const std::string& marker) {
    Entry entry{TextTag, Position(), {}, marker};
    events_.push_back(entry);
    return *this;
}

QvrsBuilder& QvrsBuilder::Jump(uint32_t target, uint32_t hook, uint32_t ms) {
    Entry entry{JumpTag, Position(), {target, hook, ms}, {}};
    // Marks words[0] so Build adds the audio start to the target as well as to the offset.
    entry.targetRelative = true;
    events_.push_back(entry);
    return *this;
}

QvrsBuilder& QvrsBuilder::Stop() { return Event("STOP", {}); }

QvrsBuilder& QvrsBuilder::Event(const char (&tag)[5], const std::vector<uint32_t>& words) {
    events_.push_back(Entry{TagOf(tag), Position(), words, {}});
    return *this;
}

// A TEXT event costs 13 + length bytes. If the gap minus 13 fits in 200 characters, one event
// closes it exactly; otherwise at most 200 are used while leaving at least 13 for a closing event.
// E.g. gap 240: 200 characters (213 bytes), then 27 left gives a 14-character event. The loop
// assumes each gap it meets is zero or at least 13.
QvrsBuilder& QvrsBuilder::PadMapTo(uint32_t n) {
    while (MapBytes() < n) {
        uint32_t left = n - MapBytes();
        // A TEXT event takes 13 bytes plus its text.
        uint32_t length = left - 13 <= 200 ? left - 13 : std::min<uint32_t>(200, left - 26);
        Text(std::string(length, 'p'));
    }
    return *this;
}

uint32_t QvrsBuilder::MapBytes() const {
    uint32_t n = 0;
    for (const Entry& e : events_)
        n += 8 + (e.tag == TextTag ? 4 + static_cast<uint32_t>(e.text.size()) + 1
                                   : 4 + 4 * static_cast<uint32_t>(e.words.size()));
    return n;
}

Bytes QvrsBuilder::Build() const {
    const uint32_t n = MapBytes();
    const uint32_t audioStart = n + 24;
    Bytes out = {'Q', 'V', 'R', 'S'};
    PutBigEndian32(out, 0);
    out.insert(out.end(), {'M', 'A', 'P', ' '});
    PutBigEndian32(out, n);
    for (const Entry& e : events_) {
        PutBigEndian32(out, e.tag);
        if (e.tag == TextTag) {
            // The length word counts offset, text and NUL, not the tag and length themselves.
            PutBigEndian32(out, 4 + static_cast<uint32_t>(e.text.size()) + 1);
            PutBigEndian32(out, audioStart + e.relative);
            out.insert(out.end(), e.text.begin(), e.text.end());
            out.push_back(0);
            continue;
        }
        PutBigEndian32(out, 4 + 4 * static_cast<uint32_t>(e.words.size()));
        PutBigEndian32(out, audioStart + e.relative);
        for (size_t i = 0; i < e.words.size(); i++)
            PutBigEndian32(out, i == 0 && e.targetRelative ? audioStart + e.words[i] : e.words[i]);
    }
    for (int i = 0; i < 8; i++) out.push_back(0);
    out.insert(out.end(), audio_.begin(), audio_.end());
    return out;
}

Bytes Samples8(const std::vector<int>& values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Values are cut to 12 bits; an odd last value is dropped. E.g. 0x123, 0x456 give 0x23, 0x41,
// 0x56: the middle byte holds a's top nibble low and b's top nibble high.
Bytes Pack12(const std::vector<int>& values) {
    Bytes out;
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        uint32_t a = static_cast<uint32_t>(values[i]) & 0xFFF;
        uint32_t b = static_cast<uint32_t>(values[i + 1]) & 0xFFF;
        out.push_back(static_cast<uint8_t>(a));
        out.push_back(static_cast<uint8_t>((a >> 8) | ((b >> 8) << 4)));
        out.push_back(static_cast<uint8_t>(b));
    }
    return out;
}

// Big-endian, negatives as two's complement.
Bytes Samples16(const std::vector<int>& values) {
    Bytes out;
    for (int v : values) {
        uint16_t word = static_cast<uint16_t>(v);
        out.push_back(static_cast<uint8_t>(word >> 8));
        out.push_back(static_cast<uint8_t>(word));
    }
    return out;
}

// Values wrap modulo 256: from 250 with n 10 gives 250..255 then 0..3.
Bytes Ramp8(size_t n, int from) {
    Bytes out(n);
    for (size_t i = 0; i < n; i++) out[i] = static_cast<uint8_t>(from + static_cast<int>(i));
    return out;
}
