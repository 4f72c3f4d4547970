// List boxes: the record and its lines, drawing rows with the inverted
// highlight, choosing and scrolling, the caller's messages, wrapping a text
// into lines, and the player's mouse, keys and scroll bar.
#include "platform/input/keyboard.h"
#include "platform/widgets/list_box.h"

#include <cstring>

#include "host/host.h"
#include "platform/draw/draw.h"
#include "platform/draw/rect.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/input/mouse.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/widget_wrap.h"
#include "platform/windows/window.h"

namespace {

// The last byte of each line slot is kept for the terminator, so a line holds at most LineChars
// characters.
const int32_t LineChars = LbLineCapacity - 1;

// Window word 0 holds the ListBox pointer. It stays null until LbCreate stores it and is cleared
// again by FreeRecord.
ListBox* RecordOf(Window* list) { return list ? reinterpret_cast<ListBox*>(WnGetWord(list, 0)) : nullptr; }

// A row is the line height plus one pixel above and below: a font 10 high gives rows 12 apart.
int32_t Pitch(const ListBox* lb) { return lb->lineHeight + 2; }

int32_t RectWidth(const Rect& r) { return r.x2 - r.x1 + 1; }
int32_t RectHeight(const Rect& r) { return r.y2 - r.y1 + 1; }

// An index argument: -1 is the current line; anything outside the lines is -1.
int LineIndex(const ListBox* lb, intptr_t index) {
    if (index == -1) index = lb->current;
    return index >= 0 && index < lb->count ? int(index) : -1;
}

Rect RowRect(const ListBox* lb, int row) {
    const int32_t pitch = Pitch(lb);
    // Rows sit in window coordinates from the top. With a pitch of 12, row 3 covers y 36 to 47,
    // cut at the client area's bottom.
    Rect r = {lb->textArea.x1, lb->textArea.x2, pitch * row, pitch * row + lb->lineHeight + 1};
    if (r.y2 > lb->window->clientRect.y2) r.y2 = lb->window->clientRect.y2;
    return r;
}

// Every pixel equal to the background becomes the text colour, and every other pixel becomes the
// background, so the text shows reversed.
void InvertRow(Surface* surface, Rect r, int background, int text) {
    if (r.x1 < 0) r.x1 = 0;
    if (r.y1 < 0) r.y1 = 0;
    if (r.x2 >= surface->width) r.x2 = surface->width - 1;
    if (r.y2 >= surface->height) r.y2 = surface->height - 1;
    for (int32_t y = r.y1; y <= r.y2; ++y) {
        // The row offset is computed in 64 bits.
        uint8_t* row = surface->pixels + int64_t(y) * surface->pitch;
        for (int32_t x = r.x1; x <= r.x2; ++x) row[x] = row[x] == background ? uint8_t(text) : uint8_t(background);
    }
}

void DrawRow(ListBox* lb, int row) {
    Surface* surface = lb->window->surface;
    if (!surface) return;
    const Rect r = RowRect(lb, row);
    // The rectangle is empty when the row starts below the client area, as a partial last row can.
    if (r.y2 < r.y1) return;
    GrFillRect(surface, r.x1, r.y1, RectWidth(r), RectHeight(r), lb->background);
    const int index = lb->top + row;
    // With an empty list, only the end-row style lets the text step run, and the slots it reads
    // are zeroed and draw nothing.
    const bool hasText = lb->count > 0 || (lb->style & LbStyleEndRow);
    // The list's font is left current.
    if (hasText && index >= 0 && index < LbMaxLines && FtSelectFont(lb->font) != 0) {
        FtSetColours(lb->font, 1, 2, lb->textColour, lb->textColour);
        const Rect clip = {r.x1 + 1, r.x2 - 1, r.y1 + 1, r.y2 - 1};
        int32_t x = r.x1 + 1;
        // Characters are drawn one at a time until the line ends or x passes the clip's right
        // edge.
        for (const char* c = lb->lines[index]; *c && x <= clip.x2; ++c) {
            const int character = static_cast<unsigned char>(*c);
            FtDrawChar(lb->window, character, x, r.y1 + 1, &clip, 0);
            x += FtCharWidth(character);
        }
    }
    // Only the current line is inverted, and only while it is in view.
    if (row == lb->current - lb->top && !(lb->style & LbStyleNoHighlight)) {
        InvertRow(surface, r, lb->background, lb->textColour);
    }
}

void DrawRows(ListBox* lb) {
    for (int row = 0; row < lb->visible; ++row) DrawRow(lb, row);
}

void FillTextArea(ListBox* lb) {
    if (!lb->window->surface) return;
    GrFillRect(lb->window->surface, lb->textArea.x1, lb->textArea.y1, RectWidth(lb->textArea), RectHeight(lb->textArea),
               lb->background);
}

void Show(ListBox* lb) { WnInvalidate(lb->window, nullptr); }

void UpdateRange(ListBox* lb) {
    // The bar's top value is the last choosable index: count - 1, or count with the end row. It
    // never goes below 0.
    int32_t maximum = (lb->style & LbStyleEndRow) ? lb->count : lb->count - 1;
    if (maximum < 0) maximum = 0;
    SbSetRange(lb->scrollBar, 0, maximum);
}

// Top moves within 0 to LbMaxLines - visible, not within count, and the current line is pulled
// into view. With 5 visible rows, top 0 and current 2, scrolling by 4 gives top 4 and current 4.
void Scroll(ListBox* lb, intptr_t rows) {
    FillTextArea(lb);
    // The sum is made in 64 bits, so a huge step cannot wrap before it is clamped.
    int64_t top = int64_t(lb->top) + rows;
    const int64_t highest = LbMaxLines - lb->visible > 0 ? LbMaxLines - lb->visible : 0;
    if (top > highest) top = highest;
    if (top < 0) top = 0;
    lb->top = int16_t(top);
    if (lb->visible > 0) {
        if (lb->current < lb->top) lb->current = lb->top;
        if (lb->current > lb->top + lb->visible - 1) lb->current = int16_t(lb->top + lb->visible - 1);
    }
    DrawRows(lb);
    Show(lb);
}

void Select(ListBox* lb, intptr_t index) {
    const int32_t last = (lb->style & LbStyleEndRow) ? lb->count : lb->count - 1;
    if (index < 0) index = 0;
    if (index > last) index = last;
    // An empty list still has a current line: 0, never -1.
    if (index < 0) index = 0;
    lb->current = int16_t(index);
    intptr_t rows = 0;
    if (lb->current < lb->top) rows = lb->current - lb->top;
    else if (lb->current > lb->top + lb->visible - 1) rows = lb->current - (lb->top + lb->visible - 1);
    SbSetPosition(lb->scrollBar, lb->current);
    Window* list = lb->window;
    // The scroll message also redraws every row when rows is 0, which is how a new highlight gets
    // drawn.
    WnSendMessage(list, list, MsgLbScroll, rows, 0);
    Window* parent = list->parent;
    // The parent is told the list and the new current line.
    WnSendMessage(parent, parent, MsgLbSelChanged, reinterpret_cast<intptr_t>(list), lb->current);
}

void SelectThroughList(ListBox* lb, intptr_t index) {
    // Selections go through the list's own procedure, the same path a caller's MsgLbSelect takes.
    WnSendMessage(lb->window, lb->window, MsgLbSelect, index, 0);
}

intptr_t AddLine(ListBox* lb, const char* text, intptr_t data) {
    // Null text or a full list adds nothing and returns 0.
    if (!text || lb->count >= LbMaxLines) return 0;
    const int index = lb->count;
    // A longer text is cut at LineChars characters and always terminated.
    std::strncpy(lb->lines[index], text, LineChars);
    lb->lines[index][LineChars] = 0;
    lb->data[index] = data;
    ++lb->count;
    // Only a row in view is redrawn and invalidated; the bar's range is updated either way.
    const int row = index - lb->top;
    if (row >= 0 && row < lb->visible) {
        DrawRow(lb, row);
        Rect area = RowRect(lb, row);
        WnInvalidate(lb->window, &area);
    }
    UpdateRange(lb);
    return 1;
}

intptr_t DeleteLine(ListBox* lb, intptr_t index) {
    const int at = LineIndex(lb, index);
    if (at < 0) return 0;
    // The lines after the deleted one move up one slot, and the freed last slot is zeroed.
    for (int i = at; i < lb->count - 1; ++i) {
        std::memcpy(lb->lines[i], lb->lines[i + 1], LbLineCapacity);
        lb->data[i] = lb->data[i + 1];
    }
    std::memset(lb->lines[lb->count - 1], 0, LbLineCapacity);
    lb->data[lb->count - 1] = 0;
    --lb->count;
    UpdateRange(lb);
    // Reselecting the current index clamps it to the shorter list and redraws and notifies the
    // parent.
    SelectThroughList(lb, lb->current);
    return 1;
}

void Clear(ListBox* lb, bool redraw) {
    // Every slot of the single line block is zeroed.
    std::memset(lb->lineStore, 0, size_t(LbMaxLines) * LbLineCapacity);
    for (intptr_t& word : lb->data) word = 0;
    lb->top = lb->current = lb->count = 0;
    SbSetRange(lb->scrollBar, 0, 0);
    SbSetPosition(lb->scrollBar, 0);
    if (redraw) {
        FillTextArea(lb);
        DrawRows(lb);
        Show(lb);
    }
}

// This is the line sink for WgWrapText. Each piece is cut to LineChars, copied into a terminated
// buffer and added through MsgLbAddLine.
bool AddWrappedLine(void* user, const char* line, size_t length) {
    ListBox* lb = static_cast<ListBox*>(user);
    if (lb->count >= LbMaxLines) return false;
    char buffer[LbLineCapacity];
    if (length > size_t(LineChars)) length = LineChars;
    std::memcpy(buffer, line, length);
    buffer[length] = 0;
    WnSendMessage(lb->window, lb->window, MsgLbAddLine, reinterpret_cast<intptr_t>(buffer), 0);
    // It returns false once this line filled the list, which tells the wrapper to stop.
    return lb->count < LbMaxLines;
}

void SetWrappedText(ListBox* lb, const char* text) {
    if (!text) return;
    Clear(lb, false);
    // The list's font must be current while the text is measured for wrapping; the previous font
    // is restored only when it differs.
    const uint32_t previous = FtSelectFont(lb->font);
    if (previous != 0) {
        // A line holds at most 255 characters: a longer run is cut there.
        const WrapRules rules = {lb->textArea.x2 - lb->textArea.x1 - 1, size_t(LineChars), true};
        WgWrapText(text, rules, AddWrappedLine, lb);
        if (previous != lb->font) FtSelectFont(previous);
    }
    FillTextArea(lb);
    DrawRows(lb);
    Show(lb);
}

// The row under a point of the text area and, when it holds a line (or the
// empty row after the last with style bit 1), that line chosen.
void ChooseAt(ListBox* lb, int32_t x, int32_t y) {
    if (!RectContains(&lb->textArea, x, y)) return;
    // The point is in window coordinates. With a pitch of 12, y 30 and top 4, the index is 4 + 2 =
    // 6.
    const int32_t index = lb->top + y / Pitch(lb);
    const bool chosen = index < lb->count || ((lb->style & LbStyleEndRow) && index == lb->count);
    if (chosen) SelectThroughList(lb, index);
}

void KeyReleased(ListBox* lb, intptr_t key) {
    switch (KbNamedKey(uint32_t(key))) {
    // Page keys move by one screenful; Select clamps any index that falls out of range.
    case KbKeyPageUp: SelectThroughList(lb, lb->current - lb->visible); break;
    case KbKeyPageDown: SelectThroughList(lb, lb->current + lb->visible); break;
    // End asks for count, which Select turns into the last line, or into the empty end row with
    // that style.
    case KbKeyEnd: SelectThroughList(lb, lb->count); break;
    case KbKeyHome: SelectThroughList(lb, 0); break;
    case KbKeyArrowUp: SelectThroughList(lb, lb->current - 1); break;
    case KbKeyArrowDown: SelectThroughList(lb, lb->current + 1); break;
    default: break;
    }
}

void Forward(ListBox* lb, int32_t message, intptr_t p1, intptr_t p2) {
    // Keys reach the parent only with the forwarding style.
    if (!(lb->style & LbStyleForwardKeys)) return;
    Window* parent = lb->window->parent;
    WnSendMessage(parent, parent, message, p1, p2);
}

void FreeRecord(Window* list) {
    ListBox* lb = RecordOf(list);
    if (!lb) return;
    // The word is cleared before the frees, so any later message finds no record and goes to the
    // default procedure.
    WnSetWord(list, 0, 0);
    HeFree(lb->lineStore);
    HeFree(lb);
}

}  // namespace

Window* LbCreate(Window* parent, const Rect* rect, int32_t style, int32_t id, int32_t scrollBarId, uint32_t font,
                 int background, int textColour) {
    if (!rect) return nullptr;
    const uint32_t previous = FtSelectFont(font);
    if (previous == 0) return nullptr;
    // The line height is measured with the font briefly current, and the previous font is put
    // back.
    const int32_t lineHeight = FtHeight(font);
    FtSelectFont(previous);

    ListBox* lb = static_cast<ListBox*>(HeMalloc(sizeof(ListBox)));
    // All lines share one block, and lines[i] points LbLineCapacity * i bytes into it.
    char* store = static_cast<char*>(HeMalloc(uint32_t(LbMaxLines) * LbLineCapacity));
    if (!lb || !store) {
        HeFree(lb);
        HeFree(store);
        return nullptr;
    }
    HeMemset(lb, 0, sizeof(ListBox));
    HeMemset(store, 0, uint32_t(LbMaxLines) * LbLineCapacity);
    lb->lineStore = store;
    for (int i = 0; i < LbMaxLines; ++i) lb->lines[i] = store + LbLineCapacity * i;
    lb->id = id;
    lb->style = style;
    lb->textColour = uint8_t(textColour);
    lb->background = uint8_t(background);
    lb->font = font;
    lb->lineHeight = lineHeight;

    Rect place = *rect;
    const int32_t pitch = Pitch(lb), height = RectHeight(place);
    // Visible rows are the whole rows that fit. For a height of 100 and a pitch of 12, that is 8
    // with 4 pixels left over. With the partial-row style it is 9; otherwise y2 drops by 4,
    // leaving 96 pixels.
    lb->visible = int16_t(height / pitch);
    if (style & LbStylePartialRow) {
        if (height % pitch) ++lb->visible;
    } else {
        place.y2 -= height % pitch;
    }
    // The window has 4 bytes of words: word 0 holds the record.
    Window* list = WnCreate(parent, &place, LbProc, LbWindowFlags, 4);
    if (!list) {
        HeFree(store);
        HeFree(lb);
        return nullptr;
    }
    const int32_t width = RectWidth(list->rect), shownHeight = RectHeight(list->rect);
    lb->window = list;
    // The text area is everything left of the scroll bar, in window coordinates.
    lb->textArea = Rect{0, width - LbScrollBarWidth - 1, 0, shownHeight - 1};
    const Rect barRect = {width - LbScrollBarWidth, width - 1, 0, shownHeight - 1};
    lb->scrollBar = SbCreate(list, &barRect, scrollBarId, SbStyleVertical);
    if (!lb->scrollBar) {
        WnDestroy(list);
        HeFree(store);
        HeFree(lb);
        return nullptr;
    }
    // Until this store, LbProc finds no record and passes every message to the default procedure.
    WnSetWord(list, 0, reinterpret_cast<intptr_t>(lb));
    UpdateRange(lb);
    FillTextArea(lb);
    WnShow(lb->scrollBar, 1);
    WnShow(list, 1);
    return list;
}

intptr_t LbProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    // The bar's notifications come with the bar as the window argument.
    const bool fromBar = (message == MsgVScroll || message == MsgVScrollStep) && window &&
                         window->procedure == SbProc;
    Window* list = fromBar ? window->parent : window;
    ListBox* lb = RecordOf(list);
    if (!lb) return WnDefaultProc(window, message, p1, p2);
    switch (message) {
    case MsgLbAddLine: return AddLine(lb, reinterpret_cast<const char*>(p1), p2);
    case MsgLbDeleteLine: return DeleteLine(lb, p1);
    case MsgLbSetData: {
        // Index -1 means the current line. Any slot below LbMaxLines is accepted, not only slots
        // that hold a line.
        const intptr_t index = p1 == -1 ? lb->current : p1;
        if (index >= 0 && index < LbMaxLines) lb->data[index] = p2;
        return 0;
    }
    case MsgLbScroll: Scroll(lb, p1); return 0;
    case MsgLbSelect: Select(lb, p1); return 0;
    case MsgLbGetLineRect:
        // Here p2 is a row counted from the top; -1 means the current line's row.
        if (p1) *reinterpret_cast<Rect*>(p1) = RowRect(lb, p2 == -1 ? lb->current - lb->top : int(p2));
        return 0;
    case MsgLbGetSelection: return lb->current;
    case MsgLbGetTop: return lb->top;
    case MsgLbGetText: {
        char* out = reinterpret_cast<char*>(p2);
        // The output is emptied first, so a bad index still leaves an empty string when a buffer
        // is given.
        if (out) out[0] = 0;
        const int at = LineIndex(lb, p1);
        if (at < 0) return -1;
        const size_t length = std::strlen(lb->lines[at]);
        // The whole line and its terminator are copied; the length without the terminator is
        // returned.
        if (out) std::memcpy(out, lb->lines[at], length + 1);
        return intptr_t(length);
    }
    case MsgLbGetTextLength: {
        const int at = LineIndex(lb, p1);
        return at < 0 ? -1 : intptr_t(std::strlen(lb->lines[at]));
    }
    case MsgLbGetData: {
        const int at = LineIndex(lb, p1);
        return at < 0 ? -1 : lb->data[at];
    }
    case MsgLbGetCount: return lb->count;
    case MsgLbGetId: return lb->id;
    case MsgLbSetWrappedText: SetWrappedText(lb, reinterpret_cast<const char*>(p1)); return 0;
    case MsgLbClear: Clear(lb, p1 != 0); return 0;
    case MsgLButtonDown:
        ChooseAt(lb, int32_t(p1), int32_t(p2));
        break;
    case MsgMouseMove:
        // Moving with the left button held keeps choosing the row under the pointer.
        if (MsGetButtons() & 1) ChooseAt(lb, int32_t(p1), int32_t(p2));
        break;
    case MsgKeyUp:
        KeyReleased(lb, p1);
        // The key acts on the list first and is then passed to the parent when the style asks for
        // it.
        Forward(lb, message, p1, p2);
        break;
    case MsgChar:
        Forward(lb, message, p1, p2);
        break;
    case MsgVScroll:
        // The current line moves by the difference between p1 and the position word the bar holds.
        if (fromBar) SelectThroughList(lb, lb->current + (p1 - WnGetWord(window, SbWordPosition)));
        break;
    case MsgVScrollStep:
        // A step moves the current line by p2.
        if (fromBar) SelectThroughList(lb, lb->current + p2);
        break;
    case MsgLDoubleClick: {
        Window* parent = list->parent;
        WnSendMessage(parent, parent, MsgLbDoubleClick, reinterpret_cast<intptr_t>(list), lb->current);
        break;
    }
    case MsgClose:
        // Close posts MsgDestroy to the list itself rather than destroying it at once.
        WnPostEvent(list, list, MsgDestroy, 0, 0);
        return 0;
    case MsgDestroy:
        // The record is freed before the default procedure finishes the destruction.
        if (window == list) FreeRecord(list);
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}
