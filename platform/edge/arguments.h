// Helpers of the program's paths and command line, shared by both edges'
// start-up code.
#pragma once

#include <cstddef>

// Copies text into a buffer of the given size only when it fits whole.
bool ArgCopyWhole(char* destination, size_t capacity, const char* text);
// The text after the last backslash of a path (the whole path without one).
const char* ArgFileName(const char* path);
