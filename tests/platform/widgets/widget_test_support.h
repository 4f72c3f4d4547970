// Shared by the widget tests: the whole platform started on the headless host
// (as the window tests start it), two-frame skin bitmaps in known colours,
// the scroll-bar skins, a window that keeps its scroll bars' thumbs where the
// player asked (clamped, as owners do), and pumping until the input and the
// posted events have all been delivered.
#pragma once

#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/draw/rect.h"
#include "platform/fonts/font.h"
#include "platform/heap/heap.h"
#include "platform/widgets/widget.h"
#include "tests/platform/windows/window_test_support.h"

namespace widgettest {

using namespace wintest;

// A bitmap of two frames side by side, each filled with one colour.
inline Surface* TwoFrames(int frameWidth, int height, int normal, int pressed) {
    Surface* s = DiCreateSurface(2 * frameWidth, height);
    GrFillRect(s, 0, 0, frameWidth, height, normal);
    GrFillRect(s, frameWidth, 0, frameWidth, height, pressed);
    return s;
}

inline Surface* Tile(int width, int height, int colour) {
    Surface* s = DiCreateSurface(width, height);
    GrFillRect(s, 0, 0, width, height, colour);
    return s;
}

// The test skins. Vertical: arrows of 20 x 16 frames, a 12 x 12 thumb (shared
// with the horizontal bars, as the game shares it) and a 20-pixel track;
// horizontal: arrows of 16 x 20 frames and a 20-pixel track.
enum SkinColour {
    UpNormal = 60, UpPressed, DownNormal, DownPressed, ThumbNormal, ThumbPressed, VTrack,
    LeftNormal = 70, LeftPressed, RightNormal, RightPressed, HTrack = 76,
};
constexpr int kBarWidth = 20, kArrowLength = 16, kThumbSize = 12;

inline void SetTestSkins() {
    Surface* thumb = TwoFrames(kThumbSize, kThumbSize, ThumbNormal, ThumbPressed);
    WgSetVScrollBitmaps(TwoFrames(kBarWidth, kArrowLength, UpNormal, UpPressed),
                        TwoFrames(kBarWidth, kArrowLength, DownNormal, DownPressed), thumb,
                        Tile(kBarWidth, 4, VTrack));
    WgSetHScrollBitmaps(TwoFrames(kArrowLength, kBarWidth, LeftNormal, LeftPressed),
                        TwoFrames(kArrowLength, kBarWidth, RightNormal, RightPressed), thumb,
                        Tile(4, kBarWidth, HTrack));
}

// An owner of scroll bars that logs what it is sent and moves the thumb to
// the position asked (SbSetPosition clamps it).
inline intptr_t ClampingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Log().push_back(Logged{window, message, p1, p2});
    if (message == MsgVScroll || message == MsgHScroll || message == MsgVScrollStep || message == MsgHScrollStep) {
        SbSetPosition(window, int32_t(p1));
    }
    return WnDefaultProc(window, message, p1, p2);
}

// The messages of one kind that a window was sent, as (window argument, p1, p2).
struct Seen {
    Window* window;
    intptr_t p1, p2;
};
inline std::vector<Seen> Messages(int32_t message) {
    std::vector<Seen> out;
    for (const Logged& l : Log()) {
        if (l.message == message) out.push_back(Seen{l.window, l.p1, l.p2});
    }
    return out;
}

// How many pixels of the screen rectangle (inclusive) have the colour.
inline int ScreenCount(Rect r, int colour) {
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) n += HlPixel(x, y) == colour;
    }
    return n;
}

inline int SurfaceCount(const Surface* s, Rect r, int colour) {
    int n = 0;
    for (int y = r.y1 < 0 ? 0 : r.y1; y <= r.y2 && y < s->height; ++y) {
        for (int x = r.x1 < 0 ? 0 : r.x1; x <= r.x2 && x < s->width; ++x) n += s->pixels[y * s->pitch + x] == colour;
    }
    return n;
}

inline void Centre(Window* w, int* x, int* y) {
    Rect r = ScreenRectOf(w);
    *x = (r.x1 + r.x2) / 2;
    *y = (r.y1 + r.y2) / 2;
}

class WidgetTest : public WindowTest {
protected:
    // Pumps until the host's queue and the posted events are empty, then a
    // few steps more for the mouse and key queues.
    void Drain() {
        int quiet = 0;
        for (int i = 0; i < 5000 && quiet < 4; ++i) {
            PumpMessages();
            quiet = (HlQueueLength() == 0 && WnRingCount() == 0) ? quiet + 1 : 0;
        }
    }
    // Advances the clock in steps, pumping after each, as frames pass.
    void Run(uint32_t ms, uint32_t step = 20) {
        for (uint32_t t = 0; t < ms; t += step) {
            HlAdvance(step);
            PumpMessages();
        }
    }
    void Click(int x, int y, int button = 1) {
        HlMouseMove(x, y);
        HlMouseDown(button, x, y);
        HlMouseUp(button, x, y);
        Drain();
        // Far apart in time, so that the next click is not a double click.
        HlAdvance(600);
    }
    void ClickOn(Window* w, int button = 1) {
        int x, y;
        Centre(w, &x, &y);
        Click(x, y, button);
    }
    void Press(int x, int y) {
        HlMouseMove(x, y);
        HlMouseDown(1, x, y);
        Drain();
    }
    void Release(int x, int y) {
        HlMouseUp(1, x, y);
        Drain();
    }
};

}  // namespace widgettest
