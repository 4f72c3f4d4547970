// The menu module: its state and start, the skin, creating menus and
// entries, check marks, finding entries, and the walks between menus,
// entries, popups and bars.
#include "platform/menus/menu.h"
#include "platform/app/platform_reset.h"


#include "platform/display/display.h"
#include "platform/fonts/font.h"
#include "platform/menus/menu_internal.h"

MenuState Menus;
uint8_t UiHighlightRemap[256];

namespace {

// A freed window is forgotten wherever the menus remember it.
void ForgetFreed(Window* window) {
    // Clears every remembered pointer to the freed window and compacts the redraw queue in place,
    // in order. For example, a queue of A, B, A, C with A freed becomes B, C, and queued drops to
    // 2.
    if (Menus.hot == window) Menus.hot = nullptr;
    if (Menus.openPopup == window) Menus.openPopup = nullptr;
    if (Menus.savedFocus == window) Menus.savedFocus = nullptr;
    int32_t kept = 0;
    for (int32_t i = 0; i < Menus.queued; ++i) {
        if (Menus.queue[i] != window) Menus.queue[kept++] = Menus.queue[i];
    }
    Menus.queued = kept;
}

// Depth first, with children before the window itself, so the first matching descendant in child
// order wins. The command word is read as intptr_t and narrowed to int32_t.
Window* FindIn(Window* window, int32_t id) {
    for (Window* child = window->firstChild; child; child = child->next) {
        if (Window* found = FindIn(child, id)) return found;
    }
    if (MnIsEntry(window) && int32_t(WnGetWord(window, MnWordCommand)) == id) return window;
    return nullptr;
}

// Only text entries count for stepping and for a menu's first entry. Separators and other kinds
// are skipped.
int IsUsableEntry(const Window* window) {
    if (!MnIsEntry(window)) return 0;
    const uint32_t kind = MnFlagsOf(window) & MnItemKindMask;
    return kind == MnItemText;
}

// ---------------------------------------------------------------- start and end

// The menus subscribe to the "window freed" notice with their first menu,
// so that a program without menus leaves the notice's slot free.
void WatchFreedWindows() {
    // The flag is set only when WnSubscribeFreed returns 0, so a failed subscription is tried
    // again with the next menu.
    if (!Menus.watchingFreed) Menus.watchingFreed = WnSubscribeFreed(ForgetFreed) == 0;
}

}  // namespace

int MnInitialize() {
    // Unsubscribes before the wipe, because MenuState{} clears watchingFreed and would otherwise
    // leave ForgetFreed subscribed with no record of it.
    if (Menus.watchingFreed) WnUnsubscribeFreed(ForgetFreed);
    Menus = MenuState{};
    Menus.uiFont = FtBuiltinFont;
    // Built from whatever palette is current now. UiBuildHighlightRemap must run again after the
    // palette changes.
    UiBuildHighlightRemap();
    return 0;
}

// Only the subscription ends. The menus' other state stays until MnInitialize.
int MnShutdown() {
    if (Menus.watchingFreed) WnUnsubscribeFreed(ForgetFreed);
    Menus.watchingFreed = 0;
    return 0;
}

// ---------------------------------------------------------------- skin

void UiSetFrameBitmaps(Surface* topLeft, Surface* top, Surface* topRight, Surface* right, Surface* bottomRight,
                       Surface* bottom, Surface* bottomLeft, Surface* left, Surface* background) {
    // The array order matches UiFramePiece, so Menus.frame[UiFrameTop] is the second argument.
    Surface* pieces[UiFramePieceCount] = {topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left, background};
    for (int i = 0; i < UiFramePieceCount; ++i) {
        Menus.frame[i] = pieces[i];
        WgRegisterBitmap(pieces[i]);
    }
}

void UiSetFont(uint32_t font) {
    Menus.uiFont = font;
    FtSelectFont(font);
    // Measured after FtSelectFont, so the widths belong to the new font.
    Menus.checkWidth = FtCharWidth(MnCheckGlyph);
    Menus.arrowWidth = FtCharWidth(MnSubmenuGlyph);
}

void UiBuildHighlightRemap() {
    PaletteEntry palette[256];
    DiGetPalette(palette, 0, 256);
    for (int i = 0; i < 256; ++i) {
        // Adds a fifth, rounded down, and clamps at 255. For example, 200 becomes 240, 220 would
        // be 264 and so becomes 255, and 7 becomes 8.
        auto brighten = [](int c) { return c + c / 5 > 255 ? 255 : c + c / 5; };
        UiHighlightRemap[i] = uint8_t(DiNearestColour(brighten(palette[i].r), brighten(palette[i].g), brighten(palette[i].b)));
    }
}

// A missing piece measures 0, so menus lay out without any skin.
int32_t MnPieceWidth(int piece) { return Menus.frame[piece] ? Menus.frame[piece]->width : 0; }
int32_t MnPieceHeight(int piece) { return Menus.frame[piece] ? Menus.frame[piece]->height : 0; }

int MnBackgroundColour() {
    const Surface* tile = Menus.frame[UiFrameBackground];
    if (!tile || !tile->pixels || tile->width <= 0 || tile->height <= 0) return MnFallbackBackground;
    // The background colour is the tile's first pixel, taken from the top-left.
    return tile->pixels[0];
}

// ---------------------------------------------------------------- walks

int MnIsMenu(const Window* window) {
    // A menu is recognised by its 4-byte words and the mark bit. Entries have 20-byte words, so no
    // window passes both tests.
    return window && window->wordsSize == MnMenuWordsSize && window->words &&
           (uint32_t(window->words[0]) & MnMenuMark) != 0;
}

int MnIsEntry(const Window* window) {
    // An entry also needs a menu as its parent, so a marked window outside a menu is not an entry.
    return window && window->wordsSize == MnItemWordsSize && window->words &&
           (uint32_t(window->words[0]) & MnItemMark) != 0 && MnIsMenu(window->parent);
}

// Returns the style with the mark removed, or 0 for anything but a menu.
int32_t MnStyleOf(const Window* menu) { return MnIsMenu(menu) ? int32_t(uint32_t(menu->words[0]) & ~MnMenuMark) : 0; }
uint32_t MnFlagsOf(const Window* entry) { return MnIsEntry(entry) ? uint32_t(entry->words[0]) : 0; }
// Always puts the mark back so the window stays recognisable as an entry. It does not check that
// the window is one.
void MnSetFlags(Window* entry, uint32_t flags) { WnSetWord(entry, MnWordFlags, intptr_t(flags | MnItemMark)); }
int MnIsBar(const Window* menu) { return (MnStyleOf(menu) & MnStyleBarBits) != 0; }
int MnIsRow(const Window* menu) { return (MnStyleOf(menu) & MnStyleRow) != 0; }

Window* MnMenuOf(const Window* entry) { return MnIsEntry(entry) ? entry->parent : nullptr; }

Window* MnPopupOf(const Window* entry) {
    if (!MnIsEntry(entry)) return nullptr;
    // A popup is recognised only as the entry's first child.
    return MnIsMenu(entry->firstChild) ? entry->firstChild : nullptr;
}

Window* MnOpenerOf(const Window* menu) {
    return MnIsMenu(menu) && MnIsEntry(menu->parent) ? menu->parent : nullptr;
}

// Climbs from popup to its opening entry to that entry's menu, until it reaches a menu that no
// entry opened. For example, submenu, entry, popup, entry, bar.
Window* MnBarOf(Window* window) {
    Window* menu = MnIsEntry(window) ? window->parent : window;
    if (!MnIsMenu(menu)) return nullptr;
    while (Window* opener = MnOpenerOf(menu)) menu = opener->parent;
    return menu;
}

Window* MnFirstEntry(const Window* menu) {
    if (!MnIsMenu(menu)) return nullptr;
    for (Window* child = menu->firstChild; child; child = child->next) {
        if (IsUsableEntry(child)) return child;
    }
    return nullptr;
}

// Forward searches after `from` to the end, then from the first child up to `from`. For example,
// with A, a separator, B and C, stepping forward from C wraps to A and stepping back from A gives
// C. It returns `from` when there is no other usable entry.
Window* MnStepEntry(Window* from, int forward) {
    Window* menu = MnMenuOf(from);
    if (!menu) return from;
    // The menu's entries in creation order (top of the list first), wrapping.
    Window* found = nullptr;
    if (forward) {
        for (Window* w = from->next; w && !found; w = w->next) {
            if (IsUsableEntry(w)) found = w;
        }
        for (Window* w = menu->firstChild; w && w != from && !found; w = w->next) {
            if (IsUsableEntry(w)) found = w;
        }
    } else {
        for (Window* w = from->previous; w && !found; w = w->previous) {
            if (IsUsableEntry(w)) found = w;
        }
        Window* last = menu->firstChild;
        while (last && last->next) last = last->next;
        for (Window* w = last; w && w != from && !found; w = w->previous) {
            if (IsUsableEntry(w)) found = w;
        }
    }
    return found ? found : from;
}

// ---------------------------------------------------------------- creating

Window* MnCreate(Window* window, const Rect* rect, int32_t style) {
    Rect place = {0, 1, 0, 1};
    const int bar = (style & MnStyleBarBits) != 0;
    if (bar && window) {
        // The bar is the bottom and top frame heights, the font height and 2. For example,
        // 4+12+4+2 = 22 rows, from top to top+21.
        const int32_t height = MnPieceHeight(UiFrameBottom) + FtHeight(Menus.uiFont) + MnPieceHeight(UiFrameTop) + 2;
        // Stacks under the window's upper bar when there is one, and spans the window's full
        // width.
        const int32_t top = window->upperBar ? window->upperBar->rect.y2 + 1 : 0;
        place = Rect{0, window->rect.x2 - window->rect.x1, top, top + height - 1};
    } else if (rect) {
        place = *rect;
    }
    WatchFreedWindows();
    Window* menu = WnCreate(window, &place, MnProc, MnMenuWindowFlags, MnMenuWordsSize);
    if (!menu) return nullptr;
    // The mark is stored with the style so that MnIsMenu accepts the new window.
    WnSetWord(menu, MnWordStyle, intptr_t(uint32_t(style) | MnMenuMark));
    // Client contents start on the row below the bar.
    if (bar && window) window->clientRect.y1 = menu->rect.y2 + 1;
    return menu;
}

Window* MnCreateItem(Window* menu, uint32_t flags, int32_t id, const void* textOrBitmap, uint32_t font) {
    if (!MnIsMenu(menu)) return nullptr;
    Rect place = {0, 1, 0, 1};
    Window* entry = WnCreate(menu, &place, MnProc, MnItemWindowFlags, MnItemWordsSize);
    if (!entry) return nullptr;
    MnSetFlags(entry, flags);
    // A font of 0 falls back to the built-in font.
    WnSetWord(entry, MnWordFont, intptr_t(font ? font : FtBuiltinFont));
    WnSetWord(entry, MnWordCommand, id);
    if ((flags & MnItemKindMask) == MnItemText) {
        // A null label leaves the text unset. Other kinds keep the pointer in the bitmap word.
        if (textOrBitmap) WnSetText(entry, static_cast<const char*>(textOrBitmap));
    } else {
        WnSetWord(entry, MnWordBitmap, reinterpret_cast<intptr_t>(textOrBitmap));
    }
    return entry;
}

// ---------------------------------------------------------------- check marks and finding

int MnIsChecked(Window* entry) { return (MnFlagsOf(entry) & MnItemTicked) ? 1 : 0; }

void MnSetChecked(Window* entry, int checked) {
    if (!MnIsEntry(entry)) return;
    const uint32_t flags = MnFlagsOf(entry);
    MnSetFlags(entry, checked ? (flags | MnItemTicked) : (flags & ~uint32_t(MnItemTicked)));
    MnDrawEntry(entry, 0);
}

// Returns null while there is no desktop window.
Window* MnFindItem(int32_t id) { return DesktopWindow ? FindIn(DesktopWindow, id) : nullptr; }

Window* MnHotEntry() { return Menus.hot; }
Window* MnOpenPopupMenu() { return Menus.openPopup; }

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Menus),
    PLATFORM_RECORD(UiHighlightRemap),
};

}  // namespace

const PlatformModuleReset MenuStateRecords = PLATFORM_MODULE(Records, "menus");
