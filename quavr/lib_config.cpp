/*
 * Holds the settings record and hands it to the support library once: a fresh reset, then host
 * hooks, diagnostics and memory setup, in that order, before marking it configured.
 * LibPushFileLayers starts the base file layer and can add bundling and compression layers on top.
 */
#include "quavr/lib_config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/app/lib_hooks.h"
#include "platform/kestel/source/kestel_reset.h"
#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/bndlemgr.h"
#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/cmprsmgr.h"

// Adapts std::atexit to the registrar's signature.
static int RegisterAtExit(void (*handler)()) { return std::atexit(handler); }

// The initialiser is positional, so it must follow the field order of LibSettings.
LibSettings LibSettingsRecord = {
    RegisterAtExit, WinAlertHook, nullptr, WinPrintHook,
    255,            3,            nullptr,
    1,              std::malloc,  std::realloc, std::free,
    0,              1,            0,            0,
    {0},            0,
};

void LibConfigure() {
    LibSettings& s = LibSettingsRecord;
    // Later calls do nothing, so changing the record after the first call has no effect.
    if (s.configured) return;
    KestelReset();   // the support library starts as in a fresh process
    KtSetHostHooks(s.exitRegistrar, s.alertHook, s.dumpPrinter, s.printHook);
    DiagInitialize(s.fatalErrorCode, s.diagnosticsLevel, s.alertHandler);
    kt_MemInit(s.useMemModule, s.memAlloc, s.memRealloc, s.memFree, s.memFills, s.readOnlyAllowed,
               s.memPools, s.mustUsePools, s.poolCounts);
    s.configured = 1;
}

int32_t LibIsConfigured() { return LibSettingsRecord.configured; }

int32_t LibPushFileLayers(int32_t compression, int32_t bundling) {
    int32_t result = CbInitialize();
    // Bundling is pushed before compression, so compression ends up on top.
    if (bundling) result = CbPushLayer(&BundlingLayer);
    if (compression) result = CbPushLayer(&CompressionLayer);
    return result;
}
