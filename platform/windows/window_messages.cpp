// Messages: sending, the posted-event ring, the default window procedure and
// the window manager's start and end.
#include "platform/app/application.h"
#include "platform/app/platform_reset.h"
#include "platform/display/display.h"
#include "platform/input/keyboard.h"
#include "platform/menus/menu.h"
#include "platform/widgets/button.h"
#include "platform/windows/window_internal.h"

namespace {

// A ring of WnRingSize entries: one always stays empty, so at most 999 wait.
struct EventRing {
    // The ring is empty when readIndex equals writeIndex; entries from readIndex up to, but not
    // including, writeIndex are waiting.
    PostedEvent entries[WnRingSize];
    int readIndex, writeIndex;
};
EventRing Ring;

// The paint hook that DiSetPaintHook returned when WnInitialize ran; it is put back at shutdown or
// when the start fails.
PaintHook PreviousPaintHook = nullptr;
// True only when SysRegisterHook returned 0, so only a successful registration is unregistered
// later.
bool HookRegistered = false;

// The service callback handed to the system hook; each call runs WnService and returns 0.
int ServiceHook() {
    WnService();
    return 0;
}

int NothingToDo() { return 0; }

// The display's repaint requests are routed into the window tree.
void PaintFromHost(const Rect* rect) { WnRedrawRect(rect); }

// The default MsgMoveResize: the new rectangle, and both screen areas repainted.
void ApplyMove(Window* window, const Rect* before, const Rect* after) {
    // Without a parent the origin stays (0, 0), so the old rectangle is taken as screen
    // coordinates.
    int32_t ox = 0, oy = 0;
    if (window->parent) WnScreenOrigin(window->parent, &ox, &oy);
    // For example, a parent origin of (100, 50) and before = {10, 59, 20, 39} give the old screen
    // area {110, 159, 70, 89}.
    Rect oldArea = {before->x1 + ox, before->x2 + ox, before->y1 + oy, before->y2 + oy};
    // The rectangle changes even for a hidden window, but only a visible one repaints.
    window->rect = *after;
    if (!WnIsVisible(window)) return;
    Rect newArea = WnScreenRectOf(window);
    // The old area is repainted first, from the tree, so that the pixels it uncovers show what
    // lies beneath.
    WnRepaintArea(&oldArea);
    WnRepaintArea(&newArea);
}

void Activate(Window* window) {
    // Activating the focus window again sends nothing and does not raise it.
    if (window == FocusWindow) return;
    // The old focus gets p1 = 0 with the new window in p2; the default procedure activates nothing
    // for p1 = 0.
    if (FocusWindow) WnSendMessage(FocusWindow, FocusWindow, MsgActivate, 0, reinterpret_cast<intptr_t>(window));
    if (!(window->flags & WfNotRaised)) WnRaise(window);
    // A WfNoFocus window may still be raised but leaves the focus, and pending input, where they
    // are.
    if (!(window->flags & WfNoFocus)) {
        FocusWindow = window;
        WnFlushInput();
    }
}

// A collapse button's press collapses or restores its parent.
void CollapseButtonPressed(Window* button, intptr_t id) {
    Window* parent = button->parent;
    // Only the parent's own collapse button, in a collapsible parent, acts.
    if (!parent || !(parent->flags & WfCollapsible) || parent->collapseButton != button) return;
    if (id != WnGetWord(button, BtWordId)) return;
    // The pressed state read here decides the direction; after collapsing, the parent's strip is
    // lowered.
    if (WnGetWord(button, BtWordState) & BtStatePressed) {
        WnSetMinimised(parent, 1);
        WnLower(parent);
    } else {
        WnSetMinimised(parent, 0);
    }
}

}  // namespace

// ---------------------------------------------------------------- the ring

void WnResetRing() { Ring.readIndex = Ring.writeIndex = 0; }

// For example, with WnRingSize 1000, read 998 and write 3 give (3 - 998 + 1000) % 1000 = 5
// waiting.
int WnRingCount() { return (Ring.writeIndex - Ring.readIndex + WnRingSize) % WnRingSize; }

int WnTakeEvent(PostedEvent* out) {
    if (Ring.readIndex == Ring.writeIndex) return 0;
    *out = Ring.entries[Ring.readIndex];
    Ring.readIndex = (Ring.readIndex + 1) % WnRingSize;
    return 1;
}

void WnDropEventsOf(Window* window) {
    int kept = Ring.readIndex;
    // Kept entries are compacted toward readIndex in order; kept never passes i, so no unread
    // entry is overwritten before it is read.
    for (int i = Ring.readIndex; i != Ring.writeIndex; i = (i + 1) % WnRingSize) {
        const PostedEvent& event = Ring.entries[i];
        if (event.target == window || event.window == window) continue;
        Ring.entries[kept] = event;
        kept = (kept + 1) % WnRingSize;
    }
    Ring.writeIndex = kept;
}

void WnPostEvent(Window* target, Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    // A null window or message 0 is ignored without posting.
    if (!window || message == 0) return;
    Ring.entries[Ring.writeIndex] = PostedEvent{target, window, message, p1, p2};
    Ring.writeIndex = (Ring.writeIndex + 1) % WnRingSize;
    // A full ring drops its oldest event.
    if (Ring.writeIndex == Ring.readIndex) Ring.readIndex = (Ring.readIndex + 1) % WnRingSize;
}

// ---------------------------------------------------------------- sending

intptr_t WnSendMessage(Window* target, Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (!target) {
        // A null target is accepted only for MsgScreenSize, which goes to the whole tree.
        if (message != MsgScreenSize) return -1;
        if (DesktopWindow) WnBroadcast(DesktopWindow, message, p1, p2);
        return 0;
    }
    // The desktop takes only MsgAppClose through sending.
    if (target == DesktopWindow && message != MsgAppClose) return -1;
    return WnDeliver(target, window, message, p1, p2);
}

intptr_t WnDefaultProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (!window) return 0;
    switch (message) {
    case MsgCreate:
        // Creation fails with 0 when a collapsible window's button cannot be made; the title
        // rectangle is computed afterward, so it ends left of the button.
        if ((window->flags & WfCollapsible) && !WnCreateCollapseButton(window)) return 0;
        WnComputeTitleRect(window);
        return 1;
    case MsgDestroy:
        WnDestroyNow(window);
        return 1;
    case MsgPaint: {
        if (!window->surface) return 0;
        // p1 is an optional rectangle in the window's own coordinates; for example, area {0, 9, 0,
        // 4} at origin (30, 40) blits 10 by 5 pixels to (30, 40) on the screen.
        Rect area = p1 ? *reinterpret_cast<const Rect*>(p1) : Rect{0, WnWidth(window) - 1, 0, WnHeight(window) - 1};
        int32_t ox, oy;
        WnScreenOrigin(window, &ox, &oy);
        DiBlit(nullptr, area.x1 + ox, area.y1 + oy, area.x2 - area.x1 + 1, area.y2 - area.y1 + 1, window->surface,
               area.x1, area.y1);
        return 0;
    }
    case MsgActivate:
        if (p1 != 0) Activate(window);
        return 1;
    case MsgMouseMove:
        if ((window->flags & WfDragged) && WnInput.dragging && WnInput.dragWindow == window) {
            // The grab point stays under the pointer: with x1 = 100, grabX = 5 and p1 = 12, the
            // window moves to x1 = 107.
            WnMoveTo(window, window->rect.x1 + int32_t(p1) - WnInput.grabX, window->rect.y1 + int32_t(p2) - WnInput.grabY);
        }
        return 0;
    case MsgLButtonDown:
        if (window->flags & WfDragged) {
            WnInput.dragging = 1;
            WnInput.dragWindow = window;
            // Capture keeps the moves and the release coming while the pointer leaves the window.
            WnSetCapture(window);
            WnInput.grabX = int32_t(p1);
            WnInput.grabY = int32_t(p2);
        }
        return 0;
    case MsgLButtonUp:
        // Any WfDragged window's release ends the drag, without comparing it to dragWindow.
        if ((window->flags & WfDragged) && WnInput.dragging) {
            WnReleaseCapture();
            WnInput.dragging = 0;
            WnInput.dragWindow = nullptr;
        }
        return 0;
    case MsgMoveResize:
        if (p1 && p2) {
            ApplyMove(window, reinterpret_cast<const Rect*>(p1), reinterpret_cast<const Rect*>(p2));
        }
        return 0;
    case MsgButtonPressed:
        CollapseButtonPressed(window, p1);
        return 0;
    case MsgKeyUp:
        // Alt opens the menu bar, unless it ends an Alt+Tab; both keys by
        // their names, so that each edge's codes (the DOS keyboard's scan
        // codes) mean the same keys.
        if (KbNamedKey(uint32_t(p1)) == KbKeyAlt && KbNamedKey(uint32_t(WnInput.lastKeyReleased)) != KbKeyTab &&
            window->bar)
            MnActivate(window->bar);
        // The key is recorded after the test, so the next release can tell whether Tab came before
        // Alt.
        WnInput.lastKeyReleased = int32_t(p1);
        return 0;
    case MsgShown:
        WnStripShown(window, int(p1));
        return 0;
    case MsgAppClose: {
        Window* child = window->firstChild;
        while (child) {
            // The next sibling is taken before sending, since the child may be unlinked by the
            // message.
            Window* below = child->next;
            WnSendMessage(child, child, MsgAppClose, 0, 0);
            child = below;
        }
        return 1;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- start and end

// Every piece of the window manager back at its start.
static void ResetPieces() {
    WnResetRing();
    WnResetInput();
    WnResetTree();
    WnResetFreed();
    WnResetUpdate();
}

int WnInitialize() {
    // Resetting first means a start after an earlier session begins from clean state.
    ResetPieces();
    // WnInitialize's address serves as the hook's key; the same key unregisters it.
    HookRegistered = SysRegisterHook(reinterpret_cast<intptr_t>(&WnInitialize), WnShutdown, NothingToDo,
                                     NothingToDo, ServiceHook) == 0;
    PreviousPaintHook = DiSetPaintHook(PaintFromHost);

    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    // A null parent makes the desktop; on failure the paint hook and registration are undone and
    // -1 is returned.
    if (!WnCreateUnder(nullptr, &screen, WnDefaultProc, WnDesktopFlags, 0)) {
        DiSetPaintHook(PreviousPaintHook);
        if (HookRegistered) SysUnregisterHook(reinterpret_cast<intptr_t>(&WnInitialize));
        HookRegistered = false;
        return -1;
    }
    WnShow(DesktopWindow, 1);
    return 0;
}

int WnShutdown() {
    // With no desktop and no hook there is nothing to end, so a second shutdown returns 0.
    if (!DesktopWindow && !HookRegistered) return 0;
    // Every window still open is destroyed, its owner told through MsgDestroy.
    WnDestroyTree();
    DiSetPaintHook(PreviousPaintHook);
    PreviousPaintHook = nullptr;
    if (HookRegistered) SysUnregisterHook(reinterpret_cast<intptr_t>(&WnInitialize));
    HookRegistered = false;
    // The pieces are reset last, after the tree's MsgDestroy handlers have run.
    ResetPieces();
    return 0;
}

// The module's records on the platform's reset list.
namespace {

// These three statics go on the platform's reset list under the name "window messages".
const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Ring),
    PLATFORM_RECORD(PreviousPaintHook),
    PLATFORM_RECORD(HookRegistered),
};

}  // namespace

const PlatformModuleReset WindowMessageStateRecords = PLATFORM_MODULE(Records, "window messages");
