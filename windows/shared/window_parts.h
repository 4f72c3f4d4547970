// Pieces the information windows share: a bitmap button made from its
// resource, the face put in while the window is made, and help balloons at
// a button's centre or at a point of the window.
#pragma once

#include <cstdint>

struct Window;
struct Surface;

// A button of the bitmap resource at (x, y) of the parent; null when the
// bitmap is missing or the button cannot be made (the bitmap is freed).
Window* MakeBitmapButton(Window* parent, int id, int32_t x, int32_t y, uint32_t bitmap, int style);
// The face copied into a window's surface (its MsgCreate, before the title
// buttons keep what they cover); nothing when either is missing.
void PutWindowFace(Window* window, Surface* face);
// A help balloon at point (x, y) of the window, `width` wide.
void WindowBalloon(Window* window, int32_t x, int32_t y, int32_t width, const char* text);
// A help balloon at the centre of a button.
void ButtonBalloon(Window* button, int32_t width, const char* text);
// Moves a child of the main window as little as needed to lie within the
// main window's client area (inside the menu bar and the scroll bars); a
// window wider or taller than that area has its left or top edge at the
// area's, so that most of it shows with its title bar in reach.
void KeepInsideMainClient(Window* window);
