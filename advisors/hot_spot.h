// The Microview's hot spot: costume 2002 on animation channel 3, placed at
// (35, 227) of the Microview's PICTURE page, facing 2, sequence 3. The
// costume is loaded once and kept, so that repeated presses never use up
// the costume slots.
#pragma once

#include <cstdint>

struct Window;

enum : uint32_t { HotSpotCostume = 2002, HotSpotChannel = 3, HotSpotSequence = 3 };

struct HotSpotState {
    uint32_t costumeSlot = 0;   // 0: not loaded yet
};
extern HotSpotState HotSpot;
void HotSpotReset();

// Behind the Microview's hook MicroviewHotSpot: starts the animation.
void AnMicroviewHotSpot(Window* microview);
