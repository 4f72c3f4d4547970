/*
 * Keeps the library's one diagnostics state and sends every report through it. The level-gated
 * entry points format their text and pass it to Report, which turns questions and fatal reports
 * into notes while the program is ending and otherwise goes through DiagAlert to AlertCore.
 * AlertCore hands non-fatal text to the alert handler. It leaves through the exit point when a
 * report is fatal or the handler asks to terminate. Fatal text stays in diagnosticMessage for
 * DiagShutdown to show later. The host hooks from KtSetHostHooks supply the box and the print
 * line; without them nothing is shown and a question answers 1.
 */
#include "platform/kestel/source/diagn.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kestel/source/kestel_reset.h"
#include "platform/kestel/source/module.h"

DiagnosticsState Diagnostics;

// Null until DiagSetExitPoint, so LeaveProgram falls straight to std::exit.
static DiagExitFunction ExitPoint;

// The diagnostics' records, for KestelReset.
static const KestelStateRecord DiagnosticsRecords[] = {KESTEL_RECORD(Diagnostics), KESTEL_RECORD(ExitPoint)};
const KestelModuleReset DiagnosticsStateRecords = KESTEL_MODULE(DiagnosticsRecords, "diagnostics");

void DiagSetExitPoint(DiagExitFunction exitFunction) { ExitPoint = exitFunction; }

[[noreturn]] static void LeaveProgram(int status) {
    if (ExitPoint) ExitPoint(status);
    std::exit(status);   // an exit point that returned must not resume the failing code
}

void KtSetHostHooks(KtExitRegistrar exitRegistrar, KtAlertHook alertHook, DumpPrinter dumpPrinter,
                    KtPrintHook printHook) {
    // KtExitHandler goes to the host's registrar, so the std::exit in LeaveProgram runs it on the
    // way out.
    if (exitRegistrar) exitRegistrar(KtExitHandler);
    DumpSetPrinter(dumpPrinter);
    Diagnostics.alertHook = alertHook;
    Diagnostics.printHook = printHook;
}

void DiagInitialize(int32_t fatalExitCode, int32_t diagnosticsLevel, DiagAlertHandler handler) {
    Diagnostics.fatalErrorCode = fatalExitCode;
    Diagnostics.diagnosticsLevel = diagnosticsLevel;
    // A null handler falls back to DiagDefaultAlert. Before DiagInitialize the handler is null, so
    // AlertCore formats nothing and only a fatal report acts, by leaving.
    Diagnostics.alertHandler = handler ? handler : DiagDefaultAlert;
    Diagnostics.diagnosticMessage[0] = 0;
    Diagnostics.terminating = 0;
    // Registered so that DiagShutdown runs when the modules shut down, and DiagDump runs with the
    // dump.
    KT_REGISTER_MODULE("kestel:source:diagn", DiagShutdown, DiagDump);
}

// The pending fatal text is shown last, after the dump and after every module
// registered later has shut down.
void DiagShutdown() {
    // Only a fatal report leaves text here; every other path clears it.
    if (!Diagnostics.diagnosticMessage[0]) return;
    char text[DiagMessageSize];
    // The text is copied out and the buffer cleared before the box opens, so a report raised while
    // the box is up can overwrite diagnosticMessage without changing what is shown.
    std::memcpy(text, Diagnostics.diagnosticMessage, sizeof text);
    Diagnostics.diagnosticMessage[0] = 0;
    // Goes straight to the default box, whatever handler was configured.
    DiagDefaultAlert(DiagKindFatal, text);
}

void DiagDump() {
    DumpValue("alertHandler", reinterpret_cast<intptr_t>(Diagnostics.alertHandler), "%p");
    DumpValue("fatalErrorCode", Diagnostics.fatalErrorCode, "%d");
    DumpValue("diagnosticsLevel", Diagnostics.diagnosticsLevel, "%d");
    DumpValue("diagnosticMessage", reinterpret_cast<intptr_t>(Diagnostics.diagnosticMessage), "%s");
}

static int32_t AlertCore(int32_t kind, const char* format, va_list arguments) {
    int fatal = kind == DiagKindFatal;
    int32_t result = 0;
    if (Diagnostics.alertHandler) {
        // Formatted before the fatal test so that a fatal report's text is still in the buffer for
        // DiagShutdown.
        std::vsnprintf(Diagnostics.diagnosticMessage, DiagMessageSize, format, arguments);
        if (!fatal) {
            result = Diagnostics.alertHandler(kind, Diagnostics.diagnosticMessage);
            Diagnostics.diagnosticMessage[0] = 0;
            // A non-zero result from the handler, such as a yes to the default question, turns the
            // report fatal.
            fatal = result != 0;
        }
    }
    if (fatal) {
        // Set before leaving, so Report downgrades any question or fatal report raised by the exit
        // handlers.
        Diagnostics.terminating = 1;
        LeaveProgram(Diagnostics.fatalErrorCode);
    }
    Diagnostics.diagnosticMessage[0] = 0;
    return result;
}

int32_t DiagAlert(int32_t kind, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int32_t result = AlertCore(kind, format, arguments);
    va_end(arguments);
    return result;
}

int32_t DiagTerminating() { return Diagnostics.terminating; }

void DiagAssertFailed(const char* expression, const char* file, int line) {
    DiagAlert(DiagKindFatal, "Assertion failed: %s, file %s, line %d", expression, file, line);
    LeaveProgram(Diagnostics.fatalErrorCode);   // not reached: a fatal report always leaves
}

// Formats one report of the given kind and hands it on. While the program is
// already ending, questions and fatal reports only become notes, so the exit
// handlers' own checks cannot start a second exit.
static void Report(int32_t kind, const char* format, va_list arguments) {
    char text[DiagMessageSize];
    std::vsnprintf(text, sizeof text, format, arguments);
    // DiagWarning is itself gated at level 2, so below that level these downgraded reports
    // disappear.
    if (Diagnostics.terminating && (kind == DiagKindQuestion || kind == DiagKindFatal))
        DiagWarning("%s", text);
    else
        DiagAlert(kind, "%s", text);
}

void DiagError(const char* format, ...) {
    // Thresholds: printed errors need level 3, notes 2, questions 1, and fatal reports none. At
    // level 2, for example, notes and questions appear and printed errors are dropped.
    if (Diagnostics.diagnosticsLevel < 3) return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagKindPrint, format, arguments);
    va_end(arguments);
}

void DiagWarning(const char* format, ...) {
    if (Diagnostics.diagnosticsLevel < 2) return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagKindNote, format, arguments);
    va_end(arguments);
}

void DiagQuery(const char* format, ...) {
    if (Diagnostics.diagnosticsLevel < 1) return;
    va_list arguments;
    va_start(arguments, format);
    Report(DiagKindQuestion, format, arguments);
    va_end(arguments);
}

// Below level 0 a fatal report only asks, like a question.
void DiagFatal(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Report(Diagnostics.diagnosticsLevel >= 0 ? DiagKindFatal : DiagKindQuestion, format, arguments);
    va_end(arguments);
}

int32_t DiagDefaultAlert(int32_t kind, const char* text) {
    switch (kind) {
    case DiagKindPrint:
        PrintText("%s", text);
        return 0;
    case DiagKindNote:
        AlertShow(AlertWarning, "NOTE", text);
        return 0;
    case DiagKindQuestion: {
        char question[DiagMessageSize];
        std::snprintf(question, sizeof question, "%s\n\nTerminate application?", text);
        // The box's answer is the handler's result: yes (1) makes AlertCore end the program.
        return AlertAsk(AlertWarning, "WARNING!", question);
    }
    default:
        // Every kind not listed above, fatal included, shows the error box.
        AlertShow(AlertError, "FATAL ERROR: Terminating!", text);
        return 1;
    }
}

void AlertShow(int32_t kind, const char* title, const char* text) {
    // Without a host hook the box is simply not shown.
    if (Diagnostics.alertHook) Diagnostics.alertHook(kind, title, text, 0);
}

int32_t AlertAsk(int32_t kind, const char* title, const char* text) {
    // With no box to ask, the answer is 1, which means terminate.
    if (!Diagnostics.alertHook) return 1;
    return Diagnostics.alertHook(kind, title, text, 1);
}

int32_t PrintText(const char* format, ...) {
    char text[DiagMessageSize];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond DiagMessageSize - 1 characters is cut.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (Diagnostics.printHook) Diagnostics.printHook(text);
    return 0;
}
