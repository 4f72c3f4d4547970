// The widget module: its start-up and shutdown, the module hook whose
// suspend and resume keep the game's busy flag, the per-frame service that
// runs the widgets' timed duties, and the lookups every widget shares.
#include "platform/widgets/widget.h"
#include "platform/app/platform_reset.h"

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/widgets/widget_internal.h"
#include "platform/windows/window.h"

namespace {

int32_t SavedModalBusy = 0;
bool HookRegistered = false;
bool FreedSubscribed = false;
WgDuty MessageBoxDuty = nullptr;

void ForgetFreedWindow(Window* window) {
    SbForget(window);
    TeForget(window);
}

// The widgets' pace: the held scroll arrow's repeat and the caret's blink.
uint32_t Due() {
    const uint32_t now = HostTicks();
    const uint32_t repeat = SbRepeatDue(now), blink = TeBlinkDue(now);
    return repeat < blink ? repeat : blink;
}

void ResetState() {
    SavedModalBusy = 0;
    MessageBoxDuty = nullptr;
    SbResetState();
    TeResetState();
}

}  // namespace

int WgInitialize() {
    if (HookRegistered) SysUnregisterHook(reinterpret_cast<intptr_t>(&WgInitialize));
    if (FreedSubscribed) WnUnsubscribeFreed(ForgetFreedWindow);
    SbFreeSkins();
    ResetState();
    HookRegistered = SysRegisterHook(reinterpret_cast<intptr_t>(&WgInitialize), nullptr, WgSuspend, WgResume,
                                     WgService) == 0;
    if (HookRegistered) SysSetHookDue(reinterpret_cast<intptr_t>(&WgInitialize), Due);
    FreedSubscribed = false;
    return 0;
}

int WgShutdown() {
    if (HookRegistered) SysUnregisterHook(reinterpret_cast<intptr_t>(&WgInitialize));
    if (FreedSubscribed) WnUnsubscribeFreed(ForgetFreedWindow);
    HookRegistered = FreedSubscribed = false;
    SbFreeSkins();
    ResetState();
    return 0;
}

int WgSuspend() {
    SavedModalBusy = ModalBusy;
    ModalBusy = 1;
    return 0;
}

int WgResume() {
    ModalBusy = SavedModalBusy;
    return 0;
}

int WgService() {
    const uint32_t now = HostTicks();
    if (MessageBoxDuty) MessageBoxDuty();
    if (SbRepeatService(now)) return 0;
    TeBlinkService(now);
    return 0;
}

void WgWatchFreedWindows() {
    if (!FreedSubscribed) FreedSubscribed = WnSubscribeFreed(ForgetFreedWindow) == 0;
}

void WgSetMessageBoxDuty(WgDuty duty) { MessageBoxDuty = duty; }

void WgShow(Window* widget, int show) {
    if (widget) WnShow(widget, show);
}

intptr_t WgGetId(Window* widget) { return WnGetWord(widget, 0); }

Window* WnFindById(Window* first, intptr_t id) {
    for (Window* w = first; w; w = w->next) {
        if (Window* inside = WnFindById(w->firstChild, id)) return inside;
        if (w->words && WnGetWord(w, 0) == id) return w;
    }
    return nullptr;
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(SavedModalBusy),
    PLATFORM_RECORD(HookRegistered),
    PLATFORM_RECORD(FreedSubscribed),
    PLATFORM_RECORD(MessageBoxDuty),
};

}  // namespace

const PlatformModuleReset WidgetStateRecords = PLATFORM_MODULE(Records, "widgets");
