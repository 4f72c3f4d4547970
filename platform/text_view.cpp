// Text views (being filled in): no views are made yet.
#include "platform/text_view.h"

#include "platform/window.h"

Window* TvCreate(Window*, const Rect*, int32_t, int32_t, uint32_t, int, int, int, int32_t) { return nullptr; }
intptr_t TvProc(Window* view, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(view, message, p1, p2);
}
