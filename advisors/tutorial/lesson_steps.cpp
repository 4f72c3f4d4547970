// The steps of the lesson scripts, on the autopilot. Each returns at once
// once the autopilot is off, so a stopped lesson acts on nothing more.
#include "advisors/tutorial/lesson_steps.h"

#include "advisors/advisors_seams.h"
#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/tutorial/autopilot.h"
#include "advisors/tutorial/tutorial.h"
#include "platform/app/application.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "sim/actors/tile_animations.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/chooser.h"
#include "view/tools/control_panel.h"

namespace {

// How long an aim at the chooser waits for it to open.
constexpr uint32_t ChooserOpenWaitMs = 2000;

bool On() { return Autopilot.AutopilotOn != 0; }

Window* WindowOf(LessonWindow w) {
    switch (w) {
    case LwControlPanel: return ControlPanel.Panel;
    case LwGraphview: return LessonGameWindow(LrGraphview);
    case LwMapview: return LessonGameWindow(LrMapview);
    case LwMicroview: return LessonGameWindow(LrMicroview);
    case LwHelpers: return Helpers.HelpersWindow;
    default: return nullptr;
    }
}

// A line is spoken while the advisors may speak and no other talk has
// begun since the lesson did.
void Say(int channel, uint32_t voice) {
    HelpersState& h = Helpers;
    if (!On() || h.AdvisorStopFlag != 0 || h.ConversationStamp != Tutorial.lessonStamp) return;
    const char* text = LessonLineText(voice);
    if (text == nullptr) return;
    const Rect* box = channel == 1 ? &h.DemonSpeechBox : &h.AngelSpeechBox;
    (h.speak != nullptr ? h.speak : AnSpeak)(channel, box, text, voice, HelpersBackground);
    (h.waitSpeech != nullptr ? h.waitSpeech : AnWaitSpeech)(channel);
}

}  // namespace

void LsSayM(uint32_t voice) { Say(1, voice); }
void LsSayI(uint32_t voice) { Say(2, voice); }

void LsGlideToButton(int button) { AutopilotGlideToChild(ControlPanel.Panel, button); }

void LsClickButton(int button) {
    LsGlideToButton(button);
    AutopilotWaitGlide();
    AutopilotClick();
}

void LsGlideToChild(LessonWindow window, int id) { AutopilotGlideToChild(WindowOf(window), id); }

void LsClickChild(LessonWindow window, int id) {
    LsGlideToChild(window, id);
    AutopilotWaitGlide();
    AutopilotClick();
}

void LsGlideToPoint(LessonWindow window, int x, int y) {
    Window* w = WindowOf(window);
    if (!On() || w == nullptr) return;
    int32_t sx = w->clientRect.x1 + x, sy = w->clientRect.y1 + y;
    WnToScreenPoint(w, &sx, &sy);
    AutopilotGlideTo(sx, sy);
}

void LsGlideToChooserEntry(int entry) {
    Window* w = ControlPanel.Chooser;
    if (!On() || w == nullptr || entry < 0 || entry >= ChooserEntryCount) return;
    // The chooser opens, in its place, as the tool button's click is
    // handled, a frame or more after the click; a lesson that speaks no line
    // in between (the sound off) must not aim at where it stood closed.
    const uint32_t end = TmGetMilliseconds() + ChooserOpenWaitMs;
    while (On() && !WnIsVisible(w) && int32_t(TmGetMilliseconds() - end) < 0) LsFrame();
    if (!On()) return;
    const int down = Chooser.Down > 0 ? Chooser.Down : 1;
    // The chooser's slots: five across, two down, column by column.
    const int32_t slotW = ControlPanel.ChooserWidth / 5, slotH = ControlPanel.ChooserHeight / 2;
    const int across = entry / down, row = Chooser.PickDown != 0 ? entry % down : 0;
    int32_t x = across * slotW + slotW / 2, y = row * slotH + slotH / 2;
    WnToScreenPoint(w, &x, &y);
    AutopilotGlideTo(x, y);
}

void LsGlideToTile(int plane, int x, int y) {
    AutopilotGlideToTile(plane, x, y);
    AutopilotWaitGlide();
}

void LsGlideToMenuItem(int id) { AutopilotGlideToMenuItem(id); }

void LsGlideToMenuItemWait(int id) {
    AutopilotGlideToMenuItem(id);
    AutopilotWaitGlide();
}

void LsWaitGlide() { AutopilotWaitGlide(); }

void LsClick() { AutopilotClick(); }
void LsPress() { AutopilotPress(); }
void LsRelease() { AutopilotRelease(); }
void LsRightPress() { AutopilotRightPress(); }
void LsRightRelease() { AutopilotRightRelease(); }

void LsDrag(int plane, int ax, int ay, int bx, int by) {
    LsGlideToTile(plane, ax, ay);
    AutopilotPress();
    LsGlideToTile(plane, bx, by);
    AutopilotRelease();
}

void LsWaitSeconds(int seconds) { AutopilotWaitSeconds(seconds); }
void LsWaitYears(int years) { AutopilotWaitYears(years); }

void LsFrame() {
    if (!On()) return;
    PumpMessages();
    if (On() && AdvisorsHooks.frameUpdate != nullptr) AdvisorsHooks.frameUpdate();
}

void LsMagnify() {
    for (int i = 0; i < 3; ++i) {
        LsClickButton(ButtonZoomIn);
        LsFrame();
    }
}

void LsCentreOn(int plane, int x, int y) {
    if (!On()) return;
    CentreViewOnTile(plane, x, y);
    // What the new scroll sets off (the view repainted, the bars' own
    // messages) is over before the next step aims at a tile.
    LsFrame();
    LsFrame();
}

void LsMoveWindow(LessonWindow window, int fromRight, int dx, int fromBottom, int dy) {
    Window* w = WindowOf(window);
    if (!On() || w == nullptr || MainWindow == nullptr) return;
    const Rect& c = MainWindow->clientRect;
    WnMoveTo(w, (fromRight != 0 ? c.x2 : c.x1) + dx, (fromBottom != 0 ? c.y2 : c.y1) + dy);
}

void LsTileAnim(int x, int y, int first, int count, int delay, int plane, int side, int flags) {
    if (On()) MvAddTileAnim(&MainView, x, y, first, count, delay, plane, side, flags);
}

void LsMapviewZoom(int in, int centreX, int centreY) {
    if (On() && AdvisorsHooks.mapviewZoom != nullptr) AdvisorsHooks.mapviewZoom(in, centreX, centreY);
}

void LsClearSpeechStrip() {
    if (On() && Helpers.HelpersWindow != nullptr) {
        AnClearArea(Helpers.HelpersWindow, &HelpersSpeechStrip, HelpersBackground);
    }
}

void LsCloseMicroviewAfter() {
    if (On()) Tutorial.CloseMicroviewAfter = 1;
}
