// The input service: once per pump step it turns the mouse and key queues
// into window messages (hover, moves, presses and releases with double
// clicks, keys to the focus window), hands control back from the tutorial
// autopilot when the real user acts, and delivers one posted event. Also
// the hit test, the mouse capture and the focus.
#include "host/host.h"
#include "platform/app/platform_reset.h"
#include "platform/app/application.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/menus/menu.h"
#include "platform/windows/window_internal.h"

WindowInputState WnInput;
Window* FocusWindow = nullptr;
int32_t ShiftHeld = 0;
int32_t InputEnabled = 1;

namespace {

const uint32_t HoverDelayMs = 1500;
const uint32_t DoubleClickMs = 500;
const int32_t HoverSlack = 2;        // a move of 2 pixels or more restarts the wait
const int32_t DoubleClickSlack = 4;  // both offsets below 4 pixels
const int CharEscape = 27;

int32_t Distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

Window* SearchList(Window* first, int32_t originX, int32_t originY, int32_t x, int32_t y);

// The visible window with the lowest number at the point in this subtree;
// (originX, originY) is the screen position of the window's parent.
Window* SearchWindow(Window* window, int32_t originX, int32_t originY, int32_t x, int32_t y) {
    if (!(window->flags & WfVisible)) return nullptr;
    const Rect screen = {window->rect.x1 + originX, window->rect.x2 + originX, window->rect.y1 + originY,
                         window->rect.y2 + originY};
    const int32_t childX = screen.x1, childY = screen.y1;
    if (window->collapsed) {
        // A strip is hit, with its children, only inside the strip.
        if (!Inside(screen, x, y)) return nullptr;
        Window* child = SearchList(window->firstChild, childX, childY, x, y);
        return child ? child : window;
    }
    if (Window* child = SearchList(window->firstChild, childX, childY, x, y)) return child;
    return Inside(screen, x, y) ? window : nullptr;
}

Window* SearchList(Window* first, int32_t originX, int32_t originY, int32_t x, int32_t y) {
    for (Window* w = first; w; w = w->next) {
        if (Window* hit = SearchWindow(w, originX, originY, x, y)) return hit;
    }
    return nullptr;
}

// AutopilotEnable(0): the application stops its autopilot; without such a
// hook the window manager gives input back itself.
void StopAutopilot() {
    const Application* application = AppGetApplication();
    if (application && application->autopilotEnable) {
        application->autopilotEnable(0);
    } else {
        InputEnabled = 1;
        WnFlushInput();
    }
}

// The held key's entry, made (for no window) when the key was not held.
HeldKey* HeldEntry(uint32_t code) {
    HeldKey* held = WnInput.held;
    int32_t& count = WnInput.heldCount;
    for (int i = 0; i < count; ++i)
        if (held[i].code == code) return &held[i];
    // More keys held than the table keeps: the oldest one's release goes nowhere.
    if (count == WnHeldKeyCapacity) {
        for (int i = 1; i < count; ++i) held[i - 1] = held[i];
        --count;
    }
    held[count] = HeldKey{code, nullptr};
    return &held[count++];
}

// A key's press, taken by the window: the window its release belongs to. A
// press of a key already held is its auto-repeat, the same stroke: the
// stroke keeps the window that took its first press.
void NotePress(uint32_t code, Window* window) {
    for (int i = 0; i < WnInput.heldCount; ++i)
        if (WnInput.held[i].code == code) return;
    HeldEntry(code)->window = window;
}

// The window that took the key's press (null when none did); the key is no
// longer held.
Window* TakePress(uint32_t code) {
    HeldKey* held = WnInput.held;
    int32_t& count = WnInput.heldCount;
    for (int i = 0; i < count; ++i) {
        if (held[i].code != code) continue;
        Window* window = held[i].window;
        for (int j = i + 1; j < count; ++j) held[j - 1] = held[j];
        --count;
        return window;
    }
    return nullptr;
}

// A key event that reaches no window (the queue emptied, the autopilot
// driving): a press makes its stroke belong nowhere, a release ends it.
void DropKey(const KeyEvent& key) {
    if (key.type == KeyTypeDown) HeldEntry(key.key)->window = nullptr;
    else if (key.type == KeyTypeUp) TakePress(key.key);
}

void DeliverKey(const KeyEvent& key) {
    if (KbNamedKey(key.key) == KbKeyShift) ShiftHeld = key.type == KeyTypeDown ? 1 : 0;
    const intptr_t character = int8_t(key.character);
    switch (key.type) {
    case KeyTypeChar: WnSendMessage(FocusWindow, FocusWindow, MsgChar, character, 0); break;
    case KeyTypeDown:
        NotePress(key.key, FocusWindow);
        WnSendMessage(FocusWindow, FocusWindow, MsgKeyDown, key.key, character);
        break;
    case KeyTypeUp: {
        // A release acts in the window that took the press, or nowhere: a
        // key whose press moved the focus (a dialog's key that shows the
        // menu again) never acts a second time in the window it moved to.
        Window* taker = TakePress(key.key);
        if (taker != nullptr && taker == FocusWindow)
            WnSendMessage(FocusWindow, FocusWindow, MsgKeyUp, key.key, character);
        break;
    }
    default: break;
    }
}

void ServiceWhileAutopilot(uint32_t buttons) {
    if (buttons != 0) StopAutopilot();
    if (KeyEvent* key = KbGetEvent()) {
        ++WnInput.deliveries;
        const KeyEvent taken = *key;
        if (taken.type == KeyTypeChar && taken.character == CharEscape) {
            StopAutopilot();
        } else if (taken.type == KeyTypeChar && taken.character == '.') {
            WnSendMessage(FocusWindow, FocusWindow, MsgChar, '.', 0);
        } else {
            DropKey(taken);
        }
    }
}

void Hover(uint32_t now, int32_t x, int32_t y, uint32_t buttons) {
    if (Distance(x, WnInput.anchorX) < HoverSlack && Distance(y, WnInput.anchorY) < HoverSlack) {
        if (WnInput.hovered) return;
        if (now - WnInput.anchorTime > HoverDelayMs) {
            WnInput.hovered = 1;
            ++WnInput.deliveries;
            WnMouseEvent(8, WnInput.anchorX, WnInput.anchorY, buttons);
        } else if (buttons != 0) {
            WnInput.hovered = 1;
        }
        return;
    }
    WnInput.anchorX = x;
    WnInput.anchorY = y;
    WnInput.anchorTime = now;
    WnInput.hovered = 0;
}

void Buttons(int32_t x, int32_t y, uint32_t buttons) {
    const uint32_t changed = WnInput.lastButtons ^ buttons;
    if (changed == 0) return;
    ++WnInput.deliveries;
    WnInput.lastButtons = buttons;
    static const uint32_t Bits[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        if (!(changed & Bits[i])) continue;
        WnMouseEvent((buttons & Bits[i]) ? 2 + i : 5 + i, x, y, buttons);
    }
}

}  // namespace

void WnResetInput() {
    WnInput = WindowInputState{};
    FocusWindow = nullptr;
    ShiftHeld = 0;
    InputEnabled = 1;
}

void WnInputForget(Window* window) {
    if (WnInput.capture == window) WnReleaseCapture();
    if (WnInput.hot == window) WnInput.hot = nullptr;
    if (FocusWindow == window) FocusWindow = nullptr;
    if (WnInput.dragWindow == window) {
        WnInput.dragWindow = nullptr;
        WnInput.dragging = 0;
    }
    for (int i = 0; i < WnInput.heldCount; ++i)
        if (WnInput.held[i].window == window) WnInput.held[i].window = nullptr;
}

void WnService() {
    const uint32_t now = HostTicks();
    int32_t x = 0, y = 0;
    const uint32_t buttons = MsGetState(&x, &y);
    if (InputEnabled == 0) {
        ServiceWhileAutopilot(buttons);
    } else {
        Hover(now, x, y, buttons);
        if (KeyEvent* key = KbGetEvent()) {
            ++WnInput.deliveries;
            const KeyEvent taken = *key;
            DeliverKey(taken);
        }
        if ((x != WnInput.lastX || y != WnInput.lastY) && !WnInput.deliveringMove) {
            ++WnInput.deliveries;
            WnInput.lastX = x;
            WnInput.lastY = y;
            WnInput.deliveringMove = 1;
            WnMouseEvent(1, x, y, buttons);
            WnInput.deliveringMove = 0;
        }
        Buttons(x, y, buttons);
    }
    PostedEvent event;
    if (WnTakeEvent(&event)) {
        ++WnInput.deliveries;
        WnSendMessage(event.target, event.window, event.message, event.p1, event.p2);
    }
}

uint32_t WnDeliveries() { return WnInput.deliveries; }

intptr_t WnMouseEvent(int kind, int32_t x, int32_t y, uint32_t) {
    const uint32_t now = HostTicks();
    Window* w = WnHitTest(x, y);
    if (!w) return 0;
    if (kind == 5) {
        if (Window* menu = MnReleaseTarget(w)) return WnSendMessage(menu, w, MsgLButtonUp, x, y);
    }
    if (w->cursor) CursorSet(w->cursor);
    if (w != WnInput.hot) {
        Window* old = WnInput.hot;
        WnSendMessage(w, w, MsgMouseEnterLeave, 1, reinterpret_cast<intptr_t>(old));
        if (old) WnSendMessage(old, old, MsgMouseEnterLeave, 0, reinterpret_cast<intptr_t>(w));
        WnInput.hot = w;
    }
    const int32_t screenX = x, screenY = y;
    WnToWindowPoint(w, &x, &y);
    switch (kind) {
    case 1: return w->collapsed ? 0 : WnSendMessage(w, w, MsgMouseMove, x, y);
    case 2:
        if (w != FocusWindow) {
            // The activation empties the queues, but the press goes on to
            // the window all the same: its button stays down in what the
            // service has seen, so that its release still comes, even one
            // that a file read (FiRead takes a host event) queued behind it.
            const uint32_t pressed = WnInput.lastButtons & 1;
            WnSendMessage(w, w, MsgActivate, 1, 0);
            WnInput.lastButtons |= pressed;
        }
        return WnSendMessage(w, w, MsgLButtonDown, x, y);
    case 3: return WnSendMessage(w, w, MsgRButtonDown, x, y);
    case 4: return WnSendMessage(w, w, MsgMButtonDown, x, y);
    case 5:
    case 6:
    case 7: {
        // A second release of the same button soon after the first and near
        // the same point on the screen completes a double click.
        if (WnInput.haveRelease && now - WnInput.releaseTime < DoubleClickMs && WnInput.releaseKind == kind &&
            Distance(screenX, WnInput.releaseX) < DoubleClickSlack &&
            Distance(screenY, WnInput.releaseY) < DoubleClickSlack) {
            WnSendMessage(w, w, MsgLDoubleClick + (kind - 5), x, y);
        }
        intptr_t result = WnSendMessage(w, w, MsgLButtonUp + (kind - 5), x, y);
        WnInput.haveRelease = 1;
        WnInput.releaseTime = now;
        WnInput.releaseKind = kind;
        WnInput.releaseX = screenX;
        WnInput.releaseY = screenY;
        return result;
    }
    case 8: return w->collapsed ? 0 : WnSendMessage(w, w, MsgHover, x, y);
    default: return 0;
    }
}

intptr_t WnInjectMouse(int kind, int32_t x, int32_t y, uint32_t buttons) { return WnMouseEvent(kind, x, y, buttons); }

Window* WnHitTest(int32_t x, int32_t y) {
    if (Window* capture = WnInput.capture) {
        if (!(capture->flags & WfCaptureChildren)) return capture;
        int32_t ox, oy;
        WnScreenOrigin(capture, &ox, &oy);
        Window* child = SearchList(capture->firstChild, ox, oy, x, y);
        return child ? child : capture;
    }
    if (!DesktopWindow) return nullptr;
    return SearchWindow(DesktopWindow, 0, 0, x, y);
}

Window* WnSetCapture(Window* window) {
    Window* previous = WnInput.capture;
    if (previous) WnSendMessage(previous, previous, MsgCaptureLost, reinterpret_cast<intptr_t>(window), 0);
    WnInput.capture = window;
    Window* parent = window ? window->parent : nullptr;
    if (parent && (parent->flags & WfHoldMouse)) {
        Rect clip = parent->clientRect;
        WnToScreenRect(parent, &clip);
        Rect old;
        MsSetClipRect(&old, &clip);
        // The clip to put back is the one from before the first narrowing.
        if (!WnInput.clipSaved) {
            WnInput.savedClip = old;
            WnInput.clipSaved = 1;
        }
    } else if (WnInput.clipSaved) {
        MsSetClipRect(nullptr, &WnInput.savedClip);
        WnInput.clipSaved = 0;
    }
    return previous;
}

Window* WnGetCapture() { return WnInput.capture; }

void WnReleaseCapture() {
    WnInput.capture = nullptr;
    if (WnInput.clipSaved) {
        MsSetClipRect(nullptr, &WnInput.savedClip);
        WnInput.clipSaved = 0;
    }
}

void WnActivate(Window* window) {
    if (WnIsVisible(window)) WnSendMessage(window, window, MsgActivate, 1, 0);
}

Window* WnGetFocus() { return FocusWindow; }

void WnFlushInput() {
    WnResetRing();
    // The key queue emptied: what it held reaches no window, and a key held
    // through the flush belongs nowhere from now on: its release and its
    // auto-repeat were meant for the window before (a dialog's key that
    // showed the menu again never acts in the menu).
    while (KeyEvent* key = KbGetEvent()) DropKey(*key);
    for (int i = 0; i < WnInput.heldCount; ++i) WnInput.held[i].window = nullptr;
    MsFlush();
    WnInput.lastButtons = MsGetButtons();
}

// The module's records on the platform's reset list.
namespace {

void InputEnabledFresh() { InputEnabled = 1; }

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(WnInput),
    PLATFORM_RECORD(FocusWindow),
    PLATFORM_RECORD(ShiftHeld),
    PLATFORM_RECORD_RESET(InputEnabled, InputEnabledFresh),
};

}  // namespace

const PlatformModuleReset WindowInputStateRecords = PLATFORM_MODULE(Records, "window input");
