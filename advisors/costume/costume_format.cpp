/*
 * Walks chunked costume data, where each chunk is a four-byte tag followed by a big-endian 32-bit
 * length that includes the eight-byte header. ChunkFind keeps its cursor in the shared ChunkSearch
 * record, so a call with a null container goes on from just after the previous match, and a miss
 * resets the record. CostumeParse makes one pass over a costume's inner chunks, recording the
 * first chunk of each tag it wants, then reads its header fields. CelLookup turns a cel number
 * into a pointer into the pixel chunk plus the fields of its record, using the offsets table.
 */
#include "advisors/costume/costume_format.h"

ChunkSearchState ChunkSearch;

void ChunkSearchReset() { ChunkSearch = ChunkSearchState{}; }

// Big-endian: bytes 00 00 01 0C give 268.
uint32_t ReadBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

namespace {

// The chunk at *next when it is whole within the end (its length at least
// its header), moving *next past it; null otherwise.
const uint8_t* NextChunk(const uint8_t** next, const uint8_t* end) {
    // The 8-byte header must fit. Example: with 20 bytes left, a length of 12 moves the cursor 12
    // on, while a length of 24 or of 4 ends the walk.
    const uint8_t* chunk = *next;
    if (chunk == nullptr || end - chunk < 8) return nullptr;
    const uint32_t length = ReadBE32(chunk + 4);
    // A chunk shorter than its header or longer than what is left ends the
    // walk: nothing after it can be trusted.
    if (length < 8 || length > uint32_t(end - chunk)) return nullptr;
    *next = chunk + length;
    return chunk;
}

// The container's inner chunks: from its data to its length, cut to the bytes given.
bool InnerChunks(const uint8_t* container, uint32_t available, const uint8_t** first, const uint8_t** end) {
    // The inner chunks start after the container's header and end at its length or at the bytes
    // available, whichever is less: length 100 with 60 available ends at 60.
    if (container == nullptr || available < 8) return false;
    const uint32_t length = ReadBE32(container + 4);
    if (length < 8) return false;
    *first = container + 8;
    *end = container + (length < available ? length : available);
    return true;
}

bool TagIs(const uint8_t* chunk, const char* tag) {
    return chunk[0] == uint8_t(tag[0]) && chunk[1] == uint8_t(tag[1]) && chunk[2] == uint8_t(tag[2]) &&
           chunk[3] == uint8_t(tag[3]);
}

}  // namespace

const uint8_t* ChunkFind(const char* tag, const uint8_t* container, uint32_t available) {
    if (container != nullptr) {
        // A new container starts a fresh search.
        ChunkSearch = ChunkSearchState{};
        if (!InnerChunks(container, available, &ChunkSearch.next, &ChunkSearch.end)) return nullptr;
    }
    while (const uint8_t* chunk = NextChunk(&ChunkSearch.next, ChunkSearch.end))
        if (TagIs(chunk, tag)) return chunk;
    // A miss resets the search record, so continuing needs a new container first.
    ChunkSearch = ChunkSearchState{};
    return nullptr;
}

// The size excludes the 8-byte header and is 0 when the tag is not found.
const uint8_t* ChunkData(const char* tag, const uint8_t* container, uint32_t available, uint32_t* size) {
    const uint8_t* chunk = ChunkFind(tag, container, available);
    if (size != nullptr) *size = chunk ? ReadBE32(chunk + 4) - 8 : 0;
    return chunk ? chunk + 8 : nullptr;
}

int CostumeParse(const uint8_t* costume, uint32_t size, CostumeChunks* out) {
    *out = CostumeChunks{};
    CostumeChunks c;
    // One walk: the first chunk of each tag, as a search from the start
    // finds it; the colours only after the palette.
    const uint8_t* next = nullptr;
    const uint8_t* end = nullptr;
    if (!InnerChunks(costume, size, &next, &end)) return -1;
    const struct {
        const char* tag;
        ChunkSpan* span;
    } wanted[] = {{"CXHD", &c.header},    {"CXPL", &c.palette}, {"RGBS", &c.colours},
                  {"CXCH", &c.sequences}, {"CXSQ", &c.streams}, {"CXOF", &c.offsets},
                  {"CXCI", &c.records},   {"CXCD", &c.pixels},  {"CXFO", &c.jumps}};
    while (const uint8_t* chunk = NextChunk(&next, end)) {
        for (const auto& w : wanted) {
            if (w.span->data != nullptr || !TagIs(chunk, w.tag)) continue;
            // RGBS counts only after a CXPL has been seen; an RGBS before it is skipped and a
            // later one is taken.
            if (w.span == &c.colours && c.palette.data == nullptr) continue;
            *w.span = {chunk + 8, ReadBE32(chunk + 4) - 8};
        }
    }
    // The header must be at least CostumeHeaderSize bytes, and its fields are read little-endian
    // although the chunk lengths are big-endian.
    if (c.header.data == nullptr || c.header.size < CostumeHeaderSize) return -1;
    c.flags = ReadLE16(c.header.data + 2);
    c.entryCount = ReadLE16(c.header.data + 4);
    c.codec = ReadLE16(c.header.data + 8);
    // The colour count is the palette chunk's byte size when it is within CostumeMaxColours, else
    // 0; colours are used only with 3 bytes per colour, so a 16-byte palette needs an RGBS of at
    // least 48 bytes.
    c.colourCount = c.palette.size <= CostumeMaxColours ? c.palette.size : 0;
    c.hasColours = c.colours.data != nullptr && c.colourCount > 0 && c.colours.size >= 3 * c.colourCount;
    *out = c;
    return 0;
}

// Each offsets entry is 6 bytes, a 4-byte pixel offset then a 2-byte record offset, so a 60-byte
// table holds cels 0 to 9. The record needs 12 bytes, the pixel offset must fall inside the pixel
// chunk, and the cel's size is what remains of that chunk from the offset.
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
