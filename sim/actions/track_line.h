// Laying karma track: the line runs on the Karma plane between two tiles of
// a realm; each new track tile costs 500 Pennies and shadows both realms;
// an end or elbow that is not yet an anchor, a karma station or a portal in
// either realm becomes an anchor in the realm. The treasury needs a penny
// and may end below zero.
#pragma once

#include <cstdint>

#include "sim/actions/action_quote.h"

struct Window;
struct MapView;

// A track line may run between the two tiles of the current realm: both
// ends and the elbow are buildable or a track structure, and none is one of
// the four centre tiles.
bool CanLayTrack(MapView* view, int x1, int y1, int x2, int y2);
// The structure covering (x, y) in Hell or in Heaven is a track anchor, a
// karma station or a portal.
bool IsTrackEndpoint(MapView* view, int x, int y);

// The price TrackLineExecute would charge for S..E from the current realm
// (the Karma plane's open land along the line); refused (ActionBadEnd) when
// the line may not run there, (ActionTooDear) with less than a penny.
// Changes nothing; the current plane is selected again.
ActionQuote TrackLineQuery(MapView* view, int x1, int y1, int x2, int y2);
// Lays the track along S..E, makes the anchors of `realm`, charges the new
// track and marks the networks for rebuilding; returns the charge. Leaves
// `realm` selected: the caller shows the result and selects its plane.
uint32_t TrackLineExecute(Window* window, MapView* view, int x1, int y1, int x2, int y2, int realm);
