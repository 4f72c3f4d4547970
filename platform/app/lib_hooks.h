// The desktop system's hooks for the support libraries: their alerts shown
// in a system message box, and their print lines shown as one ("Debug
// message"). The sound services hand them to the libraries when they
// configure them.
#pragma once

#include <cstdint>

// Returns 1 for OK or Yes, 0 for No; when no box can be shown the program
// cannot ask anyone, so it ends.
int32_t WinAlertHook(int32_t kind, const char* title, const char* text, int32_t ask);
// Returns the length of the text.
int32_t WinPrintHook(const char* text);
