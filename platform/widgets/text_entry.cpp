// Text entries: typing at the end, drawing the text's visible end, the caret
// and its blink, and which entry holds the caret as windows are activated.
#include "platform/widgets/text_entry.h"
#include "platform/app/platform_reset.h"

#include <cstring>

#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/widgets/widget_internal.h"
#include "platform/windows/window.h"

namespace {

// Typed treats these two codes as commands rather than text: backspace removes the last character
// and Enter reports to the parent.
const int CharBackspace = 8, CharEnter = 13;
// Typed appends only codes in this inclusive range, and drops any code that also appears in
// Refused.
const int FirstAccepted = 32, LastAccepted = 124;
const char Refused[] = "@[{&`=]^_";
// Draw uses these fixed colours for font slots 1 and 2 of a read-only entry, in place of the
// entry's own text colours.
const int ReadOnlyText = 36, ReadOnlySecond = 19;
const int HiddenCaretColour = 19;   // the entries' background
const int KeepInView = 10;          // the visible end leaves this much room for the caret
// DrawCaret clips the caret to this many pixels from the caret's x, or to the inner right edge if
// that is nearer.
const int CaretClipWidth = 20;
// TeBlinkService toggles only when more than this many milliseconds have passed since the last
// toggle, so each phase lasts at least 251 ms.
const uint32_t BlinkMs = 250;

// The caret: the one entry that has it, its phase and the last blink.
Window* CaretEntry = nullptr;
// The blink phase, 0 or 1. TeBlinkService flips it and draws to match.
int CaretShown = 0;
// Tick of the last toggle. Unsigned subtraction in TeBlinkService keeps the elapsed time right
// when the tick counter wraps.
uint32_t LastBlink = 0;

intptr_t Word(Window* entry, int32_t offset) { return WnGetWord(entry, offset); }

bool ReadOnly(Window* entry) { return (Word(entry, TeWordStyle) & TeStyleReadOnly) != 0; }

// For example, 'a' passes, '@' is inside the range but refused, and any code above 124 fails the
// range test.
bool Accepted(int c) { return c >= FirstAccepted && c <= LastAccepted && !std::strchr(Refused, c); }

// Invalidates the whole window so that what Draw put into the surface reaches the screen.
void Show(Window* entry) { WnInvalidate(entry, nullptr); }

// The text into the surface: its end kept in view, the caret's place noted.
void Draw(Window* entry) {
    // After MsgDestroy the text is null, so drawing a destroyed entry does nothing.
    if (!entry->surface || !entry->text) return;
    const uint32_t font = uint32_t(Word(entry, TeWordFont));
    // The inner width leaves a one-pixel border on each side. The cleared band is the font height
    // plus 3, capped at the window's height.
    const int32_t iw = WnWidth(entry) - 2;
    int32_t h = FtHeight(font) + 3;
    if (h > WnHeight(entry)) h = WnHeight(entry);
    GrFillRect(entry->surface, 1, 1, iw, h, int(Word(entry, TeWordBackground)));
    const uint32_t previous = FtSelectFont(font);
    // If the font cannot be selected, the band stays cleared and CaretX keeps its old value.
    if (previous == 0) return;
    const bool readOnly = ReadOnly(entry);
    FtSetColours(font, 1, 2, readOnly ? ReadOnlyText : int(Word(entry, TeWordTextColour)),
                 readOnly ? ReadOnlySecond : int(Word(entry, TeWordSecondColour)));
    const char* text = entry->text;
    while (*text && FtTextWidth(text) >= iw - KeepInView) ++text;
    const Rect box = {1, iw, 1, h - 1};
    Rect clip = box;
    // FtDrawText's result plus one becomes CaretX, so DrawCaret places the caret just after the
    // drawn text.
    const int drawn = FtDrawText(entry, 1, 1, &box, &clip, text, 0);
    WnSetWord(entry, TeWordCaretX, drawn + 1);
    // Restores the caller's selected font.
    FtSelectFont(previous);
}

void DrawCaret(Window* entry, bool shown) {
    if (!entry || !entry->surface) return;
    const uint32_t font = uint32_t(Word(entry, TeWordFont));
    const int32_t x = int32_t(Word(entry, TeWordCaretX));
    const int32_t iw = WnWidth(entry) - 2;
    // Example: x 85 and inner width 100 give right = min(104, 99) = 99, so the clip spans 85..99.
    const int32_t right = x + CaretClipWidth - 1 < iw - 1 ? x + CaretClipWidth - 1 : iw - 1;
    Rect clip = {x, right, 1, WnHeight(entry) - 4};
    // A caret x at or past the inner right edge gives an empty clip, and nothing is drawn. For
    // example, x 100 with inner width 100 gives right 99.
    if (clip.x2 < clip.x1 || clip.y2 < clip.y1) return;
    const uint32_t previous = FtSelectFont(font);
    if (previous == 0) return;
    if (shown) {
        FtSetColours(font, 1, 2, int(Word(entry, TeWordCaretColour1)), int(Word(entry, TeWordCaretColour2)));
    } else {
        // Hiding redraws the same character in the background colour rather than restoring the
        // pixels beneath it.
        FtSetColours(font, 1, 2, HiddenCaretColour, HiddenCaretColour);
    }
    FtDrawChar(entry, int(uint8_t(Word(entry, TeWordCaretChar))), x, 1, &clip, 0);
    FtSelectFont(previous);
    WnInvalidate(entry, &clip);
}

// No entry has the caret; the one that had it shows none.
void DropCaret() {
    // The holder is cleared first and its caret erased afterwards. With no holder, nothing is
    // drawn.
    Window* had = CaretEntry;
    CaretEntry = nullptr;
    if (had) DrawCaret(had, false);
}

void Typed(Window* entry, int c) {
    const int32_t length = int32_t(Word(entry, TeWordLength));
    if (c == CharBackspace) {
        if (length > 0) {
            // Edits happen only at the end: a NUL replaces the last character. Backspace on an
            // empty entry does nothing.
            entry->text[length - 1] = 0;
            WnSetWord(entry, TeWordLength, length - 1);
            Draw(entry);
            Show(entry);
        }
        return;
    }
    if (c == CharEnter) {
        Window* parent = entry->parent;
        // The entry goes in p1 and its id in p2. Nothing of the entry is touched after this send.
        WnSendMessage(parent, parent, MsgTeEnter, reinterpret_cast<intptr_t>(entry), Word(entry, TeWordId));
        return;
    }
    if (!Accepted(c)) return;
    // The capitals style maps a-z to A-Z before the capacity test. For example, 'q' (113) becomes
    // 'Q' (81).
    if ((Word(entry, TeWordStyle) & TeStyleUpperCase) && c >= 'a' && c <= 'z') c -= 'a' - 'A';
    // At 255 characters further typing is ignored. The buffer holds 256 bytes, so index 255 still
    // takes the NUL.
    if (length >= TeCapacity) return;
    entry->text[length] = char(c);
    entry->text[length + 1] = 0;
    WnSetWord(entry, TeWordLength, length + 1);
    Draw(entry);
    Show(entry);
    // The caret shows at the next blink, right after the new character.
    CaretShown = 0;
}

// A null text becomes empty. The length word is recomputed from the entry's text after the call,
// then the entry is redrawn and shown.
void SetText(Window* entry, const char* text) {
    WnSetText(entry, text ? text : "");
    WnSetWord(entry, TeWordLength, intptr_t(std::strlen(entry->text)));
    Draw(entry);
    Show(entry);
}

void Activated(Window* entry, bool active, Window* other) {
    if (ReadOnly(entry)) {
        // The entry erases its own caret. DropCaret then takes the caret from whichever other
        // entry held it, so no entry keeps a caret.
        if (CaretEntry == entry) CaretEntry = nullptr;
        DrawCaret(entry, false);
        DropCaret();
        return;
    }
    // A keep-caret entry takes the caret even when it is deactivated.
    if (active || (Word(entry, TeWordStyle) & TeStyleKeepCaret)) {
        TeSetFocus(entry);
        return;
    }
    // Clicking a button (a window that takes no focus) keeps the caret.
    if (!other || !(other->flags & WfNoFocus)) DropCaret();
}

}  // namespace

// ---------------------------------------------------------------- module state

void TeResetState() {
    // Forgets the holder without drawing and returns the phase and timer to their start.
    CaretEntry = nullptr;
    CaretShown = 0;
    LastBlink = 0;
}

// Example: with LastBlink 1000, a call at 1250 does nothing, while one at 1251 toggles the phase
// and sets LastBlink to 1251.
void TeBlinkService(uint32_t now) {
    if (!CaretEntry || now - LastBlink <= BlinkMs) return;
    LastBlink = now;
    CaretShown = !CaretShown;
    DrawCaret(CaretEntry, CaretShown != 0);
}

// With no holder the blink asks for no step. Otherwise the due time comes from the last blink and
// the period.
uint32_t TeBlinkDue(uint32_t now) { return CaretEntry ? SysMsToStep(now, LastBlink, BlinkMs) : SysNothingDue; }

void TeForget(Window* window) {
    // Runs when a window is freed, through widget.cpp's subscription, so the blink service never
    // draws into a freed entry.
    if (CaretEntry == window) CaretEntry = nullptr;
}

// ---------------------------------------------------------------- interface

Window* TeCreate(Window* parent, const Rect* rect, int32_t id, int background, int textColour, int secondColour,
                 int caretColour1, int caretColour2, uint32_t font, int32_t style) {
    // WnCreate gets a local copy of the rectangle.
    if (!rect) return nullptr;
    Rect place = *rect;
    Window* entry = WnCreate(parent, &place, TeProc, TeWindowFlags, TeWordsSize);
    if (!entry) return nullptr;
    // TeCapacity characters plus a NUL, zeroed so that the text starts empty.
    char* buffer = static_cast<char*>(HeMalloc(TeCapacity + 1));
    if (!buffer) {
        // If the buffer cannot be had, the window is destroyed rather than returned half made.
        WnDestroy(entry);
        return nullptr;
    }
    HeMemset(buffer, 0, TeCapacity + 1);
    // The entry's own buffer stands in for the window text it was made without.
    entry->text = buffer;
    entry->textCapacity = TeCapacity + 1;
    WnSetWord(entry, TeWordId, id);
    WnSetWord(entry, TeWordBackground, background);
    WnSetWord(entry, TeWordTextColour, textColour);
    WnSetWord(entry, TeWordSecondColour, secondColour);
    WnSetWord(entry, TeWordCaretChar, '|');
    WnSetWord(entry, TeWordCaretColour1, caretColour1);
    WnSetWord(entry, TeWordCaretColour2, caretColour2);
    WnSetWord(entry, TeWordStyle, style);
    WnSetWord(entry, TeWordFont, intptr_t(font));
    // Subscribes the module to the freed-window notice, so TeForget runs when this entry goes.
    WgWatchFreedWindows();
    if (style & TeStyleKeepCaret) TeSetFocus(entry);
    WnShow(entry, 1);
    WnRaise(entry);
    return entry;
}

void TeSetFocus(Window* entry) {
    // Erases the previous holder's caret. TeSetFocus(nullptr) erases it and leaves no holder.
    // Passing the current holder changes nothing.
    if (CaretEntry && CaretEntry != entry) DrawCaret(CaretEntry, false);
    CaretEntry = entry;
}

intptr_t TeProc(Window* entry, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    // The int8_t cast makes codes above 127 negative, so Accepted rejects them.
    case MsgChar:
        // The entry may be gone after Enter; the default does nothing with characters.
        if (!ReadOnly(entry)) Typed(entry, int(int8_t(p1)));
        return 0;
    case MsgRButtonDown:
        // Right presses are reported only with the right-clicks style. The default procedure runs
        // in either case.
        if (Word(entry, TeWordStyle) & TeStyleRightClicks) {
            Window* parent = entry->parent;
            WnSendMessage(parent, parent, MsgTeRightClick, reinterpret_cast<intptr_t>(entry), Word(entry, TeWordId));
        }
        break;
    case MsgTeSetText:
        SetText(entry, reinterpret_cast<const char*>(p1));
        return 0;
    case MsgTeRedraw:
        Draw(entry);
        return 0;
    case MsgTeGetId: return Word(entry, TeWordId);
    case MsgTeSetReadOnly: {
        intptr_t style = Word(entry, TeWordStyle);
        // Sets or clears only the read-only bit and leaves the other style bits.
        style = p1 ? (style | TeStyleReadOnly) : (style & ~intptr_t(TeStyleReadOnly));
        WnSetWord(entry, TeWordStyle, style);
        // A read-only entry holds no caret.
        if (p1 && CaretEntry == entry) CaretEntry = nullptr;
        Draw(entry);
        // Setting read-only erases the caret. Clearing it draws the caret shown, but blinking
        // needs the entry to be the holder.
        DrawCaret(entry, !p1);
        return 0;
    }
    case MsgActivate:
        // On activation the default procedure runs first and its result is returned. On
        // deactivation the caret is handled before the default runs.
        if (p1) {
            const intptr_t result = WnDefaultProc(entry, message, p1, p2);
            Activated(entry, true, reinterpret_cast<Window*>(p2));
            return result;
        }
        Activated(entry, false, reinterpret_cast<Window*>(p2));
        break;
    case MsgClose:
        // Returns without the default procedure. The destroy arrives later as a posted event.
        WnPostEvent(entry, entry, MsgDestroy, 0, 0);
        return 0;
    case MsgDestroy:
        // If this entry holds the caret it is cleared; otherwise DropCaret erases another holder.
        // The buffer is then freed and the text nulled, so Draw does nothing afterwards.
        if (CaretEntry == entry) CaretEntry = nullptr;
        DropCaret();
        HeFree(entry->text);
        entry->text = nullptr;
        entry->textCapacity = 0;
        break;
    default: break;
    }
    return WnDefaultProc(entry, message, p1, p2);
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(CaretEntry),
    PLATFORM_RECORD(CaretShown),
    PLATFORM_RECORD(LastBlink),
};

}  // namespace

// Registers the three caret variables under the name "text entries".
const PlatformModuleReset TextEntryStateRecords = PLATFORM_MODULE(Records, "text entries");
