// The desktop programs' start for the end-to-end tests: a run of an
// application through PlatformMain under the host's exit trap, with the
// front end passed for it. The DOS edge starts its runs through DosMain.
#include "tests/e2e/e2e_support.h"

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/window.h"
#include "shell/front_end/front_end.h"

namespace {

const Application* TrappedApplication = nullptr;

// The front end passed for a run (see PlayFrontEndYourself).
struct FrontEndPassing {
    void (*idle)(void* user) = nullptr;
    void* user = nullptr;
    bool yourself = false;
    uint8_t enteredMode = MenuModeNone;   // the button set Enter was last pressed on
};
FrontEndPassing FrontEndPass;

// The set of the current menu mode is on the screen.
bool ButtonsShown() {
    Window* button = FrontEnd.menuMode == MenuModeMain         ? FrontEnd.menuButtons[0]
                     : FrontEnd.menuMode == MenuModeDifficulty ? FrontEnd.difficultyButtons[0]
                                                               : nullptr;
    return button != nullptr && WnIsShown(button);
}

void PassFrontEndThenIdle(void* passing) {
    FrontEndPassing& p = *static_cast<FrontEndPassing*>(passing);
    // A question the front end asks (a close request during it) is the run's own to answer.
    if (FrontEndRunning() && !p.yourself && !DlgIsOpen()) {
        HlAdvance(10);
        if (FrontEnd.menuMode == MenuModeNone) {
            if (FrontEnd.state != FrontEndSkipAll) HlPressKey(27);
        } else if (FrontEnd.waiting && ButtonsShown() && p.enteredMode != FrontEnd.menuMode) {
            p.enteredMode = FrontEnd.menuMode;
            HlPressKey(13);
        }
        return;
    }
    if (p.idle != nullptr) p.idle(p.user);
}

}  // namespace

void PlayFrontEndYourself() { FrontEndPass.yourself = true; }

TrappedRun RunTrapped(const Application* application, void (*idle)(void* user), void* user) {
    TrappedApplication = application;
    TrappedRun run;
    FrontEndPass.idle = idle;
    FrontEndPass.user = user;
    FrontEndPass.enteredMode = MenuModeNone;
    FrontEndReset();   // nothing left of a run that ended inside the front end
    HlSetIdleHook(PassFrontEndThenIdle, &FrontEndPass);
    run.exited = HlRunTrapped(
        [](void* r) { static_cast<TrappedRun*>(r)->result = PlatformMain(TrappedApplication); }, &run, &run.status);
    HlSetIdleHook(nullptr, nullptr);
    FrontEndPass = {};
    TrappedApplication = nullptr;
    return run;
}

