/*
 * Runs the Soulview window and its buttons over the shared Soulview record. SoulviewCreate loads
 * the background bitmap into Background, creates the window (MsgCreate paints that face and makes
 * the hidden text view), adds the close button and the column of bitmap buttons, then clears the
 * tracked souls. SoulviewProc hands button clicks to ButtonClicked and map-tool clicks to
 * TileClick; both change the tracked souls and then call SoulviewRedraw, which rebuilds the title,
 * status lines, page and tracking toggle in that order. The busy flag makes a slot step or tile
 * click that arrives while another is running return at once.
 */
#include "windows/soulview/soulview.h"

#include <cstdio>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text_view.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "sim/tracked/soul_seed.h"
#include "sim/tracked/tracked_souls.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "windows/shared/window_parts.h"
#include "windows/shared/window_services.h"
#include "windows/windows_reset.h"

SoulviewState Soulview;

namespace {

// ColumnX and ColumnWidth give a 24-pixel column starting at x 176; a button whose frame is 20
// wide is centred at 176 + (24 - 20) / 2 = 178.
enum { PushStyle = 4, PageStyle = 36, ToggleStyle = 132, HelpWidth = 120, ColumnX = 176, ColumnWidth = 24 };

// The background while the window is being made (see MsgCreate).
Surface* Background = nullptr;

// One button of the right-hand column: its id, bitmap resource and button style; MakeColumnButton
// adds each gap to the bottom of the button made before it.
struct ButtonPlace {
    int16_t id;
    uint16_t bitmap;
    int16_t style;
    int16_t gap;   // pixels below the button above (the first: its y)
};
// The column right of the page, top to bottom.
const ButtonPlace kColumn[] = {
    {SoulviewPortraitPage, 151, PageStyle, 18},  {SoulviewBiographyPage, 277, PageStyle, 5},
    {SoulviewTracking, 112, ToggleStyle, 5},     {SoulviewPrevious, 16384, PushStyle, 40},
    {SoulviewCentre, 151, PushStyle, 5},         {SoulviewNext, 16385, PushStyle, 5},
};

int Index(int id) { return id == SoulviewClose ? 0 : id >= SoulviewPortraitPage && id <= SoulviewCentre ? id - 4999 : -1; }

// A two-frame button with its frame's size from the bitmap; the bottom of
// the button, or y when it cannot be made.
int MakeColumnButton(Window* window, const ButtonPlace& b, int y) {
    // A missing bitmap leaves y unchanged, so the next button's gap is measured from the bottom of
    // the last button that was made.
    if (RcGetResourceSize(b.bitmap) == 0) return y;
    Surface* skin = RcLoadBMPResource(b.bitmap, nullptr);
    if (skin == nullptr) return y;
    // The bitmap holds two frames side by side, so one frame is half its width and that half is
    // what gets centred in the column.
    const int w = skin->width / 2;
    const int x = ColumnX + (ColumnWidth - w) / 2;
    const Rect r = {x, x + skin->width - 1, y, y + skin->height - 1};
    Window* button = BtCreateBitmap(window, &r, b.id, b.style, skin);
    // The skin is freed here only when the button could not be made; on success it is passed to
    // the button.
    if (button == nullptr) {
        DiFreeSurface(skin);
        return y;
    }
    // Stored by Index so SoulviewButton can find it later; every id in kColumn maps to a slot from
    // 1 to 6.
    Soulview.buttons[Index(b.id)] = button;
    return y + skin->height;
}

// Drawn at once even while the window is hidden: the buttons draw into its
// surface, which shows as it is when the window opens.
void SetPressed(int id, int pressed) {
    // An id with no button gets null from SoulviewButton and is skipped.
    if (Window* button = SoulviewButton(id)) BtSetState(button, pressed, 1);
}

// Wraps ShownSlot onto the slot array with the same modulo that ShowPage, ButtonClicked and
// TileClick use.
const TrackedSoulSlot& Shown() { return TrackedSouls.Slots[TrackedSouls.ShownSlot % TrackedSoulSlotCount]; }

// Only the page rectangle (edges included) is invalidated, and nothing happens before the window
// exists.
void InvalidatePage() {
    if (Soulview.window == nullptr) return;
    const Rect page = {SoulviewPageX1, SoulviewPageX2, SoulviewPageY1, SoulviewPageY2};
    WnInvalidate(Soulview.window, &page);
}

// Saves the font's colour slots, sets slots 1 and 2 to the text colour, and draws the three lines
// one font height plus one pixel apart. With a height of 9 the lines start at y 213, 223 and 233.
// It then puts back as many saved slots as FtGetColours reported (at most FtColourSlots) and
// reselects the previous font if there was one.
void DrawStatusText(Window* window, const char lines[3][64]) {
    const uint32_t previous = FtSelectFont(SoulviewFont);
    uint8_t saved[FtColourSlots] = {};
    const int count = FtGetColours(SoulviewFont, FtColourSlots, saved);
    uint8_t slots[FtColourSlots];
    for (int i = 0; i < FtColourSlots; ++i) slots[i] = saved[i];
    slots[1] = SoulviewTextColour;
    slots[2] = SoulviewTextColour;
    FtSetColourSlots(SoulviewFont, FtColourSlots, slots);
    Rect area = {SoulviewStatusX1, SoulviewStatusX2, SoulviewStatusY1, SoulviewStatusY2};
    const int h = FtHeight(SoulviewFont) + 1;
    for (int i = 0; i < 3; ++i) {
        Rect clip = area;
        FtDrawText(window, SoulviewStatusX1, SoulviewStatusY1 + 1 + i * h, &area, &clip, lines[i], FtPlainSpaces);
    }
    FtSetColourSlots(SoulviewFont, count < FtColourSlots ? count : FtColourSlots, saved);
    if (previous != 0) FtSelectFont(previous);
}

// Page 1 draws the portrait and any other value fills the biography into the text view.
void ShowPage() {
    const int slot = TrackedSouls.ShownSlot % TrackedSoulSlotCount;
    if (Soulview.page == 1) {
        SoulPortrait(Soulview.window, slot);
    } else {
        SoulBiography(Soulview.window, slot);
    }
}

// Busy is set while the shown slot changes and the window redraws, so a second step or a tile
// click that arrives meanwhile returns without acting.
void StepSlot(int by) {
    if (Soulview.busy) return;
    Soulview.busy = 1;
    TrackedSoulsShowSlot(TrackedSouls.ShownSlot + by);
    SoulviewRedraw();
    Soulview.busy = 0;
}

// The page buttons act only when they switch the page, and then release the other page button.
// Close only hides the window. Tracking and Centre do nothing for a free slot.
void ButtonClicked(int id) {
    const TrackedSoulSlot& s = Shown();
    const int slot = TrackedSouls.ShownSlot % TrackedSoulSlotCount;
    switch (id) {
    case SoulviewPortraitPage:
        if (Soulview.page == 0) {
            Soulview.page = 1;
            SoulviewRedraw();
            SetPressed(SoulviewBiographyPage, 0);
        }
        break;
    case SoulviewBiographyPage:
        if (Soulview.page == 1) {
            Soulview.page = 0;
            SoulviewRedraw();
            SetPressed(SoulviewPortraitPage, 0);
        }
        break;
    case SoulviewClose:
        if (Soulview.window != nullptr) WnShow(Soulview.window, 0);
        break;
    case SoulviewTracking:
        // Reads the toggle's state after the click, so the marker follows what the button now
        // shows.
        if (s.state != TrackedFree) TrackedSoulSetMarkerShown(slot, BtGetState(SoulviewButton(SoulviewTracking)) != 0);
        break;
    case SoulviewNext: StepSlot(1); break;
    case SoulviewPrevious: StepSlot(-1); break;
    case SoulviewCentre:
        if (s.state != TrackedFree) CentreViewOnTile(s.realm, s.markerX, s.markerY);
        break;
    default: break;
    }
    // Calls Shown() again rather than using s, because Next and Previous may have changed the
    // shown slot. For a free slot this also undoes the click on the tracking toggle.
    SoulviewSetToggle(Shown().markerShown);
}

// p1 holds the tile x in bits 0-7 and y in bits 16-23: 0x00050012 gives x 18, y 5. Returns 0 while
// busy and 1 once handled. A click on an occupied hell or heaven zone building fills the shown
// slot and shows its marker; a click anywhere else clears the marker and frees the slot.
intptr_t TileClick(intptr_t p1, MapView* view) {
    if (Soulview.busy) return 0;
    Soulview.busy = 1;
    const int x = static_cast<int>(p1 & 0xFF), y = static_cast<int>((p1 >> 16) & 0xFF);
    const int slot = TrackedSouls.ShownSlot % TrackedSoulSlotCount;
    bool zone = false;
    if (view != nullptr && OnMap(x, y)) {
        PlaneScope scope(view, view->plane);
        int ox = x, oy = y;
        // When no owning cell is found, the clicked cell itself is tested.
        if (!CellOwner(x, y, &ox, &oy)) ox = x, oy = y;
        const int genus = GetGenus(ox, oy);
        zone = GetSpecies(ox, oy) != 0 && (genus == GenusHellZone || genus == GenusHeavenZone) &&
               GetBuildingPop(ox, oy) != 0;
    }
    if (Soulview.window != nullptr && WnIsMinimised(Soulview.window)) {
        WnSetMinimised(Soulview.window, 0);
    }
    if (zone) {
        if (Soulview.window != nullptr) WnRaise(Soulview.window);
        TrackedSoulSetMarkerShown(slot, 1);
        {
            // view is not null here, because zone can only be true after the view != nullptr test
            // above.
            PlaneScope scope(view, view->plane);
            TrackedSoulFill(slot, view, x, y);
        }
        SoulviewSetToggle(1);
        SoulviewRedraw();
    } else {
        TrackedSoulMarker(slot, 0);
        TrackedSoulFree(slot);
        SoulviewRedraw();
    }
    Soulview.busy = 0;
    return 1;
}

}  // namespace

// Returns null for any id Index does not know.
Window* SoulviewButton(int id) {
    const int i = Index(id);
    return i < 0 ? nullptr : Soulview.buttons[i];
}

// Any nonzero value presses the toggle.
void SoulviewSetToggle(int shown) { SetPressed(SoulviewTracking, shown ? 1 : 0); }

// Returns without drawing unless slot is the one shown. The title shows the slot 1-based, so slot
// 0 reads "#1". For a free slot the page is blanked and the text view hidden instead of drawing
// status lines.
void SoulviewStatus(Window* window, int slot) {
    if (window == nullptr || window->surface == nullptr || slot != TrackedSouls.ShownSlot % TrackedSoulSlotCount) return;
    const TrackedSoulSlot& s = TrackedSouls.Slots[slot];
    GrFillRect(window->surface, SoulviewStatusX1, SoulviewStatusY1, SoulviewStatusX2 - SoulviewStatusX1 + 1,
               SoulviewStatusY2 - SoulviewStatusY1 + 1, SoulviewStatusColour);
    char name[kSoulNameMax + 1];
    // A free slot's name is made from seed 0, not from s.seed.
    NameFromSeed(s.state == TrackedFree ? 0 : s.seed, name, sizeof name);
    char title[64];
    std::snprintf(title, sizeof title, "%s - %s  (#%d)", "Soulview", name, slot + 1);
    WnSetText(window, title);
    WindowServices.styleTitle(window);
    const Rect status = {SoulviewStatusX1, SoulviewStatusX2, SoulviewStatusY1, SoulviewStatusY2};
    if (s.state == TrackedFree) {
        GrFillRect(window->surface, SoulviewPageX1, SoulviewPageY1, SoulviewPageX2 - SoulviewPageX1 + 1,
                   SoulviewPageY2 - SoulviewPageY1 + 1, SoulviewPageColour);
        if (Soulview.textView != nullptr) WnShow(Soulview.textView, 0);
        InvalidatePage();
        WnInvalidate(window, &status);
        return;
    }
    char lines[3][64];
    SoulviewStatusLines(s, TrackedSoulYearsShown(s), lines);
    DrawStatusText(window, lines);
    WnInvalidate(window, &status);
}

void SoulviewStatusShown() { SoulviewStatus(Soulview.window, TrackedSouls.ShownSlot % TrackedSoulSlotCount); }

// Title and status come first, then the page, then the toggle. The page is invalidated last so the
// new contents are repainted.
void SoulviewRedraw() {
    Window* window = Soulview.window;
    if (window == nullptr) return;
    SoulviewStatusShown();
    ShowPage();
    // The toggle follows the shown slot (released for a free one; after a
    // load, the loaded flag).
    SoulviewSetToggle(Shown().state != TrackedFree && Shown().markerShown);
    InvalidatePage();
    WnFlushInput();
}

// Page and button states are set before the redraw so the portrait is drawn. The final line sets
// the toggle from slot 0's flag, replacing the value SoulviewRedraw set from the shown slot.
void SoulviewCleared() {
    Soulview.page = 1;
    SetPressed(SoulviewPortraitPage, 1);
    SetPressed(SoulviewBiographyPage, 0);
    SoulviewRedraw();
    SoulviewSetToggle(TrackedSouls.Slots[0].markerShown);
}

// Background stays in the global only across WnCreate, because MsgCreate paints the window face
// from it. It is freed and set back to null whether or not the window was made.
int SoulviewCreate() {
    if (Soulview.window != nullptr) {
        WnShow(Soulview.window, 1);
        WnRaise(Soulview.window);
        return 1;
    }
    if (MainWindow == nullptr || RcGetResourceSize(SoulviewBitmap) == 0) return 0;
    Background = RcLoadBMPResource(SoulviewBitmap, nullptr);
    if (Background == nullptr) return 0;
    const int w = Background->width, h = Background->height;
    // Puts the window 8 pixels in from the main window's right edge, 60 pixels down: with a main
    // width of 640 and a 216-wide bitmap, x is 416.
    const int x = WnWidth(MainWindow) - w - 8;
    Rect r = {x, x + w - 1, 60, 60 + h - 1};
    Soulview.page = 1;
    Window* window = WnCreate(MainWindow, &r, SoulviewProc, SoulviewWindowFlags, 0);
    DiFreeSurface(Background);
    Background = nullptr;
    if (window == nullptr) return 0;
    Soulview.window = window;
    WnSetText(window, "Soulview");
    Soulview.buttons[0] = MakeBitmapButton(window, SoulviewClose, 0, 0, SoulviewCloseBitmap, PushStyle);
    window->closeButton = Soulview.buttons[0];
    int y = 0;
    // y starts at 0, so the first button's top is its gap (18), and each later top is the previous
    // bottom plus its gap.
    for (const ButtonPlace& b : kColumn) y = MakeColumnButton(window, b, y + b.gap);
    TrackedSoulsClear();
    SetPressed(SoulviewPortraitPage, 1);
    WindowServices.styleTitle(window);
    // The first call leaves the window hidden; only a later call shows and raises it.
    WnShow(window, 0);
    return 1;
}

Window* SoulviewMake() { return SoulviewCreate() ? Soulview.window : nullptr; }

void SoulviewOpen() { SoulviewCreate(); }

// Passes whether the window is minimised, so the title button's balloon reads maximize or minimize
// to match.
void SoulviewHelp(Window* button) {
    if (button == nullptr) return;
    const int collapsed = Soulview.window != nullptr && WnIsMinimised(Soulview.window);
    ButtonBalloon(button, HelpWidth, SoulviewButtonHelp(int(WgGetId(button)), collapsed));
}

// Every message ends in WnDefaultProc except a left press on the window itself, a map-tool tile
// click, and a create whose text view could not be made.
intptr_t SoulviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Window* self = Soulview.window;
    const int32_t x = int32_t(p1), y = int32_t(p2);
    switch (message) {
    case MsgCreate: {
        // Creation paints the face, empties the biography and makes the text view over the page
        // hidden; returning 0 here, when the text view cannot be made, skips the default handling.
        PutWindowFace(window, Background);
        Soulview.biography[0] = '\0';
        const Rect page = {SoulviewPageX1, SoulviewPageX2, SoulviewPageY1, SoulviewPageY2};
        Soulview.textView = TvCreate(window, &page, TvStylePartialRow, SoulviewTextView, SoulviewFont,
                                     SoulviewPageColour, SoulviewTextColour, SoulviewTextColour, 0);
        if (Soulview.textView == nullptr) return 0;
        WnShow(Soulview.textView, 0);
        break;
    }
    case MsgLButtonDown:
        if (self == nullptr || window != self) break;
        // A drag starts only from a press on the window's own body, not on one of its buttons.
        WnBodyDragStart(&Soulview.drag, self, x, y, 1);
        return 0;
    case MsgMouseMove: WnBodyDragMove(&Soulview.drag, self, x, y); break;
    case MsgLButtonUp: WnBodyDragRelease(&Soulview.drag); break;
    case MsgCaptureLost: WnBodyDragEnd(&Soulview.drag); break;
    // A right-click on the biography page draws the picked tile's coordinates and whether the soul
    // is permanent over the page, 10 pixels per line.
    case MsgRButtonDown:
        if (self != nullptr && window == self && Soulview.page == 0 && window->surface != nullptr) {
            const TrackedSoulSlot& s = Shown();
            GrFillRect(window->surface, SoulviewPageX1, SoulviewPageY1, SoulviewPageX2 - SoulviewPageX1 + 1,
                       SoulviewPageY2 - SoulviewPageY1 + 1, SoulviewPageColour);
            char lines[3][64] = {};
            std::snprintf(lines[0], 64, "%d, %d", s.pickedX, s.pickedY);
            std::snprintf(lines[1], 64, "%s soul", s.permanent ? "Permanent" : "Temp");
            const uint32_t previous = FtSelectFont(SoulviewFont);
            Rect page = {SoulviewPageX1, SoulviewPageX2, SoulviewPageY1, SoulviewPageY2};
            for (int i = 0; i < 2; ++i) {
                Rect clip = page;
                FtDrawText(window, SoulviewPageX1 + 2, SoulviewPageY1 + 2 + 10 * i, &page, &clip, lines[i], FtPlainSpaces);
            }
            if (previous != 0) FtSelectFont(previous);
            InvalidatePage();
        }
        break;
    case MsgButtonPressed:
        // Pressing the collapse button hides the text view if it is showing.
        if (p1 == WnCollapseButtonId && Soulview.textView != nullptr && WnIsVisible(Soulview.textView)) {
            WnShow(Soulview.textView, 0);
        }
        if (self != nullptr) WnRaise(self);
        break;
    case MsgButtonRightClick: SoulviewHelp(window); break;
    case MsgButtonHover:
        if (WnGetUserFlag()) SoulviewHelp(window);
        break;
    case MsgButtonClicked:
        if (window == self || (self != nullptr && window->parent == self)) ButtonClicked(int(p1));
        break;
    // A nonzero p1 hides the text view and zero shows it again, but only on the biography page
    // with a tracked soul.
    case MsgMinimise:
        if (self != nullptr && window == self) {
            WindowServices.styleTitle(self);
            if (Soulview.page == 0 && Shown().state != TrackedFree && Soulview.textView != nullptr) {
                WnShow(Soulview.textView, p1 != 0 ? 0 : 1);
            }
        }
        break;
    case MsgSoulviewTileClick: return TileClick(p1, reinterpret_cast<MapView*>(p2));
    // Resets the whole record to its defaults, so the next SoulviewCreate builds a new window.
    case MsgDestroy:
        if (window == self) {
            WnBodyDragEnd(&Soulview.drag);
            Soulview = SoulviewState{};
        }
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

void SoulviewReset() { ResetRecordAndPadding(Soulview); }

// The window's records on the windows' reset list (windows/windows_reset.h):
// its record and the background it holds while it is being made.
namespace {

const PlatformStateRecord SoulviewRecords[] = {
    PLATFORM_RECORD_RESET(Soulview, SoulviewReset),
    PLATFORM_RECORD(Background),
};

}  // namespace

// Registers both records on the windows' reset list under the name "soulview".
const PlatformModuleReset SoulviewStateRecords = PLATFORM_MODULE(SoulviewRecords, "soulview");
