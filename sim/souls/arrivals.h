// Souls entering a realm's roads from outside them: the year's judged souls
// through the realm's Gates, souls parked in its Limbos, and souls that
// crossed over from the other realm. Each ends on a road tile next to the
// Gate or Limbo (AddSoulsToRoadSegment), and the year's road pass carries
// them on. All on the current realm.
#pragma once

#include <cstdint>

struct ArrivalsState {
    uint32_t SoulsToHeaven = 0;
    uint32_t SoulsToHell = 0;
};
extern ArrivalsState Arrivals;

// Souls bound for the other realm, gathered by the Gate deposits and the
// Omnibolge outflow and placed when the receiving realm's road pass opens.
// Not saved.
inline uint32_t& SoulsToHeaven = Arrivals.SoulsToHeaven;
inline uint32_t& SoulsToHell = Arrivals.SoulsToHell;

// Spreads this year's judged souls (the destination-table row totals) over
// the realm's Gates by capacity and puts them on the road next to each.
void GateArrivals();
// Puts n souls of a class (and belief group, -1 for none) through one Gate
// onto its road; false when no Gate with a road can take any.
bool PlaceSoulsAtGate(uint32_t n, int cls, int group);
// At the start of the realm's road pass: the souls that crossed from the
// other realm enter at its Gates.
void EnterFromOtherRealm();
// Releases the Limbo souls onto the roads in proportion to each Limbo's
// intake; demolishes Limbos that have served their lifetime.
void LimboRelease();

// The transfer counters back to 0.
void ArrivalsReset();
