// Laying a road line on the current realm: each new tile 100 Pennies, an
// existing road free and kept as it was; the line stops at the first tile
// the ground refuses or the treasury cannot pay. The segment after the
// elbow is laid only when the first was laid whole, cost something and the
// treasury covered it.
#pragma once

#include <cstdint>

#include "sim/actions/action_quote.h"

struct Window;
struct MapView;

// The price RoadLineExecute would charge; refused when the start tile is
// off the map or neither a road nor buildable. Off the realms the line is
// not refused and lays nothing. Changes nothing.
ActionQuote RoadLineQuery(int x1, int y1, int x2, int y2);
// Lays the line (each tile redrawn, the access alerts around it refreshed),
// charges the treasury and refreshes the microview; returns the charge.
uint32_t RoadLineExecute(Window* window, MapView* view, int x1, int y1, int x2, int y2);
