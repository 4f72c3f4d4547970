#include "platform/trevlox/source/trevlox_config.h"

#include <cstdarg>
#include <cstdio>

#include "platform/kestel/source/mem.h"

// The desktop program's library prints its errors through the diagnostics.
static void DiagnosticsError(const char* text) { DiagError("%s", text); }

static const TrevloxHost DesktopHost = {0, kt_MemAlloc, kt_MemFree, nullptr, DiagnosticsError, nullptr};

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

void TrevloxTrace(const char* format, ...) {
    if (!TrevloxConfig.trace) return;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    TrevloxConfig.trace(text);
}

void TrevloxError(const char* format, ...) {
    if (!TrevloxConfig.error) return;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    TrevloxConfig.error(text);
}

void TrevloxFatal(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (TrevloxConfig.fatal) TrevloxConfig.fatal(text);
    DiagFatal("%s", text);
}
