/*
 * Holds the planet's one state record, the fixed technology tables and the small sector tests that
 * the yearly passes share. Reach is decided by CanMigrateBetween: the target must be habitable
 * under the source's technology, PlanetIsCoastOrEdge decides whether boats count,
 * SectorsJoinedByTerrain decides whether a walk of one sector is allowed, and SectorDistance gives
 * the distance that reach must cover. Tenet changes go through NudgeFateTenet, which keeps the
 * four fate shares at a total of 255. ComputeBeliefGroups turns the tenets into the 16 group
 * shares. PlanetSectorEncode and PlanetSectorDecode give each sector a fixed 42-byte form.
 */
#include "sim/planet/planet_sector.h"

#include <cmath>
#include <cstring>

#include "sim/state_record.h"

// The one record that every alias in the header points into, so resetting or copying it moves
// every planet figure at once.
PlanetState Planet;

// Each row is indexed by level, with fields in TechRow order, and every row has a birth rate above
// its death rate. The first three levels have neither boat nor flight reach, so they move only
// between neighbours joined by terrain. The habitable mask is 1 (land only) through level 10, 3
// (adding ocean) at levels 11 and 12, and every terrain after that.
const TechRow TechTable[TechLevelCount] = {
    {5000, 0, 0, 204, 164, 1},    {5500, 0, 0, 154, 134, 1},    {6000, 0, 0, 144, 130, 1},
    {6000, 1, 0, 134, 124, 1},    {6000, 1, 0, 130, 122, 1},    {6000, 2, 0, 126, 119, 1},
    {7000, 3, 0, 110, 104, 1},    {7500, 4, 2, 99, 94, 1},      {7500, 4, 2, 83, 78, 1},
    {7500, 4, 6, 66, 62, 1},      {7500, 5, 7, 48, 45, 1},      {8000, 5, 8, 40, 36, 3},
    {8500, 5, 10, 40, 37, 3},     {8500, 5, 10, 40, 38, 0xFFFFFFFFu},
    {10500, 5, 10, 40, 38, 0xFFFFFFFFu},
};

const int8_t TechSinShift[TechLevelCount][7] = {
    {0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},       {-1, -1, 0, 0, 0, 0, 0}, {0, 0, 0, -1, 0, 0, 0},
    {2, 2, 2, 2, 1, 0, 0},       {0, 1, 0, 1, 0, 2, 0},   {0, 0, -1, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 1, 2},   {0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, -1, 0, 0, -1},     {-1, -1, -1, 0, -1, -1, 0}, {2, 2, 2, 2, 2, 2, 2},
};

const char* const TechLevelNames[TechLevelCount] = {
    "Fire",     "Pottery",  "Irrigation",         "Boating",         "Philosophy",
    "Navigation", "Industrialization", "Mass Transit", "Medicine",   "Aviation",
    "Nuclear Technology", "Gravity Control", "Climate Control", "Weather Control", "Advanced Golf",
};

namespace {

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// The technology row of a sector; a tech beyond the table (only a damaged
// file could bring one) reads the top row.
const TechRow& TechOf(const PlanetSector& s) { return TechTable[s.tech < TechLevelCount ? s.tech : TechTop]; }

// Terrains outside 0..31 would shift past the 32-bit mask, so they count as not habitable.
bool Habitable(const TechRow& tech, int terrain) {
    return terrain >= 0 && terrain < 32 && (tech.habitable >> terrain) & 1;
}

int Terrain(int x, int y) { return PlanetSectors[x][y].terrain; }

}  // namespace

void PlanetStateReset() { ResetRecord(Planet); }

void PlanetClearForNewWorld() {
    // ResetRecord clears LastReincarnationLog along with everything else, so it is saved first and
    // put back afterwards.
    const int16_t last = LastReincarnationLog;
    ResetRecord(Planet);
    LastReincarnationLog = last;
}

uint8_t& SectorTenet(PlanetSector& s, int tenet) {
    switch (tenet) {
        case TenetAaaa: return s.AAAA;
        case TenetHahaShare: return s.HAHA;
        case TenetHohoShare: return s.HOHO;
        case TenetOpraShare: return s.OPRA;
        case TenetOcraShare: return s.OCRA;
        case TenetZur: return s.ZUR;
        case TenetRalf: return s.RALF;
        case TenetSuma: return s.SUMA;
        // Any index past TenetSusa, or below 0, lands on SUSA through the default.
        default: return s.SUSA;
    }
}

void PlanetInitSector(int x, int y, bool full) {
    PlanetSector& s = PlanetSectors[x][y];
    // Without full, the sector keeps its terrain, mountain, tech and devastation, and
    // SetSectorRates then uses that kept tech.
    if (full) {
        s.terrain = TerrainOcean;
        s.mountain = 0;
        s.tech = 0;
        s.devastation = 0;
    }
    s.population = 0;
    // The defaults keep each set at a total of 255: HOHO holds all of fate, ZUR and RALF split 128
    // and 127, and so do SUMA and SUSA.
    s.AAAA = 255;
    s.HAHA = 0;
    s.HOHO = 255;
    s.OPRA = 0;
    s.OCRA = 0;
    s.ZUR = 128;
    s.RALF = 127;
    s.SUMA = 128;
    s.SUSA = 127;
    // This runs after the tenets are set, because ComputeBeliefGroups builds the group shares from
    // them.
    SetSectorRates(x, y);
    ComputeBeliefGroups(x, y);
    std::memset(SectorTenetPressure[x][y], 0, sizeof SectorTenetPressure[x][y]);
    std::memset(SectorSinPressure[x][y], 0, sizeof SectorSinPressure[x][y]);
    SectorMigration[x][y] = {0, 0};
}

void SetSectorRates(int x, int y) {
    PlanetSector& s = PlanetSectors[x][y];
    const TechRow& t = TechOf(s);
    // The 16-bit rates are narrowed to a byte; the largest rate in the table is 204, so it fits.
    s.birthRate = static_cast<uint8_t>(t.birthRate);
    s.deathRate = static_cast<uint8_t>(t.deathRate);
}

int SectorDistance(int x1, int y1, int x2, int y2) {
    const int dx = x1 - x2, dy = y1 - y2;
    const int squared = dx * dx + dy * dy;
    // The square root of a double can land a hair off an exact square. The two loops settle d as
    // the largest whole number whose square is at most the squared distance: (0,0) to (3,4) gives
    // 5, and a diagonal neighbour gives 1.
    int d = static_cast<int>(std::sqrt(static_cast<double>(squared)));
    while (d * d > squared) --d;
    while ((d + 1) * (d + 1) <= squared) ++d;
    return d;
}

uint32_t PlanetMaxSectorPopulation() {
    // The search starts at 0, so an empty planet returns 0.
    uint32_t most = 0;
    for (const auto& column : PlanetSectors) {
        for (const PlanetSector& s : column) {
            if (s.population > most) most = s.population;
        }
    }
    return most;
}

int PlanetIsCoastOrEdge(int x, int y) {
    const int t = Terrain(x, y);
    if (t == TerrainOcean) return 0;
    // Land on the border counts as coast at once; arctic on the border still needs a different
    // terrain in its block.
    if (t == TerrainLand && (x == 0 || x == PlanetColumns - 1 || y == 0 || y == PlanetRows - 1)) return 1;
    // The block is clamped at the edges rather than wrapped, and it includes the sector itself,
    // which never differs.
    for (int nx = Clamp(x - 1, 0, PlanetColumns - 1); nx <= Clamp(x + 1, 0, PlanetColumns - 1); ++nx) {
        for (int ny = Clamp(y - 1, 0, PlanetRows - 1); ny <= Clamp(y + 1, 0, PlanetRows - 1); ++ny) {
            if (Terrain(nx, ny) != t) return 1;
        }
    }
    return 0;
}

uint32_t SectorAttractiveness(int x, int y, int ox, int oy) {
    const PlanetSector& s = PlanetSectors[x][y];
    // Habitability is judged by the origin's technology, while the crowding divisor below comes
    // from the target's own technology.
    if (!Habitable(TechOf(PlanetSectors[ox][oy]), s.terrain)) return 0xFFFFFFFFu;
    // Distance from the equator row: 0 at row 16, 16 at row 0, 15 at row 31.
    const uint32_t fromPole = static_cast<uint32_t>(y > 16 ? y - 16 : 16 - y);
    // Land adds nothing for terrain. Ocean at row 4 (distance 12) adds 16 << 6 = 1024, plus
    // (mountain + 12) * 2. The largest sum the terms can reach is about 868,000, far below
    // 0xFFFFFFFF.
    return s.population / TechOf(s).populationUnit + ((static_cast<uint32_t>(s.terrain) * 16) << (fromPole / 2)) +
           (s.mountain + fromPole) * 2;
}

int SectorsJoinedByTerrain(int x, int y, int tx, int ty) {
    const int t = Terrain(x, y);
    if (t != Terrain(tx, ty)) return 0;
    // A source on the border needs only the shared terrain, because the side checks below read x ±
    // 1 or y ± 1 and would step off the grid there.
    if (x == 0 || x == PlanetColumns - 1 || y == 0 || y == PlanetRows - 1) return 1;
    if (tx == x) {
        // A vertical neighbour: a column beside both carries the terrain.
        return (Terrain(x - 1, y) == t && Terrain(x - 1, ty) == t) || (Terrain(x + 1, y) == t && Terrain(x + 1, ty) == t);
    }
    if (ty != y) {
        // A diagonal neighbour: either corner carries it.
        return Terrain(tx, y) == t || Terrain(x, ty) == t;
    }
    // A horizontal neighbour: a row above or below both carries it.
    return (Terrain(x, y - 1) == t && Terrain(tx, y - 1) == t) || (Terrain(x, y + 1) == t && Terrain(tx, y + 1) == t);
}

int CanMigrateBetween(int x, int y, int tx, int ty) {
    const TechRow& tech = TechOf(PlanetSectors[x][y]);
    if (!Habitable(tech, Terrain(tx, ty))) return 0;
    // Boats need a boat reach above zero and both ends on coast or border.
    const bool byBoat = tech.boatReach != 0 && PlanetIsCoastOrEdge(x, y) && PlanetIsCoastOrEdge(tx, ty);
    const int boat = tech.boatReach, flight = tech.flightReach;
    int reach;
    // Sectors joined by the same terrain get a reach of at least 1 on foot. So level 0 reaches its
    // joined neighbours, including diagonal ones, whose distance truncates to 1. Across other
    // ground only boat or flight reach counts.
    if (SectorsJoinedByTerrain(x, y, tx, ty)) {
        reach = byBoat ? (boat > flight ? boat : flight) : (flight > 1 ? flight : 1);
    } else {
        reach = byBoat ? (boat > flight ? boat : flight) : flight;
    }
    // A target at distance 0, the source itself, always passes once it is habitable.
    return reach >= SectorDistance(x, y, tx, ty);
}

void FindSinLeaders() {
    // Entries start at balance 0 with no people, so a kind whose peopled sectors all have positive
    // balance keeps its zero entry. A sector replaces an entry when its balance is at or below the
    // entry's and it holds more people than the entry's sector.
    for (SinLeaderEntry& l : SinLeader) l = {0, 0, 0, 0};
    CurrentTopTech = 0;
    for (int y = 0; y < PlanetRows; ++y) {
        for (int x = 0; x < PlanetColumns; ++x) {
            const PlanetSector& s = PlanetSectors[x][y];
            if (s.tech > CurrentTopTech) CurrentTopTech = s.tech;
            for (int k = 0; k < 7; ++k) {
                SinLeaderEntry& l = SinLeader[k];
                if (s.balance[k] <= l.balance && s.population > l.population) {
                    l = {s.balance[k], static_cast<uint32_t>(x), static_cast<uint32_t>(y), s.population};
                }
            }
        }
    }
}

void ComputeBeliefGroups(int x, int y) {
    PlanetSector& s = PlanetSectors[x][y];
    // Four factors of at most 255: the product fits 32 bits (255^4 < 2^32),
    // and a 32-bit quotient by the constant is a cheaper multiply.
    const uint32_t fate[4] = {s.HAHA, s.HOHO, s.OPRA, s.OCRA};
    const uint32_t reincarnation[2] = {s.ZUR, s.RALF};
    const uint32_t experience[2] = {s.SUMA, s.SUSA};
    for (int g = 0; g < 16; ++g) {
        // Bits 0 and 1 of g pick the fate tenet, bit 2 picks ZUR or RALF, and bit 3 picks SUMA or
        // SUSA; dividing by 255^3 puts the share on AAAA's scale. With the defaults, group 1
        // (HOHO, ZUR, SUMA) gets 255*255*128*128 / 255^3 = 64.
        const uint32_t share = s.AAAA * fate[g & 3] * reincarnation[(g >> 2) & 1] * experience[(g >> 3) & 1];
        s.groupShare[g] = static_cast<uint8_t>(share / 16581375u);
    }
}

void NudgeFateTenet(int x, int y, uint8_t amount, int tenet) {
    // An amount of 0, or a tenet outside 1..4, changes nothing.
    if (amount == 0 || tenet < FateHaha || tenet > FateOcra) return;
    PlanetSector& s = PlanetSectors[x][y];
    uint8_t* share[5] = {nullptr, &s.HAHA, &s.HOHO, &s.OPRA, &s.OCRA};
    const int room = 255 - *share[tenet];
    const int others = s.HAHA + s.HOHO + s.OPRA;
    const int ocra = 255 - (others < 255 ? others : 255);   // OCRA as the rest of 255
    // What the other three hold once OCRA is the rest: at least the room of
    // any tenet but OCRA. OCRA's room counts from its old value, which a
    // loaded sector may hold apart from the rest of 255: it takes no more
    // than the others hold, or their turns below would never end.
    const int held = others + ocra - (tenet == FateOcra ? ocra : *share[tenet]);
    // a is the amount, capped by the tenet's room and by what the others hold. For shares 60, 60,
    // 60, 75 and 30 for HAHA: room is 195, held is 195, a is 30, and HAHA becomes 90.
    int a = amount < room ? amount : room;
    if (a > held) a = held;
    if (a == 0) return;
    s.OCRA = static_cast<uint8_t>(ocra);
    *share[tenet] = static_cast<uint8_t>(*share[tenet] + a);
    // The other three give a between them, taking turns. They hold at least a
    // (the four add up to 255, or more), so the turns end.
    int remainder = a;
    // The first turn takes at most a third of a, and later turns at most half of what is left,
    // which spreads the loss. In the example, HOHO, OPRA and OCRA give 10, 10, 5, then 2, 1, 1, 1,
    // ending at 90, 47, 49, 69, still 255 in all.
    int step = a / 3 > 1 ? a / 3 : 1;
    // t runs 1, 2, 3, 4, 1 and so on; the update still runs after the continue.
    for (int t = 1; remainder > 0; t = t % 4 + 1) {
        if (t == tenet) continue;
        int take = *share[t] < step ? *share[t] : step;
        if (take > remainder) take = remainder;
        *share[t] = static_cast<uint8_t>(*share[t] - take);
        remainder -= take;
        step = remainder / 2 > 1 ? remainder / 2 : 1;
    }
}

int32_t ClampAdd(int32_t value, int32_t delta, int32_t low, int32_t high) {
    // The sum is done in 64 bits, so a value near the int32 limits plus a large delta clamps
    // instead of wrapping.
    const int64_t v = static_cast<int64_t>(value) + delta;
    return static_cast<int32_t>(v < low ? low : v > high ? high : v);
}

void PlanetResetCounters() {
    // The sectors, pressures, world population and death counts are left as they are.
    LastBreakthroughYear = 0;
    HighestTechLevel = 0;
    CoastalPopulation = 0;
    MigrationRow = 0;
    GrowthRow = 0;
    for (int k = 0; k < 7; ++k) {
        AverageSinBalance[k] = 0;
        SinBalanceSums[k] = 0;
    }
    PopulationThousands = 0;
}

// ---------------------------------------------------------------- stored form

void PlanetSectorEncode(const PlanetSector& s, uint8_t out[PlanetSectorBytes]) {
    // Bytes follow PlanetSector's field order, with population little-endian: 4 + 12 + 16 + 7 + 3
    // = 42 bytes, which is PlanetSectorBytes.
    uint8_t* p = out;
    for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(s.population >> (8 * i));
    const uint8_t head[] = {s.deathRate, s.birthRate, s.tech, s.AAAA, s.HAHA, s.HOHO,
                            s.OPRA,      s.OCRA,      s.ZUR,  s.RALF, s.SUMA, s.SUSA};
    for (uint8_t b : head) *p++ = b;
    for (uint8_t g : s.groupShare) *p++ = g;
    for (int8_t b : s.balance) *p++ = static_cast<uint8_t>(b);
    *p++ = s.terrain;
    *p++ = s.mountain;
    *p++ = s.devastation;
}

void PlanetSectorDecode(const uint8_t in[PlanetSectorBytes], PlanetSector* s) {
    // Fields are copied without range checks; PlanetSectorValid decides afterwards whether the
    // sector can be used.
    const uint8_t* p = in;
    s->population = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    p += 4;
    uint8_t* head[] = {&s->deathRate, &s->birthRate, &s->tech, &s->AAAA, &s->HAHA, &s->HOHO,
                       &s->OPRA,      &s->OCRA,      &s->ZUR,  &s->RALF, &s->SUMA, &s->SUSA};
    for (uint8_t* b : head) *b = *p++;
    for (uint8_t& g : s->groupShare) g = *p++;
    for (int8_t& b : s->balance) b = static_cast<int8_t>(*p++);
    s->terrain = *p++;
    s->mountain = *p++;
    s->devastation = *p++;
}

bool PlanetSectorValid(const PlanetSector& s) { return s.tech <= TechTop && s.terrain <= TerrainArctic; }

bool PlanetSectorCursorValid(int32_t cursor) { return cursor >= 0 && cursor < PlanetSectorCount; }
