// The DOS program's entry and the platform's module sequence: the launch
// guard and switches, the modules started in one order and stopped in
// another (the display before the sound services), and the pump, which has
// no system messages to fetch: input arrives through the interrupt-time
// queues.
#include "dos/system.h"

#include "dos/display.h"
#include "dos/fatal.h"
#include "dos/launch.h"
#include "dos/sound/sound_setup.h"
#include "dospc/pc.h"
#include "platform/app/application.h"
#include "platform/app/platform_reset.h"
#include "platform/app/sysbox.h"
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
#include <cstring>

namespace {

// The support library's layers end while the heap that holds them still
// exists: a program ended from inside its game (a termination request), or
// a start that failed once the sound services had pushed them, has them
// pushed still, and the exit handler runs only after the heap is gone.
int StopHeap() {
    DosEndSupportLibraryLayers();
    return HeShutdown();
}

// The menus' start, read when it runs.
int StartMenus() { return DosMenusStart(); }

// One module: its start and its stop, and what a start that fails says. The
// start order; the stop order, of the shutdown and of a start that fails,
// is another table (the display stops before the sound services).
struct Module {
    ModuleEntry start, stop;
    const char* routine;
    const char* what;
};

const Module Modules[] = {
    {HeInitialize, StopHeap, "HeInitialize", "The heap"},
    // Where the desktop starts its file services.
    {CriticalErrorInstall, CriticalErrorRemove, "CriticalErrorInstall", "The critical-error handler"},
    {RcInitialize, RcShutdown, "RcInitialize", "The resource manager"},
    {DiInitialize, DiShutdown, "DiInitialize", "The display"},
    {TmInitialize, TmShutdown, "TmInitialize", "The timer"},
    {MsInitialize, MsShutdown, "MsInitialize", "The mouse and its pointer"},
    {KbInitialize, KbShutdown, "KbInitialize", "The keyboard"},
    {SysSoundInitialize, SysSoundShutdown, "SoIntialize", "The sound services"},
    {PfInitialize, PfShutdown, "PfInitialize", "The palette effects"},
    {FtInitialize, FtShutdown, "FtInitialize", "The fonts"},
    {WnInitialize, WnShutdown, "WnInitialize", "The window manager"},
    {WgInitialize, WgShutdown, "WgInitialize", "The widgets"},
    {StartMenus, MnShutdown, "MnInitialize", "The menus"},
};
const int ModuleCount = int(sizeof Modules / sizeof Modules[0]);

const ModuleEntry StopOrder[] = {
    MnShutdown, WgShutdown, WnShutdown, FtShutdown, PfShutdown, DiShutdown, SysSoundShutdown,
    KbShutdown, MsShutdown, TmShutdown, RcShutdown, CriticalErrorRemove, StopHeap,
};

struct SystemState {
    int32_t shutdownDone;
    int32_t started;   // modules started by the last SysInitialize
};
SystemState S;

// Whether the module with this stop started in the last SysInitialize: the
// first S.started of the start order did.
bool Started(ModuleEntry stop) {
    for (int i = 0; i < S.started; i++) {
        if (Modules[i].stop == stop) return true;
    }
    return false;
}

// Off the platform's reset list: the names the command line's scan refused,
// emptied by DosMain before the scan and shown before the platform starts.
char RefusedNames[1024];

// What the screen says after the names it refused.
const char* const ShorterName = "Vantrel does not start with a name cut short: run it again with a shorter one.\n";

}  // namespace

// Off the platform's reset list: set before the start, which reads it after
// the reset that begins it.
ModuleEntry DosMenusStart = MnInitialize;

void SysRefuseArgument(const char* text, int) {
    // Every refused name is shown, as far as the screen's text holds them.
    const size_t used = std::strlen(RefusedNames);
    std::snprintf(RefusedNames + used, sizeof RefusedNames - used, "%s", text);
}

int SysInitialize() {
    PlatformReset();   // a second start in one process starts from a fresh process's state
    for (const Module& m : Modules) {
        if (m.start() != 0) {
            // What started is stopped again, in the shutdown's order: a
            // failed start leaves no timer, handler or graphics mode behind.
            for (ModuleEntry stop : StopOrder) {
                if (Started(stop)) stop();
            }
            S.started = 0;
            S.shutdownDone = 1;
            // Kept with what the module itself said quietly, for the text
            // screen once DosMain has the failure in hand.
            FatalError("LODEX ERROR SysInitialize", "%s could not be started (%s).\n", 0, m.what, m.routine);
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
    PcFailWritesPastSizeLimit();   // a write past `ulimit -f` fails, never ends the program
    // SIGTERM and SIGINT become a request that the next pump answers with
    // the platform's shutdown, as on the desktop: never half a save. A wait
    // on the text screen ends with it too.
    PcCatchTermination();
    if (DosLaunchGuard(argc, argv)) {
        DosHoldForKey();   // the notice stays in the PC's window until it is seen
        return 0;
    }
    DosConfigureSupportLibrary();
    QvInstallSoundSetup();   // QUAVR.EXE, run from here, is the sound set-up
    ProgramPath[0] = 0;
    if (argc > 0 && argv[0]) ArgCopyWhole(ProgramPath, sizeof ProgramPath, argv[0]);
    ChangeToProgramDirectory(ProgramPath);
    IniPath[0] = 0;
    DosScanSwitches(argc, argv);
    RefusedNames[0] = 0;
    ScanArguments(argc, argv);
    if (RefusedNames[0] != 0) {
        // A name cut short could name another file: the program does not
        // start with it, and says so on the screen the player looks at.
        const size_t used = std::strlen(RefusedNames);
        std::snprintf(RefusedNames + used, sizeof RefusedNames - used, "%s", ShorterName);
        DosShowFatalScreen("LODEX ERROR ScanArguments", RefusedNames);
        return 1;
    }
    SetDefaultIniPath();
    if (!DosFileExists(IniPath)) {
        // Every setting comes from it: said plainly, before anything starts.
        char text[FiMaxPath + 64];
        std::snprintf(text, sizeof text, "The INI file %s is missing.\n", IniPath);
        DosShowFatalScreen("LODEX ERROR DosMain", text);
        return 1;
    }
    if (SysInitialize() != 0) {
        // A module that failed without a fatal report: what it and the
        // start said, on the text screen the failed start gave back.
        DosShowKeptReports();
        return 1;
    }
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
