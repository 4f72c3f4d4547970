// Laying menus out and drawing them: measuring entries, the first layout of
// a menu (its size, surface, place next to its opener and its entries'
// places), the frame, the entries with their check marks, shortcuts,
// submenu arrows and highlight, and opening and closing popups.
#include <cstring>

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/menus/menu_internal.h"
#include "platform/widgets/button.h"

namespace {

// Measure gives every text entry this margin on both sides, so a row or column reserves twice this
// value around each entry's width.
const int32_t TextMargin = 10;       // x margin of a text entry on each side
// With padding 20 and margin 10, a label 60 wide measures 80, and the layout then reserves 80 + 2
// * 10 = 100 columns for it.
const int32_t TextPadding = 20;      // added to a label's width
// The shortcut's right end sits this far left of the inner right edge.
const int32_t ShortcutGap = 10;      // between a shortcut and the inner right edge

// The columns inside the frame: left edge width .. width - 1 - right edge width.
int32_t InnerLeft() { return MnPieceWidth(UiFrameLeft); }
// For a menu 200 wide with a right edge 3 wide, the last inner column is 200 - 1 - 3 = 196.
int32_t InnerRight(const Window* menu) { return WnWidth(menu) - 1 - MnPieceWidth(UiFrameRight); }

// Tiles the background over an area of the menu, or fills it without a tile.
void RestoreBackground(Window* menu, int32_t x, int32_t y, int32_t width, int32_t height) {
    // A frame background tile with no pixels counts as missing and falls back to the plain
    // background colour.
    Surface* tile = Menus.frame[UiFrameBackground];
    if (tile && tile->width > 0 && tile->height > 0) {
        DiTileFill(menu->surface, x, y, width, height, tile, 0, 0, tile->width, tile->height);
    } else {
        GrFillRect(menu->surface, x, y, width, height, MnBackgroundColour());
    }
}

// Passes an area of the menu's pixels through the highlight table.
void Brighten(Surface* surface, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    // Both ends are inclusive and clamped to the surface; if the clamped start passes the end,
    // nothing is touched.
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 >= surface->width) x2 = surface->width - 1;
    if (y2 >= surface->height) y2 = surface->height - 1;
    for (int32_t y = y1; y <= y2; ++y) {
        // Pixels are single bytes reached row by row through the pitch, and each byte is replaced
        // by its entry in the highlight table.
        uint8_t* row = surface->pixels + y * surface->pitch;
        for (int32_t x = x1; x <= x2; ++x) row[x] = UiHighlightRemap[row[x]];
    }
}

// Copies one piece of the frame, or tiles it over an area.
void PutPiece(Window* menu, int piece, int32_t x, int32_t y) {
    // A frame piece that was never loaded is skipped, leaving the background fill showing.
    Surface* bitmap = Menus.frame[piece];
    if (bitmap) DiBlit(menu->surface, x, y, bitmap->width, bitmap->height, bitmap, 0, 0);
}
// A zero or negative area is skipped, for example when the two corners together are wider than the
// menu.
void TilePiece(Window* menu, int piece, int32_t x, int32_t y, int32_t width, int32_t height) {
    Surface* bitmap = Menus.frame[piece];
    if (bitmap && width > 0 && height > 0) {
        DiTileFill(menu->surface, x, y, width, height, bitmap, 0, 0, bitmap->width, bitmap->height);
    }
}

// The nearest palette entries are looked up on the first label drawn and then kept for every later
// one.
void LookUpLabelColours() {
    if (Menus.labelColoursKnown) return;
    Menus.white = DiNearestColour(255, 255, 255);
    Menus.black = DiNearestColour(0, 0, 0);
    Menus.labelColoursKnown = 1;
}

// Draws a text entry's label, check mark, shortcut and submenu arrow.
void DrawLabel(Window* entry, Window* menu, const Rect& row) {
    // FtSelectFont returns the font it replaces; 0 is taken as failure, and then nothing of the
    // label is drawn.
    const uint32_t font = uint32_t(WnGetWord(entry, MnWordFont));
    const uint32_t previous = FtSelectFont(font);
    if (!previous) return;
    // The font colour slots are saved here and restored at the end, so the white and black set for
    // labels do not leak into other text.
    uint8_t saved[FtColourSlots];
    FtGetColours(0, FtColourSlots, saved);
    LookUpLabelColours();
    FtSetColours(0, 0, 3, 0, Menus.white, Menus.black);

    const int32_t x = entry->rect.x1 + TextMargin, y = entry->rect.y1 + 1;
    Rect clip = row;
    const uint32_t flags = MnFlagsOf(entry);
    // The tick is drawn only for an entry that is both checkable and ticked, and it sits left of
    // the label, in the text margin.
    if ((flags & MnItemCheckable) && (flags & MnItemTicked)) {
        FtDrawChar(menu, MnCheckGlyph, x - Menus.checkWidth, y + 1, &clip, 0);
    }
    const char* text = WnGetTextBuffer(entry);
    if (!text) text = "";
    // Only the text before the first tab is the label, cut to the buffer's capacity less one so
    // the terminator always fits.
    char label[WnTextCapacity];
    const char* tab = std::strchr(text, '\t');
    const size_t length = tab ? size_t(tab - text) : std::strlen(text);
    std::memcpy(label, text, length < sizeof label ? length : sizeof label - 1);
    label[length < sizeof label ? length : sizeof label - 1] = 0;
    FtDrawText(menu, x + 1, y + 1, &row, &clip, label, FtPlainSpaces);
    // Rows, such as a bar, show only the label; shortcuts and submenu arrows appear only in
    // columns.
    if (!MnIsRow(menu)) {
        const int32_t innerRight = InnerRight(menu);
        if (tab) {
            const int32_t width = FtTextWidth(tab + 1);
            Rect shortcutClip = row;
            // The shortcut after the tab is right-aligned; with inner right 196 and shortcut width
            // 40, it starts at 196 - (40 + 10) = 146.
            FtDrawText(menu, innerRight - (width + ShortcutGap), y + 1, &row, &shortcutClip, tab + 1, FtPlainSpaces);
        }
        if (MnPopupOf(entry)) FtDrawChar(menu, MnSubmenuGlyph, innerRight - Menus.arrowWidth, y + 1, &clip, 0);
    }
    FtSetColourSlots(0, FtColourSlots, saved);
    FtSelectFont(previous);
}

}  // namespace

// ---------------------------------------------------------------- entries

void MnDrawEntry(Window* entry, int placing) {
    // Nothing is drawn until the menu owns a surface with pixels, which the first layout creates.
    Window* menu = MnMenuOf(entry);
    if (!menu || !menu->surface || !menu->surface->pixels) return;
    const uint32_t kind = MnFlagsOf(entry) & MnItemKindMask;
    if (kind != MnItemText && kind != MnItemSeparator) return;
    // The entry's row: across the inner width in a column, its own
    // rectangle in a row.
    Rect row = entry->rect;
    // In a column the highlight and background span the whole inner width, not just the entry's
    // own rectangle.
    if (!MnIsRow(menu)) {
        row.x1 = InnerLeft();
        row.x2 = InnerRight(menu);
    }
    // When placing, the frame has just filled the surface, so the background is not restored a
    // second time.
    if (!placing) RestoreBackground(menu, row.x1, row.y1, row.x2 - row.x1 + 1, row.y2 - row.y1 + 1);
    if (kind == MnItemSeparator) {
        // A separator is a single brightened line one pixel below the entry's top, across the
        // inner width.
        const int32_t y = entry->rect.y1 + 1;
        Brighten(menu->surface, InnerLeft(), InnerRight(menu), y, y);
    } else {
        DrawLabel(entry, menu, row);
        // A marked entry is brightened after its label is drawn, so the label is brightened too.
        if (MnFlagsOf(entry) & MnItemMarked) Brighten(menu->surface, row.x1, row.x2, row.y1, row.y2);
    }
    WnInvalidate(menu, &row);
}

// The queue never holds duplicates, and a full queue is drawn before another entry is added, so it
// never overflows.
void MnQueueEntry(Window* entry) {
    if (!entry) return;
    for (int32_t i = 0; i < Menus.queued; ++i) {
        if (Menus.queue[i] == entry) return;
    }
    if (Menus.queued == MnRedrawQueueSize) MnDrawQueue();
    Menus.queue[Menus.queued++] = entry;
}

void MnDrawQueue() {
    while (Menus.queued > 0) MnDrawEntry(Menus.queue[--Menus.queued], 0);
}

// ---------------------------------------------------------------- measuring

// {x margin, width, y margin, height} of an entry.
static void Measure(Window* entry, Rect* out) {
    *out = Rect{0, 0, 0, 0};
    Window* menu = MnMenuOf(entry);
    const uint32_t kind = MnFlagsOf(entry) & MnItemKindMask;
    if (kind == MnItemSeparator) {
        *out = Rect{TextMargin, 1, 1, 2};
        return;
    }
    if (kind != MnItemText) return;
    const uint32_t previous = FtSelectFont(uint32_t(WnGetWord(entry, MnWordFont)));
    if (!previous) return;
    const char* text = WnGetTextBuffer(entry);
    const int32_t width = FtTextWidth(text ? text : "") + TextPadding;
    const int32_t height = FtHeight(0) + 2;
    FtSelectFont(previous);
    int32_t yMargin = 1;
    if (MnIsRow(menu)) {
        // In a row the entry is centred vertically inside the frame: a menu 24 high with edges 2
        // and 2 and an entry 14 high gives (24 - 4 - 14) >> 1 = 3.
        yMargin = (WnHeight(menu) - MnPieceHeight(UiFrameTop) - MnPieceHeight(UiFrameBottom) - height) >> 1;
    }
    *out = Rect{TextMargin, width, yMargin, height};
}

// ---------------------------------------------------------------- the first layout

static void LayOut(Window* menu) {
    const int row = MnIsRow(menu);
    const int32_t left = MnPieceWidth(UiFrameLeft), right = MnPieceWidth(UiFrameRight);
    const int32_t top = MnPieceHeight(UiFrameTop), bottom = MnPieceHeight(UiFrameBottom);

    // 1. The size: kept when fixed, else measured over the entries.
    Rect size = {0, WnWidth(menu) - 1, 0, WnHeight(menu) - 1};
    // Each entry is measured through its own procedure, so a replacing procedure can change its
    // size; a row adds up widths and keeps the tallest height, and a column does the reverse.
    if (!(MnStyleOf(menu) & MnStyleFixed)) {
        int32_t contentWidth = 0, contentHeight = 0;
        for (Window* child = menu->firstChild; child; child = child->next) {
            if (!MnIsEntry(child)) continue;
            Rect m;
            WnSendMessage(child, child, MsgMenuItemMeasure, reinterpret_cast<intptr_t>(&m), WnGetWord(child, MnWordCommand));
            const int32_t w = m.x2 + 2 * m.x1, h = m.y2 + 2 * m.y1;
            if (row) {
                contentWidth += w;
                if (h > contentHeight) contentHeight = h;
            } else {
                if (w > contentWidth) contentWidth = w;
                contentHeight += h;
            }
        }
        // These are inclusive bounds: with edges 3 and 3 and content 100 wide, x2 is 106 and the
        // surface is 107 pixels wide.
        size = Rect{0, left + right + contentWidth, 0, bottom + top + contentHeight};
    }
    // 2. A surface of that size; nothing more happens without one.
    Surface* surface = DiCreateSurface(size.x2 + 1, size.y2 + 1);
    // If no surface can be created, MnLaidOut stays clear, and MnOpenPopup then gives up without
    // showing the menu.
    if (!surface) return;
    DiFreeSurface(menu->surface);
    menu->surface = surface;
    menu->flags &= ~uint32_t(WfNoSurface);
    WnResize(menu, size.x2 + 1, size.y2 + 1);

    // 3. Next to the opener: below a bar title, beside a column entry.
    if (!(MnStyleOf(menu) & MnStyleFixed)) {
        if (Window* opener = MnOpenerOf(menu)) {
            Window* openerMenu = opener->parent;
            // The offsets -left and -top move the popup back by its own frame edge along the axis
            // on which it meets its opener.
            if (MnIsBar(openerMenu)) WnMoveTo(menu, -left, WnHeight(openerMenu) - opener->rect.y1);
            else WnMoveTo(menu, WnWidth(openerMenu) - opener->rect.x1, -top);
        }
    }
    // 4. Word to a procedure that replaces ours, the frame, and the place.
    Rect rect = menu->rect;
    // The layout message gets a copy of the rectangle; the rectangle is read again afterwards
    // because a replacing procedure may have moved the menu.
    WnSendMessage(menu, menu, MsgMenuLayout, reinterpret_cast<intptr_t>(&rect), 0);
    WnSendMessage(menu, menu, MsgMenuDraw, 0, 0);
    rect = menu->rect;
    WnSendMessage(menu, menu, MsgMenuPlaced, reinterpret_cast<intptr_t>(&rect), 0);

    // 5. The entries, from inside the top-left corner of the frame.
    int32_t penX = left, penY = top;
    const int32_t innerRight = WnWidth(menu) - 1 - right;
    for (Window* child = menu->firstChild; child; child = child->next) {
        if (!MnIsEntry(child)) {
            // Children that are not entries are drawn only if they are visible.
            if (child->flags & WfVisible) BtDraw(child, 1);
            continue;
        }
        Rect m;
        WnSendMessage(child, child, MsgMenuItemMeasure, reinterpret_cast<intptr_t>(&m), WnGetWord(child, MnWordCommand));
        Rect place;
        if (row) {
            // Example for a row: with penX 3 and a measure of margin 10 and width 80, the entry
            // takes columns 13 to 92 and penX becomes 103.
            place = Rect{penX + m.x1, penX + m.x1 + m.x2 - 1, penY, penY + m.y2 + 2 * m.y1 - 1};
            penX += m.x2 + 2 * m.x1;
        } else {
            place = Rect{left, innerRight, penY, penY + m.y2 + 2 * m.y1 - 1};
            penY += m.y2 + 2 * m.y1;
        }
        // The mark is cleared before placing, so the first drawing never shows a stale highlight.
        MnSetFlags(child, MnFlagsOf(child) & ~uint32_t(MnItemMarked));
        WnSendMessage(child, child, MsgMenuItemPlaced, reinterpret_cast<intptr_t>(&place), WnGetWord(child, MnWordCommand));
        WnShow(child, 1);
    }
    // The flag is set last, so a menu is laid out only once and never half done.
    menu->flags |= MnLaidOut;
}

// ---------------------------------------------------------------- the frame

static void DrawFrame(Window* menu) {
    if (!menu->surface || !menu->surface->pixels) return;
    // Pieces are clamped to the smaller of the window and the surface, so they stay inside the
    // pixels.
    const int32_t w = WnWidth(menu) < menu->surface->width ? WnWidth(menu) : menu->surface->width;
    const int32_t h = WnHeight(menu) < menu->surface->height ? WnHeight(menu) : menu->surface->height;
    GrFillRect(menu->surface, 0, 0, menu->surface->width, menu->surface->height, MnBackgroundColour());
    auto pw = [](int piece) { return MnPieceWidth(piece); };
    auto ph = [](int piece) { return MnPieceHeight(piece); };
    // The edges are tiled between the corners, and the corners are copied last, over any edge
    // overlap.
    TilePiece(menu, UiFrameTop, pw(UiFrameTopLeft), 0, w - (pw(UiFrameTopLeft) + pw(UiFrameTopRight)), ph(UiFrameTop));
    TilePiece(menu, UiFrameRight, w - pw(UiFrameRight), ph(UiFrameTopRight), pw(UiFrameRight),
              h - (ph(UiFrameBottomRight) + ph(UiFrameTopRight)));
    TilePiece(menu, UiFrameBottom, pw(UiFrameBottomLeft), h - ph(UiFrameBottom),
              w - (pw(UiFrameBottomLeft) + pw(UiFrameBottomRight)), ph(UiFrameBottom));
    TilePiece(menu, UiFrameLeft, 0, ph(UiFrameTopLeft), pw(UiFrameLeft), h - (ph(UiFrameBottomLeft) + ph(UiFrameTopLeft)));
    PutPiece(menu, UiFrameTopLeft, 0, 0);
    PutPiece(menu, UiFrameTopRight, w - pw(UiFrameTopRight), 0);
    PutPiece(menu, UiFrameBottomRight, w - pw(UiFrameBottomRight), h - ph(UiFrameBottomRight));
    PutPiece(menu, UiFrameBottomLeft, 0, h - ph(UiFrameBottomLeft));
}

// ---------------------------------------------------------------- messages of the layout

intptr_t MnLayoutMessage(Window* window, int32_t message, intptr_t p1, intptr_t p2, int* handled) {
    *handled = 1;
    // handled is set to 1 up front and cleared only on the fall-through, so MnProc returns here
    // for exactly these five messages.
    switch (message) {
    case MsgMenuLayout:
    case MsgMenuPlaced: return 0;   // left for procedures that replace ours
    case MsgMenuDraw:
        if (MnIsMenu(window)) DrawFrame(window);
        return 0;
    case MsgMenuItemMeasure:
        // A measure request without a rectangle still counts as handled but does nothing.
        if (p1) Measure(window, reinterpret_cast<Rect*>(p1));
        return 0;
    case MsgMenuItemPlaced:
        if (p1 && MnIsEntry(window)) {
            // The entry takes its place first and is then drawn with placing set, because the
            // frame drawing has just painted its background.
            WnMove(window, reinterpret_cast<const Rect*>(p1));
            MnDrawEntry(window, 1);
        }
        return 0;
    default: break;
    }
    (void)p2;
    *handled = 0;
    return 0;
}

// ---------------------------------------------------------------- opening and closing

void MnOpenPopup(Window* menu, int open) {
    if (!MnIsMenu(menu)) return;
    if (!open) {
        WnShow(menu, 0);
        return;
    }
    // Layout happens only on the first opening; the menu is raised before it is shown, so it
    // appears above its siblings.
    if (!(menu->flags & MnLaidOut)) {
        LayOut(menu);
        if (!(menu->flags & MnLaidOut)) return;
    }
    WnRaise(menu);
    WnShow(menu, 1);
}

// Returns 1 when menu is keep or one of keep's ancestors; a null keep holds nothing.
static int Holds(const Window* menu, const Window* keep) {
    for (const Window* w = keep; w; w = w->parent) {
        if (w == menu) return 1;
    }
    return 0;
}

// Recurses depth first into every entry's popup and hides each one that does not hold keep. The
// menu itself is hidden only with alsoThis, and popups below keep still close: closing a bar while
// keeping its File popup leaves that popup open but hides the popup's submenus.
void MnCloseAll(Window* menu, int alsoThis, Window* keep) {
    if (!MnIsMenu(menu)) return;
    for (Window* child = menu->firstChild; child; child = child->next) {
        if (Window* popup = MnPopupOf(child)) MnCloseAll(popup, 1, keep);
    }
    if (alsoThis && !Holds(menu, keep) && (menu->flags & WfVisible)) WnShow(menu, 0);
}
