// A module's state record put back to its start: value-initialised in
// place, so padding and fields without an initializer become zero and the
// others take their initializers, as in a fresh process. In place, because
// some records are far too large for a temporary on the stack (and some
// hold atomics, which cannot be assigned).
#pragma once

#include <cstring>
#include <new>
#include <type_traits>

template <typename Record>
void ResetRecord(Record& record) {
    static_assert(std::is_trivially_destructible_v<Record>, "a state record holds plain data");
    ::new (static_cast<void*>(&record)) Record();
}

// The same with the padding cleared first: the compiler may leave a
// record's padding as it was, and a fresh process holds zeros there. For
// records a test compares byte by byte with a fresh process.
template <typename Record>
void ResetRecordAndPadding(Record& record) {
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    ResetRecord(record);
}
