/*
 * Plays the Microview hot-spot animation on each press; the loaded costume slot is kept in HotSpot
 * across presses and cleared by HotSpotReset.
 */
#include "advisors/hot_spot.h"

#include "advisors/anim_channels.h"
#include "sim/state_record.h"

HotSpotState HotSpot;

void HotSpotReset() { ResetRecord(HotSpot); }

void AnMicroviewHotSpot(Window* microview) {
    if (microview == nullptr) return;
    // A failed load leaves the slot at 0, so the next press tries to load again.
    if (HotSpot.costumeSlot == 0) HotSpot.costumeSlot = AnLoadCostume(HotSpotCostume);
    if (HotSpot.costumeSlot == 0) return;   // not in the resource file: the press does nothing more
    AnStart(HotSpotChannel, microview, HotSpot.costumeSlot, -1, -1, 10, 0, 6);
    AnSetPosition(HotSpotChannel, 35, 227, microview);
    AnSetDirection(HotSpotChannel, 2);
    AnPlaySequence(HotSpotChannel, HotSpotSequence);
}
