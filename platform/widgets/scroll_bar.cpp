// Scroll bars: the skins, creating a bar with its three parts, the range and
// the thumb's place, drawing, and the procedure shared by a bar and its parts
// (thumb drag, track clicks, arrows with their auto-repeat).
#include "platform/widgets/scroll_bar.h"
#include "platform/app/platform_reset.h"

#include <initializer_list>

#include "host/host.h"
#include "platform/display/display.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/widgets/widget_internal.h"
#include "platform/windows/window.h"

namespace {

// The slot order is the order of the four bitmaps SetSkin receives and the index into each row of
// Skins; SkinSlots, 4, is the row length.
enum SkinSlot { SkinFirstArrow, SkinSecondArrow, SkinThumb, SkinTrack, SkinSlots };
enum { Vertical = 0, Horizontal = 1 };

const int32_t ArrowDelaySteps = 5;   // repeat steps before a held arrow repeats (about half a second)
// A repeat step needs strictly more than this many milliseconds since the last one
// (SbRepeatService compares with <=), so arrow repeats come at most about ten a second.
const uint32_t RepeatMs = 100;
const int OwnedSkinCapacity = 32;

// Off the platform's reset list: the widgets' start frees the skins an
// earlier start handed over, so it must find them.
Surface* Skins[2][SkinSlots];

// Every skin bitmap handed over, each once, freed at shutdown.
// Off the platform's reset list, as the skins: the widgets' start frees them.
Surface* OwnedSkins[OwnedSkinCapacity];
// The number of OwnedSkins entries in use; the rest of the array is ignored, so resetting this to
// 0 forgets the recorded bitmaps without touching them.
int OwnedSkinCount = 0;

// Only one bar is worked at a time.
struct Interaction {
    Window* dragThumb;     // the thumb being dragged
    int32_t grabX, grabY;  // where it was grabbed, in its own coordinates
    Window* heldArrow;
    int32_t countdown;
    uint32_t lastRepeat;
};
// The drag and hold state; SbResetState and the platform reset list both return it to all zeros
// and null.
Interaction Act;

// A null bitmap is ignored. A bitmap is registered on every call but recorded only once, so one
// Surface given for several slots or both orientations is freed once by SbFreeSkins. Past
// OwnedSkinCapacity distinct bitmaps, later ones are registered but not recorded.
void TakeOver(Surface* bitmap) {
    if (!bitmap) return;
    WgRegisterBitmap(bitmap);
    for (int i = 0; i < OwnedSkinCount; ++i) {
        if (OwnedSkins[i] == bitmap) return;
    }
    if (OwnedSkinCount < OwnedSkinCapacity) OwnedSkins[OwnedSkinCount++] = bitmap;
}

// All four slots are overwritten, null included, so a later call replaces the whole skin of that
// orientation. Bars already made keep the bitmap pointers stored in their words.
void SetSkin(int orientation, Surface* first, Surface* second, Surface* thumb, Surface* track) {
    Surface* given[SkinSlots] = {first, second, thumb, track};
    for (int slot = 0; slot < SkinSlots; ++slot) {
        Skins[orientation][slot] = given[slot];
        TakeOver(given[slot]);
    }
}

// A null skin counts as SbMissingBitmapSize, so layout still works without bitmaps; for arrows and
// thumb the caller halves the width to get one frame.
int32_t WidthOf(const Surface* bitmap) { return bitmap ? bitmap->width : SbMissingBitmapSize; }
int32_t HeightOf(const Surface* bitmap) { return bitmap ? bitmap->height : SbMissingBitmapSize; }

// A bar holds SbPartBar in this word; each part holds its own part id, which is how BarOf and
// PartOf tell them apart.
int32_t PartId(Window* window) { return int32_t(WnGetWord(window, SbWordPart)); }

bool IsVerticalBar(Window* bar) { return (WnGetWord(bar, SbWordStyle) & SbStyleVertical) != 0; }

// A part's bar is its parent window; a null window gives null.
Window* BarOf(Window* window) {
    if (!window) return nullptr;
    return PartId(window) == SbPartBar ? window : window->parent;
}

// Returns the first child of the bar with that part id, or null when there is none or the bar is
// null.
Window* PartOf(Window* bar, int32_t partId) {
    for (Window* child = bar ? bar->firstChild : nullptr; child; child = child->next) {
        if (PartId(child) == partId) return child;
    }
    return nullptr;
}

Surface* BitmapOf(Window* window) { return reinterpret_cast<Surface*>(WnGetWord(window, SbWordBitmap)); }

int32_t Word(Window* bar, int32_t offset) { return int32_t(WnGetWord(bar, offset)); }

// A rectangle's start, end and size along the bar's axis.
int32_t Start(const Rect& r, bool vertical) { return vertical ? r.y1 : r.x1; }
int32_t End(const Rect& r, bool vertical) { return vertical ? r.y2 : r.x2; }
// Picks the coordinate along the bar's axis: y for a vertical bar, x for a horizontal one.
int32_t Along(int32_t x, int32_t y, bool vertical) { return vertical ? y : x; }

// The thumb's track along the axis: s = just past the first arrow, e = the
// start of the second arrow, t = the thumb's size.
struct Track {
    bool vertical;
    int32_t firstEnd, s, e, t;
    Window* thumb;
};

// Fails when any of the three parts is missing, and every caller then does nothing. Example: a
// first arrow ending at 23 and a second arrow starting at 200 with a thumb 24 high give s = 24, e
// = 200, t = 24.
bool TrackOf(Window* bar, Track* track) {
    Window* first = PartOf(bar, SbPartFirstArrow);
    Window* second = PartOf(bar, SbPartSecondArrow);
    Window* thumb = PartOf(bar, SbPartThumb);
    if (!first || !second || !thumb) return false;
    track->vertical = IsVerticalBar(bar);
    track->firstEnd = End(first->rect, track->vertical);
    track->s = track->firstEnd + 1;
    track->e = Start(second->rect, track->vertical);
    track->t = track->vertical ? WnHeight(thumb) : WnWidth(thumb);
    track->thumb = thumb;
    return true;
}

// The position an offset o along the track (0..travel) stands for.
int32_t WantedPosition(Window* bar, const Track& track, int64_t o) {
    // travel is the thumb's free play, e - t - firstEnd. Example: with 23, 200 and 24 that is 153;
    // for range 0..99, o = 77 gives 0 + 100 * 77 / 154 = 50, and o = 153 gives 99. A track shorter
    // than the thumb makes every offset give the minimum.
    const int64_t travel = int64_t(track.e) - track.t - track.firstEnd;
    if (o < 0) o = 0;
    if (o > travel) o = travel;
    const int64_t minimum = Word(bar, SbWordMinimum), maximum = Word(bar, SbWordMaximum);
    if (travel < 0) return int32_t(minimum);
    return int32_t(minimum + (maximum - minimum + 1) * o / (travel + 1));
}

// The second argument is current minus wanted, so it is positive when the owner should move back.
// A sent message is answered before this returns; a posted one waits in the queue.
void ReportWanted(Window* bar, const Track& track, int32_t wanted, bool send) {
    const int32_t message = track.vertical ? MsgVScroll : MsgHScroll;
    const intptr_t change = intptr_t(Word(bar, SbWordPosition)) - wanted;
    if (send) WnSendMessage(bar->parent, bar, message, wanted, change);
    else WnPostEvent(bar->parent, bar, message, wanted, change);
}

// The asked-for position is the stored one plus or minus 1 with no clamp; the owner decides and
// calls SbSetPosition.
void PostStep(Window* bar, Window* arrow) {
    const int32_t delta = PartId(arrow) == SbPartSecondArrow ? 1 : -1;
    const int32_t message = IsVerticalBar(bar) ? MsgVScrollStep : MsgHScrollStep;
    WnPostEvent(bar->parent, bar, message, intptr_t(Word(bar, SbWordPosition)) + delta, delta);
}

// Only the thumb's rect changes here; the caller redraws. Example: s = 24, e = 200, t = 24 and
// range 0..99 put position 50 at 24 + 153 * 50 / 99 = 101. Position 99 would give 177, which is
// clamped to e - t = 176.
void PlaceThumb(Window* bar) {
    Track track;
    if (!TrackOf(bar, &track)) return;
    const int64_t minimum = Word(bar, SbWordMinimum), maximum = Word(bar, SbWordMaximum);
    const int64_t position = Word(bar, SbWordPosition);
    int64_t start = track.s;
    // The division is skipped when the range is empty, which SbSetRange never stores; the thumb
    // then stays at s.
    if (maximum != minimum) start += (int64_t(track.e) - track.t - track.s + 1) * (position - minimum) / (maximum - minimum);
    if (start > int64_t(track.e) - track.t) start = int64_t(track.e) - track.t;
    if (start < track.s) start = track.s;
    Rect& r = track.thumb->rect;
    if (track.vertical) {
        r.y1 = int32_t(start);
        r.y2 = int32_t(start) + track.t - 1;
    } else {
        r.x1 = int32_t(start);
        r.x2 = int32_t(start) + track.t - 1;
    }
}

// Each part is a child window run by SbProc and stores its part id, the bar's style and its own
// bitmap in its words. It is shown at once, but it is drawn into the bar's surface by SbDraw.
Window* MakePart(Window* bar, Rect rect, int32_t partId, int32_t style, Surface* bitmap) {
    Window* part = WnCreate(bar, &rect, SbProc, SbPartFlags, SbPartWordsSize);
    if (!part) return nullptr;
    WnSetWord(part, SbWordPart, partId);
    WnSetWord(part, SbWordStyle, style);
    WnSetWord(part, SbWordBitmap, reinterpret_cast<intptr_t>(bitmap));
    WnShow(part, 1);
    return part;
}

// The bar's strip along the owner's right or bottom edge; the owner's client
// rect then ends just before it.
Rect StripAlongOwner(Window* owner, bool vertical, Surface* track) {
    const int32_t ow = WnWidth(owner), oh = WnHeight(owner);
    if (vertical) {
        // The vertical strip starts below owner->bar when there is one, and stops above an
        // existing horizontal bar.
        const int32_t top = owner->bar ? owner->bar->rect.y2 + 1 : 0;
        const int32_t bottom = owner->horizontalScrollBar ? owner->horizontalScrollBar->rect.y1 - 1 : oh - 1;
        return Rect{ow - WidthOf(track), ow - 1, top, bottom};
    }
    // A horizontal strip stops before an existing vertical bar, so whichever bar is made second
    // fits beside the first.
    const int32_t right = owner->verticalScrollBar ? owner->verticalScrollBar->rect.x1 - 1 : ow - 1;
    return Rect{0, right, oh - HeightOf(track), oh - 1};
}

// The thumb and the horizontal arrows take half their bitmap's width, because those bitmaps hold
// two frames side by side. The thumb is centred across the bar and starts just past the first
// arrow. The parts are made in the order the header gives; the && chain stops at the first
// failure, and SbCreate then destroys the bar.
bool MakeParts(Window* bar, bool vertical, int32_t style, Surface* const skin[SkinSlots]) {
    const int32_t bw = WnWidth(bar), bh = WnHeight(bar);
    Surface* first = skin[SkinFirstArrow];
    Surface* second = skin[SkinSecondArrow];
    Surface* thumb = skin[SkinThumb];
    const int32_t thumbWidth = WidthOf(thumb) >> 1, thumbHeight = HeightOf(thumb);
    Rect secondRect, firstRect, thumbRect;
    if (vertical) {
        secondRect = Rect{0, bw - 1, bh - HeightOf(second), bh - 1};
        firstRect = Rect{0, bw - 1, 0, HeightOf(first) - 1};
        const int32_t x = (bw - thumbWidth) >> 1, y = HeightOf(first);
        thumbRect = Rect{x, x + thumbWidth - 1, y, y + thumbHeight - 1};
    } else {
        const int32_t secondWidth = WidthOf(second) >> 1, firstWidth = WidthOf(first) >> 1;
        secondRect = Rect{bw - secondWidth, bw - 1, 0, bh - 1};
        firstRect = Rect{0, firstWidth - 1, 0, bh - 1};
        const int32_t x = firstWidth, y = (bh - thumbHeight) >> 1;
        thumbRect = Rect{x, x + thumbWidth - 1, y, y + thumbHeight - 1};
    }
    return MakePart(bar, secondRect, SbPartSecondArrow, style, second) &&
           MakePart(bar, firstRect, SbPartFirstArrow, style, first) &&
           MakePart(bar, thumbRect, SbPartThumb, style, thumb);
}

// The state is cleared before the redraw, so the thumb is drawn in its normal frame and later
// mouse moves are ignored.
void EndDrag() {
    Window* thumb = Act.dragThumb;
    Act.dragThumb = nullptr;
    if (thumb) SbSetPartPressed(thumb, SbPartThumb, 0, 1);
}

void EndHold() {
    Window* arrow = Act.heldArrow;
    Act.heldArrow = nullptr;
    if (arrow) SbSetPartPressed(arrow, PartId(arrow), 0, 1);
}

// The thumb records the grab point in its own coordinates for DragMove. An arrow saves the current
// position as SbWordSaved for the repeat check, sets the delay countdown and posts its first step
// at once.
intptr_t LeftDown(Window* window, Window* bar, int32_t x, int32_t y) {
    const int32_t partId = PartId(window);
    if (partId == SbPartThumb) {
        SbSetPartPressed(window, SbPartThumb, 1, 1);
        WnSetCapture(window);
        Act.dragThumb = window;
        Act.grabX = x;
        Act.grabY = y;
        return 0;
    }
    if (partId == SbPartFirstArrow || partId == SbPartSecondArrow) {
        WnSetCapture(window);
        Act.heldArrow = window;
        Act.countdown = ArrowDelaySteps;
        Act.lastRepeat = HostTicks();
        WnSetWord(bar, SbWordSaved, WnGetWord(bar, SbWordPosition));
        SbSetPartPressed(window, partId, 1, 1);
        PostStep(bar, window);
        return 0;
    }
    // The track: the owner hears at once where the thumb should go, so that
    // it moves under the pointer; the click does not start a drag.
    Track track;
    if (!TrackOf(bar, &track)) return WnDefaultProc(window, MsgLButtonDown, x, y);
    // The offset centres the thumb on the pointer. Example: pointer at 120 with t = 24 and
    // firstEnd = 23 gives o = 120 - 12 - 23 = 85.
    const int64_t o = int64_t(Along(x, y, track.vertical)) - (track.t >> 1) - track.firstEnd;
    ReportWanted(bar, track, WantedPosition(bar, track, o), true);
    // The button-down is then handed to default handling as if on the thumb, with the coordinates
    // turned relative to the thumb's rect.
    return WnDefaultProc(track.thumb, MsgLButtonDown, x - track.thumb->rect.x1, y - track.thumb->rect.y1);
}

// pointer is in the thumb's coordinates, so pointer - grab is how far the thumb has been pulled.
// Example: grabbed at 5 and now at 15 with the thumb starting at 60 gives o = 60 + 10 - 23 = 47.
// The report is posted, and only SbSetPosition moves the thumb.
void DragMove(Window* thumb, Window* bar, int32_t x, int32_t y) {
    Track track;
    if (!TrackOf(bar, &track)) return;
    const int64_t pointer = Along(x, y, track.vertical), grab = Along(Act.grabX, Act.grabY, track.vertical);
    const int64_t o = (int64_t(Start(thumb->rect, track.vertical)) + pointer - grab) - track.firstEnd;
    ReportWanted(bar, track, WantedPosition(bar, track, o), false);
}

// The arrows follow the ends of the bar's new size.
void MoveArrows(Window* bar, const Rect& size) {
    // The first arrow goes to 0 along the axis and the second to the new length minus its own
    // size; the cross-axis coordinate is kept. The thumb is placed later by PlaceThumb.
    const bool vertical = IsVerticalBar(bar);
    const int32_t nw = size.x2 - size.x1 + 1, nh = size.y2 - size.y1 + 1;
    if (Window* first = PartOf(bar, SbPartFirstArrow)) RectMoveTo(&first->rect, vertical ? first->rect.x1 : 0, vertical ? 0 : first->rect.y1);
    if (Window* second = PartOf(bar, SbPartSecondArrow)) {
        if (vertical) RectMoveTo(&second->rect, second->rect.x1, nh - WnHeight(second));
        else RectMoveTo(&second->rect, nw - WnWidth(second), second->rect.y1);
    }
}

}  // namespace

// ---------------------------------------------------------------- module state

void SbResetState() {
    // The pointers are forgotten without being freed, which SbFreeSkins does.
    Act = Interaction{};
    for (auto& skin : Skins) {
        for (Surface*& bitmap : skin) bitmap = nullptr;
    }
    OwnedSkinCount = 0;
}

// Each recorded bitmap is freed once, then the count and every skin slot are cleared, so bars made
// afterwards draw without bitmaps.
void SbFreeSkins() {
    for (int i = 0; i < OwnedSkinCount; ++i) DiFreeSurface(OwnedSkins[i]);
    OwnedSkinCount = 0;
    for (auto& skin : Skins) {
        for (Surface*& bitmap : skin) bitmap = nullptr;
    }
}

// The clock advances on every step, so the delay counts ArrowDelaySteps steps before the first
// repeat. The function returns true only when the bar's position equals the one saved at the last
// step, that is, when the owner did not move.
bool SbRepeatService(uint32_t now) {
    Window* arrow = Act.heldArrow;
    if (!arrow || now - Act.lastRepeat <= RepeatMs) return false;
    Act.lastRepeat = now;
    if (Act.countdown > 0) {
        --Act.countdown;
        return false;
    }
    Window* bar = arrow->parent;
    // The owner did not move since the last step (the end of its range):
    // nothing more is asked of it until it does.
    if (WnGetWord(bar, SbWordPosition) == WnGetWord(bar, SbWordSaved)) return true;
    WnSetWord(bar, SbWordSaved, WnGetWord(bar, SbWordPosition));
    PostStep(bar, arrow);
    return false;
}

// With no arrow held it reports SysNothingDue; otherwise the time until the next step is worked
// out from lastRepeat and RepeatMs.
uint32_t SbRepeatDue(uint32_t now) {
    return Act.heldArrow ? SysMsToStep(now, Act.lastRepeat, RepeatMs) : SysNothingDue;
}

// Clears any drag or hold that names the window, so neither the repeat service nor a mouse move
// uses it afterwards.
void SbForget(Window* window) {
    if (Act.heldArrow == window) Act.heldArrow = nullptr;
    if (Act.dragThumb == window) Act.dragThumb = nullptr;
}

// ---------------------------------------------------------------- interface

void WgSetVScrollBitmaps(Surface* up, Surface* down, Surface* thumb, Surface* track) {
    SetSkin(Vertical, up, down, thumb, track);
}

void WgSetHScrollBitmaps(Surface* left, Surface* right, Surface* thumb, Surface* track) {
    SetSkin(Horizontal, left, right, thumb, track);
}

// A null owner means the desktop window; with no desktop either, nothing is made.
Window* SbCreate(Window* owner, const Rect* rect, int32_t id, int32_t style) {
    if (!owner) owner = DesktopWindow;
    if (!owner) return nullptr;
    const bool vertical = (style & SbStyleVertical) != 0;
    Surface* const* skin = Skins[vertical ? Vertical : Horizontal];
    // A given Rect is used as it stands; without one, the strip along the owner's edge is used,
    // sized by the track skin.
    Rect place = rect ? *rect : StripAlongOwner(owner, vertical, skin[SkinTrack]);
    Window* bar = WnCreate(owner, &place, SbProc, SbBarFlags, SbBarWordsSize);
    if (!bar) return nullptr;
    WnSetWord(bar, SbWordId, id);
    WnSetWord(bar, SbWordPart, SbPartBar);
    WnSetWord(bar, SbWordStyle, style);
    WnSetWord(bar, SbWordBitmap, reinterpret_cast<intptr_t>(skin[SkinTrack]));
    // The maximum is set to 99 here; the other range and position words are not set by this
    // function.
    WnSetWord(bar, SbWordMaximum, 99);
    if (!MakeParts(bar, vertical, style, skin)) {
        WnDestroy(bar);
        return nullptr;
    }
    WgWatchFreedWindows();
    // The first draw fills the bar's own surface before it is shown.
    SbDraw(bar, 0, 0);
    if (!rect) {
        // Only a computed strip narrows the owner's client rect; a bar given its own Rect leaves
        // it alone.
        if (vertical) owner->clientRect.x2 = bar->rect.x1 - 1;
        else owner->clientRect.y2 = bar->rect.y1 - 1;
    }
    if (style & SbStyleShown) WnShow(bar, 1);
    return bar;
}

void SbSetRange(Window* bar, int32_t minimum, int32_t maximum) {
    if (!bar) return;
    Window* thumb = PartOf(bar, SbPartThumb);
    const bool thumbShown = thumb && (thumb->flags & WfVisible);
    // An empty range is stored as minimum..minimum + 1, so PlaceThumb never divides by zero; the
    // position is not clamped here.
    const bool empty = minimum == maximum;
    WnSetWord(bar, SbWordMinimum, minimum);
    WnSetWord(bar, SbWordMaximum, empty ? int64_t(minimum) + 1 : maximum);
    // The thumb is shown or hidden only when its visibility differs from what the range needs, so
    // repeated calls with the same kind of range do not redraw.
    if (thumb && thumbShown == empty) {
        // The thumb comes or goes: the bar shows it at once.
        WnShow(thumb, empty ? 0 : 1);
        SbDraw(bar, 0, 0);
        WnInvalidate(bar, nullptr);
    }
}

void SbSetPosition(Window* bar, int32_t position) {
    if (!bar) return;
    const int32_t minimum = Word(bar, SbWordMinimum), maximum = Word(bar, SbWordMaximum);
    if (position > maximum) position = maximum;
    if (position < minimum) position = minimum;
    WnSetWord(bar, SbWordPosition, position);
    PlaceThumb(bar);
    // The part the player holds (the dragged thumb, or an arrow the owner
    // answers while it is held) keeps its pressed look.
    Window* held = WnGetCapture();
    // When the capture belongs to one of this bar's parts, that part is drawn pressed. Otherwise
    // the thumb is named but drawn unpressed.
    const bool ours = held && held->parent == bar;
    SbDraw(bar, ours ? PartId(held) : SbPartThumb, ours);
    WnInvalidate(bar, nullptr);
}

// The track tile covers the whole surface first; the parts go over it, and hidden parts such as
// the thumb on an empty range are skipped.
void SbDraw(Window* bar, int32_t part, int pressed) {
    if (!bar || !bar->surface) return;
    Surface* surface = bar->surface;
    if (Surface* track = BitmapOf(bar)) {
        DiTileFill(surface, 0, 0, surface->width, surface->height, track, 0, 0, track->width, track->height);
    }
    for (int32_t id : {SbPartSecondArrow, SbPartFirstArrow, SbPartThumb}) {
        Window* w = PartOf(bar, id);
        Surface* bitmap = w ? BitmapOf(w) : nullptr;
        if (!bitmap || !(w->flags & WfVisible)) continue;
        // The pressed frame is the right half of the bitmap, at x = frame; the drawn size is
        // clipped to both the part's window and the frame.
        const int32_t frame = bitmap->width >> 1;
        const int32_t width = WnWidth(w) < frame ? WnWidth(w) : frame;
        const int32_t height = WnHeight(w) < bitmap->height ? WnHeight(w) : bitmap->height;
        DiBlit(surface, w->rect.x1, w->rect.y1, width, height, bitmap, (pressed && id == part) ? frame : 0, 0);
    }
}

// The part id is passed on as given, and nothing is drawn when the window has no bar.
void SbSetPartPressed(Window* part, int32_t partId, int pressed, int show) {
    Window* bar = BarOf(part);
    if (!bar) return;
    SbDraw(bar, partId, pressed);
    if (show) WnInvalidate(bar, nullptr);
}

intptr_t SbProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Window* bar = BarOf(window);
    // A window that is neither a bar nor a child of one gets default handling.
    if (!bar) return WnDefaultProc(window, message, p1, p2);
    const int32_t partId = PartId(window);
    switch (message) {
    case MsgLButtonDown: return LeftDown(window, bar, int32_t(p1), int32_t(p2));
    case MsgMouseMove:
        if (Act.dragThumb && Act.dragThumb == window) DragMove(window, bar, int32_t(p1), int32_t(p2));
        return 0;
    case MsgLButtonUp:
        if (partId == SbPartThumb) {
            // Naming this thumb first makes EndDrag draw it unpressed even when no drag was
            // recorded for it.
            Act.dragThumb = window;
            EndDrag();
            WnReleaseCapture();
            return 0;
        }
        if (partId == SbPartFirstArrow || partId == SbPartSecondArrow) {
            WnReleaseCapture();
            // The same is done for an arrow, so its pressed look ends and the repeat service stops
            // stepping.
            Act.heldArrow = window;
            EndHold();
            return 0;
        }
        break;
    case MsgCaptureLost:
        // Another window took the mouse (a message box opening): a held arrow
        // or dragged thumb would never see its release.
        if (reinterpret_cast<Window*>(p1) != window) {
            if (Act.dragThumb == window) EndDrag();
            if (Act.heldArrow == window) EndHold();
        }
        break;
    case MsgMoveResize:
        // Only the bar itself reacts, and only when p2 carries the new rect; the arrows move to
        // match it before the redraw.
        if (window == bar && p2) {
            MoveArrows(bar, *reinterpret_cast<const Rect*>(p2));
            SbDraw(bar, 0, 0);
        }
        break;
    default: break;
    }
    // Every message, handled or not except the button-down, mouse move and button-up cases that
    // return above, ends in default handling.
    return WnDefaultProc(window, message, p1, p2);
}

// The module's records on the platform's reset list.
namespace {

// Only Act is on the reset list, so a platform reset clears a drag or hold but leaves the skins to
// the widgets' start.
const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Act),
};

}  // namespace

const PlatformModuleReset ScrollBarStateRecords = PLATFORM_MODULE(Records, "scroll bars");
