// Dump helpers: an element of a table, then its named fields.
#pragma once

#include <cstdint>

#include "platform/kestel/source/module.h"

inline void DumpField(const char* name, intptr_t value) { DumpElement(name, -1, value, "%d"); }
inline void DumpPointerField(const char* name, const void* value) {
    DumpElement(name, -1, reinterpret_cast<intptr_t>(value), "%p");
}
