// The text entry: a one-line field the player types at the end of.
// Backspace removes the last character, Enter reports the text; long text
// scrolls to keep its end in view; a caret blinks after the last character of
// the one entry that has the caret. The entry may be read-only and may force
// capitals.
//
// Messages the entry sends its parent at once (window argument: the parent):
//   MsgTeEnter (32768)       the entry, its id    Enter typed (also when empty)
//   MsgTeRightClick (32968)  the entry, its id    right press, with style bit 1
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum TextEntryMessage : int32_t {
    MsgTeEnter = 32768,
    MsgTeSetText = 32769,       // p1 text or 0: replaces the text (at most 255 characters), redraws, shows
    MsgTeRedraw = 32770,        // redraws into the surface; the caller shows it
    MsgTeGetId = 32771,         // returns the id
    MsgTeSetReadOnly = 32772,   // p1 flag: sets or clears style bit 4, redraws, draws the caret
    MsgTeRightClick = 32968,
};

// The eleven words (byte offsets).
enum TextEntryWord {
    TeWordId = 0,
    TeWordLength = 4,
    TeWordBackground = 8,
    TeWordTextColour = 12,     // font slot 1
    TeWordSecondColour = 16,   // font slot 2
    TeWordCaretChar = 20,      // '|'
    TeWordCaretColour1 = 24,
    TeWordCaretColour2 = 28,
    TeWordStyle = 32,
    TeWordFont = 36,
    TeWordCaretX = 40,         // set by each drawing
};
enum { TeWordsSize = 44, TeCapacity = 255 };
constexpr uint32_t TeWindowFlags = 0x1002;

enum TextEntryStyle {
    TeStyleRightClicks = 1,   // report right presses
    TeStyleUpperCase = 2,
    TeStyleReadOnly = 4,
    TeStyleKeepCaret = 8,     // take the caret when created and hold it when deactivated
};

// A visible entry with an empty text (drawn at the first MsgTeSetText or
// MsgTeRedraw); with style bit 8 it takes the caret. 0 when the window or the
// text buffer cannot be had.
Window* TeCreate(Window* parent, const Rect* rect, int32_t id, int background, int textColour, int secondColour,
                 int caretColour1, int caretColour2, uint32_t font, int32_t style);
// Makes the entry (or none, 0) the one with the caret.
void TeSetFocus(Window* entry);

// The procedure of every text entry.
intptr_t TeProc(Window* entry, int32_t message, intptr_t p1, intptr_t p2);
