/*
 * Runs the main window's procedure, which routes each message to the handler for its kind. Menu
 * commands, characters and keys go to their handlers, mouse messages go to MainWindowMouse, and
 * scroll-bar messages go to the local Scroll. A redraw message repaints the whole client area from
 * the current scroll offsets. Every message, whether handled here or not, then goes on to
 * WnDefaultProc.
 */
#include "shell/main_window/main_window.h"

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/menus/menu.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_routines.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/view_draw.h"
#include "view/tools/control_panel.h"

namespace {

// Pixels scrolled per arrow step; the step messages multiply it by their count in p2.
enum { ScrollStep = 52 };

// Repaints the whole client area at the current scroll offsets and resyncs the rotate buttons.
// Width and height are inclusive spans, so a client x1 of 0 and x2 of 639 gives 640.
void RedrawWholeView() {
    Window* main = MainWindow;
    if (main == nullptr) return;
    const Rect& c = main->clientRect;
    RedrawViewRect(main, ScrollX, ScrollY, c.x1, c.y1, c.x2 - c.x1 + 1, c.y2 - c.y1 + 1);
    SyncRotateButtons();
    WnInvalidate(main, nullptr);
}

// The bars: a dragged thumb or a click on the track moves the bar to p1
// and scrolls by p2 (old - new); an arrow scrolls 52 pixels a step.
void Scroll(Window* bar, int32_t message, intptr_t p1, intptr_t p2) {
    Window* main = MainWindow;
    if (main == nullptr) return;
    switch (message) {
    case MsgHScroll:
        if (bar != nullptr) SbSetPosition(bar, int32_t(p1));
        ScrollMainView(main, int32_t(p2), 0);
        break;
    case MsgVScroll:
        if (bar != nullptr) SbSetPosition(bar, int32_t(p1));
        ScrollMainView(main, 0, int32_t(p2));
        break;
    case MsgHScrollStep:
        // The bar gives no position for a step, so it is set from the new ScrollX afterwards. A
        // count of 1 scrolls by -52, a count of -1 by +52.
        ScrollMainView(main, -ScrollStep * int32_t(p2), 0);
        if (main->horizontalScrollBar != nullptr) SbSetPosition(main->horizontalScrollBar, -ScrollX);
        break;
    case MsgVScrollStep:
        ScrollMainView(main, 0, -ScrollStep * int32_t(p2));
        if (main->verticalScrollBar != nullptr) SbSetPosition(main->verticalScrollBar, -ScrollY);
        break;
    default: break;
    }
}

}  // namespace

intptr_t MainWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgMenuCommand: RunMenuCommand(window, int(p1)); break;
    case MsgChar: MainWindowChar(int(p1)); break;
    case MsgKeyDown: MainWindowKey(int(p1)); break;
    case MsgMouseMove:
    case MsgLButtonDown:
    case MsgRButtonDown:
    case MsgLButtonUp:
    case MsgRButtonUp:
    // The mouse handler takes x and y from p1 and p2, and reads p1 again as the enter/leave flag,
    // where 1 means entered.
    case MsgMouseEnterLeave: MainWindowMouse(message, int32_t(p1), int32_t(p2), p1); break;
    case MsgHScroll:
    case MsgVScroll:
    case MsgHScrollStep:
    case MsgVScrollStep: Scroll(window, message, p1, p2); break;
    case MsgRedrawMainView: RedrawWholeView(); break;
    case MsgTitleButton: SendMenuCommand(CmdExitGame); break;
    case MsgAppClose:
        // Closing the desktop window leaves the game only while it runs.
        if (GameRunning) SendMenuCommand(CmdExitGame);
        break;
    case MsgMinimise: DiMinimise(); break;
    default: break;
    }
    // Handling here never stops the default procedure; it runs after every message.
    return WnDefaultProc(window, message, p1, p2);
}
