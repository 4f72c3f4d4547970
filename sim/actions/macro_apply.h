// The Macromanager's sweep: one funding setting applied to every zone tile
// of chosen kinds in Hell, Heaven or both: lock or unlock them, balance
// their research and production shares automatically or to a focus.
// The price is counted in 64 bits: auto balancing at a high soul rate over
// a full realm (or a soul rate read from a file) passes 2^32, and the sweep
// must never go through without the Pennies.
#pragma once

#include <cstdint>

struct MapView;

// Bits 0..7 Hell's categories (bit k the zones of sin kind k, bit 7 the
// generic zones), bits 8..15 Heaven's in the same order.
enum : uint16_t { MacroHellMask = 0x00FF, MacroHeavenMask = 0xFF00 };
enum : uint32_t { MacroSound = 65622, MacroAutoRate = 50 };

struct MacroSetting {
    uint16_t categories = 0;
    uint8_t focus = 128;          // 1..255: the production share of a manual balance
    bool lock = false, unlock = false;
    bool autoBalance = false, manualBalance = false;
};

struct MacroQuote {
    uint32_t tiles;    // zone tiles the setting reaches
    uint64_t cost;     // Pennies it would take
    int refusal;       // ActionAllowed, ActionNothingNew (costs nothing), ActionTooDear
};

// A zone tile's category: its species / 13, 7 from 7 on (generic zones).
int MacroCategoryOf(int species);
// The price of one tile under the setting at soul rate `rate`.
uint64_t MacroTilePrice(const MacroSetting& s, uint32_t rate);
// Counts the tiles and the price and says whether the treasury pays it;
// changes nothing (the current plane is selected again before it returns).
MacroQuote MacroApplyQuery(MapView* view, const MacroSetting& s);
// Applies the setting to every counted tile, takes the price with sound
// MacroSound, refreshes the views, marks the control panel's status for
// redraw and refreshes the Microview; returns the tiles changed, or -1 when
// the query refuses (nothing changes).
int MacroApplyExecute(MapView* view, const MacroSetting& s);
