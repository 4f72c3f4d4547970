// Scroll bars: a track with an arrow at each end and a thumb between them,
// drawn from skin bitmaps the game hands over once at start-up. A bar keeps a
// position within a range and reports what the player does to its owner (its
// parent), with the bar as the window argument:
//
//   MsgVScroll (26) / MsgHScroll (25)          wanted, current - wanted
//       the thumb dragged (posted on every move while dragging), the track
//       clicked (sent at once)
//   MsgVScrollStep (28) / MsgHScrollStep (27)  current + 1, +1 (down or right arrow)
//                                              current - 1, -1 (up or left arrow)
//       an arrow pressed (posted), then repeated while it is held
//
// Wanted positions from the arrows are not clamped: the owner decides,
// scrolls and moves the thumb with SbSetPosition (which clamps).
//
// A bar is a window (flags 0x89400, a surface of its own) with three parts as
// children, in this order: the second arrow, the first arrow, the thumb
// (flags 0x9C00: painted from the bar's surface).
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum ScrollBarPart {
    SbPartBar = 32764,           // the bar itself: the track
    SbPartThumb = 32765,
    SbPartSecondArrow = 32766,   // down (vertical) or right (horizontal)
    SbPartFirstArrow = 32767,    // up (vertical) or left (horizontal)
};

// The bar's eight words (byte offsets). A part's first four words are 0, its
// part id, the style and its bitmap.
enum ScrollBarWord {
    SbWordId = 0,
    SbWordPart = 4,
    SbWordStyle = 8,
    SbWordBitmap = 12,     // the track bitmap (a part's own bitmap)
    SbWordPosition = 16,
    SbWordMinimum = 20,
    SbWordMaximum = 24,
    SbWordSaved = 28,      // the position when an arrow step was last issued
};
enum { SbBarWordsSize = 32, SbPartWordsSize = 16 };
constexpr uint32_t SbBarFlags = 0x89400;
constexpr uint32_t SbPartFlags = 0x9C00;

enum ScrollBarStyle { SbStyleVertical = 1, SbStyleShown = 32 };

// A missing skin bitmap counts as this many pixels in every dimension.
enum { SbMissingBitmapSize = 24 };

// The skins: first arrow (up or left), second arrow (down or right), thumb,
// track, each a Surface or 0. Arrows and thumb hold two frames side by side
// (normal, pressed); the track is one tile. The widget module takes the
// bitmaps over: it frees them at WgShutdown (a Surface given for both
// orientations, like the shared thumb, once). Bars made before a change keep
// drawing with the skin they were made with, so replaced bitmaps stay until
// then too.
void WgSetVScrollBitmaps(Surface* up, Surface* down, Surface* thumb, Surface* track);
void WgSetHScrollBitmaps(Surface* left, Surface* right, Surface* thumb, Surface* track);

// A bar in the owner: the Rect given, or (0) a strip along the owner's right
// edge (style bit 0, vertical) or bottom edge, as wide (or high) as the
// track, which then narrows the owner's client rect. Range 0..99, position 0;
// shown at once with style bit 5. 0 on failure.
Window* SbCreate(Window* owner, const Rect* rect, int32_t id, int32_t style);
// Stores the range; equal ends hide the thumb and store maximum = minimum + 1.
void SbSetRange(Window* bar, int32_t minimum, int32_t maximum);
// Clamps the position to the range, stores it, moves the thumb, redraws the
// bar and shows it on screen.
void SbSetPosition(Window* bar, int32_t position);
// Draws the whole bar into its surface, the part named in its pressed frame
// when `pressed` is set.
void SbDraw(Window* bar, int32_t part, int pressed);
// SbDraw on the part's bar; shows the bar on screen when asked.
void SbSetPartPressed(Window* part, int32_t partId, int pressed, int show);

// The procedure of bars and their parts.
intptr_t SbProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
