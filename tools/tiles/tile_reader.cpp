/*
 * Checks and decodes a TILE resource: ParseTileSet validates the outer signature and size, then
 * walks the offset table and hands each entry to ParseEntry, which reads the four texts, the
 * header fields, the colour map and then every slice through DecodeSlice. Slices are run-coded
 * rows whose values index the entry's colour map; decoding records palette indices, counts how
 * often each map value is used and notes each row's first drawn colour. Any failure leaves a
 * reason in `error` and an empty set, and AssembleTilePicture rebuilds a whole picture from a
 * parsed entry.
 */
#include "tools/tiles/tile_reader.h"

#include <algorithm>

#include "tools/tiles/tile_writer.h"

namespace {

// Copies the zero-terminated text starting at `at`; it fails when the start lies outside the block
// or no zero byte follows before the block ends.
bool ReadText(const uint8_t* block, size_t blockSize, uint64_t at, std::string* text) {
    if (at >= blockSize) return false;
    for (uint64_t end = at; end < blockSize; ++end) {
        if (block[end] == 0) {
            text->assign(reinterpret_cast<const char*>(block + at), size_t(end - at));
            return true;
        }
    }
    return false;
}

// One slice of `height` rows starting at `at`; returns false with a reason.
bool DecodeSlice(const uint8_t* block, size_t blockSize, uint64_t at, int height, ParsedTileEntry* entry,
                 ParsedTileSlice* slice, std::vector<int>* firstColours, std::string* error) {
    // Starts every pixel at 0, so skipped runs stay transparent.
    slice->colours.assign(size_t(slice->width) * size_t(height), 0);
    const size_t mapSize = entry->colourMap.size();
    for (int y = 0; y < height; ++y) {
        if (at >= blockSize) {
            *error = "row " + std::to_string(y) + " starts outside the block";
            return false;
        }
        // Each row is one length byte followed by that many bytes of run codes, and the next row
        // begins right after them.
        const uint64_t length = block[at];
        const uint64_t end = at + 1 + length;
        if (end > blockSize) {
            *error = "row " + std::to_string(y) + " runs past the block";
            return false;
        }
        uint64_t p = at + 1;
        int x = 0, first = -1;
        while (p < end) {
            const uint8_t code = block[p++];
            // The low six bits give a run of up to 63 pixels; the top two give its kind: 0 skips,
            // 64 takes n literal bytes and 128 repeats one byte n times. For example, width 5 and
            // bytes 3, 2, 131, 5 skip two pixels, then paint three with value 5.
            const int n = code & 63, kind = code & 192;
            if (kind == 192 || x + n > slice->width) {
                *error = "row " + std::to_string(y) + ": bad run code or runs past the slice's width";
                return false;
            }
            if (kind == 0) {
                x += n;
                continue;
            }
            const uint64_t bytes = kind == 64 ? uint64_t(n) : 1;
            if (p + bytes > end) {
                *error = "row " + std::to_string(y) + ": pixel bytes past the row's length";
                return false;
            }
            // A repeated run reads the same byte every time, while a literal run steps through its
            // own bytes.
            for (int i = 0; i < n; ++i) {
                const uint8_t value = block[p + (kind == 64 ? uint64_t(i) : 0)];
                if (value >= mapSize) {
                    *error = "row " + std::to_string(y) + ": pixel value beyond the colour map";
                    return false;
                }
                if (first < 0) first = entry->colourMap[value];
                entry->pixelValues[value] += 1;
                slice->colours[size_t(y) * size_t(slice->width) + size_t(x + i)] = entry->colourMap[value];
            }
            p += bytes;
            x += n;
        }
        // Every row must cover exactly the slice's width, so short rows are rejected as well as
        // overlong ones.
        if (x != slice->width) {
            *error = "row " + std::to_string(y) + " covers " + std::to_string(x) + " of " +
                     std::to_string(slice->width) + " pixels";
            return false;
        }
        firstColours->push_back(first);
        at = end;
    }
    return true;
}

bool ParseEntry(const uint8_t* block, size_t blockSize, uint64_t at, ParsedTileEntry* entry, std::string* error) {
    // Entries must sit on a 4-byte boundary with their whole fixed header inside the block.
    if (at % 4 != 0 || at + kTileEntryHeaderSize > blockSize) {
        *error = "entry header outside the block or not on a multiple of 4";
        return false;
    }
    const uint8_t* header = block + at;
    const uint64_t textBase = at + kTileEntryHeaderSize;
    std::string* texts[4] = {&entry->name, &entry->description, &entry->third, &entry->fourth};
    for (int i = 0; i < 4; ++i) {
        // Text offsets are counted from the end of the header, not from the block or the entry.
        if (!ReadText(block, blockSize, textBase + GetU32(header + 4 + 4 * i), texts[i])) {
            *error = "text " + std::to_string(i + 1) + " is not a terminated text inside the block";
            return false;
        }
    }
    entry->height = GetU16(header + 20);
    entry->anchor = GetU16(header + 22);
    entry->format = header[24];
    const int k = header[25];
    entry->side = header[26];
    // A header may list more slices than the side needs; the extra offsets still bound the colour
    // map but are never decoded.
    if (entry->format != kTileFormatRuns || entry->side < 1 || k < TileSliceCount(entry->side)) {
        *error = "format, side or slice count is wrong";
        return false;
    }
    const uint64_t dataAt = textBase + 4 * uint64_t(k);
    if (dataAt > blockSize) {
        *error = "slice table outside the block";
        return false;
    }
    // The colour map is everything between the data area's start and the nearest slice, capped at
    // the block's end; with offsets 12 and 40 it is 12 bytes and must be 1 to 256 long.
    uint64_t firstSlice = blockSize - dataAt;
    for (int s = 0; s < k; ++s) firstSlice = std::min<uint64_t>(firstSlice, GetU32(header + 28 + 4 * s));
    if (firstSlice == 0 || firstSlice > 256) {
        *error = "colour map of " + std::to_string(firstSlice) + " bytes";
        return false;
    }
    entry->colourMap.assign(block + dataAt, block + dataAt + firstSlice);
    entry->pixelValues.assign(entry->colourMap.size(), 0);
    for (int s = 1; s <= TileSliceCount(entry->side); ++s) {
        ParsedTileSlice slice;
        int x0 = 0;
        TileSliceColumns(entry->side, s, &x0, &slice.width);
        std::vector<int> firsts;
        // Slice offsets are relative to the data area, and each slice's own reason is prefixed
        // with its number.
        if (!DecodeSlice(block, blockSize, dataAt + GetU32(header + 28 + 4 * (s - 1)), entry->height, entry, &slice,
                         &firsts, error)) {
            *error = "slice " + std::to_string(s) + ": " + *error;
            return false;
        }
        entry->slices.push_back(std::move(slice));
        entry->firstRowColours.push_back(std::move(firsts));
    }
    return true;
}

}  // namespace

int ParseTileSet(const uint8_t* data, size_t size, ParsedTileSet* set, std::string* error) {
    set->entries.clear();
    if (size < 8 || data[0] != 'T' || data[1] != 'I' || data[2] != 'L' || data[3] != 'E') {
        *error = "not a TILE resource";
        return -1;
    }
    const uint64_t blockSize = GetU32(data + 4);
    // The stored size counts only the block after the 8-byte signature and size fields.
    if (blockSize + 8 != size || blockSize < 8) {
        *error = "block size " + std::to_string(blockSize) + " does not match the resource's " + std::to_string(size);
        return -1;
    }
    const uint8_t* block = data + 8;
    const uint64_t count = GetU16(block);
    // The tile count sits at the block's start and the offset table at block byte 8; entry offsets
    // are relative to the end of that table.
    const uint64_t entriesAt = 8 + 4 * count;
    if (entriesAt > blockSize) {
        *error = "offset table outside the block";
        return -1;
    }
    for (uint64_t i = 0; i < count; ++i) {
        ParsedTileEntry entry;
        if (!ParseEntry(block, size_t(blockSize), entriesAt + GetU32(block + 8 + 4 * i), &entry, error)) {
            *error = "tile " + std::to_string(i + 1) + ": " + *error;
            set->entries.clear();  // a damaged set gives nothing, not a part
            return -1;
        }
        set->entries.push_back(std::move(entry));
    }
    return 0;
}

std::vector<uint8_t> AssembleTilePicture(const ParsedTileEntry& entry) {
    const int width = kTileWidth * entry.side;
    std::vector<uint8_t> picture(size_t(width) * size_t(entry.height), 0);
    // Each slice is copied into its own column band, which TileSliceColumns gives; pixels no slice
    // covers stay 0.
    for (int s = 1; s <= int(entry.slices.size()); ++s) {
        int x0 = 0, w = 0;
        TileSliceColumns(entry.side, s, &x0, &w);
        const ParsedTileSlice& slice = entry.slices[size_t(s - 1)];
        for (int y = 0; y < entry.height; ++y) {
            for (int x = 0; x < w; ++x)
                picture[size_t(y) * size_t(width) + size_t(x0 + x)] = slice.colours[size_t(y) * size_t(w) + size_t(x)];
        }
    }
    return picture;
}
