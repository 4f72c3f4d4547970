// The Soulview: the window of the ten tracked souls (sim/tracked/). It shows
// one slot at a time: the soul's name in the title, three status lines, and
// its portrait or its biography; it steps through the slots, switches the
// map marker, centres the main view on the soul and, with the Soulview tool,
// picks a new soul from a zone building.
#pragma once

#include <cstdint>

#include "platform/windows/window_drag.h"
#include "windows/soulview/soul_biography.h"

struct Window;
struct MapView;
struct TrackedSoulSlot;

enum : uint32_t { SoulviewBitmap = 602, SoulviewCloseBitmap = 601 };
enum {
    SoulviewClose = 1001,
    SoulviewPortraitPage = 5000,
    SoulviewBiographyPage = 5001,
    SoulviewTracking = 5002,
    SoulviewNext = 5003,
    SoulviewPrevious = 5004,
    SoulviewCentre = 5005,
    SoulviewTextView = 100,
    SoulviewButtonCount = 7,            // 1001, then 5000..5005
    MsgSoulviewTileClick = 33768,       // p1 tile x bits 0-7, y bits 16-23; p2 the MapView
    SoulviewWindowFlags = 0x800400,     // a collapse button, no keyboard focus
};
// The page and status areas (window coordinates, edges included).
enum {
    SoulviewPageX1 = 14, SoulviewPageX2 = 169, SoulviewPageY1 = 16, SoulviewPageY2 = 203,
    SoulviewStatusX1 = 17, SoulviewStatusX2 = 200, SoulviewStatusY1 = 212, SoulviewStatusY2 = 249,
    SoulviewPageColour = 19, SoulviewStatusColour = 100, SoulviewTextColour = 26, SoulviewFont = 500,
};

struct SoulviewState {
    Window* window = nullptr;
    Window* buttons[SoulviewButtonCount] = {};
    Window* textView = nullptr;
    int page = 1;          // 1 portrait, 0 biography
    int busy = 0;          // a click or slot change is being handled
    WnBodyDrag drag;
    char biography[SoulBiographyBytes] = {};
};
extern SoulviewState Soulview;

// The first call makes the window (hidden; 0 when it cannot be made) and
// clears every tracked soul; later calls show and raise it. 1 otherwise.
int SoulviewCreate();
// The shell's maker and opener.
Window* SoulviewMake();
void SoulviewOpen();
// Status lines and the page of the shown slot.
void SoulviewRedraw();
// The status lines of `slot` when it is the shown one (and the title).
void SoulviewStatus(Window* window, int slot);
void SoulviewStatusShown();
// Every slot was freed: the portrait page, a redraw, the toggle from slot 0.
void SoulviewCleared();
// The tracking toggle shows `shown`.
void SoulviewSetToggle(int shown);
void SoulviewHelp(Window* button);
intptr_t SoulviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
Window* SoulviewButton(int id);
void SoulviewReset();

// The three status lines of a slot in `lines` (each up to 64 bytes); for a
// free slot all empty. The years shown are passed in.
void SoulviewStatusLines(const TrackedSoulSlot& s, int years, char lines[3][64]);
// The help balloon's text of a button id (collapsed: the title button's).
const char* SoulviewButtonHelp(int id, int collapsed);
// The five portrait layers of a seed (resource ids in drawing order) and its
// skin tone (the ramp's darkest entry).
void SoulPortraitLayers(uint32_t seed, uint32_t layers[5], int* tone);
// Draws the portrait page of the slot into the window.
void SoulPortrait(Window* window, int slot);
// Fills the biography page's text view.
void SoulBiography(Window* window, int slot);
