// The Macromanager: one funding setting for every zone tile of chosen kinds
// in Hell, Heaven or both (lock or unlock, auto or manual balance with a
// focus slider), its count and price in the status lines, and the apply
// button that makes the change through the simulation (MacroApplyExecute).
// Nothing of it is saved: its changes live in the tile records.
#pragma once

#include <cstdint>

#include "platform/windows/window_drag.h"
#include "sim/actions/macro_apply.h"

struct Window;
struct Surface;

enum : uint32_t { MacromanagerBitmap = 1300, MacroKnobBitmap = 1302 };
enum {
    MacroButtonFirst = 101,
    MacroHellFirst = 101,      // 101..108: Hell's categories
    MacroHeavenFirst = 109,    // 109..116: Heaven's
    MacroAllHell = 117,
    MacroAllHeaven = 118,
    MacroApply = 119,
    MacroLock = 120,
    MacroUnlock = 121,
    MacroAuto = 122,
    MacroManual = 123,
    MacroClose = 124,
    MacroButtonCount = 24,
    MacromanagerMenuItem = 23,
    MacromanagerWindowFlags = 0x800400,   // a collapse button, no keyboard focus
    MacroKnobY = 19,
};

struct MacromanagerState {
    Window* window = nullptr;
    Window* buttons[MacroButtonCount] = {};
    // MacroCategories, MacroFocus and the four options.
    MacroSetting setting;
    uint64_t MacroCost = 0;    // of the last count, in 64 bits
    uint32_t MacroDone = 0;
    WnBodyDrag drag;
    int sliderDrag = 0;
    Surface* knob = nullptr;
    Surface* underKnob = nullptr;
    int knobX = -1, knobY = 0;
};
extern MacromanagerState Macromanager;

// Made once at start-up, hidden (null when its bitmap or window is missing).
Window* MacromanagerCreate();
// The Window menu's show path: the setting back to its start (manual
// balance on), the knob centred, shown and raised.
void MacromanagerOpen();
void MacromanagerDrawStatus();
// The simulation's redraw after a change of the world: the status when the
// window is shown (a hidden window has nothing to show).
void MacromanagerStatusIfShown();
// Counts (and with apply, applies) the setting; returns the tiles.
uint32_t CountMacroTiles(int apply);
void DrawMacromanagerLabels(Window* window);
void ResetMacroSlider(Window* window);
void DrawMacroKnob(Window* window, int x, int y);
void MacroSliderTo(Window* window, int x);
intptr_t MacromanagerProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
const char* MacroButtonHelp(int id);
Window* MacroButton(int id);
void MacromanagerReset();
