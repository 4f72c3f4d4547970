// Souls leaving the zones: each year, before the road passes, every zone
// building sends the residents whose judged stay is over back onto the
// nearest road, booked for their next destination (the next kind of zone,
// the other realm, a KStation, or spread over permanent places by their
// belief group), and every Omnibolge or Love Dome lets a twentieth of its
// temporary residents go. The same machinery evicts residents when a zone
// building is demolished or shrinks.
#pragma once

#include <cstdint>

#include "sim/world/world_model.h"

struct OutflowState {
    uint32_t HellBoundShares[7];
    uint32_t HellBoundTotal = 0;
    TilePos OutflowResume = {0, 0};
};
extern OutflowState Outflow;

// Shares of the souls bound for Hell's permanent places by kind, gathered as
// they are spread towards a Gate (saved), and their total (not saved).
inline uint32_t (&HellBoundShares)[7] = Outflow.HellBoundShares;
inline uint32_t& HellBoundTotal = Outflow.HellBoundTotal;
// The tile at which the next outflow call continues; (0, 0) starts a pass.
// Not saved.
inline TilePos& OutflowResume = Outflow.OutflowResume;

// One slice (at most 50 zone buildings) of the current realm's outflow;
// true when the pass is complete.
bool OutflowPass();
void ZoneOutflow(int x, int y);
void OmnibolgeOutflow(int x, int y);
// The soul class of the next destination of a resident of the kind and
// belief group leaving a zone of the current realm; -1 when the souls are to
// be spread.
int DestinationClassFor(int kind, int group);
// Spreads n souls of a group leaving the zone piece at (x, y) over the
// destinations their group's judgement weights give, and puts them on road
// tile (rx, ry); the shares add up to n exactly. Returns the last segment id
// (0 when none).
uint32_t SpreadSoulsOverClasses(uint32_t n, int group, int rx, int ry, int x, int y);
// 1 when the group's judgement weights give somewhere to spread its souls
// (groups 0..3 with a weight); the outflow leaves the others' leavers where
// they are.
bool CanSpreadSouls(int group);
// Sends n residents of the zone building owned by (x, y) back onto its road
// (all of them: its whole population).
void EvictFromZone(int x, int y, uint32_t n);
// Sends every resident of the pattern structure owned by (x, y), of side
// `side`, onto its nearest road, tile by tile with each tile's kind; counted
// lost when no road is near. (The pattern keeps the residents of the zones
// it was built from.)
void EvictFromPattern(int x, int y, int side);

// The shares and the resume point back to their start.
void OutflowReset();
