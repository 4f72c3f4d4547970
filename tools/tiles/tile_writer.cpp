/*
 * Turns tile pictures into the bytes of the tile-set resource. EncodeTileSet encodes each entry
 * with EncodeTileEntry and writes that entry's offset into the block's table. EncodeTileEntry
 * checks the picture, builds its colour map with BuildColourMap, cuts the picture into slices with
 * TileSliceColumns and encodes each slice row with EncodeRow, which scans runs with RunOf. Written
 * pixel bytes are positions in the entry's colour map, not palette indices, so the map must exist
 * before any row is encoded.
 */
#include "tools/tiles/tile_writer.h"

#include <array>

namespace {

// Pixel values of the picture's colours: 0 stays 0 (the map's entry 0 is 0),
// the others follow in ascending palette order.
struct ColourMap {
    std::vector<uint8_t> colours;        // the map as written
    std::array<uint8_t, 256> valueOf{};  // palette index -> pixel value
};

// Marks every palette index the pixels use, then numbers the used non-zero ones from 1 in
// ascending order; index 0 keeps value 0. Example: pixels using 0, 5 and 9 give colours {0, 5, 9},
// valueOf[5] = 1 and valueOf[9] = 2.
ColourMap BuildColourMap(const TilePicture& picture) {
    std::array<bool, 256> used{};
    for (uint8_t c : picture.pixels) used[c] = true;
    ColourMap map;
    map.colours.push_back(0);
    for (int c = 1; c < 256; ++c) {
        if (!used[size_t(c)]) continue;
        map.valueOf[size_t(c)] = static_cast<uint8_t>(map.colours.size());
        map.colours.push_back(static_cast<uint8_t>(c));
    }
    return map;
}

// Length of the run of `value` starting at `from`, at most kTileRunMax.
int RunOf(const uint8_t* row, int width, int from, uint8_t value) {
    // Stops at the row's end, at the first different pixel or at 63, so the count fits a code's
    // six count bits; starting on a pixel of `value` gives at least 1.
    int n = 0;
    while (from + n < width && row[from + n] == value && n < kTileRunMax) ++n;
    return n;
}

// One row as run codes: transparent pixels skip; three or more equal pixels
// fill; anything else goes out as literals.
Bytes EncodeRow(const uint8_t* row, int width, const ColourMap& map) {
    Bytes codes;
    int x = 0;
    while (x < width) {
        // A transparent run is a bare count byte, its kind bits 0.
        if (row[x] == 0) {
            const int n = RunOf(row, width, x, 0);
            PutU8(&codes, uint32_t(n));
            x += n;
            continue;
        }
        const int same = RunOf(row, width, x, row[x]);
        if (same >= 3) {
            PutU8(&codes, 128u | uint32_t(same));
            PutU8(&codes, map.valueOf[row[x]]);
            x += same;
            continue;
        }
        // Literals stop at a transparent pixel, at a run of three or more that a fill code would
        // take, at the row's end or at 63; the first pixel always qualifies, so n is at least 1.
        // Example: 0 0 7 7 7 7 3 4 0 encodes as 2; 132 and the value of 7; 66 and the values of 3
        // and 4; 1.
        int n = 0;
        while (x + n < width && n < kTileRunMax && row[x + n] != 0 && RunOf(row, width, x + n, row[x + n]) < 3) ++n;
        PutU8(&codes, 64u | uint32_t(n));
        for (int i = 0; i < n; ++i) PutU8(&codes, map.valueOf[row[x + i]]);
        x += n;
    }
    return codes;
}

void PutText(Bytes* out, const std::string& text) {
    PutBytes(out, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    PutU8(out, 0);
}

}  // namespace

// Slices left of the middle start at (slice - 1) x 16, the middle one covers the two centre
// half-columns, those to its right start at slice x 16; side 2 gives 0 (16 wide), 16 (32 wide), 48
// (16 wide), covering all 64 columns once.
void TileSliceColumns(int side, int slice, int* x, int* width) {
    if (slice < side) {
        *x = (slice - 1) * kTileHalfWidth;
        *width = kTileHalfWidth;
    } else if (slice == side) {
        *x = (side - 1) * kTileHalfWidth;
        *width = kTileWidth;
    } else {
        *x = slice * kTileHalfWidth;
        *width = kTileHalfWidth;
    }
}

TilePicture MakeTilePicture(int side, int height) {
    TilePicture picture;
    picture.side = side;
    picture.width = kTileWidth * side;
    // Heights below the footprint's 16 n rows are raised to it.
    picture.height = height < kTileHeight * side ? kTileHeight * side : height;
    picture.anchor = picture.height;
    picture.pixels.assign(size_t(picture.width) * size_t(picture.height), 0);
    return picture;
}

int EncodeTileEntry(const TileEntryInput& entry, Bytes* out, std::string* error) {
    const TilePicture& picture = entry.picture;
    if (picture.side < 1 || picture.side > kTileMaxSide) {
        *error = "footprint side " + std::to_string(picture.side) + " is outside 1..7";
        return -1;
    }
    if (picture.width != kTileWidth * picture.side) {
        *error = "a picture of side " + std::to_string(picture.side) + " must be " +
                 std::to_string(kTileWidth * picture.side) + " pixels wide";
        return -1;
    }
    if (picture.height < 1 || picture.height > kTileMaxHeight || picture.anchor < 0 || picture.anchor > 0xFFFF) {
        *error = "height " + std::to_string(picture.height) + " or anchor " + std::to_string(picture.anchor) +
                 " out of range";
        return -1;
    }
    if (picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) {
        *error = "pixel count does not match the picture's size";
        return -1;
    }

    const ColourMap map = BuildColourMap(picture);
    const int slices = TileSliceCount(picture.side);
    // The data area opens with the colour map, so the first slice offset equals the map's length.
    Bytes data = map.colours;
    std::vector<uint32_t> sliceOffsets;
    std::vector<uint8_t> row;
    for (int s = 1; s <= slices; ++s) {
        int x0 = 0, width = 0;
        TileSliceColumns(picture.side, s, &x0, &width);
        sliceOffsets.push_back(uint32_t(data.size()));
        row.resize(size_t(width));
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < width; ++x) row[size_t(x)] = picture.At(x0 + x, y);
            const Bytes codes = EncodeRow(row.data(), width, map);
            PutU8(&data, uint32_t(codes.size()));  // at most 33 bytes for 32 pixels
            PutBytes(&data, codes.data(), codes.size());
        }
    }

    // Texts follow the data area; their offsets count from the header's end.
    const uint32_t dataAt = 4 * uint32_t(slices);
    // The slice-offset table, 4 bytes per slice, lies between the 28-byte header and the data
    // area, hence dataAt.
    const uint32_t nameAt = dataAt + uint32_t(data.size());
    const uint32_t textAt = nameAt + uint32_t(entry.name.size()) + 1;
    const uint32_t thirdAt = textAt + uint32_t(entry.description.size()) + 1;
    const uint32_t fourthAt = thirdAt + uint32_t(entry.third.size()) + 1;

    // All checks come before this, so on failure out keeps what it held.
    out->clear();
    PutU32(out, 0);
    PutU32(out, nameAt);
    PutU32(out, textAt);
    PutU32(out, thirdAt);
    PutU32(out, fourthAt);
    PutU16(out, uint32_t(picture.height));
    PutU16(out, uint32_t(picture.anchor));
    PutU8(out, kTileFormatRuns);
    PutU8(out, uint32_t(slices));
    PutU8(out, uint32_t(picture.side));
    PutU8(out, 0);
    for (uint32_t offset : sliceOffsets) PutU32(out, offset);
    PutBytes(out, data.data(), data.size());
    PutText(out, entry.name);
    PutText(out, entry.description);
    PutText(out, entry.third);
    PutText(out, entry.fourth);
    while (out->size() % 4 != 0) PutU8(out, 0);
    return 0;
}

int EncodeTileSet(const std::vector<TileEntryInput>& entries, Bytes* out, std::string* error) {
    if (entries.size() > 0xFFFF) {
        *error = "more than 65535 entries";
        return -1;
    }
    const uint32_t count = uint32_t(entries.size());
    Bytes block;
    PutU16(&block, count);
    for (int i = 0; i < 6; ++i) PutU8(&block, 0);
    // tableAt is 8: two count bytes and six zero bytes.
    const size_t tableAt = block.size();
    for (uint32_t i = 0; i < count; ++i) PutU32(&block, 0);
    const size_t entriesAt = block.size();  // 8 + 4c: entry offsets count from here
    Bytes entry;
    for (uint32_t i = 0; i < count; ++i) {
        if (EncodeTileEntry(entries[i], &entry, error) != 0) {
            *error = "tile " + std::to_string(i + 1) + " (" + entries[i].name + "): " + *error;
            return -1;
        }
        // Offsets count from entriesAt; as 8 + 4c and every padded entry are multiples of 4, each
        // entry starts 4-aligned.
        PatchU32(&block, tableAt + 4 * i, uint32_t(block.size() - entriesAt));
        PutBytes(&block, entry.data(), entry.size());
    }
    // out is written only after every entry has encoded.
    out->clear();
    PutBytes(out, reinterpret_cast<const uint8_t*>("TILE"), 4);
    PutU32(out, uint32_t(block.size()));
    PutBytes(out, block.data(), block.size());
    return 0;
}
