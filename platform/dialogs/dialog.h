// Dialogs: the in-game message box and the input box.
//
// The message box is the game's one way to tell the player something that
// needs an answer: a framed panel stretched from a skin bitmap, a title, a
// word-wrapped text and one to four labelled buttons, shown modally over
// everything while the platform keeps pumping, and answered by a click, a
// hot key, Enter or Escape, or by a time-out. The input box asks for one line
// of text.
//
// Labels come as one block of consecutive NUL-terminated strings ended by an
// empty one ("&Yes\0~&No\0\0"). A leading '~' marks the button that Escape
// and F1 choose (the '~' is not shown); '&' comes before the button's hot
// letter (shown underlined). At most four labels are shown.
//
// The box shares items of the application's state (platform/app/application.h): it
// raises ModalBusy while it is open, calls the application's
// eraseDragPreview hook before it shows, closes the application's structure
// chooser when that is shown, and applies a time-out only while the
// application's messageBoxTimeoutItem carries its check mark.
#pragma once

#include <cstdint>

struct Window;

enum {
    DlgPanelWidth = 450,          // the largest panel, and the panel window's surface
    DlgPanelHeight = 270,
    DlgPanelWindowFlags = 0x100004,   // pinned; its children are hit while it holds the capture
    DlgButtonCount = 4,
    DlgButtonIdFirst = 1000,
    DlgNoEscapeButton = 255,
    DlgPanelBitmap = 608,
    DlgButtonBitmap = 551,
    DlgFont = 500,
    DlgTextColour = 26,
    DlgBackground = 19,
    DlgInputTextCapacity = 256,
};

// The panel's ten words (byte offsets).
enum {
    DlgWordCount = 0,          // buttons shown, 1..4
    DlgWordHotKeys = 4,        // four words: the upper-cased letter after each label's '&', 0 for none
    DlgWordButtons = 20,       // four words: the button windows, ids 1000..1003
    DlgWordFocused = 36,       // the button with the dotted frame
    DlgPanelWordsSize = 40,
};

// Shows the box at (x, y), centred on the screen when either is -1, and
// waits for the answer: the number of the chosen button (1 = the first), 1
// when the time-out (milliseconds, 0 = none) expired, 0 when the box cannot
// be shown (no panel, no text or labels, or a panel larger than 450 x 270).
int DlgMessageBox(int32_t x, int32_t y, const char* title, const char* text, const char* labels, uint32_t timeout);
// Loads the skin and creates the hidden panel with its four buttons, once;
// 1 when ready, 0 otherwise.
int DlgPreparePanel();
// Asks for one line of text at (x, y), centred when either is negative; Enter
// is the only way out. Returns a static buffer holding the text typed, or
// the default when nothing was typed and a default was given; 0 when the
// box cannot be made.
char* DlgInputText(int32_t x, int32_t y, const char* title, const char* prompt, const char* defaultText);

// The message box the system message box shows while the platform runs:
// centred, the labels in the order given, no time-out. Returns the 1-based
// label chosen, or 0 when the box cannot be shown.
int SysInGameMessageBox(const char* title, const char* text, const char* const* labels, int count);

// The message box's state, for tests: the panel (0 until prepared) and
// whether a box is open.
Window* DlgPanel();
int DlgIsOpen();
