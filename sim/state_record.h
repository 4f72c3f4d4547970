// Module state in one place. Every module of the simulation keeps its
// mutable state in one record whose initial values are written once, as
// default member initializers. The names the rest of the game uses
// (GameYear, HellCells ...) are references into the records, so code reads
// as before. A module's reset puts a fresh record in place with
// ResetRecord; SimReset (sim/sim_reset.h) calls every module's reset from
// one list.
#pragma once

#include <new>
#include <type_traits>

// Value-initialises the record in place: padding and fields without an
// initializer become zero, the others take their initializers. In place,
// because some records are far too large for a temporary on the stack.
template <typename Record>
void ResetRecord(Record& record) {
    static_assert(std::is_trivially_destructible_v<Record>, "a state record holds plain data");
    ::new (static_cast<void*>(&record)) Record();
}
