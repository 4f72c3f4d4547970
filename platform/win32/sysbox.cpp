// Fatal errors and system boxes of the desktop program: the host's message
// box, or the in-game message box while the platform runs.
#include "platform/app/sysbox.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/sound/sound_entries.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "platform/win32/box_end.h"
#include "platform/win32/win32_resets.h"

extern char** environ;

namespace {

enum { FatalTextSize = 2048, QuestionTextSize = 1024 };

const char* const FatalParagraph[] = {
    "\nA Fatal error has occurred while playing Vantrel.\n\n",
    "Try running Vantrel again and see if the problem still occurs.\n",
    "If it does then copy down the above error information, as it will\n",
    "be useful to technical support for determining the nature of the problem.\n\n",
};

// Set while a fatal box shuts the platform down, so that a fatal error
// raised by a module's shutdown ends the program without a second shutdown.
bool inFatalShutdown;

// The host box for a button set; sets the platform did not settle get the
// nearest box that offers their most telling button.
int HostStyle(int buttons) {
    if (buttons & SbRetry)
        return HostBoxRetryCancel;
    if (buttons & (SbYes | SbNo))
        return (buttons & SbCancel) ? HostBoxYesNoCancel : HostBoxYesNo;
    if (buttons & SbCancel)
        return HostBoxOkCancel;
    return HostBoxOk;
}

int ButtonOf(int answer) {
    switch (answer) {
        case HostAnswerOk: return SbOk;
        case HostAnswerCancel: return SbCancel;
        case HostAnswerRetry: return SbRetry;
        case HostAnswerYes: return SbYes;
        case HostAnswerNo: return SbNo;
    }
    return 0;
}

// Starts the command line without waiting for it: a shell starts it in the
// background and ends at once, so the program we start is nobody's child
// that must be waited for.
void StartDetached(const char* commandLine) {
    if (!commandLine || !*commandLine)
        return;
    char shell[] = "/bin/sh";
    char dashC[] = "-c";
    char script[] = "/bin/sh -c \"$1\" &";
    char name[] = "sh";
    char* command = strdup(commandLine);
    char* arguments[] = {name, dashC, script, name, command, nullptr};
    pid_t child;
    if (posix_spawn(&child, shell, nullptr, nullptr, arguments, environ) == 0) {
        int status;
        waitpid(child, &status, 0);
    }
    free(command);
}

}  // namespace

void SysEndAtBox(int status) {
    if (PlatformState != 2 && !HostDisplayLost())
        SysShutdown();
    HostExit(status);
}

int FatalError(const char* title, const char* format, int fatal, ...) {
    char text[FatalTextSize];
    size_t room = sizeof text;
    if (fatal)
        for (const char* piece : FatalParagraph)
            room -= std::strlen(piece);
    va_list arguments;
    va_start(arguments, fatal);
    const int wanted = std::vsnprintf(text, room, format, arguments);
    va_end(arguments);
    if (wanted < 0)
        text[0] = 0;
    // What fits: a text longer than the room was cut to room - 1.
    const int formatted = wanted < 0 ? 0 : wanted < int(room) ? wanted : int(room) - 1;
    if (fatal) {
        for (const char* piece : FatalParagraph)
            std::strcat(text, piece);
        if (MainWindowHandle != 0)
            HostShowWindow(MainWindowHandle, HostShowHide);
    }
    CursorShow(1);
    // An error box, fatal or not, ends the program as a failed run when a
    // termination request or the display's loss ends it.
    if (HostMessageBox(title, text, HostBoxOk | HostBoxError) == HostAnswerEnded)
        SysEndAtBox(1);
    if (!fatal)
        return formatted;
    if (!inFatalShutdown) {
        inFatalShutdown = true;
        SysShutdown();
    }
    inFatalShutdown = false;
    HostExit(1);
}

int WarningBox(const char* title, const char* format, ...) {
    char text[FatalTextSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    CursorShow(1);
    const int answer = HostMessageBox(title, text, HostBoxOk);
    if (answer == HostAnswerEnded)
        SysEndAtBox(0);
    return answer;
}

int SysMessageBox(const char* title, const char* format, int buttons, ...) {
    char text[QuestionTextSize];
    va_list arguments;
    va_start(arguments, buttons);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    if (PlatformState == 1) {
        static const struct {
            int bit;
            const char* label;
        } order[] = {{SbOk, "OK"}, {SbYes, "Yes"}, {SbNo, "No"}, {SbRetry, "Retry"}, {SbCancel, "Cancel"}};
        const char* labels[5];
        int bits[5];
        int count = 0;
        for (const auto& button : order) {
            if (buttons & button.bit) {
                labels[count] = button.label;
                bits[count] = button.bit;
                count++;
            }
        }
        int chosen = SysInGameMessageBox(title, text, labels, count);
        if (chosen >= 1 && chosen <= count)
            return bits[chosen - 1];
    }
    const int answer = HostMessageBox(title, text, HostStyle(buttons));
    if (answer == HostAnswerEnded)
        SysEndAtBox(0);
    return ButtonOf(answer);
}

void ExceptionReport(int32_t code) {
    FatalError("LODEX Exception ERROR", "An exception error (code %d) has occurred.\n", 1, int(code));
    HostExit(1);   // not reached: the fatal box ends the program
}

void RunProgram(const char* commandLine, int exitFlag) {
    if (exitFlag) {
        SysShutdown();
        StartDetached(commandLine);
        HostExit(0);
    }
    SysSoundPause();
    CursorHandle cursor = CursorGet();
    TmShutdown();
    StartDetached(commandLine);
    TmInitialize();
    MsInitialize();
    KbInitialize();
    CursorSet(cursor);
    SysSoundResume();
    WnRedrawRect(nullptr);
}

int McLock(const void*, uint32_t) { return 0; }
int McUnlock(const void*, uint32_t) { return 0; }

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(inFatalShutdown),
};

}  // namespace

const PlatformModuleReset SysBoxStateRecords = PLATFORM_MODULE(Records, "system boxes");
