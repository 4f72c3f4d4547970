// The deaths pass: each sector's EMBOs are born and die, the dead pay off
// the Hell loans' garnish and are handed to judgement by belief group.
#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/planet/planet_update.h"
#include "sim/souls/judgement.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"

namespace {

const int LustKind = 4;

// (rate x p / 255) >> 5; with p / 255 multiplied instead when the product
// would pass 32 bits.
uint32_t YearlyShare(uint32_t rate, uint32_t p) {
    const uint64_t product = static_cast<uint64_t>(rate) * p;
    const uint64_t share = product > 0xFFFFFFFFu ? static_cast<uint64_t>(p / 255u) * rate : product / 255u;
    const uint64_t v = share >> 5;
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

}  // namespace

// A year whose deaths so far pass JudgementDeathsGrowth times last year's
// (a loaded world with a crowded planet and next to no deaths last year)
// counts from those instead of last year's: it would otherwise draw once for
// every soul, billions of draws, and the year would not end. The draws of
// any year stay bounded; a world whose deaths grow slower than that draws
// exactly as before.
uint32_t JudgementSoulsPerDraw(uint32_t deathsSoFar) {
    const uint32_t grown = deathsSoFar / JudgementDeathsGrowth;
    const uint32_t deaths = grown > DeathsLastYear ? grown : DeathsLastYear;
    return deaths / JudgementBatchDeaths + 1;
}

uint32_t SectorBirthsAndDeaths(int x, int y) {
    PlanetSector& s = PlanetSectors[x][y];
    uint32_t p = s.population;
    if (p == 0) return 0;
    const uint32_t b = s.birthRate, r = s.deathRate;
    // Extra births for lust.
    uint32_t e = 0;
    if (s.balance[LustKind] < 0) {
        const uint32_t spread = b > r ? (b - r) >> 2 : 0;
        e = MulDivRound(static_cast<uint32_t>(-s.balance[LustKind]), 128, spread);
        if (e < 2) e = 1;
        if (e > 4) e = 5;
    }
    const uint32_t deaths0 = YearlyShare(r, p);
    uint32_t births = SaturatingAdd(YearlyShare(b, p), YearlyShare(e, p));
    uint32_t deaths = deaths0;
    if (births == 0 && deaths == 0) {
        if (RandomRange(0, static_cast<int32_t>(r + b) - 1) < static_cast<int32_t>(b)) {
            births = 1;
        } else {
            deaths = 1;
        }
    }
    if (births >= deaths) {
        if (births == deaths) births = SaturatingAdd(births, static_cast<uint32_t>(RandomRange(0, static_cast<int32_t>(p >> 8))));
        p = SaturatingAdd(p, births - deaths);
    } else {
        p = deaths - births > p ? 0 : p - (deaths - births);
    }
    s.population = p;
    MoneyAdd(&WorldPopulation, p);
    return deaths;
}

void HandDeadToJudgement(MapView*, int x, int y, uint32_t dead, uint32_t batch) {
    if (dead == 0) return;
    if (batch == 0) batch = 1;
    const PlanetSector& s = PlanetSectors[x][y];
    for (int g = 0; g < 16; ++g) {
        const uint32_t share = s.groupShare[g];
        if (share == 0) continue;
        uint32_t n = ScaleClamped(share, 255, dead);
        if (n == 0 && share > static_cast<uint32_t>(RandomRange(0, 255))) n = 1;
        if (n == 0) continue;
        const uint32_t q = n / batch, m = n % batch;
        if (m != 0) {
            JudgeSouls(x, y, g, m, q + 1);
            if (q != 0) JudgeSouls(x, y, g, batch - m, q);
        } else {
            JudgeSouls(x, y, g, batch, q);
        }
    }
}

bool PlanetDeathsStep(MapView* view) {
    const int first = PlanetSectorCursorValid(PlanetSectorCursor) ? PlanetSectorCursor : 0;
    const int end = first + DeathsSliceSectors < PlanetSectorCount ? first + DeathsSliceSectors : PlanetSectorCount;
    for (int i = first; i < end; ++i) {
        const int x = i >> 5, y = i & 31;
        uint32_t dead = SectorBirthsAndDeaths(x, y);
        // The dead pay off the defaulted Hell loans first; they are still judged.
        if (LoanGarnish != 0) {
            const uint32_t g = dead < LoanGarnish ? dead : LoanGarnish;
            LoanGarnish -= g;
            GarnishedSouls = SaturatingAdd(GarnishedSouls, g);
        }
        if (dead == 0) continue;
        if (dead > 0xFFFFFFFFu - DeathsThisYear) dead = 0xFFFFFFFFu - DeathsThisYear;
        DeathsThisYear += dead;
        HandDeadToJudgement(view, x, y, dead, JudgementSoulsPerDraw(DeathsThisYear));
    }
    PlanetSectorCursor = end;
    if (end < PlanetSectorCount) return false;
    PlanetSectorCursor = 0;
    return true;
}
