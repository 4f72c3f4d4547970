// Module entries that the platform start-up calls in its fixed order and
// whose modules are still to come: palette effects, fonts, window manager,
// widgets and menus. Each entry returns 0 until its module fills it; when a
// module arrives, its header takes over the declarations and its lines here
// and in pending_modules.cpp go away.
#pragma once

#include "platform/font.h"
#include "platform/palette_effects.h"
#include "platform/widget.h"
int MnInitialize();
int MnShutdown();

// The in-game message box that the system message box uses while the
// platform runs: (title, text, labels, label count) -> the 1-based label
// chosen, or 0 when it cannot show. Returns 0 until the dialogs exist.
int SysInGameMessageBox(const char* title, const char* text, const char* const* labels, int count);
