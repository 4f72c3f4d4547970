// Builds QVRS sound images for tests, fuzz seeds and benchmarks: a header,
// a map of events whose offsets are given relative to the start of the
// audio, and the audio itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

class QvrsBuilder {
public:
    // Events apply at the current audio position (the audio bytes added so far).
    QvrsBuilder& Format(uint32_t bits, uint32_t rate, uint32_t channels);
    // A region over these bytes, appended to the audio.
    QvrsBuilder& Region(const Bytes& audio);
    // A region of a given length at the current position, audio not appended.
    QvrsBuilder& RegionOfLength(uint32_t length);
    // Audio without an event (a cross-fade tail after a jump).
    QvrsBuilder& Audio(const Bytes& audio);
    QvrsBuilder& Text(const std::string& marker);
    // target is an audio-relative offset.
    QvrsBuilder& Jump(uint32_t target, uint32_t hook, uint32_t ms);
    QvrsBuilder& Stop();
    // Any event: the offset word first, then the payload words.
    QvrsBuilder& Event(const char (&tag)[5], const std::vector<uint32_t>& words);
    // TEXT events at the current position until the map holds exactly n bytes.
    QvrsBuilder& PadMapTo(uint32_t n);

    uint32_t Position() const { return static_cast<uint32_t>(audio_.size()); }
    uint32_t MapBytes() const;
    // Absolute offset of an audio-relative one in the built image.
    uint32_t Absolute(uint32_t relative) const { return relative + MapBytes() + 24; }
    Bytes Build() const;

private:
    struct Entry {
        uint32_t tag;
        uint32_t relative;
        std::vector<uint32_t> words;   // after the offset; words_ relative targets below
        std::string text;              // TEXT
        bool targetRelative = false;   // JUMP: words[0] is an audio-relative target
        bool regionOffsetRelative = true;
    };
    std::vector<Entry> events_;
    Bytes audio_;
};

void PutBigEndian32(Bytes& bytes, uint32_t value);
void SetBigEndian32(Bytes& bytes, size_t at, uint32_t value);

// Sample data.
Bytes Samples8(const std::vector<int>& values);
// Two 12-bit samples per three bytes (mono: successive frames; stereo: left, right).
Bytes Pack12(const std::vector<int>& values);
Bytes Samples16(const std::vector<int>& values);
// A repeating ramp of n 8-bit samples starting at `from`.
Bytes Ramp8(size_t n, int from = 0);
