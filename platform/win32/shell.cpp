// The program's start-up: single instance, program directory, command line,
// INI path, platform start, the game, and shutdown.
#include "platform/app/application.h"

#include <cstring>
#include <string>

#include "host/host.h"
#include "platform/app/sysbox.h"
#include "platform/display/display.h"
#include "platform/files/file.h"
#include "platform/edge/arguments.h"

namespace {

// The shell's own record, cleared at every entry to WinMain.
// Off the platform's reset list: WinMain fills it before it starts the
// platform, and reads it after the stop.
struct ShellState {
    intptr_t instance;
    intptr_t previousInstance;
    char* commandLine;
    int showMode;
    int exitCode;
    char windowClassName[256];
};
ShellState Shell;

void ClearDisplayWords() {
    ScreenWidth = ScreenHeight = 0;
    DesktopWidth = DesktopHeight = 0;
}

}  // namespace

int CheckSingleInstance() {
    // The program's own name first, then the fixed name every copy shares.
    if (HostClaimInstance(Shell.windowClassName)) return 1;
    if (HostClaimInstance("VNTRL.EXE")) return 1;
    return 0;
}

int RegisterMainWindowClass() {
    // The host keeps one top-level window and needs no class or marker
    // window; the class name already serves as the single-instance claim.
    return 0;
}

int WinMain(intptr_t instance, intptr_t previousInstance, char* commandLine, int showMode) {
    std::memset(&Shell, 0, sizeof Shell);
    ClearDisplayWords();
    PlatformState = 0;
    IniPath[0] = 0;
    DocumentPath[0] = 0;
    ProgramPath[0] = 0;
    Shell.instance = instance;
    Shell.previousInstance = previousInstance;
    Shell.commandLine = commandLine;
    Shell.showMode = showMode;
    Shell.exitCode = 0;

    // A program path that does not fit would leave us without a directory,
    // an INI file or an instance name: a failed start.
    if (HostModulePath(ProgramPath, sizeof ProgramPath) < 0) return 1;
    ArgCopyWhole(Shell.windowClassName, sizeof Shell.windowClassName, ArgFileName(ProgramPath));

    if (CheckSingleInstance()) return 0;
    RegisterMainWindowClass();
    ChangeToProgramDirectory(ProgramPath);

    int count = 0;
    char* vector[ShellArgumentCapacity];
    SplitCommandLine(&count, vector, Shell.commandLine);
    ScanArguments(count, vector);
    SetDefaultIniPath();

    // A start that fails ends with a non-zero status, so scripts can tell.
    if (SysInitialize() != 0) return 1;

    int result = 0;
    const Application* application = AppGetApplication();
    if (application && application->main) result = application->main(count, vector);
    HostPostQuit(0);
    SysShutdown();
    // A game that could not start has said why; its exit status says so too.
    return result != 0 ? 1 : Shell.exitCode;
}

void SysRefuseArgument(const char* text, int iniFile) {
    WarningBox("Vantrel", "%s%s\n", text,
               iniFile ? "The game reads its own INI file instead." : "The game starts without opening it.");
}

void SysEndOnTermination() {
    // Not yet up: the first pump step after the start-up ends it. Shutting
    // down already: that shutdown finishes on its own.
    if (PlatformState != 1) return;
    // Nothing is saved: a save only happens when the player asks. A save in
    // progress writes a temporary file and puts it in place without a pump
    // step, so it has finished by now; one ended earlier (in its dialog or
    // a box) leaves the slot's old file as it was.
    SysShutdown();
    HostExit(0);
}

int PlatformMain(const Application* application) {
    // A write past the file-size limit fails as on a full disk: a save is
    // refused with its box, never the program ended by SIGXFSZ.
    HostFailWritesPastSizeLimit();
    AppSetApplication(application);
    HostCatchTermination();
    // WinMain cuts the command line in place, so it gets its own copy, which
    // lives as long as the argument vector pointing into it.
    std::string commandLine = HostCommandLine();
    return WinMain(0, 0, commandLine.data(), HostShowNormal);
}
