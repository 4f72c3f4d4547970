// Test hooks for the support library: every alert and printed line is kept,
// questions get a scripted answer, and a fatal exit can be trapped through
// the headless host instead of ending the test process.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/kestel/source/diagn.h"
#include "platform/kestel/source/mem.h"
#include "platform/kestel/source/module.h"

struct CapturedAlert {
    int kind;
    std::string title;
    std::string text;
    int ask;
};

inline std::vector<CapturedAlert> CapturedAlerts;
inline std::vector<std::string> CapturedPrints;
inline int ScriptedAnswer = 0;   // what a question is answered

inline int32_t CaptureAlert(int32_t kind, const char* title, const char* text, int32_t ask) {
    CapturedAlerts.push_back({kind, title, text, ask});
    // Death tests read the fatal box from standard error.
    std::fprintf(stderr, "[alert %d] %s: %s\n", kind, title, text);
    return ask ? ScriptedAnswer : 1;
}

inline int32_t CapturePrint(const char* text) {
    CapturedPrints.push_back(text);
    std::fprintf(stderr, "[print] %s\n", text);
    return static_cast<int32_t>(CapturedPrints.back().size());
}

// Diagnostics at the given level with the capturing hooks, and tracked memory
// over the standard library. No exit handler is registered.
inline void ConfigureCapture(int level, int fatalCode = 255) {
    CapturedAlerts.clear();
    CapturedPrints.clear();
    ScriptedAnswer = 0;
    numModules = 0;
    KtSetHostHooks(nullptr, CaptureAlert, nullptr, CapturePrint);
    DiagInitialize(fatalCode, level, nullptr);
    int32_t pools[MAX_POOL_SIZES] = {0};
    kt_MemInit(1, std::malloc, std::realloc, std::free, 0, 1, 0, 0, pools);
}

// Runs fn with the fatal exit routed through the trappable host exit.
// Returns the exit status, or -1 when fn returned normally.
template <typename Fn>
int RunExpectingExit(Fn fn) {
    DiagSetExitPoint([](int status) { HostExit(status); });
    int status = -1;
    int exited = HlRunTrapped([](void* user) { (*static_cast<Fn*>(user))(); }, &fn, &status);
    DiagSetExitPoint(nullptr);
    return exited ? status : -1;
}

// A dump printer that keeps every call as one line of text.
inline std::vector<std::string> DumpLines;
inline int DumpWantsSections = 1;

inline int32_t CaptureDump(int32_t op, const char* text, int32_t index, intptr_t value, const char* format) {
    char line[512];
    switch (op) {
    case DumpOpBegin:
        DumpLines.push_back("<begin>");
        return 1;
    case DumpOpSection:
        DumpLines.push_back(std::string("<section ") + text + ">");
        return DumpWantsSections;
    case DumpOpPrintf:
        DumpLines.push_back(text);
        return 1;
    case DumpOpValue:
    case DumpOpElement: {
        char shown[300];
        std::string f = format ? format : "";
        if (f == "%p")
            std::snprintf(shown, sizeof shown, "%s", value ? "ptr" : "null");
        else if (f == "%s")
            std::snprintf(shown, sizeof shown, "%s", reinterpret_cast<const char*>(value));
        else if (!f.empty())
            std::snprintf(shown, sizeof shown, f.c_str(), static_cast<int>(value));
        else
            shown[0] = 0;
        std::snprintf(line, sizeof line, "%s[%d]=%s", text, op == DumpOpValue ? -2 : index, shown);
        DumpLines.push_back(line);
        return 1;
    }
    case DumpOpEnd:
        DumpLines.push_back("<end>");
        return 0;
    }
    return 0;
}
