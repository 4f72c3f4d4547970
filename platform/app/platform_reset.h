// The platform's state as a whole: every module's records back to what a
// fresh process holds, the portable platform's and then the edge's. Each
// edge runs it first thing in its SysInitialize, before any module starts,
// so a platform started twice in one process starts as a fresh one.
//
// Each module names its own records (address, size, name) in a list kept in
// its own file, beside the records it holds in its anonymous namespace; the
// platform's one list (PlatformModuleResets) names every module's list, and
// the edge's list (EdgeModuleResets, defined by each edge as it defines
// EdgeTraits) names the edge's modules' and those of what both edges share.
// Kept off the lists, each with a comment at the record: what callers hand
// over before the start (the sound entries, the sound library's readiness
// hook), what a module's own start must still find to free (the heap's
// reservation and descriptors), tables computed once at the start, and
// holders of owned memory that are not plain data (the built-in font's
// copy, which the fonts' start rebuilds).
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/base/reset_record.h"

// One record: the routine that puts it back to its start (it neither reads
// nor frees what the record held), the record and its name.
struct PlatformStateRecord {
    void (*reset)();
    void* state;
    size_t size;
    const char* record;
};

// One module's records, and the file that holds them.
struct PlatformModuleReset {
    const char* module;
    const PlatformStateRecord* records;
    int count;
    const char* file;
};

// Every module, in the order PlatformReset resets them.
extern const PlatformModuleReset* const PlatformModuleResets[];
extern const int PlatformModuleResetCount;
// The edge's modules, in the order PlatformReset resets them after the
// portable platform's: every edge defines this list.
extern const PlatformModuleReset* const EdgeModuleResets[];
extern const int EdgeModuleResetCount;

// Every record of every module on the list back to its start.
void PlatformReset();

// A record back to its start, padding included; a table element by element.
template <typename Record>
void PlatformFresh(Record& record) {
    if constexpr (std::is_array_v<Record>) {
        for (auto& element : record) PlatformFresh(element);
    } else {
        ResetRecordAndPadding(record);
    }
}
template <auto& Record>
void PlatformRecordFresh() {
    PlatformFresh(Record);
}

// A record named once, for its address, size and name, with its reset.
#define PLATFORM_RECORD(record) {PLATFORM_RECORD_FIELDS(record)}
// The same fields without the braces: for the lists of the layers above,
// whose rows name a module before them.
#define PLATFORM_RECORD_FIELDS(record) PlatformRecordFresh<record>, &record, sizeof record, #record
#define PLATFORM_RECORD_RESET(record, fresh) {fresh, &record, sizeof record, #record}
#define PLATFORM_MODULE(records, name) {name, records, int(sizeof records / sizeof records[0]), __FILE__}
#define PLATFORM_MODULE_COUNT(modules) int(sizeof modules / sizeof modules[0])

// Each module's list, in its own file.
extern const PlatformModuleReset AppStateRecords, PaletteEffectsStateRecords, FileStateRecords,
    FileSearchStateRecords, FontStateRecords, IniStateRecords, ResourceStateRecords, MenuStateRecords, InputBoxStateRecords,
    MessageBoxStateRecords, WindowTreeStateRecords, WindowInputStateRecords, WindowMessageStateRecords,
    WindowUpdateStateRecords, WindowFreedStateRecords, WidgetStateRecords, ScrollBarStateRecords,
    TextEntryStateRecords, WaveOutStateRecords, HeapStateRecords;
