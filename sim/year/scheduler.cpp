#include "sim/year/scheduler.h"

#include <initializer_list>

#include "platform/app/application.h"
#include "platform/timer/timer.h"
#include "sim/actors/actor_steps.h"
#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/souls/judgement.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/passes.h"

SchedulerState Scheduler;

namespace {

const uint32_t GatesAndTrainsPeriod = 500;
const uint32_t KeepAlivePeriod = 1000;
const uint32_t DoomSweepPeriod = 240;
const uint32_t FlockCheckPeriod = 5000;
const uint32_t SoundHellYear666 = 65576;
const int DoomAfterYearsInDebt = 50;

// Milliseconds from `then` to `now` on the wrapping clock.
uint32_t Since(uint32_t now, uint32_t then) { return now - then; }

// What one call works with.
struct StepContext {
    Window* mainWindow;
    Window* controlPanel;
    Window* graphWindow;
    MapView* view;
    int callerPlane;     // 0 when nothing was selected yet
};

void Select(const StepContext& c, int plane) { SelectPlane(c.view, plane); }

// Puts the caller's plane back after a step that selected another one.
void Reselect(const StepContext& c) {
    if (c.callerPlane != 0) SelectPlane(c.view, c.callerPlane);
}

// ---------------------------------------------------------------- Freeze and Blues

struct SpreadPacing {
    RealmRecord* realm;
    int plane;
    uint32_t* lastStep;
    int32_t longestWait;    // steps come after RandomRange(500, longestWait) ms
    uint8_t bit;            // in ActiveBadThings
    int owedIndex;
    const char* title;
    const char* text;
    const char* button;
    uint32_t firstSound;    // unloaded with the next one when the thaw is over
};

void PaceSpread(const StepContext& c, const SpreadPacing& p, uint32_t now) {
    RealmRecord& r = *p.realm;
    if (ModalBusy) return;
    if (r.SpreadTarget != 0) {
        QuietYears = 0;
        if (r.SpreadSteps < r.SpreadTarget) {
            if (static_cast<int64_t>(Since(now, *p.lastStep)) > RandomRange(500, p.longestWait)) {
                *p.lastStep = now;
                Select(c, p.plane);
                GameModified = 1;
                if (SimPasses.spreadStep() == 0) r.SpreadTarget = 0;
                Reselect(c);
            }
        } else {
            r.SpreadTarget = 0;
        }
        return;
    }
    if (r.SpreadSteps == 0 || r.YearsHeld != 0) return;
    if (static_cast<int64_t>(Since(now, *p.lastStep)) <= RandomRange(500, p.longestWait)) return;
    *p.lastStep = now;
    Select(c, p.plane);
    GameModified = 1;
    if (SimPasses.thawStep() == 0) {
        SimAudio.fadeOutMusic(180);
        if (Scheduler.ThawMessageOwed[p.owedIndex]) {
            SimDialogs.messageBox(p.title, p.text, p.button, SimBoxTimeoutMs);
            Scheduler.ThawMessageOwed[p.owedIndex] = 0;
        }
        ActiveBadThings &= static_cast<uint8_t>(~p.bit);
        r.SpreadSteps = 0;
        SimAudio.unloadSound(p.firstSound);
        SimAudio.unloadSound(p.firstSound + 1);
    } else {
        Scheduler.ThawMessageOwed[p.owedIndex] = 1;
    }
    Reselect(c);
}

// ---------------------------------------------------------------- Birds and Bats

struct FlockCheck {
    RealmRecord* realm;
    int plane;
    uint32_t* lastCheck;
    uint8_t bit;
    const char* title;
    const char* text;
    const char* button;
};

void CheckFlock(const StepContext& c, const FlockCheck& f, uint32_t now) {
    if ((ActiveBadThings & f.bit) == 0 || ModalBusy) {
        // The timer follows the clock while the flock is away, and restarts
        // while something modal runs.
        *f.lastCheck = now;
        return;
    }
    if (Since(now, *f.lastCheck) < FlockCheckPeriod) return;
    *f.lastCheck = now;
    Select(c, f.plane);
    // No sighting alone does not end a flock: its members do not step while
    // a box holds the game's loop, and this check does not run then to
    // restart its timer. It ends once none of them is left.
    if (f.realm->FlockSeen == 0 && FlockMembersAlive(f.plane) == 0) {
        GameModified = 1;
        ActiveBadThings &= static_cast<uint8_t>(~f.bit);
        SimDialogs.messageBox(f.title, f.text, f.button, SimBoxTimeoutMs);
    } else {
        QuietYears = 0;
    }
    f.realm->FlockSeen = 0;
    Reselect(c);
}

// ---------------------------------------------------------------- the year

// Pennies for a number of souls at the current rate.
uint32_t SoulsInPennies(uint32_t souls) { return MulDivRound(SoulRate, 256, souls); }

// For the realm `first`, then the other one.
template <typename Work>
void ForBothRealms(const StepContext& c, int first, Work work) {
    const int second = OtherRealm(first);
    Select(c, first);
    work(first == PlaneHeaven ? HeavenRealm : HellRealm);
    Select(c, second);
    work(second == PlaneHeaven ? HeavenRealm : HellRealm);
}

void YearEnd(const StepContext& c, uint32_t now) {
    // 1, 2: attacks of idle workers, the rating.
    SimPasses.idleWorkersAttack(PlaneHeaven, PlaneHell);
    SimPasses.idleWorkersAttack(PlaneHell, PlaneHeaven);
    SimPasses.computeOverallRating();
    // 3: the status panel and the windows that show tiles.
    SimWindows.drawStatusPanel(c.controlPanel);
    SimWindows.microviewRefresh(c.view);
    SimWindows.macromanagerDrawStatus();
    // 4: each realm's structures roll their year.
    ForBothRealms(c, PlaneHell, [](RealmRecord&) {
        SimPasses.siphonPass();
        SimPasses.limboYearlyFill();
        SimPasses.spawnBoat();
        SimPasses.gatesYearRoll();
    });
    Reselect(c);
    // 5: graphs and history take the year. The accounts start again only
    // after the advisors' ranking (9), which weighs the year's income
    // against its spending.
    SimWindows.takeGraphSnapshot();
    SimWindows.recordHistory();
    SimWindows.drawGraphview(c.graphWindow, c.view);
    SimWindows.mapviewRefresh();
    EfficiencyCount = 0;
    // 6: a random Bad Thing.
    SimPasses.randomBadThingTick();
    // 7: debt, and the doom once past 50 years of it.
    if (MoneyBelow(Pennies.high, Pennies.low, 0)) {
        if (YearsInDebt < INT8_MAX) ++YearsInDebt;
        if (YearsInDebt > DoomAfterYearsInDebt && !DoomRunning()) SimPasses.startDoom();
    } else {
        YearsInDebt = 0;
    }
    // 8: the Freeze and the Blues hold for their years.
    for (RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        if (r->YearsHeld != 0) --r->YearsHeld;
    }
    // 9: trains that never came back, and the advisors' ranking.
    SimPasses.resetTrainCount();
    SimWindows.rankProblems();
    ClearYearBooks();
    // 10: twilight, when both realms idle without jobs.
    if (HellRealm.Idle > 100000 && HeavenRealm.CommutingJobs + HeavenRealm.HousedJobs < 10000 &&
        HeavenRealm.Idle > 100000 && HellRealm.CommutingJobs + HellRealm.HousedJobs < 10000 &&
        (MilestoneFlags & MilestoneTwilight) == 0 && !DoomRunning()) {
        SimDialogs.showAnnouncement(EvtTwilight, SimBoxTimeoutMs);
        MilestoneFlags |= MilestoneTwilight;
    }
    // 11: the scenario's next command.
    if (SimPasses.scenarioScriptRunning()) SimPasses.runScenarioCommand();
    // 12: the new year.
    GameYear += 1;
    SimPhaseVar = 0;
    SimWindows.drawStatusPanel(c.controlPanel);
    YearEndTime = now;
}

// ---------------------------------------------------------------- the phases
// Each returns true when its phase is done.

bool PhaseStart(const StepContext&, uint32_t) { return true; }

// 20: the planet's totals, the destination tables emptied, the world
// population rolled.
bool PlanetTotalsPhase(const StepContext& c, uint32_t) {
    if (!SimPasses.planetTotalsStep()) return false;
    ForBothRealms(c, PlaneHeaven, [](RealmRecord& r) {
        SimPasses.updateZoneCapacityScale(0);
        for (auto& row : r.DestinationTable) {
            for (uint32_t& v : row) v = 0;
        }
    });
    Reselect(c);
    WorldPopulationLastYear = WorldPopulation;
    WorldPopulation = {0, 0};
    GarnishedSouls = 0;
    if (GameYear == 666) SimAudio.playSound(SoundHellYear666, 2);
    return true;
}

// 30: the planet's dead are judged and arrive through the gates and
// Limbos; the year earns their income and pays the garnish.
bool DeathsAndArrivalsPhase(const StepContext& c, uint32_t) {
    if (!SimPasses.planetDeathsStep(c.view)) return false;
    SimPasses.planetDisasterTick();
    ForBothRealms(c, PlaneHeaven, [](RealmRecord&) {
        SimPasses.gateArrivals();
        SimPasses.limboRelease();
    });
    Reselect(c);
    for (RealmRecord* r : {&HeavenRealm, &HellRealm}) r->SoulIncome = SoulsInPennies(r->IncomeCount);
    Earn(SoulsInPennies(GateIncomeSouls));
    Spend(SoulsInPennies(GarnishedSouls));
    if (WorldPopulation.high == 0 && WorldPopulation.low == 0 && GameYear >= 11 &&
        (MilestoneFlags & MilestoneNoEmbos) == 0) {
        MilestoneFlags |= MilestoneNoEmbos;
        SimDialogs.showAnnouncement(EvtNoEmbos, SimBoxTimeoutMs);
    }
    return true;
}

bool MigrationPhase(const StepContext&, uint32_t) { return SimPasses.planetMigrationStep(); }

// 15: the planet grows; the year's soul counters start again.
bool GrowthPhase(const StepContext& c, uint32_t) {
    if (!SimPasses.planetGrowthStep()) return false;
    for (RealmRecord* r : {&HeavenRealm, &HellRealm}) {
        r->IncomeCount = 0;
        r->LostSouls = 0;
        r->ZoneLosses = 0;
    }
    GateIncomeSouls = 0;
    DeathsLastYear = DeathsThisYear;
    DeathsThisYear = 0;
    LostSoulsYear = 0;
    SimWindows.drawGraphview(c.graphWindow, c.view);
    SimTracked.tick();
    return true;
}

// A time-sliced pass of one realm, run with that realm selected.
template <typename Pass>
bool InRealm(const StepContext& c, int plane, Pass pass) {
    Select(c, plane);
    const bool done = pass();
    Reselect(c);
    return done;
}

bool HeavenOutflowPhase(const StepContext& c, uint32_t) {
    return InRealm(c, PlaneHeaven, [] { return SimPasses.outflowPass(); });
}

bool HellOutflowPhase(const StepContext& c, uint32_t) {
    return InRealm(c, PlaneHell, [] { return SimPasses.outflowPass(); });
}

bool HeavenRoadsPhase(const StepContext& c, uint32_t) {
    return InRealm(c, PlaneHeaven, [&c] { return SimPasses.roadPass(c.mainWindow, c.view); });
}

// 50: Hell's roads; then the year's lost souls are charged and the souls of
// both realms counted.
bool HellRoadsPhase(const StepContext& c, uint32_t) {
    if (!InRealm(c, PlaneHell, [&c] { return SimPasses.roadPass(c.mainWindow, c.view); })) return false;
    LostSoulsShown = LostSoulsYear;
    for (RealmRecord* r : {&HeavenRealm, &HellRealm}) r->LostPenalty = 2 * SoulsInPennies(r->LostSouls);
    // Charged as two halves, so that a large penalty cannot wrap.
    const uint32_t penalty = SoulsInPennies(LostSoulsYear);
    Spend(penalty);
    Spend(penalty);
    SimPasses.rollSegmentAllocation();
    TotalSoulsAll = {0, 0};
    for (RealmRecord* r : {&HeavenRealm, &HellRealm}) {
        MoneyAdd(&TotalSoulsAll, r->TotalSouls);
        MoneyAddMoney(&TotalSoulsAll, r->DomeSouls);
    }
    if (GameYear == 666) SimAudio.playSound(SoundHellYear666, 2);
    return true;
}

// 60: vibes and zone scores, the new soul rate, stray track pruned.
bool VibesAndRatePhase(const StepContext& c, uint32_t) {
    ForBothRealms(c, PlaneHeaven, [](RealmRecord&) {
        SimPasses.computeVibesField();
        SimPasses.zoneScorePass();
    });
    Reselect(c);
    const uint32_t rate = ComputeSoulRate();
    SoulRate = rate < 13 ? 13 : rate > 2560 ? 2560 : rate;
    EfficiencySum = 0;
    MilestoneAnnounced = 0;
    SimPasses.pruneStrayTrack();
    return true;
}

bool HeavenRealmPhase(const StepContext& c, uint32_t) {
    return InRealm(c, PlaneHeaven, [&c] { return SimPasses.yearlyRealmPass(c.mainWindow, c.view); });
}

// 80: Hell's realm pass, then the year's end (which starts the next year).
bool HellRealmPhase(const StepContext& c, uint32_t now) {
    if (!InRealm(c, PlaneHell, [&c] { return SimPasses.yearlyRealmPass(c.mainWindow, c.view); })) return false;
    YearEnd(c, now);
    return true;
}

// The year's chain: each phase, the gate k after which it may start
// (k x the speed's step after the last year's end; 0 none), and the phase
// that follows.
struct PhaseRow {
    uint8_t phase;
    uint8_t gate;
    uint8_t next;
    bool (*run)(const StepContext& c, uint32_t now);
};
const PhaseRow PhaseChain[] = {
    {0, 0, 20, PhaseStart},
    {20, 1, 30, PlanetTotalsPhase},
    {30, 2, 10, DeathsAndArrivalsPhase},
    {10, 3, 15, MigrationPhase},
    {15, 4, 100, GrowthPhase},
    {100, 5, 90, HeavenOutflowPhase},
    {90, 0, 40, HellOutflowPhase},
    {40, 6, 50, HeavenRoadsPhase},
    {50, 7, 60, HellRoadsPhase},
    {60, 8, 70, VibesAndRatePhase},
    {70, 9, 80, HeavenRealmPhase},
    {80, 10, 0, HellRealmPhase},
};

const PhaseRow* PhaseRowOf(int phase) {
    for (const PhaseRow& row : PhaseChain) {
        if (row.phase == phase) return &row;
    }
    return nullptr;
}

bool IsChainPhase(int phase) { return PhaseRowOf(phase) != nullptr; }

// Runs one step of the current phase. Returns true when the phase ended
// (the phase value has moved on).
bool RunPhase(const StepContext& c, uint32_t now, uint32_t step) {
    const PhaseRow* row = PhaseRowOf(SimPhaseVar);
    if (row == nullptr) return false;
    if (row->gate != 0 && Since(now, YearEndTime) < row->gate * step) return false;
    if (!row->run(c, now)) return false;
    SimPhaseVar = row->next;
    return true;
}

int RunStep(Window* mainWindow, Window* controlPanel, Window* graphWindow, MapView* view, int speed) {
    int callerPlane = view != nullptr ? view->plane : CurPlane;
    const StepContext c = {mainWindow, controlPanel, graphWindow, view,
                           callerPlane >= PlaneHell && callerPlane <= PlaneHeaven ? callerPlane : 0};
    const uint32_t now = TmGetMilliseconds();
    const bool running = speed != 0 && !ModalBusy;

    // 1: the track changed: new directions, the networks traced again.
    if (TrackDirty) {
        TrackDirty = 0;
        SimPasses.shuffleDirections();
        Select(c, PlaneKarma);
        SimPasses.traceAllNetworks();
        Reselect(c);
    }
    // 2: keep the disc spinning.
    if (Since(now, Scheduler.LastKeepAlive) > KeepAlivePeriod) {
        Scheduler.LastKeepAlive = now;
        SimDisc.keepAliveRead();
    }
    // 3: gates open and close, trains leave.
    if (running && Since(now, Scheduler.LastGatesAndTrains) > GatesAndTrainsPeriod) {
        Scheduler.LastGatesAndTrains = now;
        if (SimPhaseVar > 30) {
            Select(c, PlaneHell);
            SimPasses.gateAnimationTick();
            Select(c, PlaneHeaven);
            SimPasses.gateAnimationTick();
        }
        Select(c, PlaneKarma);
        SimPasses.dispatchTrain();
        Reselect(c);
    }
    // 4: the doom sweeps on.
    if (DoomRunning() && running && Since(now, Scheduler.LastDoomSweep) > DoomSweepPeriod) {
        Scheduler.LastDoomSweep = now;
        GameModified = 1;
        SimPasses.doomSweepStep();
        SimPasses.spreadEmbers();
        Reselect(c);
    }
    // 5, 6: Hell Freezes Over and the Blues spread and thaw.
    PaceSpread(c,
               {&HellRealm, PlaneHell, &Scheduler.LastFreezeStep, 2500, BadFreeze, 0, "A Warm Fuzzy For You...",
                "Hell has thawed out!", "&Spiffy!", 0x10007},
               now);
    PaceSpread(c,
               {&HeavenRealm, PlaneHeaven, &Scheduler.LastBluesStep, 2000, BadBlues, 1, "Sun, sun, sun, here it comes...",
                "The natural perkiness of Heaven has chased the Blues away!", "&Keen!", 0x1000B},
               now);
    // 7, 8: have the Birds and the Bats gone?
    CheckFlock(c,
               {&HeavenRealm, PlaneHeaven, &Scheduler.LastBirdsCheck, BadBirds, "Coo coo ka chu...",
                "The Birds of Paradise have flown the coop!", "&Yay!"},
               now);
    CheckFlock(c,
               {&HellRealm, PlaneHell, &Scheduler.LastBatsCheck, BadBats, "It's over, bat-chum...",
                "The Bats Out Of Hell have fluttered away!", "&Hep!"},
               now);
    // 9: the status panel.
    if (StatusPanelDirty) {
        StatusPanelDirty = 0;
        SimWindows.drawStatusPanel(controlPanel);
        SimWindows.drawSinWeightBars();
    }
    // 10, 11: the year, one phase step at a time.
    if (!running) return 0;
    GameModified = 1;
    const uint32_t step = static_cast<uint32_t>(speed * 5 - 5) * 80;
    if (SimPhaseVar > 100 || !IsChainPhase(SimPhaseVar)) SimPhaseVar = 70;
    if (RunPhase(c, TmGetMilliseconds(), step)) SimWindows.drawYear();
    // The panel follows the world: a figure this step changed (last year's
    // EMBOs as the planet's totals end, the treasury, the SOULs) is shown at
    // once, so the panel always shows the world a save would write.
    SimWindows.followStatusPanel(controlPanel);
    Reselect(c);
    return 0;
}

}  // namespace

int SimStep(Window* mainWindow, Window* controlPanel, Window* graphWindow, MapView* view, int speed) {
    if (Scheduler.StepRunning) return 0;
    Scheduler.StepRunning = 1;
    RunStep(mainWindow, controlPanel, graphWindow, view, speed);
    Scheduler.StepRunning = 0;
    return 0;
}

bool SimStepRunning() { return Scheduler.StepRunning != 0; }

void SchedulerReset() { ResetRecord(Scheduler); }
