// The planet's year, as the scheduler runs it in its phases, each pass cut
// into slices so that one slice runs per scheduler step: the totals pass
// (phase 20) lets the tenets drift and measures the world's beliefs; the
// deaths pass (phase 30) lets each sector's EMBOs be born and die and hands
// the dead to judgement; the migration pass (phase 10,
// sim/planet/planet_migration.h) moves EMBOs between sectors; the growth pass
// (phase 15) applies migration and the pending pressures, lets sectors
// invent and, at its end, applies the influences and recomputes the
// planet's figures.
#pragma once

#include <cstdint>

struct MapView;

enum {
    TotalsSliceSectors = 1024,
    DeathsSliceSectors = 25,
    JudgementBatchDeaths = 20480,   // last year's deaths per extra soul in a judgement draw
    JudgementDeathsGrowth = 16,     // this year's deaths over last year's that bound the draws
};

// One slice of each pass; true when the pass is complete.
bool PlanetTotalsStep();
bool PlanetDeathsStep(MapView* view);
bool PlanetGrowthStep();

// The sector's births and deaths of the year; returns the deaths.
uint32_t SectorBirthsAndDeaths(int x, int y);
// Splits a sector's dead into souls by belief group and has them judged in
// draws of `batch` souls (0 counts as 1).
void HandDeadToJudgement(MapView* view, int x, int y, uint32_t dead, uint32_t batch);
// The souls judged in one draw when `deathsSoFar` have died this year: last
// year's deaths / JudgementBatchDeaths + 1, so that a year makes about that
// many draws, unless the deaths so far outgrow last year's.
uint32_t JudgementSoulsPerDraw(uint32_t deathsSoFar);
// The yearly random drift of a sector's tenets; true when one moved.
bool DriftSectorTenets(int x, int y);
// Turn a sector's pending pressures into share and balance changes.
void ApplyTenetPressure(int x, int y);
void ApplySinPressure(int x, int y, int oldTech, int newTech);
// The year's reincarnation figure from the trains' average trip time.
int16_t ReincarnationLogFor(uint16_t averageTripTime);

// Sounds and texts of the breakthrough message.
enum : uint32_t { BreakthroughSoundFirst = 65700, BreakthroughSoundSecond = 65714, BreakthroughSoundGolf = 65713 };
