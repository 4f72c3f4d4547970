// The growth pass: migration and the pending pressures are applied, sectors
// invent, and after the last row the influences act and the planet's
// figures are recomputed.
#include <cstdio>

#include "sim/numbers/random.h"
#include "sim/planet/influences.h"
#include "sim/planet/planet_sector.h"
#include "sim/planet/planet_update.h"
#include "sim/seams/seams.h"
#include "sim/transit/trains.h"
#include "sim/year/scheduler.h"

namespace {

// Text appended after the invented level's name, indexed by tech level; the first and last entries
// are empty.
const char* const BreakthroughBlurbs[TechLevelCount] = {
    "",
    "  With Pottery, EMBOs can stockpile foodstuffs to guard against times of crisis, allowing more EMBOs to live "
    "in the same area.  ",
    "  Irrigation makes farms more productive, reducing food shortages and allowing cities to grow larger.  Water "
    "plants regularly, and they grow; who would've thunk?",
    "  Boating allows EMBOs to cross short distances over water.  Maybe someday we'll find the answer to that age "
    "old question, \"Daddy, is the world really as flat your head?\"",
    "  EMBOs now spend more of their time contemplating difficult, and often controversial, issues and less time "
    "fighting and bickering.",
    "  EMBOs can now build larger, sturdier vessels capable of venturing further from shore.",
    "  Giant factories spur urban job growth, attracting more and more EMBOs from rural areas into the cities.",
    "  Beep! Beep! \"Move it, buddy!\"  Transportation speed and efficiency increase dramatically, allowing EMBOs "
    "more leisure time for vacations and just plain exploring.",
    "  Medicine evolves from folklore and wives' tales into a true science increasing both the life expectancy and "
    "the quality of life for all EMBOs, achew!",
    "  No longer relegated to using the cumbersome flying snails of the past, modern EMBOs utilize large flying "
    "machines to travel across the world.",
    "  Besides making blindingly beautiful watch dials, radioactive materials make nifty energy sources that power "
    "entire cities and allow ships to stay out at sea almost indefinitely.  Don't forget to put those control rods "
    "back in!",
    "  \"Will this contraption really float?\"  EMBOs can use Gravity Control Technology to not only build some "
    "really cool flying toys but also just about any flying or floating object imaginable regardless of its size "
    "or weight, even floating cities!",
    "  Brrrr!  It can get pretty cold living on top of Mount Evertall.  Never fear, with Climate Control <TM> you "
    "too can feel just as warm and cozy on top of a mountain as you do on top of a beach.",
    "  Been planning that Arctic ski trip but shivered at the thought of year-round, sub-zero temperatures?  Well, "
    "now you can thanks to the micro-miracle of Weather Control!  Unlike Climate Control, which allows only limited "
    "control of one's environment, Weather Control gives any EMBO the ability to completely control his or her "
    "environment.  Hurry, before the polar caps melt away!",
    "",
};

// Below the top level, one of two sound series is picked at random, offset by level - 1, so level
// 1 plays the first sound of its series. The top level has its own sound and a fixed box.
void ShowBreakthrough(int level) {
    const int pick = RandomRange(0, 1);
    const uint32_t sound = level >= TechTop ? BreakthroughSoundGolf
                                            : (pick == 0 ? BreakthroughSoundFirst : BreakthroughSoundSecond) + level - 1;
    SimAudio.loadSound(sound);
    SimAudio.playSound(sound, 1);
    if (level >= TechTop) {
        SimDialogs.messageBox("Scientific Breakthrough!",
                              "The EMBOs have just discovered the pinnacle of scientic and social achievement; a "
                              "discovery so vast in scope that it defies description.\nSire, the EMBOs have "
                              "discovered Advanced Golf!!",
                              "SWING!", SimBoxTimeoutMs);
        return;
    }
    char text[1024];
    std::snprintf(text, sizeof text,
                  "EMBOs invent %s!%s\n\nPeople rejoice as news of this discovery spreads.  This scientific "
                  "breakthrough has an immediate and profound effect on the everyday lives of many EMBOs.  Its "
                  "effects will be felt for hundreds of years.  \n\nWhat will those zany EMBOs discover next?",
                  TechLevelNames[level], BreakthroughBlurbs[level]);
    SimDialogs.messageBox("Scientific Breakthrough!", text, "Beats me!", SimBoxTimeoutMs);
}

// The sum is formed in 64 bits and clamped to the int32 range, so the sin sums and pressures stick
// at their limits instead of wrapping.
int32_t SaturatingAdd32(int32_t a, int64_t b) {
    const int64_t v = a + b;
    return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

uint32_t SaturatingAddU32(uint32_t a, uint64_t b) {
    const uint64_t v = a + b;
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

// The invention test of a sector below the top level.
bool Invents(const PlanetSector& s) {
    // Invention needs the year to pass a threshold of about 1000 × (tech + 1), jittered by up to
    // 13 - tech per thousand. It also needs a population above a quarter of the level's
    // populationUnit, give or take 2%, less twice the years past that threshold and floored at 0.
    // Example: tech 2 with a threshold of 3000 in year 3100 lowers the need by 200.
    const int tech = s.tech;
    const int64_t u = TechTable[tech].populationUnit / 4;
    const int64_t threshold = (1000 + static_cast<int64_t>(RandomRange(tech - 13, 13 - tech))) * (tech + 1);
    if (threshold >= static_cast<int64_t>(GameYear)) return false;
    int64_t needed = u + RandomRange(static_cast<int32_t>(-(u / 50)), static_cast<int32_t>(u / 50)) -
                     2 * (static_cast<int64_t>(GameYear) - threshold);
    if (needed < 0) needed = 0;
    return s.population > needed;
}

// Pressures are applied first, then the sin shift for the tech the migrants bring, then the rates,
// then the pass's net migration (clamped to 0..4,294,967,295). Invention is tested last.
void GrowSector(int x, int y, int reincarnationShift) {
    PlanetSector& s = PlanetSectors[x][y];
    const SectorMigrationEntry flow = SectorMigration[x][y];
    const uint32_t gain = flow.techGain;
    const int newTech = static_cast<int>(s.tech + (gain < TechTop ? gain : TechTop));
    ApplyTenetPressure(x, y);
    ApplySinPressure(x, y, s.tech, newTech);
    SetSectorRates(x, y);
    int64_t p = static_cast<int64_t>(s.population) + flow.net;
    s.population = static_cast<uint32_t>(p < 0 ? 0 : p > 0xFFFFFFFFll ? 0xFFFFFFFFll : p);
    if (s.population == 0) {
        // An emptied sector is reset and adds nothing to this pass's sums.
        PlanetInitSector(x, y, false);
        return;
    }
    if (reincarnationShift != 0) {
        // RALF is rewritten so the pair still sums to 255.
        s.ZUR = static_cast<uint8_t>(ClampAdd(s.ZUR, reincarnationShift, 0, 255));
        s.RALF = static_cast<uint8_t>(255 - s.ZUR);
    }
    // The sums are weighted by whole thousands, so sectors under 1,000 EMBOs count toward neither
    // the sin averages nor PopulationThousands.
    const uint32_t k = s.population / 1000u;
    if (k != 0) {
        for (int i = 0; i < 7; ++i) SinBalanceSums[i] = SaturatingAdd32(SinBalanceSums[i], int64_t{s.balance[i]} * k);
        PopulationThousands = SaturatingAddU32(PopulationThousands, k);
    }
    if (PlanetIsCoastOrEdge(x, y)) CoastalPopulation = SaturatingAddU32(CoastalPopulation, s.population);
    if (s.tech >= TechTop) return;
    // An invention raises the tech by exactly one and drops the tech gain migrants brought this
    // pass. Without one, that gain is added, capped at TechTop.
    if (Invents(s)) {
        s.tech = static_cast<uint8_t>(s.tech + 1);
        LastBreakthroughYear = GameYear;
        // Only one box is shown per pass, because BreakthroughShown is cleared at row 0. While
        // announcements are unchecked, the level is still recorded but the flag stays clear.
        if (!Planet.BreakthroughShown && s.tech > HighestTechLevel) {
            HighestTechLevel = s.tech;
            if (SimWindows.menuItemChecked(MenuTechnologyAnnouncements)) {
                ShowBreakthrough(s.tech);
                Planet.BreakthroughShown = 1;
            }
        }
    } else {
        const uint32_t room = static_cast<uint32_t>(TechTop - s.tech);
        s.tech = static_cast<uint8_t>(s.tech + (gain < room ? gain : room));
    }
    if (s.tech > HighestTechLevel) HighestTechLevel = s.tech;
}

// LastReincarnationLog is saved here, so the next pass's shift is only the change since this pass.
void FinishGrowth() {
    GrowthRow = 0;
    LastReincarnationLog = ReincarnationLog;
    ApplySinInfluences();
    ApplyTenetInfluences();
    ApplyTechInfluences();
    FindSinLeaders();
    // Forcing at least 1 avoids dividing by zero on an empty planet. Example: a sum of 12,000 over
    // 300 thousand EMBOs averages 40.
    if (PopulationThousands == 0) PopulationThousands = 1;
    for (int k = 0; k < 7; ++k) {
        const int32_t a = SinBalanceSums[k] / static_cast<int64_t>(PopulationThousands);
        AverageSinBalance[k] = static_cast<int8_t>(a < -128 ? -128 : a > 127 ? 127 : a);
    }
    SimWindows.planetviewRedraw(0);
}

}  // namespace

// The trip time less 250, read as signed 16 bits; the result is how many divisions by 3 bring it
// to 0, with its sign. Example: 290 gives 40, 13, 4, 1, 0, so 4; 240 gives -10, -3, -1, 0, so -3;
// 250 gives 0.
int16_t ReincarnationLogFor(uint16_t averageTripTime) {
    int v = static_cast<int16_t>(static_cast<uint16_t>(averageTripTime - 250));
    int count = 0;
    const bool negative = v < 0;
    while (v != 0) {
        v /= 3;
        ++count;
    }
    return static_cast<int16_t>(negative ? -count : count);
}

// Handles one row per call and returns true after the last row, once FinishGrowth has run. Row 0
// resets the accumulators. The shift stays the same for every row of a pass, because both logs
// change only at row 0 and in FinishGrowth.
bool PlanetGrowthStep() {
    if (GrowthRow >= PlanetRows) GrowthRow = 0;
    if (GrowthRow == 0) {
        ReincarnationLog = ReincarnationLogFor(AverageTripTime);
        CoastalPopulation = 0;
        for (int32_t& sum : SinBalanceSums) sum = 0;
        PopulationThousands = 0;
        Planet.BreakthroughShown = 0;
    }
    const int y = GrowthRow;
    const int shift = ReincarnationLog - LastReincarnationLog;
    for (int x = 0; x < PlanetColumns; ++x) GrowSector(x, y, shift);
    GrowthRow = static_cast<uint8_t>(GrowthRow + 1);
    if (GrowthRow < PlanetRows) return false;
    FinishGrowth();
    return true;
}

// ---------------------------------------------------------------- pressures

void ApplyTenetPressure(int x, int y) {
    PlanetSector& s = PlanetSectors[x][y];
    if (s.population == 0) return;
    int32_t* pressure = SectorTenetPressure[x][y];
    const int64_t p = s.population;
    if (pressure[TenetAaaa] != 0) {
        const int64_t q = pressure[TenetAaaa] / p;
        if (q != 0) {
            const int64_t v = s.AAAA + q;
            s.AAAA = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            pressure[TenetAaaa] = 0;
        }
    }
    static const int Pairs[2][2] = {{TenetZur, TenetRalf}, {TenetSuma, TenetSusa}};
    for (const auto& pair : Pairs) {
        // The member with the larger pressure moves up and the other moves down by the same
        // amount, so the pair keeps its sum of 255. Only the winner's pressure is cleared.
        if (pressure[pair[0]] == 0 && pressure[pair[1]] == 0) continue;
        const int up = pressure[pair[0]] > pressure[pair[1]] ? pair[0] : pair[1];
        const int down = up == pair[0] ? pair[1] : pair[0];
        const int64_t q = pressure[up] / p;
        if (q == 0) continue;
        uint8_t& upShare = SectorTenet(s, up);
        uint8_t& downShare = SectorTenet(s, down);
        // The move keeps both shares within 0..255.
        int64_t i = q < 255 - upShare ? q : 255 - upShare;
        if (i > downShare) i = downShare;
        if (i < -static_cast<int64_t>(upShare)) i = -static_cast<int64_t>(upShare);
        if (i < downShare - 255) i = downShare - 255;
        upShare = static_cast<uint8_t>(upShare + i);
        downShare = static_cast<uint8_t>(downShare - i);
        pressure[up] = 0;
    }
    // The four pressures from TenetHahaShare onward map, in order, onto FateHaha onward.
    for (int f = 0; f < 4; ++f) {
        int32_t& fp = pressure[TenetHahaShare + f];
        const int64_t q = fp / p;
        if (q == 0) continue;
        // A nudge is a share: 0..255.
        NudgeFateTenet(x, y, static_cast<uint8_t>(q < 0 ? 0 : q > 255 ? 255 : q), FateHaha + f);
        fp = 0;
    }
}

void ApplySinPressure(int x, int y, int oldTech, int newTech) {
    PlanetSector& s = PlanetSectors[x][y];
    if (s.population == 0) return;
    // The shift sums the TechSinShift rows above the lower tech up to the higher one; it is added
    // when the tech rises and subtracted when it falls. Example: going from 2 to 4 adds rows 3 and
    // 4.
    const int low = oldTech < newTech ? oldTech : newTech;
    const int high = oldTech < newTech ? newTech : oldTech;
    int sum[7] = {};
    for (int row = low + 1; row <= high && row <= TechTop; ++row) {
        if (row < 0) continue;
        for (int k = 0; k < 7; ++k) sum[k] += TechSinShift[row][k];
    }
    for (int k = 0; k < 7; ++k) {
        s.balance[k] = static_cast<int8_t>(ClampAdd(s.balance[k], newTech > oldTech ? sum[k] : -sum[k], -128, 127));
    }
    int32_t* pressure = SectorSinPressure[x][y];
    const int64_t p = s.population;
    for (int k = 0; k < 7; ++k) {
        if (pressure[k] == 0) continue;
        const int64_t q = pressure[k] / p;
        if (q == 0) continue;
        const int before = s.balance[k];
        s.balance[k] = static_cast<int8_t>(ClampAdd(before, static_cast<int32_t>(q < INT32_MIN ? INT32_MIN : q > INT32_MAX ? INT32_MAX : q), -128, 127));
        // What the clamp refused stays pending.
        pressure[k] = SaturatingAdd32(pressure[k], -p * (s.balance[k] - before));
    }
}
