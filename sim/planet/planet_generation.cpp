/*
 * Builds a new planet in the shared PlanetSectors grid. PlanetNew clears the grid and resets the
 * yearly counters and pressure arrays, then calls PlanetGenerate, clearing and retrying up to
 * GenerateLimit attempts in all. PlanetGenerate lays two bands of ice, draws ContinentCount
 * continent seeds at least 10 sectors apart and grows each continent eastward, column by column,
 * adding up to two mountain ranges to each. It then settles one flat land sector with the start
 * population and its drawn tenets. Every choice comes from RandomRange or RandomDraw.
 */
#include "sim/planet/planet_generation.h"

#include <cstring>

#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/planet_sector.h"
#include "sim/planet/planet_world.h"
#include "sim/seams/seams.h"

namespace {

// Draws a search may take before it gives up (a planet that leaves no room
// for what is looked for is generated again).
const int DrawLimit = 100000;
// The number of whole generation attempts PlanetNew makes before it settles the first land sector
// it finds.
const int GenerateLimit = 100;
// Continent columns after the first are clamped to these rows, and the start sector is searched
// for within them.
const int LandTop = 3, LandBottom = 28;

PlanetSector& At(int x, int y) { return PlanetSectors[x][y]; }
bool IsLand(int x, int y) { return At(x, y).terrain == TerrainLand; }
bool OnGrid(int x, int y) { return x >= 0 && x < PlanetColumns && y >= 0 && y < PlanetRows; }
int Min(int a, int b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }

// Only terrain and population are set; the sector's mountain value is left as it was.
void MakeLand(int x, int y) {
    PlanetSector& s = At(x, y);
    s.terrain = TerrainLand;
    s.population = 0;
}

void MakeArctic(int x, int y) {
    At(x, y).terrain = TerrainArctic;
    At(x, y).mountain = 1;
}

// The 3 x 3 block around (x, y), clamped to the grid, is flat land.
bool FlatAround(int x, int y) {
    // At the grid's edges the block shrinks, so a border sector only needs its on-grid neighbours
    // to be flat land.
    for (int nx = Max(x - 1, 0); nx <= Min(x + 1, PlanetColumns - 1); ++nx) {
        for (int ny = Max(y - 1, 0); ny <= Min(y + 1, PlanetRows - 1); ++ny) {
            if (!IsLand(nx, ny) || At(nx, ny).mountain != 0) return false;
        }
    }
    return true;
}

// PlanetGenerate calls this scan to give up at once on a planet with no possible start sector,
// instead of spending DrawLimit draws on it.
bool AnyStartSector() {
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = LandTop; y <= LandBottom; ++y) {
            if (IsLand(x, y) && FlatAround(x, y)) return true;
        }
    }
    return false;
}

// A draw pulled toward 0: between -range/2 and range/2.
int Pulled(int range, int low, int high) {
    // r lies in -range/2..range/2 and m in low/2..high/2; the magnitude of r is cut by up to m
    // without crossing 0. Example: r = 7, m = 3 gives 4; r = -2, m = 5 gives 0.
    const int r = RandomRange(-range, range) >> 1;
    const int m = RandomRange(low, high) >> 1;
    const int magnitude = r < 0 ? -r : r;
    const int pull = magnitude < m ? magnitude : m;
    return r < 0 ? r + pull : r - pull;
}

void ClearPlanet() {
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) PlanetInitSector(x, y, true);
    }
}

// The first land sector, when no start sector could be drawn.
bool AnyLand(int* sx, int* sy) {
    // The scan goes column by column, so the westmost land column wins, and within it the top row.
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            if (!IsLand(x, y)) continue;
            *sx = x;
            *sy = y;
            return true;
        }
    }
    return false;
}

// Sets both the sector's population and PopulationThousands to PlanetStartPopulation, seeds the
// tenets, then selects the sector in the planet view.
void SettleStart(int x, int y) {
    At(x, y).population = PlanetStartPopulation;
    PopulationThousands = PlanetStartPopulation;
    PlanetSeedStartTenets(x, y);
    SimWindows.planetviewSelectSector(x, y);
}

}  // namespace

void PlanetNew() {
    ClearPlanet();
    // Last year's figure starts out equal to the current one.
    WorldPopulationLastYear = WorldPopulation;
    const int64_t population = MoneyToInt64(WorldPopulation);
    // One 255th of the world population, saturated to 32 bits and 0 when the population is not
    // positive. Example: 510,000 gives 2,000.
    DeathsLastYear = population <= 0 ? 0 : population / 255 > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(population / 255);
    PlanetInfluencesReset();
    // 255 is the PlanetDisasterNone value in planet_disasters.h.
    PlanetDisasterState = 255;
    LastDisasterYear = 300;
    PlanetResetCounters();
    std::memset(SectorMigration, 0, sizeof SectorMigration);
    std::memset(SectorTenetPressure, 0, sizeof SectorTenetPressure);
    std::memset(SectorSinPressure, 0, sizeof SectorSinPressure);
    bool generated = PlanetGenerate();
    // Generation only ever adds land, ice and mountains, so the grid must be cleared before each
    // new attempt. There are GenerateLimit attempts in all, counting the first.
    for (int attempt = 1; !generated && attempt < GenerateLimit; ++attempt) {
        ClearPlanet();
        generated = PlanetGenerate();
    }
    if (!generated) {
        // Only a generator that keeps drawing the same land ends here: the
        // people start on the first land there is.
        int x = 0, y = 0;
        // On a planet with no land at all, nobody is settled.
        if (AnyLand(&x, &y)) SettleStart(x, y);
    }
    FindSinLeaders();
    PlanetNewPlanetEffects();
    SimWindows.planetviewNewPlanet();
}

bool PlanetGenerate() {
    PlanetMakeIceCaps();
    int seedX[ContinentCount], seedY[ContinentCount];
    int seeds = 0;
    // Seeds fall in columns 0..51 and rows 6..25, each at least 10 from every earlier seed.
    // DrawLimit caps the total number of draws, rejected ones included, and reaching it fails the
    // attempt.
    for (int draws = 0; seeds < ContinentCount; ++draws) {
        if (draws == DrawLimit) return false;
        const int x = RandomRange(0, 51);
        const int y = RandomRange(6, 25);
        bool apart = true;
        for (int i = 0; i < seeds && apart; ++i) apart = SectorDistance(x, y, seedX[i], seedY[i]) >= 10;
        if (!apart) continue;
        seedX[seeds] = x;
        seedY[seeds++] = y;
    }
    for (int i = 0; i < ContinentCount; ++i) PlanetMakeContinent(seedX[i], seedY[i]);

    if (!AnyStartSector()) return false;
    const SectorRect everywhere = {0, PlanetColumns - 1, LandTop, LandBottom};
    // Each pass asks for a single land sector in the land rows; any result other than 1 ends the
    // attempt. Sectors that are not flat are redrawn, up to DrawLimit times.
    for (int draws = 0; draws < DrawLimit; ++draws) {
        int x, y;
        if (PickSpreadLandPoints(everywhere, 62, 1, &x, &y) != 1) return false;
        if (!FlatAround(x, y)) continue;
        SettleStart(x, y);
        return true;
    }
    return false;
}

void PlanetMakeIceCaps() {
    static const int Bands[2][2] = {{10, 21}, {42, 53}};
    int north = 0, south = PlanetRows - 1;
    for (const auto& band : Bands) {
        for (int x = band[0]; x <= band[1]; ++x) {
            north += RandomRange(-1, 1);
            if (north < 0) north = RandomRange(0, 1);
            if (north == 3) north = RandomRange(1, 2);
            for (int y = 0; y <= north; ++y) MakeArctic(x, y);
            south += RandomRange(-1, 1);
            if (south >= PlanetRows) south = RandomRange(30, 31);
            if (south < 29) south = RandomRange(29, 30);
            for (int y = south; y < PlanetRows; ++y) MakeArctic(x, y);
        }
    }
}

void PlanetMakeContinent(int x0, int y0) {
    // Usually 25 columns long; when x0 + 25 reaches the last column, the continent runs to the
    // grid's east edge instead.
    const int length = x0 + 25 >= PlanetColumns - 1 ? PlanetColumns - x0 : 25;
    int top = RandomRange(y0 - 3, y0);
    int bottom = RandomRange(y0, y0 + 3);
    for (int y = Max(top, 0); y <= Min(bottom, PlanetRows - 1); ++y) {
        MakeLand(x0, y);
        At(x0, y).mountain = 0;
    }
    int last = x0;
    for (int cx = x0 + 1;; ++cx) {
        const int p = cx - x0;
        int a, b;
        // Per column, r1 < a widens the top and a <= r1 < b narrows it; r2 does the same for the
        // bottom. Example: for length 25, length/3 is 8, so columns with p < 8 mostly widen and
        // those with p > 17 mostly narrow.
        if (p < length / 3) {
            a = 88, b = 92;   // the coast grows
        } else if (p > length - length / 3) {
            a = 5, b = 93;    // and shrinks
        } else {
            a = 33, b = 66;
        }
        const int r1 = RandomDraw() % 100;
        const int r2 = RandomDraw() % 100;
        if (r1 < a) {
            --top;
        } else if (r1 < b) {
            ++top;
        }
        if (r2 < a) {
            ++bottom;
        } else if (r2 < b) {
            --bottom;
        }
        // Beyond this clamp, each edge drifts back by 0 or 1 once it is more than 8 from y0. The
        // top never passes below y0 and the bottom never above it, so every column covers row y0.
        if (top < LandTop) top = LandTop;
        if (bottom > LandBottom) bottom = LandBottom;
        if (cx > PlanetColumns - 1) cx = PlanetColumns - 1;
        if (top < y0 - 8) top += RandomRange(0, 1);
        if (top > y0) top = y0;
        if (bottom > y0 + 8) bottom -= RandomRange(0, 1);
        if (bottom < y0) bottom = y0;
        for (int y = top; y <= bottom; ++y) MakeLand(cx, y);
        last = cx;
        // The continent ends at its length, or as soon as a column has narrowed to a single row.
        if (!(cx + 1 < x0 + length && top != bottom)) break;
    }
    // Its mountains.
    const SectorRect rect = {x0, last, Max(y0 - 8, LandTop), Min(y0 + 8, LandBottom)};
    // Ranges start at least half the continent's width apart, capped at 6; PickSpreadLandPoints
    // may return fewer than two starts.
    const int distance = Min((last - x0) / 2, 6);
    int xs[2], ys[2];
    const int starts = PickSpreadLandPoints(rect, distance, 2, xs, ys);
    for (int i = 0; i < starts; ++i) PlanetMakeMountainRange(xs[i], ys[i]);
}

// The rectangle is clamped to the grid first. The count wanted is the width divided by distance,
// capped at most. Example: columns 10..34 with distance 6 give 24/6 = 4, capped to 2. Each point
// gets up to DrawLimit draws, and the search stops with the count so far at the first point it
// cannot place.
int PickSpreadLandPoints(SectorRect rect, int distance, int most, int* xs, int* ys) {
    rect.x1 = Max(rect.x1, 0);
    rect.y1 = Max(rect.y1, 0);
    rect.x2 = Min(rect.x2, PlanetColumns - 1);
    rect.y2 = Min(rect.y2, PlanetRows - 1);
    if (distance < 1) distance = 1;
    if (rect.x2 < rect.x1 || rect.y2 < rect.y1) return 0;
    const int count = Min((rect.x2 - rect.x1) / distance, most);
    for (int found = 0; found < count; ++found) {
        bool placed = false;
        for (int draws = 0; draws < DrawLimit && !placed; ++draws) {
            const int x = RandomRange(rect.x1, rect.x2);
            const int y = RandomRange(rect.y1, rect.y2);
            if (!IsLand(x, y)) continue;
            bool apart = true;
            for (int i = 0; i < found && apart; ++i) apart = SectorDistance(x, y, xs[i], ys[i]) >= distance;
            if (!apart) continue;
            xs[found] = x;
            ys[found] = y;
            placed = true;
        }
        if (!placed) return found;
    }
    return count;
}

// The ridge runs 6..12 columns east and stops early at ocean. Each ridge sector gets height 3 or
// 4, and the ridge row wanders by -1..1 per column. Example: a peak of 4 gives 3, 2, 1 on the
// three rows above and below it, as long as those rows are land.
void PlanetMakeMountainRange(int x, int y) {
    if (!OnGrid(x, y)) return;
    const int last = Min(x + RandomRange(6, 12) - 1, PlanetColumns - 1);
    int cx = x, cy = y;
    for (; cx <= last; ++cx) {
        if (At(cx, cy).terrain == TerrainOcean) break;
        At(cx, cy).mountain = static_cast<uint8_t>(RandomRange(3, 4));
        // The slopes fall by one a row, north and south, down to the first
        // sector that is not land.
        for (int r = cy - 1; r >= Max(cy - 3, 0); --r) {
            if (!IsLand(cx, r)) break;
            At(cx, r).mountain = static_cast<uint8_t>(Max(At(cx, r + 1).mountain - 1, 0));
        }
        for (int r = cy + 1; r <= Min(cy + 3, PlanetRows - 1); ++r) {
            if (!IsLand(cx, r)) break;
            At(cx, r).mountain = static_cast<uint8_t>(Max(At(cx, r - 1).mountain - 1, 0));
        }
        cy = Min(Max(cy + RandomRange(-1, 1), 0), PlanetRows - 1);
    }
    // The ends taper.
    const int endX = Min(cx, PlanetColumns - 1);
    for (int r = cy - 1; r <= cy + 1; ++r) {
        if (r < 0 || r >= PlanetRows || endX < 1) continue;
        if (IsLand(endX, r) && IsLand(endX - 1, r) && At(endX - 1, r).mountain > 0) {
            At(endX, r).mountain = static_cast<uint8_t>(At(endX - 1, r).mountain - 1);
        }
    }
    const int west = Max(x - 1, 0);
    for (int r = y - 1; r <= y + 1; ++r) {
        if (r < 0 || r >= PlanetRows) continue;
        if (IsLand(west, r) && IsLand(west + 1, r) && At(west + 1, r).mountain > 0) {
            At(west, r).mountain = static_cast<uint8_t>(At(west + 1, r).mountain - 1);
        }
    }
}

// The pairs ZUR/RALF and SUMA/SUSA each sum to 255, and so do the four fate shares HOHO, HAHA,
// OCRA and OPRA. Example: HOHO 153 leaves 102; HAHA is 76 plus a pull of at most 13; of the
// remaining 26 or so, OCRA takes about two thirds and OPRA the rest.
void PlanetSeedStartTenets(int x, int y) {
    PlanetSector& s = At(x, y);
    s.AAAA = static_cast<uint8_t>(245 + Pulled(20, 0, 10));
    s.ZUR = static_cast<uint8_t>(127 + (RandomRange(-60, 60) >> 1) + (RandomRange(-50, 50) >> 1));
    s.RALF = static_cast<uint8_t>(255 - s.ZUR);
    s.SUMA = static_cast<uint8_t>(127 + (RandomRange(-60, 60) >> 1) + (RandomRange(-50, 50) >> 1));
    s.SUSA = static_cast<uint8_t>(255 - s.SUMA);
    s.HOHO = static_cast<uint8_t>(153 + Pulled(120, 20, 80));
    const int rest = 255 - s.HOHO;
    const int q = rest * 75 / 100, w = rest - q;
    s.HAHA = static_cast<uint8_t>(q + Pulled(w, 0, 2 * w / 6));
    const int rest2 = rest - s.HAHA;
    const int q2 = rest2 * 2 / 3, w2 = rest2 - q2;
    s.OCRA = static_cast<uint8_t>(q2 + Pulled(w2, 0, 2 * w2 / 6));
    s.OPRA = static_cast<uint8_t>(rest2 - s.OCRA);
}
