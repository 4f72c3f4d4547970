// What the window manager's files share among themselves: the input state,
// the tree walks, the rectangle pool and the ring. Nothing outside the
// window manager includes this.
#pragma once

#include <cstdint>

#include "platform/windows/window.h"

// ---------------------------------------------------------------- input state

// A key held down and the window that took its press.
struct HeldKey {
    uint32_t code;
    Window* window;
};
constexpr int WnHeldKeyCapacity = 16;

struct WindowInputState {
    Window* hot;               // the window under the pointer
    Window* capture;
    int32_t clipSaved;         // the capture narrowed the mouse clip
    Rect savedClip;
    int32_t lastX, lastY;      // what the input service delivered last
    uint32_t lastButtons;
    int32_t anchorX, anchorY;  // hover: where and when the pointer came to rest
    uint32_t anchorTime;
    int32_t hovered;
    int32_t haveRelease;       // double clicks: the last button release
    uint32_t releaseTime;
    int32_t releaseKind;
    int32_t releaseX, releaseY;
    int32_t dragging;          // a window with WfDragged follows the pointer
    Window* dragWindow;
    int32_t grabX, grabY;
    int32_t lastKeyReleased;   // the key of the last MsgKeyUp the default procedure saw
    int32_t deliveringMove;
    uint32_t deliveries;       // what WnService delivered, counted (WnDeliveries)
    // The keys held down, oldest first: a key's release goes only to the
    // window that took its press, and only while that window has the focus.
    HeldKey held[WnHeldKeyCapacity];
    int32_t heldCount;
};
extern WindowInputState WnInput;

void WnResetInput();
// The input state forgets a window that is being freed (capture released).
void WnInputForget(Window* window);

// ---------------------------------------------------------------- the tree

void WnResetTree();
// Numbers the whole tree depth-first: children before their window, from
// the top sibling down, the desktop last.
void WnRenumber();
// Screen position of the window's (0, 0). Inline: every painted piece
// asks for its owner's origin twice.
inline void WnScreenOrigin(const Window* window, int32_t* x, int32_t* y) {
    int32_t ox = 0, oy = 0;
    for (const Window* w = window; w; w = w->parent) {
        ox += w->rect.x1;
        oy += w->rect.y1;
    }
    *x = ox;
    *y = oy;
}
Rect WnScreenRectOf(const Window* window);
// The default procedure's MsgDestroy: children, unlinking, freeing.
void WnDestroyNow(Window* window);
// Frees the desktop tree at shutdown.
void WnDestroyTree();
// Creates a window under the parent (null only for the desktop itself).
Window* WnCreateUnder(Window* parent, Rect* rect, WindowProc procedure, uint32_t flags, int32_t wordsSize);
// Calls the window's own procedure (no desktop filtering); -1 without one.
inline intptr_t WnDeliver(Window* target, Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (!target || !target->procedure) return -1;
    return target->procedure(window, message, p1, p2);
}
// Sends the message to every window, children before their parent,
// siblings from the top, the root last.
void WnBroadcast(Window* root, int32_t message, intptr_t p1, intptr_t p2);

// ---------------------------------------------------------------- collapsed strips

void WnComputeTitleRect(Window* window);
// The default MsgCreate of a collapsible window: bitmap 552, the kept
// pixels and the button. 1, or 0 when a bitmap or surface cannot be had.
int WnCreateCollapseButton(Window* window);
// Lays the parent's visible strips out again from (x, y), skipping `except`.
void WnRelayoutStrips(Window* parent, int32_t x, int32_t y, Window* except);
// The default MsgShown of a collapsible window.
void WnStripShown(Window* window, int shown);

// ---------------------------------------------------------------- messages

void WnResetRing();
int WnTakeEvent(PostedEvent* out);
void WnDropEventsOf(Window* window);
int WnRingCount();

// ---------------------------------------------------------------- screen update

void WnResetUpdate();
RectNode* WnTakeNode();
void WnReturnNodes(RectNode* list);
// Repaints a screen area from the whole tree.
void WnRepaintArea(const Rect* area);
int WnPoolCount();
// Repaints since the module's reset that gave out kept pieces instead of
// splitting the area again.
int WnPieceCacheHits();
// The areas whose pieces are kept at once (the last ones repainted).
constexpr int WnKeptAreaCount = 4;

// ---------------------------------------------------------------- the freed notice

void WnResetFreed();
void WnNotifyFreed(Window* window);
