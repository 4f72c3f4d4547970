// Scroll bars (being filled in): no bars are made yet.
#include "platform/scroll_bar.h"

#include "platform/widget_internal.h"
#include "platform/window.h"

void SbResetState() {}
void SbFreeSkins() {}
// Nothing repeats, so it reports false.
bool SbRepeatService(uint32_t) { return false; }
void SbForget(Window*) {}

void WgSetVScrollBitmaps(Surface*, Surface*, Surface*, Surface*) {}
void WgSetHScrollBitmaps(Surface*, Surface*, Surface*, Surface*) {}
// No bar is made, so the other calls have no bar to act on.
Window* SbCreate(Window*, const Rect*, int32_t, int32_t) { return nullptr; }
void SbSetRange(Window*, int32_t, int32_t) {}
void SbSetPosition(Window*, int32_t) {}
void SbDraw(Window*, int32_t, int) {}
void SbSetPartPressed(Window*, int32_t, int, int) {}
// Every message goes to the default window procedure, so a scroll bar window acts as a plain
// window.
intptr_t SbProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(window, message, p1, p2);
}
