// The mouse's clip rectangle as both edges keep it (MsSetClipRect): each
// edge holds the clip and the one it replaced in its own mouse record.
#pragma once

#include "platform/base/types.h"

// A clip given, cut to the screen, becomes `current` and the clip it
// replaces is remembered; without one nothing changes. `previous` (when
// given) receives the remembered clip, and is returned.
Rect* MsExchangeClip(Rect* current, Rect* remembered, Rect* previous, const Rect* clip);
