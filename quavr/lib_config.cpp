#include "quavr/lib_config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/bndlemgr.h"
#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/cmprsmgr.h"

static int RegisterAtExit(void (*handler)()) { return std::atexit(handler); }

LibSettings LibSettingsRecord = {
    RegisterAtExit, WinAlertHook, nullptr, WinPrintHook,
    255,            3,            nullptr,
    1,              std::malloc,  std::realloc, std::free,
    0,              1,            0,            0,
    {0},            0,
};

void LibConfigure() {
    LibSettings& s = LibSettingsRecord;
    if (s.configured) return;
    KtSetHostHooks(s.exitRegistrar, s.alertHook, s.dumpPrinter, s.printHook);
    DiagInitialize(s.fatalErrorCode, s.diagnosticsLevel, s.alertHandler);
    kt_MemInit(s.useMemModule, s.memAlloc, s.memRealloc, s.memFree, s.memFills, s.readOnlyAllowed,
               s.memPools, s.mustUsePools, s.poolCounts);
    s.configured = 1;
}

int32_t LibIsConfigured() { return LibSettingsRecord.configured; }

int32_t LibPushFileLayers(int32_t compression, int32_t bundling) {
    int32_t result = CbInitialize();
    if (bundling) result = CbPushLayer(&BundlingLayer);
    if (compression) result = CbPushLayer(&CompressionLayer);
    return result;
}

int32_t WinAlertHook(int32_t, const char* title, const char* text, int32_t ask) {
    // The system's box takes titles of up to 79 characters and texts of 255.
    char shortTitle[80], shortText[256];
    std::snprintf(shortTitle, sizeof shortTitle, "%s", title ? title : "");
    std::snprintf(shortText, sizeof shortText, "%s", text ? text : "");
    int answer = HostMessageBox(shortTitle, shortText, ask ? HostBoxYesNo : HostBoxOk);
    if (answer == HostAnswerOk || answer == HostAnswerYes) return 1;
    if (answer == HostAnswerNo) return 0;
    // The box could not be shown: the program cannot ask anyone, so it ends.
    HostPostQuit(1);
    return 0;
}

int32_t WinPrintHook(const char* text) {
    WinAlertHook(AlertWarning, "Debug message", text, 0);
    return static_cast<int32_t>(std::strlen(text));
}
