// Bitmap push buttons: the buttons of the control panel, the title bars, the
// message box and every game window. A button shows one of the two frames of
// its skin bitmap (normal on the left, pressed on the right), may carry a
// label in a font, and posts to its parent (window argument: the button):
//
//   MsgButtonPressed (16)     id, 1 (or 0 when a toggle is switched off)  left press
//   MsgButtonRightClick (17)  id, 0                                       right press
//   MsgButtonClicked (20)     id, 0                                       left release
//   MsgButtonRightUp (21)     id, 0                                       right release
//   MsgButtonHover (42)       id, 0                                       the pointer rested on it
//
// A plain button with id 560 (close) or 561 (minimise) posts MsgTitleButton
// (0, 0) or MsgMinimise (1, 0) on release instead, to the window that owns
// the title bar (its grandparent), with that window as the window argument.
// A disabled button ignores the mouse buttons but still reports hovering.
//
// A button has no surface of its own: it draws into its parent's surface at
// its own position and is not painted itself (window flags 0x2C08).
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

// The six words of a button (byte offsets).
enum ButtonWord {
    BtWordId = 0,
    BtWordStyle = 4,
    BtWordState = 8,
    BtWordBitmap = 12,    // the skin Surface; the button owns and frees it
    BtWordFont = 16,      // label font id, 0 = no label
    BtWordColours = 20,   // label colours for font slots 0..3, slot 0 in the lowest byte
};
enum { BtWordsSize = 24 };
constexpr uint32_t BtWindowFlags = 0x2C08;

// Style bits; other bits are stored and not read (title buttons carry 0x400).
enum ButtonStyle {
    BtStyleBitmap = 4,     // required
    BtStyleLatch = 32,     // a release leaves it pressed
    BtStyleToggle = 128,   // each press flips it
};

// State bits, which share their values with the draw bits, so that drawing
// with the state OR 3 shows the button as its state says.
enum ButtonState { BtStatePressed = 4, BtStateDisabled = 8, BtStateHighlighted = 16 };
enum ButtonDrawBit {
    BtDrawFrame = 1,
    BtDrawShow = 2,       // invalidate the button's area of the parent
    BtDrawPressed = 4,
    BtDrawDisabled = 8,   // the label in palette index 16
    BtDrawDotted = 16,    // the dotted highlight frame
};

// A button window with the id and style, its other words 0; 0 on failure.
Window* BtCreate(Window* parent, const Rect* rect, int32_t id, int32_t style);
// A bitmap button. With a Rect it keeps x1, y1 and y2 and takes half the
// Rect's width (callers pass the whole two-frame bitmap's size); without one
// it sits at (0, 0) with the size of one frame. It takes the bitmap over, is
// drawn (frame only) and shown; with show 0 it is neither drawn nor shown
// (the caller draws and shows it later). 0 when the style lacks bit 4, the
// bitmap is missing or the window cannot be made; the caller keeps the
// bitmap then.
Window* BtCreateBitmap(Window* parent, const Rect* rect, int32_t id, int32_t style, Surface* bitmap,
                       int32_t show = 1);
intptr_t BtDestroy(Window* button);
// Draws the button into its parent's surface (ButtonDrawBit; the highlight
// state is always added).
void BtDraw(Window* button, int32_t bits);
// Sets the label (the window text), its font and colours; redraw: BtDraw
// with 3. Returns the text buffer.
char* BtSetText(Window* button, const char* text, uint32_t font, uint32_t colours, int redraw);
// Sets or clears the pressed bit (redraw: with the new state OR 3); returns
// the previous pressed bit (4 or 0).
int32_t BtSetState(Window* button, int pressed, int redraw);
// 1 when pressed, else 0.
int BtGetState(Window* button);
// Sets or clears the dotted frame and redraws with the new state OR 3.
void BtSetHighlight(Window* button, int on);
// Clears (enabled) or sets (disabled) the disabled bit without redrawing.
void BtEnable(Window* button, int enabled);

// The procedure of every button.
intptr_t BtProc(Window* button, int32_t message, intptr_t p1, intptr_t p2);
