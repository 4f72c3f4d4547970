// Starting, running and ending a lesson.
#include "advisors/tutorial/tutorial.h"

#include <cstdio>

#include "advisors/advisors_seams.h"
#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/problems/problem_ranking.h"
#include "advisors/tutorial/autopilot.h"
#include "advisors/tutorial/lesson_steps.h"
#include "platform/base/reset_record.h"
#include "platform/dialogs/dialog.h"
#include "platform/menus/menu.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "quavr/sound_services.h"
#include "sim/numbers/accounts.h"
#include "sim/world/saved_world.h"
#include "sim/year/scheduler.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

const LessonInfo Lessons[LessonCount] = {
    {1, "Getting Started", 10000},   {2, "Lost SOULs", 10001}, {3, "Basic Karma", 10002},
    {4, "Your Workforce", 10003},    {5, "Graphs and Maps", 10004}, {6, "Limbos", 10005},
    {7, "Rocks and Siphons", 10006}, {8, "Ports", 10007},      {9, "Basic Economics", 10008},
};

TutorialState Tutorial;

void TutorialReset() { ResetRecordAndPadding(Tutorial); }

namespace {

enum { DemonText = 12, AngelText = 14, MenuHelpers = 27, MenuRemoteControl = 29 };
const char kTempName[] = "Temp Game From Hell";
const char kLessonTitle[] = "Vantrel Tutorial... hit <esc> to terminate.";
const Rect kDemonLessonBox = {19, 260, 149, 210};
const Rect kAngelLessonBox = {54, 296, 149, 210};

void (*const Scripts[LessonCount])() = {LessonScript1, LessonScript2, LessonScript3, LessonScript4, LessonScript5,
                                        LessonScript6, LessonScript7, LessonScript8, LessonScript9};

// The advisors' window made ready for the lesson: raised, expanded, the
// problem buttons gone, both advisors started with the lesson's boxes.
void PrepareHelpers() {
    HelpersState& h = Helpers;
    Window* w = h.HelpersWindow;
    if (w != nullptr) {
        WnRaise(w);
        if (WnIsMinimised(w)) {
            WnShow(w, 1);
            WnSetMinimised(w, 0);
        }
    }
    SoStopStream(AnSpeechSlot);
    Tutorial.TempGameSaved = 0;
    h.AdvisorStopFlag = 0;
    for (int k = 1; k < HelpersButtonCount; ++k) {
        Window* b = h.HelpersButtons[k];
        if (b == nullptr) continue;
        BtEnable(b, 0);
        WgShow(b, 0);
    }
    if (w == nullptr) return;
    AnClearArea(w, &HelpersSpeechStrip, HelpersBackground);
    StartAdvisor(1, h.DemonCostume, DemonText, 80);
    StartAdvisor(2, h.AngelCostume, AngelText, 235);
    h.DemonSpeechBox = kDemonLessonBox;
    h.AngelSpeechBox = kAngelLessonBox;
}

int Pressed(int button) { return BtGetState(PanelButton(button)); }

void ClickPanelButton(int button) {
    AutopilotGlideToChild(ControlPanel.Panel, button);
    AutopilotWaitGlide();
    AutopilotClick();
}

int SettledView() { return MainView.zoomShift == 3 && ViewOrientationOf(MainView.xSign, MainView.ySign) == ViewNorth; }

// The main view at zoom shift 3 facing north, as every lesson's world
// expects it. 0 when the player stopped the lesson meanwhile.
int SettleView() {
    if (MainView.magnify != 0) ClickPanelButton(ButtonZoomOut);
    for (int pass = 0; pass < LessonSettlePassLimit && Autopilot.AutopilotOn != 0 && MainView.zoomShift < 3; ++pass) {
        ClickPanelButton(ButtonZoomOut);
    }
    if (ViewOrientationOf(MainView.xSign, MainView.ySign) != ViewNorth) ClickPanelButton(ButtonNorth);
    for (int pass = 0; pass < LessonSettlePassLimit && Autopilot.AutopilotOn != 0 && !SettledView(); ++pass) LsFrame();
    if (Autopilot.AutopilotOn == 0) return 0;
    LsFrame();
    return Autopilot.AutopilotOn != 0;
}

// The lesson world shown: the status texts, the check marks and the
// advisors' window with the lesson's title.
void ShowLessonWorld() {
    DrawStatusOf(nullptr);
    MnSetChecked(MnFindItem(MenuHelpers), 1);
    MnSetChecked(MnFindItem(MenuRemoteControl), 1);
    if (Window* b = PanelButton(ButtonHelpers)) BtSetState(b, 1, 1);
    Window* w = Helpers.HelpersWindow;
    if (w != nullptr) {
        WnSetText(w, kLessonTitle);
        if (AdvisorsHooks.styleTitle != nullptr) AdvisorsHooks.styleTitle(w);
        WnShow(w, 1);
        WnInvalidate(w, nullptr);
    }
    if (ControlPanel.Panel != nullptr) WnShow(ControlPanel.Panel, 1);
}

// The lesson's ends: the player's game back, the advisors' own procedure,
// the windows as they were; a finished or interrupted lesson says so.
void EndLesson(int n, bool tellPlayer) {
    AutopilotEnable(0);
    if (Window* w = Helpers.HelpersWindow) WnSetProc(w, HelpersProc);
    ProblemRanking.HelpersProcInstalled = 1;
    RestoreWindowsAfterLesson();
    Tutorial.running = 0;
    const bool quitting = AdvisorsHooks.gameRunning != nullptr && AdvisorsHooks.gameRunning() == 0;
    if (!tellPlayer || quitting) return;
    // One game frame first: the player's view, given back zoomed and
    // scrolled as it was, is painted before the box comes over it.
    if (AdvisorsHooks.frameUpdate != nullptr) AdvisorsHooks.frameUpdate();
    char text[160];
    std::snprintf(text, sizeof text, "Vantrel Tutorial #%d, '%s', is over.", n, Lessons[n - 1].title);
    if (Tutorial.box != nullptr) {
        Tutorial.box("All Done!", text, "&OK\0");
    } else {
        DlgMessageBox(-1, -1, "All Done!", text, "&OK\0", 0);
    }
}

}  // namespace

Window* LessonGameWindow(int row) {
    if (row < 0 || row >= LessonWindowRows || AdvisorsHooks.gameWindow == nullptr) return nullptr;
    return AdvisorsHooks.gameWindow(row);
}

void StartTutorial(int n) {
    TutorialState& t = Tutorial;
    if (n == 0) {
        Helpers.AdvisorStopFlag = 1;
        SoStopStream(AnSpeechSlot);
        if (AdvisorsHooks.cutAnnouncementSpeech != nullptr) AdvisorsHooks.cutAnnouncementSpeech();
        AnStop(1);
        AnStop(2);
        // Inside a simulation step (an announcement's wait pumps there) the
        // world is not replaced under the step: the lesson's closing end,
        // right after the step, stops again and reloads then.
        if (t.TempGameSaved != 0 && Scheduler.StepRunning == 0) {
            t.TempGameSaved = 0;
            if (AdvisorsHooks.loadGame != nullptr && AdvisorsHooks.loadGame(LessonTempSlot) != 0) {
                // Saving to slot 200 was no save of the player's: their
                // unsaved changes are still unsaved.
                SetWorldModified(t.playerModified);
            }
            // The panel's figures are the player's again at once.
            DrawStatusOf(nullptr);
        }
        // The player's view as it was: the lesson's zoom and scroll go, and
        // the tile that was in the middle is there again.
        if (t.places.saved != 0) {
            RestoreLessonView();
        } else {
            CentreViewOnTile(int(t.LessonReturnTile.plane), int(t.LessonReturnTile.x), int(t.LessonReturnTile.y));
        }
        return;
    }
    if (n < 1 || n > LessonCount || t.running != 0 || MainWindow == nullptr) return;
    t.running = n;
    const Rect& c = MainWindow->clientRect;
    int plane = 0, x = 0, y = 0;
    ScreenToTile(c.x1 + ((c.x2 - c.x1 + 1) >> 1), (c.y2 - c.y1 + 1) >> 1, &plane, &x, &y);
    t.LessonReturnTile = {uint32_t(plane), uint32_t(x), uint32_t(y)};
    NoteLessonPlaces();
    PrepareHelpers();
    for (int i = 0; i < LessonLayerCount; ++i) t.LayerWasHidden[i] = Pressed(LessonFirstLayerButton + i) ? 0 : 1;
    AutopilotEnable(1);
    HideWindowsForLesson();
    SyncWindowButtons();
    if (Window* w = Helpers.HelpersWindow) WnMoveTo(w, c.x2 - 320, c.y1 + 4);
    if (ControlPanel.Panel != nullptr) WnMoveTo(ControlPanel.Panel, c.x1 + 4, c.y1 + 4);
    if (Window* w = Helpers.HelpersWindow) WnSetProc(w, LessonHelpersProc);
    ProblemRanking.HelpersProcInstalled = 0;
    TutorialLesson(n);
}

void TutorialLesson(int n) {
    TutorialState& t = Tutorial;
    t.lessonStamp = Helpers.ConversationStamp;
    t.playerModified = GameModified;
    if (AdvisorsHooks.saveGame == nullptr || AdvisorsHooks.saveGame(LessonTempSlot, kTempName) == 0) {
        EndLesson(n, false);
        return;
    }
    t.TempGameSaved = 1;
    if (n < 1 || n > LessonCount || AdvisorsHooks.loadGame == nullptr ||
        AdvisorsHooks.loadGame(LessonWorldBase + n) == 0) {
        EndLesson(n, false);
        return;
    }
    if (Pennies.high < 0) SetTreasury({0, Pennies.low});
    ShowLessonWorld();
    for (int i = 0; i < LessonLayerCount; ++i) {
        if (Pressed(LessonFirstLayerButton + i)) continue;
        LsClickButton(LessonFirstLayerButton + i);
        LsFrame();
    }
    LsGlideToTile(PlaneKarma, 49, 50);
    if (SettleView() != 0) Scripts[n - 1]();
    EndLesson(n, true);
}
