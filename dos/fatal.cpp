// Fatal errors on the text screen, the critical-error handler, child
// programs and the shared locking calls of the DOS edge.
#include "dos/fatal.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dos/display.h"
#include "dos/launch.h"
#include "dos/lock.h"
#include "dos/text_screen.h"
#include "dospc/pc.h"
#include "platform/app/application.h"
#include "platform/app/sysbox.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/file.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/sound/sound_entries.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "dos/dos_resets.h"

namespace {

enum { FormatBytes = 1024 };

const char* const FatalParagraph[] = {
    "A Fatal error has occurred while playing Vantrel.\n",
    "Try running Vantrel again and see if the problem still occurs.\n",
    "If it does then copy down the above error information, as it will\n",
    "be useful to technical support for determining the nature of the problem.\n",
    "Please DO NOT call technical support if you have not first tried to resolve\n",
    "your problem by making a boot disk using the game's Boot Disk Maker Utility.\n",
    "Vantrel technical support: telephone 0555 010 2040\n",
    "Monday to Friday, 9.00 am to 5.30 pm\n",
    "E-mail: support@vantrel.example\n",
    "or help@vantrel.example\n",
};

const char* const HoldPrompt = "\nPress any key to return to DOS.\n";

// Set while a fatal error shuts the platform down: a fatal error raised by
// a module's shutdown then ends the program without a second shutdown.
bool InFatalShutdown = false;

// The reports that showed nothing when they came (fatal = 0): a start that
// fails shows them on the text screen once the platform is down.
enum { KeptReportCount = 4, ReportTitleBytes = 64 };
struct Report {
    char title[ReportTitleBytes];
    char text[FormatBytes];
};
struct KeptReports {
    Report reports[KeptReportCount];
    int count;
};
KeptReports Kept{};

void KeepReport(const char* title, const char* text) {
    if (Kept.count == KeptReportCount) return;   // the first ones say what went wrong first
    Report& r = Kept.reports[Kept.count++];
    std::snprintf(r.title, sizeof r.title, "%s", title ? title : "");
    std::snprintf(r.text, sizeof r.text, "%s", text);
}

int Format(char* text, const char* format, va_list args) {
    const int length = std::vsnprintf(text, FormatBytes, format, args);
    if (length < 0) {
        text[0] = 0;
        return 0;
    }
    return length < FormatBytes ? length : FormatBytes - 1;
}

int HardError(uint32_t, uint32_t, uint32_t) {
    FileIoError = 1;
    return 3;   // fail: the DOS call returns an error to its caller
}

}  // namespace

int CriticalErrorInstall() {
    McLockData(&FileIoError, sizeof FileIoError);
    PcSetHardErrorHandler(HardError);
    return 0;
}

int CriticalErrorRemove() {
    McUnlockData(&FileIoError, sizeof FileIoError);
    return -1;
}

int CriticalErrorSuspend() { return 0; }
int CriticalErrorResume() { return 0; }

// The report on the text screen: the title and the text, the paragraph,
// then the screen held until the player answers.
void DosShowFatalScreen(const char* title, const char* text) {
    char line[FormatBytes + 256];
    std::snprintf(line, sizeof line, "%s\n%s", title ? title : "", text ? text : "");
    PcPrintWrapped(line);
    const size_t length = text ? std::strlen(text) : 0;
    if (length == 0 || text[length - 1] != '\n') PcPrintWrapped("\n");   // the paragraph starts a line
    for (const char* piece : FatalParagraph) PcPrintWrapped(piece);
    DosHoldForKey();
}

void DosHoldForKey() {
    PcPrintWrapped(HoldPrompt);
    DosHoldTextScreen(0);
}

int FatalError(const char* title, const char* format, int fatal, ...) {
    char text[FormatBytes];
    va_list args;
    va_start(args, fatal);
    const int formatted = Format(text, format, args);
    va_end(args);
    if (!fatal) {
        // Nothing shows now; a start that fails after it shows it then.
        KeepReport(title, text);
        return formatted;
    }
    if (!InFatalShutdown) {
        InFatalShutdown = true;
        SysShutdown();   // the display gives the text screen back first
    }
    InFatalShutdown = false;
    DosShowFatalScreen(title, text);
    // A fatal end is a failed run: the status says so, as on the desktop.
    PcExit(1);
}

int DosShowKeptReports() {
    if (Kept.count == 0) return 0;
    char title[ReportTitleBytes];
    std::snprintf(title, sizeof title, "%s", Kept.reports[0].title);
    char text[FormatBytes];
    text[0] = 0;
    size_t used = 0;
    for (int i = 0; i < Kept.count; i++) {
        const Report& r = Kept.reports[i];
        // Reports under another title carry theirs on a line of its own.
        const int n = i == 0 || std::strcmp(r.title, title) == 0
                          ? std::snprintf(text + used, sizeof text - used, "%s", r.text)
                          : std::snprintf(text + used, sizeof text - used, "%s\n%s", r.title, r.text);
        if (n < 0) break;
        used = std::min(sizeof text - 1, used + size_t(n));
        if (used > 0 && text[used - 1] != '\n' && used + 1 < sizeof text) {
            text[used++] = '\n';
            text[used] = 0;
        }
    }
    Kept = KeptReports{};
    DosShowFatalScreen(title, text);
    return 1;
}

// The DOS screen has no system box: the game's own box while the platform
// runs; before and after it the text goes to the text screen and the
// answer is the most careful button offered.
int SysMessageBox(const char* title, const char* format, int buttons, ...) {
    char text[FormatBytes];
    va_list args;
    va_start(args, buttons);
    Format(text, format, args);
    va_end(args);
    static const struct {
        int bit;
        const char* label;
    } order[] = {{SbOk, "OK"}, {SbYes, "Yes"}, {SbNo, "No"}, {SbRetry, "Retry"}, {SbCancel, "Cancel"}};
    if (PlatformState == 1) {
        const char* labels[5];
        int bits[5];
        int count = 0;
        for (const auto& button : order) {
            if (!(buttons & button.bit)) continue;
            labels[count] = button.label;
            bits[count++] = button.bit;
        }
        const int chosen = SysInGameMessageBox(title, text, labels, count);
        if (chosen >= 1 && chosen <= count) return bits[chosen - 1];
    }
    DosNotice(title ? title : "", "%s", text);
    for (int careful : {SbCancel, SbNo, SbOk}) {
        if (buttons & careful) return careful;
    }
    return 0;
}

int WarningBox(const char* title, const char* format, ...) {
    char text[FormatBytes];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    return SysMessageBox(title, "%s", SbOk, text);
}

void ExceptionReport(int32_t code) {
    FatalError("LODEX Exception ERROR", "An exception error (code %d) has occurred.\n", 1, int(code));
    PcExit(1);   // not reached
}

void RunProgram(const char* commandLine, int exitFlag) {
    CursorHandle cursor = 0;
    if (exitFlag) {
        SysShutdown();
    } else {
        SysSoundPause();
        cursor = CursorGet();
        DiSuspend();
        TmShutdown();
        KbShutdown();
        MsShutdown();
    }
    // The words are cut from a copy: the shared call takes a constant line.
    char line[FormatBytes];
    std::snprintf(line, sizeof line, "%s", commandLine ? commandLine : "");
    const char* words[RunProgramWords + 1] = {};
    int count = 0;
    for (char* word = std::strtok(line, " \t\r\n"); word && count < RunProgramWords;
         word = std::strtok(nullptr, " \t\r\n")) {
        words[count++] = word;
    }
    DiSetStartupMode();
    if (count > 0) PcSpawnWait(words);   // its status is not looked at
    if (exitFlag) PcExit(0);
    TmInitialize();
    DiResume();
    MsInitialize();
    CursorSet(cursor);
    KbInitialize();
    SysSoundResume();
    WnRedrawRect(nullptr);
}

int McLock(const void* address, uint32_t size) {
    const int error = McLockData(address, size);
    if (error != 0) FatalError("LODEX ERROR McLock", "Unable to lock memory. (size %08x) %04x\n", 1, size, error);
    return error;
}
int McUnlock(const void* address, uint32_t size) { return McUnlockData(address, size); }

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(InFatalShutdown),
    PLATFORM_RECORD(Kept),
};

}  // namespace

const PlatformModuleReset DosFatalStateRecords = PLATFORM_MODULE(Records, "fatal errors");
