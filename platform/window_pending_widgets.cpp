// Stand-ins for the widgets and menus until their module exists: a bare
// bitmap button (created, drawn into its parent's surface, flipped by a left
// press, freeing its bitmap), and no scroll bars and no menus.
#include "platform/window_pending_widgets.h"

#include "platform/display.h"
#include "platform/window.h"

namespace {

const uint32_t ButtonFlags = 0x2C08;   // no surface, not painted, no focus
const int32_t ButtonWordsSize = 24;
const int32_t StyleBitmap = 4;
const int32_t StyleToggle = 128;

intptr_t ButtonProc(Window* button, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgLButtonDown: {
        intptr_t state = WnGetWord(button, BtWordState);
        int pressed = !(WnGetWord(button, BtWordStyle) & StyleToggle) || !(state & BtStatePressed);
        state = pressed ? (state | BtStatePressed) : (state & ~intptr_t(BtStatePressed));
        WnSetWord(button, BtWordState, state);
        BtDraw(button, int32_t(state | 3));
        WnPostEvent(button->parent, button, MsgButtonPressed, WnGetWord(button, BtWordId), pressed);
        return 0;
    }
    case MsgDestroy:
        DiFreeSurface(reinterpret_cast<Surface*>(WnGetWord(button, BtWordBitmap)));
        WnSetWord(button, BtWordBitmap, 0);
        break;
    default:
        break;
    }
    return WnDefaultProc(button, message, p1, p2);
}

}  // namespace

Window* BtCreateBitmap(Window* parent, const Rect* rect, int32_t id, int32_t style, Surface* bitmap) {
    if (!(style & StyleBitmap) || !bitmap) return nullptr;
    Rect place = {0, (bitmap->width >> 1) - 1, 0, bitmap->height - 1};
    if (rect) {
        place = *rect;
        place.x2 = place.x1 + ((rect->x2 - rect->x1 + 1) >> 1) - 1;
    }
    Window* button = WnCreate(parent, &place, ButtonProc, ButtonFlags, ButtonWordsSize);
    if (!button) return nullptr;
    WnSetWord(button, BtWordId, id);
    WnSetWord(button, BtWordStyle, style);
    WnSetWord(button, BtWordBitmap, reinterpret_cast<intptr_t>(bitmap));
    BtDraw(button, 1);
    WnShow(button, 1);
    return button;
}

void BtDraw(Window* button, int32_t bits) {
    if (!button || !button->parent) return;
    Surface* bitmap = reinterpret_cast<Surface*>(WnGetWord(button, BtWordBitmap));
    Window* target = button->parent;
    if (!bitmap) return;
    int32_t frameWidth = bitmap->width >> 1;
    Rect area = {button->rect.x1, button->rect.x1 + frameWidth - 1, button->rect.y1,
                 button->rect.y1 + bitmap->height - 1};
    // Never a null destination: that would draw on the screen itself.
    if ((bits & 1) && target->surface) {
        DiBlit(target->surface, area.x1, area.y1, frameWidth, bitmap->height, bitmap,
               (bits & BtStatePressed) ? frameWidth : 0, 0);
    }
    if ((bits & 2) && WnIsVisible(target)) WnInvalidate(target, &area);
}

Window* SbCreate(Window*, const Rect*, int32_t, int32_t) { return nullptr; }
Window* MnCreate(Window*, const Rect*, int32_t) { return nullptr; }
void MnActivate(Window*) {}
Window* MnReleaseTarget(Window*) { return nullptr; }
