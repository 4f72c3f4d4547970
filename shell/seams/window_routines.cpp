/*
 * Carries out the shell's routines over the windows held in GameWindows: it styles their titles,
 * lays the information windows out in a cascade beside the control panel, closes them before a new
 * game, redraws them after a load, shows or hides the main window's scroll bars, and drives the
 * control panel and the chooser by sending them messages. Routines that touch one window return
 * early or do nothing when it has not been made. The toggled windows are closed through their menu
 * commands rather than hidden directly.
 */
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "view/map_view.h"
#include "view/view_draw.h"

namespace {

enum { TitleFont = 500, TitleColour = 26, TitleBackground = 102 };
// Each window in the cascade sits 13 to the right of and 14 below the one before it. The first
// sits 5 past the control panel's right edge, or 5 from the left when there is no panel.
enum { CascadeGapX = 5, CascadeStepX = 13, CascadeStepY = 14 };

// The order the information windows are laid out in.
const GameWindowId kCascade[] = {GwSoulview, GwMicroview,    GwHelpers,  GwMapview,
                                 GwGraphview, GwMacromanager, GwPlanetview};

// The toggled windows closed before a new game, by their menu commands.
const struct {
    GameWindowId window;
    int command;
} kClosing[] = {{GwMacromanager, 23}, {GwGraphview, 25}, {GwMapview, 26},
                {GwHelpers, 27},      {GwPlanetview, 24}, {GwAudioSettings, 7}};

// Looks the button up by id among the panel's children, and gives null while the panel has not
// been made.
Window* PanelButton(int id) {
    Window* panel = GameWindows[GwControlPanel];
    return panel != nullptr ? WnFindById(panel->firstChild, id) : nullptr;
}

}  // namespace

void StyleWindowTitle(Window* window) {
    if (window == nullptr) return;
    WnSetTitle(window, WnGetTextBuffer(window), TitleFont, TitleColour, TitleBackground);
}

void CascadeViews() {
    // For example, a panel with x2 = 100 and y1 = 20 puts the first window at (105, 20) and the
    // next at (118, 34).
    int32_t x = CascadeGapX, y = MainWindow != nullptr ? MainWindow->clientRect.y1 : 0;
    if (Window* panel = GameWindows[GwControlPanel]) {
        x = panel->rect.x2 + CascadeGapX;
        y = panel->rect.y1;
    }
    // A window that has not been made takes no step, so the cascade has no gaps. Raising each
    // window in turn leaves the last one, the Planetview, on top.
    for (GameWindowId id : kCascade) {
        Window* window = GameWindows[id];
        if (window == nullptr) continue;
        WnMoveTo(window, x, y);
        WnRaise(window);
        x += CascadeStepX;
        y += CascadeStepY;
    }
}

// The Microview, the Soulview, the About box and the disaster report are hidden directly. Each
// window in kClosing goes through its menu command, and only while it is visible.
void CloseAllViews() {
    HideIfVisible(GameWindows[GwMicroview]);
    HideIfVisible(GameWindows[GwSoulview]);
    for (const auto& closing : kClosing) {
        if (WnIsVisible(GameWindows[closing.window])) SendMenuCommand(closing.command);
    }
    HideIfVisible(GameWindows[GwAbout]);
    HideIfVisible(GameWindows[GwDisaster]);
}

// Redraws every view for the loaded world. The Macromanager's status is drawn only while that
// window is shown.
void RefreshViewsAfterLoad() {
    ShellWindows.refreshGraphview();
    ShellWindows.planetviewRedraw(1);
    SimWindows.mapviewRefresh();
    ShellWindows.soulviewRedraw();
    SimWindows.microviewRefresh(&MainView);
    SimWindows.rankProblems();
    if (WnIsVisible(GameWindows[GwMacromanager])) SimWindows.macromanagerDrawStatus();
}

// When on, the client area ends one pixel before each scroll bar, or at the window's edge when
// that bar is absent. When off, it grows to the full window and the strips it gains are redrawn
// before the bars go.
void ShowMainScrollBars(int on) {
    Window* main = MainWindow;
    if (main == nullptr) return;
    Window* vertical = main->verticalScrollBar;
    Window* horizontal = main->horizontalScrollBar;
    Rect& client = main->clientRect;
    if (on) {
        WnShowScrollBars(main, 3, 1);
        client.x2 = vertical != nullptr ? vertical->rect.x1 - 1 : WnWidth(main) - 1;
        client.y2 = horizontal != nullptr ? horizontal->rect.y1 - 1 : WnHeight(main) - 1;
        return;
    }
    const Rect old = client;
    client.x2 = WnWidth(main) - 1;
    client.y2 = WnHeight(main) - 1;
    // The strip right of the old client area, full height, then the one below it.
    if (client.x2 > old.x2) {
        // For example, with an old client area ending at (619, 459) and a new one at (639, 479),
        // this strip spans x 620 to 639 over the full client height.
        RedrawViewRect(main, ScrollX, ScrollY, old.x2 + 1, client.y1, client.x2 - old.x2, client.y2 - client.y1 + 1);
    }
    if (client.y2 > old.y2) {
        // This strip spans only the old width, x1 to old.x2, so the corner already drawn by the
        // right strip is not drawn again.
        RedrawViewRect(main, ScrollX, ScrollY, client.x1, old.y2 + 1, old.x2 - client.x1 + 1, client.y2 - old.y2);
    }
    WnShowScrollBars(main, 3, 0);
}

void ShowMicroview() {
    Window* microview = GameWindows[GwMicroview];
    if (microview == nullptr) return;
    WnShow(microview, 1);
    WnRaise(microview);
}

void OpenSoulview() { ShellWindows.openSoulview(); }

// Clears only the pinned flag and lowers the window. Its visibility is not changed.
void UnpinWindow(Window* window) {
    if (window == nullptr) return;
    window->flags &= ~uint32_t(WfPinned);
    WnLower(window);
}

void HideIfVisible(Window* window) {
    if (WnIsVisible(window)) WnShow(window, 0);
}

// Sends the command as though its menu item had been chosen. Without a main window nothing
// happens.
void SendMenuCommand(int id) {
    if (MainWindow != nullptr) WnSendMessage(MainWindow, MenuItem(id), MsgMenuCommand, id, 0);
}

// The panel sends the click to itself, as though button `id` had been pressed.
void ClickPanelButton(int id) {
    Window* panel = GameWindows[GwControlPanel];
    if (panel != nullptr) WnSendMessage(panel, panel, MsgButtonClicked, id, 1);
}

void SetPanelButton(int id, int pressed) {
    if (id <= 0) return;   // windows without a panel button
    // A panel or button that cannot be found is passed over without notice.
    if (Window* button = PanelButton(id)) BtSetState(button, pressed, 1);
}

// Closes the chooser by sending it a right-button press, and only while it is visible.
void CloseChooser() {
    Window* chooser = GameWindows[GwChooser];
    if (WnIsVisible(chooser)) WnSendMessage(chooser, chooser, MsgRButtonDown, 0, 0);
}
