// How the host program sets up the bundle and compression library. The
// desktop program uses the defaults: memory from the support library's
// tagged allocator, no traces, errors printed through the diagnostics and
// 15 codec slots. The DOS program gives its own memory and message routines
// and asks for the DOS build's behaviour: 100 codec slots, bundle
// directories searched when the bundling layer is pushed, and the library's
// trace texts.
#pragma once

#include <cstdint>

#include "platform/kestel/source/diagn.h"

struct TrevloxHost {
    int32_t dosBuild;
    void* (*allocate)(uint32_t size, const char* file, int32_t line);
    void (*release)(void* pointer, const char* file, int32_t line);
    void (*trace)(const char* text);   // null: traces are silent
    void (*error)(const char* text);   // null: errors are silent
    // Ends the program. When null, or when it returns, the report goes to the
    // support library's DiagFatal and the failing operation returns failure.
    void (*fatal)(const char* text);
};

extern TrevloxHost TrevloxConfig;

// Null puts the desktop defaults back. Call before the layers are pushed.
void TrevloxConfigure(const TrevloxHost* host);

void* TrevloxAlloc(uint32_t size, const char* file, int32_t line);
void TrevloxFree(void* pointer, const char* file, int32_t line);
void TrevloxTrace(const char* format, ...) KT_PRINTF(1, 2);
void TrevloxError(const char* format, ...) KT_PRINTF(1, 2);
void TrevloxFatal(const char* format, ...) KT_PRINTF(1, 2);

#define TV_ALLOC(size) TrevloxAlloc((size), __FILE__, __LINE__)
#define TV_FREE(pointer) TrevloxFree((pointer), __FILE__, __LINE__)
