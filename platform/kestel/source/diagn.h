// Diagnostics of the support library: printed errors, notes, questions and
// fatal reports, each gated by a level, plus assertion failures. Reports go
// to a replaceable alert handler, which in turn uses the host's alert box and
// print line. A fatal report ends the program with the configured exit code.
#pragma once

#include <cstdarg>
#include <cstdint>

#define KT_PRINTF(a, b) __attribute__((format(printf, a, b)))

// Report kinds.
enum { DiagKindPrint = 0, DiagKindNote = 1, DiagKindQuestion = 2, DiagKindFatal = 3 };

// Icon kinds of the alert hook.
enum { AlertInformation = 0, AlertWarning = 1, AlertError = 2 };

// handler(kind, text): a non-zero result asks for termination.
typedef int32_t (*DiagAlertHandler)(int32_t kind, const char* text);
// The host's box: ask 1 = a yes/no question whose result is 1 for yes.
typedef int32_t (*KtAlertHook)(int32_t kind, const char* title, const char* text, int32_t ask);
// The host's output line.
typedef int32_t (*KtPrintHook)(const char* text);
// The host's exit-handler registration (the standard library's atexit).
typedef int (*KtExitRegistrar)(void (*handler)());
// The state-dump printer: printer(op, text or name, index, value, format).
typedef int32_t (*DumpPrinter)(int32_t op, const char* text, int32_t index, intptr_t value,
                               const char* format);

enum { DiagMessageSize = 256 };

// Until DiagInitialize, a fatal report still ends the program with a failure code.
struct DiagnosticsState {
    int32_t fatalErrorCode = 255;
    int32_t diagnosticsLevel{};
    DiagAlertHandler alertHandler{};   // null before DiagInitialize
    char diagnosticMessage[DiagMessageSize]{};
    int32_t terminating{};
    KtAlertHook alertHook{};
    KtPrintHook printHook{};
};
extern DiagnosticsState Diagnostics;

void KtSetHostHooks(KtExitRegistrar exitRegistrar, KtAlertHook alertHook, DumpPrinter dumpPrinter,
                    KtPrintHook printHook);
void DiagInitialize(int32_t fatalExitCode, int32_t diagnosticsLevel, DiagAlertHandler handler);
void DiagShutdown();
void DiagDump();

int32_t DiagAlert(int32_t kind, const char* format, ...) KT_PRINTF(2, 3);
int32_t DiagTerminating();
[[noreturn]] void DiagAssertFailed(const char* expression, const char* file, int line);
void DiagError(const char* format, ...) KT_PRINTF(1, 2);
void DiagWarning(const char* format, ...) KT_PRINTF(1, 2);
void DiagQuery(const char* format, ...) KT_PRINTF(1, 2);
void DiagFatal(const char* format, ...) KT_PRINTF(1, 2);
int32_t DiagDefaultAlert(int32_t kind, const char* text);

void AlertShow(int32_t kind, const char* title, const char* text);
int32_t AlertAsk(int32_t kind, const char* title, const char* text);
int32_t PrintText(const char* format, ...) KT_PRINTF(1, 2);

// Where a fatal report continues. The default is the standard library's exit,
// so the exit handlers run; tests may route it elsewhere. Whatever the routine
// does, a fatal report never returns into the code that made it.
typedef void (*DiagExitFunction)(int status);
void DiagSetExitPoint(DiagExitFunction exitFunction);

#define KT_ASSERT(expression) \
    ((expression) ? (void)0 : DiagAssertFailed(#expression, __FILE__, __LINE__))
