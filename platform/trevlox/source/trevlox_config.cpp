#include "platform/trevlox/source/trevlox_config.h"

#include <cstdarg>
#include <cstdio>

#include "platform/kestel/source/mem.h"

// The desktop program's library prints its errors through the diagnostics.
static void DiagnosticsError(const char* text) { DiagError("%s", text); }

static const TrevloxHost DesktopHost = {0, kt_MemAlloc, kt_MemFree, nullptr, DiagnosticsError, nullptr};

// Off the trevlox reset list: the host hands its settings over
// (TrevloxConfigure) before the layers are pushed, and the start must find them.
TrevloxHost TrevloxConfig = DesktopHost;

void TrevloxConfigure(const TrevloxHost* host) {
    TrevloxConfig = host ? *host : DesktopHost;
    if (!TrevloxConfig.allocate || !TrevloxConfig.release) {
        TrevloxConfig.allocate = kt_MemAlloc;
        TrevloxConfig.release = kt_MemFree;
    }
}

void* TrevloxAlloc(uint32_t size, const char* file, int32_t line) {
    return TrevloxConfig.allocate(size, file, line);
}

void TrevloxFree(void* pointer, const char* file, int32_t line) {
    TrevloxConfig.release(pointer, file, line);
}

// Formats a report and hands it to the host's routine; nothing is formatted
// for a routine the host left out.
static void Deliver(void (*sink)(const char* text), const char* format, va_list arguments) {
    if (!sink) return;
    char text[256];
    std::vsnprintf(text, sizeof text, format, arguments);
    sink(text);
}

// The host's fatal routine first; when it returns (or there is none), the
// support library's fatal report.
static void ReportFatal(const char* text) {
    if (TrevloxConfig.fatal) TrevloxConfig.fatal(text);
    DiagFatal("%s", text);
}

void TrevloxTrace(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Deliver(TrevloxConfig.trace, format, arguments);
    va_end(arguments);
}

void TrevloxError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Deliver(TrevloxConfig.error, format, arguments);
    va_end(arguments);
}

void TrevloxFatal(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Deliver(ReportFatal, format, arguments);
    va_end(arguments);
}
