// Text entries (being filled in): no entries are made yet.
#include "platform/text_entry.h"

#include "platform/widget_internal.h"
#include "platform/window.h"

void TeResetState() {}
void TeBlinkService(uint32_t) {}
void TeForget(Window*) {}

Window* TeCreate(Window*, const Rect*, int32_t, int, int, int, int, int, uint32_t, int32_t) { return nullptr; }
void TeSetFocus(Window*) {}
intptr_t TeProc(Window* entry, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(entry, message, p1, p2);
}
