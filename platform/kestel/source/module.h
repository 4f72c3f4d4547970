// The module registry of the in-house libraries, the exit handler that shuts
// every registered module down (last registered first, after a state dump
// when a fatal report is ending the program) and the dump printing calls.
#pragma once

#include <cstdint>

#include "platform/kestel/source/diagn.h"

enum { MAX_MODULES = 512 };

typedef void (*ModuleShutdownFunction)();
typedef void (*ModuleDumpFunction)();
// A module's control routine (the sound engine's save, restore, pause and
// resume); the registry stores it for its owner and never calls it.
typedef int32_t (*ModuleControlFunction)(int32_t op, void* argument);

struct KestelModule {
    char name[64];    // library:folder:file
    char time[9];     // build time "hh:mm:ss"
    char date[12];    // build date "Mmm dd yyyy"
    ModuleShutdownFunction shutdown;
    ModuleDumpFunction dump;
    ModuleControlFunction control;
};

extern KestelModule ModuleTable[MAX_MODULES];
extern int32_t numModules;

// Returns numModules after the call. The same name replaces its record.
int32_t ModuleRegister(const char* name, const char* time, const char* date,
                       ModuleShutdownFunction shutdown, ModuleDumpFunction dump,
                       ModuleControlFunction control);
void ModuleShutdownAll(const char* prefix);
void KtExitHandler();

// Dump printer operations.
enum { DumpOpBegin = 0, DumpOpSection, DumpOpPrintf, DumpOpValue, DumpOpElement, DumpOpEnd };

void DumpSetPrinter(DumpPrinter printer);
int32_t DumpBegin();
int32_t DumpSection(const char* name);   // 1 when the printer wants the section
int32_t DumpPrintf(const char* format, ...) KT_PRINTF(1, 2);
int32_t DumpValue(const char* name, intptr_t value, const char* format);
int32_t DumpElement(const char* name, int32_t index, intptr_t value, const char* format);
int32_t DumpEnd();

// Registers a module with this source file's build time and date.
#define KT_REGISTER_MODULE(name, shutdown, dump) \
    ModuleRegister(name, __TIME__, __DATE__, shutdown, dump, nullptr)
