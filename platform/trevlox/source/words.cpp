/*
 * Reads and writes fixed-width words one byte at a time, so results never depend on the host's
 * byte order. ReadBytes chooses a C stream or a layer-stack read by source. ReadWord builds a word
 * from 1 to 4 bytes, most significant first, and WriteWord splits a value the same way.
 * WordCopyToStream moves data through one static buffer, so every call shares it.
 */
#include "platform/trevlox/source/words.h"

// A null stream handle or an unknown source reads 0 bytes, which every caller treats as the source
// ending.
static uint32_t ReadBytes(int source, intptr_t handle, uint8_t* bytes, uint32_t count) {
    switch (source) {
    case WordFromStream:
        return handle ? static_cast<uint32_t>(std::fread(bytes, 1, count, reinterpret_cast<FILE*>(handle))) : 0;
    case WordFromNextLayer:
        return CbNextRead(bytes, 1, count, handle);
    case WordFromTopLayer:
        return CbRead(bytes, 1, count, handle);
    default:
        return 0;
    }
}

static int32_t ReadWord(int source, intptr_t handle, uint32_t width, int bigEndian, uint32_t* value) {
    uint8_t bytes[4];
    *value = 0;
    // A short read leaves *value at 0, as the header promises.
    if (ReadBytes(source, handle, bytes, width) != width) return 0;
    uint32_t word = 0;
    for (uint32_t i = 0; i < width; i++) {
        // Little-endian takes the last byte first: bytes 34 12 at width 2 give 0x1234, while
        // big-endian takes them in order and gives 0x3412.
        uint32_t byte = bytes[bigEndian ? i : width - 1 - i];
        word = (word << 8) | byte;
    }
    *value = word;
    return 1;
}

int32_t WordRead8(int s, intptr_t h, uint32_t* v) { return ReadWord(s, h, 1, 0, v); }
int32_t WordRead16LE(int s, intptr_t h, uint32_t* v) { return ReadWord(s, h, 2, 0, v); }
int32_t WordRead16BE(int s, intptr_t h, uint32_t* v) { return ReadWord(s, h, 2, 1, v); }
int32_t WordRead24LE(int s, intptr_t h, uint32_t* v) { return ReadWord(s, h, 3, 0, v); }
int32_t WordRead32LE(int s, intptr_t h, uint32_t* v) { return ReadWord(s, h, 4, 0, v); }
int32_t WordRead32BE(int s, intptr_t h, uint32_t* v) { return ReadWord(s, h, 4, 1, v); }

static int32_t WriteWord(FILE* file, uint32_t value, uint32_t width, int bigEndian) {
    uint8_t bytes[4];
    for (uint32_t i = 0; i < width; i++) {
        // Little-endian byte i holds bits 8*i and up: 0x123456 at width 3 is written as 56 34 12.
        // Bits above the width are dropped.
        uint32_t shift = 8 * (bigEndian ? width - 1 - i : i);
        bytes[i] = static_cast<uint8_t>(value >> shift);
    }
    return file && std::fwrite(bytes, 1, width, file) == width ? 1 : 0;
}

int32_t FWrite8(FILE* f, uint32_t v) { return WriteWord(f, v, 1, 0); }
int32_t FWrite16LE(FILE* f, uint32_t v) { return WriteWord(f, v, 2, 0); }
int32_t FWrite16BE(FILE* f, uint32_t v) { return WriteWord(f, v, 2, 1); }
int32_t FWrite24LE(FILE* f, uint32_t v) { return WriteWord(f, v, 3, 0); }
int32_t FWrite32LE(FILE* f, uint32_t v) { return WriteWord(f, v, 4, 0); }
int32_t FWrite32BE(FILE* f, uint32_t v) { return WriteWord(f, v, 4, 1); }

uint32_t WordCopyToStream(FILE* destination, int source, intptr_t handle, uint32_t size) {
    static uint8_t piece[WordCopyPiece];
    uint32_t copied = 0;
    while (copied < size) {
        // Each pass asks for at most 30000 bytes: a size of 70000 goes as 30000, 30000 and 10000.
        uint32_t want = size - copied < uint32_t{WordCopyPiece} ? size - copied : uint32_t{WordCopyPiece};
        uint32_t got = ReadBytes(source, handle, piece, want);
        uint32_t written = got && destination ? static_cast<uint32_t>(std::fwrite(piece, 1, got, destination)) : 0;
        copied += written;
        // A short read or a short write ends the copy. Copied counts only bytes written, so it can
        // fall below size.
        if (got < want || written < got) break;
    }
    return copied;
}

uint16_t Swap16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

uint32_t Swap32(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}
