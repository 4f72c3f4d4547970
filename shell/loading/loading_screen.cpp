/*
 * Shows a loading window whose bevelled bar follows heap growth. OpenLoadingScreen records
 * HeapBytesUsed as the start and expects LoadingExpectedGrowth more bytes. UpdateLoadingBar turns
 * the growth since then into a progress value, and UpdateLoadingProgress redraws the window's
 * bitmap, the bar and a caption over the bar. Now and then the caption becomes one of the kJokes
 * texts, kept until an update comes more than 1.5 s after it was picked, and some jokes also bend
 * the bar through LoadingJokeBar. All of this state lives in the Loading record.
 */
#include "shell/loading/loading_screen.h"

#include <cstdio>
#include <cstring>

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "sim/numbers/random.h"
#include "view/map_view.h"
#include "sim/state_record.h"

// The one record shared by every function here. CloseLoadingScreen releases its window and bitmap,
// and LoadingScreenReset resets the whole record.
LoadingState Loading = {};

namespace {

// The bar's distance from each edge of the window; the caption uses the same rectangle.
enum { InsetLeft = 13, InsetTop = 15, InsetRight = 14, InsetBottom = 14 };
// Palette indexes for the bevel's dark edge, body and light edge. The dark and light indexes are
// also the caption's colours.
enum { BarDark = 34, BarFill = 40, BarLight = 46 };
enum { CaptionFont = 501, CaptionShift = 7 };
enum : uint32_t { JokeHoldMs = 1500 };

// What a joke's number stands for.
enum JokeArgument {
    ArgNone,
    ArgPercent,
    ArgTenth,          // P / 10
    ArgHundred,        // 100
    ArgBackwards,      // 100 - P
    ArgDebt,           // P x 9 and a random 0..99
    ArgYear,           // P / 10 + 1980
    ArgRandomPercent,  // a random 0..800
    ArgBigWords,       // P x 187
    ArgPi,             // 2 ^ ((P / 4) mod 32) + 10000
    ArgTwice,          // P, P
};

// Entry 0 is the plain caption, and entries 1..LoadingJokeCount are the jokes that RandomRange
// picks.
const struct {
    const char* text;
    JokeArgument argument;
} kJokes[LoadingJokeCount + 1] = {
    {"Loading... %d%% Complete", ArgPercent},
    {"Fighting the Bear... %d%% Complete", ArgPercent},
    {"Ossifying Hard Drive... %d%% Complete", ArgPercent},
    {"Downloading Credit Card Number... %d%% Complete", ArgPercent},
    {"Disgusted With Hardware, Starting Over...%d%% Complete", ArgTenth},
    {"Who Is John Galt?", ArgNone},
    {"Projecting Subliminal Messages...%d%% Complete", ArgPercent},
    {"Microwaving Burrito... %d%% Complete", ArgPercent},
    {"Love Is Never Having To Say %d%% Complete", ArgPercent},
    {"If We Were Done Loading, We'd Be 100%% Complete", ArgHundred},
    {"It's Backwards Day!... %d%% Complete", ArgBackwards},
    {"Abstruding AI Into %d Dimensions", ArgPercent},
    {"National Debt $6,438,%03.3d,%03.3d", ArgDebt},
    {"Scanning For Pornographic Pictures... %d%% Complete", ArgPercent},
    {"Rock 'n' Roll Died in %d...", ArgYear},
    {"Mid-Life Crisis, Trying Something New... %d%% Complete", ArgPercent},
    {"Alice is %d Feet Tall.", ArgPercent},
    {"Most U.S. Math Students Think We're %d%% Complete", ArgRandomPercent},
    {"Big Words Used Incorrectly In This Game: %d", ArgBigWords},
    {"Gratuitously Extracting Pi to %d Digits...", ArgPi},
    {"%d bottles of beer on the wall, %d bottles of beer...", ArgTwice},
};

// The extra +32 keeps the shift in 0..31 for negative percents: -8 gives -2, then 30. Percent 50
// gives shift 12, so 4096 + 10000 = 14096. Values above INT32_MAX are held at INT32_MAX.
int32_t PiDigits(int32_t percent) {
    const int shift = ((percent / 4) % 32 + 32) % 32;
    const int64_t value = (int64_t(1) << shift) + 10000;
    return value > INT32_MAX ? INT32_MAX : int32_t(value);
}

// The caption in the window's caption rectangle, in font 501 with colour
// slots 0, 1, 2 set to 0, 34, 46 for the drawing.
void DrawCaption(const Rect& caption) {
    // A zero result means the font could not be selected, so nothing is drawn and no colours are
    // changed.
    const uint32_t previous = FtSelectFont(CaptionFont);
    if (previous == 0) return;
    uint8_t saved[FtColourSlots] = {};
    // The slots are saved first and restored after drawing; at most FtColourSlots are written
    // back.
    const int slots = FtGetColours(CaptionFont, FtColourSlots, saved);
    FtSetColours(CaptionFont, 0, 3, 0, int(BarDark), int(BarLight));
    // The text is centred on a point 7 pixels left of the rectangle's middle. It is drawn at half
    // of the rectangle's bottom coordinate, not half of its height.
    const int32_t centre = caption.x1 + (caption.x2 - caption.x1) / 2 - CaptionShift;
    const int32_t x = centre - FtTextWidth(Loading.caption) / 2;
    FtDrawText(Loading.window, x, caption.y2 / 2, nullptr, nullptr, Loading.caption, FtPlainSpaces);
    FtSetColourSlots(CaptionFont, slots < FtColourSlots ? slots : FtColourSlots, saved);
    FtSelectFont(previous);
}

}  // namespace

void LoadingJokeBar(int joke, int32_t left, int32_t width, int32_t fill, int32_t* drawnLeft, int32_t* drawnRight) {
    // The default bar runs from left for fill pixels; a fill of 0 gives r below l, and nothing is
    // drawn.
    int32_t l = left, r = left + fill - 1;
    switch (joke) {
    // The "starting over" joke shows a tenth: fill 200 reaches left + 20.
    case 4: r = left + fill / 10; break;
    case 9: r = left + width - 1; break;
    // The "backwards" joke grows from the right. With width 300 and fill 100, the bar runs from
    // left + 199 to left + 299.
    case 10:
        r = left + width - 1;
        l = r - fill;
        break;
    case 15:
        // With width 300 and fill 100, l is left + 100 and r is left + 301, which the clamp below
        // cuts to left + 299.
        l = left + width / 2 - fill / 2;
        r = l + fill / 2 + width / 2 + 1;
        break;
    default: break;
    }
    // The bent bars may reach past the bar (joke 15 ends one or two pixels
    // beyond it, a fill above the width does too): they stop at its edges,
    // so the window's frame around the bar is never painted over.
    if (l < left) l = left;
    if (r > left + width - 1) r = left + width - 1;
    *drawnLeft = l;
    *drawnRight = r;
}

void LoadingCaption(int joke, int32_t percent, char* out, int capacity) {
    // An out-of-range joke or a capacity of 0 or less writes nothing but an empty string, when
    // there is room for one.
    if (joke < 0 || joke > LoadingJokeCount || capacity <= 0) {
        if (capacity > 0) out[0] = 0;
        return;
    }
    const char* text = kJokes[joke].text;
    // snprintf cuts any caption that does not fit to capacity - 1 characters and ends it with a
    // terminator.
    const size_t n = size_t(capacity);
    switch (kJokes[joke].argument) {
    case ArgNone: std::snprintf(out, n, "%s", text); break;
    case ArgPercent: std::snprintf(out, n, text, percent); break;
    case ArgTenth: std::snprintf(out, n, text, percent / 10); break;
    case ArgHundred: std::snprintf(out, n, text, 100); break;
    case ArgBackwards: std::snprintf(out, n, text, 100 - percent); break;
    case ArgDebt: {
        const int32_t cents = RandomRange(0, 99);
        // With percent 50, the first group shows 450 and the second a random 0..99.
        std::snprintf(out, n, text, percent * 9, cents);
        break;
    }
    // Percent 50 gives 1985.
    case ArgYear: std::snprintf(out, n, text, percent / 10 + 1980); break;
    case ArgRandomPercent: std::snprintf(out, n, text, RandomRange(0, 800)); break;
    case ArgBigWords: std::snprintf(out, n, text, percent * 187); break;
    case ArgPi: std::snprintf(out, n, text, PiDigits(percent)); break;
    case ArgTwice: std::snprintf(out, n, text, percent, percent); break;
    }
}

int OpenLoadingScreen() {
    // The bar measures heap growth from here, expecting LoadingExpectedGrowth more bytes.
    Loading.start = HeapBytesUsed;
    Loading.end = Loading.start + LoadingExpectedGrowth;
    Loading.done = 0;
    Loading.bitmap = RcLoadBMPResource(LoadingBitmap, nullptr);
    if (Loading.bitmap == nullptr) return 0;
    Rect rect = {0, Loading.bitmap->width - 1, 0, Loading.bitmap->height - 1};
    Loading.window = WnCreate(MainWindow, &rect, WnDefaultProc, LoadingWindowFlags, 0);
    // On failure the bitmap is released and its pointer cleared, so a later CloseLoadingScreen
    // does not release it again.
    if (Loading.window == nullptr) {
        DiFreeSurface(Loading.bitmap);
        Loading.bitmap = nullptr;
        return 0;
    }
    DiBlit(Loading.window->surface, 0, 0, Loading.bitmap->width, Loading.bitmap->height, Loading.bitmap, 0, 0);
    WnResize(Loading.window, Loading.bitmap->width, Loading.bitmap->height);
    WnCentre(Loading.window);
    // The bar and caption are drawn before the window is shown, so its first appearance already
    // carries them.
    UpdateLoadingProgress(Loading.start, Loading.end, 0);
    WnShow(Loading.window, 1);
    return 1;
}

void UpdateLoadingProgress(uint32_t start, uint32_t end, uint32_t current) {
    // The progress only grows: a smaller current value leaves the bar where it was. It is stored
    // even when no window exists.
    if (current > Loading.done) Loading.done = current;
    Window* window = Loading.window;
    if (window == nullptr || window->surface == nullptr) return;

    const Rect bar = {InsetLeft, WnWidth(window) - 1 - InsetRight, InsetTop, WnHeight(window) - 1 - InsetBottom};
    const Rect caption = bar;
    const uint32_t now = TmGetMilliseconds();
    // The unsigned difference keeps counting elapsed time across a wrap of the millisecond
    // counter. After 1.5 s the joke ends and the plain caption returns.
    if (now - Loading.jokeTime > JokeHoldMs) {
        Loading.jokeTime = now;
        Loading.joke = 0;
    }

    // The fill: W x done / (end - start); a bar with no span shows full, one
    // with no width shows nothing.
    const int32_t width = bar.x2 - bar.x1 + 1;
    const uint32_t span = end - start;
    int32_t fill = 0, percent = 0;
    if (width > 0) {
        // With width 300, span 1000 and done 500, fill is 150 and percent 50. A span of 0 gives
        // the full width and 100.
        const uint64_t f = span == 0 ? uint64_t(width) : uint64_t(width) * Loading.done / span;
        // Fill stops at width + 1, so percent stays at most 100 (301 x 100 / 300 is 100).
        fill = f > uint64_t(width) + 1 ? width + 1 : int32_t(f);
        percent = fill * 100 / width;
    }

    int caption_joke = 0;
    // With no joke running, each update has a 1 in 13 chance of starting one; a running joke stays
    // until the timeout above.
    if (RandomRange(0, 12) == 0 || Loading.joke != 0) {
        if (Loading.joke == 0) {
            Loading.joke = RandomRange(1, LoadingJokeCount);
            Loading.jokeTime = now;
        }
        caption_joke = Loading.joke;
    }
    LoadingCaption(caption_joke, percent, Loading.caption, int(sizeof Loading.caption));
    if (caption_joke == 0) RandomRange(0, 100);   // drawn and not used

    // The bitmap is blitted again first, which erases the previous bar and caption.
    if (Loading.bitmap != nullptr) {
        DiBlit(window->surface, 0, 0, Loading.bitmap->width, Loading.bitmap->height, Loading.bitmap, 0, 0);
    }
    // These defaults are an empty range, so a bar of no width draws nothing.
    int32_t left = bar.x1, right = bar.x1 - 1;
    if (width > 0) LoadingJokeBar(Loading.joke, bar.x1, width, fill, &left, &right);
    if (right >= left) {
        const Rect drawn = {left, right, bar.y1, bar.y2};
        GrDrawBevelBox(window->surface, &drawn, BarDark, BarFill, BarLight, 0);
    }
    // The drawn geometry is kept in the record after every redraw.
    Loading.fill = fill;
    Loading.barWidth = width;
    Loading.drawnLeft = left;
    Loading.drawnRight = right;
    DrawCaption(caption);
    WnInvalidate(window, nullptr);
}

void UpdateLoadingBar() {
    if (Loading.window == nullptr) return;
    // The used count is held at span + 1, so the fill stops at width + 1.
    const uint32_t cap = Loading.end - Loading.start + 1;
    const uint32_t used = HeapBytesUsed - Loading.start;
    UpdateLoadingProgress(Loading.start, Loading.end, used < cap ? used : cap);
}

void CloseLoadingScreen() {
    if (Loading.window != nullptr) {
        // The window is hidden before it is destroyed, and both pointers are cleared so a second
        // close finds no window.
        WnShow(Loading.window, 0);
        WnDestroy(Loading.window);
    }
    DiFreeSurface(Loading.bitmap);
    Loading.window = nullptr;
    Loading.bitmap = nullptr;
}

void LoadingScreenReset() { ResetRecord(Loading); }
