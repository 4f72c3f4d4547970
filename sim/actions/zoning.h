// Zoning a rectangle of the current realm lot by lot: every tile that is
// buildable and not already this very lot becomes the lot, each charged its
// price (2500 Pennies a sin or virtue lot, 1000 a generic one) while the
// treasury pays.
#pragma once

#include <cstdint>

#include "sim/actions/action_quote.h"

struct Window;
struct MapView;

// The zone genus of the current realm: 14 Hell, 15 Heaven.
int RealmZoneGenus();
// Tiles of the rectangle (corners in any order) that zoning with `lot`
// would change, whatever the treasury holds: the preview's count.
int ZonableTiles(int x1, int y1, int x2, int y2, int lot);

// The price ZoneExecute would charge for the rectangle x1..x2, y1..y2
// (ordered, on the map); refused when it would zone nothing (ActionNoRealm
// off the realms, ActionTooDear when a lot was buildable but not payable,
// ActionNothingNew otherwise). Changes nothing.
ActionQuote ZoneQuery(int x1, int y1, int x2, int y2, int lot);
// Zones the rectangle, column by column, through BuildStructure; returns
// how many lots it zoned.
int ZoneExecute(Window* window, MapView* view, int x1, int y1, int x2, int y2, int lot);
