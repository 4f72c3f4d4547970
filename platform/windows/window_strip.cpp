// Collapsible windows: the collapse button with the pixels it hides, the
// title rectangle and title text, and collapsing a window into a title strip
// laid out in rows along its parent's client area.
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/windows/window_internal.h"

namespace {

const int32_t CollapseButtonStyle = 132;   // bitmap button that toggles
const int32_t TitleLeft = 20, TitleTop = 4, TitleBottom = 11;
const int32_t StripPadding = 25;
const int MaxStrips = 256;

// Puts the pixels the collapse button hides back into the window's surface.
void PutBackButtonBackground(Window* window) {
    Window* button = window->collapseButton;
    if (!button || !window->buttonBackground || !window->surface) return;
    DiBlit(window->surface, button->rect.x1, button->rect.y1, window->buttonBackground->width,
           window->buttonBackground->height, window->buttonBackground, 0, 0);
}

// Moves the collapse button, keeps the pixels it now covers, shows it
// pressed while the window is collapsed and draws it into the surface.
void PlaceButton(Window* window, int32_t x, int32_t y, int pressed) {
    Window* button = window->collapseButton;
    if (!button) return;
    RectMoveTo(&button->rect, x, y);
    window->collapseButtonRect = button->rect;
    if (window->buttonBackground && window->surface) {
        DiBlit(window->buttonBackground, 0, 0, window->buttonBackground->width, window->buttonBackground->height,
               window->surface, x, y);
    }
    intptr_t state = WnGetWord(button, BtWordState);
    state = pressed ? (state | BtStatePressed) : (state & ~intptr_t(BtStatePressed));
    WnSetWord(button, BtWordState, state);
    BtDraw(button, int32_t(state | 1));
}

bool IsVisibleStrip(const Window* window, const Window* except) {
    return window != except && (window->flags & WfVisible) && window->collapsed;
}

// Where a new strip of that width goes: right of the rightmost strip of the
// first row from the top where it fits before the client area's right edge.
Rect PlaceStrip(Window* parent, Window* window, int32_t width, int32_t height) {
    const Rect& client = parent->clientRect;
    int32_t y = client.y1;
    for (;;) {
        int32_t x = client.x1;
        bool rowUsed = false;
        for (Window* s = parent->firstChild; s; s = s->next) {
            if (!IsVisibleStrip(s, window) || s->rect.y1 != y) continue;
            rowUsed = true;
            if (s->rect.x2 + 1 > x) x = s->rect.x2 + 1;
        }
        if (!rowUsed || x + width - 1 < client.x2) return Rect{x, x + width - 1, y, y + height - 1};
        y += height;
    }
}

void Collapse(Window* window) {
    window->savedFlags = window->flags;
    window->flags = (window->flags & ~uint32_t(WfPinned)) | WfTopGroup;
    window->savedRect = window->rect;
    PutBackButtonBackground(window);

    const int32_t buttonWidth = window->collapseButton ? WnWidth(window->collapseButton) : 0;
    const int32_t width = FtTextWidth(window->text ? window->text : "") + StripPadding + buttonWidth;
    const int32_t height = window->stripHeight;
    PlaceButton(window, width - buttonWidth, 0, 1);

    Rect strip = window->parent ? PlaceStrip(window->parent, window, width, height) : Rect{0, width - 1, 0, height - 1};
    // Collapsed before the move, so that the repaint already confines the
    // window's children to the strip.
    window->collapsed = 1;
    WnMove(window, &strip);
    WnComputeTitleRect(window);
    WnSendMessage(window, window, MsgMinimise, 1, 0);
    WnRaise(window);
}

void Restore(Window* window) {
    const Rect strip = window->rect;
    PutBackButtonBackground(window);
    const int32_t buttonWidth = window->collapseButton ? WnWidth(window->collapseButton) : 0;
    const int32_t fullWidth = window->savedRect.x2 - window->savedRect.x1 + 1;
    PlaceButton(window, fullWidth - buttonWidth, 0, 0);
    window->collapsed = 0;
    WnMove(window, &window->savedRect);
    if (window->parent && WnIsVisible(window)) WnRelayoutStrips(window->parent, strip.x1, strip.y1, window);
    // The visibility stays as it is now: it may have changed while collapsed.
    window->flags = (window->savedFlags & ~uint32_t(WfVisible)) | (window->flags & WfVisible);
    WnComputeTitleRect(window);
    WnSendMessage(window, window, MsgMinimise, 0, 0);
    WnRaise(window);
}

}  // namespace

void WnComputeTitleRect(Window* window) {
    // Without a collapse button the title ends 3 pixels before the window's
    // right edge, in the window's own coordinates.
    int32_t right = window->collapseButton ? window->collapseButton->rect.x1 - 1 : WnWidth(window) - 1 - 3;
    window->titleRect = Rect{TitleLeft, right, TitleTop, TitleBottom};
}

int WnCreateCollapseButton(Window* window) {
    Surface* bitmap = RcLoadBitmap(WnCollapseBitmap, nullptr);
    if (!bitmap) return 0;
    const int32_t half = bitmap->width >> 1;
    const int32_t width = WnWidth(window);
    Rect place = {width - half, width - half + bitmap->width - 1, 0, bitmap->height - 1};
    window->buttonBackground = DiCreateSurface(half, bitmap->height);
    if (!window->buttonBackground) {
        DiFreeSurface(bitmap);
        return 0;
    }
    if (window->surface) DiBlit(window->buttonBackground, 0, 0, half, bitmap->height, window->surface, place.x1, 0);
    Window* button = BtCreateBitmap(window, &place, WnCollapseButtonId, CollapseButtonStyle, bitmap);
    if (!button) {
        DiFreeSurface(bitmap);
        return 0;
    }
    window->collapseButton = button;
    window->collapseButtonRect = button->rect;
    window->stripHeight = WnStripHeight;
    return 1;
}

void WnRelayoutStrips(Window* parent, int32_t x, int32_t y, Window* except) {
    // The strips on the same row further right and on later rows, in row order.
    Window* strips[MaxStrips];
    int count = 0;
    for (Window* s = parent->firstChild; s && count < MaxStrips; s = s->next) {
        if (!IsVisibleStrip(s, except)) continue;
        if ((s->rect.y1 == y && s->rect.x1 > x) || s->rect.y1 > y) strips[count++] = s;
    }
    for (int i = 1; i < count; ++i) {
        Window* s = strips[i];
        int j = i;
        for (; j > 0 && (strips[j - 1]->rect.y1 > s->rect.y1 ||
                         (strips[j - 1]->rect.y1 == s->rect.y1 && strips[j - 1]->rect.x1 > s->rect.x1));
             --j) {
            strips[j] = strips[j - 1];
        }
        strips[j] = s;
    }
    const Rect& client = parent->clientRect;
    int32_t penX = x, penY = y;
    for (int i = 0; i < count; ++i) {
        Window* s = strips[i];
        const int32_t width = WnWidth(s);
        if (penX != client.x1 && penX + width - 1 >= client.x2) {
            penX = client.x1;
            penY += s->stripHeight;
        }
        if (s->rect.x1 != penX || s->rect.y1 != penY) WnMoveTo(s, penX, penY);
        penX += width;
    }
}

void WnStripShown(Window* window, int shown) {
    if (!(window->flags & WfCollapsible)) return;
    if (shown) {
        if (window->collapseButton) {
            BtDraw(window->collapseButton, int32_t(WnGetWord(window->collapseButton, BtWordState) | 3));
        }
    } else if (window->collapsed && window->parent) {
        WnRelayoutStrips(window->parent, window->rect.x1, window->rect.y1, window);
    }
}

void WnSetMinimised(Window* window, int collapse) {
    if (!window || !(window->flags & WfCollapsible)) return;
    if ((collapse != 0) == (window->collapsed != 0)) return;
    if (collapse) Collapse(window);
    else Restore(window);
}

void WnSetTitle(Window* window, const char* text, uint32_t font, int colour, int background) {
    if (!window) return;
    if (text) WnSetText(window, text);
    Rect title = window->titleRect;
    if (!window->surface) return;
    GrFillRect(window->surface, title.x1, title.y1, title.x2 - title.x1 + 1, title.y2 - title.y1 + 1, background);
    uint32_t previous = FtSelectFont(font);
    if (previous != 0 && window->text) {
        uint8_t saved[FtColourSlots];
        FtGetColours(0, FtColourSlots, saved);
        FtSetColours(0, 1, 1, colour);
        // Clipped to the title rectangle, and never past the surface.
        Rect clip = title;
        if (clip.x1 < 0) clip.x1 = 0;
        if (clip.y1 < 0) clip.y1 = 0;
        if (clip.x2 > window->surface->width - 1) clip.x2 = window->surface->width - 1;
        if (clip.y2 > window->surface->height - 1) clip.y2 = window->surface->height - 1;
        if (clip.x1 <= clip.x2 && clip.y1 <= clip.y2) {
            FtDrawText(window, title.x1, title.y1, nullptr, &clip, window->text, FtPlainSpaces);
        }
        FtSetColourSlots(0, FtColourSlots, saved);
        FtSelectFont(previous);
    }
    WnInvalidate(window, &title);
}
