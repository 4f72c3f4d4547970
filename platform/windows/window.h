// The window manager: a tree of windows inside the one host window, each with
// its own 8-bit surface, a rectangle relative to its parent, a procedure that
// receives numbered messages, and a words area for its owner's data.
//
// Pointer-sized messages and words: a procedure's two parameters and its
// result are intptr_t, so a message may carry a Rect, a text or a window. The
// words area is a row of intptr_t slots that callers still address by byte
// offset in steps of 4 (offset 0 is slot 0, offset 4 slot 1, ...): the
// offsets every window's owner uses stay those of a 32-bit word row, while
// each slot can hold a pointer. See docs/architecture.md.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/draw/rect_list.h"
#include "platform/input/mouse.h"

struct Window;

// Called with the window argument (normally the window itself, chosen by the
// sender), the message and two parameters. Unhandled messages go on to
// WnDefaultProc.
typedef intptr_t (*WindowProc)(Window* window, int32_t message, intptr_t p1, intptr_t p2);

// ---------------------------------------------------------------- messages
//
// The platform's own numbers. Widget messages start at 32768 (each kind of
// widget numbers its own); game windows number their private messages from
// 33768 and share 33333, 6000..6002 and 6010.
enum WindowMessage : int32_t {
    MsgCreate = 1,             // the procedure returns 1 to keep the window
    MsgDestroy = 2,
    MsgPaint = 3,              // p1 = window-relative Rect*, or 0 for the whole window
    MsgActivate = 6,           // p1 1 activate / 0 deactivate, p2 = the other window
    MsgMouseMove = 8,          // p1 x, p2 y in window coordinates
    MsgLButtonDown = 9,
    MsgRButtonDown = 10,
    MsgMButtonDown = 11,
    MsgLButtonUp = 12,
    MsgRButtonUp = 13,
    MsgMButtonUp = 14,
    MsgMoveResize = 15,        // p1 old Rect*, p2 new Rect*, parent coordinates
    MsgButtonPressed = 16,     // p1 button id, p2 pressed state
    MsgButtonRightClick = 17,
    MsgButtonClicked = 20,
    MsgButtonRightUp = 21,
    MsgHScroll = 25,
    MsgVScroll = 26,
    MsgHScrollStep = 27,
    MsgVScrollStep = 28,
    MsgChar = 30,              // p1 = the character as a signed byte
    MsgKeyDown = 31,           // p1 virtual key, p2 its low byte (signed)
    MsgKeyUp = 32,
    MsgMinimise = 40,          // p1 1 collapsed, 0 restored
    MsgHover = 41,
    MsgButtonHover = 42,
    MsgLDoubleClick = 43,
    MsgRDoubleClick = 44,
    MsgMDoubleClick = 45,
    MsgMouseEnterLeave = 64,   // p1 1 entered / 0 left, p2 the other window
    MsgShown = 69,             // p1 1 shown / 0 hidden
    MsgCaptureLost = 71,       // p1 = the new capture window
    MsgScreenSize = 512,       // p1 width, p2 height
    MsgInitRect = 520,         // p1 = Rect* (in out), before MsgCreate
    MsgClose = 1024,
    MsgTitleButton = 1025,
    MsgAppClose = 1030,
    MsgMenuLayout = 4096,
    MsgMenuDraw = 4097,
    MsgMenuItemMeasure = 4099,
    MsgMenuPlaced = 4100,
    MsgMenuItemPlaced = 4101,
    MsgMenuCommand = 4102,     // p1 command id
    MsgWidgetFirst = 32768,
    MsgGamePrivateFirst = 33768,
};

// ---------------------------------------------------------------- window flags
enum WindowFlag : uint32_t {
    WfCreated = 0x1,
    WfVisible = 0x2,
    WfPinned = 0x4,              // stays above its ordinary siblings
    WfNoSurface = 0x8,
    WfCentred = 0x200,           // centred in the parent when created
    WfNoFocus = 0x400,           // never the focus window on activation
    WfNotPainted = 0x800,        // the windows below show through it
    WfNoText = 0x1000,
    WfNotRaised = 0x8000,        // not raised on activation
    WfVScrollBar = 0x10000,
    WfHScrollBar = 0x20000,
    WfMenuBar = 0x40000,         // a menu bar with the title buttons 560 and 561
    WfTopGroup = 0x80000,        // above pinned and ordinary siblings (collapsed strips)
    WfCaptureChildren = 0x100000,  // while it holds the capture, its children are hit too
    WfFramed = 0x200000,
    WfHoldMouse = 0x400000,      // a child's capture holds the mouse in this client rect
    WfCollapsible = 0x800000,
    WfDragged = 0x2000000,       // dragged by the left mouse button
};

// The desktop window's flags: framed, no focus, no surface.
constexpr uint32_t WnDesktopFlags = 0x200408;

// ---------------------------------------------------------------- records

struct Window {
    Window* next;                // the sibling below
    Window* previous;            // the sibling above
    Window* parent;              // 0 only for the desktop window
    Window* firstChild;          // the topmost child
    Surface* surface;            // 0 with WfNoSurface
    Rect rect;                   // in the parent's coordinates
    Rect clientRect;             // in the window's own coordinates
    int32_t number;              // depth-first stacking number, lower = nearer the viewer
    uint32_t flags;
    int32_t wordsSize;           // bytes, as the owner asked
    WindowProc procedure;
    struct RectNode* dirtyList;  // rectangles queued by WnAddDirtyRect
    Window* upperBar;
    Window* bar;                 // the menu bar
    Window* verticalScrollBar;
    Window* horizontalScrollBar;
    int32_t textCapacity;
    char* text;                  // the title, or 0 with WfNoText
    int32_t stripHeight;         // height of the collapsed title strip
    Window* collapseButton;      // in a bar window: title button 561
    Rect savedRect;              // the rectangle before collapsing
    Rect collapseButtonRect;
    Rect titleRect;              // where the title text is drawn
    Surface* buttonBackground;   // the surface pixels under the collapse button
    uint8_t collapsed;
    uint32_t savedFlags;         // the flags before collapsing
    Window* closeButton;         // in a bar window: title button 560
    CursorHandle cursor;         // made current while the pointer is over the window
    intptr_t* words;             // the owner's slots, right behind the record
    struct RectNode* dirtyTail;  // the dirty list's last node, where the next one goes
};

// A rectangle in screen coordinates with the window that owns it: the unit of
// the piece lists and the dirty lists, all drawn from one pool of 1000.
struct RectNode {
    ListNode link;   // next, previous and the two words the list routines clear
    Window* owner;
    Rect rect;
};
inline RectNode* RectNodeNext(const RectNode* node) { return reinterpret_cast<RectNode*>(node->link.next); }
inline ListNode* AsListNode(RectNode* node) { return reinterpret_cast<ListNode*>(node); }
inline RectNode* AsRectNode(ListNode* node) { return reinterpret_cast<RectNode*>(node); }

// One entry of the posted-event ring.
struct PostedEvent {
    Window* target;
    Window* window;   // the window argument
    int32_t message;
    intptr_t p1, p2;
};

enum {
    WnRingSize = 1000,          // at most 999 events wait
    WnRectNodeCount = 1000,
    WnTextCapacity = 256,
    WnStripHeight = 14,
    WnFreedSubscriberCount = 8,
    WnCollapseButtonId = 1,
    WnCollapseBitmap = 552,
    WnCloseButtonBitmap = 560,  // title button: close
    WnMinimiseButtonBitmap = 561,
};

// ---------------------------------------------------------------- state

extern Window* DesktopWindow;
extern Window* FocusWindow;
extern int32_t ShiftHeld;       // 1 while Shift is down
extern int32_t InputEnabled;    // 0 while the tutorial autopilot drives the pointer

// ---------------------------------------------------------------- the tree

Window* WnCreate(Window* parent, Rect* rect, WindowProc procedure, uint32_t flags, int32_t wordsSize);
Window* WnCreateTop(Rect* rect, WindowProc procedure, uint32_t flags);
intptr_t WnDestroy(Window* window);
int WnShow(Window* window, int show);   // the previous effective visibility
int WnIsVisible(Window* window);        // the window and all its ancestors visible
int WnIsShown(Window* window);
int WnRaise(Window* window);
int WnLower(Window* window);
void WnMove(Window* window, const Rect* rect);
void WnMoveTo(Window* window, int32_t x, int32_t y);
void WnResize(Window* window, int32_t width, int32_t height);
void WnCentre(Window* window);
void WnGetRect(Window* window, Rect* out);
void WnGetParentRect(Window* window, Rect* out);
// The window's size in pixels (its Rect's edges are inclusive).
int32_t WnWidth(const Window* window);
int32_t WnHeight(const Window* window);
void WnToScreenRect(Window* window, Rect* rect);
void WnToScreenPoint(Window* window, int32_t* x, int32_t* y);
void WnToWindowPoint(Window* window, int32_t* x, int32_t* y);
void WnToWindowRect(Window* window, Rect* rect);
void RectMoveTo(Rect* rect, int32_t x, int32_t y);
// Byte offsets in steps of 4; an offset that is negative, not a multiple of 4
// or whose word ends past the area is refused (ignored, or 0).
void WnSetWord(Window* window, int32_t offset, intptr_t value);
intptr_t WnGetWord(Window* window, int32_t offset);
char* WnGetTextBuffer(Window* window);
int WnSetText(Window* window, const char* text);
void WnSetTitle(Window* window, const char* text, uint32_t font, int colour, int background);
WindowProc WnSetProc(Window* window, WindowProc procedure);
void WnShowScrollBars(Window* window, int bits, int show);
void WnSetMinimised(Window* window, int collapse);
int WnIsMinimised(Window* window);
Window* WnSetCursor(Window* window, CursorHandle cursor);
void WnSetDefaultCursor(CursorHandle cursor);
intptr_t WnScreenSizeChanged(int32_t width, int32_t height);
int32_t WnGetUserFlag();
// Makes the window the focus window without any message.
void WnSetFocus(Window* window);

// ---------------------------------------------------------------- messages and input

int WnInitialize();
int WnShutdown();
intptr_t WnSendMessage(Window* target, Window* window, int32_t message, intptr_t p1, intptr_t p2);
void WnPostEvent(Window* target, Window* window, int32_t message, intptr_t p1, intptr_t p2);
void WnService();
// What the input service delivered so far (keys, pointer moves, button
// changes, hovers, posted events), counted: a wait that sees the count
// unchanged over a pump step found nothing to do.
uint32_t WnDeliveries();
// Kinds: 1 move, 2/3/4 left/right/middle down, 5/6/7 up, 8 hover; screen x, y.
intptr_t WnMouseEvent(int kind, int32_t x, int32_t y, uint32_t buttons);
intptr_t WnInjectMouse(int kind, int32_t x, int32_t y, uint32_t buttons);
Window* WnHitTest(int32_t x, int32_t y);
Window* WnSetCapture(Window* window);
Window* WnGetCapture();
void WnReleaseCapture();
void WnActivate(Window* window);
Window* WnGetFocus();
void WnFlushInput();
intptr_t WnDefaultProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);

// The "window freed" notice: modules that remember windows subscribe once and
// are told of every window just before its record is freed. At most
// WnFreedSubscriberCount subscribers; 0, or -1 when the table is full.
typedef void (*WindowFreedFn)(Window* window);
int WnSubscribeFreed(WindowFreedFn fn);
void WnUnsubscribeFreed(WindowFreedFn fn);

// ---------------------------------------------------------------- screen update

void WnInvalidate(Window* window, const Rect* rect);
void WnRedrawRect(const Rect* rect);
void WnAddDirtyRect(Window* window, const Rect* rect);
void WnFlushDirty(Window* window);
RectNode* WnVisiblePieces(Window* siblings, const Rect* area, RectNode* pieces, int recurse);
void WnPaintPieces(RectNode* pieces);
