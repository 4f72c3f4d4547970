// The sound services' configuration of the support library and the file
// layers: the settings record handed to the support library, the host hooks
// the desktop program gives it, and the push of the file layers.
#pragma once

#include <cstdint>

#include "platform/kestel/source/diagn.h"
#include "platform/kestel/source/mem.h"

struct LibSettings {
    KtExitRegistrar exitRegistrar;
    KtAlertHook alertHook;
    DumpPrinter dumpPrinter;
    KtPrintHook printHook;
    int32_t fatalErrorCode;
    int32_t diagnosticsLevel;
    DiagAlertHandler alertHandler;   // null: the default handler
    int32_t useMemModule;
    KtAllocFunction memAlloc;
    KtReallocFunction memRealloc;
    KtFreeFunction memFree;
    int32_t memFills;
    int32_t readOnlyAllowed;
    int32_t memPools;
    int32_t mustUsePools;
    int32_t poolCounts[MAX_POOL_SIZES];
    int32_t configured;
};

// Starts as the desktop program's record: WinAlertHook and WinPrintHook
// (platform/app/lib_hooks.h), the
// standard library's exit registration and allocator, no dump printer, exit
// code 255, level 3, checking on, fills and pools off.
extern LibSettings LibSettingsRecord;

// Hands the record to the support library, once.
void LibConfigure();
int32_t LibIsConfigured();
// The C File Layer alone, then the bundling layer and the compression layer
// when asked; the result of the last call made.
int32_t LibPushFileLayers(int32_t compression, int32_t bundling);
