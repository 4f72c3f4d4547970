// The Microview's tables: the ARTIST'S RENDERING of a tile, the picture's
// size and the description lines under every page.
#include <cstdio>

#include "sim/numbers/numbers.h"
#include "sim/world/game_tables.h"
#include "sim/world/zone_catalogue.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "windows/microview/microview.h"

namespace {

// Key pairs matched by MicroviewRenderingEvent: species holds species / 18 for water tiles,
// species & 1 for domes and the exact species otherwise, while genus is compared with the tile's
// genus as it stands.
struct Rendering {
    uint8_t genus, species;
};
// Entry i replays event 900 + 2i.
const Rendering kRenderings[] = {
    {4, 0},   {4, 1},   {4, 2},   {4, 3},   {4, 4},   {4, 5},   {4, 6},  {4, 7},  {4, 8},
    {4, 9},   {14, 11}, {14, 27}, {14, 38}, {14, 40}, {14, 53}, {14, 84}, {14, 94}, {15, 41},
    {15, 44}, {15, 47}, {15, 56}, {15, 99}, {9, 5},   {2, 0},   {5, 1},   {5, 0},
};
// The lookup loop counts to 26 by hand, so this check keeps the table and that loop the same
// length.
static_assert(sizeof kRenderings / sizeof kRenderings[0] == 26);

// The sin (Hell) and virtue (Heaven) of a zone species / 13; 7: the generic buildings.
const char* const kZoneLine[8][2] = {
    {"A Punishment for ENVIOUS SOULS", "A Reward for CONTENTED SOULS"},
    {"A Punishment for AVARICIOUS SOULS", "A Reward for CHARITABLE SOULS"},
    {"A Punishment for GLUTTONOUS SOULS", "A Reward for TEMPERATE SOULS"},
    {"A Punishment for SLOTHFUL SOULS", "A Reward for DILIGENT SOULS"},
    {"A Punishment for LUSTFUL SOULS", "A Reward for CHASTE SOULS"},
    {"A Punishment for WRATHFUL SOULS", "A Reward for PEACEFUL SOULS"},
    {"A Punishment for PROUD SOULS", "A Reward for HUMBLE SOULS"},
    {"A Punishment for EVIL SOULS", "A Reward for GOOD SOULS"},
};

// Title lines start at FirstX, or at GuideX for the Guide; every line written through PutF starts
// at DataX.
enum { FirstX = 25, DataX = 50, GuideX = 17 };

// Copying through "%s" keeps text from being read as a format, and snprintf cuts it to the slot's
// size and always ends it with a NUL.
void Put(MicroviewLines* out, int i, int x, const char* text) {
    std::snprintf(out->text[i], sizeof out->text[i], "%s", text);
    out->x[i] = x;
}

// A numbered line: the format with one or two numbers.
template <typename... Args>
void PutF(MicroviewLines* out, int i, const char* format, Args... args) {
    // Unlike Put, format is a real format string, so its conversions must match args; output
    // longer than the slot is cut.
    std::snprintf(out->text[i], sizeof out->text[i], format, args...);
    out->x[i] = DataX;
}

// The 32-bit field at offset within the tile at (x, y), read through TileRead32.
uint32_t Read32(int x, int y, int offset) { return TileRead32(TileAt(x, y), offset); }

}  // namespace

// Returns 900 + 2i for the first entry i matching (genus, key), or 0 when none does. For example,
// a dome of species 5 gives key 1, and a water tile of species 40 gives key 2.
int32_t MicroviewRenderingEvent(int genus, int species) {
    const int key = genus == GenusWater ? species / 18 : genus == GenusDome ? (species & 1) : species;
    for (int i = 0; i < 26; ++i) {
        if (kRenderings[i].genus == genus && kRenderings[i].species == key) return 900 + 2 * i;
    }
    return 0;
}

// A zoom of 0 doubles the height. The result is clamped to 184..280, rounded down to a multiple of
// 8 and counted in 8-pixel rows beyond 176, so it lies in 1..13. Height 100 at zoom 0 gives 200,
// then (200 - 176) / 8 = 3; at any other zoom, 100 clamps to 184 and gives 1.
int32_t MicroviewPictureRows(int imageHeight, int zoom) {
    int h = zoom == 0 ? imageHeight * 2 : imageHeight;
    h = h < 184 ? 184 : h > 280 ? 280 : h;
    h &= ~7;
    return (h - 176) / 8;
}

// The product is taken in 64 bits because value * 100 overflows 32 bits above about 42.9 million.
// A zero total reads 0 %, and a value above total reads above 100 %.
uint32_t MicroviewPercent(uint32_t value, uint32_t total) {
    return total == 0 ? 0 : uint32_t(uint64_t(value) * 100 / total);
}

// The record is cleared first, so lines a genus does not write stay empty. In Hell, r picks column
// 0 of kZoneLine and the first string of each pick pair; in Heaven it picks column 1 and the
// second.
void ComposeMicroviewLines(int genus, int species, int x, int y, bool hell, MicroviewLines* out) {
    *out = MicroviewLines{};
    const int r = hell ? 0 : 1;
    auto pick = [r](const char* h, const char* v) { return r == 0 ? h : v; };
    switch (genus) {
    case GenusLand: Put(out, 0, FirstX, "Undeveloped Astral Territory"); break;
    // Water species 52 and above read as surf, lower ones as a river.
    case GenusWater: Put(out, 0, FirstX, species >= 52 ? "Surf's Up!" : "A River"); break;
    case GenusSpecial: Put(out, 0, FirstX, "A Special Building"); break;
    case GenusDome: {
        Put(out, 0, FirstX, pick("An OMNIBOLGE", "A LOVE DOME"));
        // The count shown is the sum of the dome's three population fields.
        const uint32_t n = Read32(x, y, DomePermPop) + Read32(x, y, DomeTempPop) + Read32(x, y, DomeGatePop);
        // Dividing n by capacity / 100 gives the percent without a 64-bit product: capacity 25000
        // gives 250, so 1000 souls read 4 %.
        const uint32_t hundredth = RowCapacity(DomeRows, DomeRowCount, species) / 100;
        // A capacity below 100 (a row outside the table) reads 0 %.
        PutF(out, 1, "%s SOULs (%u%% Full)", FormatThousands(n), hundredth == 0 ? 0u : n / hundredth);
        break;
    }
    case GenusGuide: Put(out, 0, GuideX, "Guide"); break;
    case GenusTopia: {
        Put(out, 0, FirstX, pick("An Infernal Distopia", "A Divine Utopia"));
        // The count shown as demons or angels is the tile's field at offset 1.
        const uint32_t n = Read32(x, y, 1);
        PutF(out, 1, pick("%s Demons (%u%% Full)", "%s Angels (%u%% Full)"), FormatThousands(n),
             MicroviewPercent(n, RowCapacity(TopiaRows, TopiaRowCount, species)));
        break;
    }
    case GenusTraining: {
        Put(out, 0, FirstX, pick("A Demonic Boot Camp", "An Angelic Training Center"));
        const uint32_t n = Read32(x, y, TrainingLastYear);
        PutF(out, 1, "%u trained last year", n);
        PutF(out, 2, "%u%% of Capacity", MicroviewPercent(n, RowCapacity(TrainingRows, TrainingRowCount, species)));
        break;
    }
    case GenusPort: {
        Put(out, 0, FirstX, pick("A Hellish Port", "A Heavenly Port"));
        const uint32_t n = Read32(x, y, PortLastYear);
        PutF(out, 1, "%s SOULs (%u%% Full)", FormatThousands(n),
             MicroviewPercent(n, RowCapacity(PortRows, PortRowCount, species)));
        break;
    }
    case GenusRock: Put(out, 0, FirstX, "An Unliftable Rock."); break;
    case GenusRoad:
        Put(out, 0, FirstX, pick("A Road in Hell", "A Road in Heaven"));
        PutF(out, 1, "%s SOULs", FormatThousands(Read32(x, y, RoadTraffic)));
        break;
    case GenusGate: {
        Put(out, 0, FirstX, pick("A Gate in HELL", "A Gate in HEAVEN"));
        const uint32_t n = Read32(x, y, GateLastYear);
        PutF(out, 1, "%s SOULs (%u%% Full)", FormatThousands(n),
             MicroviewPercent(n, RowCapacity(GateRows, GateRowCount, species / 2)));
        break;
    }
    case GenusHellZone:
    case GenusHeavenZone: {
        // Every 13 species share a zone line, and species 91 and above use the generic row 7.
        // Species 30 gives row 2 and species 120 gives row 7.
        const int kind = species / 13 > 7 ? 7 : species / 13;
        Put(out, 0, FirstX, kZoneLine[kind][r]);
        // Zone tiles take their population from GetBuildingPop and their capacity from the zone
        // catalogue, not from tile fields and capacity rows.
        const uint32_t pop = GetBuildingPop(x, y);
        const uint32_t capacity = CatalogueCapacity(species);
        PutF(out, 1, "Pop: %s (%u%% full)", FormatThousands(pop), MicroviewPercent(pop, capacity));
        break;
    }
    case GenusTrack: Put(out, 0, FirstX, "A Karma Track Anchor"); break;
    case GenusKStation: {
        Put(out, 0, FirstX, "A KStation");
        const uint32_t n = Read32(x, y, KStationLastYear);
        PutF(out, 1, "Serving %s SOULs", FormatThousands(n));
        PutF(out, 2, "%u%% Full",
             MicroviewPercent(n, RowCapacity(KStationRows, KStationRowCount, TileAt(x, y)->bytes[KStationType])));
        break;
    }
    case GenusPortal: Put(out, 0, FirstX, "A Karma Portal back to the Planet"); break;
    case GenusBank: Put(out, 0, FirstX, "A Bank."); break;
    case GenusSiphon:
        Put(out, 0, FirstX, "An AD INFINITUM SIPHON");
        PutF(out, 1, "Local charge of %u Qs", Read32(x, y, SiphonOwnOutput));
        break;
    case GenusLimbo:
        Put(out, 0, FirstX, "A Limbo Bar");
        PutF(out, 1, "%s SOULs last year", FormatThousands(Read32(x, y, LimboLastYear)));
        PutF(out, 2, "%s SOULs Served", FormatThousands(Read32(x, y, LimboServed)));
        break;
    default: Put(out, 0, FirstX, "Other"); break;
    }
}
