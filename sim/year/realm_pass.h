// The yearly realm pass: once a year each realm is walked tile by tile
// (Heaven in phase 70, Hell in phase 80). It counts the jobs of every
// structure and the housing of the Topias, settles the workforce
// (homegrown, imported, idle), charges wages, road upkeep and fate locks,
// runs the banks' loans, trains souls, repairs damage, lets attacked
// structures fall, advances the zone buildings through the growth rules,
// gathers the capacities and throughputs that the graphs and advisors show,
// scores the realm's variety and checks its population milestones. At the
// year's end the idle workers of each realm attack the other and the overall
// rating is computed.
#pragma once

#include <cstdint>

#include "sim/world/realm.h"

struct Window;
struct MapView;

// Which structure kinds were already counted for variety this pass. A set of
// eight remembers indexes 0..7; a larger index counts every time.
struct VarietySeenSet {
    uint32_t bits;
    bool FirstTime(int index, int members) {
        if (index < 0 || index >= members) return true;
        const uint32_t bit = 1u << index;
        if (bits & bit) return false;
        bits |= bit;
        return true;
    }
};

enum { SeenTopia, SeenTraining, SeenPort, SeenGate, SeenBank, SeenLimbo, SeenSingle, SeenSmallSets };

// What the pass gathers between its first and its last call.
struct RealmPassProgress {
    int column;
    uint32_t jobs;
    uint32_t housing;
    uint32_t workingTopias;
    uint32_t trainees;
    uint32_t trainingPoints;
    uint64_t upkeep;
    uint32_t fateLock;
    uint16_t variety;
    uint32_t staff[StaffGroupCount];
    VarietySeenSet small[SeenSmallSets];
    VarietySeenSet levels[SinKindCount];
    VarietySeenSet generic;
};

struct RealmPassState {
    uint32_t OverallRating = 0;
    uint32_t RandomBadThingMask = 0;
    uint32_t LoanGarnish = 0;
    RealmPassProgress Pass;   // the pass in progress
};
extern RealmPassState RealmPassVars;

// The overall rating of the world, computed at each year's end.
inline uint32_t& OverallRating = RealmPassVars.OverallRating;
// Bad Things the yearly random trigger may pick (bit = id); the population
// milestones widen it (saved with the Bad Thing state).
inline uint32_t& RandomBadThingMask = RealmPassVars.RandomBadThingMask;
// Souls still to be garnished for defaulted Hell-bank loans: a default adds
// to it, the planet's deaths pass pays it off (saved).
inline uint32_t& LoanGarnish = RealmPassVars.LoanGarnish;

// One slice of the current realm's pass (it yields at a column boundary
// after 100 ms); true when the realm is done.
bool YearlyRealmPass(Window* mainWindow, MapView* view);
// The idle workers of one realm attack the structures of the other, or
// retreat from them. The caller's plane is selected again afterwards.
void IdleWorkersAttack(int attackerPlane, int targetPlane);
// Sets OverallRating from variety, souls, the treasury, the planet and the
// year's losses.
void ComputeOverallRating();
// Announces the billion-souls milestone and at most one special building of
// the current realm.
void PopulationMilestones(MapView* view);
// Workers a structure needs; genus 0 reads the cell's own genus (so a part
// needs none).
uint32_t StructureStaffNeed(int x, int y, int genus);

// The pass's resume column and accumulators, the rating, the mask and the
// garnish back to their start.
void RealmPassReset();
