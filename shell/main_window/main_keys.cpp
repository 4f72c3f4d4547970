// The main window's typed characters and keys: the tempo, the tools, the
// windows, zooming, turning and scrolling the view, the pause boxes and the
// file commands' function keys.
#include "advisors/anim_channels.h"
#include "platform/app/edge_traits.h"
#include "platform/dialogs/dialog.h"
#include "platform/input/keyboard.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/structures/auto_tiling.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

// KeyScroll is the offset one arrow key passes to ScrollMainView. MicroviewNudge is the size of
// the Microview's nudge, which is sent as -2 or +2.
enum { KeyScroll = 50, MicroviewNudge = 2 };

// What a typed character does, letters in either case.
enum CharAction { CharNothing, CharPanelButton, CharMenu, CharZoomIn, CharZoomOut, CharTurn, CharTool };
struct CharRow {
    char character;
    CharAction action;
    int value;   // the button, the command, the turn's direction, the tool
};
// A row is looked up by the uppercased character, and only the first match counts. Pairs such as
// '+' and '=' or '[' and '{' give one action to both characters of a key, so the key works with or
// without Shift.
const CharRow kChars[] = {
    {'0', CharPanelButton, 8},  {'1', CharPanelButton, 1},  {'2', CharPanelButton, 2},  {'3', CharPanelButton, 3},
    {'4', CharPanelButton, 4},  {'5', CharPanelButton, 5},  {'6', CharPanelButton, 6},  {'7', CharPanelButton, 7},
    {'G', CharPanelButton, 9},  {'R', CharPanelButton, 10}, {'K', CharPanelButton, 11}, {'T', CharPanelButton, 12},
    {'C', CharPanelButton, 13}, {'N', CharPanelButton, 14}, {'B', CharPanelButton, 15}, {'E', CharPanelButton, 16},
    {'S', CharPanelButton, 17}, {'O', CharPanelButton, 18}, {'L', CharPanelButton, 19}, {'X', CharPanelButton, 20},
    {'M', CharPanelButton, 21}, {'I', CharPanelButton, 22}, {'D', CharPanelButton, 27}, {'P', CharPanelButton, 30},
    {'H', CharPanelButton, 31}, {'F', CharPanelButton, 32}, {'U', CharPanelButton, 37}, {'Z', CharMenu, 29},
    {'+', CharZoomIn, 0},       {'=', CharZoomIn, 0},       {'-', CharZoomOut, 0},      {'_', CharZoomOut, 0},
    {'[', CharTurn, 0},         {'{', CharTurn, 0},         {']', CharTurn, 1},         {'}', CharTurn, 1},
    // The special tools' hidden sequence: arm, advance, pay out.
    {';', CharTool, 250},       {'^', CharTool, 251},       {'|', CharTool, 252},
};

// Each label literal ends in an explicit "\0". Together with the literal's own terminator, the
// label is then followed by the empty string that ends the box's label block.
const struct {
    const char* text;
    const char* label;
} kPauseBoxes[] = {
    {"This game is paused, babe.", "&Rock On\0"},
    {"This game won't resume until you push the button.", "&Push Me\0"},
    {"This game is, like, so paused.", "&Unpause\0"},
    {"Game pause, dog paws, we all pause, for game pause.", "&Resume\0"},
    {"Is this any way to pause a game?", "&Move On\0"},
};

int Upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// A zone drag is dropped: its drawing erased, its tiles forgotten.
void CancelDrag() {
    WnReleaseCapture();
    SelectPlane(&MainView, DragPlaneOr(MainView.plane));
    const int tool = ShellTools.currentTool();
    // The tool id goes to mapToolMouse negated, with the last hover corner as both the current
    // point and the end point. All four corners then go back to -1, and the flush shows the erased
    // drawing at once.
    ShellTools.mapToolMouse(MainWindow, &MainView, MainDrag.startX, MainDrag.startY, MainDrag.hoverX, MainDrag.hoverY,
                            MainDrag.hoverX, MainDrag.hoverY, -tool);
    MainDrag.startX = MainDrag.startY = -1;
    MainDrag.hoverX = MainDrag.hoverY = -1;
    WnFlushDirty(MainWindow);
}

void Zoom(bool in) {
    EraseDragPreview();
    if (in) ZoomIn();
    else ZoomOut();
}

// The tile under the main window's centre, its plane selected.
void CentreTile(int* plane, int* x, int* y) {
    // Without a main window the whole screen is used. Example: a client area from x 0 to 639 and y
    // 0 to 479 gives the point 320, 240.
    const Rect c = MainWindow != nullptr ? MainWindow->clientRect : Rect{0, ScreenWidth - 1, 0, ScreenHeight - 1};
    ScreenToTile(c.x1 + ((c.x2 - c.x1 + 1) >> 1), (c.y2 - c.y1 + 1) >> 1, plane, x, y);
}

void SetBar(Window* bar, int32_t position) {
    if (bar != nullptr) SbSetPosition(bar, position);
}

void ScrollBy(int32_t dx, int32_t dy) {
    Window* main = MainWindow;
    if (main == nullptr) return;
    ScrollMainView(main, dx, dy);
    // The bars take the negated scroll offsets, and only on an axis that moved.
    if (dx != 0) SetBar(main->horizontalScrollBar, -ScrollX);
    if (dy != 0) SetBar(main->verticalScrollBar, -ScrollY);
}

// Left and right: with Shift held over a shown Microview, they nudge it.
void SideKey(int sign) {
    Window* microview = GameWindows[GwMicroview];
    // Left passes sign 1 and right -1. With Shift held over a shown Microview, left sends -2 and
    // right +2; otherwise the view scrolls by 50 for left and -50 for right.
    if (WnIsVisible(microview) && ShiftHeld) {
        WnSendMessage(microview, microview, MsgMicroviewNudge, -MicroviewNudge * sign, 0);
        return;
    }
    ScrollBy(KeyScroll * sign, 0);
}

// Page Up and Down: the same tile in the other realm.
void SwapRealm(int from, int to) {
    int plane = 0, x = 0, y = 0;
    CentreTile(&plane, &x, &y);
    // The key does nothing unless the centre tile already lies in the realm it leaves, so Page Up
    // works only from Hell and Page Down only from Heaven.
    if (plane != from) return;
    EraseDragPreview();
    CentreViewOnTile(to, x, y);
}

void PauseBox() {
    // The index picks one of the five boxes, so this range and the table's length must change
    // together.
    const int which = RandomRange(0, 4);
    AskPlayer("Game Paused", kPauseBoxes[which].text, kPauseBoxes[which].label);
}

}  // namespace

// Direction 0 walks the signs (1,1), (-1,1), (-1,-1), (1,-1) and back to (1,1), and direction 1
// walks the same ring the other way, so (1,1) goes to (1,-1). Each step either negates x or sets y
// to 1 or -1, so the ring holds only for signs of 1 and -1.
void NextOrientationSigns(int direction, int* xSign, int* ySign) {
    int& sx = *xSign;
    int& sy = *ySign;
    if (direction == 0) {
        if (sx >= 0) {
            if (sy >= 0) sx = -sx;
            else sy = 1;
        } else {
            if (sy < 1) sx = -sx;
            else sy = -1;
        }
    } else {
        if (sx < 1) {
            if (sy >= 0) sx = -sx;
            else sy = 1;
        } else {
            if (sy < 1) sx = -sx;
            else sy = -1;
        }
    }
}

void RotateMainView(int direction) {
    int plane = 0, x = 0, y = 0;
    // The centre tile is taken before the signs change, and the view is recentred on it after
    // retiling, so the same tile stays in the middle through the turn.
    CentreTile(&plane, &x, &y);
    int sx = MainView.xSign, sy = MainView.ySign;
    NextOrientationSigns(direction, &sx, &sy);
    SetMainViewSigns(sx, sy);
    SelectPlane(&MainView, DragPlaneOr(MainView.plane));
    RetileForRotation(&MainView, direction);
    CentreViewOnTile(plane, x, y);
    SelectPlane(&MainView, DragPlaneOr(MainView.plane));
    SyncRotateButtons();
}

void MainWindowChar(int character) {
    // Only the low byte counts. The easter-egg check sees every character, even while a window
    // holds the capture; otherwise the capture swallows the key.
    const int c = character & 0xFF;
    ShellGame.checkEasterEggKeys(c);
    if (WnGetCapture() != nullptr) return;
    // Before the action runs, any character but '.' drops a zone drag, and any character but the
    // space closes the chooser.
    if (MainDragActive() && c != '.') CancelDrag();
    if (c != ' ') CloseChooser();

    const int u = Upper(c);
    switch (u) {
    // Space pauses a running game; otherwise it resumes with the last tempo command.
    case ' ': SendMenuCommand(GameSpeed != 0 ? CmdPause : int(LastTempoCommand)); return;
    case '.': {
        ShellGame.stopSpeech();
        Window* helpers = GameWindows[GwHelpers];
        if (WnIsVisible(helpers)) WnSendMessage(helpers, helpers, MsgAnimStop, 0, 0);
        return;
    }
    case 'A':
        MainView.buildingViewToggle = MainView.buildingViewToggle ? 0 : 1;
        ViewDirty = 1;
        return;
    case '`':
        if (!EdgeTraits.graveCompactsHeap) break;   // on DOS it passes on like any other key
        HeCompact();
        return;
    default: break;
    }
    // A character with no row does nothing. 'M' also brings the Microview up again when it is
    // already shown.
    for (const CharRow& row : kChars) {
        if (row.character != u) continue;
        switch (row.action) {
        case CharPanelButton:
            ClickPanelButton(row.value);
            if (u == 'M' && WnIsVisible(GameWindows[GwMicroview])) ShowMicroview();
            break;
        case CharMenu: SendMenuCommand(row.value); break;
        case CharZoomIn: Zoom(true); break;
        case CharZoomOut: Zoom(false); break;
        case CharTurn: RotateMainView(row.value); break;
        case CharTool: ShellTools.selectTool(&MainView, row.value); break;
        case CharNothing: break;
        }
        return;
    }
}

void MainWindowKey(int key) {
    switch (KbNamedKey(uint32_t(key))) {
    case KbKeyPageUp: SwapRealm(PlaneHell, PlaneHeaven); break;
    case KbKeyPageDown: SwapRealm(PlaneHeaven, PlaneHell); break;
    case KbKeyArrowLeft: SideKey(1); break;
    case KbKeyArrowRight: SideKey(-1); break;
    // Up passes +50 and Down -50, following the same sign rule as the side keys.
    case KbKeyArrowUp: ScrollBy(0, KeyScroll); break;
    case KbKeyArrowDown: ScrollBy(0, -KeyScroll); break;
    case KbKeyF1: PauseBox(); break;
    case KbKeyF2: SendMenuCommand(CmdLoadGame); break;
    case KbKeyF3: SendMenuCommand(CmdLoadScenario); break;
    case KbKeyF5: SendMenuCommand(CmdSaveGame); break;
    case KbKeyF8: SendMenuCommand(CmdExitGame); break;
    case KbKeyF9: SendMenuCommand(CmdAudioSettings); break;
    case KbKeyF10: SendMenuCommand(CmdNewGame); break;
    default: break;
    }
}
