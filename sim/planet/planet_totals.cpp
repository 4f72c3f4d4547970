// The totals pass: tenets drift, belief groups are rebuilt and the world's
// beliefs are measured, weighted by population.
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/planet/planet_update.h"

namespace {

// -1 or +1 only at the ends of the range, 0 otherwise.
int Drift(int n) { return RandomRange(-n, n) / n; }

// Shares are uint8_t, so the range is checked in int before the value is narrowed.
bool InShare(int v) { return v >= 0 && v <= 255; }

// Moves d from share b to share a when both stay shares.
bool Shift(uint8_t& a, uint8_t& b, int d) {
    // A pair moves only as a whole, so a + b never changes: with a = 250, b = 40 and d = 10, a
    // would reach 260, so neither share moves.
    if (d == 0 || !InShare(a + d) || !InShare(b - d)) return false;
    a = static_cast<uint8_t>(a + d);
    b = static_cast<uint8_t>(b - d);
    return true;
}

}  // namespace

bool DriftSectorTenets(int x, int y) {
    PlanetSector& s = PlanetSectors[x][y];
    bool moved = false;
    const int d = Drift(10);
    if (d != 0 && InShare(s.AAAA + d)) {
        s.AAAA = static_cast<uint8_t>(s.AAAA + d);
        moved = true;
    }
    // The four fate shares drift pairwise over all six pairs, each pair with its own draw, so
    // their sum is kept.
    uint8_t* fate[4] = {&s.HAHA, &s.HOHO, &s.OPRA, &s.OCRA};
    for (int i = 0; i < 3; ++i) {
        // Shift stands before || moved so that it still runs after an earlier share has moved.
        for (int j = i + 1; j < 4; ++j) moved = Shift(*fate[i], *fate[j], Drift(64)) || moved;
    }
    moved = Shift(s.ZUR, s.RALF, Drift(10)) || moved;
    moved = Shift(s.SUMA, s.SUSA, Drift(10)) || moved;
    return moved;
}

bool PlanetTotalsStep() {
    const int64_t last = MoneyToInt64(WorldPopulationLastYear);
    // The cursor carries the pass across calls, and an invalid one restarts at sector 0; sector i
    // is column i >> 5, row i & 31.
    const int first = PlanetSectorCursorValid(PlanetSectorCursor) ? PlanetSectorCursor : 0;
    const int end = first + TotalsSliceSectors < PlanetSectorCount ? first + TotalsSliceSectors : PlanetSectorCount;
    for (int i = first; i < end; ++i) {
        const int x = i >> 5, y = i & 31;
        PlanetSector& s = PlanetSectors[x][y];
        if (s.population == 0) continue;
        DriftSectorTenets(x, y);
        ComputeBeliefGroups(x, y);
        // The weight and the final divisor take the same branch, so each average is a
        // population-weighted mean of a 0..255 share.
        uint64_t weight;
        if (WorldPopulationLastYear.high != 0) {
            weight = s.population / 1000000u;
        } else if (last <= 1000000) {
            weight = s.population;
        } else {
            weight = s.population / 255u;
        }
        Planet.TotalsAaaa += weight * s.AAAA;
        Planet.TotalsHell += weight * (255u - s.OCRA);
        Planet.TotalsHeaven += weight * (255u - s.OPRA);
    }
    PlanetSectorCursor = end;
    if (end < PlanetSectorCount) return false;

    // With no population last year there is nothing to divide by, so all three figures are 255;
    // otherwise d is at least 1 in every branch.
    if (last <= 0) {
        PlanetAaaaAverage = PlanetHellBelief = PlanetHeavenBelief = 255;
    } else {
        uint64_t d;
        if (WorldPopulationLastYear.high != 0) {
            d = static_cast<uint64_t>(WorldPopulationLastYear.high) * 4295u + WorldPopulationLastYear.low / 1000000u;
        } else if (last <= 1000000) {
            d = static_cast<uint64_t>(last);
        } else {
            d = static_cast<uint64_t>(last) / 255u;
        }
        // Example: last year 2,000,000 and one sector of 2,000,000 at AAAA 100 gives weight 7,843,
        // sum 784,300, d 7,843 and average 100. This year's population can exceed last year's,
        // hence the cap at 255.
        auto average = [d](uint64_t sum) { return static_cast<uint8_t>(sum / d > 255 ? 255 : sum / d); };
        PlanetAaaaAverage = average(Planet.TotalsAaaa);
        PlanetHellBelief = average(Planet.TotalsHell);
        PlanetHeavenBelief = average(Planet.TotalsHeaven);
    }
    Planet.TotalsAaaa = Planet.TotalsHell = Planet.TotalsHeaven = 0;
    PlanetSectorCursor = 0;
    return true;
}
