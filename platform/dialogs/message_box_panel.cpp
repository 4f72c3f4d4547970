// The message box's panel procedure: a press moves the dotted frame, a click
// answers the box; Enter, Escape, F1 and the hot keys press a button and
// their release clicks it (so a held key counts once); Tab, Shift+Tab, Left
// and Right move the focus between the buttons.
#include <cctype>

#include "host/host.h"
#include "platform/input/keyboard.h"
#include "platform/dialogs/dialog_internal.h"
#include "platform/display/display.h"
#include "platform/widgets/button.h"

namespace {

int32_t Count() { return Box.panel ? int32_t(WnGetWord(Box.panel, DlgWordCount)) : 0; }
int32_t Focused() { return int32_t(WnGetWord(Box.panel, DlgWordFocused)); }

int32_t IndexOf(const Window* button) {
    for (int32_t i = 0; i < DlgButtonCount; ++i) {
        if (button && Box.buttons[i] == button) return i;
    }
    return -1;
}

// The button that a key pressed goes down and waits for that key's release;
// a button still waiting for another key comes up first.
void PressByKey(int32_t index, intptr_t key, int32_t hotKey) {
    if (index < 0 || index >= Count() || !Box.buttons[index]) return;
    if (Box.keyButton >= 0 && Box.keyButton != index && Box.buttons[Box.keyButton]) {
        BtSetState(Box.buttons[Box.keyButton], 0, 1);
    }
    BtSetState(Box.buttons[index], 1, 1);
    Box.keyButton = index;
    Box.keyPressed = key;
    Box.keyIsHotKey = hotKey;
}

// A key release clicks the button its press pressed, as a mouse click would.
void ReleaseByKey(intptr_t key, int32_t hotKey) {
    if (Box.keyButton < 0 || Box.keyIsHotKey != hotKey || Box.keyPressed != key) return;
    const int32_t index = Box.keyButton;
    Box.keyButton = -1;
    Window* button = Box.buttons[index];
    if (!button) return;
    BtSetState(button, 0, 1);
    WnPostEvent(Box.panel, button, MsgButtonClicked, DlgButtonIdFirst + index, 0);
}

// The hot letters are kept upper-cased; a key's character is the desktop's
// virtual key (upper case) or, on DOS, the typed letter: either case answers.
int32_t HotKeyButton(intptr_t character) {
    if (character == 0) return -1;
    const int letter = std::toupper(static_cast<unsigned char>(character & 0xFF));
    for (int32_t i = 0; i < Count() && i < DlgButtonCount; ++i) {
        if (WnGetWord(Box.panel, DlgWordHotKeys + 4 * i) == letter) return i;
    }
    return -1;
}

void KeyDown(intptr_t key, intptr_t character) {
    const KbKey name = KbNamedKey(uint32_t(key));
    if (name == KbKeyEnter) {
        PressByKey(Focused(), key, 0);
    } else if (name == KbKeyEscape || name == KbKeyF1) {
        if (Box.escapeIndex != DlgNoEscapeButton) PressByKey(Box.escapeIndex, key, 0);
    } else {
        const int32_t index = HotKeyButton(character);
        if (index >= 0) {
            DlgFocusButton(index);
            PressByKey(index, character & 0xFF, 1);
        }
    }
}

void KeyUp(intptr_t key, intptr_t character) {
    const int32_t count = Count();
    switch (KbNamedKey(uint32_t(key))) {
    case KbKeyTab:
        if (count > 0) DlgFocusButton((Focused() + (ShiftHeld ? count - 1 : 1)) % count);
        return;
    case KbKeyArrowRight:
        if (count > 0) DlgFocusButton((Focused() + 1) % count);
        return;
    case KbKeyArrowLeft:
        if (count > 0) DlgFocusButton((Focused() + count - 1) % count);
        return;
    case KbKeyEnter:
    case KbKeyEscape:
    case KbKeyF1: ReleaseByKey(key, 0); return;
    default:
        if (HotKeyButton(character) >= 0) ReleaseByKey(character & 0xFF, 1);
        return;
    }
}

// The panel goes away (at shutdown): nothing of it is remembered.
void Destroyed() {
    Box.hasDeadline = 0;
    if (WnGetCapture() == Box.panel) WnReleaseCapture();
    Window* panel = Box.panel;
    Box.panel = nullptr;
    if (panel && (panel->flags & WfVisible)) WnShow(panel, 0);
    if (Box.open && Box.savedFocus) WnActivate(Box.savedFocus);
    Box.savedFocus = nullptr;
    DiFreeSurface(Box.background);
    Box.background = nullptr;
}

}  // namespace

void DlgFocusButton(int32_t index) {
    if (!Box.panel || index < 0 || index >= Count()) return;
    const int32_t previous = Focused();
    if (previous != index && previous >= 0 && previous < DlgButtonCount && Box.buttons[previous]) {
        BtSetHighlight(Box.buttons[previous], 0);
    }
    if (Box.buttons[index]) BtSetHighlight(Box.buttons[index], 1);
    WnSetWord(Box.panel, DlgWordFocused, index);
}

intptr_t DlgPanelProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgButtonPressed: {
        const int32_t index = IndexOf(window);
        if (index >= 0) DlgFocusButton(index);
        return 0;
    }
    case MsgButtonClicked: {
        const int32_t index = int32_t(p1) - DlgButtonIdFirst;
        if (index >= 0 && index < Count() && IndexOf(window) == index) Box.result = index + 1;
        return 0;
    }
    case MsgKeyDown:
        if (window == Box.panel && Box.open) KeyDown(p1, p2);
        return 0;
    case MsgKeyUp:
        if (window == Box.panel && Box.open) KeyUp(p1, p2);
        break;
    case MsgClose: return 0;   // the time-out's close: the box ends through its result
    case MsgDestroy:
        if (window == Box.panel) Destroyed();
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}
