// A headless world for simulation tests and benchmarks: the seeded
// generator, the virtual clock of the headless host, silent seams, and
// scripted stand-ins for the yearly passes that later issues build.
//
// HarnessBuildSoulWorld lays a hand-built world into both realms (gates on a
// road spine, roads, zones of several kinds, a Limbo, rocks with a siphon)
// and replaces the stand-ins of the arrivals, the outflow, the road passes
// and the siphons with the real passes. Every road pass is then checked:
// when it completes, every segment that was live on the realm's roads at its
// start has been freed, every bucket set's total is the sum of its buckets,
// and the treasury has moved by the year's income less its spending so far.
//
// Each time-sliced stand-in reports "complete" after a set number of slices
// and then books the year's figures it is scripted with (gate souls,
// garnished souls, lost souls, wages, the dead to judge). At every year end
// the harness checks that the change in Pennies equals the year's income
// minus its spending and that every soul bucket's total is the sum of its
// buckets. Later issues replace stand-ins with the real passes and extend
// the scripts.
//
// HarnessBuildGrowingWorld starts a busier world from a new game's world
// (NewWorld: the generated planes and planet), settles the planet around its
// start sector, clears a building site in both realms and builds on it with
// the real building routine (gates on a road spine, roads, zones of every
// kind, a Limbo, a siphon by rocks, a Topia and a Training Center, karma
// stations with track to a portal); it runs every real pass there is, the
// planet's passes and the yearly realm pass included, so its souls are the
// planet's dead. Its years run with live ticks: every SimStep call takes a frame
// of the virtual clock and the 125 ms tick moves the actors (construction,
// trains, explosions) and the tile animations as the frame update does. Each
// year end then also checks that the populations of the zone tiles add up
// to each realm's TotalSouls.
//
// The planet's disasters stay off (a stand-in kills nobody) until a test
// installs PlanetDisasterTick in the pass table.
//
// Free of any test framework, so the benchmarks use it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/world/view_record.h"

struct Window;

// Souls the stand-in deaths pass hands to judgement on its last slice.
struct HarnessDead {
    int x, y;           // planet sector
    int group;          // BeliefGroup
    uint32_t souls;     // per batch
    uint32_t batches;
};

// One year end, as the harness saw it.
struct HarnessYearEnd {
    uint32_t year;
    int64_t penniesBefore;   // at the previous year end (or the harness start)
    int64_t penniesAfter;
    uint32_t income;
    uint32_t spending;
    bool bucketsConsistent;
    std::string inconsistency;   // the first bucket set whose total is off
    bool soulsConsistent;        // zone tiles against TotalSouls (when checked)
    std::string soulsInconsistency;
};

struct SimHarness {
    MapView view;

    // Slices each time-sliced stand-in takes before it reports complete.
    int totalsSlices = 1;
    int deathsSlices = 1;
    int migrationSlices = 1;
    int growthSlices = 1;
    int outflowSlices = 1;
    int roadSlices = 1;
    int realmSlices = 1;

    // The year's figures the stand-ins book.
    std::vector<HarnessDead> dead;  // judged by the deaths pass
    uint32_t garnished = 0;         // deaths pass: GarnishedSouls
    uint32_t gateSouls = 0;         // gate arrivals, per realm: GateIncomeSouls and the income count
    uint32_t lostSouls = 0;         // road pass, per realm: LostSoulsYear and the realm's lost souls
    uint32_t wages = 0;             // realm pass, per realm: Pennies spent
    bool settleArrivals = true;     // road pass: souls on their way become placed
    bool drawDown = true;           // outflow: a quarter of each placed set moves down a bucket

    // Set by HarnessBuildSoulWorld: the real soul passes run.
    bool soulFlow = false;
    // Year ends also compare the zone tiles' populations with TotalSouls.
    bool checkZoneSouls = false;

    // Live ticks: each call of HarnessRunYear's loop takes frameMs of the
    // virtual clock (no jumps to the phase gates), and after each call the
    // frame runs: `frame` when set (the real frame update), else the
    // harness's own 125 ms tick (HarnessTick).
    bool liveTicks = false;
    uint32_t frameMs = 40;
    void (*frame)() = nullptr;
    // What SimStep and the tick work with: the harness's own view and no
    // window unless set.
    Window* window = nullptr;
    MapView* stepView = nullptr;
    int ticks = 0;                 // ticks run by HarnessTick
    uint32_t lastTick = 0;

    // What happened. Long runs (benchmarks) clear keepRecords: the year-end
    // checks still run and count their failures, but nothing is kept.
    bool keepRecords = true;
    int failedYearEnds = 0;
    std::vector<std::string> calls;        // "<phase> <pass>" for every stand-in call
    std::vector<int> phaseMoves;           // SimPhaseVar each time the phase moved on
    std::vector<uint32_t> phaseMoveTimes;  // the clock at each move
    std::vector<HarnessYearEnd> yearEnds;
    int startDoomCalls = 0;
    int keepAliveReads = 0;
    std::vector<std::string> boxes;        // titles of the message boxes shown
    std::vector<int> announcements;        // event ids announced
    std::vector<uint32_t> sounds;          // sounds played
    int roadPasses = 0;                    // road passes completed (soul flow)
    int failedRoadPasses = 0;              // ... that failed a check
    std::vector<std::string> roadPassProblems;

    int64_t lastPennies = 0;
};

// The harness in use (null outside a run).
extern SimHarness* Harness;

// Resets the host and the simulation, fills the game tables, makes a bare
// new world (both realms cleared but for their starting values, the given
// Pennies, SoulRate 26, year 0, phase 30, every sin weight 100, Heaven
// selected in the harness's view), and installs the stand-ins and recorders.
// The records of what happened start empty; the scripts keep their values.
void HarnessStart(SimHarness& harness, uint32_t pennies = 6666666);
// The same without resetting the host, for a run inside a program that has
// already started the platform on it (the end-to-end tests).
void HarnessStartOnHost(SimHarness& harness, uint32_t pennies = 6666666);
// Ends the run (the seams and passes back to their defaults).
void HarnessStop();

// One SimStep at the given speed with the harness's view.
void HarnessStep(int speed);
// Runs SimStep until the year ends. When a phase waits for its gate the
// virtual clock jumps to the gate instead of being waited for. Returns false
// when the year did not end within maxCalls calls.
bool HarnessRunYear(int speed, int maxCalls = 100000);

// Every bucket set's total equals the sum of its buckets; otherwise the
// first offending set is described in `where`.
bool HarnessBucketsConsistent(std::string* where);
// The temporary and permanent populations of the current realm's zone tiles
// (buildings, their pieces and the pieces of pattern structures), summed.
uint64_t HarnessZoneTileSouls();
// The census of both realms: the souls on zone tiles and pattern pieces
// (HarnessZoneTileSouls) add up to the realm's TotalSouls; otherwise the
// first realm that differs is described in `where`. (The placed buckets are
// no census of the tiles: souls parked in Limbos are booked as arrived, and
// evicted permanent residents travel unbooked and settle again without
// reaching the buckets.)
bool HarnessZoneSoulsConsistent(std::string* where);
// One 125 ms tick of the plane animations at the game speed: the tile
// animations and actors of Hell, the Karma plane (only while the game runs)
// and Heaven, as the frame update runs them.
void HarnessTick(int speed);
// A hash of the world's state: the three planes, both realms' tile records
// and records, the actors and tile animations, the road segments, the
// treasury, the year and the trains' trip times.
uint64_t HarnessWorldHash();

// ---------------------------------------------------------------- hand-built worlds
// On the current plane (a realm for everything but the land), writing cells,
// tile records and the realm's lists directly.

// Every cell undeveloped land as a new world lays it: genus 1, slice 1, and
// in a realm species 0, vibes 0 and the records cleared; on the Karma plane
// species 1.
void HarnessClearToLand();
// A road tile (piece 0 until HarnessRetileRoads), access mask 0xFFFF.
void HarnessLayRoad(int x, int y);
void HarnessLayRoadLine(int x1, int y1, int x2, int y2);   // a row or a column, both ends included
// Every road's piece from its neighbours.
void HarnessRetileRoads();
// A structure of side n owned by (x, y) with its tile records cleared.
void HarnessPlaceStructure(int x, int y, int genus, int species, int n);
// A gate of Gate row `row` (shown closed), entered in the gate list.
void HarnessPlaceGate(int x, int y, int row);
// A zone building of the realm's zone genus; every tile gets the species'
// kind (7 for generic buildings), "RnD Factor" 128, "BlissAnguish Level" 15.
void HarnessPlaceZone(int x, int y, int species);
// A Limbo of Limbo row `row`, counted in the realm's Limbo totals.
void HarnessPlaceLimbo(int x, int y, int row);
// A port of Port row `row`, entered in the port list.
void HarnessPlacePort(int x, int y, int row);
void HarnessPlaceRock(int x, int y);
// A siphon; the rocks around it are tapped and its own output recorded.
void HarnessPlaceSiphon(int x, int y);

// Lays the soul world into Hell and Heaven (both catalogues at scale 20),
// reserves the lost-soul markers, scripts the judged dead of two planet
// sectors (a sinful and a virtuous one) and switches to the real passes.
void HarnessBuildSoulWorld(SimHarness& harness);

// The top-left tile of Hell's pattern in the growing world; the pattern
// structure's owner is (HarnessPatternX, HarnessPatternY + 6).
enum { HarnessPatternX = 60, HarnessPatternY = 53 };

// Builds the growing world: a new world (the harness's treasury kept), the
// land within two sectors of the planet's start sector settled with 20,000
// EMBOs each (alternately sinful and virtuous), both catalogues at scale 20,
// the site (columns 8..82, rows 36..64) cleared in both realms and the
// portals that reach into it taken away, then Hell and Heaven built on it
// with BuildStructure and track on the Karma plane, a pattern with residents
// in Hell. Installs the actors' steps and every real pass, and turns on live
// ticks and the zone soul check. The treasury pays for the building; the
// year-end checks count from what is left.
void HarnessBuildGrowingWorld(SimHarness& harness);

// Starts the stand-in world (seed 9999999, no records kept) with a year's
// scripted gate arrivals, garnished and lost souls and wages; with `judged`,
// also about 2,000 judgement batches a year over every belief group, judged
// against sectors of every sin balance.
void HarnessStartStandInWorld(SimHarness& harness, bool judged);
