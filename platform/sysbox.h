// Fatal errors and system boxes: the platform's voice when something goes
// wrong, or when a question must be asked outside the game's own windows.
#pragma once

#include <cstdint>

enum SysBoxButton { SbOk = 1, SbYes = 2, SbNo = 4, SbCancel = 8, SbRetry = 16 };

void FatalError(const char* title, const char* format, int fatal, ...);
int WarningBox(const char* title, const char* format, ...);
int SysMessageBox(const char* title, const char* format, int buttons, ...);
[[noreturn]] void ExceptionReport(int32_t code);
void RunProgram(const char* commandLine, int exitFlag);
int McLock(const void* address, uint32_t size);
int McUnlock(const void* address, uint32_t size);
