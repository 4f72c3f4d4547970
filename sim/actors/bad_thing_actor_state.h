// What the Bad Things' own actors keep between their steps: the structures
// the Handbasket and the Nose carry off, the dice game and the disco. All of
// it is saved with the game.
#pragma once

#include <cstdint>

#include "sim/world/world_model.h"

// A structure a carrier picked up.
struct CarriedStructure {
    uint8_t genus, species, side;
};
enum { CarriedStructureCount = 20 };

struct CarrierState {
    CarriedStructure Carried[CarriedStructureCount];
    uint8_t CarryIndex;   // the entry now being picked up or dropped
    TilePos Target;       // (0, 0): none chosen yet; (130, 50): done, flying off
};

struct BadThingActorsState {
    CarrierState Handbasket;
    CarrierState Nose;
    uint8_t DiceThrower = 0;   // actor slot of the thrower, 0 none
    uint8_t DiceTotal = 0;     // the faces of the current roll
    int8_t DicePhase = 0;      // dice landed in this roll; -1 while it is resolved
    int8_t DicePoint = 0;      // 0 come-out, > 0 the point, -1 made or over
    uint8_t DiscoCount = 0;    // disco dancers alive
};
extern BadThingActorsState BadThingActors;

// Both carriers empty, no dice game, no dancers.
void BadThingActorsReset();
