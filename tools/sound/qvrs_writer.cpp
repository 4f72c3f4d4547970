/*
 * Collects audio and timed events in a QvrsWriter and writes them out as a big-endian QVRS image.
 * Each Add call records its event at the current audio length, and QvrsAddRegion also appends its
 * samples, so calls must come in playing order. QvrsBuild checks the format, the event order
 * (CheckEvents) and the map size, then writes the header, FRMT, the events with offsets moved past
 * the map, an 8-byte gap and the audio.
 */
#include "tools/sound/qvrs_writer.h"

namespace {

constexpr uint32_t kHeaderBytes = 16;   // "QVRS", stamp, "MAP ", N
constexpr uint32_t kGapBytes = 8;       // between the map and the audio, not read
constexpr uint32_t kFormatBytes = 28;   // FRMT: tag, size, five words

// Tag and size take 8 bytes and the offset 4, followed by the words or the text with its NUL; a
// REGN is 16 bytes, a STOP 12 and a JUMP 24.
uint32_t EventBytes(const QvrsEvent& event) {
    if (event.tag == ChunkTag("TEXT")) return 8 + 4 + static_cast<uint32_t>(event.text.size()) + 1;
    return 8 + 4 + 4 * static_cast<uint32_t>(event.words.size());
}

void AddEvent(QvrsWriter* writer, const char (&tag)[5], std::vector<uint32_t> words) {
    // The event is stamped with the audio length before any samples of the same call are appended.
    writer->events.push_back({ChunkTag(tag), QvrsPosition(*writer), std::move(words), {}});
}

// Every event inside the audio and in order, every region of whole frames
// and contiguous, a STOP last.
int CheckEvents(const QvrsWriter& writer, std::string* error) {
    // Offsets up to and including the audio's end are allowed, so a JUMP or STOP can sit at the
    // very end.
    const uint32_t end = QvrsPosition(writer);
    uint32_t regionEnd = 0, previous = 0;
    for (const QvrsEvent& event : writer.events) {
        if (event.at > end || event.at < previous) {
            *error = "a sound event lies outside the audio or out of order";
            return -1;
        }
        previous = event.at;
        if (event.tag == ChunkTag("REGN")) {
            // The first region must start at 0 and each later one where the previous ended; its
            // length is in bytes, e.g. a multiple of 4 for 16-bit stereo.
            if (event.at != regionEnd || event.words[0] % QvrsFrameBytes(writer) != 0) {
                *error = "a sound region is not contiguous or not of whole frames";
                return -1;
            }
            regionEnd = event.at + event.words[0];
        }
        // A target equal to the end is accepted; it must still fall on a frame boundary.
        if (event.tag == ChunkTag("JUMP") && (event.words[0] > end || event.words[0] % QvrsFrameBytes(writer))) {
            *error = "a sound jump leaves the audio";
            return -1;
        }
        if (event.tag == ChunkTag("TEXT") && event.text.find('\0') != std::string::npos) {
            *error = "a sound marker holds a NUL";
            return -1;
        }
    }
    // With no events, or with regions stopping short of the audio's end, the image is refused.
    if (regionEnd != end || writer.events.empty() || writer.events.back().tag != ChunkTag("STOP")) {
        *error = "a sound does not cover its audio with regions and end with STOP";
        return -1;
    }
    return 0;
}

}  // namespace

void PutBigEndian32(Bytes* out, uint32_t value) {
    // Most significant byte first, e.g. 0x51565253 becomes 51 56 52 53.
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t GetBigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void QvrsSetFormat(QvrsWriter* writer, uint32_t bits, uint32_t rate, uint32_t channels) {
    writer->bits = bits;
    writer->rate = rate;
    writer->channels = channels;
}

uint32_t QvrsPosition(const QvrsWriter& writer) { return static_cast<uint32_t>(writer.audio.size()); }

// 2 bytes per frame for 16-bit mono, 4 for stereo.
uint32_t QvrsFrameBytes(const QvrsWriter& writer) { return writer.bits / 8 * writer.channels; }

// count is in samples, not frames, so the region's byte length is 2 * count.
void QvrsAddRegion(QvrsWriter* writer, const int16_t* samples, size_t count) {
    AddEvent(writer, "REGN", {static_cast<uint32_t>(2 * count)});
    for (size_t i = 0; i < count; ++i) {
        // The cast keeps the two's-complement bits, e.g. -2 becomes 0xFFFE and is stored as FF FE.
        const uint16_t value = static_cast<uint16_t>(samples[i]);
        writer->audio.push_back(static_cast<uint8_t>(value >> 8));
        writer->audio.push_back(static_cast<uint8_t>(value));
    }
}

void QvrsAddText(QvrsWriter* writer, const std::string& text) {
    writer->events.push_back({ChunkTag("TEXT"), QvrsPosition(*writer), {}, text});
}

void QvrsAddJump(QvrsWriter* writer, uint32_t target, uint32_t hook, uint32_t fadeMs) {
    AddEvent(writer, "JUMP", {target, hook, fadeMs});
}

void QvrsAddStop(QvrsWriter* writer) { AddEvent(writer, "STOP", {}); }

// A looping music image: 28 for FRMT, 3 × 16 for regions, 24 for the JUMP and 12 for the STOP
// gives 112.
uint32_t QvrsMapBytes(const QvrsWriter& writer) {
    uint32_t bytes = kFormatBytes;
    for (const QvrsEvent& event : writer.events) bytes += EventBytes(event);
    return bytes;
}

int QvrsBuild(const QvrsWriter& writer, uint32_t stamp, Bytes* out, std::string* error) {
    if (writer.bits != 16 || (writer.channels != 1 && writer.channels != 2) || writer.rate == 0) {
        *error = "sounds are written as 16-bit mono or stereo";
        return -1;
    }
    if (CheckEvents(writer, error) != 0) return -1;
    const uint32_t n = QvrsMapBytes(writer);
    if (n > kQvrsMapLimit) {
        *error = "a sound map of " + std::to_string(n) + " bytes is above the engine's " +
                 std::to_string(kQvrsMapLimit);
        return -1;
    }
    // Header, map and gap come before the audio; with a 112-byte map that puts the audio at 16 +
    // 112 + 8 = 136.
    const uint32_t audioAt = kHeaderBytes + n + kGapBytes;
    // Only reached after every check passed, so on an error out keeps its earlier contents.
    out->clear();
    out->reserve(audioAt + writer.audio.size());
    PutBigEndian32(out, ChunkTag("QVRS"));
    PutBigEndian32(out, stamp);
    PutBigEndian32(out, ChunkTag("MAP "));
    PutBigEndian32(out, n);
    // The size 20 covers the five words after tag and size; the first of these is where the audio
    // starts.
    for (uint32_t word : {ChunkTag("FRMT"), 20u, audioAt, 0u, writer.bits, writer.rate, writer.channels}) {
        PutBigEndian32(out, word);
    }
    for (const QvrsEvent& event : writer.events) {
        PutBigEndian32(out, event.tag);
        // A chunk's size word excludes its own tag and size.
        PutBigEndian32(out, EventBytes(event) - 8);
        PutBigEndian32(out, audioAt + event.at);
        if (event.tag == ChunkTag("TEXT")) {
            out->insert(out->end(), event.text.begin(), event.text.end());
            out->push_back(0);
            continue;
        }
        for (size_t i = 0; i < event.words.size(); ++i) {
            // A jump's target is an offset of the image too.
            const bool offset = event.tag == ChunkTag("JUMP") && i == 0;
            PutBigEndian32(out, offset ? audioAt + event.words[i] : event.words[i]);
        }
    }
    out->insert(out->end(), kGapBytes, 0);
    out->insert(out->end(), writer.audio.begin(), writer.audio.end());
    return 0;
}
