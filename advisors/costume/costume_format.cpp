#include "advisors/costume/costume_format.h"

#include <cstring>

ChunkSearchState ChunkSearch;

void ChunkSearchReset() { ChunkSearch = ChunkSearchState{}; }

uint32_t ReadBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

const uint8_t* ChunkFind(const char* tag, const uint8_t* container, uint32_t available) {
    if (container != nullptr) {
        ChunkSearch = ChunkSearchState{};
        if (available < 8) return nullptr;
        const uint32_t length = ReadBE32(container + 4);
        if (length < 8) return nullptr;
        ChunkSearch.next = container + 8;
        ChunkSearch.end = container + (length < available ? length : available);
    }
    while (ChunkSearch.next != nullptr && ChunkSearch.end - ChunkSearch.next >= 8) {
        const uint8_t* chunk = ChunkSearch.next;
        const uint32_t length = ReadBE32(chunk + 4);
        // A chunk shorter than its header or longer than what is left ends
        // the search: nothing after it can be trusted.
        if (length < 8 || length > uint32_t(ChunkSearch.end - chunk)) break;
        ChunkSearch.next = chunk + length;
        if (std::memcmp(chunk, tag, 4) == 0) return chunk;
    }
    ChunkSearch = ChunkSearchState{};
    return nullptr;
}

const uint8_t* ChunkData(const char* tag, const uint8_t* container, uint32_t available, uint32_t* size) {
    const uint8_t* chunk = ChunkFind(tag, container, available);
    if (size != nullptr) *size = chunk ? ReadBE32(chunk + 4) - 8 : 0;
    return chunk ? chunk + 8 : nullptr;
}

namespace {

ChunkSpan Span(const char* tag, const uint8_t* costume, uint32_t size) {
    ChunkSpan span;
    span.data = ChunkData(tag, costume, size, &span.size);
    return span;
}

}  // namespace

int CostumeParse(const uint8_t* costume, uint32_t size, CostumeChunks* out) {
    *out = CostumeChunks{};
    CostumeChunks c;
    c.header = Span("CXHD", costume, size);
    if (c.header.data == nullptr || c.header.size < CostumeHeaderSize) return -1;
    c.flags = ReadLE16(c.header.data + 2);
    c.entryCount = ReadLE16(c.header.data + 4);
    c.codec = ReadLE16(c.header.data + 8);
    // The colours come after the palette: the search goes on from CXPL.
    uint32_t paletteSize = 0;
    c.palette.data = ChunkData("CXPL", costume, size, &paletteSize);
    c.palette.size = paletteSize;
    if (c.palette.data != nullptr) {
        const uint8_t* rgbs = ChunkFind("RGBS", nullptr);
        if (rgbs != nullptr) c.colours = {rgbs + 8, ReadBE32(rgbs + 4) - 8};
    }
    c.colourCount = c.palette.size <= CostumeMaxColours ? c.palette.size : 0;
    c.hasColours = c.colours.data != nullptr && c.colourCount > 0 && c.colours.size >= 3 * c.colourCount;
    c.sequences = Span("CXCH", costume, size);
    c.streams = Span("CXSQ", costume, size);
    c.offsets = Span("CXOF", costume, size);
    c.records = Span("CXCI", costume, size);
    c.pixels = Span("CXCD", costume, size);
    c.jumps = Span("CXFO", costume, size);
    *out = c;
    return 0;
}

int CelLookup(const CostumeChunks& chunks, uint32_t cel, CelRecord* out) {
    if (chunks.offsets.data == nullptr || cel >= chunks.offsets.size / 6) return -1;
    const uint8_t* entry = chunks.offsets.data + cel * 6;
    const uint32_t pixelOffset = ReadLE32(entry);
    const uint32_t recordOffset = ReadLE16(entry + 4);
    if (chunks.records.data == nullptr || recordOffset > chunks.records.size ||
        chunks.records.size - recordOffset < 12)
        return -1;
    if (chunks.pixels.data == nullptr || pixelOffset >= chunks.pixels.size) return -1;
    const uint8_t* r = chunks.records.data + recordOffset;
    *out = CelRecord{chunks.pixels.data + pixelOffset,
                     chunks.pixels.size - pixelOffset,
                     ReadLE16(r),
                     ReadLE16(r + 2),
                     ReadLE16Signed(r + 4),
                     ReadLE16Signed(r + 6),
                     ReadLE16Signed(r + 8),
                     ReadLE16Signed(r + 10)};
    return 0;
}
