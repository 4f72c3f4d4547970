// Menus: the menu bar across the top of a window (the window manager gives
// one to every window with WfMenuBar), popup menus that drop from the bar's
// titles and submenus beside popup entries. Menus and their entries are
// platform windows sharing one procedure (MnProc), skinned with nine frame
// bitmaps, labelled in bitmap fonts, highlighted through a brightening remap
// table, and worked with the mouse (press, drag, release) or the keyboard
// (Alt, arrows, Enter, underlined letters). A chosen entry sends
// MsgMenuCommand with its command id to the window that owns the bar.
//
// A menu's one word holds its style OR MnMenuMark. An entry's five words are
// its flags (OR MnItemMark), its font, its bitmap, its command id and a
// spare word; a text entry's label is its window text, with '&' before a hot
// letter and a tab before a shortcut shown at the right. A popup or submenu
// is a menu created as the child of the entry that opens it.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

// Menu styles: entries in a row (else a column), a fixed size (the menu keeps
// its rectangle and is not placed next to its opener); any of the bits 4, 8,
// 16 and 32 makes a bar. The window manager creates bars with MnStyleBar.
enum MenuStyle : int32_t {
    MnStyleRow = 4,
    MnStyleFixed = 8,
    MnStyleBarBits = 4 | 8 | 16 | 32,
    MnStyleBar = 60,
};
constexpr uint32_t MnMenuMark = 0x400000;

// Entry flags; the top byte is the kind (0x01 text, 0x08 separator, anything
// else has no size and draws nothing).
enum MenuItemFlag : uint32_t {
    MnItemTicked = 0x200,        // carries the check mark
    MnItemCheckable = 0x400,     // draws the check glyph while ticked
    MnItemMarked = 0x800,        // drawn highlighted: the hot entry and its path
    MnItemMark = 0x800000,
    MnItemText = 0x1000000,
    MnItemSeparator = 0x8000000,
    MnItemKindMask = 0xFF000000,
};

enum {
    MnMenuWindowFlags = 0x81008,   // top group, no text buffer, no surface until laid out
    MnItemWindowFlags = 0x8808,    // no surface, painted from its menu, not raised
    MnWordStyle = 0,               // a menu's one word
    MnMenuWordsSize = 4,
    MnWordFlags = 0,               // an entry's words (byte offsets)
    MnWordFont = 4,
    MnWordBitmap = 8,
    MnWordCommand = 12,
    MnWordSpare = 16,
    MnItemWordsSize = 20,
    MnRedrawQueueSize = 34,
    MnCheckGlyph = 1,              // characters of the UI font
    MnSubmenuGlyph = 3,
    MnFallbackBackground = 19,     // behind entries while no background tile is set
};
// The window flag that records that a menu has been laid out.
constexpr uint32_t MnLaidOut = 0x40000000;

// The nine frame bitmaps, in the order UiSetFrameBitmaps takes them.
enum UiFramePiece {
    UiFrameTopLeft, UiFrameTop, UiFrameTopRight, UiFrameRight, UiFrameBottomRight,
    UiFrameBottom, UiFrameBottomLeft, UiFrameLeft, UiFrameBackground, UiFramePieceCount
};

// The highlight remap table: each palette index to the index of its colour
// brightened by a fifth.
extern uint8_t UiHighlightRemap[256];

// Builds the highlight table, forgets every menu and skin; returns 0.
int MnInitialize();
int MnShutdown();

// The nine skin bitmaps (any may be null); each goes to WgRegisterBitmap.
// The menus keep them and never free them.
void UiSetFrameBitmaps(Surface* topLeft, Surface* top, Surface* topRight, Surface* right, Surface* bottomRight,
                       Surface* bottom, Surface* bottomLeft, Surface* left, Surface* background);
// The UI font: a bar's height and the widths of the check and submenu
// glyphs come from it; it also becomes the current font.
void UiSetFont(uint32_t font);
// Rebuilds the highlight table from the current palette.
void UiBuildHighlightRemap();

// A menu in the window: with any bar bit, a bar across the window's top (the
// window's client area then starts below it); otherwise the Rect, or a 2 x 2
// placeholder that the first layout replaces. 0 on failure.
Window* MnCreate(Window* window, const Rect* rect, int32_t style);
// Appends an entry to the menu: for text entries textOrBitmap is the label,
// for other kinds the bitmap; font 0 is the built-in font. 0 on failure.
Window* MnCreateItem(Window* menu, uint32_t flags, int32_t id, const void* textOrBitmap, uint32_t font);
// Open: lays the menu out on its first opening, then raises and shows it;
// close: hides it. Nothing for anything but a menu.
void MnOpenPopup(Window* menu, int open);
// Closes every open popup below the menu's entries, depth first, except the
// one to keep (and the popups that hold it), and the menu itself when asked
// and it is not the one to keep.
void MnCloseAll(Window* menu, int alsoThis, Window* keep);
// 1 while the entry carries its check mark; 0 for anything but an entry.
int MnIsChecked(Window* entry);
// Sets or clears the check mark and redraws the entry.
void MnSetChecked(Window* entry, int checked);
// The entry with that command id anywhere in the window tree; 0 when none.
Window* MnFindItem(int32_t id);
// The keyboard's way into the menus: the bar's first entry becomes the
// focus window and the hot entry. MnActivate(0) ends the menu.
void MnActivate(Window* bar);
// While a popup is open and `hit` is not an entry: the open popup's opener,
// which takes a left release that lands there; else 0.
Window* MnReleaseTarget(Window* hit);
// Makes the entry hot, opening and closing popups on the way; with `open` a
// hidden submenu of a popup entry opens too.
void MnPickItem(Window* entry, int open);
// The procedure of menus and entries.
intptr_t MnProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);

// The menus' state, for the window manager and tests.
Window* MnHotEntry();
Window* MnOpenPopupMenu();
// 1 for a menu (bar or popup), 1 for an entry.
int MnIsMenu(const Window* window);
int MnIsEntry(const Window* window);
