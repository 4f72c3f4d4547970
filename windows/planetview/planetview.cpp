// The Planetview window: made hidden once at start-up, shown and hidden by
// menu command 24 (key P, the panel's button 30); its buttons choose the
// display mode and turn the globes; clicks on the globes select a sector
// (left) or centre the globes on it (right).
#include "windows/planetview/planetview.h"

#include "platform/app/edge_traits.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "sim/planet/land_mask.h"
#include "view/map_view.h"
#include "windows/graphview/graph_raster.h"
#include "windows/planetview/influence_panel.h"
#include "windows/planetview/planet_disaster.h"
#include "windows/shared/window_parts.h"
#include "windows/shared/window_services.h"
#include "windows/windows_reset.h"

PlanetviewState PlanetviewData;

namespace {

// The planet grid (the simulation's sector header clashes with the disaster
// report's record name).
enum { PlanetColumns = 64, PlanetRows = 32 };
enum { PushStyle = 4, LatchStyle = 36, ToggleStyle = 132, ModeLabelFont = 500, ModeLabelColours = 19 };
enum { LegendCentreX = 415, LegendWidth = 75, ModeTop = 175, RotateCentreX = 452, CursorRadius = 85 };

// The background while the window is being made (see MsgCreate).
Surface* Background = nullptr;

const int kModeIds[4] = {PlanetviewPopulation, PlanetviewTechnology, PlanetviewSinVirtue, PlanetviewTenets};
const char* const kModeLabels[4] = {"Population", "Technology", "Sin/Virtue", "Tenets"};
const int kRotateIds[5] = {PlanetviewRotateUp, PlanetviewRotateDown, PlanetviewRotateLeft, PlanetviewRotateRight,
                           PlanetviewRotateStop};

Window* Self() { return PlanetviewData.window; }

void SetPressed(Window* button, int pressed) {
    if (button != nullptr && BtGetState(button) != pressed) BtSetState(button, pressed, WnIsVisible(button) ? 1 : 0);
}

// One frame's size of a two-frame button bitmap; 0 x 0 when it is missing.
void FrameSize(uint32_t bitmap, int* w, int* h) {
    *w = *h = 0;
    if (RcGetResourceSize(bitmap) == 0) return;
    if (Surface* skin = RcLoadBMPResource(bitmap, nullptr)) {
        *w = skin->width / 2, *h = skin->height;
        DiFreeSurface(skin);
    }
}

// Buttons draw into the window's surface where they are made: each is made
// at its final place.
void MakeButtons(Window* window) {
    PlanetviewState& p = PlanetviewData;
    p.closeButton = MakeBitmapButton(window, PlanetviewClose, 0, 0, PlanetviewCloseBitmap, PushStyle);
    window->closeButton = p.closeButton;
    int mw = 0, mh = 0;
    FrameSize(PlanetviewModeBitmap, &mw, &mh);
    int y = ModeTop;
    for (int i = 0; i < 4; ++i) {
        Window* b = MakeBitmapButton(window, kModeIds[i], LegendCentreX + (LegendWidth - mw) / 2, y,
                                     PlanetviewModeBitmap, i == 0 ? ToggleStyle : LatchStyle);
        p.modeButtons[i] = b;
        if (b != nullptr) BtSetText(b, kModeLabels[i], ModeLabelFont, ModeLabelColours, 1);
        y += mh + 2;
    }
    // The rotation cross: up, then stop with left and right beside it, then down.
    int w = 0, h = 0;
    FrameSize(PlanetviewStopBitmap, &w, &h);
    const int left = RotateCentreX - w / 2;
    const struct {
        uint32_t bitmap;
        int x, y, style;
    } cross[5] = {
        {PlanetviewUpBitmap, left, y, ToggleStyle},         {PlanetviewDownBitmap, left, y + 2 * h, ToggleStyle},
        {PlanetviewLeftBitmap, left - w, y + h, ToggleStyle}, {PlanetviewRightBitmap, left + w, y + h, ToggleStyle},
        {PlanetviewStopBitmap, left, y + h, PushStyle},
    };
    for (int i = 0; i < 5; ++i) {
        p.rotateButtons[i] = MakeBitmapButton(window, kRotateIds[i], cross[i].x, cross[i].y, cross[i].bitmap, cross[i].style);
    }
}

void RestoreSelection() {
    PlanetviewState& p = PlanetviewData;
    PlanetRecolourSector(int(p.SelectedX), int(p.SelectedY));
    PlanetviewDrawGlobeRect(p.HighlightRect);
    if (p.HighlightRect.x1 != 0 && p.window != nullptr) WnInvalidate(p.window, &p.HighlightRect);
}

void StopRotation() {
    PlanetviewState& p = PlanetviewData;
    PlanetviewSetRotateButtons(0);
    p.GlobeRotation = GlobeRotationState{};
}

void Rotate(int id) {
    PlanetviewState& p = PlanetviewData;
    if (p.GlobeRotation.active == 0) {
        RestoreSelection();
    } else {
        PlanetviewLocateSelection();
    }
    Window* clicked = PlanetviewButton(id);
    for (int i = 0; i < 4; ++i) {
        if (kRotateIds[i] != id) SetPressed(p.rotateButtons[i], 0);
    }
    p.GlobeRotation.active = clicked != nullptr ? uint32_t(BtGetState(clicked) != 0) : 1;
    static const int8_t kDx[4] = {0, 0, 1, -1}, kDy[4] = {1, -1, 0, 0};
    const int i = id - PlanetviewRotateUp;
    p.GlobeRotation.dx = kDx[i];
    p.GlobeRotation.dy = kDy[i];
}

void ChooseMode(int id) {
    PlanetviewState& p = PlanetviewData;
    switch (id) {
    case PlanetviewPopulation: p.PlanetviewMode = uint16_t((p.PlanetviewMode & 1) ^ 1); break;
    case PlanetviewTechnology: p.PlanetviewMode = PlanetModeTechnology; break;
    case PlanetviewSinVirtue: p.PlanetviewMode = PlanetModeSinVirtue; break;
    default: p.PlanetviewMode = PlanetModeTenets; break;
    }
    for (int i = 0; i < 4; ++i) {
        if (kModeIds[i] == id) {
            if (id != PlanetviewPopulation) SetPressed(p.modeButtons[i], 1);
            else SetPressed(p.modeButtons[i], p.PlanetviewMode == PlanetModePopulation ? 1 : 0);
        } else {
            SetPressed(p.modeButtons[i], 0);
        }
    }
    InfluencePanelSelect();
}

void RightClick(int32_t x, int32_t y) {
    PlanetviewState& p = PlanetviewData;
    int sx = 0, sy = 0;
    if (!PlanetviewHitTest(x, y, &sx, &sy)) return;
    p.BlinkPhase = 0;
    RestoreSelection();
    p.SelectedX = uint32_t(sx), p.SelectedY = uint32_t(sy);
    PlanetviewCenterOnSelection(p.window);
    PlanetviewLocateSelection();
}

// The window's drag: it follows the pointer from the press to the release
// like the other windows' drags, but leaves the game running (the busy
// flag is not touched), so the world goes on while the planet is moved.
void StartDrag(Window* window, int32_t x, int32_t y) {
    PlanetviewState& p = PlanetviewData;
    WnSetCapture(window);
    WnRaise(window);
    p.drag.dragging = 1;
    p.drag.x = x, p.drag.y = y;
}

void EndDrag(bool releaseCapture) {
    PlanetviewState& p = PlanetviewData;
    if (!p.drag.dragging) return;
    p.drag.dragging = 0;
    if (releaseCapture) WnReleaseCapture();
}

void MouseMoved(int32_t x, int32_t y) {
    PlanetviewState& p = PlanetviewData;
    if (p.drag.dragging) {
        WnBodyDragMove(&p.drag, p.window, x, y);
        return;
    }
    if (Influence.InfluencePanel == PanelNone) return;
    const bool over = PointInCircle(102, 116, CursorRadius, x, y) || PointInCircle(302, 116, CursorRadius, x, y);
    WindowServices.setCursor(over && Influence.InfluenceCostPennies != 0 ? PlanetviewInfluenceCursor
                                                                         : PlanetviewArrowCursor);
}

void FreeBuffers() {
    PlanetviewState& p = PlanetviewData;
    if (p.PlanetLandColours != nullptr) DiFreeSurface(p.PlanetLandColours);
    p.PlanetLandColours = nullptr;
    PlanetMaskFree();
    if (p.PlanetProjection != nullptr) HeFree(p.PlanetProjection);
    p.PlanetProjection = nullptr;
}

// MsgCreate: the buffers the globes need; 0 refuses the window.
int AllocBuffers(Window* window) {
    if (PlanetviewData.PlanetLandColours == nullptr) return 0;
    if (!PlanetMaskAlloc(PlanetLandMaskSize)) return 0;
    if (!PlanetProjectionLoad()) return 0;
    PlanetviewData.window = window;
    WnSendMessage(window, window, MsgPlanetviewNewPlanet, 0, 0);
    return 1;
}

// The window's buttons go with it: a window made later must not reach
// them through the handles kept here.
void ForgetButtons() {
    PlanetviewState& p = PlanetviewData;
    for (Window*& b : p.modeButtons) b = nullptr;
    for (Window*& b : p.rotateButtons) b = nullptr;
    p.closeButton = nullptr;
}

void Close(Window* window) {
    PlanetviewState& p = PlanetviewData;
    EndDrag(WnGetCapture() == window);
    InfluencePanelClose();
    InfluenceFreeBitmaps();
    WnShow(window, 0);
    FreeBuffers();
    p.window = nullptr;
    ForgetButtons();
    p.PlanetviewMode = PlanetModePopulation;
    p.GlobeRotation = GlobeRotationState{};
    if (MainWindow != nullptr) WnActivate(MainWindow);
    WnPostEvent(window, window, MsgDestroy, 0, 0);
}

}  // namespace

Window* PlanetviewButton(int id) {
    for (int i = 0; i < 4; ++i) {
        if (kModeIds[i] == id) return PlanetviewData.modeButtons[i];
    }
    for (int i = 0; i < 5; ++i) {
        if (kRotateIds[i] == id) return PlanetviewData.rotateButtons[i];
    }
    if (id == PlanetviewClose) return PlanetviewData.closeButton;
    if (id == PlanetviewWield) return Influence.wieldButton;
    if (id >= InfluenceTenetFirst && id < InfluenceTenetFirst + InfluenceTenetCount) {
        return Influence.tenetButtons[id - InfluenceTenetFirst];
    }
    return nullptr;
}

void PlanetviewSetRotateButtons(int pressed) {
    for (int i = 0; i < 4; ++i) SetPressed(PlanetviewData.rotateButtons[i], pressed);
}

void PlanetviewToggle() {
    PlanetviewState& p = PlanetviewData;
    if (p.window == nullptr) {
        p.PlanetviewShown = 0;
        if (MainWindow == nullptr || PlanetColourSurfaceCreate() == nullptr) return;
        // Without a window nothing is kept: what was made goes again.
        if (RcGetResourceSize(PlanetviewBitmap) == 0) {
            FreeBuffers();
            return;
        }
        Background = RcLoadBMPResource(PlanetviewBitmap, nullptr);
        if (Background == nullptr) {
            FreeBuffers();
            return;
        }
        const Rect& c = MainWindow->clientRect;
        Rect r = {c.x2 - Background->width + 1, c.x2, c.y2 - Background->height + 1, c.y2};
        Window* window = WnCreate(MainWindow, &r, PlanetviewProc, PlanetviewWindowFlags, 0);
        DiFreeSurface(Background);
        Background = nullptr;
        if (window == nullptr) {
            p.window = nullptr;
            FreeBuffers();
            return;
        }
        p.window = window;
        WnSetText(window, "Planetview");
        WindowServices.styleTitle(window);
        InfluencePanelInit(window);
        MakeButtons(window);
        SetPressed(p.modeButtons[0], 1);
        // The report window made at start-up is the one the planet uses.
        if (PlanetDisasterWindow == nullptr) PlanetDisasterCreate();
        WnShow(window, 0);
        return;
    }
    p.PlanetviewShown ^= 1;
    // Shown, it stands where most of it is in sight: on a 640 x 480 screen
    // it is wider than the map's area, and its left part (the globes and
    // the title bar) is the part kept.
    if (p.PlanetviewShown != 0) KeepInsideMainClient(p.window);
    WnSendMessage(p.window, p.window, MsgPlanetviewRedraw, 0, p.PlanetviewShown);
    WnShow(p.window, int(p.PlanetviewShown));
    if (p.PlanetviewShown == 0) {
        StopRotation();
        if (MainWindow != nullptr) WnActivate(MainWindow);
    } else {
        WnActivate(p.window);
    }
}

Window* PlanetviewMake() {
    if (PlanetviewData.window == nullptr) PlanetviewToggle();
    return PlanetviewData.window;
}

void PlanetviewRedraw(int force) {
    PlanetviewState& p = PlanetviewData;
    Window* w = p.window;
    if (w == nullptr) return;
    // The redraws follow every change of the planet (its year, a disaster,
    // a load): the wield's price, which follows the planet's top level, is
    // kept current with them, shown or not.
    if (Influence.InfluencePanel != PanelNone) InfluenceShowCost(w);
    if (force == 0 && (p.PlanetviewShown == 0 || !WnIsVisible(w) || WnIsMinimised(w))) return;
    PlanetRecolourAll(p.PlanetviewMode);
    PlanetviewDrawGlobes();
    PlanetviewDrawSectorInfo(w, -1, -1);
    const Rect r = {12, 651, 26, 345};
    WnInvalidate(w, &r);
}

void PlanetviewCenterOnSector(int x, int y) {
    PlanetviewState& p = PlanetviewData;
    if (p.window == nullptr || x < 0 || x >= PlanetColumns || y < 0 || y >= PlanetRows) return;
    p.GlobeOffsetX = 10 * x - 155;
    p.GlobeOffsetY = 10 * y - 155;
    RestoreSelection();
    p.SelectedX = uint32_t(x), p.SelectedY = uint32_t(y);
    p.BlinkPhase = 0;
    PlanetviewLocateSelection();
}

void PlanetviewCenterOnSelection(Window* window) {
    PlanetviewState& p = PlanetviewData;
    if (p.window == nullptr) return;
    StopRotation();
    p.GlobeOffsetX = 10 * int32_t(p.SelectedX) - 155;
    p.GlobeOffsetY = 10 * int32_t(p.SelectedY) - 155;
    PlanetviewDrawGlobes();
    PlanetviewInvalidateGlobes();
    PlanetviewDrawSectorInfo(window, -1, -1);
}

void PlanetviewNewPlanet() {
    if (Window* w = Self()) WnSendMessage(w, w, MsgPlanetviewNewPlanet, 0, 0);
}

void PlanetviewSendReset() {
    if (Window* w = Self()) WnSendMessage(w, w, MsgPlanetviewReset, 0, 0);
}

void PlanetviewSelectSector(int x, int y) {
    if (Self() != nullptr) PlanetviewDrawSectorInfo(nullptr, x, y);
}

void PlanetviewDrawCurrentLegend() {
    if (Window* w = Self()) PlanetviewDrawLegend(w, PlanetviewData.PlanetviewMode);
}

void PlanetviewReleaseModeButtons() {
    for (int i = 0; i < 3; ++i) SetPressed(PlanetviewData.modeButtons[i], 0);
}

void PlanetviewButtonClicked(Window* window, int id) {
    PlanetviewState& p = PlanetviewData;
    if (id >= PlanetviewRotateUp && id <= PlanetviewRotateRight) {
        Rotate(id);
    } else if (id == PlanetviewRotateStop) {
        if (p.GlobeRotation.active != 0) PlanetviewLocateSelection();
        StopRotation();
    } else if (id == PlanetviewPopulation || id == PlanetviewTechnology || id == PlanetviewSinVirtue ||
               id == PlanetviewTenets) {
        ChooseMode(id);
    } else if (id == PlanetviewClose) {
        if (MainWindow != nullptr) WnSendMessage(MainWindow, nullptr, MsgMenuCommand, PlanetviewMenuItem, 0);
        return;
    } else if (id == PlanetviewWield) {
        WieldInfluence(window, int(p.SelectedX), int(p.SelectedY));
    } else if (id != 1) {
        TenetButtonClicked(id);
    }
    if (p.GlobeRotation.active == 0) p.GlobeRotation.dx = p.GlobeRotation.dy = 0;
    PlanetviewDrawLegend(window, p.PlanetviewMode);
    if (window != nullptr) WnSendMessage(window, window, MsgPlanetviewRedraw, 0, 0);
}

intptr_t PlanetviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    PlanetviewState& p = PlanetviewData;
    Window* self = p.window != nullptr ? p.window : window;
    const int32_t x = int32_t(p1), y = int32_t(p2);
    switch (message) {
    case MsgCreate:
        PutWindowFace(window, Background);
        if (!AllocBuffers(window)) {
            p.window = nullptr;
            return 0;
        }
        break;
    case MsgMouseMove: MouseMoved(x, y); break;
    case MsgLButtonDown:
        if (window != self) break;
        WnRaise(self);
        if (!PlanetviewIsGlobeArea(x, y)) {
            StartDrag(self, x, y);
            return 0;
        }
        PlanetviewDrawSectorInfo(self, x, y);
        return 0;
    case MsgRButtonDown:
        // Centring on a right click is the desktop's; the DOS build has none.
        if (window == self && EdgeTraits.planetviewRightClick) RightClick(x, y);
        break;
    case MsgLButtonUp: EndDrag(true); break;
    case MsgCaptureLost: EndDrag(false); break;
    case MsgButtonPressed: WnRaise(self); break;
    case MsgButtonRightClick: PlanetviewShowHelp(window); break;
    case MsgButtonClicked: PlanetviewButtonClicked(self, int(p1)); break;
    case MsgChar:
        if (MainWindow != nullptr) WnSendMessage(MainWindow, MainWindow, message, p1, p2);
        break;
    case MsgKeyDown:
    case MsgKeyUp: return MainWindow != nullptr ? WnSendMessage(MainWindow, MainWindow, message, p1, p2) : 0;
    case MsgShown:
        if (p1 == 0) WindowServices.setCursor(PlanetviewArrowCursor);
        break;
    case MsgClose:
        if (window == self) Close(self);
        break;
    case MsgPlanetviewRedraw: PlanetviewRedraw(int(p2)); break;
    case MsgPlanetviewNewPlanet:
        // The simulation has emptied the lists and drawn the mask again;
        // the window only recentres, resets its legend and redraws. It draws
        // nothing from the random generator.
        PlanetviewCenterOnSelection(self);
        WnSendMessage(self, self, MsgPlanetviewReset, 0, 0);
        break;
    case MsgPlanetviewReset:
        PlanetviewDrawLegend(self, p.PlanetviewMode);
        WnSendMessage(self, self, MsgPlanetviewRedraw, 0, 1);
        break;
    case MsgGaugeChanged: InfluenceGaugeChanged(self, reinterpret_cast<Window*>(p1), int(p2)); break;
    case MsgDestroy:
        if (window == p.window) {
            // The game's end: what the window holds goes with it; its
            // controls go with the window tree.
            EndDrag(false);
            FreeBuffers();
            InfluenceFreeBitmaps();
            Influence = InfluenceState{};
            p.window = nullptr;
            ForgetButtons();
        }
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

void PlanetviewReset() { ResetRecordAndPadding(PlanetviewData); }

// The window's records on the windows' reset list (windows/windows_reset.h):
// its record and the background it holds while it is being made.
namespace {

const PlatformStateRecord PlanetviewRecords[] = {
    PLATFORM_RECORD_RESET(PlanetviewData, PlanetviewReset),
    PLATFORM_RECORD(Background),
};

}  // namespace

const PlatformModuleReset PlanetviewStateRecords = PLATFORM_MODULE(PlanetviewRecords, "planetview");
