/*
 * Applies the three influence lists to the planet's sectors and ages their entries. The sin and
 * tenet passes clamp a square of InfluenceReach around each entry to the grid. They add each
 * strength, halved per sector of distance, to every populated sector in that square, and only then
 * halve the entry. The technology pass instead raises one ring of sectors a year. Each pass ends
 * by compacting its list, and a count above InfluenceListSize is read as the list size.
 */
#include "sim/planet/influences.h"

#include "sim/numbers/numbers.h"
#include "sim/planet/planet_sector.h"
#include "sim/state_record.h"

PlanetInfluencesState PlanetInfluences;

namespace {

// The square of an entry's reach, clamped to the grid (no wrap).
struct Area {
    int x1, x2, y1, y2;
};
int ClampTo(int64_t v, int low, int high) { return static_cast<int>(v < low ? low : v > high ? high : v); }

// An entry far off the grid (a damaged file) has an empty area.
Area AreaAround(int32_t x, int32_t y, int32_t reach) {
    // Lower ends clamp into 0..size and upper ends into -1..size-1, so an entry at x = -10 with
    // reach 4 gets x1 = 0 and x2 = -1, and its loops never run.
    return {ClampTo(int64_t{x} - reach, 0, PlanetColumns), ClampTo(int64_t{x} + reach, -1, PlanetColumns - 1),
            ClampTo(int64_t{y} - reach, 0, PlanetRows), ClampTo(int64_t{y} + reach, -1, PlanetRows - 1)};
}

// A strength weakened by the distance d from the centre: halved per sector
// of distance (at most 31), toward zero.
int32_t Weakened(int32_t s, int d) {
    if (d > 31) d = 31;
    // Division rather than a shift, so a negative strength also moves toward zero: -5 at distance
    // 1 gives -2.
    return static_cast<int32_t>(static_cast<int64_t>(s) / (int64_t{1} << d));
}

// Halving toward zero ends every strength at 0: 100 passes through 50, 25, 12, 6, 3 and 1, and is
// 0 after seven years.
int16_t Halved(int16_t s) { return static_cast<int16_t>(s / 2); }

// A strength as a fate-tenet nudge: the nudge is a share, 0..255.
uint8_t NudgeAmount(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

template <typename Entry, int N>
bool AllZero(const Entry& e) {
    for (int i = 0; i < N; ++i) {
        if (e.strength[i] != 0) return false;
    }
    return true;
}

// Removes the spent entries; the ones behind move up.
template <typename Entry, typename Spent>
void RemoveSpent(Entry* list, uint8_t& count, Spent spent) {
    int kept = 0;
    const int n = count <= InfluenceListSize ? count : InfluenceListSize;
    for (int i = 0; i < n; ++i) {
        if (!spent(list[i])) list[kept++] = list[i];
    }
    for (int i = kept; i < n; ++i) list[i] = Entry{};
    count = static_cast<uint8_t>(kept);
}

int Count(uint8_t count) { return count <= InfluenceListSize ? count : InfluenceListSize; }

}  // namespace

int8_t BitLength(int32_t x) {
    // The magnitude is taken in unsigned arithmetic, so INT32_MIN gives -32 and -160 gives -8.
    const int n = SignificantBits(x < 0 ? 0u - static_cast<uint32_t>(x) : static_cast<uint32_t>(x));
    return static_cast<int8_t>(x < 0 ? -n : n);
}

void ApplySinInfluences() {
    for (int i = 0; i < Count(SinInfluenceCount); ++i) {
        SinInfluenceEntry& e = SinInfluence[i];
        const Area a = AreaAround(e.x, e.y, InfluenceReach);
        for (int k = 0; k < 7; ++k) {
            const int16_t s = e.strength[k];
            // A zero strength is skipped whole; a nonzero one reaches the sectors at its full
            // value and is halved only after the whole area is done.
            if (s == 0) continue;
            for (int x = a.x1; x <= a.x2; ++x) {
                for (int y = a.y1; y <= a.y2; ++y) {
                    PlanetSector& sector = PlanetSectors[x][y];
                    if (sector.population == 0) continue;
                    const int32_t v = Weakened(s, SectorDistance(e.x, e.y, x, y));
                    sector.balance[k] = static_cast<int8_t>(ClampAdd(sector.balance[k], v, -128, 127));
                }
            }
            e.strength[k] = Halved(s);
        }
    }
    RemoveSpent(SinInfluence, SinInfluenceCount, AllZero<SinInfluenceEntry, 7>);
}

void ApplyTenetInfluences() {
    static const int Pairs[] = {TenetZur, TenetRalf, TenetSuma, TenetSusa};
    static const int Fates[] = {TenetHahaShare, TenetHohoShare, TenetOpraShare, TenetOcraShare};
    for (int i = 0; i < Count(TenetInfluenceCount); ++i) {
        TenetInfluenceEntry& e = TenetInfluence[i];
        const Area a = AreaAround(e.x, e.y, InfluenceReach);
        for (int x = a.x1; x <= a.x2; ++x) {
            for (int y = a.y1; y <= a.y2; ++y) {
                PlanetSector& sector = PlanetSectors[x][y];
                if (sector.population == 0) continue;
                const int d = SectorDistance(e.x, e.y, x, y);
                sector.AAAA = static_cast<uint8_t>(ClampAdd(sector.AAAA, Weakened(e.strength[TenetAaaa], d), 0, 255));
                for (int t : Pairs) {
                    uint8_t& share = SectorTenet(sector, t);
                    share = static_cast<uint8_t>(ClampAdd(share, Weakened(e.strength[t], d), 0, 255));
                }
                // Only the first fate with a nonzero strength, in the order of Fates, nudges each
                // sector, so a later fate acts only in years when every earlier one has already
                // halved to zero.
                for (int f = 0; f < 4; ++f) {
                    if (e.strength[Fates[f]] == 0) continue;
                    NudgeFateTenet(x, y, NudgeAmount(Weakened(e.strength[Fates[f]], d)), FateHaha + f);
                    break;
                }
            }
        }
        for (int16_t& s : e.strength) s = Halved(s);
    }
    RemoveSpent(TenetInfluence, TenetInfluenceCount, AllZero<TenetInfluenceEntry, 9>);
}

void ApplyTechInfluences() {
    for (int i = 0; i < Count(TechInfluenceCount); ++i) {
        TechInfluenceEntry& e = TechInfluence[i];
        // radius is size / 32, and b is the index of the size's top bit. A sector at Chebyshev
        // distance d is raised in the year when the halving strength's top bit is b - d, one ring
        // further out each year.
        const int radius = e.size >> 5;
        const int b = BitLength(e.size) - 1;
        const Area a = AreaAround(e.x, e.y, radius);
        for (int x = a.x1; x <= a.x2; ++x) {
            for (int y = a.y1; y <= a.y2; ++y) {
                const int dx = x > e.x ? x - e.x : e.x - x;
                const int dy = y > e.y ? y - e.y : e.y - y;
                // With size and strength 160, b is 7 and the radius is 5. Year 0 raises the centre
                // (160 >> 7 = 1), year 1 ring 1 (80 >> 6 = 1) and year 5 ring 5 (5 >> 2 = 1).
                const int shift = b - (dx > dy ? dx : dy);
                // This year's ring: the one whose shift leaves exactly 1.
                if (shift < 0 || (e.strength >> shift) != 1) continue;
                PlanetSector& sector = PlanetSectors[x][y];
                // Empty sectors and those already at TechTop are passed over; HighestTechLevel
                // keeps the largest level any sector reaches.
                if (sector.population == 0 || sector.tech >= TechTop) continue;
                sector.tech = static_cast<uint8_t>(sector.tech + 1);
                if (sector.tech > HighestTechLevel) HighestTechLevel = sector.tech;
            }
        }
        e.strength = static_cast<uint8_t>(e.strength >> 1);
    }
    RemoveSpent(TechInfluence, TechInfluenceCount, [](const TechInfluenceEntry& e) { return e.strength == 0; });
}

void PlanetInfluencesReset() { ResetRecord(PlanetInfluences); }
