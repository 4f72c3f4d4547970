// Stand-ins for the menus until their module exists: no menus.
#include "platform/window_pending_widgets.h"

#include "platform/window.h"

Window* MnCreate(Window*, const Rect*, int32_t) { return nullptr; }
void MnActivate(Window*) {}
Window* MnReleaseTarget(Window*) { return nullptr; }
