// The 29 tile sets as the built resource file holds them: each parses back
// whole with the count its table rows give, every entry carries its row's
// side, names and texts, the colours follow the palette plan's rules, and the
// pieces that the auto-tiler lays side by side join up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/tools/built_resource_file.h"
#include "tools/formats/resource_file_writer.h"
#include "tools/palette/palette_plan.h"
#include "tools/tiles/tile_catalogue.h"
#include "tools/tiles/tile_iso_kit.h"
#include "tools/tiles/tile_reader.h"
#include "tools/tiles/tile_roads_track.h"

namespace {

class BuiltTileSets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A set missing from a malformed file is reported by the tests.
        std::map<uint32_t, Bytes> resources;
        ReadResourceFile(BuiltResourceFilePath(), &resources);
        for (const TileSetInfo& info : kTileSets) {
            auto found = resources.find(TileSetResource(info.slot));
            if (found == resources.end()) continue;
            std::string error;
            ParsedTileSet set;
            if (ParseTileSet(found->second.data(), found->second.size(), &set, &error) == 0) {
                sets_[info.slot] = set;
            } else {
                errors_[info.slot] = error;
            }
        }
    }
    static std::map<int, ParsedTileSet> sets_;
    static std::map<int, std::string> errors_;
};

std::map<int, ParsedTileSet> BuiltTileSets::sets_;
std::map<int, std::string> BuiltTileSets::errors_;

// The row that draws tile `tile` of a slot, or null.
const TileRow* RowOf(int slot, int tile) {
    for (int i = 0; i < kTileRowCount; ++i) {
        const TileRow& row = kTileRows[i];
        if (row.set == slot && tile >= row.first && tile < row.first + row.count) return &row;
    }
    return nullptr;
}

int TableCount(int slot) {
    int count = 0;
    for (int i = 0; i < kTileRowCount; ++i) {
        if (kTileRows[i].set == slot) count = std::max(count, kTileRows[i].first + kTileRows[i].count - 1);
    }
    return count;
}

TEST_F(BuiltTileSets, EverySetParsesBackWithTheCountOfItsRows) {
    ASSERT_EQ(kTileSetCount, 29);
    std::set<int> slots;
    for (const TileSetInfo& info : kTileSets) {
        SCOPED_TRACE("slot " + std::to_string(info.slot));
        EXPECT_TRUE(slots.insert(info.slot).second);
        EXPECT_NE(info.slot, 11) << "genus 11 has no tile set";
        EXPECT_GE(info.slot, 1);
        EXPECT_LE(info.slot, 30);
        ASSERT_EQ(errors_.count(info.slot), 0u) << errors_[info.slot];
        ASSERT_EQ(sets_.count(info.slot), 1u) << "missing from the built file";
        EXPECT_EQ(int(sets_[info.slot].entries.size()), TableCount(info.slot));
    }
}

TEST_F(BuiltTileSets, EveryEntryCarriesItsRowsSideNamesAndTexts) {
    for (const auto& [slot, set] : sets_) {
        for (size_t i = 0; i < set.entries.size(); ++i) {
            const int tile = int(i) + 1;
            SCOPED_TRACE("slot " + std::to_string(slot) + " tile " + std::to_string(tile));
            const TileRow* row = RowOf(slot, tile);
            ASSERT_NE(row, nullptr);
            const ParsedTileEntry& entry = set.entries[i];
            EXPECT_EQ(entry.side, row->side);
            EXPECT_EQ(int(entry.slices.size()), 2 * row->side - 1);
            EXPECT_GE(entry.height, 16 * row->side) << "a picture covers at least its footprint";
            EXPECT_EQ(entry.anchor, entry.height) << "pictures stand on their footprint's bottom corner";
            std::string name, description;
            TileRowTexts(*row, tile - row->first, &name, &description);
            EXPECT_FALSE(name.empty());
            EXPECT_FALSE(description.empty());
            EXPECT_EQ(entry.name, name);
            EXPECT_EQ(entry.description, description);
            EXPECT_EQ(entry.third, row->feature);
            EXPECT_LE(name.size(), 40u) << "names fit the structure chooser";
        }
    }
}

TEST_F(BuiltTileSets, ColoursFollowThePalettePlan) {
    for (const auto& [slot, set] : sets_) {
        for (size_t i = 0; i < set.entries.size(); ++i) {
            const int tile = int(i) + 1;
            SCOPED_TRACE("slot " + std::to_string(slot) + " tile " + std::to_string(tile));
            const TileRow* row = RowOf(slot, tile);
            ASSERT_NE(row, nullptr);
            const ParsedTileEntry& entry = set.entries[i];
            ASSERT_FALSE(entry.colourMap.empty());
            EXPECT_EQ(entry.colourMap[0], 0) << "pixel value 0 maps to transparent";
            EXPECT_EQ(entry.pixelValues[0], 0) << "transparency is written as skipped runs only";
            const bool limbo = (row->colours & kLimboCodes) != 0;
            const bool cycling = (row->colours & kCyclingColours) != 0;
            for (size_t p = 1; p < entry.colourMap.size(); ++p) {
                const int c = entry.colourMap[p];
                if (entry.pixelValues[p] == 0) continue;
                if (limbo && ((c >= 1 && c <= 10) || c >= 246)) continue;
                EXPECT_GE(c, 32)
                    << "tool colours, window colours, background 19 and Limbo bar codes stay out of map art";
                EXPECT_LE(c, 245) << "system colours (and Limbo fill codes) stay out of map art";
                EXPECT_FALSE(c >= 208 && c <= 218) << "link-mark colours " << c << " are the renderer's own";
                if (!cycling) {
                    EXPECT_FALSE(IsCyclingColour(c)) << "cycling colour " << c << " in a row that does not cycle";
                }
            }
        }
    }
}

TEST_F(BuiltTileSets, LimboPicturesCarryEveryGaugeCode) {
    ASSERT_EQ(sets_.count(30), 1u);
    for (const ParsedTileEntry& entry : sets_[30].entries) {
        SCOPED_TRACE(entry.name);
        std::set<int> used;
        for (size_t p = 1; p < entry.colourMap.size(); ++p) {
            if (entry.pixelValues[p] > 0) used.insert(entry.colourMap[p]);
        }
        for (int code = 1; code <= 10; ++code) EXPECT_EQ(used.count(code), 1u) << "bar code " << code;
        for (int code = 246; code <= 255; ++code) EXPECT_EQ(used.count(code), 1u) << "fill code " << code;
    }
}

TEST_F(BuiltTileSets, OverlaysNeverSwitchThemselvesOff) {
    // A row of an overlay whose first visible pixel is colour 1 switches the
    // overlay off for the rest of the picture; ours never mean to.
    ASSERT_EQ(sets_.count(10), 1u);
    const int overlays[] = {27, 28, 29, 30, 31, 32, 33, 34, 37};
    for (int tile : overlays) {
        const ParsedTileEntry& entry = sets_[10].entries[size_t(tile - 1)];
        int visible = 0;
        for (const auto& rows : entry.firstRowColours) {
            for (int first : rows) {
                EXPECT_NE(first, 1) << "tile " << tile;
                if (first > 0) ++visible;
            }
        }
        EXPECT_GT(visible, 0) << "tile " << tile << " shows something";
    }
}

TEST_F(BuiltTileSets, TheKarmaPlanesEmptyLandIsTransparent) {
    // Land tile 2 is the Karma plane's every empty cell, drawn over Hell.
    ASSERT_EQ(sets_.count(1), 1u);
    const ParsedTileEntry& empty = sets_[1].entries[1];
    for (const auto& rows : empty.firstRowColours) {
        for (int first : rows) EXPECT_EQ(first, -1);
    }
}

// --- Pieces laid side by side join up ---

bool Opaque(const ParsedTileEntry& e, int x, int y) {
    const std::vector<uint8_t> picture = AssembleTilePicture(e);
    const int top = e.height - 16;
    if (x < 0 || x >= 32 || y < 0 || y >= 16) return false;
    return picture[size_t(top + y) * 32 + size_t(x)] != 0;
}

// Pixels along a tile's edge toward a neighbour and the neighbour's pixels
// right across it on the same screen row, facing north, for r = 1..7:
//   x + 1 (down-right): this (31 - 2r, 8 + r) | next (16 - 2r, r)
//   y + 1 (down-left):  this (2r, 8 + r)      | next (15 + 2r, r)
struct EdgeCount {
    int here = 0, there = 0, mismatched = 0;
};

EdgeCount CompareEdge(const ParsedTileEntry& here, const ParsedTileEntry& there, bool alongX) {
    EdgeCount count;
    for (int r = 1; r <= 7; ++r) {
        const bool a = alongX ? Opaque(here, 31 - 2 * r, 8 + r) : Opaque(here, 2 * r, 8 + r);
        const bool b = alongX ? Opaque(there, 16 - 2 * r, r) : Opaque(there, 15 + 2 * r, r);
        count.here += a;
        count.there += b;
        count.mismatched += a != b;
    }
    return count;
}

TEST_F(BuiltTileSets, RoadAndTrackPiecesJoinTheirNeighbours) {
    // Roads of Hell and Heaven in every traffic class, and karma track: every
    // piece that links toward x + 1 (y + 1) meets every piece that links
    // back, with the band of one running on into the other; an unlinked edge
    // stays clear on both sides.
    struct Family {
        int slot, first;
    };
    const Family families[] = {{12, 1}, {12, 12}, {12, 23}, {12, 34}, {12, 45}, {12, 56}, {16, 1}};
    for (const Family& f : families) {
        ASSERT_EQ(sets_.count(f.slot), 1u);
        for (int a = 0; a < 11; ++a) {
            for (int b = 0; b < 11; ++b) {
                const ParsedTileEntry& here = sets_[f.slot].entries[size_t(f.first - 1 + a)];
                const ParsedTileEntry& there = sets_[f.slot].entries[size_t(f.first - 1 + b)];
                for (int axis = 0; axis < 2; ++axis) {
                    const int outBit = axis == 0 ? 2 : 8, inBit = axis == 0 ? 1 : 4;
                    const bool out = RoadPieceLinks(a) & outBit, in = RoadPieceLinks(b) & inBit;
                    const EdgeCount e = CompareEdge(here, there, axis == 0);
                    SCOPED_TRACE("slot " + std::to_string(f.slot) + " pieces " + std::to_string(a) + " -> " +
                                 std::to_string(b) + (axis == 0 ? " along x" : " along y"));
                    EXPECT_EQ(e.here > 0, out);
                    EXPECT_EQ(e.there > 0, in);
                    if (out && in) {
                        EXPECT_LE(e.mismatched, 2) << "the bands meet";
                    }
                }
            }
        }
    }
}

TEST(TileSetPieces, PiecesFollowTheAutoTilersLinks) {
    // Piece numbers as the auto-tiler picks them from the neighbour mask
    // (facing north): the picture must show exactly those links.
    const int pieceOfMask[16] = {0, 0, 0, 0, 7, 1, 2, 3, 7, 4, 5, 6, 7, 8, 9, 10};
    for (int m = 0; m < 16; ++m) {
        const int links = RoadPieceLinks(pieceOfMask[m]);
        if (m == 0 || m == 1 || m == 2 || m == 4 || m == 8) continue;  // ends and lone tiles draw a straight piece
        EXPECT_EQ(links, m) << "mask " << m;
    }
}

TEST_F(BuiltTileSets, WaterPiecesJoinWhereNoLandLies) {
    // Plain pieces of a realm are laid at random next to each other and next
    // to shore pieces: along an edge without land every picture is water
    // right up to the edge, in the realm's own water colours.
    ASSERT_EQ(sets_.count(2), 1u);
    const struct {
        int plainFirst, shoreFirst;
        int waterColumn;
    } realms[] = {{1, 5, kLava}, {19, 23, kWater}};
    for (const auto& realm : realms) {
        for (int t = 0; t < 18; ++t) {
            const bool plain = t < 4;
            const int mask = plain ? 0 : t - 3;
            const ParsedTileEntry& e =
                sets_[2].entries[size_t((plain ? realm.plainFirst + t : realm.shoreFirst + mask - 1) - 1)];
            const std::vector<uint8_t> picture = AssembleTilePicture(e);
            // The middle of each of the four edges.
            const struct { int bit, x, y; } edges[] = {{1, 8, 4}, {2, 23, 11}, {4, 23, 4}, {8, 8, 11}};
            for (const auto& edge : edges) {
                const uint8_t c = picture[size_t(edge.y) * 32 + size_t(edge.x)];
                const bool land = (mask & edge.bit) != 0;
                const bool water = IsCyclingColour(c) ||
                                   (c >= 128 && c <= 175 && (c - 128) % 10 == (realm.waterColumn == kLava ? 1 : 7));
                SCOPED_TRACE("tile " + std::to_string(t) + " edge " + std::to_string(edge.bit));
                EXPECT_NE(c, 0) << "water fills its diamond";
                EXPECT_EQ(water, !land) << "colour " << int(c);
            }
        }
    }
}

}  // namespace
