// The gauge: a vertical slider without a surface of its own that draws its
// knob into the parent's surface over a saved copy of what lies beneath.
// Its value is the knob's travel above its lowest position.
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "windows/planetview/influence_panel.h"
#include "windows/planetview/planetview.h"

namespace {

// Returns null without loading when the resource has no size, so GaugeCreate treats a missing knob
// image as a failure.
Surface* LoadKnob(uint32_t id) { return RcGetResourceSize(id) != 0 ? RcLoadBMPResource(id, nullptr) : nullptr; }

// A gauge without a knob image counts its knob as 0 high, which makes the travel the whole height.
int KnobHeight(const GaugeRecord* g) { return g->knob != nullptr ? g->knob->height : 0; }

int Height(Window* gauge) { return WnHeight(gauge); }

// Clamps the knob's top into 0..travel. Height 94 with a 20-pixel knob gives travel 74, so a top
// of 90 becomes 74 and -5 becomes 0.
void SetKnob(Window* gauge, GaugeRecord* g, int32_t top) {
    const int travel = Height(gauge) - KnobHeight(g);
    g->knobTop = top < 0 ? 0 : top > travel ? travel : top;
}

// The value grows as the knob rises: a knob at the bottom (top = travel) reads 0, and a knob at
// the very top reads travel.
int Value(Window* gauge, const GaugeRecord* g) { return Height(gauge) - KnobHeight(g) - g->knobTop; }

// Pasting the saved background first erases the knob at its old place. The knob is then blitted
// transparently at knobTop, and the gauge's rectangle is invalidated in the parent. Nothing is
// drawn while shown is null.
void Redraw(Window* gauge, GaugeRecord* g) {
    Window* parent = gauge->parent;
    if (g->shown == nullptr || parent == nullptr || parent->surface == nullptr) return;
    const Rect& r = gauge->rect;
    if (g->background != nullptr) DiBlit(parent->surface, r.x1, r.y1, g->background->width, g->background->height, g->background, 0, 0);
    DiBlitTransparent(parent->surface, r.x1, r.y1 + g->knobTop, g->shown->width, g->shown->height, g->shown, 0, 0, 0);
    WnInvalidate(parent, &r);
}

// Tells the parent the value moved by change, passing the gauge in the first parameter; a gauge
// without a parent reports nothing.
void Changed(Window* gauge, int change) {
    if (gauge->parent != nullptr) WnSendMessage(gauge->parent, gauge, MsgGaugeChanged, intptr_t(gauge), change);
}

// The parent's pixels are put back before the background is freed, so the knob disappears from the
// parent. Clearing word 0 afterwards makes GaugeProc hand any later message straight to the
// default procedure.
void Destroy(Window* gauge, GaugeRecord* g) {
    if (g->knob != nullptr) DiFreeSurface(g->knob);
    if (g->pickedKnob != nullptr) DiFreeSurface(g->pickedKnob);
    if (g->background != nullptr) {
        Window* parent = gauge->parent;
        if (parent != nullptr && parent->surface != nullptr) {
            DiBlit(parent->surface, gauge->rect.x1, gauge->rect.y1, g->background->width, g->background->height,
                   g->background, 0, 0);
            WnInvalidate(parent, &gauge->rect);
        }
        DiFreeSurface(g->background);
    }
    HeFree(g);
    WnSetWord(gauge, 0, 0);
}

}  // namespace

// Checking the procedure keeps a non-gauge window's word 0 from being read as a GaugeRecord. Such
// windows and a null gauge give null.
GaugeRecord* GaugeOf(Window* gauge) {
    if (gauge == nullptr || gauge->procedure != GaugeProc) return nullptr;
    return reinterpret_cast<GaugeRecord*>(WnGetWord(gauge, 0));
}

int GaugeTravel(Window* gauge) {
    const GaugeRecord* g = GaugeOf(gauge);
    return g != nullptr ? Height(gauge) - KnobHeight(g) : 0;
}

// Splits the travel in thirds: a value below one third snaps to 0, one above two thirds snaps to
// the full travel, and anything else snaps to the middle. With height 94 and a 20-pixel knob,
// travel is 74 and a third is 24, so 10 gives 0, 60 gives 74 and 30 gives 47 - 10 = 37.
int SelectorSnap(int v, int height, int knobHeight) {
    const int travel = height - knobHeight, third = travel / 3;
    if (third > v) return 0;
    if (2 * third < v) return travel;
    return height / 2 - knobHeight / 2;
}

// Returns null and frees whatever it allocated when the parent has no surface, a knob image, the
// background or the record cannot be made, the knob is taller than the rectangle, or the window
// cannot be created.
Window* GaugeCreate(Window* parent, const Rect* rect, uint32_t id, uint32_t knob, uint32_t pickedKnob, uint32_t steps) {
    if (parent == nullptr || parent->surface == nullptr) return nullptr;
    Surface* plain = LoadKnob(knob);
    Surface* picked = LoadKnob(pickedKnob);
    const int32_t w = rect->x2 - rect->x1 + 1, h = rect->y2 - rect->y1 + 1;
    Surface* under = DiCreateSurface(w, h);
    auto* g = static_cast<GaugeRecord*>(HeMalloc(sizeof(GaugeRecord)));
    Rect r = *rect;
    Window* gauge = nullptr;
    if (plain != nullptr && picked != nullptr && under != nullptr && g != nullptr && plain->height <= h) {
        // The one extra word holds the pointer to the gauge's record.
        gauge = WnCreate(parent, &r, GaugeProc, GaugeWindowFlags, int32_t(sizeof(intptr_t)));
    }
    if (gauge == nullptr) {
        if (plain != nullptr) DiFreeSurface(plain);
        if (picked != nullptr) DiFreeSurface(picked);
        if (under != nullptr) DiFreeSurface(under);
        if (g != nullptr) HeFree(g);
        return nullptr;
    }
    // The parent's pixels under the gauge, put back under the knob at each redraw.
    DiBlit(under, 0, 0, w, h, parent->surface, rect->x1, rect->y1);
    *g = GaugeRecord{id, plain, h - plain->height, 0, steps, 0, under, picked, plain};
    WnSetWord(gauge, 0, reinterpret_cast<intptr_t>(g));
    return gauge;
}

intptr_t GaugeProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    // words can be null before GaugeCreate stores the record, and without a record every message
    // goes to the default procedure.
    GaugeRecord* g = reinterpret_cast<GaugeRecord*>(window->words != nullptr ? WnGetWord(window, 0) : 0);
    if (g == nullptr) return WnDefaultProc(window, message, p1, p2);
    // For mouse messages, p2 is taken as the pointer's y within the gauge, the same frame as
    // knobTop.
    const int32_t y = int32_t(p2);
    switch (message) {
    case MsgGaugeRedraw: Redraw(window, g); break;
    case MsgGaugeSetValue: {
        const int travel = Height(window) - KnobHeight(g);
        // The value is clamped to 0..travel and turned into a knob top counted from above: travel
        // 74 and value 34 put the top at 40. The clamped value is returned in place of the default
        // result.
        const int v = int(p1) < 0 ? 0 : int(p1) > travel ? travel : int(p1);
        SetKnob(window, g, travel - v);
        WnDefaultProc(window, message, p1, p2);
        return v;
    }
    case MsgGaugeGetValue: WnDefaultProc(window, message, p1, p2); return Value(window, g);
    case MsgGaugeSetSteps: g->steps = uint32_t(p1); break;
    case MsgGaugeGetStep: {
        // Steps and pixels per step are kept at least 1 so nothing divides by zero. The step is
        // the knob top over height / steps, so it counts downward: height 94 with 3 steps gives 31
        // pixels per step, and a top of 40 is step 1.
        const int steps = g->steps > 1 ? int(g->steps) : 1;
        const int per = Height(window) / steps > 1 ? Height(window) / steps : 1;
        WnDefaultProc(window, message, p1, p2);
        return g->knobTop / per;
    }
    case MsgGaugeGetId: WnDefaultProc(window, message, p1, p2); return g->id;
    case MsgGaugeSetKnob: SetKnob(window, g, int32_t(p1)); break;
    // A press captures the pointer and shows the picked knob. A press on the knob keeps it in
    // place and records the grab offset; a press elsewhere centres the knob on the pointer and
    // reports the jump.
    case MsgLButtonDown: {
        WnSetCapture(window);
        g->dragging = 1;
        g->shown = g->pickedKnob;
        const int old = Value(window, g);
        if (y >= g->knobTop && y < g->knobTop + KnobHeight(g)) {
            g->grab = y - g->knobTop;
            Changed(window, 0);
        } else {
            SetKnob(window, g, y - KnobHeight(g) / 2);
            g->grab = y - g->knobTop;
            Changed(window, Value(window, g) - old);
        }
        Redraw(window, g);
        break;
    }
    case MsgMouseMove:
        if (g->dragging != 0) {
            const int old = Value(window, g);
            // Keeping the grab offset makes the knob follow the pointer without jumping to it.
            SetKnob(window, g, y - g->grab);
            Changed(window, Value(window, g) - old);
            Redraw(window, g);
        }
        break;
    // Release ends dragging but leaves the picked image shown.
    case MsgLButtonUp:
        if (WnGetCapture() == window) WnReleaseCapture();
        g->dragging = 0;
        break;
    case MsgCaptureLost: g->dragging = 0; break;
    case MsgRButtonDown: PlanetviewShowHelp(window); break;
    case MsgShown:
        if (p1 != 0) Redraw(window, g);
        break;
    // After Destroy, the message still reaches the default procedure below.
    case MsgDestroy: Destroy(window, g); break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}
