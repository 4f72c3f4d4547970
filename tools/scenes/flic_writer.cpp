/*
 * Encodes paletted frames as a FLIC animation, either FLC or FLI. FlicEncode checks the movie and
 * builds chunks for each frame: a colour chunk on the first frame, then a BLACK chunk for an
 * all-zero frame, nothing for a repeated frame, or else the smallest of a BYTE_RUN, a COPY and,
 * after the first frame, a delta against the previous frame. FlicFrameRecord wraps each frame's
 * chunks, and FlicAssemble puts the file header in front of the records. FlicFrameDataSizes walks
 * a finished file to report each frame's chunk-data size.
 */
#include "tools/scenes/flic_writer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRepeatMax = 127;    // a positive count repeats
constexpr int kLiteralMax = 128;   // a negative count copies
constexpr int kSkipMax = 255;      // column skips are one byte
// A line-skip word can skip at most this many lines, so longer gaps are written as several words.
constexpr int kLineSkipMax = 16384;

// An all-zero frame is written as a BLACK chunk with no data.
bool AllZero(const std::vector<uint8_t>& frame) {
    return std::all_of(frame.begin(), frame.end(), [](uint8_t p) { return p == 0; });
}

// Runs of one line for BYTE_RUN: repeats of at least three, literals between.
void ByteRunLine(const uint8_t* line, int width, Bytes* out) {
    Bytes runs;
    int packets = 0;
    int x = 0;
    while (x < width) {
        int same = 1;
        while (x + same < width && same < kRepeatMax && line[x + same] == line[x]) ++same;
        // A short run is still written as a repeat when it ends the line. For example, two equal
        // pixels at the line's end become a repeat of 2, and a lone last pixel a repeat of 1.
        if (same >= 3 || same == width - x) {
            PutU8(&runs, uint32_t(same));
            PutU8(&runs, line[x]);
            x += same;
        } else {
            // A literal until the next run of three.
            int n = 0;
            while (x + n < width && n < kLiteralMax) {
                // The literal ends where three equal pixels begin, so they can be coded as a
                // repeat.
                if (x + n + 2 < width && line[x + n] == line[x + n + 1] && line[x + n] == line[x + n + 2]) break;
                ++n;
            }
            // A negative count marks a literal: n = 5 is written as byte 251.
            PutU8(&runs, uint32_t(-n) & 0xFF);
            PutBytes(&runs, line + x, size_t(n));
            x += n;
        }
        ++packets;
    }
    // The line's packet-count byte is capped at 255.
    PutU8(out, uint32_t(std::min(packets, 255)));
    out->insert(out->end(), runs.begin(), runs.end());
}

// Reads the two pixels at x and x + 1 as a little-endian word; x + 1 must lie within the line.
uint16_t WordAt(const uint8_t* line, int x) { return uint16_t(line[x] | (line[x + 1] << 8)); }

// The packets of one line for DELTA_FLC over its whole words; false when
// nothing changed.
int FlcPackets(const uint8_t* before, const uint8_t* line, int words, Bytes* out) {
    int packets = 0;
    int x = 0;        // in words
    int pen = 0;      // the decoder's running x, in words
    while (x < words) {
        // Unchanged words produce no packet; the pen catches up over them with the next packet's
        // skip.
        if (WordAt(before, 2 * x) == WordAt(line, 2 * x)) {
            ++x;
            continue;
        }
        // Move the pen: skips of whole words, at most 254 pixels each.
        while (2 * (x - pen) > kSkipMax) {
            PutU8(out, 254);
            PutU8(out, 0);
            pen += 127;
            ++packets;
        }
        PutU8(out, uint32_t(2 * (x - pen)));
        pen = x;
        int same = 1;
        while (x + same < words && same < kLiteralMax && WordAt(line, 2 * (x + same)) == WordAt(line, 2 * x)) ++same;
        // Two or more equal words become a repeat packet with a negative count and the word stored
        // once.
        if (same >= 2) {
            PutU8(out, uint32_t(-same) & 0xFF);
            PutU16(out, WordAt(line, 2 * x));
            x += same;
        } else {
            // Changed words up to the next repeat or the next unchanged pair.
            int n = 0;
            while (x + n < words && n < kRepeatMax) {
                const int at = x + n;
                // The literal stops at two unchanged words in a row, where a skip can take over.
                if (WordAt(before, 2 * at) == WordAt(line, 2 * at) &&
                    (at + 1 >= words || WordAt(before, 2 * (at + 1)) == WordAt(line, 2 * (at + 1)))) {
                    break;
                }
                // It also stops before a pair of equal words, so the pair can start a repeat
                // packet.
                if (n > 0 && at + 1 < words && WordAt(line, 2 * at) == WordAt(line, 2 * (at + 1))) break;
                ++n;
            }
            // At least one word is always copied, so the loop always advances.
            if (n == 0) n = 1;
            PutU8(out, uint32_t(n));
            PutBytes(out, line + 2 * x, size_t(2 * n));
            x += n;
        }
        pen = x;
        ++packets;
    }
    return packets;
}

// The packets of one line for DELTA_FLI; -1 when more than 255 are needed.
int FliPackets(const uint8_t* before, const uint8_t* line, int width, Bytes* out) {
    int packets = 0;
    int x = 0, pen = 0;
    while (x < width) {
        if (before[x] == line[x]) {
            ++x;
            continue;
        }
        // Gaps of more than 255 pixels are bridged with packets that skip 255 pixels and copy
        // nothing.
        while (x - pen > kSkipMax) {
            PutU8(out, kSkipMax);
            PutU8(out, 0);
            pen += kSkipMax;
            ++packets;
        }
        PutU8(out, uint32_t(x - pen));
        int same = 1;
        while (x + same < width && same < kLiteralMax && line[x + same] == line[x]) ++same;
        // In DELTA_FLI the signs are the reverse of BYTE_RUN: a negative count repeats one byte,
        // and here a run needs three or more equal bytes.
        if (same >= 3) {
            PutU8(out, uint32_t(-same) & 0xFF);
            PutU8(out, line[x]);
            x += same;
        } else {
            int n = 0;
            while (x + n < width && n < kRepeatMax) {
                const int at = x + n;
                if (before[at] == line[at] && (at + 1 >= width || before[at + 1] == line[at + 1])) break;
                // The literal stops before three equal bytes, so they can become a repeat.
                if (n > 0 && at + 2 < width && line[at] == line[at + 1] && line[at] == line[at + 2]) break;
                ++n;
            }
            if (n == 0) n = 1;
            PutU8(out, uint32_t(n));
            PutBytes(out, line + x, size_t(n));
            x += n;
        }
        pen = x;
        ++packets;
    }
    // The line's count is a single byte, so a line that needs more than 255 packets makes the
    // whole delta unusable.
    return packets > 255 ? -1 : packets;
}

void PutHeaderZeros(Bytes* out, size_t until) {
    while (out->size() < until) out->push_back(0);
}

}  // namespace

Bytes FlicChunk(uint16_t type, const Bytes& data) {
    Bytes out;
    // The size counts the 6-byte header and one pad byte for odd data. For example, 5 data bytes
    // give size 12.
    const size_t size = 6 + data.size() + (data.size() & 1);
    PutU32(&out, uint32_t(size));
    PutU16(&out, type);
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1) out.push_back(0);
    return out;
}

Bytes FlicByteRunData(const uint8_t* pixels, int width, int height) {
    Bytes out;
    for (int y = 0; y < height; ++y) ByteRunLine(pixels + size_t(y) * size_t(width), width, &out);
    return out;
}

Bytes FlicCopyData(const uint8_t* pixels, int width, int height) {
    return Bytes(pixels, pixels + size_t(width) * size_t(height));
}

bool FlicDeltaFlcData(const uint8_t* previous, const uint8_t* pixels, int width, int height, Bytes* out) {
    out->clear();
    // DELTA_FLC packets work on whole words; an odd width's last pixel is sent in a separate word.
    const int words = width / 2;
    const bool odd = (width & 1) != 0;
    Bytes lines;
    int lineCount = 0;
    int pendingSkip = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* before = previous + size_t(y) * size_t(width);
        const uint8_t* line = pixels + size_t(y) * size_t(width);
        Bytes packets;
        const int count = FlcPackets(before, line, words, &packets);
        // A line whose words are unchanged is still written when its odd last pixel changed.
        const bool lastChanged = odd && before[width - 1] != line[width - 1];
        // An unchanged line is not written, only counted, and the count goes out as a skip before
        // the next changed line.
        if (count == 0 && !lastChanged) {
            ++pendingSkip;
            continue;
        }
        // The lines skipped since the last one written, in words of at most 16384.
        while (pendingSkip > 0) {
            const int n = std::min(pendingSkip, kLineSkipMax);
            // A line skip is the word 0x10000 - n, the negative of n. For example, skipping 3
            // lines writes 0xFFFD.
            PutU16(&lines, uint32_t(0x10000 - n));
            pendingSkip -= n;
        }
        // The last-pixel word, flagged 0x8000, must come before the line's packet count.
        if (lastChanged) PutU16(&lines, 0x8000u | line[width - 1]);
        PutU16(&lines, uint32_t(count));
        lines.insert(lines.end(), packets.begin(), packets.end());
        ++lineCount;
    }
    // With no changed line there is no delta, and the caller uses another chunk type.
    if (lineCount == 0) return false;
    PutU16(out, uint32_t(lineCount));
    out->insert(out->end(), lines.begin(), lines.end());
    return true;
}

bool FlicDeltaFliData(const uint8_t* previous, const uint8_t* pixels, int width, int height, Bytes* out) {
    out->clear();
    const size_t w = size_t(width);
    int first = -1, last = -1;
    // Only lines from the first changed to the last changed are written, as a start line and a
    // count.
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(previous + y * w, pixels + y * w, w) != 0) {
            if (first < 0) first = y;
            last = y;
        }
    }
    if (first < 0) return false;
    PutU16(out, uint32_t(first));
    PutU16(out, uint32_t(last - first + 1));
    for (int y = first; y <= last; ++y) {
        Bytes packets;
        const int count = FliPackets(previous + y * w, pixels + y * w, width, &packets);
        // One line that needs more than 255 packets rejects the whole delta.
        if (count < 0) return false;
        PutU8(out, uint32_t(count));
        out->insert(out->end(), packets.begin(), packets.end());
    }
    return true;
}

Bytes FlicColourData(const Rgb colours[256], bool sixBit) {
    Bytes out;
    // One packet that skips 0 entries and has count 0; a count of 0 stands for all 256 colours.
    PutU16(&out, 1);
    PutU8(&out, 0);   // from colour 0
    PutU8(&out, 0);   // 256 colours
    for (int i = 0; i < 256; ++i) {
        const Rgb c = colours[i];
        // The 64-level form keeps each channel's top six bits: 255 becomes 63.
        PutU8(&out, sixBit ? c.r >> 2 : c.r);
        PutU8(&out, sixBit ? c.g >> 2 : c.g);
        PutU8(&out, sixBit ? c.b >> 2 : c.b);
    }
    return out;
}

Bytes FlicFrameRecord(const std::vector<Bytes>& chunks) {
    Bytes out;
    // A frame record's size counts its own header as well as its chunks.
    size_t size = kFlicFrameHeaderSize;
    for (const Bytes& c : chunks) size += c.size();
    PutU32(&out, uint32_t(size));
    PutU16(&out, kFlicFrameType);
    PutU16(&out, uint32_t(chunks.size()));
    // Fills the rest of the fixed frame header with zeros.
    PutHeaderZeros(&out, kFlicFrameHeaderSize);
    for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
    return out;
}

Bytes FlicAssemble(FlicFormat format, int width, int height, uint32_t delay, const std::vector<Bytes>& frameRecords) {
    Bytes out;
    size_t size = kFlicHeaderSize;
    for (const Bytes& f : frameRecords) size += f.size();
    PutU32(&out, uint32_t(size));
    PutU16(&out, format == FlicFormat::Flc ? kFlicTypeFlc : kFlicTypeFli);
    PutU16(&out, uint32_t(frameRecords.size()));
    PutU16(&out, uint32_t(width));
    PutU16(&out, uint32_t(height));
    PutU16(&out, 8);   // bits per pixel
    PutU16(&out, format == FlicFormat::Flc ? 3 : 0);
    // A single 32-bit write; the FLC header holds a 32-bit delay at this place.
    PutU32(&out, delay);   // an FLI's 16-bit delay with its reserved word after it
    if (format == FlicFormat::Flc) {
        // Aspect x and y go at offsets 38 and 42, and the remaining header is zero up to offset
        // 80.
        PutHeaderZeros(&out, 38);
        PutU16(&out, 1);   // aspect x
        PutU16(&out, 1);   // aspect y
        PutHeaderZeros(&out, 80);
        // Offsets of the first and second frame records; FlicFrameDataSizes reads the first of
        // these back.
        PutU32(&out, kFlicHeaderSize);
        // With no records, the second offset equals the first.
        PutU32(&out, uint32_t(kFlicHeaderSize + (frameRecords.empty() ? 0 : frameRecords[0].size())));
    }
    PutHeaderZeros(&out, kFlicHeaderSize);
    for (const Bytes& f : frameRecords) out.insert(out.end(), f.begin(), f.end());
    return out;
}

int FlicEncode(const FlicMovie& movie, Bytes* out, std::string* error) {
    out->clear();
    // Each failure clears out, sets error and returns -1; success returns 0.
    if (movie.frames.empty()) {
        *error = "an animation without frames";
        return -1;
    }
    // Width, height and frame count are stored as 16-bit header fields.
    if (movie.width <= 0 || movie.height <= 0 || movie.width > 0xFFFF || movie.height > 0xFFFF ||
        movie.frames.size() > 0xFFFF) {
        *error = "a size or frame count the header cannot hold";
        return -1;
    }
    const size_t pixels = size_t(movie.width) * size_t(movie.height);
    const bool flc = movie.format == FlicFormat::Flc;
    std::vector<Bytes> records;
    for (size_t i = 0; i < movie.frames.size(); ++i) {
        const std::vector<uint8_t>& frame = movie.frames[i];
        if (frame.size() != pixels) {
            *error = "frame " + std::to_string(i) + " is not width x height pixels";
            return -1;
        }
        std::vector<Bytes> chunks;
        // Only the first frame carries the palette: 256-level colours for FLC and 64-level for
        // FLI.
        if (i == 0) chunks.push_back(FlicChunk(flc ? kFlicColor256 : kFlicColor64, FlicColourData(movie.colours, !flc)));
        const bool zero = AllZero(frame);
        // A frame identical to the one before gets a record with no chunks.
        if (i > 0 && frame == movie.frames[i - 1]) {
            // Unchanged: a frame without chunks.
        } else if (zero) {
            chunks.push_back(FlicChunk(kFlicBlack, Bytes()));
        } else {
            Bytes best = FlicChunk(kFlicByteRun, FlicByteRunData(frame.data(), movie.width, movie.height));
            Bytes copy = FlicChunk(kFlicCopy, FlicCopyData(frame.data(), movie.width, movie.height));
            // A COPY replaces the BYTE_RUN only when strictly smaller, so on a tie the BYTE_RUN
            // stays.
            if (copy.size() < best.size()) best = copy;
            Bytes delta;
            // A delta is tried only from the second frame on, against the frame before it, and
            // replaces the current choice only when strictly smaller.
            if (i > 0) {
                const uint8_t* before = movie.frames[i - 1].data();
                const bool made = flc ? FlicDeltaFlcData(before, frame.data(), movie.width, movie.height, &delta)
                                      : FlicDeltaFliData(before, frame.data(), movie.width, movie.height, &delta);
                if (made) {
                    Bytes chunk = FlicChunk(flc ? kFlicDeltaFlc : kFlicDeltaFli, delta);
                    if (chunk.size() < best.size()) best = chunk;
                }
            }
            chunks.push_back(best);
        }
        records.push_back(FlicFrameRecord(chunks));
    }
    *out = FlicAssemble(movie.format, movie.width, movie.height, movie.delay, records);
    return 0;
}

bool FlicFrameDataSizes(const Bytes& flic, std::vector<uint32_t>* sizes) {
    sizes->clear();
    // A file shorter than its header, a missing record, a wrong record type, or a size that is too
    // small or runs past the end all return false.
    if (flic.size() < kFlicHeaderSize) return false;
    const uint16_t type = GetU16(flic.data() + 4);
    const size_t frames = GetU16(flic.data() + 6);
    // An FLC stores its first frame's offset at byte 80, as FlicAssemble writes it; an FLI's
    // frames start right after the header.
    size_t at = type == kFlicTypeFlc ? GetU32(flic.data() + 80) : kFlicHeaderSize;
    for (size_t f = 0; f < frames; ++f) {
        if (at + kFlicFrameHeaderSize > flic.size()) return false;
        const uint32_t size = GetU32(flic.data() + at);
        if (GetU16(flic.data() + at + 4) != kFlicFrameType || size < kFlicFrameHeaderSize || at + size > flic.size()) {
            return false;
        }
        // Records the chunk bytes only, without the frame header, then moves on by the full record
        // size.
        sizes->push_back(size - kFlicFrameHeaderSize);
        at += size;
    }
    return true;
}
