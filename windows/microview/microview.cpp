/*
 * Runs the Microview window, which shows one tile of one realm on one of four pages: picture,
 * description, things to know and things to change. The page area has buttons, sliders, zoom
 * clicks on the picture and window dragging. MicroviewCreate builds the window from a face bitmap,
 * cuts strips from it and loads the page and knob bitmaps into the global Microview record.
 * MicroviewDrawPage is the full redraw behind opening, page changes and zoom. MicroviewRefresh
 * redraws only the live parts while the tile's genus, species and cell word match what was last
 * drawn. MicroviewProc routes mouse, button and lifecycle messages and frees everything when the
 * window is destroyed.
 */
#include "windows/microview/microview.h"

#include <cstdio>
#include <initializer_list>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text_view.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "sim/actions/tile_controls.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/seams/sound_ids.h"
#include "sim/world/world_model.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tile_sets.h"
#include "windows/shared/window_parts.h"
#include "windows/shared/window_services.h"
#include "windows/shared/window_text.h"
#include "windows/windows_reset.h"

MicroviewState Microview;

namespace {

void NoHotSpot(Window*) {}

}  // namespace

// Off the windows reset list: a seam the shell's wiring installs; it stays as
// installed (MicroviewHooksReset puts the default back).
MicroviewSeam MicroviewHooks = {NoHotSpot};

// Puts back the do-nothing hot-spot hook.
void MicroviewHooksReset() { MicroviewHooks = {NoHotSpot}; }

namespace {

enum { PageStyle = 36, PushStyle = 4, ToggleStyle = 132, HelpWidth = 120 };
enum { HiddenColour = 101, PageColour = 19, LinesColour = 100, TextColour = 19 };
enum { PageX = 14, PageY = 56, PageWidth = 227, TitleX = 22, TitleY = 16, TitleW = 253, TitleH = 36 };
enum { FillerY = 196, BottomRows = 90, TitleFont = 501, LabelFont = 500 };
constexpr uint32_t LabelColours = 1251859;

// The page bitmaps by their slot in MicroviewState::pages.
const uint32_t kPageBitmaps[5] = {MicroviewPageBitmap, MicroviewAcceptancePanel, MicroviewUpgradePanel,
                                  MicroviewZonePanel, MicroviewRowPattern};

struct ButtonPlace {
    int16_t id, x, y;
    uint16_t bitmap;
    uint8_t style;
    const char* label;
};
// An entry's slot comes from SlotOf, not from its place here. Entries with a label get text drawn
// over their bitmap.
const ButtonPlace kButtons[MicroviewButtonCount] = {
    {MicroviewPicture, 249, 58, 276, PageStyle, nullptr},
    {MicroviewDescription, 249, 82, 277, PageStyle, nullptr},
    {MicroviewThingsToKnow, 249, 106, 278, PageStyle, nullptr},
    {MicroviewThingsToChange, 249, 130, 400, PageStyle, nullptr},
    {MicroviewRendering, 249, 154, 280, PushStyle, nullptr},
    {MicroviewLock, 23, 69, 281, ToggleStyle, nullptr},
    {MicroviewUpgradeButton, 28, 84, 550, PushStyle, "UPGRADE"},
    {MicroviewLoan, 28, 174, 550, PushStyle, "LOAN"},
    {MicroviewOnOff, 28, 128, 550, ToggleStyle, "ON"},
    {MicroviewClose, 0, 0, 601, PushStyle, nullptr},
};
// Close sits in the last slot. The other ids run in a row from MicroviewPicture, so their slot is
// the offset from it.
int SlotOf(int id) { return id == MicroviewClose ? MicroviewButtonCount - 1 : id - MicroviewPicture; }

// Bitmap 600 while the window is made (its MsgCreate puts it in).
Surface* Face = nullptr;

// tileX set to MicroviewNone means no tile is shown, and presses and redraws then do nothing
// tile-related.
bool HasTile() { return Microview.window != nullptr && Microview.tileX != MicroviewNone; }

// Each picture row adds 8 pixels to a 176-pixel base; for example, 3 rows give 200.
int PictureHeight() { return Microview.pictureRows * 8 + 176; }

void SetPressed(int id, int pressed) {
    if (Window* b = MicroviewButton(id)) BtSetState(b, pressed, WnIsVisible(b) ? 1 : 0);
}

void ShowButton(int id, bool show) {
    Window* b = MicroviewButton(id);
    if (b == nullptr) return;
    BtEnable(b, show ? 1 : 0);
    WnShow(b, show ? 1 : 0);
    if (show) BtDraw(b, int32_t(WnGetWord(b, BtWordState)) | 3);
}

// Hiding a button leaves its pixels on the face, so the 24x24 square under it is painted over.
void HideButtonAt(int id, int x, int y) {
    ShowButton(id, false);
    if (Microview.window != nullptr) GrFillRect(Microview.window->surface, x, y, 24, 24, HiddenColour);
}

// Returns a new surface the caller must free, or null for a missing source, an empty size or a
// failed allocation.
Surface* Cut(Surface* from, int x, int y, int w, int h) {
    if (from == nullptr || w <= 0 || h <= 0) return nullptr;
    Surface* s = DiCreateSurface(w, h);
    if (s != nullptr) DiBlit(s, 0, 0, w, h, from, x, y);
    return s;
}

// A resource with size 0 is treated as absent and gives null.
Surface* LoadBitmap(uint32_t id) { return RcGetResourceSize(id) != 0 ? RcLoadBMPResource(id, nullptr) : nullptr; }

void Blit(Surface* s, int x, int y) {
    if (s != nullptr && Microview.window != nullptr) DiBlit(Microview.window->surface, x, y, s->width, s->height, s, 0, 0);
}

// The owner tile of the shown cell on the current realm, with its genus,
// species and cell word.
struct Shown {
    int x, y, genus, species;
    MapCell cell;
};
// Off the map, returns the shown coordinates with genus, species and cell 0. A part tile is moved
// to its owner so the page describes the whole structure. The cell word is the one read before
// that move.
Shown ReadShown() {
    Shown s{Microview.tileX, Microview.tileY, 0, 0, 0};
    if (!OnMap(s.x, s.y)) return s;
    s.cell = *CellAt(s.x, s.y);
    int ox = s.x, oy = s.y;
    if (GetGenus(s.x, s.y) == GenusPart && TileOwner(s.x, s.y, &ox, &oy)) {
        s.x = ox, s.y = oy;
    }
    s.genus = GetGenus(s.x, s.y);
    s.species = GetSpecies(s.x, s.y);
    return s;
}

// The genus numbers that have a things-to-change page; for the rest, the page button is hidden.
bool HasChangePage(int genus) {
    switch (genus) {
    case 5: case 7: case 8: case 9: case 13: case 14: case 15: case 17: case 19: case 30: return true;
    default: return false;
    }
}

// The page bitmap covers the base height. Rows added for a taller picture are filled below it with
// a plain colour and then tiled with the row pattern, inset by 4 pixels.
void FillExtraRows(Window* window) {
    Surface* page = Microview.pages[0];
    Surface* pattern = Microview.pages[4];
    if (page == nullptr || Microview.pictureRows <= 0) return;
    GrFillRect(window->surface, PageX, PageY + page->height, page->width, Microview.pictureRows * 8 - 4, 109);
    if (pattern != nullptr) {
        DiTileFill(window->surface, PageX + 4, PageY + 4 + page->height, page->width - 4 - 4 + 4,
                   Microview.pictureRows * 8 - 8, pattern, 0, 0, pattern->width, pattern->height);
    }
}

// Draws from a copy of the view so the main view's rectangle, magnification and plane are left
// alone. Zoom 0 magnifies, and zooms 1 and 2 pass tile zoom levels 0 and 1.
void DrawPicture(Window* window, MapView* view, const Shown& s) {
    MapView v = *view;
    const int h = PictureHeight();
    v.drawX = PageX;
    v.drawY = PageY;
    v.drawW = PageWidth;
    v.drawH = h - 4;
    v.magnify = Microview.zoom == 0 ? 1 : 0;
    v.plane = Microview.realm;
    v.planeFlags = 64;
    v.buildingViewToggle = 0;
    // A hidden structure is still shown here: the bit is off in the copy drawn.
    MapCell cell = *CellAt(s.x, s.y) & ~MapCell(CellHidden);
    MvDrawTileAt(window, &v, 0, 0, Microview.zoom > 1 ? Microview.zoom - 1 : 0, &cell);
    // The text view belongs to the description page, so it is hidden under the picture.
    if (Microview.textView != nullptr) WnShow(Microview.textView, 0);
    if (Microview.realm == PlaneHell && s.genus == GenusHellZone && s.species == 95 && RandomRange(0, 1000) == 666) {
        SimAudio.playSound(SndMicroviewSecret, 2);
    }
}

void DrawTitle(Window* window, int genus, int species) {
    Blit(Microview.titleStrip, TitleX, TitleY);
    const char* name = TsGetTileName(genus, species);
    const uint32_t previous = FtSelectFont(TitleFont);
    // A structure's name is no label with a hot key: on one line every
    // character is drawn as its glyph, an '&' in it included.
    const int width = FtGlyphsWidth(name);
    // A name up to 246 pixels wide is centred on one line; a longer one wraps in the title box.
    // Example: a 200-pixel name starts at x 25 + 23 = 48.
    if (width <= 246) {
        FtSetColours(TitleFont, 1, 2, 26, 19);
        const Rect clip = {25, 271, 18, 51};
        const int top = 18 + (34 - FtHeight(TitleFont)) / 2 + 1;
        FtDrawGlyphs(window, 25 + (247 - width) / 2, top, &clip, name);
    } else {
        const Rect box = {25, 271, 20, 51};
        FtDrawWrappedText(window, &box, name, TitleFont, 26, 19);
    }
    // The earlier font is put back only when there was one.
    if (previous != 0) FtSelectFont(previous);
}

void DrawControls(Window* window, MapView* view, const Shown& s) {
    // A zone tile gets the lock, population bars and focus slider and nothing else. The other
    // controls match the panels MicroviewDrawPage blits for each genus.
    if (IsZoneGenus(s.genus)) {
        ShowButton(MicroviewLock, true);
        MicroviewDrawLock(IsTileLocked(s.x, s.y));
        MicroviewDrawPopulationBars(window, s.genus, s.species, s.x, s.y);
        MicroviewInitFocusSlider(window);
        return;
    }
    (void)view;
    if (s.genus != GenusDome) MicroviewDrawUpgradeOffer();
    if (s.genus == GenusBank) {
        ShowButton(MicroviewLoan, true);
        MicroviewDrawLoanPanel();
    }
    if (s.genus == GenusTraining) ShowButton(MicroviewOnOff, true);
    if (s.genus == GenusTraining || s.genus == GenusDome) MicroviewInitAcceptanceSlider();
}

void ChangePage(int id) {
    // Pressing the new page button and releasing the old one keeps exactly one page button down;
    // the current page is ignored.
    if (id == Microview.page) return;
    SetPressed(id, 1);
    SetPressed(Microview.page, 0);
    Microview.page = id;
    MicroviewDrawPage(Microview.window, &MainView);
}

void CloseMicroview() {
    // Clearing the tile makes HasTile false, so refreshes and presses do nothing until a tile is
    // opened. The knobs go back to -1, -1, where Create puts them.
    Microview.tileX = Microview.tileY = MicroviewNone;
    Microview.lastCellWord = 0;
    if (Microview.window != nullptr) MicroviewMoveFocusKnob(Microview.window, -1, -1);
    MicroviewMoveAcceptanceKnob(-1, -1);
    if (Microview.window != nullptr) WnShow(Microview.window, 0);
}

void ButtonCommand(int id) {
    SimAudio.playSound(SndMicroviewButton, 2);
    switch (id) {
    case MicroviewPicture:
    case MicroviewDescription:
    case MicroviewThingsToKnow:
    case MicroviewThingsToChange: ChangePage(id); break;
    case MicroviewRendering:
        // The rendering button is released after its announcement, so it acts as a push button.
        if (Microview.renderingEvent != 0) {
            SimDialogs.showAnnouncement(Microview.renderingEvent, 0);
            SetPressed(MicroviewRendering, 0);
        }
        break;
    case MicroviewLock: {
        // The scope makes the lock state read and set on the shown realm, not on the realm the
        // main view shows.
        PlaneScope scope(&MainView, Microview.realm);
        MicroviewSetLock(!IsTileLocked(Microview.tileX, Microview.tileY));
        break;
    }
    case MicroviewUpgradeButton: MicroviewUpgrade(); break;
    case MicroviewLoan: MicroviewLoanCommand(); break;
    case MicroviewOnOff: {
        PlaneScope scope(&MainView, Microview.realm);
        // The argument is true exactly when the school is inactive now, so each click flips its
        // state.
        MicroviewSetActive(IsTrainingInactive(Microview.tileX, Microview.tileY));
        break;
    }
    case MicroviewClose: CloseMicroview(); break;
    default: break;
    }
}

// All four bounds are inclusive.
bool In(int x, int y, int x1, int x2, int y1, int y2) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

// ModalBusy stays set until EndDrags or the window's destruction clears it.
void StartCapture() {
    WnSetCapture(Microview.window);
    ModalBusy = 1;
}

// The press rules of a left press (drag true) and of a nudge (drag false).
void Press(int x, int y, bool drag) {
    MicroviewState& m = Microview;
    if (!HasTile()) {
        if (drag) {
            StartCapture();
            m.draggingWindow = 1;
        }
        return;
    }
    PlaneScope scope(&MainView, m.realm);
    const Shown s = ReadShown();
    if (m.page == MicroviewThingsToChange) {
        if (IsZoneGenus(s.genus) && In(x, y, 64, 183, 92, 126)) {
            MicroviewDragFocusSlider(m.window, &MainView, x, y);
            if (drag) StartCapture(), m.draggingFocus = 1;
            return;
        }
        if ((s.genus == GenusTraining || s.genus == GenusDome) && In(x, y, 36, 220, 155, 189)) {
            if (s.genus == GenusTraining) {
                MicroviewDragTrainingSlider(x, y);
                if (drag) StartCapture(), m.draggingTraining = 1;
            } else {
                MicroviewDragAcceptanceSlider(x, y);
                if (drag) StartCapture(), m.draggingAcceptance = 1;
            }
            return;
        }
    }
    if (!drag) return;
    if (m.page == MicroviewPicture && s.genus == GenusPattern && s.species == 0 && In(x, y, 64, 78, 168, 190) &&
        !m.hotSpotBusy) {
        // hotSpotBusy keeps the hook from being entered again while it runs.
        m.hotSpotBusy = 1;
        MicroviewHooks.MicroviewHotSpot(m.window);
        m.hotSpotBusy = 0;
    }
    StartCapture();
    m.draggingWindow = 1;
}

void EndDrags() {
    MicroviewState& m = Microview;
    // Capture is released only when this window holds it.
    if (WnGetCapture() == m.window && m.window != nullptr) WnReleaseCapture();
    m.draggingWindow = m.draggingFocus = m.draggingTraining = m.draggingAcceptance = 0;
    ModalBusy = 0;
}

void MoveDrag(int x, int y) {
    MicroviewState& m = Microview;
    if (m.draggingWindow) {
        // The window moves by the pointer's offset from the press point. Example: a press at (10,
        // 10) and a move to (15, 12) shift the window by (5, 2), which brings the pointer back to
        // (10, 10) in window terms.
        Rect r = m.window->rect;
        RectMoveTo(&r, r.x1 + x - m.pointerX, r.y1 + y - m.pointerY);
        WnMove(m.window, &r);
        return;
    }
    if (!HasTile()) return;
    PlaneScope scope(&MainView, m.realm);
    if (m.draggingFocus) MicroviewDragFocusSlider(m.window, &MainView, x, y);
    if (m.draggingTraining) MicroviewDragTrainingSlider(x, y);
    if (m.draggingAcceptance) MicroviewDragAcceptanceSlider(x, y);
}

// The picture area grows with the rows: x 14..241, y 56..PictureHeight() + 55.
bool InPicture(int x, int y) { return In(x, y, 14, 241, 56, PictureHeight() + 55); }

void Zoom(int step) {
    const int z = Microview.zoom + step;
    // Steps beyond 0..2 are ignored. A left release in the picture steps toward 0 (Zoomed In), and
    // a right release steps toward 2.
    if (z < 0 || z > 2) return;
    Microview.zoom = int8_t(z);
    MicroviewSetCaption();
    MicroviewDrawPage(Microview.window, &MainView);
}

void ButtonHelp(Window* button) {
    if (button == nullptr) return;
    const char* text = MicroviewButtonHelp(int(WgGetId(button)), WnIsMinimised(Microview.window));
    // Ids with no text get no balloon.
    if (text != nullptr) ButtonBalloon(button, HelpWidth, text);
}

}  // namespace

Window* MicroviewButton(int id) {
    // Close maps to the last slot; other ids outside MicroviewPicture..MicroviewOnOff give null.
    if (id == MicroviewClose) return Microview.buttons[MicroviewButtonCount - 1];
    if (id < MicroviewPicture || id > MicroviewOnOff) return nullptr;
    return Microview.buttons[id - MicroviewPicture];
}

const char* MicroviewButtonHelp(int id, int collapsed) {
    switch (id) {
    case WnCollapseButtonId:
        return collapsed ? "This button MAXIMIZES the window" : "This button MINIMIZES the window";
    case MicroviewPicture: return "This button brings up a PICTURE of the current tile.";
    case MicroviewDescription: return "This button brings up a DESCRIPTION of the current tile.";
    case MicroviewThingsToKnow:
        return "This button brings up important THINGS YOU SHOULD KNOW about the current tile.";
    case MicroviewThingsToChange: return "This button brings up some THINGS YOU CAN CHANGE about the current tile.";
    case MicroviewRendering:
        return "You're in luck...this button will bring up an ARTIST'S RENDERING of the current tile.";
    case MicroviewLock: return "This button LOCKS/UNLOCKS this structure in its current form.";
    case MicroviewClose: return "This button CLOSES the Microview.";
    default: return nullptr;
    }
}

void MicroviewSetCaption() {
    static const char* const kZoom[3] = {"Zoomed In", "Normal View", "Zoomed Out"};
    if (Microview.window == nullptr) return;
    char caption[64];
    // Clamping keeps the index inside kZoom whatever zoom holds.
    const int z = Microview.zoom < 0 ? 0 : Microview.zoom > 2 ? 2 : Microview.zoom;
    std::snprintf(caption, sizeof caption, "Microview - %s", kZoom[z]);
    WnSetText(Microview.window, caption);
    WindowServices.styleTitle(Microview.window);
}

void MicroviewUpdateRendering(int genus, int species) {
    const int32_t event = MicroviewRenderingEvent(genus, species);
    const int32_t old = Microview.renderingEvent;
    // The button is painted over when the tile's rendering goes away. The stored event is what the
    // rendering button announces.
    if (old != 0 && event == 0) HideButtonAt(MicroviewRendering, 249, 154);
    if (old < 2 && event != 0) {
        ShowButton(MicroviewRendering, true);
        SetPressed(MicroviewRendering, 0);
    }
    Microview.renderingEvent = event;
}

void MicroviewSizePicture(int genus, int species) {
    MicroviewState& m = Microview;
    const int32_t rows = MicroviewPictureRows(TsGetTileHeight(genus, species), m.zoom);
    // Nothing is resized when the row count is unchanged or there is no window.
    if (rows == m.pictureRows || m.window == nullptr) return;
    // Example: 2 rows give h 192, a window 302 high and the bottom strip at y 212. The text view
    // grows by the same amount as the picture.
    const int h = rows * 8 + 176;
    if (WnIsMinimised(m.window)) WnSetMinimised(m.window, 0);
    WnResize(m.window, WnWidth(m.window), h + 110);
    for (int i = 0; i < rows; ++i) Blit(m.fillerRow, 0, FillerY + 8 * i);
    Blit(m.bottom, 0, h + 20);
    if (m.textView != nullptr) WnSendMessage(m.textView, m.textView, MsgTvResize, 0, (222 - 60) + (h - 176) + 1);
    m.pictureRows = rows;
}

void MicroviewDrawDescription(Window* window, int genus, int species, int x, int y) {
    if (window == nullptr) return;
    // Lines are placed from pictureRows, so they follow the bottom strip after a resize.
    const int base = Microview.pictureRows * 8;
    GrFillRect(window->surface, 17, base + 238, 220, 10, LinesColour);
    GrFillRect(window->surface, 50, base + 247, 165, 21, LinesColour);
    MicroviewLines lines;
    ComposeMicroviewLines(genus, species, x, y, Microview.realm == PlaneHell, &lines);
    for (int i = 0; i < 3; ++i) {
        if (lines.text[i][0] != '\0') WindowText(window, lines.x[i], base + 240 + 10 * i, TextColour, TextColour, lines.text[i]);
    }
    const Rect r = {17, 237, base + 238, base + 268};
    WnInvalidate(window, &r);
}

void MicroviewDrawPage(Window* window, MapView* view) {
    MicroviewState& m = Microview;
    if (window == nullptr || !HasTile()) return;
    // The realm is selected for the drawing only: the main view keeps the
    // plane the player looks at.
    PlaneScope scope(view, m.realm);
    // Lock, upgrade, loan and on/off are hidden first; DrawControls shows the ones the tile needs.
    for (int id = MicroviewLock; id <= MicroviewOnOff; ++id) ShowButton(id, false);
    const Shown s = ReadShown();
    // The owner tile becomes the shown tile, so refreshes compare against the owner's cell word.
    m.tileX = int8_t(s.x), m.tileY = int8_t(s.y);
    m.lastCellWord = *CellAt(s.x, s.y);
    MicroviewSizePicture(s.genus, s.species);
    // The change-page button is updated only on a change of genus. Moving to a genus without one
    // sends the page back to the picture.
    if (s.genus != m.lastGenus) {
        if (HasChangePage(s.genus)) {
            ShowButton(MicroviewThingsToChange, true);
            SetPressed(MicroviewThingsToChange, m.page == MicroviewThingsToChange);
        } else {
            if (m.page == MicroviewThingsToChange) {
                SetPressed(MicroviewPicture, 1);
                SetPressed(MicroviewThingsToChange, 0);
                m.page = MicroviewPicture;
            }
            HideButtonAt(MicroviewThingsToChange, 249, 130);
        }
    }
    MicroviewUpdateRendering(s.genus, s.species);
    const int h = PictureHeight();
    GrFillRect(window->surface, PageX, PageY, 229, h - 4 + 1, PageColour);
    switch (m.page) {
    case MicroviewPicture: DrawPicture(window, view, s); break;
    case MicroviewDescription:
        if (m.textView != nullptr) {
            WnSendMessage(m.textView, m.textView, MsgTvSetText, intptr_t(TsGetTileText(s.genus, s.species)), 0);
            WnSendMessage(m.textView, m.textView, MsgTvRedraw, 0, 0);
            WnShow(m.textView, 1);
        }
        break;
    case MicroviewThingsToKnow:
        Blit(m.pages[0], PageX, PageY);
        FillExtraRows(window);
        if (m.textView != nullptr) WnShow(m.textView, 0);
        ComposeThingsToKnow(s.x, s.y, s.genus, s.species);
        break;
    case MicroviewThingsToChange:
        Blit(m.pages[0], PageX, PageY);
        if (IsZoneGenus(s.genus)) {
            Blit(m.pages[3], 20, 66);
        } else {
            if (s.genus != GenusDome) Blit(m.pages[2], 24, 66);
            if (s.genus == GenusBank) Blit(m.pages[2], 24, 156);
            if (s.genus == GenusTraining || s.genus == GenusDome) Blit(m.pages[1], 24, 156);
        }
        FillExtraRows(window);
        if (m.textView != nullptr) WnShow(m.textView, 0);
        break;
    default: break;
    }
    DrawTitle(window, s.genus, s.species);
    // Stored after drawing; MicroviewRefresh compares against these to choose between a partial
    // and a full redraw.
    m.lastGenus = uint8_t(s.genus);
    m.lastSpecies = uint8_t(s.species);
    MicroviewDrawDescription(window, s.genus, s.species, s.x, s.y);
    if (m.page == MicroviewThingsToChange) DrawControls(window, view, s);
    WnInvalidate(window, nullptr);
}

void MicroviewOpenAt(Window* window, MapView* view, int x, int y) {
    // Calls for another window or an off-map tile are ignored.
    if (window == nullptr || window != Microview.window || !OnMap(x, y)) return;
    Microview.tileX = int8_t(x);
    Microview.tileY = int8_t(y);
    // Any plane other than Heaven is shown as Hell.
    Microview.realm = view->plane == PlaneHeaven ? PlaneHeaven : PlaneHell;
    if (WnIsMinimised(window)) WnSetMinimised(window, 0);
    WnRaise(window);
    MicroviewDrawPage(window, view);
    WnShow(window, 1);
}

void MicroviewOpenOnTile(int x, int y, MapView* view) { MicroviewOpenAt(Microview.window, view, x, y); }

void MicroviewRefresh(Window* window, MapView* view) {
    MicroviewState& m = Microview;
    if (window == nullptr || window != m.window || !HasTile()) return;
    PlaneScope scope(view, m.realm);
    const MapCell cell = *CellAt(m.tileX, m.tileY);
    const int genus = GetOwnerGenus(m.tileX, m.tileY), species = GetOwnerSpecies(m.tileX, m.tileY);
    // When the genus, species and cell word are unchanged, only the live parts are redrawn: bars
    // or loan panel, description lines and things to know.
    if (genus == m.lastGenus && species == m.lastSpecies && cell == m.lastCellWord) {
        if (m.page == MicroviewThingsToChange) {
            if (IsZoneGenus(genus)) {
                MicroviewDrawPopulationBars(window, genus, species, m.tileX, m.tileY);
                WnInvalidate(window, nullptr);
            } else if (genus == GenusBank) {
                MicroviewDrawLoanPanel();
                WnInvalidate(window, nullptr);
            }
        }
        MicroviewDrawDescription(window, genus, species, m.tileX, m.tileY);
        if (m.page == MicroviewThingsToKnow) {
            Blit(m.pages[0], PageX, PageY);
            ComposeThingsToKnow(m.tileX, m.tileY, genus, species);
        }
        return;
    }
    // A minimised window skips the full redraw; restoring it sends MsgMinimise with 0, which
    // refreshes again.
    if (WnIsMinimised(window)) return;
    m.lastCellWord = cell;
    MicroviewDrawPage(window, view);
}

void MicroviewRefreshShown(MapView* view) { MicroviewRefresh(Microview.window, view); }

void MicroviewCreate() {
    MicroviewState& m = Microview;
    // Only one window is made, and only when there is a main window.
    if (m.window != nullptr || MainWindow == nullptr) return;
    // Face is global because MsgCreate, sent during WnCreate, puts it on the window. It is freed
    // at the end once the strips are cut.
    Face = LoadBitmap(MicroviewFaceBitmap);
    if (Face == nullptr) return;
    const int w = Face->width, h = Face->height;
    const Rect client = MainWindow->clientRect;
    // Places the window in the top-right of the main window's client area.
    Rect r = {client.x2 - w - 16, client.x2 - 17, client.y1 + 15, client.y1 + 15 + h - 1};
    Window* window = WnCreate(MainWindow, &r, MicroviewProc, MicroviewWindowFlags, 0);
    if (window == nullptr) {
        DiFreeSurface(Face);
        Face = nullptr;
        return;
    }
    m.window = window;
    WnSetText(window, "Microview");
    m.fillerRow = Cut(Face, 0, FillerY, w, 8);
    m.bottom = Cut(Face, 0, h - BottomRows, w, BottomRows);
    m.titleStrip = Cut(Face, TitleX, TitleY, TitleW, TitleH);
    for (const ButtonPlace& b : kButtons) {
        Window* button = MakeBitmapButton(window, b.id, b.x, b.y, b.bitmap, b.style);
        m.buttons[SlotOf(b.id)] = button;
        if (button != nullptr && b.label != nullptr) BtSetText(button, b.label, LabelFont, LabelColours, 0);
    }
    window->closeButton = MicroviewButton(MicroviewClose);
    for (int i = 0; i < 5; ++i) m.pages[i] = LoadBitmap(kPageBitmaps[i]);
    m.knobs[0] = LoadBitmap(MicroviewHellKnobBitmap);
    m.knobs[1] = LoadBitmap(MicroviewHeavenKnobBitmap);
    for (int i = 0; i < 2; ++i) {
        MicroviewKnob& k = i == 0 ? m.focusKnob : m.acceptanceKnob;
        // Both knob backing surfaces take the Hell knob's size, or the Heaven knob's when the Hell
        // one failed to load.
        Surface* knob = m.knobs[0] != nullptr ? m.knobs[0] : m.knobs[1];
        if (knob != nullptr) k.under = DiCreateSurface(knob->width, knob->height);
        k.x = k.y = -1;
    }
    m.tileX = m.tileY = MicroviewNone;
    m.lastCellWord = 0;
    m.page = MicroviewPicture;
    SetPressed(MicroviewPicture, 1);
    WnShow(window, 0);
    m.zoom = 1;
    const Rect tv = {18, 238, 60, 355};
    m.textView = TvCreate(window, &tv, TvStylePartialRow, MicroviewTextViewId, LabelFont, 19, 26, 26, 0);
    MicroviewSetCaption();
    if (m.textView != nullptr) {
        // pictureRows is set to the maximum first so that MicroviewSizePicture sees a change and
        // lays out the window and text view.
        m.pictureRows = MicroviewMaxRows;
        MicroviewSizePicture(0, 0);
        WnShow(m.textView, 0);
    }
    DiFreeSurface(Face);
    Face = nullptr;
}

Window* MicroviewMake() {
    MicroviewCreate();
    return Microview.window;
}

intptr_t MicroviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    MicroviewState& m = Microview;
    Window* self = m.window;
    const int32_t x = int32_t(p1), y = int32_t(p2);
    switch (message) {
    case MsgCreate: PutWindowFace(window, Face); break;
    case MsgMouseMove:
        if (window == self && self != nullptr) MoveDrag(x, y);
        break;
    case MsgLButtonDown:
        if (window != self || self == nullptr) break;
        m.pointerX = x, m.pointerY = y;
        WnRaise(self);
        Press(x, y, true);
        break;
    case MsgRButtonDown:
        if (window != self || self == nullptr) break;
        m.pointerX = x, m.pointerY = y;
        WnRaise(self);
        if (m.page == MicroviewThingsToChange && HasTile()) {
            PlaneScope scope(&MainView, m.realm);
            MicroviewSliderHelp(x, y);
        }
        break;
    case MsgLButtonUp:
        if (window != self || self == nullptr) break;
        // A left release in the picture zooms in unless it ends a focus-slider drag.
        if (m.page == MicroviewPicture && HasTile() && InPicture(x, y) && !m.draggingFocus) Zoom(-1);
        EndDrags();
        break;
    case MsgRButtonUp:
        if (window == self && self != nullptr && m.page == MicroviewPicture && HasTile() && InPicture(x, y)) Zoom(1);
        break;
    case MsgCaptureLost:
        if (window == self) m.draggingWindow = m.draggingFocus = m.draggingTraining = m.draggingAcceptance = 0;
        break;
    case MsgButtonPressed:
        if (p1 == WnCollapseButtonId && m.textView != nullptr && WnIsVisible(m.textView)) WnShow(m.textView, 0);
        if (self != nullptr) WnRaise(self);
        break;
    case MsgButtonRightClick: ButtonHelp(window); break;
    case MsgButtonClicked: ButtonCommand(int(p1)); break;
    case MsgMinimise:
        if (window != self || self == nullptr) break;
        // p1 != 0 means minimising, when the description text view is hidden. Restoring shows it
        // again and refreshes, catching up on redraws skipped while minimised.
        if (p1 != 0) {
            if (m.textView != nullptr && m.page == MicroviewDescription) WnShow(m.textView, 0);
        } else {
            if (m.textView != nullptr && m.page == MicroviewDescription) WnShow(m.textView, 1);
            MicroviewRefresh(self, &MainView);
        }
        break;
    case MsgHover:
        if (WnGetUserFlag() && window == self && m.page == MicroviewThingsToChange && HasTile()) {
            PlaneScope scope(&MainView, m.realm);
            MicroviewSliderHelp(x, y);
        }
        break;
    case MsgButtonHover:
        if (WnGetUserFlag()) ButtonHelp(window);
        break;
    case MsgClose:
        // The text view is dropped from the record on close, so later code stops using it.
        if (window == self) m.textView = nullptr;
        break;
    case MicroviewNudgeMessage:
        if (window == self && m.page == MicroviewThingsToChange) {
            // x is an offset along from dragOrigin. The press is replayed there with drag false,
            // so it can only move a slider.
            m.pointerX = m.dragOriginX + x;
            m.pointerY = m.dragOriginY;
            Press(m.pointerX, m.pointerY, false);
        }
        break;
    case MsgDestroy:
        if (window == self) {
            if (WnGetCapture() == self) ModalBusy = 0;
            for (Surface* s : {m.titleStrip, m.fillerRow, m.bottom, m.focusKnob.under, m.acceptanceKnob.under}) {
                if (s != nullptr) DiFreeSurface(s);
            }
            for (Surface* s : m.pages) {
                if (s != nullptr) DiFreeSurface(s);
            }
            for (Surface* s : m.knobs) {
                if (s != nullptr) DiFreeSurface(s);
            }
            // The record is cleared after its surfaces are freed, so a later MicroviewCreate
            // starts from scratch.
            m = MicroviewState{};
        }
        break;
    default: break;
    }
    // Every message also goes on to the default procedure.
    return WnDefaultProc(window, message, p1, p2);
}

void MicroviewReset() { ResetRecordAndPadding(Microview); }

// The window's records on the windows' reset list (windows/windows_reset.h):
// its record and the face it holds while it is being made.
namespace {

// Face is listed with the record because it is non-null only while the window is being made.
const PlatformStateRecord MicroviewRecords[] = {
    PLATFORM_RECORD_RESET(Microview, MicroviewReset),
    PLATFORM_RECORD(Face),
};

}  // namespace

const PlatformModuleReset MicroviewStateRecords = PLATFORM_MODULE(MicroviewRecords, "microview");
