// List boxes (being filled in): no list boxes are made yet.
#include "platform/list_box.h"

#include "platform/window.h"

Window* LbCreate(Window*, const Rect*, int32_t, int32_t, int32_t, uint32_t, int, int) { return nullptr; }
intptr_t LbProc(Window* list, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(list, message, p1, p2);
}
