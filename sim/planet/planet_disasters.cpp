#include "sim/planet/planet_disasters.h"

#include <initializer_list>

#include "sim/numbers/random.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/planet/planet_update.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

const PlanetDisasterTypeRow PlanetDisasterType[PlanetDisasterTypeCount] = {
    {0, 12, 0, 100},  // 0 coastal flood
    {0, 0, 4, 20},    // 1 asteroid
    {0, 0, 6, 25},    // 2 plague
    {0, 2, 2, 15},    // 3 tribal conflict
    {3, 4, 4, 15},    // 4 empire seeks expansion
    {5, 6, 3, 20},    // 5 crusade
    {7, 10, 4, 20},   // 6 war
    {10, 11, 5, 20},  // 7 nuclear holocaust
    {11, 0, 7, 20},   // 8 senate's war
    {11, 0, 0, 60},   // 9 gravity
};

namespace {

const uint8_t FloodedBit = 0x01;
const uint8_t MountainTakenBit = 0x80;
const uint32_t SurvivorsPerSector = 200;
const int RecessionYears = 40;
const int WarYears = 100;
const int RandomDisasterYears = 250;
const int SectorDraws = 100;
// The Flood's batch counts at most this many EMBOs (1000 x 2^32).
const int64_t FloodBatchPopulationCap = int64_t(1000) << 32;
// Rows where the Flood looks for a mountain when nobody lived on one.
const int SurvivorRowFirst = 5, SurvivorRowLast = 26;

// The dead of one sector: limited to what DeathsThisYear can still hold,
// added to it and to the disaster's total, and judged in draws of `batch`.
void CountAndJudge(int x, int y, uint32_t killed, uint32_t batch, uint32_t* total) {
    if (killed > 0xFFFFFFFFu - DeathsThisYear) killed = 0xFFFFFFFFu - DeathsThisYear;
    DeathsThisYear += killed;
    *total = killed > 0xFFFFFFFFu - *total ? 0xFFFFFFFFu : *total + killed;
    HandDeadToJudgement(SelectedView(), x, y, killed, batch);
}

// Counts the sectors worked and keeps the user interface alive every
// `every` of them.
struct Pacer {
    int every;
    int count = 0;
    void Step() {
        if (++count % every == 0) SimPlanetDisaster.pumpStep();
    }
};

bool IsLand(int x, int y) { return PlanetSectors[x][y].terrain == TerrainLand; }
bool OpenOcean(int x, int y) {
    const PlanetSector& s = PlanetSectors[x][y];
    return s.terrain == TerrainOcean && s.devastation == 0;
}

void RedrawMaskCell(int x, int y) {
    ClearMaskCell(x, y);
    PlanetMaskDrawSector(PlanetLandMask, x, y, MaskWidth);
}

// The years since the last disaster have reached `years` give or take
// `spread` (one draw of the generator).
bool YearsPassed(int years, int spread) {
    return int64_t(GameYear) >= int64_t(LastDisasterYear) + years + RandomRange(-spread, spread);
}

void Recede() {
    for (auto& column : PlanetSectors) {
        for (PlanetSector& s : column) {
            if (s.devastation == 0) continue;
            if (s.devastation & MountainTakenBit) ++s.mountain;
            s.devastation = 0;
            s.terrain = TerrainLand;
        }
    }
    PlanetMaskClear();
    PlanetMaskRebuild();
    SimWindows.planetviewRedraw(1);
    PlanetDisasterState = PlanetDisasterNone;
}

// The sin whose leader a war strikes: the one of Avarice and Envy whose
// lowest balance is strictly lower than the other two, else Wrath.
int WarSin() {
    const int a = SinLeader[SinAvarice].balance, e = SinLeader[SinEnvy].balance, w = SinLeader[SinWrath].balance;
    if (a < e && a < w) return SinAvarice;
    if (e < a && e < w) return SinEnvy;
    return SinWrath;
}

// The first of the war types allowed at `tech`, fiercest first.
int WarType(int tech) {
    for (int type = DisasterSenateWar; type >= DisasterTribalConflict; --type) {
        if (DisasterAllowedAtTech(type, tech)) return type;
    }
    return DisasterTribalConflict;
}

uint32_t CoastalFlood() {
    const uint32_t batch = CoastalPopulation / JudgementBatchDeaths + 1;
    uint32_t total = 0;
    Pacer pacer{FloodPumpSectors};
    auto wipe = [&](int x, int y) {
        pacer.Step();
        if (const uint32_t p = WipeSector(x, y); p != 0) CountAndJudge(x, y, p, batch, &total);
    };
    for (int x : {0, PlanetColumns - 1}) {
        for (int y = 0; y < PlanetRows; ++y) {
            if (IsLand(x, y)) wipe(x, y);
        }
    }
    for (int x = 1; x < PlanetColumns - 1; ++x) {
        for (int y = 1; y < PlanetRows - 1; ++y) {
            if (IsLand(x, y) && (OpenOcean(x, y - 1) || OpenOcean(x, y + 1))) wipe(x, y);
        }
    }
    for (int x = 1; x < PlanetColumns - 1; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            if (IsLand(x, y) && (OpenOcean(x - 1, y) || OpenOcean(x + 1, y))) wipe(x, y);
        }
    }
    // The coastlines around the flooded sectors are drawn again.
    for (int x = 1; x < PlanetColumns - 1; ++x) {
        for (int y = 1; y < PlanetRows - 1; ++y) {
            if (PlanetSectors[x][y].devastation == 0) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if ((dx != 0 || dy != 0) && PlanetSectors[x + dx][y + dy].terrain != TerrainOcean) {
                        RedrawMaskCell(x + dx, y + dy);
                    }
                }
            }
        }
    }
    SimWindows.planetviewRedraw(1);
    SimAudio.playSound(SoundPlanetDisaster, 1);
    SimPlanetDisaster.report(DisasterCoastalFlood, total);
    return total;
}

void LowerTech(PlanetSector& s, int by) { s.tech = static_cast<uint8_t>(s.tech > by ? s.tech - by : 0); }

// What an asteroid, a nuclear holocaust or the senate's war does to the
// struck sector itself.
void StrikeSector(int type, int x, int y, uint32_t* total) {
    PlanetSector& s = PlanetSectors[x][y];
    if (type == DisasterAsteroid) {
        uint32_t killed;
        if (MoneyGreater(WorldPopulationLastYear.high, WorldPopulationLastYear.low, 0, s.population)) {
            killed = s.population;
            PlanetInitSector(x, y, false);
        } else {
            killed = s.population >> 1;
            s.population -= killed;
        }
        s.tech = 0;
        // Judged like the year's deaths: a crowded sector struck after a year
        // with next to no deaths is judged in bounded draws.
        const uint32_t soFar = killed > 0xFFFFFFFFu - DeathsThisYear ? 0xFFFFFFFFu : DeathsThisYear + killed;
        CountAndJudge(x, y, killed, JudgementSoulsPerDraw(soFar), total);
        if (s.mountain != 0) {
            s.mountain = static_cast<uint8_t>(s.mountain - RandomRange(0, 1));
            RedrawMaskCell(x, y);
        }
    } else if (type == DisasterNuclearHolocaust) {
        LowerTech(s, RandomRange(0, 1));
    } else if (type == DisasterSenateWar) {
        LowerTech(s, RandomRange(1, 3));
    }
}

void DamageArea(int type, int cx, int cy, uint32_t* total) {
    const int radius = PlanetDisasterType[type].radius;
    const uint32_t percent = PlanetDisasterType[type].percent;
    auto wrapX = [](int x) { return (x % PlanetColumns + PlanetColumns) % PlanetColumns; };
    auto wrapY = [](int y) { return (y % PlanetRows + PlanetRows) % PlanetRows; };
    uint64_t people = 0;
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) people += PlanetSectors[wrapX(cx + dx)][wrapY(cy + dy)].population;
    }
    const uint64_t batch = people / JudgementBatchDeaths + 1;
    const uint32_t judgedBatch = batch > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(batch);
    Pacer pacer{AreaPumpSectors};
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            const int x = wrapX(cx + dx), y = wrapY(cy + dy);
            PlanetSector& s = PlanetSectors[x][y];
            pacer.Step();
            if (s.population == 0) continue;
            uint32_t k = (s.population / 100) * percent;
            if (k == 0) k = 1;
            if (k > s.population) k = s.population;
            s.population -= k;
            for (int32_t& v : SectorSinPressure[x][y]) v -= (v / 100) * int32_t(percent);
            for (int32_t& v : SectorTenetPressure[x][y]) v -= (v / 100) * int32_t(percent);
            CountAndJudge(x, y, k, judgedBatch, total);
            if (type == DisasterNuclearHolocaust) LowerTech(s, RandomRange(0, 1));
            if (type == DisasterSenateWar) LowerTech(s, RandomRange(0, 20) / 10);
        }
    }
}

}  // namespace

uint32_t PlanetDisasterStrike(int type, int x, int y) {
    PlanetDisasterState = static_cast<uint8_t>(type);
    LastDisasterYear = GameYear;
    if (type == DisasterCoastalFlood) return CoastalFlood();
    uint32_t total = 0;
    StrikeSector(type, x, y, &total);
    DamageArea(type, x, y, &total);
    if (total == 0) return 0;
    SimWindows.planetviewCenterOnSector(x, y);
    SimWindows.planetviewReleaseModeButtons();
    SimWindows.planetviewDrawLegend();
    SimWindows.planetviewRedraw(1);
    SimAudio.playSound(SoundPlanetDisaster, 1);
    SimPlanetDisaster.report(type, total);
    return total;
}

namespace {

// A sector of rows 5..26 (x outer) for which `pick` holds, or -1.
template <typename Pick>
int FirstSurvivorRowSector(Pick pick) {
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = SurvivorRowFirst; y <= SurvivorRowLast; ++y) {
            if (pick(PlanetSectors[x][y])) return x * PlanetRows + y;
        }
    }
    return -1;
}

}  // namespace

bool DisasterAllowedAtTech(int type, int tech) {
    const PlanetDisasterTypeRow& row = PlanetDisasterType[type];
    return row.lowestTech <= tech && (row.highestTech == 0 || tech <= row.highestTech);
}

int32_t SinWarPressure() {
    struct Part {
        int kind, divisor;
    };
    int32_t p = 0;
    for (const Part part : {Part{SinAvarice, 12}, Part{SinEnvy, 12}, Part{SinWrath, 6}}) {
        const int a = AverageSinBalance[part.kind];
        if (a < -31) p += -(a / part.divisor);
        else if (a > 31) p += -((a >> 1) / part.divisor);
    }
    return p;
}

int ChooseDisasterType(int x, int y) {
    const PlanetSector& s = PlanetSectors[x][y];
    int allowed[PlanetDisasterTypeCount];
    int n = 0;
    for (int type = 0; type < PlanetDisasterTypeCount; ++type) {
        if (DisasterAllowedAtTech(type, s.tech)) allowed[n++] = type;
    }
    if (n == 0) return DisasterAsteroid;   // not reached: types 1 and 2 suit every tech
    const int w = s.balance[SinWrath];
    int32_t total = 20 * n;
    for (int i = n - 1; i >= 1; --i) {
        const int type = allowed[i];
        int32_t weight = 20;
        if (type >= 3 && type <= 8) {
            if (w >= 0) {
                weight = 20 - (w + 1) / 4;
                if (weight < 0) weight = RandomRange(0, 1);
            } else {
                weight = 18 - (w + 1) / 8;
            }
        }
        if (RandomRange(0, total) < weight) return type;
        total -= 20;
    }
    return allowed[0];
}

uint32_t WipeSector(int x, int y) {
    PlanetSector& s = PlanetSectors[x][y];
    if (s.devastation != 0 || s.terrain != TerrainLand) return 0;
    const uint32_t p = s.population;
    PlanetInitSector(x, y, false);
    s.tech = 0;
    s.devastation = FloodedBit;
    if (s.mountain != 0) {
        s.devastation |= MountainTakenBit;
        --s.mountain;
    }
    if (s.mountain == 0) s.terrain = TerrainOcean;
    return p;
}

uint32_t PlanetDisasterTick() {
    // 1: last time's flood recedes.
    if (PlanetDisasterState == DisasterCoastalFlood ||
        (PlanetDisasterState == PlanetDisasterFlood && YearsPassed(RecessionYears, 4))) {
        Recede();
        return 0;
    }
    // 2: the planet's sins may start a war.
    int type = -1, x = 0, y = 0;
    if (YearsPassed(WarYears, 10)) {
        const int32_t p = SinWarPressure();
        if (p > 0 && RandomRange(0, 100) <= p) {
            const SinLeaderEntry& leader = SinLeader[WarSin()];
            x = static_cast<int>(leader.x % PlanetColumns);
            y = static_cast<int>(leader.y % PlanetRows);
            if (PlanetSectors[x][y].population == 0) return 0;
            type = WarType(PlanetSectors[x][y].tech);
        }
    }
    // 3: nothing strikes while the last report still plays.
    if (SimPlanetDisaster.playing()) return 0;
    // 4: otherwise a random disaster, now and then.
    if (type < 0) {
        if (!YearsPassed(RandomDisasterYears, 20)) return 0;
        bool found = false;
        for (int draw = 0; draw < SectorDraws && !found; ++draw) {
            x = RandomRange(0, PlanetColumns - 1);
            y = RandomRange(0, PlanetRows - 1);
            found = PlanetSectors[x][y].population != 0;
        }
        if (!found) return 0;
        type = ChooseDisasterType(x, y);
    }
    return PlanetDisasterStrike(type, x, y);
}

uint32_t TheFlood() {
    SimDialogs.messageBox("Here it comes!",
                          "'And yea, verily, the EMBOs of the planet were naughty in the sight of the Powers That Be.  "
                          "And the Powers That Be unleashed a mighty flood upon the EMBOs, which smote them real good, "
                          "except for a few smartypants EMBOs who figured out how to build a boat.",
                          "Splash!", SimBoxTimeoutMs);
    SimPlanetDisaster.setBusyCursor(1);
    PlanetDisasterState = PlanetDisasterFlood;
    int64_t people = MoneyToInt64(WorldPopulation);
    if (people > FloodBatchPopulationCap) people = FloodBatchPopulationCap;
    if (people < 0) people = 0;
    const uint32_t batch = static_cast<uint32_t>(people / JudgementBatchDeaths + 1);

    uint32_t total = 0, survivors = 0;
    int mountainBest = -1, landBest = -1;
    uint32_t mountainPeople = 0, landPeople = 0;
    Pacer pacer{FloodPumpSectors};
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            PlanetSector& s = PlanetSectors[x][y];
            pacer.Step();
            if (s.terrain == TerrainLand && s.population > landPeople) {
                landPeople = s.population;
                landBest = x * PlanetRows + y;
            }
            if (s.mountain != 0 && s.population > mountainPeople) {
                mountainPeople = s.population;
                mountainBest = x * PlanetRows + y;
            }
            uint32_t killed = WipeSector(x, y);
            if (killed >= SurvivorsPerSector) {
                survivors = survivors > 0xFFFFFFFFu - SurvivorsPerSector ? 0xFFFFFFFFu : survivors + SurvivorsPerSector;
                killed -= SurvivorsPerSector;
            }
            if (killed != 0) CountAndJudge(x, y, killed, batch, &total);
            s.population = 0;
        }
    }
    // The survivors' sector: the most populous mountain, else the first
    // sector of the middle rows still holding a mountain. When the floods
    // have worn every mountain there away, the survivors' boat lands where
    // the most EMBOs lived on land, else on the first former land of the
    // middle rows, else on the equator: exactly one sector is theirs.
    int home = mountainBest;
    if (home < 0) home = FirstSurvivorRowSector([](const PlanetSector& s) { return s.mountain != 0; });
    if (home < 0) home = landBest;
    if (home < 0) home = FirstSurvivorRowSector([](const PlanetSector& s) { return (s.devastation & FloodedBit) != 0; });
    if (home < 0) home = (PlanetColumns / 2) * PlanetRows + PlanetRows / 2;
    const int hx = home / PlanetRows, hy = home % PlanetRows;
    PlanetSector& h = PlanetSectors[hx][hy];
    h.tech = 0;
    PlanetInitSector(hx, hy, false);
    h.population = survivors;
    for (int8_t& b : h.balance) b = static_cast<int8_t>(RandomRange(0, 32) + RandomRange(0, 32));
    h.devastation &= static_cast<uint8_t>(~MountainTakenBit);
    h.terrain = TerrainLand;

    SimWindows.planetviewRedraw(1);
    SimPlanetDisaster.setBusyCursor(0);
    SimAudio.playSound(SoundTheFlood, 1);
    SimPlanetDisaster.report(PlanetDisasterFlood, total);
    return total;
}
