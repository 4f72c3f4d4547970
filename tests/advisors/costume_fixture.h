// Costumes for the advisors' tests, written with the builder's costume
// writer: the minimal fixture (a "XXXX" container, CXHD {0, 0, 8, 0, 1}, 16
// colours, entry 6 a loop of cel 1, which is 2 x 2 pixels of colour 1 in
// the one byte 0x14), single limbs over hand-made streams, and installing a
// costume's bytes in a slot of the costume table.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "advisors/costume_interpreter.h"
#include "advisors/costume_table.h"
#include "tools/costumes/costume_writer.h"

namespace fixture {

// Palette entries 100.. for colours 0..15, so a drawn pixel names its colour.
inline std::vector<uint8_t> Palette(int n = 16) {
    std::vector<uint8_t> p;
    for (int i = 0; i < n; ++i) p.push_back(uint8_t(100 + i));
    return p;
}

inline CostumeCel Solid(int w, int h, uint8_t colour, int xOffset = 0, int yOffset = 0, int xMove = 0) {
    CostumeCel c;
    c.width = w;
    c.height = h;
    c.xOffset = xOffset;
    c.yOffset = yOffset;
    c.xMove = xMove;
    c.pixels.assign(size_t(w) * size_t(h), colour);
    return c;
}

inline CostumeSpec Minimal() {
    CostumeSpec s;
    std::memcpy(s.container, "XXXX", 4);
    s.entryCount = 8;
    s.palette = Palette();
    for (int i = 0; i < 16; ++i) s.colours.push_back({uint8_t(16 * i), uint8_t(16 * i), uint8_t(16 * i)});
    s.cels = {Solid(1, 1, 2), Solid(2, 2, 1)};
    StreamBuilder b{&s.streams};
    b.Cel(1);
    s.entries = {{{6}, {{0, 2, 0, 0}}}};
    return s;
}

inline Bytes Write(const CostumeSpec& spec) {
    Bytes out;
    std::string error;
    EXPECT_EQ(WriteCostume(spec, &out, &error), 0) << error;
    return out;
}

// Keeps the bytes alive in a slot (emptied first: a test may install
// again), parsed as a load parses them, and binds the actor to it; `kept`
// is false when the table refused the bytes (the slot stays empty).
struct Installed {
    Bytes bytes;
    bool kept;
    Installed(Bytes b, int slot = 1, int actor = 1) : bytes(std::move(b)) {
        Costumes.data[slot] = nullptr;
        kept = CostumeTableKeep(uint32_t(slot), bytes.data(), uint32_t(bytes.size())) == 0;
        CxSetCostume(actor, uint16_t(slot));
    }
};

}  // namespace fixture
