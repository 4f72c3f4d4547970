// Text views: wrapping a text into the view's bounded line store, drawing a
// page of lines, scrolling with the window manager's scroll bar, resizing,
// and freeing what the view holds.
#include "platform/widgets/text_view.h"

#include <cstring>
#include <initializer_list>

#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/widget_wrap.h"
#include "platform/windows/window.h"

namespace {

// Reads one of the view's words by its byte offset.
intptr_t Word(Window* view, int32_t offset) { return WnGetWord(view, offset); }

// Treats a word as a pointer to a block the view holds: the text area, line index, line buffer or
// text.
template <typename T>
T* Block(Window* view, int32_t offset) {
    return reinterpret_cast<T*>(WnGetWord(view, offset));
}

// Bounds are inclusive: x1 0 and x2 99 give a width of 100.
int32_t WidthOf(const Rect& r) { return r.x2 - r.x1 + 1; }
int32_t HeightOf(const Rect& r) { return r.y2 - r.y1 + 1; }

// A row is the font height plus one pixel; for example, height 9 gives 10.
int32_t Pitch(Window* view) { return FtHeight(uint32_t(Word(view, TvWordFont))) + 1; }

bool PartialRow(Window* view) { return (Word(view, TvWordStyle) & TvStylePartialRow) != 0; }

// Rows that fit the text area. Example: height 95 with pitch 10 gives 9 rows, or 10 with the
// partial-row style. Returns 0 with no area or a non-positive pitch.
int32_t Visible(Window* view) {
    const Rect* area = Block<Rect>(view, TvWordTextArea);
    const int32_t pitch = Pitch(view);
    if (!area || pitch <= 0) return 0;
    const int32_t height = HeightOf(*area);
    int32_t visible = height / pitch;
    if (PartialRow(view) && height % pitch) ++visible;
    return visible;
}

// The text area is narrowed by this width. It is 0 when the view has no bar.
int32_t BarWidth(Window* view) {
    Window* bar = view->verticalScrollBar;
    return bar ? WidthOf(bar->rect) : 0;
}

// The highest top line: the last page shows the last line in its last row.
int32_t HighestTop(Window* view) {
    // Example: scroll maximum 29 with 10 visible rows gives 20. Fewer lines than rows gives 0.
    const int64_t highest = Word(view, TvWordScrollMaximum) + 1 - Visible(view);
    return highest > 0 ? int32_t(highest) : 0;
}

// Handed to StoreLine through the user pointer: index is the line pointers, used counts the bytes
// taken in buffer, and count is the number of lines stored.
struct LineStore {
    char** index;
    char* buffer;
    size_t size, used;
    int32_t count;
};

// Each line is copied with its NUL; a line that does not fit the buffer, or
// one past the last index entry, ends the text there.
bool StoreLine(void* user, const char* line, size_t length) {
    LineStore* store = static_cast<LineStore*>(user);
    // Example: with size 32768 and 32760 used, a 7-character line needs 8 bytes and fits exactly,
    // while an 8-character line needs 9 and stops the wrap.
    if (store->count >= TvMaxLines || length + 1 > store->size - store->used) return false;
    char* at = store->buffer + store->used;
    std::memcpy(at, line, length);
    at[length] = 0;
    // Index entries point into the buffer, so they stay valid only until the next Wrap overwrites
    // it.
    store->index[store->count++] = at;
    store->used += length + 1;
    return true;
}

// Rebuilds the lines from the start of both blocks, then resets the top line to 0 and sets the
// scroll maximum and the bar's range.
void Wrap(Window* view, const char* text) {
    LineStore store = {Block<char*>(view, TvWordLineIndex), Block<char>(view, TvWordLineBuffer),
                       size_t(Word(view, TvWordLineBufferSize)), 0, 0};
    const Rect* area = Block<Rect>(view, TvWordTextArea);
    // If any block is missing, the count stays 0, but the words and the bar are still updated.
    if (store.index && store.buffer && area) {
        const uint32_t font = uint32_t(Word(view, TvWordFont));
        const uint32_t previous = FtSelectFont(font);
        if (previous != 0) {
            // The wrap width is the area's width less 2, matching DrawFrom's one-pixel inset on
            // each side.
            const WrapRules rules = {WidthOf(*area) - 2, 0, false};
            WgWrapText(text, rules, StoreLine, &store);
            if (previous != font) FtSelectFont(previous);
        }
    }
    const int32_t count = store.count;
    // Example: 30 lines give a maximum of 29, or 30 with the partial-row style.
    const int32_t scrollMaximum = PartialRow(view) ? count : count - 1;
    WnSetWord(view, TvWordLineCount, count);
    WnSetWord(view, TvWordTop, 0);
    WnSetWord(view, TvWordScrollMaximum, scrollMaximum);
    // With 30 lines and 10 rows the range is 20, the same as HighestTop. Fewer lines than rows
    // gives 0.
    int32_t range = scrollMaximum - Visible(view) + 1;
    if (range < 0) range = 0;
    SbSetRange(view->verticalScrollBar, 0, range);
    SbSetPosition(view->verticalScrollBar, 0);
}

void SetText(Window* view, const char* text) {
    if (!text) return;
    char* held = Block<char>(view, TvWordText);
    // An owned old text is freed only when a different pointer is set. Setting the same pointer
    // again keeps it.
    if ((Word(view, TvWordStyle) & TvStyleOwnsText) && held && held != text) HeFree(held);
    WnSetWord(view, TvWordText, reinterpret_cast<intptr_t>(text));
    Wrap(view, text);
}

// Lines from `first` on, one per row, into the text area, then shown.
void DrawFrom(Window* view, int32_t first) {
    const Rect* area = Block<Rect>(view, TvWordTextArea);
    if (!area || !view->surface) return;
    GrFillRect(view->surface, area->x1, area->y1, WidthOf(*area), HeightOf(*area), int(Word(view, TvWordBackground)));
    const int32_t count = int32_t(Word(view, TvWordLineCount));
    char** lines = Block<char*>(view, TvWordLineIndex);
    int32_t last = first + Visible(view) - 1;
    // The last row is capped at the last line. A first line past the end draws nothing but still
    // clears the area.
    if (last > count - 1) last = count - 1;
    const uint32_t font = uint32_t(Word(view, TvWordFont));
    // With no lines no font is selected, and only the fill and invalidation happen.
    const uint32_t previous = lines && count > 0 ? FtSelectFont(font) : 0;
    if (previous != 0) {
        FtSetColours(font, 1, 2, int(Word(view, TvWordTextColour)), int(Word(view, TvWordSecondColour)));
        const int32_t pitch = Pitch(view);
        for (int32_t i = first < 0 ? 0 : first; i <= last; ++i) {
            const int32_t y = area->y1 + (i - first) * pitch;
            Rect row = {area->x1 + 1, area->x2 - 1, y, y + pitch - 1};
            if (row.y2 > area->y2) row.y2 = area->y2;
            Rect clip = row;
            FtDrawText(view, row.x1, y, &row, &clip, lines[i], FtPlainSpaces);
        }
        FtSelectFont(previous);
    }
    // The top is recorded even when nothing is drawn, because ScrollTo compares against it.
    WnSetWord(view, TvWordTop, first);
    Rect shown = *area;
    WnInvalidate(view, &shown);
}

void ScrollTo(Window* view, int64_t top) {
    const int32_t highest = HighestTop(view);
    // Example: a requested top of 25 with a highest top of 20 becomes 20. An unchanged top neither
    // redraws nor moves the bar.
    if (top > highest) top = highest;
    if (top < 0) top = 0;
    if (top == Word(view, TvWordTop)) return;
    DrawFrom(view, int32_t(top));
    SbSetPosition(view->verticalScrollBar, int32_t(top));
}

// A width or height of 0 or less keeps the window's current dimension.
void Resize(Window* view, int32_t width, int32_t height) {
    Rect* area = Block<Rect>(view, TvWordTextArea);
    if (!area) return;
    if (width <= 0) width = WidthOf(view->rect);
    if (height <= 0) height = HeightOf(view->rect);
    const int32_t pitch = Pitch(view);
    // Without the partial-row style, height 95 with pitch 10 becomes 90. A height shorter than one
    // row is kept.
    if (!PartialRow(view) && pitch > 0 && height >= pitch) height -= height % pitch;
    const int32_t barWidth = BarWidth(view);
    *area = Rect{0, width - barWidth - 1, 0, height - 1};
    WnSetWord(view, TvWordTop, 0);
    SbSetPosition(view->verticalScrollBar, 0);
    WnResize(view, width, height);
    view->clientRect = Rect{0, width - barWidth - 1, 0, height - 1};
    if (Window* bar = view->verticalScrollBar) {
        // The bar moves to the new right edge, keeps its top and takes the view's height.
        Rect place = {width - barWidth, width - 1, bar->rect.y1, bar->rect.y1 + height - 1};
        WnMove(bar, &place);
    }
    // The width may have changed, so the text is wrapped again. This also resets the top and the
    // bar range.
    if (const char* text = Block<char>(view, TvWordText)) Wrap(view, text);
    DrawFrom(view, 0);
    WnInvalidate(view, nullptr);
}

// What the view holds; the window itself stays.
void FreeHeld(Window* view) {
    // The words are zeroed afterwards, so TvProc passes every later message to the default
    // procedure once the area word is 0.
    if (Word(view, TvWordStyle) & TvStyleOwnsText) HeFree(Block<char>(view, TvWordText));
    HeFree(Block<Rect>(view, TvWordTextArea));
    HeFree(Block<char*>(view, TvWordLineIndex));
    HeFree(Block<char>(view, TvWordLineBuffer));
    for (int32_t offset : {TvWordText, TvWordTextArea, TvWordLineIndex, TvWordLineBuffer, TvWordLineBufferSize,
                           TvWordLineCount, TvWordTop}) {
        WnSetWord(view, offset, 0);
    }
}

}  // namespace

Window* TvCreate(Window* parent, const Rect* rect, int32_t style, int32_t id, uint32_t font, int background,
                 int textColour, int secondColour, int32_t bufferSize) {
    if (!rect) return nullptr;
    const int32_t pitch = FtHeight(font) + 1;
    // A pitch of 1 or less means FtHeight gave 0 or less, so no view is made.
    if (pitch <= 1) return nullptr;
    Rect* area = static_cast<Rect*>(HeMalloc(sizeof(Rect)));
    if (!area) return nullptr;
    Rect place = *rect;
    const int32_t height = HeightOf(place);
    // Example: height 95 with pitch 10 moves y2 up by 5. A rectangle shorter than one row is kept
    // as given.
    if (!(style & TvStylePartialRow) && height >= pitch) place.y2 -= height % pitch;
    Window* view = WnCreate(parent, &place, TvProc, TvWindowFlags, TvWordsSize);
    if (!view) {
        HeFree(area);
        return nullptr;
    }
    *area = Rect{0, WidthOf(view->rect) - BarWidth(view) - 1, 0, HeightOf(view->rect) - 1};
    WnSetWord(view, TvWordTextArea, reinterpret_cast<intptr_t>(area));
    WnSetWord(view, TvWordStyle, style);
    // Example: a bufferSize of 0 or 1000 becomes 32768.
    const uint32_t size = uint32_t(bufferSize < TvMinimumBuffer ? TvMinimumBuffer : bufferSize);
    const uint32_t indexBytes = uint32_t(TvMaxLines * sizeof(char*));
    char** index = static_cast<char**>(HeMalloc(indexBytes));
    // Both pointers are stored before the check, so the close path frees whichever block was had.
    WnSetWord(view, TvWordLineIndex, reinterpret_cast<intptr_t>(index));
    char* buffer = static_cast<char*>(HeMalloc(size));
    WnSetWord(view, TvWordLineBuffer, reinterpret_cast<intptr_t>(buffer));
    if (!index || !buffer) {
        // Through TvProc, MsgClose frees the held blocks before the window is destroyed.
        WnSendMessage(view, view, MsgClose, 0, 0);
        WnDestroy(view);
        return nullptr;
    }
    HeMemset(index, 0, indexBytes);
    HeMemset(buffer, 0, size);
    WnSetWord(view, TvWordLineBufferSize, intptr_t(size));
    WnSetWord(view, TvWordId, id);
    WnSetWord(view, TvWordFont, intptr_t(font));
    WnSetWord(view, TvWordBackground, background);
    WnSetWord(view, TvWordTextColour, textColour);
    WnSetWord(view, TvWordSecondColour, secondColour);
    if (view->surface) {
        GrFillRect(view->surface, area->x1, area->y1, WidthOf(*area), HeightOf(*area), background);
    }
    if (view->verticalScrollBar) {
        // The range stays 0..0 until a text is set.
        SbSetRange(view->verticalScrollBar, 0, 0);
        WnShow(view->verticalScrollBar, 1);
    }
    return view;
}

intptr_t TvProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    // The bar's notifications come with the bar as the window argument.
    const bool fromBar = (message == MsgVScroll || message == MsgVScrollStep) && window &&
                         window->procedure == SbProc;
    Window* view = fromBar ? window->parent : window;
    // Also catches a view whose blocks were freed by MsgClose. Those messages reach the default
    // procedure unchanged.
    if (!view || !Block<Rect>(view, TvWordTextArea)) return WnDefaultProc(window, message, p1, p2);
    switch (message) {
    case MsgTvSetText: SetText(view, reinterpret_cast<const char*>(p1)); return 0;
    case MsgTvRedraw: DrawFrom(view, int32_t(Word(view, TvWordTop))); return 0;
    case MsgTvResize: Resize(view, int32_t(p1), int32_t(p2)); return 0;
    case MsgVScroll:
        // The difference between p1 and the bar's stored position is added to the top. Example:
        // top 5, bar 5 and p1 8 scroll to 8.
        if (fromBar) ScrollTo(view, Word(view, TvWordTop) + (p1 - WnGetWord(window, SbWordPosition)));
        break;
    case MsgVScrollStep:
        // p2 is a signed step added to the top and then clamped.
        if (fromBar) ScrollTo(view, Word(view, TvWordTop) + p2);
        break;
    case MsgLButtonDown:
        if (Window* parent = view->parent) {
            // Coordinates are shifted by the view's origin into the parent's space.
            WnSendMessage(parent, parent, MsgLButtonDown, p1 + view->rect.x1, p2 + view->rect.y1);
        }
        break;
    case MsgShown:
        // The bar is shown or hidden together with the view.
        if (view->verticalScrollBar) WnShow(view->verticalScrollBar, int(p1));
        break;
    case MsgClose:
        FreeHeld(view);
        // Frees the held blocks and returns without the default procedure, so the window itself
        // stays.
        return 0;
    case MsgDestroy:
        // Destroyed without a close first: nothing it holds is left behind.
        FreeHeld(view);
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}
