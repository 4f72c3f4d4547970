// The chunk decoders of one FLIC frame. Each reads its chunk through a
// bounded reader, so a chunk that ends early ends its decoder, and draws
// through the clipped run writers.
#include "platform/base/byte_order.h"
#include "shell/flic/flic_internal.h"

namespace {

// The bytes of one chunk; every read checks that it fits.
struct ChunkReader {
    const uint8_t* at;
    const uint8_t* end;

    size_t Left() const { return size_t(end - at); }
    bool Byte(uint8_t* v) {
        if (at >= end) return false;
        *v = *at++;
        return true;
    }
    bool Signed(int* v) {
        uint8_t b = 0;
        if (!Byte(&b)) return false;
        *v = int8_t(b);
        return true;
    }
    bool Word(uint16_t* v) {
        if (Left() < 2) return false;
        *v = uint16_t(ReadLe16(at));
        at += 2;
        return true;
    }
    // n bytes to copy from; fewer when the chunk ends sooner.
    const uint8_t* Take(size_t n, size_t* got) {
        *got = n < Left() ? n : Left();
        const uint8_t* p = at;
        at += *got;
        return p;
    }
};

struct Frame {
    const FlicTarget* target;
    int32_t x, y;            // the animation's origin
    int32_t width, height;
};

// BYTE_RUN: every line of the animation, runs until the line is full; a
// run that overflows the line is cut at its end.
void ByteRun(const Frame& f, ChunkReader r) {
    for (int32_t line = 0; line < f.height; ++line) {
        uint8_t packets = 0;
        if (!r.Byte(&packets)) return;   // the count is not used: the width decides
        int32_t x = 0;
        while (x < f.width) {
            int count = 0;
            if (!r.Signed(&count)) return;
            const int32_t room = f.width - x;
            if (count < 0) {
                size_t got = 0;
                const uint8_t* bytes = r.Take(size_t(-count), &got);
                FlicCopyRun(f.target, f.x + x, f.y + line, got < size_t(room) ? int64_t(got) : room, bytes);
                if (got < size_t(-count)) return;
                x += -count;
            } else {
                uint8_t colour = 0;
                if (!r.Byte(&colour)) return;
                FlicFillRun(f.target, f.x + x, f.y + line, count < room ? count : room, colour);
                x += count;
            }
        }
    }
}

// DELTA_FLI: lines to skip, a line count, then per line byte packets.
void DeltaFli(const Frame& f, ChunkReader r) {
    uint16_t skip = 0, lines = 0;
    if (!r.Word(&skip) || !r.Word(&lines)) return;
    int64_t y = int64_t(f.y) + skip;
    for (uint32_t line = 0; line < lines; ++line, ++y) {
        uint8_t packets = 0;
        if (!r.Byte(&packets)) return;
        int64_t x = f.x;
        for (int p = 0; p < packets; ++p) {
            uint8_t column = 0;
            int count = 0;
            if (!r.Byte(&column) || !r.Signed(&count)) return;
            x += column;
            const bool onRow = y >= 0 && y < f.target->height && x > INT32_MIN / 2 && x < INT32_MAX / 2;
            if (count >= 0) {
                size_t got = 0;
                const uint8_t* bytes = r.Take(size_t(count), &got);
                if (onRow) FlicCopyRun(f.target, int32_t(x), int32_t(y), int64_t(got), bytes);
                if (got < size_t(count)) return;
                x += count;
            } else {
                uint8_t colour = 0;
                if (!r.Byte(&colour)) return;
                if (onRow) FlicFillRun(f.target, int32_t(x), int32_t(y), -count, colour);
                x += -count;
            }
        }
    }
}

// DELTA_FLC: word-oriented; per line, skip and last-pixel words come before
// the packet count.
void DeltaFlc(const Frame& f, ChunkReader r) {
    uint16_t lines = 0;
    if (!r.Word(&lines)) return;
    int64_t y = f.y;
    for (uint32_t line = 0; line < lines; ++line, ++y) {
        uint16_t word = 0;
        for (;;) {
            if (!r.Word(&word)) return;
            if ((word & 0xC000) == 0xC000) {
                y += 0x10000 - word;   // skip |word| lines
            } else if (word & 0x8000) {
                if (y >= 0 && y < f.target->height) {
                    FlicPutPixel(f.target, f.x + f.width - 1, int32_t(y), uint8_t(word & 0xFF));
                }
            } else {
                break;   // the packet count
            }
        }
        const bool onRow = y >= 0 && y < f.target->height;
        int64_t x = f.x;
        for (uint32_t p = 0; p < word; ++p) {
            uint8_t column = 0;
            int count = 0;
            if (!r.Byte(&column) || !r.Signed(&count)) return;
            x += column;
            const bool placed = onRow && x > INT32_MIN / 2 && x < INT32_MAX / 2;
            if (count >= 0) {
                size_t got = 0;
                const uint8_t* bytes = r.Take(2 * size_t(count), &got);
                if (placed) FlicCopyRun(f.target, int32_t(x), int32_t(y), int64_t(got), bytes);
                if (got < 2 * size_t(count)) return;
                x += 2 * count;
            } else {
                uint8_t low = 0, high = 0;
                if (!r.Byte(&low) || !r.Byte(&high)) return;
                if (placed) FlicFillWords(f.target, int32_t(x), int32_t(y), -count, low, high);
                x += 2 * -count;
            }
        }
    }
}

void Black(const Frame& f) {
    for (int32_t line = 0; line < f.height; ++line) FlicFillRun(f.target, f.x, f.y + line, f.width, 0);
}

void Copy(const Frame& f, ChunkReader r) {
    for (int32_t line = 0; line < f.height && r.Left() > 0; ++line) {
        size_t got = 0;
        const uint8_t* bytes = r.Take(size_t(f.width), &got);
        FlicCopyRun(f.target, f.x, f.y + line, int64_t(got), bytes);
    }
}

}  // namespace

void FlicDecodeChunks(FlicHandle* handle, const FlicTarget* target, const uint8_t* data, uint32_t size,
                      int chunkCount) {
    const Frame frame = {target, handle->x, handle->y, FlicWidth(handle), FlicHeight(handle)};
    const uint8_t* at = data;
    const uint8_t* const end = data + size;
    for (int i = 0; i < chunkCount; ++i) {
        if (size_t(end - at) < FlicChunkHeaderSize) return;
        const uint32_t chunkSize = ReadLe32(at);
        const uint16_t type = uint16_t(ReadLe16(at + 4));
        if (chunkSize < FlicChunkHeaderSize) return;   // it could not lead to the next chunk
        const size_t available = size_t(end - at);
        const size_t inChunk = chunkSize < available ? chunkSize : available;
        const ChunkReader body = {at + FlicChunkHeaderSize, at + inChunk};
        switch (type) {
        case FlicColor256: FlicPaletteChunk(handle, body.at, uint32_t(body.Left()), false); break;
        case FlicColor64: FlicPaletteChunk(handle, body.at, uint32_t(body.Left()), true); break;
        case FlicDeltaFlc: DeltaFlc(frame, body); break;
        case FlicDeltaFli: DeltaFli(frame, body); break;
        case FlicBlack: Black(frame); break;
        case FlicByteRun: ByteRun(frame, body); break;
        case FlicCopy: Copy(frame, body); break;
        default: break;
        }
        if (chunkSize >= available) return;
        at += chunkSize;
    }
}
