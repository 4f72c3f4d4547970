// The layers the player hides: the buildings of a realm (its zone cells)
// and the Karma plane's structures. The hidden bits and the planes' flags
// are the world's and are saved with it.
#pragma once

struct MapView;

// Sets (on) or clears the bits of `mask` in the PlaneFlags of a plane; a
// view that shows the plane (`view` or the selected one) holds its byte
// and stores it back when it selects another plane, so it gets them too.
void SetPlaneFlagBits(MapView* view, int plane, unsigned mask, int on);
// Hides (1) or shows (0) the zones of Hell or Heaven; leaves that realm
// selected in `view`.
void HideRealmZones(MapView* view, int realm, int hide);
// Hides (1) or shows (0) the Karma plane's structures, in both realms'
// flags too; leaves Hell selected in `view`.
void HideKarmaLayer(MapView* view, int hide);
