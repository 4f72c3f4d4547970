/*
 * Empty entries for the pending modules; each reports success with 0.
 */
#include "platform/pending_modules.h"

int MnInitialize() { return 0; }
int MnShutdown() { return 0; }

int SysInGameMessageBox(const char*, const char*, const char* const*, int) { return 0; }
