// Working the menus: the hot entry and its marked path, picking entries
// (which opens and closes popups on the way), the mouse (moves, presses,
// releases, entering and leaving, activation), the keyboard (Enter, Alt,
// arrows, underlined letters) and ending the menu.
#include <cctype>

#include "host/host.h"
#include "platform/input/keyboard.h"
#include "platform/menus/menu_internal.h"

namespace {

int IsMenuWindow(const Window* window) { return MnIsMenu(window) || MnIsEntry(window); }

void SetMarked(Window* entry, int on) {
    const uint32_t flags = MnFlagsOf(entry);
    const uint32_t wanted = on ? (flags | MnItemMarked) : (flags & ~uint32_t(MnItemMarked));
    if (wanted == flags) return;
    MnSetFlags(entry, wanted);
    MnQueueEntry(entry);
}

// Makes the entry hot: the previous hot entry's path loses its mark, the
// new entry's path gains it.
void MakeHot(Window* entry) {
    if (Menus.hot && Menus.hot != entry) MnMarkPath(Menus.hot, 0);
    Menus.hot = entry;
    MnMarkPath(entry, 1);
}

void Open(Window* popup) {
    MnOpenPopup(popup, 1);
    if (popup->flags & WfVisible) Menus.openPopup = popup;
}

// The bar title on the entry's path.
Window* TitleOf(Window* entry) {
    Window* title = entry;
    while (Window* menu = MnMenuOf(title)) {
        Window* opener = MnOpenerOf(menu);
        if (!opener) break;
        title = opener;
    }
    return title;
}

// Moves the keyboard to a bar title's popup and its first entry, or to the
// title itself when it has no popup with entries.
void GoToTitle(Window* title) {
    Window* popup = MnPopupOf(title);
    Window* first = popup ? MnFirstEntry(popup) : nullptr;
    if (first) {
        MnPickItem(first, 0);
        return;
    }
    MnCloseAll(MnBarOf(title), 0, nullptr);
    MnSettleOpenPopup();
    MnPickItem(title, 0);
}

void SendCommand(Window* entry, Window* bar) {
    if (!bar || !bar->parent) return;
    WnSendMessage(bar->parent, entry, MsgMenuCommand, WnGetWord(entry, MnWordCommand), 0);
}

// Ends the menu and sends the entry's command to the bar's owner.
void Choose(Window* entry) {
    Window* bar = MnBarOf(entry);
    MnEndMenu();
    SendCommand(entry, bar);
}

// The letter after a label's '&', upper-cased; 0 without one.
int HotLetter(const Window* entry) {
    const char* text = WnGetTextBuffer(const_cast<Window*>(entry));
    if (!text) return 0;
    for (const char* c = text; *c && *c != '\t'; ++c) {
        if (*c == '&' && c[1]) return std::toupper(static_cast<unsigned char>(c[1]));
    }
    return 0;
}

// ---------------------------------------------------------------- the mouse

void LeftDown(Window* entry) {
    Window* menu = MnMenuOf(entry);
    Window* popup = MnPopupOf(entry);
    if (popup && (popup->flags & WfVisible)) {
        MnCloseAll(menu, 0, nullptr);
        MnSettleOpenPopup();
        MnGiveFocusBack();
        return;
    }
    MnCloseAll(menu, 0, popup);
    MnSettleOpenPopup();
    if (popup) {
        MakeHot(entry);
        MnDrawQueue();
        Open(popup);
    }
}

void LeftUp(Window* entry) {
    Window* bar = MnBarOf(entry);
    if (!MnPopupOf(entry)) MnEndMenu();
    SendCommand(entry, bar);
}

// A release that landed outside the entries while a popup was open.
void StrayRelease() {
    if (Window* opener = MnOpenerOf(Menus.openPopup)) SetMarked(opener, 0);
    MnEndMenu();
}

void Activated(Window* entry, intptr_t on, Window* other) {
    if (on) {
        MnRememberFocus();
        return;
    }
    if (IsMenuWindow(other)) return;
    // Deactivated in favour of a window outside the menus.
    if (Menus.hot) MnMarkPath(Menus.hot, 0);
    MnCloseAll(MnBarOf(entry), 0, nullptr);
    MnDrawQueue();
    Menus.openPopup = nullptr;
    if (other && other == Menus.savedFocus) Menus.savedFocus = nullptr;   // it takes the focus anyway
    else MnGiveFocusBack();
}

void EnteredOrLeft(intptr_t entered, Window* other) {
    if (!IsMenuWindow(other) && Menus.hot) {
        SetMarked(Menus.hot, 0);
        MnDrawQueue();
    }
    if (entered) MnRememberFocus();
}

// ---------------------------------------------------------------- the keyboard

void KeyReleased(intptr_t key) {
    Window* entry = Menus.hot;
    if (!entry) return;
    Window* menu = MnMenuOf(entry);
    const int onBar = MnIsBar(menu);
    const KbKey name = KbNamedKey(uint32_t(key));
    switch (name) {
    case KbKeyEnter: Choose(entry); break;
    case KbKeyAlt: MnEndMenu(); break;
    case KbKeyArrowLeft:
        if (onBar) {
            MnPickItem(MnStepEntry(entry, 0), 0);
        } else if (Window* opener = MnOpenerOf(menu)) {
            Window* openerMenu = MnMenuOf(opener);
            if (MnIsBar(openerMenu)) {
                GoToTitle(MnStepEntry(opener, 0));
            } else {
                MnCloseAll(openerMenu, 0, nullptr);
                MnSettleOpenPopup();
                MnPickItem(opener, 0);
            }
        }
        break;
    case KbKeyArrowRight:
        if (onBar) {
            MnPickItem(MnStepEntry(entry, 1), 0);
        } else if (Window* popup = MnPopupOf(entry); popup && !(popup->flags & WfVisible)) {
            Open(popup);
            if (Window* first = MnFirstEntry(popup)) MnPickItem(first, 0);
        } else {
            GoToTitle(MnStepEntry(TitleOf(entry), 1));
        }
        break;
    case KbKeyArrowUp:
    case KbKeyArrowDown:
        if (!onBar) {
            MnPickItem(MnStepEntry(entry, name == KbKeyArrowDown), 0);
        } else if (Window* popup = MnPopupOf(entry); popup && name == KbKeyArrowDown) {
            Open(popup);
            if (Window* first = MnFirstEntry(popup)) MnPickItem(first, 0);
        }
        break;
    default: break;
    }
}

void Typed(intptr_t character) {
    Window* entry = Menus.hot;
    if (!entry) return;
    const int wanted = std::toupper(static_cast<unsigned char>(character));
    Window* menu = MnMenuOf(entry);
    Window* found = nullptr;
    for (Window* child = menu->firstChild; child && !found; child = child->next) {
        if (MnIsEntry(child) && (MnFlagsOf(child) & MnItemKindMask) == MnItemText && HotLetter(child) == wanted) {
            found = child;
        }
    }
    if (!found) return;
    MnCloseAll(menu, 0, nullptr);
    MnSettleOpenPopup();
    if (Window* popup = MnPopupOf(found)) {
        Open(popup);
        Window* first = MnFirstEntry(popup);
        MnPickItem(first ? first : found, 0);
        return;
    }
    Choose(found);
}

}  // namespace

// ---------------------------------------------------------------- marking

void MnMarkPath(Window* entry, int on) {
    for (Window* e = entry; e; e = MnOpenerOf(MnMenuOf(e))) SetMarked(e, on);
}

// ---------------------------------------------------------------- focus and ending

void MnRememberFocus() {
    if (!Menus.savedFocus && FocusWindow && !IsMenuWindow(FocusWindow)) Menus.savedFocus = FocusWindow;
}

void MnGiveFocusBack() {
    Window* window = Menus.savedFocus;
    Menus.savedFocus = nullptr;
    if (window && window != FocusWindow) WnActivate(window);
}

void MnSettleOpenPopup() {
    Window* popup = Menus.openPopup;
    while (popup && !(popup->flags & WfVisible)) {
        Window* menu = MnMenuOf(MnOpenerOf(popup));
        popup = menu && !MnIsBar(menu) ? menu : nullptr;
    }
    Menus.openPopup = popup;
}

void MnEndMenu() {
    Window* bar = MnBarOf(Menus.hot ? Menus.hot : Menus.openPopup);
    if (Menus.hot) MnMarkPath(Menus.hot, 0);
    if (bar) MnCloseAll(bar, 0, nullptr);
    MnDrawQueue();
    Menus.hot = nullptr;
    Menus.openPopup = nullptr;
    MnGiveFocusBack();
}

// ---------------------------------------------------------------- picking

void MnPickItem(Window* entry, int open) {
    if (!MnIsEntry(entry)) return;
    Window* menu = MnMenuOf(entry);
    Window* bar = MnBarOf(entry);
    Window* popup = MnPopupOf(entry);
    // 1. A hidden menu opens, alone under the bar.
    if (!MnIsBar(menu) && !WnIsVisible(menu)) {
        MnCloseAll(bar, 0, menu);
        Open(menu);
    }
    // 2. Moving onto a popup entry opens its submenu.
    if (open && popup && !(popup->flags & WfVisible) && !MnIsBar(menu)) {
        MnCloseAll(menu, 0, popup);
        Open(popup);
    }
    // 3. The entry becomes hot.
    MakeHot(entry);
    MnDrawQueue();
    // 4. With a popup open, only the entry's own submenu stays open below its
    //    menu; on the bar, its popup opens (sliding along the bar).
    if (Menus.openPopup) {
        MnCloseAll(menu, 0, popup);
        MnSettleOpenPopup();
        if (MnIsBar(menu) && popup && !(popup->flags & WfVisible)) Open(popup);
    }
}

// ---------------------------------------------------------------- the window manager's calls

void MnActivate(Window* bar) {
    if (!bar) {
        MnEndMenu();
        return;
    }
    Window* first = MnFirstEntry(bar);
    if (!first) return;
    MnRememberFocus();
    WnSetFocus(first);
    MnPickItem(first, 0);
}

Window* MnReleaseTarget(Window* hit) {
    if (!Menus.openPopup || MnIsEntry(hit)) return nullptr;
    return MnOpenerOf(Menus.openPopup);
}

// ---------------------------------------------------------------- the procedure

intptr_t MnProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    int handled = 0;
    const intptr_t result = MnLayoutMessage(window, message, p1, p2, &handled);
    if (handled) return result;
    if (!MnIsEntry(window)) {
        // A release the window manager forwarded: it landed outside the entries.
        if (message == MsgLButtonUp && Menus.openPopup) {
            StrayRelease();
            return 0;
        }
        return WnDefaultProc(window, message, p1, p2);
    }
    switch (message) {
    case MsgMouseMove: MnPickItem(window, 1); return 0;
    case MsgLButtonDown: LeftDown(window); return 0;
    case MsgLButtonUp: LeftUp(window); return 0;
    case MsgMouseEnterLeave: EnteredOrLeft(p1, reinterpret_cast<Window*>(p2)); break;
    case MsgActivate: Activated(window, p1, reinterpret_cast<Window*>(p2)); break;
    case MsgKeyUp: KeyReleased(p1); break;
    case MsgChar: Typed(p1); break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}
