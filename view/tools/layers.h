// The panel's layer toggles: the buildings of Hell (button 23) or of Heaven
// (24), and the Karma realm (25), hidden or shown again.
#pragma once

enum { LayerHellButton = 23, LayerHeavenButton = 24, LayerKarmaButton = 25, GridButton = 26 };

// hide 1 hides, 0 shows, through the simulation's layer routines
// (sim/actions/layers.h). A realm's toggle leaves that realm selected, the
// Karma toggle leaves Hell selected; the caller selects its plane again and
// repaints. Other buttons: nothing.
void ToggleLayer(int button, int hide);

