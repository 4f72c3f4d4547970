// The text view: a long read-only text word-wrapped into lines and scrolled
// by the window manager's vertical scroll bar along its right edge. The help
// and information windows use it.
//
// A view holds at most TvMaxLines lines, and its wrapped lines (each with its
// NUL) must fit its line buffer: a text beyond either is cut there.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;

enum TextViewMessage : int32_t {
    MsgTvSetText = 32768,   // p1 text: wraps it (with style bit 1 the view owns it); the caller redraws
    MsgTvRedraw = 32769,    // draws from the current top line and shows it
    MsgTvResize = 32770,    // p1 width or 0, p2 height or 0 (0 keeps): re-laid, wrapped, drawn, shown
};

// The words (byte offsets); the last one is the line buffer's size.
enum TextViewWord {
    TvWordId = 0,
    TvWordText = 4,             // the text last set
    TvWordLineIndex = 8,        // TvMaxLines line pointers
    TvWordFont = 12,
    TvWordBackground = 16,
    TvWordTextColour = 20,      // font slot 1
    TvWordSecondColour = 24,    // font slot 2
    TvWordTextArea = 28,        // a Rect block of its own
    TvWordTop = 32,
    TvWordLineCount = 36,
    TvWordStyle = 40,
    TvWordScrollMaximum = 44,   // the last line's index (one more with style bit 2)
    TvWordLineBuffer = 48,      // the wrapped lines, each with its NUL
    TvWordLineBufferSize = 52,
};
enum { TvWordsSize = 56, TvMaxLines = 2500, TvMinimumBuffer = 32768 };
constexpr uint32_t TvWindowFlags = 0x10402;

enum TextViewStyle {
    TvStyleOwnsText = 1,     // frees (HeFree) the text when another is set, on MsgClose and when destroyed
    TvStylePartialRow = 2,   // keep the given height and count a partial row
};

// A visible view in the parent, rows the font's line height + 1 pixels; the
// line buffer holds bufferSize bytes, at least TvMinimumBuffer (0 asks for
// that). 0 when the font, the window or a block cannot be had.
Window* TvCreate(Window* parent, const Rect* rect, int32_t style, int32_t id, uint32_t font, int background,
                 int textColour, int secondColour, int32_t bufferSize);

// The procedure of every text view.
intptr_t TvProc(Window* view, int32_t message, intptr_t p1, intptr_t p2);
