// The windows around a lesson: hidden at its start with how each looked,
// given back at its end, and the panel's window buttons kept in step.
#include "advisors/advisors_seams.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/tutorial/tutorial.h"
#include "platform/app/application.h"
#include "platform/menus/menu.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "sim/world/view_record.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"
#include "view/tools/layers.h"

namespace {

enum { MenuHelpers = 27, MenuRemoteControl = 29, MicroviewToolButton = 21 };

// The windows whose panel button and Window-menu item show them.
struct WindowButton {
    int row, button, menu;
};
const WindowButton kWindowButtons[] = {
    {LrPlanetview, ButtonPlanetview, 24},
    {LrMapview, ButtonMapview, 26},
    {LrMacromanager, ButtonMacromanager, 23},
    {LrGraphview, ButtonGraphview, 25},
};

void Frame() {
    PumpMessages();
    if (AdvisorsHooks.frameUpdate != nullptr) AdvisorsHooks.frameUpdate();
}

void SetButton(int id, int pressed) {
    if (Window* b = PanelButton(id)) BtSetState(b, pressed, 1);
}

void Check(int menu, int on) { MnSetChecked(MnFindItem(menu), on); }

// The zoom's steps from the farthest (shift 3) to the closest (magnified).
int ZoomLevel(uint32_t zoomShift, uint32_t magnify) { return 3 - int(zoomShift > 3 ? 3 : zoomShift) + (magnify != 0); }

// The layers the player had hidden are hidden again.
void HideLayersAgain() {
    for (int i = 0; i < LessonLayerCount; ++i) {
        const int button = LessonFirstLayerButton + i;
        if (Tutorial.LayerWasHidden[i] == 0 || BtGetState(PanelButton(button)) == 0) continue;
        SetButton(button, 0);
        const int32_t busy = ModalBusy;
        ModalBusy = 1;
        ToggleLayer(button, 1);
        ModalBusy = busy;
        ViewDirty = 1;
        Frame();
    }
}

void RestoreWindow(LessonWindowRecord& r) {
    Window* w = r.window;
    if (w == Helpers.HelpersWindow || w == ControlPanel.Panel) {
        r.flags = 0;
        return;
    }
    if (Tutorial.CloseMicroviewAfter != 0 && w == LessonGameWindow(LrMicroview)) {
        r.flags = 0;
        Tutorial.CloseMicroviewAfter = 0;
    }
    if ((r.flags & LwHidden) == 0) {
        WnShow(w, 0);
        r.flags = 0;
        return;
    }
    r.flags &= ~LwHidden;
    if ((r.flags & LwCollapsed) == 0) {
        r.flags &= ~LwPositionSaved;
        WnMoveTo(w, r.savedX, r.savedY);
        WnShow(w, 1);
        WnInvalidate(w, nullptr);
        return;
    }
    WnShow(w, 1);
    WnSendMessage(w, w, MsgMinimise, 1, 0);
    WnSetMinimised(w, 1);
    r.flags &= ~LwCollapsed;
}

}  // namespace

void SyncWindowButtons() {
    for (const WindowButton& b : kWindowButtons) {
        Window* w = LessonGameWindow(b.row);
        const int shown = w != nullptr && WnIsVisible(w) ? 1 : 0;
        SetButton(b.button, shown);
        Check(b.menu, shown);
    }
}

void HideWindowsForLesson() {
    for (int row = 0; row < LessonWindowRows; ++row) {
        LessonWindowRecord& r = Tutorial.Windows[row];
        r = LessonWindowRecord{};
        Window* w = LessonGameWindow(row);
        r.window = w;
        if (w == nullptr || w == ControlPanel.Panel || !WnIsShown(w)) continue;
        r.flags |= LwHidden;
        if (WnIsMinimised(w)) {
            WnSetMinimised(w, 0);
            r.flags |= LwCollapsed;
        } else {
            r.flags |= LwPositionSaved;
            r.savedX = w->rect.x1;
            r.savedY = w->rect.y1;
        }
        WnShow(w, 0);
    }
    // The map under the hidden windows is painted again in full (a scroll
    // repaints only the strips it uncovers).
    ViewDirty = 1;
}

void NoteLessonPlaces() {
    LessonPlaces& p = Tutorial.places;
    p = LessonPlaces{};
    p.saved = 1;
    p.zoomShift = MainView.zoomShift;
    p.magnify = MainView.magnify;
    p.scrollX = ScrollX, p.scrollY = ScrollY;
    p.plane = MainView.plane;
    if (Window* panel = ControlPanel.Panel) p.panelX = panel->rect.x1, p.panelY = panel->rect.y1;
    if (Window* w = Helpers.HelpersWindow) p.helpersX = w->rect.x1, p.helpersY = w->rect.y1;
}

void RestoreLessonView() {
    const LessonPlaces& p = Tutorial.places;
    if (p.saved == 0) return;
    // The zoom in its steps (each keeps the scroll about the screen's
    // centre), then the scroll itself, as the player left it.
    const int wanted = ZoomLevel(p.zoomShift, p.magnify);
    for (int step = 0; step < 8 && ZoomLevel(MainView.zoomShift, MainView.magnify) != wanted; ++step) {
        if (ZoomLevel(MainView.zoomShift, MainView.magnify) < wanted) {
            ZoomIn();
        } else {
            ZoomOut();
        }
    }
    ScrollX = p.scrollX, ScrollY = p.scrollY;
    ClampScroll(&ScrollX, &ScrollY);
    if (p.plane >= PlaneHell && p.plane <= PlaneHeaven) SelectPlane(&MainView, int(p.plane));
    SetViewScrollBars();
    ViewDirty = 1;
}

void RestoreLessonWindowPlaces() {
    const LessonPlaces& p = Tutorial.places;
    if (p.saved == 0) return;
    if (Window* panel = ControlPanel.Panel) WnMoveTo(panel, p.panelX, p.panelY);
    if (Window* w = Helpers.HelpersWindow) WnMoveTo(w, p.helpersX, p.helpersY);
}

void RestoreWindowsAfterLesson() {
    if (Window* w = Helpers.HelpersWindow) WnShow(w, 0);
    RestoreLessonWindowPlaces();
    SetButton(ButtonHelpers, 0);
    Check(MenuHelpers, 0);
    if (ControlPanel.Panel != nullptr) WnShow(ControlPanel.Panel, 1);
    Check(MenuRemoteControl, 1);
    HideLayersAgain();
    for (int row = 0; row < LessonWindowRows; ++row) {
        LessonWindowRecord& r = Tutorial.Windows[row];
        // A window freed meanwhile is no longer the table's.
        if (r.window != nullptr && r.window == LessonGameWindow(row)) RestoreWindow(r);
    }
    Tutorial.CloseMicroviewAfter = 0;
    ViewDirty = 1;
    SyncWindowButtons();
    if (MainWindow != nullptr && MainWindow->bar != nullptr) WnShow(MainWindow->bar, 1);
    PressPanelButton(MicroviewToolButton);
    // The panel's status names the player's tool at once (the box that
    // ends a lesson comes before the simulation draws it).
    DrawStatusOf(nullptr);
}
