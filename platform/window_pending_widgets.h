// The widgets and menus the window manager creates for windows that ask for
// them now live in their own headers; this header only forwards to them for
// files that still include it.
#pragma once

#include "platform/button.h"
#include "platform/menu.h"
#include "platform/scroll_bar.h"
