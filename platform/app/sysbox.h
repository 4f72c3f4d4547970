// Fatal errors and system boxes: the platform's voice when something goes
// wrong, or when a question must be asked outside the game's own windows.
#pragma once

#include <cstdint>

enum SysBoxButton { SbOk = 1, SbYes = 2, SbNo = 4, SbCancel = 8, SbRetry = 16 };

// Shows the formatted message; with `fatal` set it adds the paragraph asking
// the user to note the text, shuts the platform down and ends the program
// with exit status 1 (it does not return then). A warning (`fatal` 0)
// returns the length of the text as formatted into the edge's buffer, cut to
// what fits there; the DOS edge shows nothing for it.
int FatalError(const char* title, const char* format, int fatal, ...)
    __attribute__((format(printf, 2, 4)));
// An OK box; returns the host box's answer.
int WarningBox(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Asks with the buttons given as SysBoxButton bits; returns the bit of the
// button chosen, or 0.
int SysMessageBox(const char* title, const char* format, int buttons, ...)
    __attribute__((format(printf, 2, 4)));
[[noreturn]] void ExceptionReport(int32_t code);
// Starts a command line. With exitFlag the platform shuts down and this
// program ends (status 0) once the other one is started.
void RunProgram(const char* commandLine, int exitFlag);
int McLock(const void* address, uint32_t size);
int McUnlock(const void* address, uint32_t size);
