/*
 * Keeps a fixed table of registered modules and runs their shutdown hooks, either for the names
 * that share a prefix or for all of them from the exit handler. When a diagnostic is ending the
 * process, the exit handler first writes a dump: every live tracked memory block with their total,
 * then a starred section for each module that has a dump hook and whose section the printer
 * accepts. All dump output goes through one printer callback. DumpBegin must return nonzero before
 * any other dump call prints, and a printf that the printer answers with zero silences the rest of
 * the dump.
 */
#include "platform/kestel/source/module.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/kestel/source/kestel_reset.h"
#include "platform/kestel/source/mem.h"

// Off the kestel reset list: modules registered from outside, whose
// shutdowns must run. The exit handler shuts each down (last first) and
// clears its row, so it leaves the table as a fresh process holds it.
KestelModule ModuleTable[MAX_MODULES];
// Count of used rows. Rows stay in order of first registration, and registering again keeps a
// module's place.
int32_t numModules;

static DumpPrinter Printer;
static int32_t DumpActive;
// The bytes of the blocks the fatal dump lists, summed as it lists them.
static int32_t MemoryTotal;

// The registry's own records (the dump printer and its summing), for KestelReset.
static const KestelStateRecord ModuleRecords[] = {KESTEL_RECORD(Printer), KESTEL_RECORD(DumpActive),
                                                  KESTEL_RECORD(MemoryTotal)};
const KestelModuleReset ModuleStateRecords = KESTEL_MODULE(ModuleRecords, "modules");

// snprintf always terminates, so longer text is cut to fieldSize-1 characters, and a null text
// gives an empty field.
static void CopyCut(char* field, size_t fieldSize, const char* text) {
    std::snprintf(field, fieldSize, "%s", text ? text : "");
}

int32_t ModuleRegister(const char* name, const char* time, const char* date,
                       ModuleShutdownFunction shutdown, ModuleDumpFunction dump,
                       ModuleControlFunction control) {
    // The name is cut before the lookup, so two names that agree in their first 63 characters
    // share one row.
    char key[sizeof ModuleTable[0].name];
    CopyCut(key, sizeof key, name);
    int32_t index = 0;
    while (index < numModules && std::strcmp(ModuleTable[index].name, key) != 0) index++;
    if (index == numModules) {
        if (numModules >= MAX_MODULES) DiagAssertFailed("numModules<MAX_MODULES", __FILE__, __LINE__);
        numModules++;
    }
    KestelModule& module = ModuleTable[index];
    std::memcpy(module.name, key, sizeof key);
    CopyCut(module.time, sizeof module.time, time);
    CopyCut(module.date, sizeof module.date, date);
    module.shutdown = shutdown;
    module.dump = dump;
    module.control = control;
    // Returns the count, not the row used: re-registering the first of three modules returns 3.
    return numModules;
}

// Walks from the last registered to the first. An empty prefix matches every row because strncmp
// of length 0 returns 0. Rows stay in the table with null hooks and "shutdown" stamps, so the exit
// handler calls no hook twice and ModuleRegister with the same name reuses the row.
void ModuleShutdownAll(const char* prefix) {
    size_t length = std::strlen(prefix);
    for (int32_t index = numModules - 1; index >= 0; index--) {
        KestelModule& module = ModuleTable[index];
        if (std::strncmp(module.name, prefix, length) != 0) continue;
        if (module.shutdown) module.shutdown();
        CopyCut(module.time, sizeof module.time, "shutdown");
        CopyCut(module.date, sizeof module.date, "shutdown");
        module.shutdown = nullptr;
        module.dump = nullptr;
        module.control = nullptr;
    }
}

// Callback for kt_MemForEachBlock. %8.8s prints exactly the 8 tag characters, which are not
// terminated, and each size adds to the total printed under the list.
static void PrintBlock(void* data, uint32_t size, const char* tag, int32_t line) {
    DumpPrintf("%8.8s.C  %5d  %8u  %p\n", tag, line, size, data);
    MemoryTotal += static_cast<int32_t>(size);
}

static void PrintStars() {
    char stars[81];
    std::memset(stars, '*', 80);
    stars[80] = 0;
    DumpPrintf("%s\n", stars);
}

void KtExitHandler() {
    int32_t terminating = DiagTerminating();
    if (terminating) {
        DumpBegin();
        DumpPrintf("\nAll allocated memory blocks\n");
        DumpPrintf("===========================\n");
        DumpPrintf("file        line   size      ptr\n");
        DumpPrintf("----------  -----  --------  --------\n");
        // Cleared before the walk because PrintBlock only adds to it.
        MemoryTotal = 0;
        kt_MemForEachBlock(PrintBlock, __FILE__, __LINE__);
        DumpPrintf("                   --------\n");
        DumpPrintf("                   %8d\n", MemoryTotal);
        DumpPrintf("\n");
    }
    while (numModules > 0) {
        // The row is copied before it is reset, so its name and hooks are still usable below. Each
        // module's dump runs before its own shutdown.
        KestelModule module = ModuleTable[--numModules];
        ResetRecordAndPadding(ModuleTable[numModules]);
        if (terminating && module.dump && DumpSection(module.name)) {
            PrintStars();
            DumpPrintf("  Module: %s  (%s %s)\n", module.name, module.date, module.time);
            PrintStars();
            DumpPrintf("\n");
            module.dump();
            DumpPrintf("\n");
            PrintStars();
            DumpPrintf("\n");
        }
        if (module.shutdown) module.shutdown();
    }
    if (terminating) DumpEnd();
}

// Clears DumpActive so that a new printer starts with DumpBegin, even if a dump was under way.
void DumpSetPrinter(DumpPrinter printer) {
    Printer = printer;
    DumpActive = 0;
}

int32_t DumpBegin() {
    // While a dump is active this returns at once, without a second begin call to the printer.
    if (!Printer || DumpActive) return DumpActive;
    DumpActive = Printer(DumpOpBegin, nullptr, 0, 0, nullptr);
    return DumpActive;
}

int32_t DumpSection(const char* name) {
    if (!Printer || !DumpActive) return 0;
    return Printer(DumpOpSection, name, 0, 0, nullptr) ? 1 : 0;
}

int32_t DumpPrintf(const char* format, ...) {
    if (!Printer || !DumpActive) return 0;
    char text[DiagMessageSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // The printer's answer becomes DumpActive. A zero makes later calls return 0 and keeps DumpEnd
    // from sending the end call.
    DumpActive = Printer(DumpOpPrintf, text, 0, 0, nullptr);
    return DumpActive;
}

int32_t DumpValue(const char* name, intptr_t value, const char* format) {
    if (!Printer || !DumpActive) return 0;
    return Printer(DumpOpValue, name, 0, value, format);
}

int32_t DumpElement(const char* name, int32_t index, intptr_t value, const char* format) {
    if (!Printer || !DumpActive) return 0;
    return Printer(DumpOpElement, name, index, value, format);
}

// Always returns 0. It sends the end call only to a dump that is still active.
int32_t DumpEnd() {
    if (!Printer || !DumpActive) return 0;
    Printer(DumpOpEnd, nullptr, 0, 0, nullptr);
    DumpActive = 0;
    return 0;
}
