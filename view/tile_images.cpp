#include "view/tile_images.h"

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <unordered_map>
#include <vector>

#include "view/tile_sets.h"
#include "view/tile_slice_key.h"
#include "view/tinted_colours.h"

namespace {

struct SetImages {
    std::vector<TileImage> tiles;
    std::vector<SliceImage> slices;
    std::vector<uint32_t> rows;
    std::vector<ImageSpan> spans;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> mirrored;
    std::vector<CopyPiece> pieces;
};

// Where one decoding's rows and pieces start, and how many pieces of each
// size it has (all 0 and `hasPieces` false when a span does not fit the
// piece form, which the blitter then leaves to the span walk).
struct Decoded {
    uint32_t firstRow;
    uint32_t firstColour, colourCount;
    uint32_t firstPiece;
    uint32_t pieceCount[CopyPieceSizes];
    bool hasPieces;
};

// Off the view reset list: each slot's pictures are owned memory, freed by
// TileImagesFree; TsInitialize frees every slot's before a load, so a
// second start begins with none.
SetImages* Images[TileSetSlotCount];
static_assert(TileImageSlots == TileSetSlotCount, "one image table per tile set slot");

}  // namespace

// Off the view reset list: the tables of Images above, set and cleared
// with them.
TileImageTable TileImageTables[TileImageSlots];

namespace {

// The reach of the loaded pictures by zoom (shift 0..4, magnify 0..1),
// worked out again after the sets change.
// Off the view reset list: worked out from the pictures above, and
// forgotten (ReachKnown) each time a slot's pictures are built or freed, as
// TsInitialize does for every slot at a start.
bool ReachKnown = false;
ImageReach Reach[5][2];

void ComputeReach() {
    for (int shift = 0; shift < 5; ++shift) {
        for (int magnify = 0; magnify < 2; ++magnify) {
            // With nothing loaded no picture reaches anywhere.
            ImageReach r = {1 << 20, -(1 << 20)};
            for (const SetImages* images : Images) {
                if (images == nullptr) continue;
                for (const TileImage& t : images->tiles) {
                    if (t.slices == nullptr) continue;
                    const int32_t top = (16 >> shift) - ((t.anchor >> shift) << magnify);
                    const int32_t deepest = t.side > 0 ? t.side - 1 : 0;
                    const int32_t bottom = top + deepest * ((8 >> shift) << magnify) + ((t.height << magnify) >> shift);
                    if (top < r.top) r.top = top;
                    if (bottom > r.bottom) r.bottom = bottom;
                }
            }
            Reach[shift][magnify] = r;
        }
    }
    ReachKnown = true;
}

// Appends one slice's rows and spans; a literal run and the fills next to it
// join into one span.
void DecodeSlice(SetImages* images, const uint8_t* row, const uint8_t* colourMap, int height) {
    for (int r = 0; r < height; ++r) {
        images->rows.push_back(static_cast<uint32_t>(images->spans.size()));
        const uint8_t* p = row + 1;
        const uint8_t* end = p + row[0];
        int x = 0;
        bool open = false;
        while (p < end) {
            const uint8_t code = *p++;
            const int n = code & 63;
            const int kind = code & 192;
            if (kind == 0) {
                if (n > 0) open = false;
                x += n;
                continue;
            }
            if (n == 0) {
                p += kind == 128 ? 1 : 0;
                continue;
            }
            if (!open) {
                images->spans.push_back({static_cast<uint8_t>(x), 0, static_cast<uint16_t>(r),
                                         static_cast<uint32_t>(images->pixels.size())});
                open = true;
            }
            for (int i = 0; i < n; ++i) images->pixels.push_back(colourMap[kind == 64 ? p[i] : p[0]]);
            images->spans.back().length = static_cast<uint8_t>(images->spans.back().length + n);
            p += kind == 64 ? n : 1;
            x += n;
        }
        row = end;
    }
    images->rows.push_back(static_cast<uint32_t>(images->spans.size()));
}

// The piece size (as its power of two) a span of `length` pixels is copied in.
int PieceSize(int length) {
    return length >= 16 ? 4 : length >= 8 ? 3 : length >= 4 ? 2 : length >= 2 ? 1 : 0;
}

// The pieces of the spans decoded since `firstSpan`, whose colours start at
// `firstColour`, size by size: each span is one piece of the largest size
// not above its length, or two of them (the second ending at the span's
// end) when it is longer.
void AddPieces(SetImages* images, uint32_t firstSpan, uint32_t firstColour, Decoded* decoded) {
    decoded->firstColour = firstColour;
    decoded->colourCount = static_cast<uint32_t>(images->pixels.size()) - firstColour;
    decoded->firstPiece = static_cast<uint32_t>(images->pieces.size());
    decoded->hasPieces = true;
    for (int k = 0; k < CopyPieceSizes; ++k) decoded->pieceCount[k] = 0;
    const uint32_t endSpan = static_cast<uint32_t>(images->spans.size());
    for (uint32_t i = firstSpan; i < endSpan; ++i) {
        const ImageSpan& span = images->spans[i];
        // The loader's checks keep rows within the tile's width; a span
        // that is not is left to the span walk rather than trusted here.
        if (span.length == 0 || span.start + span.length > TileFullWidth || span.pixels < firstColour) {
            decoded->hasPieces = false;
            return;
        }
    }
    for (int k = 0; k < CopyPieceSizes; ++k) {
        const int size = 1 << k;
        for (uint32_t i = firstSpan; i < endSpan; ++i) {
            const ImageSpan& span = images->spans[i];
            if (PieceSize(span.length) != k) continue;
            const uint32_t own = span.pixels - firstColour;
            for (int offset : {0, span.length - size}) {
                images->pieces.push_back({own + static_cast<uint32_t>(offset),
                                          own + static_cast<uint32_t>(span.length - offset - size), span.row,
                                          static_cast<uint8_t>(span.start + offset), 0});
                ++decoded->pieceCount[k];
                if (span.length == size) break;
            }
        }
    }
}

}  // namespace

bool TileImagesBuild(int slot) {
    TileImagesFree(slot);
    const TileSetSlot& set = TileSetSlots[slot];
    if (set.block == nullptr) return true;
    SetImages* images = new (std::nothrow) SetImages;
    if (images == nullptr) return false;
    // Indices while the arrays grow; pointers once they are complete. Tiles
    // that name the same entry share its slice images, and slices with the
    // same key share their decoded rows (the loader has bounded the distinct
    // ones by the block's size).
    std::vector<uint32_t> tileFirstSlice;
    std::vector<Decoded> sliceDecoded;
    std::unordered_map<uint32_t, uint32_t> entryFirstSlice;
    std::unordered_map<SliceKey, Decoded, SliceKeyHash> decodings;
    for (uint32_t i = 0; i < set.count; ++i) {
        TileEntryInfo entry = {};
        TsGetEntry(slot, static_cast<int>(i) + 1, &entry);   // every entry of a loaded set answers
        TileImage image = {entry.height, entry.anchor, entry.format, entry.sliceCount, entry.side, nullptr};
        images->tiles.push_back(image);
        if (image.format != 1) {
            tileFirstSlice.push_back(0);
            continue;
        }
        const auto at = static_cast<uint32_t>(entry.entry - set.block);
        const auto [known, fresh] = entryFirstSlice.emplace(at, static_cast<uint32_t>(images->slices.size()));
        tileFirstSlice.push_back(known->second);
        if (!fresh) continue;
        for (int s = 1; s <= image.sliceCount; ++s) {
            const uint8_t* rows = TsSliceData(entry, s);
            const SliceKey key = {static_cast<uint32_t>(rows - set.block),
                                  static_cast<uint32_t>(entry.colourMap - set.block), image.height};
            const Decoded unmade = {static_cast<uint32_t>(images->rows.size()), 0, 0, 0, {}, false};
            const auto [decoded, first] = decodings.emplace(key, unmade);
            if (first) {
                const auto firstSpan = static_cast<uint32_t>(images->spans.size());
                const auto firstColour = static_cast<uint32_t>(images->pixels.size());
                DecodeSlice(images, rows, entry.colourMap, image.height);
                AddPieces(images, firstSpan, firstColour, &decoded->second);
            }
            sliceDecoded.push_back(decoded->second);
            images->slices.push_back({static_cast<uint16_t>(s == image.side ? TileFullWidth : TileHalfWidth),
                                      image.height, nullptr, nullptr, nullptr, nullptr, nullptr, {}, nullptr,
                                      nullptr, 0});
        }
    }
    images->mirrored.resize(images->pixels.size());
    for (const ImageSpan& span : images->spans) {
        for (int i = 0; i < span.length; ++i) {
            images->mirrored[span.pixels + i] = images->pixels[span.pixels + span.length - 1 - i];
        }
    }
    for (std::size_t i = 0; i < images->slices.size(); ++i) {
        SliceImage& si = images->slices[i];
        const Decoded& decoded = sliceDecoded[i];
        si.rows = images->rows.data() + decoded.firstRow;
        if (decoded.hasPieces) {
            si.pieces = images->pieces.data() + decoded.firstPiece;
            for (int k = 0; k < CopyPieceSizes; ++k) si.pieceCount[k] = decoded.pieceCount[k];
            si.ownColours = images->pixels.data() + decoded.firstColour;
            si.ownMirrored = images->mirrored.data() + decoded.firstColour;
            si.colourCount = decoded.colourCount;
        }
        si.spans = images->spans.data();
        si.pixels = images->pixels.data();
        si.mirrored = images->mirrored.data();
    }
    for (std::size_t i = 0; i < images->tiles.size(); ++i) {
        TileImage& t = images->tiles[i];
        if (t.format == 1) t.slices = images->slices.data() + tileFirstSlice[i];
    }
    int32_t top = 1 << 20;
    for (const TileImage& t : images->tiles) {
        if (t.slices != nullptr && 16 - t.anchor < top) top = 16 - t.anchor;
    }
    Images[slot] = images;
    TileImageTables[slot] = {images->tiles.data(), static_cast<uint32_t>(images->tiles.size()), top};
    ReachKnown = false;
    TintedColoursForget();
    return true;
}

void TileImagesFree(int slot) {
    if (slot < 0 || slot >= TileSetSlotCount) return;
    delete Images[slot];
    Images[slot] = nullptr;
    TileImageTables[slot] = {nullptr, 0, 1 << 20};
    ReachKnown = false;
    TintedColoursForget();
}

ImageReach TileImagesReach(int shift, int magnify) {
    if (shift < 0 || shift > 4 || magnify < 0 || magnify > 1) return {-(1 << 20), 1 << 20};
    if (!ReachKnown) ComputeReach();
    return Reach[shift][magnify];
}
