// The platform's module sequence, the module-hook table and the pump step.
#include "host/host.h"
#include "platform/app/application.h"
#include "platform/app/platform_reset.h"
#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/edge/hooks.h"
#include "platform/files/file.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/menus/menu.h"
#include "platform/resources/resource.h"
#include "platform/sound/sound_entries.h"
#include "platform/timer/timer.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "platform/win32/win32_resets.h"

namespace {

bool ShutdownDone = false;

// Initialise entries in start-up order; the first failure stops the start.
ModuleEntry const StartOrder[] = {
    HeInitialize, FiInitialize, RcInitialize, DiInitialize, TmInitialize, MsInitialize,
    KbInitialize, SysSoundInitialize, PfInitialize, FtInitialize, WnInitialize, WgInitialize,
    MnInitialize,
};

// Shutdown entries: the display goes before the sound services.
ModuleEntry const StopOrder[] = {
    MnShutdown, WgShutdown, WnShutdown, FtShutdown, PfShutdown, DiShutdown, SysSoundShutdown,
    KbShutdown, MsShutdown, TmShutdown, RcShutdown, FiShutdown, HeShutdown,
};

}  // namespace

int DiDispatchOneEvent() {
    // Host events are the main window's: before it exists they wait.
    if (!MainWindowHandle) return 0;
    HostEvent event;
    if (!HostTakeEvent(&event)) return 0;
    DiWindowProc(event);
    return 1;
}

int SysInitialize() {
    TmResetSlots();    // stops a periodic timer an earlier run left going
    PlatformReset();   // a second start in one process starts from a fresh process's state
    for (ModuleEntry start : StartOrder) {
        if (start() != 0) return -1;
    }
    PlatformState = 1;
    return 0;
}

int SysShutdown() {
    if (ShutdownDone) return 0;
    PlatformState = 2;
    for (ModuleEntry stop : StopOrder) stop();
    ShutdownDone = true;
    return 0;
}

int SysSuspend() {
    SysSuspendHooks();
    DiSuspend();
    TmSuspend();
    MsSuspend();
    KbSuspend();
    FiSuspend();
    HeSuspend();
    return 0;
}

int SysResume() {
    HeResume();
    FiResume();
    KbResume();
    MsResume();
    TmResume();
    DiResume();
    SysResumeHooks();
    return 0;
}

int PumpMessages() {
    HostEvent event;
    const int dispatched = HostPollEvent(&event);
    // A termination request ends the program here, wherever the game waits.
    if (HostTerminationRequested()) SysEndOnTermination();
    if (dispatched) DiWindowProc(event);
    DiDeliverHeldClose();
    SysServiceHooks();
    return dispatched;
}

void PumpServicesOnly() {
    if (HostTerminationRequested()) SysEndOnTermination();
    SysServiceHooks();
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(ShutdownDone),
};

}  // namespace

const PlatformModuleReset SystemStateRecords = PLATFORM_MODULE(Records, "module sequence");
