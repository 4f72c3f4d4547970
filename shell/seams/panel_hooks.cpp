/*
 * Shell-side routines the control panel and map tools reach through their hook tables. They read
 * the shell's tool and speed globals, pass balloon points through the main window, choose the
 * wanted cursor, and record the built panel and chooser in GameWindows.
 */
#include "shell/seams/panel_hooks.h"

#include "platform/windows/window.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"
#include "view/tools/panel_seams.h"
#include "view/tools/select_tool.h"
#include "view/tools/tool_state.h"

int CurrentToolId() { return CurrentTool; }
void SelectToolOn(MapView* view, int tool) { SelectTool(view, tool); }

void ShowPanelBalloon(int32_t x, int32_t y, int32_t width, const char* text) {
    // Without a main window the point goes to the balloon unconverted.
    if (MainWindow != nullptr) WnToWindowPoint(MainWindow, &x, &y);
    ShowBalloon(x, y, width, text, 1, 1);
}

void WantToolCursor(int resource) {
    // A resource of ToolCursorBase + 3 picks tools[3]; tool 0 and tools at or past ToolCursorCount
    // leave WantedCursor as it was.
    const int tool = resource - ToolCursorBase;
    if (resource == PickCursorResource) WantedCursor = GameCursors.pick;
    else if (tool >= 1 && tool < ToolCursorCount) WantedCursor = GameCursors.tools[tool];
}

int CurrentGameSpeed() { return GameSpeed; }

void ShowPanelButtonPressed(int id) { SetPanelButton(id, 1); }

int MakeControlPanel() {
    // On failure GameWindows is left untouched.
    if (BuildControlPanel(MainWindow) != 0) return -1;
    GameWindows[GwControlPanel] = ControlPanel.Panel;
    GameWindows[GwChooser] = ControlPanel.Chooser;
    return 0;
}
