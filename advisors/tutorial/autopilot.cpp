#include "advisors/tutorial/autopilot.h"

#include "advisors/advisors_seams.h"
#include "advisors/tutorial/tutorial.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/base/reset_record.h"
#include "platform/input/mouse.h"
#include "platform/menus/menu.h"
#include "platform/timer/timer.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "sim/seams/seams.h"
#include "sim/year/scheduler.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tools/panel_seams.h"

AutopilotState Autopilot;

void AutopilotReset() { ResetRecordAndPadding(Autopilot); }

namespace {

int ServiceHook() {
    AutopilotService();
    return 0;
}

// The glide's next step, for the waits that sleep between frames.
uint32_t GlideDue() {
    const AutopilotState& a = Autopilot;
    return a.Gliding != 0 ? SysMsToStep(TmGetMilliseconds(), a.LastGlideTime, GlideIntervalMs) : SysNothingDue;
}

intptr_t HookOwner() { return reinterpret_cast<intptr_t>(&AutopilotEnable); }

// The pointer as the player sees it, without taking a queued button change
// from the input service (a real press there must still stop the lesson).
GlidePoint Pointer() {
    GlidePoint p = {};
    MsGetPosition(&p.x, &p.y);
    return p;
}

int32_t StepToward(int32_t from, int32_t to, int32_t step) {
    int32_t d = to - from;
    if (step > 0 && d > step) d = step;
    if (step < 0 && d < step) d = step;
    return from + d;
}

// A left or right button at the rest position, gliding back there first
// when the pointer was moved away.
void Inject(int kind) {
    AutopilotState& a = Autopilot;
    // A glide still on its way ends first: the button goes down where it
    // ends, never somewhere along it.
    AutopilotWaitGlide();
    if (a.AutopilotOn == 0) return;
    const GlidePoint now = Pointer();
    if (now.x != a.RestPos.x || now.y != a.RestPos.y) {
        AutopilotGlideTo(a.RestPos.x, a.RestPos.y);
        AutopilotWaitGlide();
        if (a.AutopilotOn == 0) return;
    }
    if (a.watch != nullptr) a.watch(kind, a.RestPos.x, a.RestPos.y);
    WnInjectMouse(kind, a.RestPos.x, a.RestPos.y, 0);
}

// One pass of a wait: a platform frame, a game frame, a simulation step.
// While the world stands still (paused, or held by something modal) and
// the view does not scroll, a pass that found no input sleeps until the next
// frame is due, as the main loop does.
void GamePass() {
    const int found = SysPumpFindsInput();
    if (Autopilot.AutopilotOn == 0) return;
    if (AdvisorsHooks.frameUpdate != nullptr) AdvisorsHooks.frameUpdate();
    if (AdvisorsHooks.simStep != nullptr) AdvisorsHooks.simStep();
    const bool still = (PanelShell.gameSpeed() == 0 || ModalBusy != 0) &&
                       (AdvisorsHooks.viewScrolling == nullptr || AdvisorsHooks.viewScrolling() == 0);
    if (!found && still && Autopilot.AutopilotOn != 0) SysSleepToNextFrame(SysIdleFrameMs);
}

void GlideToRect(Rect r) {
    AutopilotGlideTo(r.x1 + (r.x2 - r.x1 + 1) / 2, r.y1 + (r.y2 - r.y1 + 1) / 2);
}

// The child's rectangle on the screen: its Rect in its parent's coordinates.
void GlideToWindow(Window* w) {
    if (w == nullptr) return;
    Rect r = w->rect;
    WnToScreenRect(w->parent, &r);
    GlideToRect(r);
}

int32_t PlaneTopOf(int plane) {
    switch (plane) {
    case PlaneHell: return PlaneTopHell;
    case PlaneKarma: return PlaneTopKarma;
    default: return PlaneTopHeaven;
    }
}

}  // namespace

void AutopilotEnable(int32_t on) {
    AutopilotState& a = Autopilot;
    if (on != 0) {
        SimAudio.fadeOutMusic(4);
        InputEnabled = 0;
        a.AutopilotOn = 1;
        WnFlushInput();
        if (a.hooked == 0 && SysRegisterHook(HookOwner(), nullptr, nullptr, nullptr, ServiceHook) == 0) {
            a.hooked = 1;
            SysSetHookDue(HookOwner(), GlideDue);
        }
        return;
    }
    InputEnabled = 1;
    a.AutopilotOn = 0;
    a.Gliding = 0;
    if (a.hooked != 0) SysUnregisterHook(HookOwner());
    a.hooked = 0;
    WnFlushInput();
    StartTutorial(0);
}

void AutopilotGlideTo(int32_t x, int32_t y) {
    AutopilotState& a = Autopilot;
    if (a.AutopilotOn == 0) return;
    a.GlidePos = Pointer();
    a.GlideTarget = {x, y};
    a.GlideStep = {x >= a.GlidePos.x ? GlideSpeed : -GlideSpeed, y >= a.GlidePos.y ? GlideSpeed : -GlideSpeed};
    a.Gliding = 1;
}

void AutopilotWaitGlide() {
    SysIdleWhile([] { return Autopilot.Gliding != 0 && Autopilot.AutopilotOn != 0; });
}

void AutopilotService() {
    AutopilotState& a = Autopilot;
    const uint32_t now = TmGetMilliseconds();
    if (int32_t(now - (a.LastGlideTime + GlideIntervalMs)) <= 0) return;
    a.LastGlideTime = now;
    if (a.Gliding == 0) return;
    a.GlidePos.x = StepToward(a.GlidePos.x, a.GlideTarget.x, a.GlideStep.x);
    a.GlidePos.y = StepToward(a.GlidePos.y, a.GlideTarget.y, a.GlideStep.y);
    CursorWarp(a.GlidePos.x, a.GlidePos.y);
    WnInjectMouse(1, a.GlidePos.x, a.GlidePos.y, 0);
    if (a.GlidePos.x == a.GlideTarget.x && a.GlidePos.y == a.GlideTarget.y) {
        a.RestPos = a.GlideTarget;
        a.Gliding = 0;
    }
}

void AutopilotClick() {
    Inject(2);
    Inject(5);
}
void AutopilotPress() { Inject(2); }
void AutopilotRelease() { Inject(5); }
void AutopilotRightPress() { Inject(3); }
void AutopilotRightRelease() { Inject(6); }

void AutopilotWaitSeconds(int n) {
    if (Autopilot.AutopilotOn == 0) return;
    const uint32_t end = TmGetMilliseconds() + 1000u * uint32_t(n < 0 ? 0 : n);
    do {
        GamePass();
    } while (Autopilot.AutopilotOn != 0 && int32_t(TmGetMilliseconds() - end) < 0);
}

void AutopilotWaitYears(int n) {
    if (Autopilot.AutopilotOn == 0 || PanelShell.gameSpeed() == 0) return;
    const uint32_t end = Scheduler.GameYear + uint32_t(n < 0 ? 0 : n);
    // Pausing the game meanwhile ends the wait too: no year would pass.
    while (Autopilot.AutopilotOn != 0 && int32_t(Scheduler.GameYear - end) < 0 && PanelShell.gameSpeed() != 0) {
        GamePass();
    }
}

void AutopilotGlideToChild(Window* window, int id) {
    if (Autopilot.AutopilotOn == 0 || window == nullptr) return;
    GlideToWindow(WnFindById(window->firstChild, id));
}

void AutopilotGlideToMenuItem(int id) {
    if (Autopilot.AutopilotOn == 0) return;
    GlideToWindow(MnFindItem(id));
}

namespace {

// The tile's centre in the main window's coordinates: its diamond's top
// corner on the plane's box, the plane's vertical origin and half a tile's
// height, all at the view's zoom, moved by the scroll.
GlidePoint TileWindowPoint(int plane, int x, int y) {
    SelectPlane(&MainView, plane);
    int32_t sx = 0, sy = 0;
    MvMapToScreen(&MainView, x, y, &sx, &sy);
    const int32_t left = MainWindow != nullptr ? MainWindow->clientRect.x1 : 0;
    return {sx + ScrollX + left, sy + ScrollY + ViewScale(&MainView, PlaneTopOf(plane)) + ViewScale(&MainView, 8)};
}

}  // namespace

GlidePoint TileScreenPoint(int plane, int x, int y) {
    GlidePoint p = TileWindowPoint(plane, x, y);
    WnToScreenPoint(MainWindow, &p.x, &p.y);
    return p;
}

void AutopilotGlideToTile(int plane, int x, int y) {
    if (plane < PlaneHell || plane > PlaneHeaven || MainWindow == nullptr) return;
    // Bounded, and a platform frame each pass so that Escape can arrive: a
    // tile the view cannot bring into the client area ends the loop too.
    for (int pass = 0; pass < GlideToTilePassLimit && Autopilot.AutopilotOn != 0; ++pass) {
        GlidePoint p = TileWindowPoint(plane, x, y);
        const Rect& client = MainWindow->clientRect;
        if (p.x >= client.x1 && p.x <= client.x2 && p.y >= client.y1 && p.y <= client.y2) {
            WnToScreenPoint(MainWindow, &p.x, &p.y);
            AutopilotGlideTo(p.x, p.y);
            return;
        }
        CentreViewOnTile(plane, x, y);
        if (AdvisorsHooks.frameUpdate != nullptr) AdvisorsHooks.frameUpdate();
        PumpMessages();
    }
}
