// Memory hooks, messages and the exit-handler table.
#include "dos/zib.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dospc/pc.h"

namespace {

// Off the platform's reset list: the exit handlers and the output table
// belong to the program's run, not to a start of the platform (ZibReset is
// the program's start).
struct ZibState {
    ZibAllocFn allocate;
    ZibFreeFn release;
    const ZibOutput* output;
    char message[ZibMessageBytes];
    ZibExitHandler handlers[ZibExitSlots];
    int count;          // handlers stored
    int registrations;  // ZibAtExit calls
};
ZibState g;

void RunExitHandlers() {
    const int count = g.count < ZibExitSlots ? g.count : ZibExitSlots;
    g.count = ZibExitSlots;   // no later registration succeeds
    for (int i = count - 1; i >= 0; i--)
        if (g.handlers[i]) g.handlers[i]();
}

void Format(const char* format, va_list args) { std::vsnprintf(g.message, sizeof g.message, format, args); }

}  // namespace

void ZibSetMemory(ZibAllocFn allocate, ZibFreeFn release) {
    g.allocate = allocate;
    g.release = release;
}

void* ZibMalloc(size_t size) { return g.allocate ? g.allocate(size) : nullptr; }

void ZibFree(void* block) {
    if (g.release) g.release(block);
}

void ZibTrace(const char* format, ...) {
    if (g.output && g.output->trace) {
        va_list args;
        va_start(args, format);
        Format(format, args);
        va_end(args);
        g.output->trace(g.message);
    }
    g.message[0] = 0;
}

void ZibError(const char* format, ...) {
    if (g.output && g.output->error) {
        va_list args;
        va_start(args, format);
        Format(format, args);
        va_end(args);
        g.output->error(g.message);
    }
    g.message[0] = 0;
}

// The text stays in the buffer: ZibFlushMessage, an exit handler, prints
// it as the program ends. Without a table the program still ends, with a
// non-zero code.
void ZibFatal(const char* format, ...) {
    if (g.output && g.output->finalPrint) {
        va_list args;
        va_start(args, format);
        Format(format, args);
        va_end(args);
    }
    PcExit(g.output ? g.output->exitCode : 1);
}

const char* ZibMessage() { return g.message; }

void ZibInitialize(const ZibOutput* output) {
    g.message[0] = 0;
    g.output = output;
    ZibAtExit(ZibFlushMessage);
}

void ZibFlushMessage() {
    if (g.message[0] && g.output && g.output->finalPrint) g.output->finalPrint(g.message);
}

const ZibOutput* ZibSetOutput(const ZibOutput* output) {
    const ZibOutput* previous = g.output;
    g.output = output;
    return previous;
}

const ZibOutput* ZibGetOutput() { return g.output; }

int ZibAtExit(ZibExitHandler handler) {
    if (++g.registrations >= ZibExitSlots) ZibFatal("ZibAtExit: Too many registered atexit()'s\n");
    PcSetExitHook(RunExitHandlers);
    if (g.count >= ZibExitSlots) return -1;
    g.handlers[g.count++] = handler;
    return 0;
}

int ZibAtExitCount() { return g.registrations; }

void ZibReset() { g = {}; }
