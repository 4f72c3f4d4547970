/*
 * Moves EMBOs between sectors, one row per PlanetMigrationStep call. Each sector holding at least
 * a third of its level's populationUnit walks outward on square rings around itself, within its
 * boat or flight reach, sending parts of a quarter of its population to sectors whose
 * SectorAttractiveness is below its own. The counts moved are only recorded in SectorMigration,
 * which row 0 clears and the growth pass applies. Tech gain, sin pressure and tenets are written
 * at once by Move and MixMigrantTenets, and tenet remainders go to SectorTenetPressure for later.
 */
#include "sim/planet/planet_migration.h"

#include <algorithm>
#include <cstring>

#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"

namespace {

const uint32_t Full = 0xFFFFFFFFu;

// Migration wraps both axes: Wrap(-1, n) is n - 1.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

int32_t Saturated32(int64_t v) { return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

// a x b / c to the nearest integer (halves up), in 64 bits.
uint64_t RoundedShare(uint64_t a, uint64_t b, uint64_t c) {
    if (c == 0) return 0;
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>((p + c / 2) / c);
}

// Moves a signed pressure toward 0 by up to `by`.
int32_t TowardZero(int32_t p, uint64_t by) {
    const int64_t magnitude = p < 0 ? -static_cast<int64_t>(p) : p;
    const int64_t step = by < static_cast<uint64_t>(magnitude) ? static_cast<int64_t>(by) : magnitude;
    return static_cast<int32_t>(p < 0 ? p + step : p - step);
}

// The move of `amount` EMBOs from S to T; returns the amount that moved
// (0: none).
uint32_t Move(int sx, int sy, int tx, int ty, uint32_t amount) {
    PlanetSector& s = PlanetSectors[sx][sy];
    PlanetSector& t = PlanetSectors[tx][ty];
    SectorMigrationEntry& tm = SectorMigration[tx][ty];
    // d counts the target's people plus those already bound for it this pass; 0 means it is empty
    // and nobody is arriving.
    const int64_t d = static_cast<int64_t>(tm.net) + t.population;
    if (d == 0) {
        // Colonised: the settlers bring everything they believe.
        tm.techGain = s.tech > t.tech ? static_cast<uint32_t>(s.tech - t.tech) : 0;
        std::memcpy(t.balance, s.balance, sizeof t.balance);
        for (int i = 0; i < TenetCount; ++i) SectorTenet(t, i) = SectorTenet(s, i);
        std::memcpy(t.groupShare, s.groupShare, sizeof t.groupShare);
        std::memset(SectorSinPressure[tx][ty], 0, sizeof SectorSinPressure[tx][ty]);
        return amount;
    }
    // No net migration or destination total passes 4,294,967,295.
    uint64_t a = amount;
    if (tm.net > 0) a = std::min<uint64_t>(a, Full - static_cast<uint64_t>(tm.net));
    if (d > 0) a = std::min<uint64_t>(a, d >= int64_t{Full} ? 0 : Full - static_cast<uint64_t>(d));
    if (a == 0) return 0;
    // techGain keeps the largest tech lead of any group arriving this pass.
    if (t.tech < s.tech) {
        const uint32_t gain = static_cast<uint32_t>(s.tech - t.tech);
        if (gain > tm.techGain) tm.techGain = gain;
    }
    int32_t* tp = SectorSinPressure[tx][ty];
    int32_t* sp = SectorSinPressure[sx][sy];
    for (int k = 0; k < 7; ++k) {
        // The target gains about half the movers times each balance difference. The source's
        // pressure shrinks by the movers' share of its population. Example: 100 movers and a
        // difference of 10 add 510; 100 of 1,000 take 50 off a pressure of 500.
        tp[k] = Saturated32(tp[k] + static_cast<int64_t>((a >> 1) + 1) * (s.balance[k] - t.balance[k]));
        const uint32_t magnitude = sp[k] < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(sp[k])) : static_cast<uint32_t>(sp[k]);
        sp[k] = TowardZero(sp[k], RoundedShare(a, magnitude, s.population));
    }
    MixMigrantTenets(sx, sy, tx, ty, static_cast<uint32_t>(a));
    return static_cast<uint32_t>(a);
}

}  // namespace

MigrationWalk MigrationWalkStart(int x, int y) { return {x, y, 1, 0, x, y - 1}; }

// Moves the cursor step cells around the ring of the current radius: side 0 along row y - r toward
// x + r, side 1 down column x + r, side 2 back along row y + r, side 3 up column x - r. Steps left
// over carry past each corner. Leaving side 3 moves to radius r + 1 from the old ring's top-left
// corner. Example: radius 1 at (x, y - 1) with step 3 ends at (x + 1, y + 1) on side 2.
void MigrationWalkAdvance(MigrationWalk* w, int step) {
    do {
        const int r = w->radius;
        switch (w->side) {
            case 0:
                if (w->cx + step < w->x + r) {
                    w->cx += step;
                    step = 0;
                } else {
                    step -= w->x + r - w->cx;
                    w->cx = w->x + r;
                    w->cy = w->y - r;
                    w->side = 1;
                }
                break;
            case 1:
                if (w->cy + step < w->y + r) {
                    w->cy += step;
                    step = 0;
                } else {
                    step -= w->y + r - w->cy;
                    w->cx = w->x + r;
                    w->cy = w->y + r;
                    w->side = 2;
                }
                break;
            case 2:
                if (w->cx - step > w->x - r) {
                    w->cx -= step;
                    step = 0;
                } else {
                    step -= w->cx - (w->x - r);
                    w->cx = w->x - r;
                    w->cy = w->y + r;
                    w->side = 3;
                }
                break;
            default:
                if (w->cy - step >= w->y - r) {
                    w->cy -= step;
                    step = 0;
                } else {
                    step -= w->cy - (w->y - r);
                    w->cx = w->x - r;
                    w->cy = w->y - r;
                    w->radius = r + 1;
                    w->side = 0;
                }
                break;
        }
    } while (step > 0);
}

void ChooseNearbyDestination(int x, int y, int* tx, int* ty) {
    const PlanetSector& s = PlanetSectors[x][y];
    // The neighbourhood is the wrapped 3 × 3 block, the source included. A sector strictly emptier
    // and strictly lower than the best so far starts a new list; any other sector with no more
    // people than the best joins it. The pick is random, and when nothing qualifies the source
    // itself is returned.
    const TechRow& tech = TechTable[s.tech < TechLevelCount ? s.tech : TechTop];
    uint32_t bestPopulation = s.population;
    uint32_t bestMountain = s.mountain;
    int listX[9], listY[9];
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = Wrap(x + dx, PlanetColumns), cy = Wrap(y + dy, PlanetRows);
            const PlanetSector& c = PlanetSectors[cx][cy];
            if (((tech.habitable >> c.terrain) & 1) == 0 || !CanMigrateBetween(x, y, cx, cy)) continue;
            if (c.population < bestPopulation && c.mountain < bestMountain) {
                count = 0;
                bestPopulation = c.population;
                bestMountain = c.mountain;
                listX[count] = cx;
                listY[count++] = cy;
            } else if (c.population <= bestPopulation) {
                listX[count] = cx;
                listY[count++] = cy;
            }
        }
    }
    if (count == 0) {
        *tx = x;
        *ty = y;
        return;
    }
    const int pick = RandomRange(0, count - 1);
    *tx = listX[pick];
    *ty = listY[pick];
}

void MixMigrantTenets(int sx, int sy, int tx, int ty, uint32_t amount) {
    PlanetSector& s = PlanetSectors[sx][sy];
    PlanetSector& t = PlanetSectors[tx][ty];
    int32_t* sp = SectorTenetPressure[sx][sy];
    int32_t* tp = SectorTenetPressure[tx][ty];
    // Movers are split against the target's population into whole units (ratio), which move shares
    // now, and a remainder (rem), which becomes pressure for ApplyTenetPressure. Example: 2,500
    // movers into 1,000 EMBOs give ratio 2 and rem 500, so an AAAA difference of 20 moves 10.
    const uint32_t p = t.population > 0 ? t.population : 1;
    const uint32_t rem = amount % p;
    // The ratio is kept in 16 bits; a larger one would move nothing anyway.
    const uint32_t ratio = amount / p > 0xFFFFu ? 0xFFFFu : amount / p;

    // 1: belief in a Vantrel.
    const int dA = s.AAAA - t.AAAA;
    if (dA != 0) {
        if (ratio != 0) t.AAAA = static_cast<uint8_t>(ClampAdd(t.AAAA, dA / static_cast<int>(ratio), 0, 255));
        // The source's pending pressure decays by the number of movers.
        sp[TenetAaaa] = TowardZero(sp[TenetAaaa], amount);
        tp[TenetAaaa] = Saturated32(tp[TenetAaaa] + (dA > 0 ? int64_t{rem} : -int64_t{rem}));
    }
    // 2: the two pairs, led by the member S holds more of.
    static const int Pairs[2][2] = {{TenetZur, TenetRalf}, {TenetSuma, TenetSusa}};
    for (const auto& pair : Pairs) {
        // Ties choose pair[1].
        const int a = SectorTenet(s, pair[0]) > SectorTenet(s, pair[1]) ? pair[0] : pair[1];
        const int b = a == pair[0] ? pair[1] : pair[0];
        const int d = SectorTenet(s, a) - SectorTenet(t, a);
        if (d == 0) continue;
        const int up = d > 0 ? a : b;
        const int down = d > 0 ? b : a;
        if (ratio != 0) {
            const int magnitude = d < 0 ? -d : d;
            const int room = 255 - SectorTenet(t, up);
            const int i = static_cast<int>(magnitude / ratio) < room ? static_cast<int>(magnitude / ratio) : room;
            SectorTenet(t, up) = static_cast<uint8_t>(SectorTenet(t, up) + i);
            // The down member is rewritten as the complement, so the pair still sums to 255.
            SectorTenet(t, down) = static_cast<uint8_t>(255 - SectorTenet(t, up));
        }
        // The remainder first settles the down pressure, a negative one
        // entirely (pressing down below nothing is pressing up), and the
        // rest presses up: the pair's difference grows by the remainder.
        const int64_t u = tp[down] < int64_t{rem} ? int64_t{tp[down]} : int64_t{rem};
        tp[down] = Saturated32(tp[down] - u);
        tp[up] = Saturated32(tp[up] + (int64_t{rem} - u));   // u never exceeds rem
        // The source loses pressure on whichever member has the larger pressure (pair member b on
        // a tie), by movers × rem / source population, capped at rem.
        const int m = sp[b] < sp[a] ? a : b;
        const uint64_t loss = RoundedShare(amount, rem, s.population > 0 ? s.population : 1);
        sp[m] = Saturated32(sp[m] - static_cast<int64_t>(loss < rem ? loss : rem));
    }
    // 3: the fate tenets S holds more of.
    for (int j = TenetHahaShare; j <= TenetOcraShare; ++j) {
        const int d = SectorTenet(s, j) - SectorTenet(t, j);
        if (d <= 0) continue;
        if (ratio != 0) {
            const int room = 255 - SectorTenet(t, j);
            const int n = static_cast<int>(d / static_cast<int>(ratio));
            NudgeFateTenet(tx, ty, static_cast<uint8_t>(n < room ? n : room), FateHaha + (j - TenetHahaShare));
        }
        const uint64_t share = RoundedShare(SectorTenet(s, j), rem, 255);
        tp[j] = Saturated32(tp[j] + static_cast<int64_t>(share < rem ? share : rem));
    }
}

// The budget is a quarter of the source's population, and each try offers about half of what
// remains, give or take a sixteenth. An offer is therefore below the budget, and Move never
// returns more than the offer, so the budget cannot wrap. The walk ends when the budget is spent
// or the ring passes the reach.
bool PlanetMigrationStep() {
    if (MigrationRow >= PlanetRows) MigrationRow = 0;
    if (MigrationRow == 0) std::memset(SectorMigration, 0, sizeof SectorMigration);
    const int y = MigrationRow;
    for (int x = 0; x < PlanetColumns; ++x) {
        const PlanetSector& s = PlanetSectors[x][y];
        if (s.population == 0) continue;
        const TechRow& tech = TechTable[s.tech < TechLevelCount ? s.tech : TechTop];
        const int32_t t = static_cast<int32_t>(tech.populationUnit / 3);
        if (s.population < static_cast<uint32_t>(t)) continue;
        const uint32_t own = SectorAttractiveness(x, y, x, y);
        uint32_t budget = s.population >> 2;
        int reach = 1;
        // Reach is 1 by default; coastal or edge sectors use their boat reach if it is larger, and
        // a larger flight reach overrides either.
        if (PlanetIsCoastOrEdge(x, y)) reach = tech.boatReach > 1 ? tech.boatReach : 1;
        if (tech.flightReach > reach) reach = tech.flightReach;
        reach &= 0xFF;
        MigrationWalk walk = MigrationWalkStart(x, y);
        int step = 0;
        while (budget > 0 && walk.radius <= reach) {
            MigrationWalkAdvance(&walk, step);
            int tx = Wrap(walk.cx, PlanetColumns), ty = Wrap(walk.cy, PlanetRows);
            const int32_t spread = static_cast<int32_t>(budget >> 4);
            uint32_t amount = (budget >> 1) + static_cast<uint32_t>(RandomRange(-spread, spread));
            // The step to the next target is the sum of two draws in 0..reach/2; below 2 it
            // becomes 1 with odds 1 in 21, otherwise 2. Steps are drawn before any skip, so
            // skipped targets still advance the walk.
            step = RandomRange(0, reach >> 1) + RandomRange(0, reach >> 1);
            if (step < 2) step = RandomRange(0, 10) == 0 ? 1 : 2;
            // Only a better target draws them; a source near its threshold
            // stays put. The threshold's draw is made only when the target
            // alone does not decide.
            if (SectorAttractiveness(tx, ty, x, y) >= own) continue;
            if (static_cast<int64_t>(s.population) <= t + RandomRange(-(t / 10), t / 10)) continue;
            // One try in 21 trades the ring target for a nearby sector, possibly the source
            // itself.
            if (RandomRange(0, 20) == 0) ChooseNearbyDestination(x, y, &tx, &ty);
            if (amount == 0) continue;
            amount = Move(x, y, tx, ty, amount);
            if (amount == 0) continue;
            // Only net counts change here; populations move when the growth pass applies them.
            SectorMigration[x][y].net = Saturated32(static_cast<int64_t>(SectorMigration[x][y].net) - amount);
            SectorMigration[tx][ty].net = Saturated32(static_cast<int64_t>(SectorMigration[tx][ty].net) + amount);
            budget -= amount;
        }
    }
    MigrationRow = static_cast<uint8_t>(MigrationRow + 1);
    // Returns true after the last row and rewinds to row 0.
    if (MigrationRow < PlanetRows) return false;
    MigrationRow = 0;
    return true;
}
