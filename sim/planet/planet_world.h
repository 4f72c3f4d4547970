// What a new planet and a loaded game do to the planet's world state, with
// or without the planet window: the window's own handling of these events
// (recentring, its legend, its redraw) is reached through SimWindows.
#pragma once

// A new planet: the sin/virtue and tenet influence lists emptied, the land
// mask cleared and drawn again from every sector, the pressures zeroed.
void PlanetNewPlanetEffects();
// After a load: the pressures read with the planet block are zeroed (they do
// not survive a load).
void PlanetResetEffects();
// The saved-game reader's call once the whole game is read: the reset's
// effects, then the planet window's own reset.
void PlanetAfterLoad();
