// The About box window: made hidden at start-up from bitmap 609 with its
// close button, shown and hidden by the version menu item, dragged by its
// background; its showing starts the credits roll afresh.
#include "shell/about/about_box.h"

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/seams/shell_routines.h"
#include "view/map_view.h"

namespace {

enum { CloseStyle = 4 };

// The background while the window is being made: its pixels are in the
// surface before the collapse button keeps the ones it covers.
Surface* Background = nullptr;

// The help texts of the box's buttons.
const char* HelpText(int32_t id) {
    if (id == AboutCloseButton) return "This button CLOSES the About Box.";
    if (id == WnCollapseButtonId) {
        return WnIsMinimised(AboutBox.window) ? "This button MAXIMIZES the window."
                                              : "This button MINIMIZES the window.";
    }
    return nullptr;
}

void ShowHelp(Window* button, int32_t id) {
    const char* text = HelpText(id);
    if (text == nullptr || button == nullptr || MainWindow == nullptr) return;
    int32_t x = (button->rect.x1 + button->rect.x2) / 2, y = (button->rect.y1 + button->rect.y2) / 2;
    WnToScreenPoint(button->parent, &x, &y);
    WnToWindowPoint(MainWindow, &x, &y);
    ShowBalloon(x, y, BalloonHelpWidth, text, 1, 1);
}

// The box is shown or hidden: the credits area is cleared and the roll
// starts again from its script.
void Shown(Window* box, int shown) {
    AboutBoxState& a = AboutBox;
    Rect size = box->collapsed ? box->savedRect : box->rect;
    a.area = CreditsAreaOf(size.x2 - size.x1 + 1, size.y2 - size.y1 + 1);
    if (box->surface != nullptr) {
        GrFillRect(box->surface, a.area.x1, a.area.y1, a.area.x2 - a.area.x1 + 1, a.area.y2 - a.area.y1 + 1,
                   CreditsBackground);
    }
    BuildCreditsScript();
    a.creditsRunning = shown ? 1 : 0;
    a.creditsTickEnabled = 1;
}

// The credits roll pauses while the box is dragged.
void DragEnded(int ended) {
    if (ended) AboutBox.creditsTickEnabled = 1;
}

}  // namespace

Window* AboutBoxOpen() {
    AboutBoxState& a = AboutBox;
    a.creditsRunning = 0;
    a.currentPicture = a.lastPicture = 0;
    for (int32_t i = 0; i < CreditsTiles; ++i) a.tileOrder[i] = i;
    // Loading a bitmap that is not there would be fatal.
    if (MainWindow == nullptr || RcGetResourceSize(AboutBoxBitmap) == 0) return nullptr;
    Background = RcLoadBMPResource(AboutBoxBitmap, nullptr);
    if (Background == nullptr) return nullptr;
    Rect r = {0, Background->width - 1, 0, Background->height - 1};
    Window* box = WnCreate(MainWindow, &r, AboutBoxWindowProc, AboutWindowFlags, 0);
    DiFreeSurface(Background);
    Background = nullptr;
    if (box == nullptr) return nullptr;
    a.window = box;
    if (RcGetResourceSize(AboutCloseBitmap) != 0) {
        Surface* close = RcLoadBMPResource(AboutCloseBitmap, nullptr);
        if (BtCreateBitmap(box, nullptr, AboutCloseButton, CloseStyle, close) == nullptr) DiFreeSurface(close);
    }
    WnCentre(box);
    return box;
}

intptr_t AboutBoxWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    AboutBoxState& a = AboutBox;
    Window* box = a.window;
    switch (message) {
    case MsgCreate:
        // The face goes in before the collapse button keeps what it covers.
        if (Background != nullptr && window->surface != nullptr) {
            DiBlit(window->surface, 0, 0, Background->width, Background->height, Background, 0, 0);
        }
        break;
    case MsgShown:
        if (box != nullptr) Shown(box, int(p1));
        break;
    case MsgMinimise: a.creditsRunning = p1 ? 0 : 1; break;
    case MsgLButtonDown:
        if (box == nullptr) break;
        WnBodyDragStart(&a.drag, box, int32_t(p1), int32_t(p2), 1);
        a.creditsTickEnabled = 0;
        break;
    case MsgMouseMove: WnBodyDragMove(&a.drag, box, int32_t(p1), int32_t(p2)); break;
    case MsgLButtonUp: DragEnded(WnBodyDragRelease(&a.drag)); break;
    case MsgCaptureLost:
        // A drag whose capture went elsewhere ends as a release would.
        DragEnded(WnBodyDragEnd(&a.drag));
        break;
    case MsgRButtonDown:
        if (box != nullptr) WnRaise(box);
        break;
    case MsgButtonRightClick: ShowHelp(window, int32_t(p1)); break;
    case MsgButtonClicked:
        if (p1 == AboutCloseButton) SendMenuCommand(AboutMenuCommand);
        break;
    case MsgDestroy:
        if (window == box) {
            DiFreeSurface(a.picture);
            a.picture = nullptr;
            a.window = nullptr;
            a.creditsRunning = 0;
            DragEnded(WnBodyDragEnd(&a.drag));
        }
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

// The background held while the box is being made.
namespace {
const PlatformStateRecord AboutBoxRecords[] = {PLATFORM_RECORD(Background)};
}  // namespace
const PlatformModuleReset AboutBoxStateRecords = PLATFORM_MODULE(AboutBoxRecords, "about box");
