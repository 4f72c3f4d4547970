// The DOS program's entry and the platform's module sequence: the launch
// guard and switches, the modules started in order and stopped in reverse,
// and the pump, which has no system messages to fetch: input arrives
// through the interrupt-time queues.
#include "dos/system.h"

#include "dos/display.h"
#include "dos/fatal.h"
#include "dos/launch.h"
#include "dos/sound/sound_setup.h"
#include "dospc/pc.h"
#include "platform/app/application.h"
#include "platform/app/platform_reset.h"
#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/edge/hooks.h"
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
#include "platform/edge/arguments.h"
#include "dos/dos_calls.h"
#include "dos/dos_resets.h"
#include "dos/support_library.h"
#include "platform/files/file.h"

#include <cstdio>

namespace {

// One module: its start and its stop. The start order; the stop order is
// another table (the display stops before the sound services).
struct Module {
    ModuleEntry start, stop;
};

// The support library's layers end while the heap that holds them still
// exists: a program ended from inside its game (a termination request) has
// them pushed still, and the exit handler runs only after the heap is gone.
// A start that fails stops them there too (their row, right after the
// heap's, starts nothing: the sound services push them).
int EndSupportLibraryLayers() {
    DosEndSupportLibraryLayers();
    return 0;
}
int NothingToStart() { return 0; }

const Module Modules[] = {
    {HeInitialize, HeShutdown},
    {NothingToStart, EndSupportLibraryLayers},
    {CriticalErrorInstall, CriticalErrorRemove},   // where the desktop starts its file services
    {RcInitialize, RcShutdown},
    {DiInitialize, DiShutdown},
    {TmInitialize, TmShutdown},
    {MsInitialize, MsShutdown},
    {KbInitialize, KbShutdown},
    {SysSoundInitialize, SysSoundShutdown},
    {PfInitialize, PfShutdown},
    {FtInitialize, FtShutdown},
    {WnInitialize, WnShutdown},
    {WgInitialize, WgShutdown},
    {MnInitialize, MnShutdown},
};
const int ModuleCount = int(sizeof Modules / sizeof Modules[0]);

const ModuleEntry StopOrder[] = {
    MnShutdown, WgShutdown, WnShutdown, FtShutdown, PfShutdown, DiShutdown, SysSoundShutdown,
    KbShutdown, MsShutdown, TmShutdown, RcShutdown, CriticalErrorRemove, EndSupportLibraryLayers,
    HeShutdown,
};

struct SystemState {
    int32_t shutdownDone;
    int32_t started;   // modules started by the last SysInitialize
};
SystemState S;

}  // namespace

int SysInitialize() {
    PlatformReset();   // a second start in one process starts from a fresh process's state
    for (const Module& m : Modules) {
        if (m.start() != 0) {
            // What started is stopped again, last first: a failed start
            // leaves no timer, handler or graphics mode behind.
            for (int i = S.started - 1; i >= 0; i--) Modules[i].stop();
            S.started = 0;
            S.shutdownDone = 1;
            return -1;
        }
        S.started++;
    }
    PlatformState = 1;
    return 0;
}

int SysShutdown() {
    if (S.shutdownDone) return 0;
    PlatformState = 2;
    for (ModuleEntry stop : StopOrder) stop();
    S.shutdownDone = 1;
    return 0;
}

int SysSuspend() {
    SysSuspendHooks();
    DiSuspend();
    TmSuspend();
    MsSuspend();
    KbSuspend();
    CriticalErrorSuspend();
    HeSuspend();
    return 0;
}

int SysResume() {
    HeResume();
    CriticalErrorResume();
    KbResume();
    MsResume();
    TmResume();
    DiResume();
    SysResumeHooks();
    return 0;
}

int PumpMessages() {
    // The machine's delivery point: the host's input reaches the devices and
    // their interrupts, the screen reaches the host window.
    PcPump();
    if (PcTerminationRequested()) SysEndOnTermination();
    SysServiceHooks();
    return 0;
}

// The pump inside the simulation's passes: services only, the player's input
// stays in the machine until the pass is over (the screen reaches the host
// window at the next full pump).
void PumpServicesOnly() {
    if (PcTerminationRequested()) SysEndOnTermination();
    SysServiceHooks();
}

void SysEndOnTermination() {
    if (PlatformState != 1) return;
    SysShutdown();
    PcExit(0);
}

int DosMain(int argc, char** argv) {
    if (DosLaunchGuard(argc, argv)) return 0;
    // SIGTERM and SIGINT become a request that the next pump answers with
    // the platform's shutdown, as on the desktop: never half a save.
    PcCatchTermination();
    DosConfigureSupportLibrary();
    QvInstallSoundSetup();   // QUAVR.EXE, run from here, is the sound set-up
    ProgramPath[0] = 0;
    if (argc > 0 && argv[0]) ArgCopyWhole(ProgramPath, sizeof ProgramPath, argv[0]);
    ChangeToProgramDirectory(ProgramPath);
    IniPath[0] = 0;
    DosScanSwitches(argc, argv);
    ScanArguments(argc, argv);
    SetDefaultIniPath();
    if (!DosFileExists(IniPath)) {
        // Every setting comes from it: said plainly, before anything starts.
        char text[FiMaxPath + 64];
        std::snprintf(text, sizeof text, "The INI file %s is missing.\n", IniPath);
        DosShowFatalScreen("LODEX ERROR DosMain", text);
        return 1;
    }
    if (SysInitialize() != 0) return -1;
    const Application* application = AppGetApplication();
    const int result = application && application->main ? application->main(argc, argv) : 0;
    SysShutdown();
    DiSetStartupMode();   // the display's stop leaves its record: the mode it found
    // A game that could not start has said why: shown now on the text
    // screen, and its status says so too.
    if (result != 0) DosShowKeptReports();
    return result != 0 ? 1 : 0;
}

void DosProgramEntry(int argc, char** argv) { PcExit(DosMain(argc, argv)); }

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(S),
};

}  // namespace

const PlatformModuleReset DosSystemStateRecords = PLATFORM_MODULE(Records, "module sequence");
