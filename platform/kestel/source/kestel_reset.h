// The support library's state as a whole: every module's records back to
// what a fresh process holds. Each module names its own records in a list
// kept in its own file, beside the records; KestelModuleResets names every
// module's list. The library stands below the platform, so the list's
// types are its own; the file library above it (trevlox) uses them too.
//
// KestelReset runs where the sound library configures this one
// (LibConfigure), before the host's hooks are handed over. Kept off the
// lists, each with a comment "Off the kestel reset list" at the record:
// the tracked memory (live blocks and the pool's memory: kt_MemInit starts
// it, kt_MemShutdown gives the pool back), the module table (modules
// registered from outside: the exit handler shuts each down and clears its
// row) and the CRC table (constant once computed).
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/base/reset_record.h"

// One record: the routine that puts it back to its start (it neither reads
// nor frees what the record held), the record and its name.
struct KestelStateRecord {
    void (*reset)();
    void* state;
    size_t size;
    const char* record;
};

// One module's records, and the file that holds them.
struct KestelModuleReset {
    const char* module;
    const KestelStateRecord* records;
    int count;
    const char* file;
};

// Every module, in the order KestelReset resets them.
extern const KestelModuleReset* const KestelModuleResets[];
extern const int KestelModuleResetCount;

// Every record of every module on the list back to its start.
void KestelReset();

// Each module's list, in its own file.
extern const KestelModuleReset DiagnosticsStateRecords, ModuleStateRecords;

// A record back to its start, padding included; a table element by element.
template <typename Record>
void KestelFresh(Record& record) {
    if constexpr (std::is_array_v<Record>) {
        for (auto& element : record) KestelFresh(element);
    } else {
        ResetRecordAndPadding(record);
    }
}
template <auto& Record>
void KestelRecordFresh() {
    KestelFresh(Record);
}

// A record named once, for its address, size and name, with its reset.
#define KESTEL_RECORD(record) {KestelRecordFresh<record>, &record, sizeof record, #record}
#define KESTEL_RECORD_RESET(record, fresh) {fresh, &record, sizeof record, #record}
#define KESTEL_MODULE(records, name) {name, records, int(sizeof records / sizeof records[0]), __FILE__}
