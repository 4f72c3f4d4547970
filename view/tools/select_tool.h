// Choosing a tool: its footprint side, cost and sounds; the hidden money
// keys; the typed key code that sends the cameos.
#pragma once

#include <cstdint>

#include "sim/actions/money_keys.h"

struct MapView;

// What choosing a tool sets up before any chooser entry is picked.
struct ToolRow {
    int side;
    uint32_t cost;
    uint32_t sounds[4];   // loaded while the tool is current; 0 = none
};
// The row of a tool id 1..22; tool 0 and anything else: side 1, cost 0.
ToolRow ToolRowOf(int tool);

// Makes a tool current: the previous tool's sounds unloaded, this one's
// side, cost and sounds, the status panel marked dirty, the money keys
// cleared. The money keys 250..252 only feed their sequence and leave the
// current tool as it was. Returns ToolCost.
uint32_t SelectTool(MapView* view, int tool);

// The money keys' payout and the fifth time's box: MoneyKeysExecute
// (sim/actions/money_keys.h).

// Every typed character: when the last 32 hold the key code (in capitals),
// the buffer is emptied and the cameos come.
void CheckEasterEggKeys(int character);
extern const char* const KeyCode;
