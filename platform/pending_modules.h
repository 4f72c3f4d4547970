// Module entries that the platform start-up calls in its fixed order and
// whose modules are still to come: palette effects, fonts, window manager,
// widgets and menus. Each entry returns 0 until its module fills it; when a
// module arrives, its header takes over the declarations and its lines here
// and in pending_modules.cpp go away.
#pragma once

#include "platform/font.h"
#include "platform/palette_effects.h"
#include "platform/widget.h"
#include "platform/menu.h"
// The in-game message box that the system message box uses while the
// platform runs (SysInGameMessageBox).
#include "platform/dialog.h"
