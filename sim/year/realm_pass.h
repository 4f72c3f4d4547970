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

struct Window;
struct MapView;

// The overall rating of the world, computed at each year's end.
extern uint32_t OverallRating;
// Bad Things the yearly random trigger may pick (bit = id); the population
// milestones widen it (saved with the Bad Thing state).
extern uint32_t RandomBadThingMask;
// Souls still to be garnished for defaulted Hell-bank loans: a default adds
// to it, the planet's deaths pass pays it off (saved).
extern uint32_t LoanGarnish;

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
