// What the menu files share: the module state and the walks between menus,
// entries, their popups and their bar. Nothing outside the menus includes it.
#pragma once

#include <cstdint>

#include "platform/menus/menu.h"
#include "platform/windows/window.h"

struct MenuState {
    Surface* frame[UiFramePieceCount];
    uint32_t uiFont;
    int32_t checkWidth, arrowWidth;   // of the check and submenu glyphs in the UI font
    int32_t labelColoursKnown;
    int32_t white, black;             // nearest palette entries, looked up once
    Window* hot;                      // the hot entry
    Window* openPopup;                // the deepest open popup
    Window* savedFocus;               // the focus window before the menus were entered
    Window* queue[MnRedrawQueueSize]; // entries waiting to be redrawn
    int32_t queued;
    int32_t watchingFreed;            // subscribed to the "window freed" notice
};
extern MenuState Menus;

// ---------------------------------------------------------------- walks

int32_t MnStyleOf(const Window* menu);
uint32_t MnFlagsOf(const Window* entry);
void MnSetFlags(Window* entry, uint32_t flags);
int MnIsBar(const Window* menu);
int MnIsRow(const Window* menu);
// The entry's menu; 0 for anything but an entry.
Window* MnMenuOf(const Window* entry);
// The popup that the entry opens, or 0.
Window* MnPopupOf(const Window* entry);
// The entry that opens the menu, or 0 for a bar.
Window* MnOpenerOf(const Window* menu);
// The bar above an entry or menu (the top menu of its chain).
Window* MnBarOf(Window* window);
// The first, next or previous entry of a menu that is neither a separator
// nor another kind without a size, wrapping; `from` itself when no other.
Window* MnFirstEntry(const Window* menu);
Window* MnStepEntry(Window* from, int forward);

// ---------------------------------------------------------------- skin

int32_t MnPieceWidth(int piece);
int32_t MnPieceHeight(int piece);
int MnBackgroundColour();

// ---------------------------------------------------------------- drawing

// Draws an entry into its menu's surface and shows it; `placing` skips
// restoring the background (the first layout has just drawn it).
void MnDrawEntry(Window* entry, int placing);
// The entries queued since the last draw, the last queued first.
void MnQueueEntry(Window* entry);
void MnDrawQueue();
// Marks or unmarks the entry and every opener between it and its bar.
void MnMarkPath(Window* entry, int on);

// The layout's and drawing's messages (measure, place, draw the frame);
// *handled is 0 for any other message.
intptr_t MnLayoutMessage(Window* window, int32_t message, intptr_t p1, intptr_t p2, int* handled);

// ---------------------------------------------------------------- ending

// Remembers the focus window, unless one is remembered or it is a menu window.
void MnRememberFocus();
// Activates the remembered focus window and forgets it.
void MnGiveFocusBack();
// Unmarks the hot entry, closes every popup below its bar, gives the focus
// back and clears the hot entry and the open popup.
void MnEndMenu();
// After popups closed: the open popup becomes the deepest one still open.
void MnSettleOpenPopup();
