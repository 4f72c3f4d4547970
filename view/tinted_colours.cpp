#include "view/tinted_colours.h"

#include <cstring>
#include <vector>

#include "view/tile_images.h"

namespace {

// One kept tinting: the slice (by its own colours' place), the table it was
// made with, and the tinted colours (colourCount, then as many mirrored), or
// none when the table makes one of them 0.
struct Tinting {
    const uint8_t* slice = nullptr;
    uint8_t table[256];
    bool drawable = false;
    uint64_t lastUse = 0;
    std::vector<uint8_t> colours;
};

// Groups of a few places each: a tinting may go to any place of its group,
// so that pictures whose keys meet in a group do not keep making each other
// again.
constexpr int TintingGroups = 64, TintingWays = 4;

// Off the view reset list: a cache of what the tile images and the tables
// determine, emptied whenever the images change (TintedColoursForget); a
// fresh start finds it as a filled one would serve it.
Tinting Tintings[TintingGroups][TintingWays];
uint64_t TintingUses = 0;

// The group of a slice and a table: the slice's address and a few of the
// table's entries mixed, so that one picture under two tints keeps both.
int TintingGroup(const uint8_t* slice, const uint8_t* table) {
    uint64_t t1, t2;
    std::memcpy(&t1, table + 8, sizeof t1);
    std::memcpy(&t2, table + 128, sizeof t2);
    uint64_t h = reinterpret_cast<uintptr_t>(slice) ^ t1 ^ (t2 << 1);
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<int>((h >> 56) % TintingGroups);
}

}  // namespace

const uint8_t* TintedColours(const SliceImage& slice, const uint8_t* table) {
    if (slice.pieces == nullptr || slice.ownColours == nullptr) return nullptr;
    Tinting* group = Tintings[TintingGroup(slice.ownColours, table)];
    Tinting* found = nullptr;
    Tinting* oldest = &group[0];
    for (int w = 0; w < TintingWays && found == nullptr; ++w) {
        Tinting& t = group[w];
        if (t.slice == slice.ownColours && std::memcmp(t.table, table, sizeof t.table) == 0) found = &t;
        if (t.lastUse < oldest->lastUse) oldest = &t;
    }
    Tinting& t = found != nullptr ? *found : *oldest;
    t.lastUse = ++TintingUses;
    if (found == nullptr) {
        t.slice = slice.ownColours;
        std::memcpy(t.table, table, sizeof t.table);
        t.colours.resize(2 * static_cast<size_t>(slice.colourCount));
        uint8_t zero = 0;
        for (uint32_t i = 0; i < slice.colourCount; ++i) {
            const uint8_t v = table[slice.ownColours[i]];
            t.colours[i] = v;
            t.colours[slice.colourCount + i] = table[slice.ownMirrored[i]];
            zero |= v == 0;
        }
        t.drawable = zero == 0;
    }
    return t.drawable ? t.colours.data() : nullptr;
}

void TintedColoursForget() {
    for (Tinting* group : Tintings) {
        for (int w = 0; w < TintingWays; ++w) {
            Tinting& t = group[w];
            t.slice = nullptr;
            t.drawable = false;
            t.lastUse = 0;
            std::vector<uint8_t>().swap(t.colours);
        }
    }
    TintingUses = 0;
}
