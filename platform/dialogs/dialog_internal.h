// What the message box's files share: its state and the panel's procedure.
// Nothing outside the dialogs includes it.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/window.h"

struct MessageBoxState {
    Window* panel;
    Window* buttons[DlgButtonCount];
    Surface* background;       // bitmap 608, kept with the panel
    int32_t open;              // a box waits for its answer
    int32_t result;            // 0 while open, then the chosen button's number
    int32_t escapeIndex;       // the button Escape and F1 choose; DlgNoEscapeButton = none
    int32_t keyButton;         // the button a key pressed and whose release it waits for; -1 none
    intptr_t keyPressed;       // that key: a virtual key (Enter, Escape, F1) or a hot key's character
    int32_t keyIsHotKey;
    Window* savedFocus;        // the focus window before the box opened
    int32_t hasDeadline;
    uint32_t deadline;         // on the millisecond clock
};
extern MessageBoxState Box;

// The panel's procedure: button notifications (with the button as the
// window argument), keys, close and destroy.
intptr_t DlgPanelProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
// Moves the dotted frame to button i.
void DlgFocusButton(int32_t index);
