// The window tree: creating and freeing windows, the sibling lists with their
// three stacking groups, the depth-first numbering, visibility, coordinates,
// the words area, the text and the cursor.
#include <cstring>
#include "platform/app/platform_reset.h"
#include <utility>

#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/input/mouse.h"
#include "platform/menus/menu.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/windows/window_internal.h"

// Root of the window tree: WnCreateUnder sets it when a window is made with no parent, and
// WnDestroyNow clears it when that window is freed.
Window* DesktopWindow = nullptr;

namespace {

// Copied into each new window's cursor when the window is made, so a later WnSetDefaultCursor
// leaves existing windows as they are.
CursorHandle DefaultCursor = 0;

// Stacking groups from the top: 0 top group, 1 pinned, 2 ordinary.
int GroupOf(const Window* window) {
    // The top-group flag is tested first, so a window that has both flags counts as group 0.
    if (window->flags & WfTopGroup) return 0;
    if (window->flags & WfPinned) return 1;
    return 2;
}

// Clears only the sibling links and keeps the parent pointer, so LinkAbove can put the window back
// under the same parent; its children stay attached to it.
void Unlink(Window* window) {
    Window* parent = window->parent;
    if (window->previous) window->previous->next = window->next;
    else if (parent && parent->firstChild == window) parent->firstChild = window->next;
    if (window->next) window->next->previous = window->previous;
    window->next = window->previous = nullptr;
}

// Links the window directly above `below` (null = at the bottom).
void LinkAbove(Window* window, Window* below) {
    // The window must already be unlinked and have its parent set. The sibling list runs from the
    // top at firstChild down to the bottom, so a null `below` walks to the last sibling and
    // appends there.
    Window* parent = window->parent;
    if (!below) {
        Window* last = parent->firstChild;
        if (!last) {
            parent->firstChild = window;
            return;
        }
        while (last->next) last = last->next;
        last->next = window;
        window->previous = last;
        return;
    }
    window->next = below;
    window->previous = below->previous;
    if (below->previous) below->previous->next = window;
    else parent->firstChild = window;
    below->previous = window;
}

// The first sibling (other than the window) whose group is at least `group`.
Window* FirstSiblingFromGroup(Window* window, int group) {
    // Siblings run top to bottom in group order 0, 1, 2, so the first match marks the top of that
    // group. For groups [0,1,2,2], asking for group 1 returns the group-1 sibling, or the first
    // group-2 one when the window is that group-1 sibling.
    for (Window* s = window->parent->firstChild; s; s = s->next) {
        if (s != window && GroupOf(s) >= group) return s;
    }
    return nullptr;
}

// Numbers post-order: children before their parent and upper siblings before lower ones, so a
// lower number means nearer the viewer. Desktop{A{A1},B} from 1 gives A1=1, A=2, B=3, desktop=4,
// and the call returns 5.
int NumberFrom(Window* window, int counter) {
    for (Window* child = window->firstChild; child; child = child->next) counter = NumberFrom(child, counter);
    window->number = counter;
    return counter + 1;
}

// Frees what the record holds and the record itself; no messages.
void FreeRecord(Window* window) {
    // The words area sits in the same block as the record, so freeing the record frees it too.
    DiFreeSurface(window->buttonBackground);
    DiFreeSurface(window->surface);
    HeFree(window->text);
    HeFree(window);
}

// Frees a subtree without messages (a child whose procedure did not free it).
void FreeSilently(Window* window) {
    while (window->firstChild) FreeSilently(window->firstChild);
    // Unlinked before the record is freed so that the parent's list no longer points at freed
    // memory.
    Unlink(window);
    WnNotifyFreed(window);
    FreeRecord(window);
}

void Repaint(Window* window) {
    // Skipped when the window or any ancestor is hidden.
    if (!WnIsVisible(window)) return;
    Rect area = WnScreenRectOf(window);
    WnRepaintArea(&area);
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

void WnResetTree() {
    // Clears the globals without freeing any window.
    DesktopWindow = nullptr;
    FocusWindow = nullptr;
    DefaultCursor = 0;
}

void WnRenumber() {
    // Numbering restarts from 1 at the desktop after every change of the tree's shape or order.
    if (DesktopWindow) NumberFrom(DesktopWindow, 1);
}

// A window's rect is in its parent's coordinates; adding the parent's screen origin gives screen
// coordinates, and the desktop's rect is used as it is.
Rect WnScreenRectOf(const Window* window) {
    int32_t ox = 0, oy = 0;
    if (window->parent) WnScreenOrigin(window->parent, &ox, &oy);
    return Rect{window->rect.x1 + ox, window->rect.x2 + ox, window->rect.y1 + oy, window->rect.y2 + oy};
}

// Coordinates are inclusive: x1 0 and x2 9 give a width of 10.
int32_t WnWidth(const Window* window) { return window->rect.x2 - window->rect.x1 + 1; }
int32_t WnHeight(const Window* window) { return window->rect.y2 - window->rect.y1 + 1; }

// Post-order like the numbering: children get the message before their parent. Each next sibling
// is read before the child's subtree is visited.
void WnBroadcast(Window* root, int32_t message, intptr_t p1, intptr_t p2) {
    Window* child = root->firstChild;
    while (child) {
        Window* below = child->next;
        WnBroadcast(child, message, p1, p2);
        child = below;
    }
    WnDeliver(root, root, message, p1, p2);
}

Window* WnCreateUnder(Window* parent, Rect* rect, WindowProc procedure, uint32_t flags, int32_t wordsSize) {
    if (!rect) return nullptr;
    if (wordsSize < 0) wordsSize = 0;
    // The size is rounded up to 4-byte offsets, but each slot is an intptr_t. A size of 10 gives 3
    // slots, offsets 0, 4 and 8.
    const uint32_t slots = uint32_t(wordsSize + 3) / 4;
    const uint32_t bytes = uint32_t(sizeof(Window)) + slots * uint32_t(sizeof(intptr_t));
    Window* window = static_cast<Window*>(HeMalloc(bytes));
    if (!window) return nullptr;
    HeMemset(window, 0, bytes);
    // The words area starts directly after the record in the same allocation.
    if (slots) window->words = reinterpret_cast<intptr_t*>(window + 1);

    // The surface takes the size passed in; later changes of the rectangle
    // do not resize it.
    if (!(flags & WfNoSurface)) {
        // An absolute difference, so a rect given with x2 below x1 still gives the right size.
        int32_t width = rect->x2 >= rect->x1 ? rect->x2 - rect->x1 + 1 : rect->x1 - rect->x2 + 1;
        int32_t height = rect->y2 >= rect->y1 ? rect->y2 - rect->y1 + 1 : rect->y1 - rect->y2 + 1;
        window->surface = DiCreateSurface(width, height);
        if (!window->surface) {
            HeFree(window);
            return nullptr;
        }
    }
    window->procedure = procedure;
    window->flags = flags | WfCreated;
    window->parent = parent;
    window->wordsSize = wordsSize;
    window->cursor = DefaultCursor;
    window->stripHeight = WnStripHeight;
    // Every new child goes to the very bottom of its siblings, whatever its group.
    if (parent) LinkAbove(window, nullptr);
    else DesktopWindow = window;
    // Numbered before any message is sent, so the procedure sees a valid number.
    WnRenumber();

    if (!(flags & WfNoText)) {
        window->text = static_cast<char*>(HeMalloc(WnTextCapacity));
        HeMemset(window->text, 0, WnTextCapacity);
        window->textCapacity = WnTextCapacity;
    }
    // Centred in the parent's coordinates: a parent 640 wide and a rect 200 wide give x = 220.
    if ((flags & WfCentred) && parent) {
        int32_t width = rect->x2 - rect->x1 + 1, height = rect->y2 - rect->y1 + 1;
        RectMoveTo(rect, (WnWidth(parent) - width) / 2, (WnHeight(parent) - height) / 2);
    }
    // The procedure gets the caller's rect itself and may change it before it is stored and
    // normalised below.
    WnDeliver(window, window, MsgInitRect, reinterpret_cast<intptr_t>(rect), 0);
    window->rect = *rect;
    if (window->rect.x2 < window->rect.x1) std::swap(window->rect.x1, window->rect.x2);
    if (window->rect.y2 < window->rect.y1) std::swap(window->rect.y1, window->rect.y2);
    // The frame's borders have zero width: a framed client rect is the whole window.
    window->clientRect = Rect{0, WnWidth(window) - 1, 0, WnHeight(window) - 1};

    // Creation succeeds only when MsgCreate returns exactly 1. Otherwise a child is destroyed
    // through its procedure and the root is freed at once, and null is returned.
    if (WnDeliver(window, window, MsgCreate, 0, 0) != 1) {
        if (parent) WnDestroy(window);
        else WnDestroyNow(window);
        return nullptr;
    }

    if (flags & WfMenuBar) {
        window->bar = MnCreate(window, nullptr, 60);
        Window* bar = window->bar;
        if (bar) {
            // Each button owns and frees its bitmap, so each loads its own.
            Surface* close = RcLoadBitmap(WnCloseButtonBitmap, nullptr);
            Surface* minimise = RcLoadBitmap(WnMinimiseButtonBitmap, nullptr);
            if (close && minimise) {
                // The close button's left edge is 3 plus half its width in from the bar's right
                // edge, and the minimise button's left edge is half the minimise width left of
                // that. A bar 200 wide with both bitmaps 16 wide gives x = 189 and 181, both at y
                // 3.
                int32_t closeHalf = close->width >> 1, minimiseHalf = minimise->width >> 1;
                int32_t closeX = WnWidth(bar) - 3 - closeHalf;
                Rect closeRect = {closeX, closeX + close->width - 1, 3, 3 + close->height - 1};
                int32_t minimiseX = closeX - minimiseHalf;
                Rect minimiseRect = {minimiseX, minimiseX + minimise->width - 1, 3, 3 + minimise->height - 1};
                bar->closeButton = BtCreateBitmap(bar, &closeRect, WnCloseButtonBitmap, 0x404, close);
                bar->collapseButton = BtCreateBitmap(bar, &minimiseRect, WnMinimiseButtonBitmap, 0x404, minimise);
                // A button that failed to appear does not own its bitmap, so the bitmap is freed
                // here.
                if (!bar->closeButton) DiFreeSurface(close);
                if (!bar->collapseButton) DiFreeSurface(minimise);
                // The buttons show only where the game's screen covers the
                // desktop; a framed host window has its own caption.
                int fullScreen = ScreenWidth >= DesktopWidth && ScreenHeight >= DesktopHeight;
                if (bar->closeButton) WnShow(bar->closeButton, fullScreen);
                if (bar->collapseButton) WnShow(bar->collapseButton, fullScreen);
                // The bar is drawn only when the buttons are shown.
                if (fullScreen) WnSendMessage(bar, bar, MsgMenuDraw, 0, 0);
            } else {
                // Neither button is made, and whichever bitmap did load is freed.
                DiFreeSurface(close);
                DiFreeSurface(minimise);
            }
        }
    }
    // The last argument picks the bar: 0 is stored as horizontal, 1 as vertical.
    if (flags & WfHScrollBar) window->horizontalScrollBar = SbCreate(window, nullptr, 0, 0);
    if (flags & WfVScrollBar) window->verticalScrollBar = SbCreate(window, nullptr, 0, 1);
    return window;
}

void WnDestroyNow(Window* window) {
    // Children first; one whose procedure kept it is freed here all the same.
    while (Window* child = window->firstChild) {
        WnSendMessage(child, child, MsgDestroy, 0, 0);
        if (window->firstChild == child) FreeSilently(child);
    }
    // Read before the window is unlinked and freed; a window with no parent never repaints here.
    const bool wasVisible = window->parent && WnIsVisible(window);
    const Rect area = WnScreenRectOf(window);
    DiFreeSurface(window->buttonBackground);
    // Nulled because FreeRecord frees buttonBackground again.
    window->buttonBackground = nullptr;
    Unlink(window);
    // Renumbered after unlinking so the remaining windows' numbers have no gap.
    WnRenumber();
    WnNotifyFreed(window);
    if (window == DesktopWindow) DesktopWindow = nullptr;
    FreeRecord(window);
    // What the window covered shows what lies below it again.
    if (wasVisible) WnRepaintArea(&area);
}

void WnDestroyTree() {
    if (!DesktopWindow) return;
    // Each top-level child is asked first, and freed silently if it stays; the desktop itself goes
    // last.
    while (Window* child = DesktopWindow->firstChild) {
        WnDestroy(child);
        if (DesktopWindow->firstChild == child) FreeSilently(child);
    }
    WnDestroyNow(DesktopWindow);
}

// ---------------------------------------------------------------- creation

Window* WnCreate(Window* parent, Rect* rect, WindowProc procedure, uint32_t flags, int32_t wordsSize) {
    // Null means the desktop; with no desktop nothing is made, so the root can be made only
    // through WnCreateUnder.
    if (!parent) parent = DesktopWindow;
    if (!parent) return nullptr;
    return WnCreateUnder(parent, rect, procedure, flags, wordsSize);
}

Window* WnCreateTop(Rect* rect, WindowProc procedure, uint32_t flags) {
    return WnCreate(nullptr, rect, procedure, flags, 0);
}

intptr_t WnDestroy(Window* window) {
    if (!window) return -1;
    // Returns -1 for null, otherwise the procedure's answer. Whether the window is freed depends
    // on how it handles MsgDestroy.
    return WnSendMessage(window, window, MsgDestroy, 0, 0);
}

// ---------------------------------------------------------------- visibility and order

int WnIsVisible(Window* window) {
    if (!window) return 0;
    for (Window* w = window; w; w = w->parent) {
        if (!(w->flags & WfVisible)) return 0;
    }
    return 1;
}

int WnIsShown(Window* window) { return WnIsVisible(window); }

// Returns the visibility before the call, counting ancestors, not the flag alone.
int WnShow(Window* window, int show) {
    if (!window) return 0;
    // Showing a minimised window restores it first.
    if (show && window->collapsed) WnSetMinimised(window, 0);
    const int before = WnIsVisible(window);
    if (show) window->flags |= WfVisible;
    else window->flags &= ~uint32_t(WfVisible);
    const int after = WnIsVisible(window);
    // Showing a window under a hidden parent changes the flag only: no renumbering, repaint or
    // MsgShown. A hide repaints the area so that what lies below appears.
    if (before != after) {
        WnRenumber();
        Rect area = WnScreenRectOf(window);
        WnRepaintArea(&area);
        WnSendMessage(window, window, MsgShown, show ? 1 : 0, 0);
    }
    return before;
}

int WnRaise(Window* window) {
    if (!window || !window->parent) return 0;
    const int group = GroupOf(window);
    Unlink(window);
    if (group == 0) {
        // firstChild is read after the window is unlinked, so it is never the window itself, and a
        // group-0 window goes to the very top.
        LinkAbove(window, window->parent->firstChild);
    } else {
        // Above the first sibling of its group or a lower one; with none, it
        // belongs below every higher-group sibling, at the bottom.
        LinkAbove(window, FirstSiblingFromGroup(window, group));
    }
    WnRenumber();
    Repaint(window);
    return 0;
}

int WnLower(Window* window) {
    if (!window || !window->parent) return 0;
    const int group = GroupOf(window);
    Window* below = nullptr;   // null: the very bottom
    // Lowering puts the window at the bottom of its group, just above the first sibling of the
    // next lower group; group 2, or a group with no lower siblings, goes to the very bottom.
    if (group < 2) below = FirstSiblingFromGroup(window, group + 1);
    Unlink(window);
    LinkAbove(window, below);
    WnRenumber();
    Repaint(window);
    return 0;
}

// ---------------------------------------------------------------- position

void WnMove(Window* window, const Rect* rect) {
    if (!window || !rect) return;
    Rect before = window->rect;
    Rect after = *rect;
    // The rect is not written here. The procedure gets copies of the old and new rects and decides
    // what to do.
    WnSendMessage(window, window, MsgMoveResize, reinterpret_cast<intptr_t>(&before),
                  reinterpret_cast<intptr_t>(&after));
}

void WnMoveTo(Window* window, int32_t x, int32_t y) {
    if (!window) return;
    Rect rect = window->rect;
    RectMoveTo(&rect, x, y);
    WnMove(window, &rect);
}

void WnResize(Window* window, int32_t width, int32_t height) {
    if (!window) return;
    // Keeps the top-left corner: x1 10 and width 100 give x2 109.
    Rect rect = {window->rect.x1, window->rect.x1 + width - 1, window->rect.y1, window->rect.y1 + height - 1};
    WnMove(window, &rect);
}

void WnCentre(Window* window) {
    if (!window) return;
    // Centred on the screen, then converted to the parent's coordinates: a screen 640 wide and a
    // window 200 wide give 220 before the parent's origin is subtracted.
    int32_t x = (ScreenWidth - WnWidth(window)) / 2;
    int32_t y = (ScreenHeight - WnHeight(window)) / 2;
    if (window->parent) WnToWindowPoint(window->parent, &x, &y);
    WnMoveTo(window, x, y);
}

void WnGetRect(Window* window, Rect* out) {
    if (!window) window = DesktopWindow;
    if (!window || !out) return;
    *out = Rect{0, WnWidth(window) - 1, 0, WnHeight(window) - 1};
}

void WnGetParentRect(Window* window, Rect* out) {
    if (!window) window = DesktopWindow;
    if (!window || !out) return;
    *out = window->rect;
}

void WnToScreenPoint(Window* window, int32_t* x, int32_t* y) {
    if (!window || !x || !y) return;
    int32_t ox, oy;
    // Adds the window's own screen origin; WnToWindowPoint below subtracts it.
    WnScreenOrigin(window, &ox, &oy);
    *x += ox;
    *y += oy;
}

void WnToScreenRect(Window* window, Rect* rect) {
    if (!window || !rect) return;
    int32_t ox, oy;
    WnScreenOrigin(window, &ox, &oy);
    rect->x1 += ox;
    rect->x2 += ox;
    rect->y1 += oy;
    rect->y2 += oy;
}

void WnToWindowPoint(Window* window, int32_t* x, int32_t* y) {
    if (!window || !x || !y) return;
    int32_t ox, oy;
    WnScreenOrigin(window, &ox, &oy);
    *x -= ox;
    *y -= oy;
}

void WnToWindowRect(Window* window, Rect* rect) {
    if (!window || !rect) return;
    int32_t ox, oy;
    WnScreenOrigin(window, &ox, &oy);
    rect->x1 -= ox;
    rect->x2 -= ox;
    rect->y1 -= oy;
    rect->y2 -= oy;
}

void RectMoveTo(Rect* rect, int32_t x, int32_t y) {
    if (!rect) return;
    // x2 and y2 are set before x1 and y1 are overwritten, because they need the old values. Moving
    // {10,19,…} to x 50 gives x2 59.
    rect->x2 = x + (rect->x2 - rect->x1);
    rect->y2 = y + (rect->y2 - rect->y1);
    rect->x1 = x;
    rect->y1 = y;
}

intptr_t WnScreenSizeChanged(int32_t width, int32_t height) {
    if (DesktopWindow) {
        Rect& r = DesktopWindow->rect;
        // Keeps the desktop's origin and changes only its size; the client rect is the same rect.
        r = Rect{r.x1, r.x1 + width - 1, r.y1, r.y1 + height - 1};
        DesktopWindow->clientRect = r;
    }
    return WnSendMessage(nullptr, nullptr, MsgScreenSize, width, height);
}

// ---------------------------------------------------------------- words, text, procedure, cursor

namespace {

// The slot of a byte offset, or -1 when the word would not lie whole in the area.
int SlotOf(const Window* window, int32_t offset) {
    if (!window || !window->words) return -1;
    // Offsets must be non-negative multiples of 4.
    if (offset < 0 || (offset & 3) != 0) return -1;
    // The 64-bit sum cannot overflow near INT32_MAX. With wordsSize 10, offsets 0 and 4 pass and 8
    // fails, since 12 > 10.
    if (int64_t(offset) + 4 > window->wordsSize) return -1;
    return offset / 4;
}

}  // namespace

void WnSetWord(Window* window, int32_t offset, intptr_t value) {
    int slot = SlotOf(window, offset);
    if (slot >= 0) window->words[slot] = value;
}

intptr_t WnGetWord(Window* window, int32_t offset) {
    int slot = SlotOf(window, offset);
    // An invalid offset reads as 0, just like a stored zero.
    return slot >= 0 ? window->words[slot] : 0;
}

char* WnGetTextBuffer(Window* window) { return window ? window->text : nullptr; }

int WnSetText(Window* window, const char* text) {
    // Returns -1 for a window made with WfNoText, since it has no buffer.
    if (!window || !window->text || window->textCapacity <= 0) return -1;
    if (!text) text = "";
    size_t length = std::strlen(text);
    // Truncated to fit with its terminator: capacity 8 and "abcdefghij" store "abcdefg".
    if (length > size_t(window->textCapacity - 1)) length = size_t(window->textCapacity - 1);
    std::memcpy(window->text, text, length);
    window->text[length] = 0;
    return 0;
}

WindowProc WnSetProc(Window* window, WindowProc procedure) {
    if (!window) return nullptr;
    WindowProc previous = window->procedure;
    window->procedure = procedure;
    // The previous procedure is returned so the caller can pass messages on to it.
    return previous;
}

void WnShowScrollBars(Window* window, int bits, int show) {
    if (!window) return;
    // Bit 1 selects the vertical bar and bit 2 the horizontal bar.
    if ((bits & 1) && window->verticalScrollBar) WnShow(window->verticalScrollBar, show);
    if ((bits & 2) && window->horizontalScrollBar) WnShow(window->horizontalScrollBar, show);
}

int WnIsMinimised(Window* window) { return window ? window->collapsed : 0; }

Window* WnSetCursor(Window* window, CursorHandle cursor) {
    if (!window) return nullptr;
    window->cursor = cursor;
    // Takes effect on screen at once only for the window under the pointer; a zero cursor is
    // stored but not applied.
    if (cursor && WnInput.hot == window) CursorSet(cursor);
    return window;
}

void WnSetDefaultCursor(CursorHandle cursor) { DefaultCursor = cursor; }

int32_t WnGetUserFlag() { return 0; }

// Sets the global only; no message is sent to either window.
void WnSetFocus(Window* window) { FocusWindow = window; }

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(DesktopWindow),
    PLATFORM_RECORD(DefaultCursor),
};

}  // namespace

const PlatformModuleReset WindowTreeStateRecords = PLATFORM_MODULE(Records, "window tree");
