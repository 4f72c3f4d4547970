/*
 * Ends an event announcement and undoes what it changed. EndAnnouncement clears the announcement
 * flags, cuts the speech, stops the event music and puts back the saved main-window procedure and
 * the game palette. It then shows the scroll bars, the upper bar and the hidden windows again and
 * lets the advisors speak. EndAnnouncementWithWorld first sends the balloon a release, and calls
 * EndAnnouncement itself only if that release left the announcement active.
 */
#include "shell/announcements/announcement_end.h"

#include "platform/app/application.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_palette.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_seams.h"
#include "view/map_view.h"

namespace {

void RedrawMainView() {
    // The redraw request goes from the main window to itself; nothing happens without a main
    // window.
    if (MainWindow != nullptr) WnSendMessage(MainWindow, MainWindow, MsgRedrawMainView, 0, 0);
}

void OpenMenuBar() {
    if (MainWindow != nullptr && MainWindow->bar != nullptr) MnOpenPopup(MainWindow->bar, 1);
}

// Every window an announcement hid comes back, from the last row up;
// collapsed ones are collapsed again.
void RestoreHiddenWindows() {
    for (int i = WindowTableSize - 1; i >= 0; --i) {
        WindowTableEntry& entry = WindowTable[i];
        Window* window = entry.window;
        // The balloon's own window is skipped, and rows not flagged hidden are left as they are.
        if (window == nullptr || window == Balloon.window || !(entry.flags & WtHidden)) continue;
        entry.flags &= ~uint32_t(WtHidden);
        WnShow(window, 1);
        WnInvalidate(window, nullptr);
        // A collapsed window is shown first and then minimised, and its collapsed flag is cleared
        // so that a later restore does not collapse it again.
        if (entry.flags & WtCollapsed) {
            WnSendMessage(window, window, MsgMinimise, 1, 0);
            WnSetMinimised(window, 1);
            entry.flags &= ~uint32_t(WtCollapsed);
        }
    }
}

}  // namespace

void CutAnnouncementSpeech() {
    AnnouncementDismissed = 1;
    ShellGame.stopSpeech();
}

void CutAnnouncementSpeechWithWorld() {
    if (AnnouncementInProgress != 0) CutAnnouncementSpeech();
}

void EndAnnouncement() {
    // These are cleared first, so a second call through EndAnnouncementWithWorld finds
    // AnnouncementActive 0 and returns.
    AnnouncementActive = 0;
    AnnouncementInProgress = 0;
    CutAnnouncementSpeech();
    if (AnnouncementMusic != 0) ShellGame.stopSound(AnnouncementMusic);
    AnnouncementMusic = 0;
    AnnouncementDeadline = 0;

    // The procedure is put back only when one was saved, but the saved value is cleared either
    // way, so the next announcement saves afresh.
    if (MainWindow != nullptr && AnnouncementSavedProc != nullptr) WnSetProc(MainWindow, AnnouncementSavedProc);
    AnnouncementSavedProc = nullptr;
    RedrawMainView();

    ReloadGamePalette(GameSpeed == 0);

    ModalBusy = 0;
    // The scroll bars come back only if they were shown when the announcement began.
    if (AnnouncementScrollBarsShown && MainWindow != nullptr) WnShowScrollBars(MainWindow, 3, 1);
    OpenMenuBar();
    if (MainWindow != nullptr && MainWindow->upperBar != nullptr) WnShow(MainWindow->upperBar, 1);

    RestoreHiddenWindows();

    OpenMenuBar();
    ShellGame.allowAdvisorSpeech();
    RedrawMainView();
}

void CloseAnnouncementBalloon() {
    Window* balloon = Balloon.window;
    if (balloon == nullptr) return;
    Balloon.mode = 0;
    // A left release at the balloon's centre closes it the way a click there would.
    WnSendMessage(balloon, balloon, MsgLButtonUp, WnWidth(balloon) / 2, WnHeight(balloon) / 2);
}

void EndAnnouncementWithWorld() {
    if (!AnnouncementActive) return;
    // A release the balloon was told to ignore must not keep it up here.
    Balloon.ignoreNextRelease = 0;
    CloseAnnouncementBalloon();
    // A balloon no longer shown does not close: the announcement ends all
    // the same.
    if (AnnouncementActive) EndAnnouncement();
}
