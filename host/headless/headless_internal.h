// The pieces of the headless host, each with the reset that HlReset runs.
#pragma once

#include "host/headless.h"

void HlResetClock();
void HlResetInput();
void HlResetKeys();
void HlResetDisplay();
void HlResetWindows();
void HlResetPointer();
void HlResetBoxes();
void HlResetProcess();
void HlResetAudio();

// Reports a broken expectation through the failure hook.
void HlFail(const char* what);
