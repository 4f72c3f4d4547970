// The DOS keyboard: an interrupt-9 handler reads set-1 scan codes from the
// keyboard controller and queues key events (platform/input/keyboard.h)
// whose key is the scan code without its release bit.
#pragma once

#include <cstdint>

#include "platform/input/keyboard.h"

enum { KbScanCodes = 128 };
// The US layout's character of a scan code, without or with Shift (0 for
// a key that types none).
uint8_t KbScanCharacter(int code, int shifted);
int KbShiftState();
