// Demolition: every removal of a structure goes through DestroyStructureAt
// with the caller's effect and mode bits (today the yearly realm pass, zone
// decay, the Limbo release and the actors; the nuke tool, the thaw, the doom
// and the tile inspector's upgrade are to use it as well). It asks before
// destroying what is precious, refuses what may not go, keeps the realm's
// lists and counters right, turns the footprint back into land or water,
// tells the Karma network and the neighbouring structures, and shows the
// destruction. Also the road-access alert refresh around a tile and the
// redraw of the structure covering a tile.
//
// Questions go through the simulation's dialog seam (SimDialogs.askBox),
// refusals are a sound (65569).
#pragma once

#include <cstdint>

#include "sim/actions/action_quote.h"

struct Window;
struct MapView;

// Effect bits.
enum : int {
    DemolishSound = 1,       // a demolition sound
    DemolishExplode = 2,     // explosions on the footprint's corners
    DemolishNoPresent = 4,   // the redraw is queued, not shown at once
};
// Mode bits.
enum : int {
    DemolishForce = 1,       // also land pieces, water, rocks and portals; asks nothing
    DemolishToWater = 2,     // clear to water instead of land (not on the Karma plane)
    DemolishAskNothing = 4,
    DemolishOtherSound = 8,
};

// Destroys the structure covering (x, y) of the current plane.
void DestroyStructureAt(Window* window, MapView* view, int x, int y, int effects, int mode);
// Whether DestroyStructureAt with `mode` would remove the structure covering
// (x, y) (ActionOffMap, ActionStays: a land piece but a cleared lot's,
// water, rocks and portals unless forced, a bank that holds money), and
// whether it asks first (a special, a dome). Costs nothing; changes
// nothing.
ActionQuote DemolitionQuery(int x, int y, int mode);
// Turns the side x side square owned by (x, y) into empty cells (land, or
// water with DemolishToWater); tile records are left as they are.
void ClearFootprint(int x, int y, int side, int mode);
// Mode 0: structures near (x, y) that lost their road get the alert bit;
// mode 1: those within reach of (x, y) that gained one lose it.
void RefreshAccessAlerts(int x, int y, int mode);
// Redraws the structure covering (x, y): a part's whole owner footprint.
void RedrawStructureAt(int x, int y);

enum : uint32_t {
    SoundRefusal = 65569,
    SoundDemolishFirst = 65623,   // .. 65626
    SoundDemolishOther = 65604,
};
