// Bitmap push buttons: creation, drawing into the parent's surface with an
// optional label, the state routines and the procedure that turns presses,
// releases and hovering into notifications for the parent.
#include "platform/widgets/button.h"

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/windows/window.h"

namespace {

const int LabelMargin = 14;       // the label keeps 7 pixels from each side of the frame
const int LabelRightInset = 8;    // the clip ends here before the frame's right edge
const int DottedInset = 5;
const int DottedColour = 19;
const int DottedPattern = 0xAA;
const int DisabledLabelColour = 16;

// The bitmap word holds the Surface pointer stored as an integer; it is 0 when there is none.
Surface* BitmapOf(Window* button) { return reinterpret_cast<Surface*>(WnGetWord(button, BtWordBitmap)); }

intptr_t State(Window* button) { return WnGetWord(button, BtWordState); }

// Read-modify-write of the state word: only the given bits change, and the others are kept.
void SetStateBits(Window* button, intptr_t bits, bool on) {
    intptr_t state = State(button);
    state = on ? (state | bits) : (state & ~bits);
    WnSetWord(button, BtWordState, state);
}

void Notify(Window* button, int32_t message, intptr_t p1, intptr_t p2) {
    WnPostEvent(button->parent, button, message, p1, p2);
}

// Clearing the word after the free means the MsgDestroy that follows a MsgClose finds 0, not the
// freed pointer.
void FreeBitmap(Window* button) {
    DiFreeSurface(BitmapOf(button));
    WnSetWord(button, BtWordBitmap, 0);
}

// The label, centred in the frame, in the button's font and colours.
void DrawLabel(Window* target, Window* button, int32_t bits, int32_t x0, int32_t y0, int32_t fw, int32_t fh) {
    const char* label = WnGetTextBuffer(button);
    const uint32_t font = uint32_t(WnGetWord(button, BtWordFont));
    // No text, an empty text or font 0 means no label; a failed font selection also draws nothing.
    if (!label || !label[0] || font == 0) return;
    const uint32_t previous = FtSelectFont(font);
    if (previous == 0) return;
    int32_t tw = FtTextWidth(label);
    // A label wider than the frame less 14 is clamped so centring keeps 7 pixels on each side.
    // With a frame of 80 and text of 100, tw becomes 66 and lx becomes x0 + 7.
    if (tw > fw - LabelMargin) tw = fw - LabelMargin;
    const int32_t th = FtHeight(font);
    const int32_t lx = x0 + ((fw - tw) >> 1), ly = y0 + ((fh - th) >> 1);
    // When pressed, the label moves one pixel right and down along with the pressed frame.
    const int32_t o = (bits & BtDrawPressed) ? 1 : 0;

    uint8_t saved[FtColourSlots] = {};
    // The font's colour slots are saved here and restored below, so other text in this font keeps
    // its colours.
    FtGetColours(font, FtColourSlots, saved);
    if (bits & BtDrawDisabled) {
        FtSetColours(font, 0, 4, DisabledLabelColour, DisabledLabelColour, DisabledLabelColour, DisabledLabelColour);
    } else {
        const uint32_t colours = uint32_t(WnGetWord(button, BtWordColours));
        // The colours word is split bytewise: the lowest byte goes to slot 0 and the highest to
        // slot 3.
        FtSetColours(font, 0, 4, int(colours & 0xFF), int((colours >> 8) & 0xFF), int((colours >> 16) & 0xFF),
                     int((colours >> 24) & 0xFF));
    }
    // The clip's right edge stays 8 pixels inside the frame, and it is one text height tall,
    // starting at the shifted label.
    Rect clip = {lx + o, x0 + fw - LabelRightInset, ly + o, ly + o + th - 1};
    FtDrawText(target, lx + o, ly + o, nullptr, &clip, label, FtPlainSpaces);
    FtSetColourSlots(font, FtColourSlots, saved);
    FtSelectFont(previous);
}

// The left release: the command of the button, or the title bar's.
void Released(Window* button) {
    const intptr_t id = WnGetWord(button, BtWordId);
    const intptr_t style = WnGetWord(button, BtWordStyle);
    // A latch or toggle button keeps its pressed state on release and only reports the click.
    if (style & (BtStyleLatch | BtStyleToggle)) {
        Notify(button, MsgButtonClicked, id, 0);
        return;
    }
    // A plain button pops back up: the pressed bit is cleared and the normal frame is drawn and
    // shown.
    SetStateBits(button, BtStatePressed, false);
    BtDraw(button, BtDrawFrame | BtDrawShow);
    // The title bar's owner is the button's grandparent, or none when the button has no parent.
    Window* owner = button->parent ? button->parent->parent : nullptr;
    if (id == WnCloseButtonBitmap) {
        if (owner) WnPostEvent(owner, owner, MsgTitleButton, 0, 0);
    } else if (id == WnMinimiseButtonBitmap) {
        if (owner) WnPostEvent(owner, owner, MsgMinimise, 1, 0);
    } else {
        Notify(button, MsgButtonClicked, id, 0);
    }
}

}  // namespace

Window* BtCreate(Window* parent, const Rect* rect, int32_t id, int32_t style) {
    if (!rect) return nullptr;
    Rect place = *rect;
    // The window gets BtWordsSize bytes of words, which the header describes as 0 apart from the
    // id and style set here.
    Window* button = WnCreate(parent, &place, BtProc, BtWindowFlags, BtWordsSize);
    if (!button) return nullptr;
    WnSetWord(button, BtWordId, id);
    WnSetWord(button, BtWordStyle, style);
    return button;
}

Window* BtCreateBitmap(Window* parent, const Rect* rect, int32_t id, int32_t style, Surface* bitmap, int32_t show) {
    if (!(style & BtStyleBitmap) || !bitmap) return nullptr;
    // Without a Rect, the button is one frame of the bitmap: a 64x20 bitmap gives {0, 31, 0, 19}.
    Rect place = {0, (bitmap->width >> 1) - 1, 0, bitmap->height - 1};
    if (rect) {
        place = *rect;
        // With a Rect, x1 is kept and the width is halved: x1 10 and x2 73 (width 64) give x2 = 10
        // + 32 - 1 = 41.
        place.x2 = place.x1 + ((rect->x2 - rect->x1 + 1) >> 1) - 1;
    }
    Window* button = BtCreate(parent, &place, id, style);
    if (!button) return nullptr;
    // The bitmap is stored only once the window exists, so on any earlier failure the caller still
    // owns it.
    WnSetWord(button, BtWordBitmap, reinterpret_cast<intptr_t>(bitmap));
    if (show) {
        BtDraw(button, BtDrawFrame);
        WnShow(button, 1);
    }
    return button;
}

intptr_t BtDestroy(Window* button) { return WnDestroy(button); }

void BtDraw(Window* button, int32_t bits) {
    if (!button || !button->parent) return;
    // The highlighted state bit (16) is BtDrawDotted, so a highlighted button always gets its
    // dotted frame.
    bits |= int32_t(State(button) & BtStateHighlighted);
    Window* target = button->parent;
    Surface* bitmap = BitmapOf(button);
    // A bitmap holds two frames side by side, so one frame is half its width; without a bitmap the
    // window's own size is used.
    const int32_t fw = bitmap ? bitmap->width >> 1 : WnWidth(button);
    const int32_t fh = bitmap ? bitmap->height : button->rect.y2 - button->rect.y1 + 1;
    const int32_t x0 = button->rect.x1, y0 = button->rect.y1;
    // The parent's surface only: a null destination would draw on the screen.
    if (target->surface) {
        if ((bits & BtDrawFrame) && bitmap) {
            // The pressed frame is taken from source x = fw, the right half of the bitmap;
            // otherwise the left half is used.
            DiBlit(target->surface, x0, y0, fw, fh, bitmap, (bits & BtDrawPressed) ? fw : 0, 0);
        }
        if (bits & BtDrawDotted) {
            GrDrawDottedFrame(target->surface, x0 + DottedInset, y0 + DottedInset, fw - 2 * DottedInset,
                              fh - 2 * DottedInset, DottedColour, DottedPattern);
        }
        DrawLabel(target, button, bits, x0, y0, fw, fh);
    }
    // Only a visible parent is invalidated; the drawing above still lands in its surface.
    if ((bits & BtDrawShow) && WnIsVisible(target)) {
        Rect area = {x0, x0 + fw - 1, y0, y0 + fh - 1};
        WnInvalidate(target, &area);
    }
}

char* BtSetText(Window* button, const char* text, uint32_t font, uint32_t colours, int redraw) {
    if (!button) return nullptr;
    WnSetText(button, text);
    WnSetWord(button, BtWordFont, intptr_t(font));
    WnSetWord(button, BtWordColours, intptr_t(colours));
    if (redraw) BtDraw(button, BtDrawFrame | BtDrawShow);
    return WnGetTextBuffer(button);
}

int32_t BtSetState(Window* button, int pressed, int redraw) {
    if (!button) return 0;
    // The returned value is the bit itself (4 or 0), not 1 or 0.
    const int32_t previous = int32_t(State(button) & BtStatePressed);
    SetStateBits(button, BtStatePressed, pressed != 0);
    // The state bits equal the draw bits, so pressed (4) draws the pressed frame and disabled (8)
    // greys the label.
    if (redraw) BtDraw(button, int32_t(State(button)) | BtDrawFrame | BtDrawShow);
    return previous;
}

int BtGetState(Window* button) { return (State(button) & BtStatePressed) ? 1 : 0; }

void BtSetHighlight(Window* button, int on) {
    if (!button) return;
    SetStateBits(button, BtStateHighlighted, on != 0);
    BtDraw(button, int32_t(State(button)) | BtDrawFrame | BtDrawShow);
}

void BtEnable(Window* button, int enabled) {
    if (!button) return;
    // Only the bit changes; the button looks the same until it is next drawn.
    SetStateBits(button, BtStateDisabled, enabled == 0);
}

intptr_t BtProc(Window* button, int32_t message, intptr_t p1, intptr_t p2) {
    const bool disabled = (State(button) & BtStateDisabled) != 0;
    const intptr_t id = WnGetWord(button, BtWordId);
    switch (message) {
    case MsgLButtonDown: {
        if (disabled) return 0;
        WnSetCapture(button);
        // A toggle already pressed is switched off by this press; any other press shows the
        // pressed frame.
        const bool toggleOff = (WnGetWord(button, BtWordStyle) & BtStyleToggle) && (State(button) & BtStatePressed);
        if (toggleOff) {
            SetStateBits(button, BtStatePressed, false);
            BtDraw(button, BtDrawFrame | BtDrawShow);
        } else {
            SetStateBits(button, BtStatePressed, true);
            BtDraw(button, BtDrawFrame | BtDrawShow | BtDrawPressed);
        }
        // The second argument is 0 only when a toggle was switched off.
        Notify(button, MsgButtonPressed, id, toggleOff ? 0 : 1);
        return 0;
    }
    case MsgLButtonUp:
        if (disabled) {
            // Disabled while held: the capture still ends with the release,
            // or every mouse event would keep going to this button.
            if (WnGetCapture() == button) WnReleaseCapture();
            return 0;
        }
        // The capture is released before the click is handled, so the parent's reaction gets
        // normal mouse routing.
        WnReleaseCapture();
        Released(button);
        return 0;
    case MsgRButtonDown:
        if (!disabled) Notify(button, MsgButtonRightClick, id, 0);
        return 0;
    case MsgRButtonUp:
        if (!disabled) Notify(button, MsgButtonRightUp, id, 0);
        return 0;
    case MsgHover:
        // Hover is reported even while disabled.
        Notify(button, MsgButtonHover, id, 0);
        return 0;
    case MsgClose:
        // MsgClose frees the skin and stops here; MsgDestroy frees it and then goes on to the
        // default procedure.
        FreeBitmap(button);
        return 0;
    case MsgDestroy:
        FreeBitmap(button);
        break;
    default:
        break;
    }
    return WnDefaultProc(button, message, p1, p2);
}
