// Small path helpers shared by the file services' own sources.
#pragma once

#include <cstddef>

bool FiIsSeparator(char c);
bool FiHasDrive(const char* path);
// Characters of the path's root: "C:\" 3, "C:" 2, "\\" 2, "/" 1, relative 0.
size_t FiRootLength(const char* path);
