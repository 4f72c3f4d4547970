// Building: BuildStructure is the one routine that puts a structure on the
// map; the map tools are to call it when the player releases the button on a
// tile (the structure tools) and for every lot (the zoning tool). It checks
// the footprint, the realm rules and the treasury, writes the footprint into
// the planes (a karma station or portal spans several), sets up the
// structure's tile record and the realm's lists and counters, plays the
// structure's sound and charges the cost. All on the current realm.
#pragma once

#include <cstdint>

#include "sim/actions/action_quote.h"

struct Window;
struct MapView;

// Places a structure of `genus` and `species` with side n at the clicked
// tile (x, y). Unless free, the tile is turned into the owner tile for the
// view's orientation and the cost is charged. byTool: a placement of the
// player's structure tools (an unbuildable region is then refused with the
// refusal sound, and the footprint is redrawn). True when placed.
bool BuildStructure(Window* window, MapView* view, int genus, int species, int n, int x, int y, bool byTool,
                    bool free);
// What BuildStructure with the same arguments would charge, and why it
// would refuse (ActionNoRealm, ActionOffMap, ActionTooDear, ActionRealmRule,
// ActionUnbuildable, ActionListsFull). Changes nothing; a station's or
// portal's look at the other planes selects the current plane again.
ActionQuote StructureQuery(MapView* view, int genus, int species, int n, int x, int y, bool free);
// Every tile of the n x n square from (x, y) towards smaller y is on the
// map, not marked, and either land (not a 2 x 2 land piece) or an empty zone
// lot.
bool IsRegionBuildable(int x, int y, int n);
// A port of side n owned by (x, y) over land and water (at least one of
// each); true when placed.
bool PlacePort(int x, int y, int species, int n);
// What a placement of genus and species costs (the species as chosen,
// before any realm offset).
uint32_t PlacementCost(int genus, int species);

enum : uint32_t {
    SoundSpecialHeaven = 65575, SoundSpecialHell = 65576,
    SoundLoveDome = 65574, SoundOmnibolge = 65573,
    SoundTopiaHeaven = 65577, SoundTopiaHell = 65578,
    SoundTrainingHeaven = 65570, SoundTrainingHell = 65572,
    SoundPort = 65571,
    SoundGateHeaven = 65589, SoundGateHell = 65588,
    SoundKStation = 65561,   // + type
    SoundBank = 65622,
    SoundSiphon = 65581,
    SoundLimbo = 65566,
};
