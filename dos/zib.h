// The DOS support routines: memory through two hooks, trace, error and
// fatal texts through an output table the program may install, the table
// of exit handlers, and a profiler that counts ticks of the clock chip.
#pragma once

#include <cstddef>
#include <cstdint>

typedef void* (*ZibAllocFn)(size_t size);
typedef void (*ZibFreeFn)(void* block);
typedef void (*ZibTextFn)(const char* text);
typedef void (*ZibExitHandler)();

struct ZibOutput {
    int32_t exitCode;
    ZibTextFn trace;
    ZibTextFn error;
    ZibTextFn finalPrint;
};

enum { ZibMessageBytes = 256, ZibExitSlots = 32 };

void ZibSetMemory(ZibAllocFn allocate, ZibFreeFn release);
void* ZibMalloc(size_t size);
void ZibFree(void* block);

void ZibTrace(const char* format, ...);
void ZibError(const char* format, ...);
[[noreturn]] void ZibFatal(const char* format, ...);
// The text a pending fatal report holds ("" after every trace or error).
const char* ZibMessage();

void ZibInitialize(const ZibOutput* output);
void ZibFlushMessage();
const ZibOutput* ZibSetOutput(const ZibOutput* output);
const ZibOutput* ZibGetOutput();

int ZibAtExit(ZibExitHandler handler);
int ZibAtExitCount();
// Forgets every handler, the registrations and the output table (a
// program's start).
void ZibReset();

// The profiler: resolution 0..4 picks the clock chip's rate code 8, 7, 6,
// 4 or 1. Start -> 1, or 0 when the clock is in use or cannot be set up;
// Stop -> (counted + paused ticks) x 2000 x 2^(rate code - 1).
int ZibProf_Start(int resolution);
void ZibProf_Pause();
void ZibProf_Resume();
uint32_t ZibProf_Stop();
int ZibProfRateCode();
