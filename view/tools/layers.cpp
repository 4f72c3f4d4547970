/*
 * Passes the panel's three layer buttons to the simulation's hide routines for the main view; any
 * other button id does nothing.
 */
#include "view/tools/layers.h"

#include "sim/actions/layers.h"
#include "sim/world/world_model.h"
#include "view/map_view.h"

void ToggleLayer(int button, int hide) {
    switch (button) {
    case LayerHellButton: HideRealmZones(&MainView, PlaneHell, hide); return;
    case LayerHeavenButton: HideRealmZones(&MainView, PlaneHeaven, hide); return;
    case LayerKarmaButton: HideKarmaLayer(&MainView, hide); return;
    default: return;
    }
}
