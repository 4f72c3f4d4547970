#include "tests/sim/sim_harness.h"

#include <cstdio>
#include <cstring>

#include "host/headless.h"
#include "platform/shell.h"
#include "sim/game_tables.h"
#include "sim/judgement.h"
#include "sim/money.h"
#include "sim/passes.h"
#include "sim/realm.h"
#include "sim/scheduler.h"
#include "sim/seams.h"
#include "sim/sim.h"
#include "sim/world_model.h"
#include "sim/world_scalars.h"

SimHarness* Harness = nullptr;

namespace {

// Slices taken so far by each sliced stand-in.
enum { Totals, Deaths, Migration, Growth, Outflow, Road, Realm, SlicedCount };
int SlicesTaken[SlicedCount];

// Each record is the current phase followed by the pass name, such as "30 planetTotals", so tests
// can check the phase each pass ran in; nothing is kept unless keepRecords is set.
void Log(const char* pass) {
    if (!Harness->keepRecords) return;
    Harness->calls.push_back(std::to_string(SimPhaseVar) + " " + pass);
}

// One slice of a sliced stand-in: true on its last.
bool Slice(int which, int needed, const char* name) {
    Log(name);
    // With needed 3 the calls return false, false, true, and the counter goes back to 0 so the
    // fourth call starts a new round; a needed of 0 or 1 finishes on every call.
    if (++SlicesTaken[which] < needed) return false;
    SlicesTaken[which] = 0;
    return true;
}

bool StandInTotals() { return Slice(Totals, Harness->totalsSlices, "planetTotals"); }

bool StandInDeaths(MapView*) {
    // The configured dead are judged only on the finishing slice, so a pass of several slices
    // judges them once per round.
    if (!Slice(Deaths, Harness->deathsSlices, "planetDeaths")) return false;
    for (const HarnessDead& d : Harness->dead) JudgeSouls(d.x, d.y, d.group, d.souls, d.batches);
    GarnishedSouls += Harness->garnished;
    return true;
}

bool StandInMigration() { return Slice(Migration, Harness->migrationSlices, "planetMigration"); }
bool StandInGrowth() { return Slice(Growth, Harness->growthSlices, "planetGrowth"); }

bool StandInOutflow() {
    // Heaven and Hell share one counter here, so slices taken on either plane count toward
    // outflowSlices.
    if (!Slice(Outflow, Harness->outflowSlices, CurPlane == PlaneHeaven ? "outflow Heaven" : "outflow Hell")) {
        return false;
    }
    if (Harness->drawDown) {
        for (auto& byKind : CurRealm->SoulsPlaced) {
            // Marks a quarter of each placed set's total, rounded down, as pending before
            // DrawDownBuckets runs: a total of 10 gives 2.
            for (SoulBucket& set : byKind) set.pending = set.total / 4;
        }
        DrawDownBuckets();
    }
    return true;
}

bool StandInRoad(Window*, MapView*) {
    if (!Slice(Road, Harness->roadSlices, CurPlane == PlaneHeaven ? "road Heaven" : "road Hell")) return false;
    CurRealm->LostSouls += Harness->lostSouls;
    LostSoulsYear += Harness->lostSouls;
    if (Harness->settleArrivals) {
        // Moves every soul on its way into the placed set of the same kind and group, bucket by
        // bucket, and adds the moved total to TotalSouls, so each set's buckets still sum to its
        // total for the year-end check.
        for (int k = 0; k < SinKindCount; ++k) {
            for (int g = 0; g < BeliefGroupCount; ++g) {
                SoulBucket& from = CurRealm->SoulsOnTheirWay[k][g];
                SoulBucket& to = CurRealm->SoulsPlaced[k][g];
                for (int i = 0; i < SoulBucketCount; ++i) {
                    to.buckets[i] += from.buckets[i];
                    from.buckets[i] = 0;
                }
                to.total += from.total;
                CurRealm->TotalSouls += from.total;
                from.total = 0;
            }
        }
    }
    return true;
}

bool StandInRealm(Window*, MapView*) {
    if (!Slice(Realm, Harness->realmSlices, CurPlane == PlaneHeaven ? "realm Heaven" : "realm Hell")) return false;
    // Wages leave Pennies and join YearSpending together, so the year-end balance check still
    // holds.
    CurRealm->Wages = Harness->wages;
    MoneySub(&Pennies, Harness->wages);
    YearSpending += Harness->wages;
    return true;
}

void StandInGateArrivals() {
    Log(CurPlane == PlaneHeaven ? "gates Heaven" : "gates Hell");
    GateIncomeSouls += Harness->gateSouls;
    CurRealm->IncomeCount += Harness->gateSouls;
}

void StandInStartDoom() {
    Log("startDoom");
    ++Harness->startDoomCalls;
    // Only the first doom sweep gets a plane; tests count the calls through startDoomCalls.
    DoomSweeps[0].plane = PlaneHeaven;
}

void StandInSiphonPass() { Log(CurPlane == PlaneHeaven ? "siphons Heaven" : "siphons Hell"); }

// Hooked as drawYear; records the phase current at the call along with the headless clock's ticks.
void RecordPhaseMove() {
    if (!Harness->keepRecords) return;
    Harness->phaseMoves.push_back(SimPhaseVar);
    Harness->phaseMoveTimes.push_back(HostTicks());
}

// The year-end check, run where the graphs take the year (before the
// accounts are cleared).
void CheckYearEnd() {
    HarnessYearEnd e;
    e.year = GameYear;
    e.penniesBefore = Harness->lastPennies;
    e.penniesAfter = MoneyToInt64(Pennies);
    e.income = YearIncome;
    e.spending = YearSpending;
    e.bucketsConsistent = HarnessBucketsConsistent(&e.inconsistency);
    // The year balances only when pennies changed by exactly income minus spending, worked out in
    // 64 bits: 1000 before, income 300 and spending 120 must give 1180. A failure is counted even
    // when records are not kept.
    if (!e.bucketsConsistent || e.penniesAfter - e.penniesBefore != static_cast<int64_t>(e.income) - e.spending) {
        ++Harness->failedYearEnds;
    }
    if (Harness->keepRecords) Harness->yearEnds.push_back(e);
    // This year's closing balance is the next year's starting one.
    Harness->lastPennies = e.penniesAfter;
}

void CountKeepAlive() { ++Harness->keepAliveReads; }

// Answers every box with 1 and keeps only its title.
int RecordBox(const char* title, const char*, const char*, uint32_t) {
    Harness->boxes.push_back(title);
    return 1;
}

void RecordAnnouncement(int event, uint32_t) { Harness->announcements.push_back(event); }
void RecordSound(uint32_t id, int) { Harness->sounds.push_back(id); }

// The gate of each phase, as the scheduler applies it.
uint32_t GateOf(int phase) {
    // Any phase not listed gives gate 0, so HarnessRunYear moves the clock nothing for it.
    switch (phase) {
        case 20: return 1;
        case 30: return 2;
        case 10: return 3;
        case 15: return 4;
        case 100: return 5;
        case 40: return 6;
        case 50: return 7;
        case 60: return 8;
        case 70: return 9;
        case 80: return 10;
        default: return 0;
    }
}

}  // namespace

void HarnessStart(SimHarness& harness, uint32_t pennies) {
    Harness = &harness;
    HlReset();
    SimReset();
    ModalBusy = 0;
    FillGameTables();
    std::memset(SlicesTaken, 0, sizeof SlicesTaken);
    harness.calls.clear();
    harness.phaseMoves.clear();
    harness.phaseMoveTimes.clear();
    harness.yearEnds.clear();
    harness.failedYearEnds = 0;
    harness.startDoomCalls = 0;
    harness.keepAliveReads = 0;
    harness.boxes.clear();
    harness.announcements.clear();
    harness.sounds.clear();

    // A bare new world: what a new game sets in the realms and the accounts.
    for (RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        r->WageRates[WageHomegrown] = 1;
        r->WageRates[WageImported] = 4;
        r->WageRates[WageUnhoused] = 2;
        r->WageRates[WageHoused] = 0;
        r->Efficiency = 100;
        r->HomegrownAsk = 1;
    }
    for (int k = 0; k < 7; ++k) SinWeights[k] = {static_cast<uint8_t>(k), 100};
    Pennies = {0, pennies};
    harness.lastPennies = pennies;

    MapView& v = harness.view;
    // Zeroed first, so every view field not set below starts at 0.
    std::memset(&v, 0, sizeof v);
    v.width = v.height = MapSize;
    v.tileWidth = 32;
    v.tileHeight = 16;
    v.zoomShift = 2;
    v.xSign = v.ySign = 1;
    v.redrawActorX = v.redrawActorY = -1;
    v.redrawGenusMask = -1;
    v.planeFlags = static_cast<int8_t>(PlaneFlagsNewWorld);
    // Selected after the view is filled, so the simulation starts on Heaven with this view.
    SelectPlane(&v, PlaneHeaven);

    SimPasses.planetTotalsStep = StandInTotals;
    SimPasses.planetDeathsStep = StandInDeaths;
    SimPasses.planetMigrationStep = StandInMigration;
    SimPasses.planetGrowthStep = StandInGrowth;
    SimPasses.outflowPass = StandInOutflow;
    SimPasses.roadPass = StandInRoad;
    SimPasses.yearlyRealmPass = StandInRealm;
    SimPasses.gateArrivals = StandInGateArrivals;
    SimPasses.startDoom = StandInStartDoom;
    SimPasses.siphonPass = StandInSiphonPass;
    SimWindows.drawYear = RecordPhaseMove;
    SimWindows.takeGraphSnapshot = CheckYearEnd;
    SimDisc.keepAliveRead = CountKeepAlive;
    SimDialogs.messageBox = RecordBox;
    SimDialogs.showAnnouncement = RecordAnnouncement;
    SimAudio.playSound = RecordSound;
}

void HarnessStop() {
    SimSeamsReset();
    SimPassesReset();
    ModalBusy = 0;
    Harness = nullptr;
}

// Steps with no windows and only the harness's view, so Harness must be set.
void HarnessStep(int speed) { SimStep(nullptr, nullptr, nullptr, &Harness->view, speed); }

bool HarnessRunYear(int speed, int maxCalls) {
    const uint32_t year = GameYear;
    // Ticks per gate step: speed 1 gives 0, speed 2 gives (10 − 5) × 80 = 400, speed 3 gives 800;
    // a speed of 0 or less gives 0, so the clock is never moved.
    const uint32_t step = speed > 0 ? static_cast<uint32_t>(speed * 5 - 5) * 80 : 0;
    for (int i = 0; i < maxCalls; ++i) {
        // Phases are not waited for: the clock jumps to the current one's gate.
        uint32_t due = GateOf(SimPhaseVar) * step;
        // Unsigned ticks since YearEndTime. The clock only moves forward, and only up to what is
        // due: phase 30 at speed 2 is due at 2 × 400 = 800.
        uint32_t elapsed = HlTime() - YearEndTime;
        if (elapsed < due) HlAdvance(due - elapsed);
        HarnessStep(speed);
        // True as soon as the year number changes; false if maxCalls steps pass without a change.
        if (GameYear != year) return true;
    }
    return false;
}

// Walks the placed and on-their-way sets of both realms. At the first set whose buckets do not sum
// to its total, it writes a description to where, if where is given, and returns false.
bool HarnessBucketsConsistent(std::string* where) {
    struct Block {
        const char* name;
        RealmRecord* realm;
        bool placed;
    };
    const Block blocks[] = {{"Hell placed", &HellRealm, true},
                            {"Hell on their way", &HellRealm, false},
                            {"Heaven placed", &HeavenRealm, true},
                            {"Heaven on their way", &HeavenRealm, false}};
    for (const Block& b : blocks) {
        for (int k = 0; k < SinKindCount; ++k) {
            for (int g = 0; g < BeliefGroupCount; ++g) {
                const SoulBucket& set = b.placed ? b.realm->SoulsPlaced[k][g] : b.realm->SoulsOnTheirWay[k][g];
                uint32_t sum = 0;
                for (uint32_t v : set.buckets) sum += v;
                if (sum != set.total) {
                    if (where != nullptr) {
                        char text[128];
                        std::snprintf(text, sizeof text, "%s kind %d group %d: total %u, buckets %u", b.name, k, g,
                                      set.total, sum);
                        *where = text;
                    }
                    return false;
                }
            }
        }
    }
    return true;
}
