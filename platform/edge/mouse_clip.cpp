/*
 * Swaps the mouse clip. A given clip is cut to the screen before it replaces current, while a null
 * clip only reports the remembered one. Only x1 and y1 below 0 and x2 and y2 beyond the screen are
 * cut.
 */
#include "platform/edge/mouse_clip.h"

#include "platform/display/display.h"

Rect* MsExchangeClip(Rect* current, Rect* remembered, Rect* previous, const Rect* clip) {
    Rect replaced = *remembered;
    if (clip) {
        replaced = *current;
        Rect c = *clip;
        if (c.x1 < 0) c.x1 = 0;
        if (c.y1 < 0) c.y1 = 0;
        if (c.x2 > ScreenWidth - 1) c.x2 = ScreenWidth - 1;
        if (c.y2 > ScreenHeight - 1) c.y2 = ScreenHeight - 1;
        *remembered = replaced;
        *current = c;
    }
    if (previous) *previous = replaced;
    return previous;
}
