// Gates and Limbos once placed: the gates' open and closed pictures follow
// their traffic, their counts roll over at the year's end, and the Limbos
// take in the souls the road pass parked this year, each up to its yearly
// capacity. The renderer draws a Limbo's fill bar and shade from the two
// picture values below. All on the current realm.
#pragma once

#include <cstdint>

// A Limbo has served its lifetime once it took in this many years of its
// yearly capacity.
enum : uint32_t { LimboLifetimeYears = 42 };

// The entries of the current realm's gate list that count (GateCount, at
// most the list's size), and the owner tile of entry i: false for an entry
// whose cell holds no gate.
int GateListCount();
bool GateListEntry(int i, int* x, int* y);

// Every 500 ms while the year is past its arrivals: a gate near its capacity
// opens, an idle one closes, one in between flickers.
void GateAnimationTick();
// Year end: each gate's last year = this year, this year = 0.
void GatesYearRoll();
// Year end: spreads LimboWaiting over the Limbos in column order, each up to
// its row's capacity.
void LimboYearlyFill();
// Frame 1..9 of the fill bar of the Limbo at (x, y) with Limbo row `row`:
// 1 when it has served nothing, 9 once it has served 42 years of capacity.
int LimboBarFrame(int x, int y, int row);
// 255 for an idle Limbo down to 246 for one that took its full capacity
// last year.
int LimboFillShade(int x, int y, int row);
