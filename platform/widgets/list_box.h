// The list box: up to 101 lines of up to 255 characters, each with a data
// word, one highlighted current line that the player moves with the mouse,
// the arrow and page keys and the vertical scroll bar at its right edge.
//
// An index argument of -1 means the current line. After that, an index
// outside 0..count - 1 names no line: deleting, reading the text, its length
// or the data word of such an index does nothing and answers as the messages
// below say. The current line is never left at -1.
//
// Messages the list box sends its parent at once (window argument: the
// parent, p1: the list window):
//   MsgLbSelChanged (32868)    the current index    after every MsgLbSelect
//   MsgLbDoubleClick (32869)   the current index    left double click
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum ListBoxMessage : int32_t {
    MsgLbAddLine = 32768,         // text, data word: appends (the first 255 characters) when fewer than 101
    MsgLbDeleteLine = 32769,      // index or -1: 1 when a line was removed, else 0
    MsgLbSetData = 32770,         // index (0..100) or -1, data word
    MsgLbScroll = 32771,          // rows (signed)
    MsgLbSelect = 32772,          // index: clamped to the lines (count with style bit 1), never -1
    MsgLbGetLineRect = 32773,     // out Rect*, row or -1 (the current line's row)
    MsgLbGetSelection = 32774,    // the current index
    MsgLbGetTop = 32775,          // the top index
    MsgLbGetText = 32776,         // index or -1, out buffer (256 bytes): the length, or -1 and an empty buffer
    MsgLbGetTextLength = 32777,   // index or -1: the length, or -1
    MsgLbGetData = 32778,         // index or -1: the data word, or -1
    MsgLbGetCount = 32779,
    MsgLbGetId = 32780,
    MsgLbSetWrappedText = 32781,  // text: clears the list and adds the text word-wrapped into lines
    MsgLbClear = 32782,           // redraw flag: empties the list
    MsgLbSelChanged = 32868,
    MsgLbDoubleClick = 32869,
};

enum {
    LbMaxLines = 101,
    LbLineCapacity = 256,     // 255 characters and the NUL
    LbScrollBarWidth = 26,    // the columns at the right that belong to the bar
};
constexpr uint32_t LbWindowFlags = 0x402;

enum ListBoxStyle {
    LbStyleEndRow = 1,        // the current line may sit on the empty row after the last line
    LbStyleForwardKeys = 2,   // typed characters and key releases go on to the parent
    LbStyleNoHighlight = 4,
    LbStylePartialRow = 8,    // keep the given height and count a partial row
};

// The list box's record, allocated by LbCreate; the list window's one word
// holds it.
struct ListBox {
    int32_t id;
    Window* window;
    Window* scrollBar;
    Rect textArea;                      // window-relative: x 0..width - 27, y 0..height - 1
    intptr_t data[LbMaxLines];
    char* lineStore;                    // LbMaxLines x LbLineCapacity bytes
    char* lines[LbMaxLines];            // line i = lineStore + LbLineCapacity x i
    int16_t top;
    int16_t current;
    int16_t count;
    int16_t visible;
    int32_t style;
    uint8_t textColour;
    uint8_t background;
    uint32_t font;
    int32_t lineHeight;
};

// A list box in the parent with its bar (the scroll-bar id) along the right
// edge; rows are the font's line height + 2 pixels. 0 when the font cannot
// be had or a window cannot be made.
Window* LbCreate(Window* parent, const Rect* rect, int32_t style, int32_t id, int32_t scrollBarId, uint32_t font,
                 int background, int textColour);

// The procedure of every list box.
intptr_t LbProc(Window* list, int32_t message, intptr_t p1, intptr_t p2);
