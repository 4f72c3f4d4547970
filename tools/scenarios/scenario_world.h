// A scenario's world, made with the game's own routines: the simulation
// reset, the one generator seeded, a new game's world (NewWorld) at the
// scenario's difficulty, then in each realm a small town built as a player
// builds (BuildStructure): a road, a gate on it and empty zone lots of every
// kind along both sides. Nothing depends on the clock, so the same row
// always gives the same world.
#pragma once

#include "tools/scenarios/scenario_catalogue.h"

struct MapView;

// A town's place: the road's first tile and its length (0 when no site
// was found and nothing was built).
struct TownSite {
    int x = 0, y = 0, length = 0;
};

// The main view's defaults a builder world is made through: a 100 x 100 map
// of 32 x 16 tiles facing north.
void PrepareScenarioView(MapView* view);

// Makes the row's world and its scenario texts (script at its start, no
// wait, Bad Things on); Heaven is selected in `view` at the end.
void BuildScenarioWorld(const ScenarioRow& row, MapView* view);

// The first place on the current realm where a road of `length` tiles and
// the rows beside it (three above for the gate, one below) are all free
// land, scanning rows from the middle of the map outwards.
TownSite FindTownSite(int length);
