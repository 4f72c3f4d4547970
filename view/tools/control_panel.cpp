/*
 * Builds the control panel and routes its messages to tool changes, view commands and layer
 * toggles. BuildControlPanel blits a background, creates one bitmap button per id (a four-column
 * grid for ids 1 to 20, a table for the rest) and a chooser child window tiled five by two with
 * bitmap 800. ControlPanelProc handles mouse messages on the panel body (dragging it, or a
 * right-click help balloon) and sends button messages to LayerToggled, ShowPanelButtonHelp or
 * Clicked. Changing tool first erases the current tool's drag or hover preview on the drag plane,
 * then updates the pressed buttons, CurrentTool and MainView. Chooser tools also open the chooser.
 */
#include "view/tools/control_panel.h"

#include <initializer_list>

#include "platform/app/application.h"
#include "platform/widgets/button.h"
#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "sim/actions/layers.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/chooser.h"
#include "view/tools/drag_state.h"
#include "view/tools/layers.h"
#include "view/tools/map_tool_mouse.h"
#include "view/tools/panel_seams.h"
#include "view/tools/select_tool.h"
#include "view/tools/status_panel.h"
#include "view/tools/tool_state.h"
#include "view/tools/zoning.h"
#include "sim/state_record.h"
#include "view/view_reset.h"

// Holds the panel, the chooser and the button windows indexed by id. ForgetPanelWindow nulls these
// when their windows go, so every user checks them for null.
ControlPanelRecord ControlPanel;

const char* const SinWeightHelpText =
    "This little diagram shows the relative WEIGHTS given to each of the sins and virtues.  The taller the bar, "
    "the more likely a SOUL is to be permanently weighed down/uplifted by that sin/virtue.";

namespace {

enum { HelpWidth = 120, ChooserTileBitmap = 800 };
enum { MenuCommandMessage = 4102 };
// The main window's menu commands the window buttons send.
enum { CmdMacromanager = 23, CmdPlanetview = 24, CmdGraphview = 25, CmdMapview = 26, CmdHelpers = 27,
       CmdControlPanel = 29 };
// Fields are x1, x2, y1, y2, inclusive, in panel coordinates, as tested in BodyMouse: a
// right-click at (100, 15) falls inside.
const Rect kWeightBars = {95, 110, 7, 22};

// Indexed by id - 21 for ids 21 up to PanelButtonCount; ids 1 to 20 are placed on a grid by
// PanelButtonPlaceOf instead.
const PanelButtonPlace kPlaces[PanelButtonCount - 20] = {
    {84, 272, PanelStyleTool},     // 21 Microview
    {40, 246, PanelStyleTool},     // 22 Soulview
    {16, 321, PanelStyleToggle},   // 23 Hell buildings
    {40, 321, PanelStyleToggle},   // 24 Heaven buildings
    {64, 321, PanelStyleToggle},   // 25 Karma realm
    {88, 321, PanelStyleToggle},   // 26 grid
    {16, 246, PanelStyleToggle},   // 27 Graphview
    {75, 182, PanelStylePush},     // 28 magnify
    {91, 206, PanelStylePush},     // 29 shrink
    {33, 203, PanelStyleToggle},   // 30 Planetview
    {8, 272, PanelStyleToggle},    // 31 Helpers
    {88, 246, PanelStyleToggle},   // 32 Mapview
    {30, 183, PanelStyleTool},     // 33 north
    {30, 226, PanelStyleTool},     // 34 south
    {56, 200, PanelStyleTool},     // 35 east
    {13, 200, PanelStyleTool},     // 36 west
    {64, 246, PanelStyleToggle},   // 37 Macromanager
};

// Indexed directly by button id, so slot 0 is unused. PanelButtonHelpText range-checks the id
// before reading.
const char* const kHelpTexts[PanelButtonCount + 1] = {
    nullptr,
    "This button will put you into ENVY/CONTENTMENT ZONING mode.(1)",
    "This button will put you into AVARICE/CHARITY ZONING mode.(2)",
    "This button will put you into GLUTTONY/TEMPERANCE ZONING mode.(3)",
    "This button will put you into SLOTH/DILIGENCE ZONING mode.(4)",
    "This button will put you into LUST/CHASTITY ZONING mode.(5)",
    "This button will put you into WRATH/PEACEFULNESS ZONING mode.(6)",
    "This button will put you into PRIDE/HUMILITY ZONING mode.(7)",
    "This button will put you into GENERIC SIN/VIRTUE ZONING mode.(0)",
    "This button will allow you to choose a GATE, if you can afford any.(G)",
    "This button will put you into ROAD ZONING mode.(R)",
    "This button will allow you to choose a KARMA STATION, if you can afford any.(K)",
    "This button will put you into KARMA TRACK ZONING mode.(T)",
    "This button will allow you to choose a TOPIA, if you can afford any.(C)",
    "This button will allow you to choose a TRAINING CENTER, if you can afford any.(N)",
    "This button will allow you to choose a PORT, if you can afford any.(B)",
    "This button lets you put one of our MISCELLANEOUS STRUCTURES down.(E)",
    "This button will allow you to choose a SPECIAL STRUCTURE, if any are available.(S)",
    "This button will put you into OMNIBOLGE/LOVE DOME ZONING mode.(O)",
    "This button will put you into LIMBO ZONING mode.(L)",
    "This button will put you into STRUCTURE DESTRUCTION mode.(X)",
    "This button will put you into MICROVIEW mode.(M)",
    "This button will put you into SOULVIEW mode.(I)",
    "This button toggles the visibility of the buildings in Hell.",
    "This button toggles the visibility of the buildings in Heaven.",
    "This button toggles the visibility of the Karma Realm.",
    "This button toggles the visibility of the playing grid.",
    "This button toggles the GRAPH VIEW.(D)",
    "This button MAGNIFIES the Main View.(+)",
    "This button SHRINKS the Main View.(-)",
    "This button toggles the PLANET VIEW.(P)",
    "This button can be used to summon and dismiss Morgrub Cinderbottom and Ilvane Brightwing, your "
    "majordomos.(H)",
    "This button toggles the MAP VIEW.(F)",
    "This button will rotate your Vantrel to face north.",
    "This button will rotate your Vantrel to face south.",
    "This button will rotate your Vantrel to face east.",
    "This button will rotate your Vantrel to face west.",
    "This button toggles the MACROMANAGER.(U)",
};

// Does nothing for an id without a button (out of range, or its bitmap failed to load), so callers
// may pass CurrentTool while it is still 0.
void SetButton(int id, int pressed) {
    if (Window* b = PanelButton(id)) BtSetState(b, pressed, 1);
}

void SendMenuCommand(int command) {
    if (MainWindow != nullptr) WnSendMessage(MainWindow, nullptr, MenuCommandMessage, command, 0);
}

// Runs `work` with the drag plane selected when one is recorded, then
// selects the caller's plane again.
template <typename Work>
void OnDragPlane(Work work) {
    const int caller = MainView.plane;
    const int plane = MainView.dragPlane;
    const bool other = plane >= PlaneHell && plane <= PlaneHeaven && plane != caller;
    if (other) SelectPlane(&MainView, plane);
    work();
    if (other && caller >= PlaneHell && caller <= PlaneHeaven) SelectPlane(&MainView, caller);
}

// The current tool's zone drag (forgotten) or hover highlight taken off.
void EraseToolPreview() {
    const int tool = CurrentTool;
    if (tool == 0) return;
    if (MainDragActive()) {
        OnDragPlane([tool] {
            MapToolMouse(MainWindow, &MainView, MainDrag.startX, MainDrag.startY, MainDrag.hoverX, MainDrag.hoverY,
                         MainDrag.hoverX, MainDrag.hoverY, -tool);
        });
        MainDrag.startX = MainDrag.startY = -1;
        MainDrag.hoverX = MainDrag.hoverY = -1;
    } else if (MainDrag.hoverX != -1) {
        OnDragPlane([tool] {
            ZoneRect(MainWindow, &MainView, MainDrag.hoverX, MainDrag.hoverY, MainDrag.hoverX, MainDrag.hoverY,
                     ZoneErase, tool);
        });
        // Flushes the dirty area at once so the removed highlight leaves the screen now.
        if (MainWindow != nullptr) WnFlushDirty(MainWindow);
        MainDrag.hoverX = MainDrag.hoverY = -1;
    }
}

// Keeps the x coordinates that EraseToolPreview and EraseDragPreview are about to reset to -1.
void SaveDragX() {
    MainDrag.savedStartX = MainDrag.startX;
    MainDrag.savedHoverX = MainDrag.hoverX;
}

// The chooser's hover state for where the pointer is now.
void RefreshChooserHover() {
    // The mouse position arrives in screen coordinates and is moved into the chooser's. This makes
    // the entry under a still pointer the selection straight after the chooser opens.
    Window* chooser = ControlPanel.Chooser;
    int32_t x = 0, y = 0;
    MsGetPosition(&x, &y);
    WnToWindowPoint(chooser, &x, &y);
    ChooserPick(chooser, x, y, ControlPanel.ChooserWidth, ControlPanel.ChooserHeight);
}

// Unlike ChoosePlainTool, picking the current chooser tool again still reopens the chooser. Its
// button stays pressed, because only a different previous tool is released.
void ChooseChooserTool(int id) {
    EraseToolPreview();
    SetButton(id, 1);
    if (CurrentTool != id) SetButton(CurrentTool, 0);
    PreviousTool = CurrentTool;
    Window* panel = ControlPanel.Panel;
    // If the panel is hidden, a menu command is sent to bring it back before the chooser opens
    // inside it.
    if (panel != nullptr && !WnIsVisible(panel)) SendMenuCommand(CmdControlPanel);
    CurrentTool = id;
    SelectTool(&MainView, id);
    Window* button = PanelButton(id);
    // The button's rect is in panel coordinates, which are the chooser's parent's coordinates that
    // ChooserOpen expects. A missing button gives an empty rect at the origin.
    const Rect place = button != nullptr ? button->rect : Rect{0, 0, 0, 0};
    if (ChooserOpen(ControlPanel.Chooser, &MainView, id, ControlPanel.ChooserWidth, ControlPanel.ChooserHeight,
                    &place)) {
        RefreshChooserHover();
    }
    SaveDragX();
}

// Ids from PanelButtonFirstToggle up are toggles and push buttons, so they never become
// CurrentTool. Choosing the current tool again only erases its preview. LastTool never records
// Soulview.
void ChoosePlainTool(int id) {
    EraseToolPreview();
    if (id >= PanelButtonFirstToggle || id == CurrentTool) return;
    SetButton(id, 1);
    SetButton(CurrentTool, 0);
    CurrentTool = id;
    if (id != ToolSoulview) LastTool = id;
    PanelShell.wantCursor(ToolCursorBase + id);
    SelectTool(&MainView, id);
}

// Chooser tools are handled first. Window buttons only send menu commands. Any other id, including
// layer toggles, ends in ChoosePlainTool.
void Clicked(int id) {
    if (IsChooserTool(id)) {
        ChooseChooserTool(id);
        return;
    }
    switch (id) {
    case ToolSoulview:
        PanelShell.openSoulview();
        ChoosePlainTool(id);
        return;
    case ButtonGraphview: SendMenuCommand(CmdGraphview); return;
    case ButtonPlanetview: SendMenuCommand(CmdPlanetview); return;
    case ButtonHelpers: SendMenuCommand(CmdHelpers); return;
    case ButtonMapview: SendMenuCommand(CmdMapview); return;
    case ButtonMacromanager: SendMenuCommand(CmdMacromanager); return;
    case ButtonZoomIn:
        // EraseDragPreview also settles the year and clears the drag plane before the zoom
        // changes.
        EraseDragPreview();
        ZoomIn();
        return;
    case ButtonZoomOut:
        EraseDragPreview();
        ZoomOut();
        return;
    case ButtonNorth:
    case ButtonSouth:
    case ButtonEast:
    case ButtonWest:
        // The rotate button ids form a contiguous run from ButtonNorth to ButtonWest, so the
        // offset into that run is the direction passed on. Only the clicked button is pressed
        // here.
        TurnViewTo(id - ButtonNorth);
        SetButton(id, 1);
        return;
    default: ChoosePlainTool(id); return;
    }
}

// A layer toggle's press (pressed: shown) or release (hidden).
void LayerToggled(int id, int pressed) {
    ModalBusy = 1;
    const int caller = MainView.plane;
    if (id == GridButton) {
        for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) {
            SetPlaneFlagBits(&MainView, plane, PlaneGridShown, pressed);
        }
    } else {
        ToggleLayer(id, pressed ? 0 : 1);
        if (caller >= PlaneHell && caller <= PlaneHeaven) SelectPlane(&MainView, caller);
    }
    ViewDirty = 1;
    ModalBusy = 0;
}

void ScreenPoint(Window* window, int32_t* x, int32_t* y) { WnToScreenPoint(window, x, y); }

// Dragging works in screen coordinates because the panel moves under the pointer, so
// panel-relative points would drift. With the panel at x1 = 100 and a grab at screen x 150, moving
// to 170 puts x1 at 120. The right-click test uses panel coordinates; only the balloon position is
// converted to screen.
void BodyMouse(Window* panel, int32_t message, int32_t x, int32_t y) {
    ControlPanelRecord& p = ControlPanel;
    switch (message) {
    case MsgLButtonDown:
        ModalBusy = 1;
        p.PanelDragging = 1;
        WnSetCapture(panel);
        p.DragFrom = panel->rect;
        ScreenPoint(panel, &x, &y);
        p.GrabX = x;
        p.GrabY = y;
        break;
    case MsgMouseMove:
        if (!p.PanelDragging) break;
        ScreenPoint(panel, &x, &y);
        WnMoveTo(panel, p.DragFrom.x1 + x - p.GrabX, p.DragFrom.y1 + y - p.GrabY);
        break;
    case MsgLButtonUp:
        if (!p.PanelDragging) break;
        WnReleaseCapture();
        p.PanelDragging = 0;
        ModalBusy = 0;
        break;
    // Losing capture ends the drag without releasing capture again.
    case MsgCaptureLost:
        if (!p.PanelDragging) break;
        p.PanelDragging = 0;
        ModalBusy = 0;
        break;
    case MsgRButtonDown:
        if (x >= kWeightBars.x1 && x <= kWeightBars.x2 && y >= kWeightBars.y1 && y <= kWeightBars.y2) {
            ScreenPoint(panel, &x, &y);
            PanelShell.showBalloon(x, y, HelpWidth, SinWeightHelpText);
        }
        break;
    default: break;
    }
}

}  // namespace

// A null panel falls back to the control panel window.
void DrawStatusOf(Window* panel) { DrawStatusPanel(panel != nullptr ? panel : ControlPanel.Panel); }
void FollowStatusOf(Window* panel) { FollowWorldOnPanel(panel != nullptr ? panel : ControlPanel.Panel); }
void ResetShownCost() { ShownCost = 0; }

// Ids 1 to 20 sit in four columns 24 pixels apart from (16, 59). For example, id 6 gives x = 1 *
// 24 + 16 = 40 and y = 1 * 24 + 59 = 83. An id out of range gets a zero place and style 0.
PanelButtonPlace PanelButtonPlaceOf(int id) {
    if (id >= 1 && id <= 20) return {((id - 1) % 4) * 24 + 16, ((id - 1) / 4) * 24 + 59, PanelStyleTool};
    if (id > 20 && id <= PanelButtonCount) return kPlaces[id - 21];
    return {0, 0, 0};
}

Window* PanelButton(int id) {
    if (id < 1 || id > PanelButtonCount) return nullptr;
    return ControlPanel.Buttons[id];
}

// Maps the view's axis signs to a rotate button. (1, 1) gives North, (1, 0) East, (0, -1) South
// and (0, 1) West.
int RotateButtonOf(int xSign, int ySign) {
    if (xSign < 1) return ySign < 0 ? ButtonSouth : ButtonWest;
    return ySign < 1 ? ButtonEast : ButtonNorth;
}

// Every bitmap the panel loads is there: a missing one fails the panel
// here, rather than ending the program in the resource manager.
bool PanelBitmapsPresent() {
    ControlPanel.MissingBitmap = 0;
    for (uint32_t id = PanelBitmap; id <= uint32_t(PanelButtonBitmapBase + PanelButtonCount); ++id) {
        if (id == PanelBitmap + 1 || id == PanelBitmap + 2) continue;   // 101 and 102: no bitmaps
        if (RcGetResourceSize(id) == 0) {
            ControlPanel.MissingBitmap = id;
            return false;
        }
    }
    if (RcGetResourceSize(ChooserTileBitmap) == 0) {
        ControlPanel.MissingBitmap = ChooserTileBitmap;
        return false;
    }
    return true;
}

// Returns 0 on success and -1 on any failure. Rects are x1, x2, y1, y2 inclusive, hence the -1 on
// each far edge.
int BuildControlPanel(Window* mainWindow) {
    ControlPanelRecord& p = ControlPanel;
    if (!PanelBitmapsPresent()) return -1;
    Surface* background = RcLoadBMPResource(PanelBitmap, nullptr);
    if (background == nullptr || mainWindow == nullptr) {
        DiFreeSurface(background);
        return -1;
    }
    Rect r = {8, 8 + background->width - 1, 40, 40 + background->height - 1};
    Window* panel = WnCreate(mainWindow, &r, ControlPanelProc, PanelWindowFlags, 0);
    if (panel == nullptr) {
        DiFreeSurface(background);
        return -1;
    }
    p.Panel = panel;
    WnSetText(panel, "Control Panel");
    WnMoveTo(panel, mainWindow->clientRect.x1 + 8, mainWindow->clientRect.y1 + 8);
    if (panel->surface != nullptr) DiBlit(panel->surface, 0, 0, background->width, background->height, background, 0, 0);
    DiFreeSurface(background);

    for (int id = 1; id <= PanelButtonCount; ++id) {
        Surface* bitmap = RcLoadBMPResource(uint32_t(PanelButtonBitmapBase + id), nullptr);
        if (bitmap == nullptr) continue;
        const PanelButtonPlace at = PanelButtonPlaceOf(id);
        const Rect place = {at.x, at.x + bitmap->width - 1, at.y, at.y + bitmap->height - 1};
        p.Buttons[id] = BtCreateBitmap(panel, &place, id, int32_t(at.style), bitmap);
        // The bitmap is freed here only when no button was created to take it.
        if (p.Buttons[id] == nullptr) DiFreeSurface(bitmap);
    }
    // The initial pressed state: Microview, North, both building layers, the Karma realm and the
    // grid. CurrentTool itself is not set here.
    for (int id : {int(ToolMicroview), int(ButtonNorth), int(LayerHellButton), int(LayerHeavenButton),
                   int(LayerKarmaButton), int(GridButton)}) {
        SetButton(id, 1);
    }

    Surface* slot = RcLoadBMPResource(ChooserTileBitmap, nullptr);
    Window* chooser = nullptr;
    if (slot != nullptr) {
        // Five slots across and two down give the chooser's ten entries. Its size is kept in
        // ChooserWidth and ChooserHeight for hit-testing.
        Rect c = {0, 5 * slot->width - 1, 0, 2 * slot->height - 1};
        chooser = WnCreate(panel, &c, ChooserWindowProc, ChooserWindowFlags, 0);
    }
    // If the chooser cannot be made, the whole panel is destroyed and the view state reset, so no
    // half-built panel survives.
    if (chooser == nullptr) {
        DiFreeSurface(slot);
        WnDestroy(panel);
        ControlPanelReset();
        return -1;
    }
    p.Chooser = chooser;
    WnSetText(chooser, "Choose Tile Window");
    p.ChooserWidth = 5 * slot->width;
    p.ChooserHeight = 2 * slot->height;
    if (chooser->surface != nullptr) {
        for (int a = 0; a < 5; ++a) {
            for (int d = 0; d < 2; ++d) {
                DiBlit(chooser->surface, a * slot->width, d * slot->height, slot->width, slot->height, slot, 0, 0);
            }
        }
    }
    DiFreeSurface(slot);
    return 0;
}

const char* PanelButtonHelpText(int id) {
    if (id < 1 || id > PanelButtonCount) return "I don't know what this button does.";
    return kHelpTexts[id];
}

// The balloon appears at the button's centre, converted from its parent's coordinates to screen.
// The text is chosen by the id stored in the button's word.
void ShowPanelButtonHelp(Window* button) {
    if (button == nullptr || button->parent == nullptr) return;
    int32_t x = (button->rect.x1 + button->rect.x2) / 2;
    int32_t y = (button->rect.y1 + button->rect.y2) / 2;
    WnToScreenPoint(button->parent, &x, &y);
    PanelShell.showBalloon(x, y, HelpWidth, PanelButtonHelpText(int(WnGetWord(button, BtWordId))));
}

// Body mouse messages are handled only when they are addressed to the panel itself. Every message
// also reaches WnDefaultProc.
intptr_t ControlPanelProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Window* panel = ControlPanel.Panel;
    switch (message) {
    case MsgLButtonDown:
    case MsgMouseMove:
    case MsgLButtonUp:
    case MsgRButtonDown:
    case MsgCaptureLost:
        if (window == panel && panel != nullptr) BodyMouse(panel, message, int32_t(p1), int32_t(p2));
        break;
    case MsgButtonPressed:
        // Only ids from PanelButtonFirstToggle to GridButton count as layer toggles; p2 carries
        // the pressed state.
        if (p1 >= PanelButtonFirstToggle && p1 <= GridButton) LayerToggled(int(p1), p2 != 0);
        break;
    case MsgButtonRightClick: ShowPanelButtonHelp(PanelButton(int(p1))); break;
    case MsgButtonClicked: Clicked(int(p1)); break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

// The year is always settled. While HoldDragPreview holds the preview (GameViewActive is 0),
// nothing else happens. Otherwise the preview is erased and both drag points and the drag plane
// are cleared.
void EraseDragPreview() {
    // Something modal is about to happen: the year stops, its digits settle.
    SettleYear();
    if (!GameViewActive) return;
    SaveDragX();
    EraseToolPreview();
    MainDrag.startX = MainDrag.startY = -1;
    MainDrag.hoverX = MainDrag.hoverY = -1;
    MainView.dragPlane = DragPlaneNone;
}

// Clears the same state as EraseDragPreview without erasing what is drawn.
void ResetDragState() {
    MainDrag.startX = MainDrag.startY = -1;
    MainDrag.hoverX = MainDrag.hoverY = -1;
    MainView.dragPlane = DragPlaneNone;
}

void HoldDragPreview(int hold) { GameViewActive = hold ? 0 : 1; }

// Passing 0 releases all four, since button ids start at 1.
void ReleaseRotateButtons(int keep) {
    for (int id = ButtonNorth; id <= ButtonWest; ++id) {
        if (id != keep) SetButton(id, 0);
    }
}

void SyncRotateButtons() {
    const int pressed = RotateButtonOf(MainView.xSign, MainView.ySign);
    ReleaseRotateButtons(0);
    SetButton(pressed, 1);
}

// Goes through ControlPanelProc as a button click, so it takes the same path as pressing the
// button with the mouse.
void PressPanelButton(int id) {
    if (ControlPanel.Panel != nullptr) {
        WnSendMessage(ControlPanel.Panel, ControlPanel.Panel, MsgButtonClicked, id, 1);
    }
}

// Clears every stored reference to a window being destroyed, so later lookups see null instead.
void ForgetPanelWindow(Window* window) {
    ControlPanelRecord& p = ControlPanel;
    if (window == p.Panel) p.Panel = nullptr;
    if (window == p.Chooser) p.Chooser = nullptr;
    for (Window*& b : p.Buttons) {
        if (b == window) b = nullptr;
    }
}

void ControlPanelRecordReset() { ResetRecord(ControlPanel); }

void ControlPanelReset() { ViewReset(); }
