/*
 * Recognises each resource kind by the header fields and sizes its loader relies on, without
 * decoding the whole resource. ResourceKindMatches dispatches on the kind to one recogniser. Raw
 * accepts any bytes, and a kind outside the enum matches nothing.
 */
#include "tools/builder/resource_kind.h"

#include <cstring>

#include "tools/formats/le_bytes.h"
#include "tools/palette/palette_plan.h"

namespace {

// Needs exactly kPaletteResourceSize bytes. Each 8-byte cycling range after the colours must have
// byte 6 no greater than byte 7 whenever its byte 2 is non-zero.
bool IsPalette(const uint8_t* data, size_t size) {
    if (size != kPaletteResourceSize) return false;
    for (int i = 0; i < kCycleRangeCount; ++i) {
        const uint8_t* range = data + kPaletteColourBytes + 8 * i;
        if (range[2] != 0 && range[6] > range[7]) return false;   // a cycling range runs low to high
    }
    return true;
}

bool IsBitmap(const uint8_t* data, size_t size) {
    // 0x4D42 is "BM" read little-endian. The check needs a 40-byte info header after the 14-byte
    // file header, hence at least 54 bytes, and 8 bits per pixel at offset 28.
    return size >= 54 && GetU16(data) == 0x4D42 && GetU32(data + 14) == 40 && GetU16(data + 28) == 8;
}

bool IsCursor(const uint8_t* data, size_t size) {
    // The directory needs reserved 0, type 2 and at least one image. Offset 22 is just past the
    // 6-byte directory and one 16-byte entry, where the check expects a 40-byte bitmap info
    // header.
    return size >= 62 && GetU16(data) == 0 && GetU16(data + 2) == 2 && GetU16(data + 4) >= 1 &&
           GetU32(data + 22) == 40;
}

// The loader's test: valid bits per pixel and every glyph record (the empty
// glyph of offset 0 included) inside the data.
bool IsFont(const uint8_t* data, size_t size) {
    // 1049 = 25 + 256 × 4, the offset table of one u32 per character code.
    if (size < 1049) return false;
    const uint8_t bits = data[21];
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
    for (int code = 0; code < 256; ++code) {
        // Offsets count from byte 21 and are widened to 64 bits so a large one cannot wrap. A
        // record is 4 bytes, then width × height × bits of pixels rounded up to whole bytes. A 6 ×
        // 8 glyph at 2 bits needs 96 bits, which is 12 bytes.
        const uint64_t record = 21 + uint64_t(GetU32(data + 25 + 4 * code));
        if (record + 4 > size) return false;
        const uint64_t pixelBits = uint64_t(data[record]) * data[record + 1] * bits;
        if (record + 4 + (pixelBits + 7) / 8 > size) return false;
    }
    return true;
}

bool IsTileset(const uint8_t* data, size_t size) {
    // The length at offset 4 counts the bytes after the 8-byte header, and all of them must be
    // present.
    return size >= 8 && std::memcmp(data, "TILE", 4) == 0 && GetU32(data + 4) + 8 <= size;
}

bool IsText(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // A zero byte is allowed only as the last byte. Empty data counts as text.
        if (data[i] == 0) return i + 1 == size;   // at most a final terminator
    }
    return true;
}

bool IsSound(const uint8_t* data, size_t size) {
    return size >= 8 && std::memcmp(data, "QVRS", 4) == 0;
}

bool IsAnimation(const uint8_t* data, size_t size) {
    // Offset 4 holds the FLIC magic: 0xAF11 for FLI and 0xAF12 for FLC.
    if (size >= 6 && (GetU16(data + 4) == 0xAF11 || GetU16(data + 4) == 0xAF12)) return true;   // FLIC
    return size >= 16 && std::memcmp(data + 8, "CX", 2) == 0;   // costume: chunks of "CX.." tags
}

}  // namespace

const char* ResourceKindName(ResourceKind kind) {
    static const char* const kNames[kKindCount] = {"palette", "bitmap", "cursor", "font", "tileset",
                                                   "text", "sound", "animation", "raw"};
    // Out-of-range kinds, kKindCount included, get "unknown" rather than an index past the table.
    return kind >= 0 && kind < kKindCount ? kNames[kind] : "unknown";
}

bool ResourceKindMatches(ResourceKind kind, const uint8_t* data, size_t size) {
    switch (kind) {
        case kKindPalette: return IsPalette(data, size);
        case kKindBitmap: return IsBitmap(data, size);
        case kKindCursor: return IsCursor(data, size);
        case kKindFont: return IsFont(data, size);
        case kKindTileset: return IsTileset(data, size);
        case kKindText: return IsText(data, size);
        case kKindSound: return IsSound(data, size);
        case kKindAnimation: return IsAnimation(data, size);
        case kKindRaw: return true;
        default: return false;
    }
}
