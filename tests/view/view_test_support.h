// Shared by the map view's tests: TILE resources assembled byte by byte from
// small pictures, a fixture that starts the heap and the resource manager on
// a resource file of them, and a window with a plain surface to draw into.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/palette_effects.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/tile_animations.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/world/world_model.h"
#include "tests/platform/resources/resource_test_support.h"
#include "tests/sim/view_fixture.h"
#include "view/map_view.h"
#include "view/tile_sets.h"
#include "view/view_seams.h"

// A slice as rows of pixel values, -1 where the row has no pixel.
using SliceRows = std::vector<std::vector<int>>;

// One tile entry as the tests write it.
struct TileSpec {
    int height = 0;
    int anchor = 0;
    int format = 1;
    int side = 1;
    std::vector<uint8_t> colourMap;   // pixel value -> palette index
    std::vector<SliceRows> slices;    // slice 1 first
    std::string name = "", text = "";
};

// One row of run codes: skips, fills of three or more, literals.
inline std::string EncodeRow(const std::vector<int>& row) {
    std::string codes;
    size_t i = 0;
    while (i < row.size()) {
        size_t j = i;
        if (row[i] < 0) {
            while (j < row.size() && row[j] < 0 && j - i < 63) ++j;
            codes += char(j - i);
        } else {
            while (j < row.size() && row[j] == row[i] && j - i < 63) ++j;
            if (j - i >= 3) {
                codes += char(128 | (j - i));
                codes += char(row[i]);
            } else {
                j = i;
                while (j < row.size() && row[j] >= 0 && j - i < 63 &&
                       !(j + 2 < row.size() && row[j] == row[j + 1] && row[j] == row[j + 2])) {
                    ++j;
                }
                if (j == i) j = i + 1;
                codes += char(64 | (j - i));
                for (size_t k = i; k < j; ++k) codes += char(row[k]);
            }
        }
        i = j;
    }
    return char(codes.size()) + codes;
}

// The bytes of one entry: header, slice offsets, colour map, slices, texts.
inline std::string EntryBytes(const TileSpec& spec) {
    std::string data(spec.colourMap.begin(), spec.colourMap.end());
    std::vector<uint32_t> sliceOffsets;
    for (const SliceRows& slice : spec.slices) {
        sliceOffsets.push_back(uint32_t(data.size()));
        for (const auto& row : slice) data += EncodeRow(row);
    }
    const uint32_t k = uint32_t(spec.slices.size());
    const uint32_t textsAt = 4 * k + uint32_t(data.size());   // from the end of the header
    std::string out;
    Put32(out, 0);
    Put32(out, textsAt);
    Put32(out, textsAt + uint32_t(spec.name.size()) + 1);
    Put32(out, textsAt + uint32_t(spec.name.size()) + 1);
    Put32(out, textsAt + uint32_t(spec.name.size()) + 1);
    Put16(out, uint32_t(spec.height));
    Put16(out, uint32_t(spec.anchor));
    out += char(spec.format);
    out += char(k);
    out += char(spec.side);
    out += char(0);
    for (uint32_t offset : sliceOffsets) Put32(out, offset);
    out += data;
    out += spec.name + '\0' + spec.text + '\0';
    return out;
}

// A block: count, 6 bytes, offsets, entries.
inline std::string TileBlock(const std::vector<TileSpec>& tiles) {
    std::string entries;
    std::vector<uint32_t> offsets;
    for (const TileSpec& t : tiles) {
        offsets.push_back(uint32_t(entries.size()));
        entries += EntryBytes(t);
    }
    std::string out;
    Put16(out, uint32_t(tiles.size()));
    out += std::string(6, '\0');
    for (uint32_t offset : offsets) Put32(out, offset);
    return out + entries;
}

inline std::string TileResourceBytes(const std::string& block, const char* signature = "TILE") {
    std::string out(signature, 4);
    Put32(out, uint32_t(block.size()));
    return out + block;
}

// A flat single-tile picture: a 32 x 16 diamond of pixel value v (the rows
// of the full-size tile box), transparent outside.
inline SliceRows Diamond(int v, int width = 32, int rows = 16) {
    SliceRows out;
    for (int r = 0; r < rows; ++r) {
        const int half = r < rows / 2 ? 2 * r + 2 : 2 * (rows - r);
        std::vector<int> row(size_t(width), -1);
        for (int x = width / 2 - half; x < width / 2 + half; ++x) {
            if (x >= 0 && x < width) row[size_t(x)] = v;
        }
        out.push_back(row);
    }
    return out;
}

// A solid rectangle of one value.
inline SliceRows Solid(int v, int width, int rows) {
    return SliceRows(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(width), v));
}

// Identity colour map of 256 entries.
inline std::vector<uint8_t> IdentityMap() {
    std::vector<uint8_t> map(256);
    for (int i = 0; i < 256; ++i) map[size_t(i)] = uint8_t(i);
    return map;
}

// An entry of the given slices (slice 1 first) in the identity colour map.
inline TileSpec Picture(std::vector<SliceRows> slices, int side, int height, int anchor) {
    TileSpec t;
    t.height = height;
    t.anchor = anchor;
    t.side = side;
    t.colourMap = IdentityMap();
    t.slices = std::move(slices);
    return t;
}

// A window record with its own surface, not part of the window tree.
struct TestCanvas {
    std::vector<uint8_t> pixels;
    Surface surface = {};
    Window window = {};
    TestCanvas(int width, int height, uint8_t fill = 0) {
        const int pitch = (width + 3) & ~3;
        pixels.assign(size_t(pitch) * size_t(height), fill);
        surface = {width, height, pitch, pixels.data(), 0};
        window.surface = &surface;
        window.rect = {0, width - 1, 0, height - 1};
        window.clientRect = {0, width - 1, 0, height - 1};
    }
    uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(surface.pitch) + size_t(x)]; }
    std::vector<uint8_t> Rows() const {
        std::vector<uint8_t> out;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) out.push_back(At(x, y));
        }
        return out;
    }
    void Fill(uint8_t v) { std::fill(pixels.begin(), pixels.end(), v); }
};

// The heap and the resource manager over a resource file holding the given
// TILE resources (id, bytes), the world and the view's tables at their start.
class TileSetTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        RandomSetSeed(1);
        WorldModelReset();
        SimSeamsReset();
        ViewSeamsReset();
        ActorsReset();
        ActorKindStepsReset();
        TileAnimationsReset();
        ScrollX = 0;
        ScrollY = 0;
        TileOrientation = {1, 1};
        for (int t = 0; t < PfRemapTableCount; ++t) {
            for (int c = 0; c < 256; ++c) RemapTables[t][c] = uint8_t(c);
        }
    }
    void TearDown() override {
        TsShutdown();
        ResourceTest::TearDown();
    }
    // Writes the sets (slot, tiles) as resources slot + 1 and loads them.
    void LoadSets(const std::vector<std::pair<int, std::vector<TileSpec>>>& sets) {
        std::vector<TestEntry> entries;
        for (const auto& [slot, tiles] : sets) {
            entries.push_back(Inline(uint32_t(slot + 1), TileResourceBytes(TileBlock(tiles))));
        }
        Start(entries);
        ASSERT_EQ(TsInitialize(), 0);
        for (const auto& [slot, tiles] : sets) ASSERT_EQ(TsLoadTileSet(uint32_t(slot + 1), slot), 0) << "slot " << slot;
    }
};
