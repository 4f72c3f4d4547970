// Rocks and siphons. An Ad Infinitum Siphon built next to rocks taps them
// and draws energy from them; once a year the siphons of a realm send their
// energy through the connected developed ground, charging the zone
// buildings they reach. All on the current realm.
#pragma once

#include <cstdint>

// A siphon was built at (x, y): the rocks of its 3 x 3 block become tapped.
void TapAdjacentRocks(int x, int y);
// The siphon at (x, y) was removed: the rocks of its block that no other
// siphon touches are untapped.
void UntapRocks(int x, int y);
// 42 << (rocks in the 3 x 3 block - 1), 0 without rocks.
uint32_t SiphonOutput(int x, int y);
// The summed output of the siphons connected to (x, y); records each one's
// own output. The fill marks it sets stay until cleared.
uint32_t MeasureSiphonNetwork(int x, int y);
// Charges tiles from (x, y) until the energy runs out (mode 1 pays for zone
// buildings by level; mode 0 charges only what is not a zone). Returns the
// energy left, 0 when it ran out.
uint32_t DistributeCharge(int x, int y, uint32_t energy, int mode);
// The yearly siphon pass.
void SiphonPass();
