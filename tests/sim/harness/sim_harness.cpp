/*
 * Runs the simulation headlessly for tests: HarnessStartOnHost resets the sim and points the
 * SimPasses, SimWindows, SimDisc, SimDialogs and SimAudio seams at local functions that log each
 * call, count slices and record boxes, sounds and announcements. HarnessRunYear then calls SimStep
 * until GameYear changes, either jumping the host clock to each phase's gate or advancing it frame
 * by frame with animation ticks. Every year end and every finished road pass checks that the
 * treasury moved by income less spending and that soul buckets sum to their totals.
 * HarnessBuildSoulWorld lays two realms directly with the placement helpers, while
 * HarnessBuildGrowingWorld runs NewWorld and builds through BuildStructure; both then swap real
 * soul passes into the seams. All of this shares the global Harness, which HarnessStartOnHost sets
 * and HarnessStop clears, so it must be started before anything else here runs.
 */
#include "tests/sim/harness/sim_harness.h"

#include <cstdio>
#include <cstring>

#include "host/headless.h"
#include "platform/app/application.h"
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/plane_ticks.h"
#include "sim/actors/tile_animations.h"
#include "sim/numbers/money.h"
#include "sim/numbers/random.h"
#include "sim/planet/planet_migration.h"
#include "sim/planet/planet_sector.h"
#include "sim/planet/planet_update.h"
#include "sim/roads/road_pass.h"
#include "sim/roads/road_segments.h"
#include "sim/seams/seams.h"
#include "sim/sim_reset.h"
#include "sim/souls/arrivals.h"
#include "sim/souls/judgement.h"
#include "sim/souls/outflow.h"
#include "sim/souls/soul_deposits.h"
#include "sim/structures/auto_tiling.h"
#include "sim/structures/build_structure.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/new_world.h"
#include "sim/year/passes.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "sim/zones/siphons.h"
#include "sim/zones/vibes.h"
#include "tests/sim/harness/world_hash.h"

// Set by HarnessStartOnHost and cleared by HarnessStop; every installed seam function dereferences
// it, so the sim must only be stepped between the two.
SimHarness* Harness = nullptr;

namespace {

// Slices taken so far by each sliced stand-in.
enum { Totals, Deaths, Migration, Growth, Outflow, Road, Realm, SlicedCount };
// One counter per sliced StandIn pass, zeroed at start and reset to 0 whenever that pass finishes.
int SlicesTaken[SlicedCount];

// Appends "<phase> <pass>", for example "40 road Heaven" when SimPhaseVar is 40; nothing is logged
// while keepRecords is off.
void Log(const char* pass) {
    if (!Harness->keepRecords) return;
    Harness->calls.push_back(std::to_string(SimPhaseVar) + " " + pass);
}

// One slice of a sliced stand-in: true on its last.
bool Slice(int which, int needed, const char* name) {
    // Every slice is logged, including those that do not finish. With needed 3, calls one and two
    // return false and call three returns true and resets the count for the next year; a needed of
    // 0 or 1 finishes on the first call.
    Log(name);
    if (++SlicesTaken[which] < needed) return false;
    SlicesTaken[which] = 0;
    return true;
}

bool StandInTotals() { return Slice(Totals, Harness->totalsSlices, "planetTotals"); }

// Only the finishing slice judges the scripted dead (sector, belief group, souls, batches) and
// adds the garnished count, so each year judges them once.
bool StandInDeaths(MapView*) {
    if (!Slice(Deaths, Harness->deathsSlices, "planetDeaths")) return false;
    for (const HarnessDead& d : Harness->dead) JudgeSouls(d.x, d.y, d.group, d.souls, d.batches);
    GarnishedSouls += Harness->garnished;
    return true;
}

bool StandInMigration() { return Slice(Migration, Harness->migrationSlices, "planetMigration"); }
bool StandInGrowth() { return Slice(Growth, Harness->growthSlices, "planetGrowth"); }

bool StandInOutflow() {
    if (!Slice(Outflow, Harness->outflowSlices, CurPlane == PlaneHeaven ? "outflow Heaven" : "outflow Hell")) {
        return false;
    }
    // Marks a quarter of each placed bucket set's total as pending (a total of 10 gives 2, by
    // integer division) and lets DrawDownBuckets take them.
    if (Harness->drawDown) {
        for (auto& byKind : CurRealm->SoulsPlaced) {
            for (SoulBucket& set : byKind) set.pending = set.total / 4;
        }
        DrawDownBuckets();
    }
    return true;
}

bool StandInRoad(Window*, MapView*) {
    if (!Slice(Road, Harness->roadSlices, CurPlane == PlaneHeaven ? "road Heaven" : "road Hell")) return false;
    // Lost souls go into both the realm's count and the year's count.
    CurRealm->LostSouls += Harness->lostSouls;
    LostSoulsYear += Harness->lostSouls;
    // Moves every on-their-way bucket set into the placed one of the same kind and group, adds its
    // total to TotalSouls and zeroes the source, so each soul is counted only once.
    if (Harness->settleArrivals) {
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
    // The wages leave Pennies and are added to YearSpending in the same step, so the year-end rule
    // (treasury moved equals income less spending) keeps holding.
    CurRealm->Wages = Harness->wages;
    MoneySub(&Pennies, Harness->wages);
    YearSpending += Harness->wages;
    return true;
}

// Not sliced: runs whole on every call and adds gateSouls to both the global gate income and the
// realm's IncomeCount.
void StandInGateArrivals() {
    Log(CurPlane == PlaneHeaven ? "gates Heaven" : "gates Hell");
    GateIncomeSouls += Harness->gateSouls;
    CurRealm->IncomeCount += Harness->gateSouls;
}

// The planet's disasters stay off unless a test installs PlanetDisasterTick.
uint32_t StandInNoDisaster() { return 0; }

// Counts the calls and puts the first doom sweep on Heaven.
void StandInStartDoom() {
    Log("startDoom");
    ++Harness->startDoomCalls;
    DoomSweeps[0].plane = PlaneHeaven;
}

void StandInSiphonPass() { Log(CurPlane == PlaneHeaven ? "siphons Heaven" : "siphons Hell"); }

// Installed as drawYear, so each call marks a phase move; the host time is stored beside it so
// tests can check the spacing of phases.
void RecordPhaseMove() {
    if (!Harness->keepRecords) return;
    Harness->phaseMoves.push_back(SimPhaseVar);
    Harness->phaseMoveTimes.push_back(HostTicks());
}

// The year-end check, run where the graphs take the year (before the
// accounts are cleared).
void CheckYearEnd() {
    // Example: lastPennies 1000, Pennies now 900, income 50, spending 150; the treasury moved
    // -100, which equals 50 - 150, so the check passes. A failure is counted even when keepRecords
    // is off, and lastPennies moves on so each year is measured from the previous one's end.
    HarnessYearEnd e;
    e.year = GameYear;
    e.penniesBefore = Harness->lastPennies;
    e.penniesAfter = MoneyToInt64(Pennies);
    e.income = YearIncome;
    e.spending = YearSpending;
    e.bucketsConsistent = HarnessBucketsConsistent(&e.inconsistency);
    // The zone-soul comparison runs only when checkZoneSouls is set; otherwise that part counts as
    // passing.
    e.soulsConsistent = !Harness->checkZoneSouls || HarnessZoneSoulsConsistent(&e.soulsInconsistency);
    if (!e.bucketsConsistent || !e.soulsConsistent ||
        e.penniesAfter - e.penniesBefore != static_cast<int64_t>(e.income) - e.spending) {
        ++Harness->failedYearEnds;
    }
    if (Harness->keepRecords) Harness->yearEnds.push_back(e);
    Harness->lastPennies = e.penniesAfter;
}

// Installed as the disc keep-alive read, so tests can count how often it ran.
void CountKeepAlive() { ++Harness->keepAliveReads; }

// ---------------------------------------------------------------- the real soul passes

const char* RealmName() { return CurPlane == PlaneHeaven ? "Heaven" : "Hell"; }

// The Real wrappers log under the same names as the StandIn ones, so call logs of both kinds of
// world can be compared.
void RealGateArrivals() {
    Log(CurPlane == PlaneHeaven ? "gates Heaven" : "gates Hell");
    GateArrivals();
}

bool RealOutflow() {
    Log(CurPlane == PlaneHeaven ? "outflow Heaven" : "outflow Hell");
    return OutflowPass();
}

void RealSiphons() {
    Log(CurPlane == PlaneHeaven ? "siphons Heaven" : "siphons Hell");
    SiphonPass();
}

// Segments live on the current realm's roads when its road pass started,
// with every segment chained to them.
std::vector<uint32_t> LiveAtStart;

// Walks every road tile's segment chain while the id is nonzero, below RoadSegmentCount and still
// holds souls. The guard caps each walk at RoadSegmentCount steps so a chain that loops still
// ends. A segment reached from several tiles is listed once per tile.
void SnapshotLiveSegments() {
    LiveAtStart.clear();
    for (int i = 0; i < MapTiles; ++i) {
        const int x = i % MapSize, y = i / MapSize;
        if (GetGenus(x, y) != GenusRoad) continue;
        uint32_t id = TileRead16(TileAt(x, y), RoadSegmentId);
        for (int guard = 0; id != 0 && id < RoadSegmentCount && RoadSegments[id].souls != 0 && guard < RoadSegmentCount;
             ++guard) {
            LiveAtStart.push_back(id);
            id = NextInChain(id);
        }
    }
}

bool CheckedRoadPass(Window* window, MapView* view) {
    Log(CurPlane == PlaneHeaven ? "road Heaven" : "road Hell");
    // The snapshot is taken only when the resume position is (0, 0); slices that continue a pass
    // keep the earlier list.
    if (RoadPassResume.x == 0 && RoadPassResume.y == 0) SnapshotLiveSegments();
    // An unfinished pass returns false and the checks wait for the slice that finishes it.
    if (!RoadPass(window, view)) return false;
    ++Harness->roadPasses;
    char text[160];
    text[0] = 0;
    // Only the first problem is reported: each later check runs only while text is still empty,
    // and only the first segment still holding souls is named.
    for (uint32_t id : LiveAtStart) {
        if (RoadSegments[id].souls == 0) continue;
        std::snprintf(text, sizeof text, "year %u %s: segment %u still holds %u souls", GameYear, RealmName(), id,
                      RoadSegments[id].souls);
        break;
    }
    std::string where;
    if (text[0] == 0 && !HarnessBucketsConsistent(&where)) {
        std::snprintf(text, sizeof text, "year %u %s: %s", GameYear, RealmName(), where.c_str());
    }
    // Within a year the treasury has moved by the year's income less its
    // spending so far.
    const int64_t moved = MoneyToInt64(Pennies) - Harness->lastPennies;
    if (text[0] == 0 && moved != static_cast<int64_t>(YearIncome) - YearSpending) {
        std::snprintf(text, sizeof text, "year %u %s: Pennies moved %lld, income %u, spending %u", GameYear,
                      RealmName(), static_cast<long long>(moved), YearIncome, YearSpending);
    }
    if (text[0] != 0) {
        ++Harness->failedRoadPasses;
        if (Harness->keepRecords) Harness->roadPassProblems.push_back(text);
    }
    // Returns true even after a failed check so the scheduler moves on; failures are counted, and
    // the text is kept only with keepRecords.
    return true;
}

// Only the title is kept, and 1 is the answer to every box.
int RecordBox(const char* title, const char*, const char*, uint32_t) {
    Harness->boxes.push_back(title);
    return 1;
}

void RecordAnnouncement(int event, uint32_t) { Harness->announcements.push_back(event); }
void RecordSound(uint32_t id, int) { Harness->sounds.push_back(id); }

// The gate of each phase, as the scheduler applies it.
uint32_t GateOf(int phase) {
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

// Resets the headless host clock first; HarnessStartOnHost alone keeps the host's state for tests
// that drive it themselves.
void HarnessStart(SimHarness& harness, uint32_t pennies) {
    HlReset();
    HarnessStartOnHost(harness, pennies);
}

void HarnessStartOnHost(SimHarness& harness, uint32_t pennies) {
    // Set first, since the seam functions installed below all read it.
    Harness = &harness;
    SimReset();
    ActorsReset();
    ActorKindStepsReset();
    TileAnimationsReset();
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
    // The flags of richer worlds start off; the world builders turn them back on.
    harness.soulFlow = false;
    harness.checkZoneSouls = false;
    harness.liveTicks = false;
    harness.frame = nullptr;
    harness.window = nullptr;
    harness.stepView = nullptr;
    harness.ticks = 0;
    harness.lastTick = 0;
    harness.roadPasses = 0;
    harness.failedRoadPasses = 0;
    harness.roadPassProblems.clear();

    // A bare new world: what a new game sets in the realms and the accounts.
    for (RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        r->WageRates[WageHomegrown] = 1;
        r->WageRates[WageImported] = 4;
        r->WageRates[WageUnhoused] = 2;
        r->WageRates[WageHoused] = 0;
        r->Efficiency = 100;
        r->HomegrownAsk = 1;
    }
    // Each of the seven weights gets its own index and a weight of 100.
    for (int k = 0; k < 7; ++k) SinWeights[k] = {static_cast<uint8_t>(k), 100};
    // lastPennies starts at the opening treasury so the first year-end check measures from here.
    Pennies = {0, pennies};
    harness.lastPennies = pennies;

    MapView& v = harness.view;
    // Zeroed first, so every field not set below starts at 0.
    std::memset(&v, 0, sizeof v);
    v.width = v.height = MapSize;
    v.tileWidth = 32;
    v.tileHeight = 16;
    v.zoomShift = 2;
    v.xSign = v.ySign = 1;
    v.redrawActorX = v.redrawActorY = -1;
    v.redrawGenusMask = -1;
    v.planeFlags = static_cast<int8_t>(PlaneFlagsNewWorld);
    SelectPlane(&v, PlaneHeaven);

    // Only these seams are replaced; the rest keep what SimReset left.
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
    SimPasses.planetDisasterTick = StandInNoDisaster;
    SimWindows.drawYear = RecordPhaseMove;
    SimWindows.takeGraphSnapshot = CheckYearEnd;
    SimDisc.keepAliveRead = CountKeepAlive;
    SimDialogs.messageBox = RecordBox;
    SimDialogs.showAnnouncement = RecordAnnouncement;
    SimAudio.playSound = RecordSound;
}

// Restores every seam and pass before clearing Harness, so nothing installed here can run against
// a null harness afterward.
void HarnessStop() {
    SimSeamsReset();
    SimPassesReset();
    ModalBusy = 0;
    Harness = nullptr;
}

namespace {

// A test may set stepView to drive a view of its own; otherwise the harness's view is used.
MapView* StepView() { return Harness->stepView != nullptr ? Harness->stepView : &Harness->view; }

}  // namespace

void HarnessStep(int speed) { SimStep(Harness->window, nullptr, nullptr, StepView(), speed); }

// AnimatePlanes may leave another plane selected; the view's starting plane is selected again
// afterward when it lies between PlaneHell and PlaneHeaven.
void HarnessTick(int speed) {
    MapView* view = StepView();
    const int plane = view->plane;
    AnimatePlanes(Harness->window, view, speed);
    if (plane >= PlaneHell && plane <= PlaneHeaven) SelectPlane(view, plane);
    ++Harness->ticks;
}

// Returns true as soon as GameYear changes and false after maxCalls steps without a new year. In
// live mode each call advances the clock by frameMs, steps, and then either runs the frame hook or
// ticks once more than 125 ms have passed since the last tick.
bool HarnessRunYear(int speed, int maxCalls) {
    const uint32_t year = GameYear;
    if (Harness->liveTicks) {
        for (int i = 0; i < maxCalls; ++i) {
            HlAdvance(Harness->frameMs);
            HarnessStep(speed);
            if (Harness->frame != nullptr) {
                Harness->frame();
            } else if (HlTime() - Harness->lastTick > 125) {
                Harness->lastTick = HlTime();
                HarnessTick(speed);
            }
            if (GameYear != year) return true;
        }
        return false;
    }
    // Example: speed 3 gives (15 - 5) * 80 = 800, so phase 40 (gate 6) is due 4800 ms after
    // YearEndTime; speed 1 or below gives 0 and the clock never jumps.
    const uint32_t step = speed > 0 ? static_cast<uint32_t>(speed * 5 - 5) * 80 : 0;
    for (int i = 0; i < maxCalls; ++i) {
        // Phases are not waited for: the clock jumps to the current one's gate.
        uint32_t due = GateOf(SimPhaseVar) * step;
        uint32_t elapsed = HlTime() - YearEndTime;
        // Advances only by the shortfall, so a clock already past the gate is left as it is.
        if (elapsed < due) HlAdvance(due - elapsed);
        HarnessStep(speed);
        if (GameYear != year) return true;
    }
    return false;
}

// Checks every placed and on-their-way bucket set of both realms and stops at the first whose
// buckets do not sum to its total, describing it in where when given.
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

// A part tile counts under its owner's genus; a part with no owner stays GenusPart and is skipped.
// Each zone or pattern tile adds its temporary and permanent population, all on the currently
// selected plane.
uint64_t HarnessZoneTileSouls() {
    uint64_t souls = 0;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            int g = GetGenus(x, y);
            if (g == GenusPart) {
                int ox, oy;
                g = TileOwner(x, y, &ox, &oy) ? GetGenus(ox, oy) : GenusPart;
            }
            if (g != GenusHellZone && g != GenusHeavenZone && g != GenusPattern) continue;
            souls += static_cast<uint64_t>(GetTempPop(x, y)) + GetPermPop(x, y);
        }
    }
    return souls;
}

// Selects each realm plane without a view so its CurRealm is compared; both realms are checked but
// only the first mismatch is described.
bool HarnessZoneSoulsConsistent(std::string* where) {
    const int plane = CurPlane;
    bool consistent = true;
    for (int p : {PlaneHell, PlaneHeaven}) {
        SelectPlane(nullptr, p);
        const uint64_t souls = HarnessZoneTileSouls();
        if (souls != CurRealm->TotalSouls && consistent) {
            consistent = false;
            if (where != nullptr) {
                char text[128];
                std::snprintf(text, sizeof text, "%s: zone tiles and pattern pieces hold %llu souls, TotalSouls %u",
                              p == PlaneHell ? "Hell" : "Heaven", static_cast<unsigned long long>(souls),
                              CurRealm->TotalSouls);
                *where = text;
            }
        }
    }
    if (plane >= PlaneHell && plane <= PlaneHeaven) SelectPlane(nullptr, plane);
    return consistent;
}

uint64_t HarnessWorldHash() { return WorldHashFieldByField(); }

// ---------------------------------------------------------------- hand-built worlds

namespace {

// Zeroes the whole tile record, not just its genus bytes.
void ClearRecord(int x, int y) { std::memset(TileAt(x, y)->bytes, 0, sizeof(TileRecord)); }

int ZoneGenus() { return CurPlane == PlaneHell ? GenusHellZone : GenusHeavenZone; }

}  // namespace

// On the Karma plane the land gets species 1 and the tile records are kept; on a realm plane vibes
// and records are cleared too.
void HarnessClearToLand() {
    const bool karma = CurPlane == PlaneKarma;
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            *CellAt(x, y) = 0;
            SetGenus(x, y, GenusLand);
            SetSlice(x, y, 1);
            if (karma) {
                SetSpecies(x, y, 1);
            } else {
                SetVibes(x, y, 0);
                ClearRecord(x, y);
            }
        }
    }
}

// Lays one road tile open to every class; its look is fixed later by HarnessRetileRoads, once all
// neighbours exist.
void HarnessLayRoad(int x, int y) {
    ClearRecord(x, y);
    PlaceFootprint(x, y, GenusRoad, RealmRoadBase, 1, true);
    TileWrite16(TileAt(x, y), RoadAccess, ClassMaskAll);
}

// Horizontal when y1 equals y2, otherwise vertical along x1 (x2 is ignored); both ends are
// included in either order, so (10, 50) to (80, 50) lays 71 tiles.
void HarnessLayRoadLine(int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        for (int x = x1 < x2 ? x1 : x2; x <= (x1 < x2 ? x2 : x1); ++x) HarnessLayRoad(x, y1);
    } else {
        for (int y = y1 < y2 ? y1 : y2; y <= (y1 < y2 ? y2 : y1); ++y) HarnessLayRoad(x1, y);
    }
}

// Runs after all roads are laid so each tile is tiled against its final neighbours.
void HarnessRetileRoads() {
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) == GenusRoad) AutoTileRoadOrTrack(x, y, 0, 1, 0);
        }
    }
}

// The footprint grows right in x and up in y from (x, y): side 3 at (11, 49) covers x 11 to 13 and
// y 47 to 49. Cells off the map are skipped when clearing.
void HarnessPlaceStructure(int x, int y, int genus, int species, int n) {
    for (int px = x; px < x + n; ++px) {
        for (int py = y; py > y - n; --py) {
            if (OnMap(px, py)) ClearRecord(px, py);
        }
    }
    PlaceFootprint(x, y, genus, species, n, true);
}

// Gate species is row * 2 and its side comes from GateRows; once the gate list is full, further
// gates are placed but not listed.
void HarnessPlaceGate(int x, int y, int row) {
    HarnessPlaceStructure(x, y, GenusGate, row * 2, GateRows[row].side);
    RealmRecord& r = *CurRealm;
    if (r.GateCount < GateListSize) r.GateList[r.GateCount++] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
}

// Species below 91 give kind species / 13 (species 30 gives kind 2); 91 and above give SinGeneric.
// Every tile of the footprint gets the same kind and fixed zone bytes.
void HarnessPlaceZone(int x, int y, int species) {
    const int n = ZoneBuildingSize(species);
    HarnessPlaceStructure(x, y, ZoneGenus(), species, n);
    const int kind = species < 91 ? species / 13 : SinGeneric;
    for (int px = x; px < x + n; ++px) {
        for (int py = y; py > y - n; --py) {
            if (!OnMap(px, py)) continue;
            SetZoneKind(px, py, kind);
            TileRecord* t = TileAt(px, py);
            t->bytes[ZoneRnDFactor] = 128;
            t->bytes[16] = 127;
            t->bytes[TileLockByte] = 127;
            t->bytes[ZoneBlissLevel] = 15;
        }
    }
}

// Also raises the realm's Limbo count and capacity by this row's figures.
void HarnessPlaceLimbo(int x, int y, int row) {
    HarnessPlaceStructure(x, y, GenusLimbo, row, LimboRows[row].side);
    TileRecord* t = TileAt(x, y);
    t->bytes[LimboRoadX] = 255;
    t->bytes[LimboRoadY] = 255;
    CurRealm->LimboCount += 1;
    CurRealm->LimboCapacity += LimboRows[row].capacity;
}

// The side is row / 4 + 3 (row 5 gives 4). PortList[0].x holds the count and entries start at
// index 1; a full list is left unchanged.
void HarnessPlacePort(int x, int y, int row) {
    HarnessPlaceStructure(x, y, GenusPort, row, row / 4 + 3);
    TileRecord* t = TileAt(x, y);
    t->bytes[PortBoats] = 3;
    t->bytes[PortCurBoat] = 1;
    RealmRecord& r = *CurRealm;
    const int count = r.PortList[0].x;
    if (count + 1 < PortListSize) {
        r.PortList[count + 1] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        r.PortList[0].x = static_cast<uint8_t>(count + 1);
    }
}

void HarnessPlaceRock(int x, int y) { HarnessPlaceStructure(x, y, GenusRock, 17, 1); }

// The siphon's own output is stored only after the adjacent rocks are tapped.
void HarnessPlaceSiphon(int x, int y) {
    HarnessPlaceStructure(x, y, GenusSiphon, 0, 1);
    TapAdjacentRocks(x, y);
    TileWrite32(TileAt(x, y), SiphonOwnOutput, SiphonOutput(x, y));
}

namespace {

// One realm of the soul world: a road spine with a branch, two gates on the
// spine, zones of every kind along both, a 2 x 2 building of two kinds, two
// generic buildings, a Limbo, and a siphon on three rocks by the spine.
void LaySoulRealm(int plane) {
    // Roads are laid and retiled before any structure is placed. Zones use species k * 13 + 1 to +
    // 4 along the spine and branch; 50 and 54 take sixth species of kinds 2 and 5, and 96 and 92
    // are generic.
    SelectPlane(&Harness->view, plane);
    HarnessClearToLand();
    InitZoneCatalogue();
    HarnessLayRoadLine(10, 50, 80, 50);
    HarnessLayRoadLine(45, 38, 45, 62);
    HarnessRetileRoads();
    // Heaven uses gate row 0 and Hell row 1.
    const int gateRow = plane == PlaneHeaven ? 0 : 1;
    HarnessPlaceGate(11, 49, gateRow);
    HarnessPlaceGate(66, 49, gateRow);
    for (int k = 0; k < SinKindCount; ++k) {
        HarnessPlaceZone(16 + 3 * k, 49, k * 13 + 4);
        HarnessPlaceZone(16 + 3 * k, 51, k * 13 + 3);
        HarnessPlaceZone(44, 40 + 3 * k, k * 13 + 2);
        HarnessPlaceZone(46, 40 + 3 * k, k * 13 + 1);
    }
    HarnessPlaceZone(50, 52, 2 * 13 + 6);
    HarnessPlaceZone(54, 52, 5 * 13 + 6);
    HarnessPlaceZone(58, 52, 96);
    HarnessPlaceZone(62, 51, 92);
    HarnessPlaceLimbo(72, 49, 0);
    HarnessPlaceRock(37, 52);
    HarnessPlaceRock(38, 52);
    HarnessPlaceRock(39, 52);
    HarnessPlaceSiphon(38, 51);
}

// The markers a new world reserves: the tracked soul's, eight road markers
// and the frame-37 one.
void ReserveMarkers() {
    // Actors are reset first so the markers take the same slots in a fixed order; LostSoulMarkers
    // keeps those slot numbers.
    ActorsReset();
    MvSpawnActor(-1, -1, ActorMarker, 35, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 2, 1);
    for (int i = 0; i < 8; ++i) {
        LostSoulMarkers[i] = static_cast<uint8_t>(
            MvSpawnActor(-1, -1, ActorMarker, 8 + i, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 1, 1));
    }
    LostSoulMarkers[8] =
        static_cast<uint8_t>(MvSpawnActor(-1, -1, ActorMarker, 37, 0, 0, 99, 1, ActorPlaneParked, 0, -1, 1, 1));
}

// A sinful and a virtuous sector whose dead of several belief groups are
// judged each year.
void ScriptTheDead(SimHarness& harness) {
    // Sector (10, 10) leans to sin, from -70 rising by 10 per kind; sector (20, 20) leans to
    // virtue, from 50 falling by 5. Each entry of dead is sector x, y, belief group, souls and
    // batches, as StandInDeaths passes them to JudgeSouls.
    for (int k = 0; k < SinKindCount; ++k) {
        PlanetSectors[10][10].balance[k] = static_cast<int8_t>(-70 + 10 * k);
        PlanetSectors[20][20].balance[k] = static_cast<int8_t>(50 - 5 * k);
    }
    harness.dead = {{10, 10, 12, 60, 20}, {20, 20, 12, 60, 20}, {10, 10, 0, 40, 10}, {20, 20, 3, 40, 10},
                    {10, 10, 8, 50, 10},  {20, 20, 13, 50, 10}, {10, 10, 5, 40, 10}, {20, 20, 1, 40, 10}};
}

}  // namespace

// Needs HarnessStart first. Sets WorldPopulation before InitZoneCatalogue runs in each realm, then
// swaps in the real gate, outflow, checked road and siphon passes while the planet and realm
// passes stay as StandIn ones.
void HarnessBuildSoulWorld(SimHarness& harness) {
    // The capacities of a world of ten million EMBOs: the catalogue keeps
    // its scale once set.
    WorldPopulation = {0, 10000000};
    LaySoulRealm(PlaneHell);
    LaySoulRealm(PlaneHeaven);
    SelectPlane(&harness.view, PlaneHeaven);
    ReserveMarkers();
    ScriptTheDead(harness);

    harness.soulFlow = true;
    SimPasses.gateArrivals = RealGateArrivals;
    SimPasses.outflowPass = RealOutflow;
    SimPasses.roadPass = CheckedRoadPass;
    SimPasses.siphonPass = RealSiphons;
}

// ---------------------------------------------------------------- the growing world

namespace {

bool RealRealmPass(Window* window, MapView* view) {
    Log(CurPlane == PlaneHeaven ? "realm Heaven" : "realm Hell");
    return YearlyRealmPass(window, view);
}

bool RealPlanetTotals() {
    Log("planetTotals");
    return PlanetTotalsStep();
}

bool RealPlanetDeaths(MapView* view) {
    Log("planetDeaths");
    return PlanetDeathsStep(view);
}

bool RealPlanetMigration() {
    Log("planetMigration");
    return PlanetMigrationStep();
}

bool RealPlanetGrowth() {
    Log("planetGrowth");
    return PlanetGrowthStep();
}

// Builds through the player's BuildStructure path with the harness window and view, so costs and
// side effects apply.
bool Build(int genus, int species, int side, int x, int y) {
    return BuildStructure(Harness->window, &Harness->view, genus, species, side, x, y, false, false);
}

// Karma track along the given cells, with the track shadow in both realms.
void LayKarmaTrackCells(const std::vector<TilePos>& cells) {
    SelectPlane(&Harness->view, PlaneKarma);
    for (const TilePos& c : cells) PlaceFootprint(c.x, c.y, GenusTrack, 0, 1, false);
    for (const TilePos& c : cells) AutoTileRoadOrTrack(c.x, c.y, 0, 0, 0);
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(&Harness->view, plane);
        for (const TilePos& c : cells) CellSetBits(c.x, c.y, CellTrackShadow);
    }
    TrackDirty = 1;
}

// The site the growing world is built on, in every realm.
const int SiteX1 = 8, SiteX2 = 82, SiteY1 = 36, SiteY2 = 64;
const int PortalSpan = 3;

// A portal at (x, y) covers x to x + 2 and y - 2 to y; it touches the site when those ranges
// overlap it, so one at (6, 40) reaches x 8 and counts.
bool PortalTouchesSite(int x, int y) {
    return x + PortalSpan - 1 >= SiteX1 && x <= SiteX2 && y >= SiteY1 && y - PortalSpan + 1 <= SiteY2;
}

// The generated world gives the site up: the portals that reach into it go
// from all three planes, and the site's cells of both realms become
// undeveloped land again (keeping the marks of what runs above them); the
// shores around it are laid again.
void ClearSite() {
    // Portals are found on the Karma plane and then cleared at the same cells on all three planes.
    std::vector<TilePos> portals;
    SelectPlane(&Harness->view, PlaneKarma);
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            if (GetGenus(x, y) == GenusPortal && PortalTouchesSite(x, y)) {
                portals.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
            }
        }
    }
    for (int plane : {PlaneKarma, PlaneHell, PlaneHeaven}) {
        SelectPlane(&Harness->view, plane);
        for (const TilePos& p : portals) {
            for (int x = p.x; x < p.x + PortalSpan; ++x) {
                for (int y = p.y - PortalSpan + 1; y <= p.y; ++y) {
                    *CellAt(x, y) = 0;
                    SetGenus(x, y, GenusLand);
                    SetSlice(x, y, 1);
                    SetSpecies(x, y, plane == PlaneKarma ? 1 : 0);
                    if (plane != PlaneKarma) ClearRecord(x, y);
                }
            }
        }
    }
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(&Harness->view, plane);
        for (int y = SiteY1; y <= SiteY2; ++y) {
            for (int x = SiteX1; x <= SiteX2; ++x) {
                MapCell* c = CellAt(x, y);
                *c &= CellTrackShadow;
                SetGenus(x, y, GenusLand);
                SetSlice(x, y, 1);
                ClearRecord(x, y);
            }
        }
        // Water and vibes are recomputed for each realm after its cells change.
        RetileAllWater();
        ComputeVibesField();
    }
}

// One realm of the growing world, built as a player would: a road spine
// with a branch, two gates on the spine, lots of every kind along both (and
// a first building of each kind on the branch), generic lots, a Limbo, a
// siphon by three rocks, a Topia, a Training Center and a karma station.
// Hell's pattern (a 7 x 7 block of small buildings whose kinds run along the
// rows and shift by one from row to row) beside the road, every building
// with ten residents who are far from the end of their stay. The realm pass
// turns the block into the pattern structure, which keeps them.
void LayResidentPattern() {
    // Kind is (r + c) % SinKindCount; the top-left building takes offset 0 and the rest (r + c) %
    // 4 + 1, so r 1, c 2 gives offset 4. Each building's ten residents are also added to the
    // placed bucket set of belief group 1 at bucket 20 and to the arrival counts by kind and
    // group.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int x = HarnessPatternX + c, y = HarnessPatternY + r;
            const int k = (r + c) % SinKindCount;
            Build(GenusHellZone, k * 13 + (r == 0 && c == 0 ? 0 : (r + c) % 4 + 1), 1, x, y);
            AddTempPop(x, y, 10, k);
            SoulBucket& set = CurRealm->SoulsPlaced[k][1];
            set.buckets[20] += 10;
            set.total += 10;
            CurRealm->ArrivedByKind[k] += 10;
            CurRealm->ArrivedByGroup[1] += 10;
        }
    }
}

// Each road cell is built one at a time; the branch skips y 50, which the spine already holds.
void LayGrowingRealm(int plane) {
    SelectPlane(&Harness->view, plane);
    const bool hell = plane == PlaneHell;
    const int zone = hell ? GenusHellZone : GenusHeavenZone;
    for (int x = 10; x <= 80; ++x) Build(GenusRoad, RealmRoadBase, 1, x, 50);
    for (int y = 38; y <= 62; ++y) {
        if (y != 50) Build(GenusRoad, RealmRoadBase, 1, 45, y);
    }
    // The tools take the Hell variants one or two rows on.
    Build(GenusGate, hell ? 2 : 0, 3, 11, 49);
    Build(GenusGate, hell ? 2 : 0, 3, 66, 49);
    for (int k = 0; k < SinKindCount; ++k) {
        Build(zone, k * 13, 1, 16 + 3 * k, 49);
        Build(zone, k * 13, 1, 17 + 3 * k, 49);
        Build(zone, k * 13, 1, 16 + 3 * k, 51);
        Build(zone, k * 13, 1, 44, 40 + 3 * k);
        Build(zone, k * 13 + 1, 1, 46, 40 + 3 * k);
    }
    // Six generic lots of species 91 beside the spine.
    for (int x = 58; x <= 63; ++x) Build(zone, 91, 1, x, 51);
    Build(GenusLimbo, 0, 2, 72, 49);
    // Rocks are placed directly, not built.
    HarnessPlaceRock(37, 52);
    HarnessPlaceRock(38, 52);
    HarnessPlaceRock(39, 52);
    Build(GenusSiphon, 0, 1, 38, 51);
    Build(GenusTopia, hell ? 1 : 0, 4, 24, 56);
    Build(GenusTraining, hell ? 1 : 0, 3, 30, 54);
    // The station sits on the spine in Hell and south of it in Heaven.
    Build(GenusKStation, 0, 3, 52, hell ? 49 : 54);
    if (hell) LayResidentPattern();
}

// The planet of a busy world: the land sectors within two of the start
// sector are settled with 20,000 EMBOs each, who believe as the first
// settlers do; alternate sectors lean to sin and to virtue, so that both
// realms have their dead.
void SettleAroundTheStart() {
    // Scans column by column for the first populated sector; with none, nothing is settled.
    int sx = -1, sy = -1;
    for (int x = 0; x < PlanetColumns && sx < 0; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            if (PlanetSectors[x][y].population == 0) continue;
            sx = x;
            sy = y;
            break;
        }
    }
    if (sx < 0) return;
    // A copy, so the start sector's own changes in the loop do not alter the tenets copied to
    // later sectors.
    PlanetSector start = PlanetSectors[sx][sy];
    for (int x = sx - 2; x <= sx + 2; ++x) {
        for (int y = sy - 2; y <= sy + 2; ++y) {
            if (x < 0 || x >= PlanetColumns || y < 0 || y >= PlanetRows) continue;
            PlanetSector& s = PlanetSectors[x][y];
            if (s.terrain != TerrainLand) continue;
            for (int t = 0; t < TenetCount; ++t) SectorTenet(s, t) = SectorTenet(start, t);
            s.population = 20000;
            // Sectors alternate by (x + y) parity: even sums lean to sin, odd to virtue.
            const bool sinful = (x + y) % 2 == 0;
            for (int k = 0; k < SinKindCount; ++k) {
                s.balance[k] = static_cast<int8_t>(sinful ? -70 + 10 * k : 50 - 5 * k);
            }
            SetSectorRates(x, y);
            ComputeBeliefGroups(x, y);
        }
    }
    // Runs once after every sector's rates and belief groups are set.
    FindSinLeaders();
}

void NoSnapshot() {}

}  // namespace

// A large treasury with fixed yearly amounts for the StandIn passes and records off. When judged,
// sixteen dead entries go to group g at (3g, 2g), and every sector gets balances (x * 7 + y * 3 +
// k * 11) % 60 - 30, from -30 to 29; x 0, y 0, k 1 gives -19.
void HarnessStartStandInWorld(SimHarness& harness, bool judged) {
    HarnessStart(harness, 9999999);
    harness.keepRecords = false;
    harness.gateSouls = 250000;
    harness.garnished = 100;
    harness.lostSouls = 2000;
    harness.wages = 40000;
    if (!judged) return;
    for (int g = 0; g < 16; ++g) harness.dead.push_back({g * 3, g * 2, g, 50, 120});
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) {
            for (int k = 0; k < 7; ++k) PlanetSectors[x][y].balance[k] = static_cast<int8_t>((x * 7 + y * 3 + k * 11) % 60 - 30);
        }
    }
}

void HarnessBuildGrowingWorld(SimHarness& harness) {
    // A new game's world, made without the year-end check that the graph
    // snapshot stands for; the harness keeps its own treasury.
    const Money pennies = Pennies;
    // NewWorld would run the year-end check through the graph snapshot; a no-op is put in for the
    // call and the old one restored after it.
    void (*const snapshot)() = SimWindows.takeGraphSnapshot;
    SimWindows.takeGraphSnapshot = NoSnapshot;
    NewWorld();
    SimWindows.takeGraphSnapshot = snapshot;
    Pennies = pennies;
    SettleAroundTheStart();
    // The catalogues of a world of ten million EMBOs (the scale only grows).
    const Money population = WorldPopulation;
    // The catalogues are built at ten million and the real population is put back afterward.
    WorldPopulation = {0, 10000000};
    for (int plane : {PlaneHell, PlaneHeaven}) {
        SelectPlane(&harness.view, plane);
        InitZoneCatalogue();
    }
    WorldPopulation = population;
    ClearSite();
    LayGrowingRealm(PlaneHell);
    LayGrowingRealm(PlaneHeaven);
    // A portal beside both stations, joined to each by a line of track.
    SelectPlane(&harness.view, PlaneHell);
    // The portal is built in Hell, and the two track lines run to the stations of both realms.
    Build(GenusPortal, 0, 3, 58, 49);
    LayKarmaTrackCells({{55, 48}, {56, 48}, {57, 48}});
    LayKarmaTrackCells({{55, 53}, {56, 53}, {57, 53}, {58, 53}, {58, 52}, {58, 51}, {58, 50}});
    SelectPlane(&harness.view, PlaneHeaven);
    harness.dead.clear();

    // Actor steps, the real planet and realm passes and the train seams are installed only once
    // the world is built, so building runs without them.
    InstallActorSteps();
    harness.soulFlow = true;
    harness.checkZoneSouls = true;
    harness.liveTicks = true;
    SimPasses.planetTotalsStep = RealPlanetTotals;
    SimPasses.planetDeathsStep = RealPlanetDeaths;
    SimPasses.planetMigrationStep = RealPlanetMigration;
    SimPasses.planetGrowthStep = RealPlanetGrowth;
    SimPasses.gateArrivals = RealGateArrivals;
    SimPasses.outflowPass = RealOutflow;
    SimPasses.roadPass = CheckedRoadPass;
    SimPasses.siphonPass = RealSiphons;
    SimPasses.yearlyRealmPass = RealRealmPass;
    SimPasses.shuffleDirections = ShuffleDirections;
    SimPasses.traceAllNetworks = TraceAllNetworks;
    SimPasses.dispatchTrain = DispatchTrain;
    SimPasses.pruneStrayTrack = PruneStrayTrack;
    SimPasses.resetTrainCount = ResetTrainCount;
    // Taken last, so the first year is measured from the finished world, after all building costs.
    harness.lastPennies = MoneyToInt64(Pennies);
}
