// The divine-influence panel: which panel the Planetview's mode opens, its
// controls, the cost line (the price is the wield action's) and the
// technology panel's text.
#include "windows/planetview/influence_panel.h"

#include <cstdio>
#include <initializer_list>

#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "sim/actions/wield_influence.h"
#include "sim/numbers/numbers.h"
#include "sim/planet/planet_sector.h"
#include "windows/planetview/planetview.h"
#include "windows/shared/window_parts.h"
#include "windows/shared/window_text.h"
#include "windows/windows_reset.h"

// The panel's one shared state (chosen panel, amount, last cost, controls and bitmaps) is read and
// written by every function below and cleared by InfluenceReset.
InfluenceState Influence;

namespace {

// AmountSteps equals the amount gauge's 93-pixel height. SelectorSteps gives each selector the
// three snap positions, and SelectorMiddle is the value every selector is set to when it is made.
enum { PushStyle = 4, ToggleStyle = 132, AmountSteps = 93, SelectorSteps = 3, SelectorMiddle = 34 };
enum { CostFill = 26, CostColour = 19, TechFill = 103, TechColour = 26 };

// The tenet toggles by id - 1060: place and bitmap.
const struct {
    int x, y;
    uint32_t bitmap;
} kTenetButtons[InfluenceTenetCount] = {
    {117, 233, 321}, {117, 293, 322}, {155, 247, 323}, {155, 281, 325}, {193, 247, 324},
    {193, 281, 326}, {231, 233, 327}, {231, 293, 329}, {269, 233, 328}, {269, 293, 330},
};

// Bit b of a tenet mask stands for the button with index b.
constexpr uint16_t Bit(int b) { return uint16_t(1u << b); }
// The toggles' bits are the wield action's tenet bits.
static_assert(Bit(TenetAaaaButton) == WieldAaaa && Bit(TenetNaaaButton) == WieldNaaa && Bit(TenetOcraButton) == WieldOcra &&
              Bit(TenetHahaButton) == WieldHaha && Bit(TenetOpraButton) == WieldOpra && Bit(TenetHohoButton) == WieldHoho &&
              Bit(TenetSusaButton) == WieldSusa && Bit(TenetRalfButton) == WieldRalf && Bit(TenetSumaButton) == WieldSuma &&
              Bit(TenetZurButton) == WieldZur);

// Every drawing helper here targets the Planetview window.
Window* PanelWindow() { return PlanetviewData.window; }

Surface* Load(uint32_t id) { return RcGetResourceSize(id) != 0 ? RcLoadBMPResource(id, nullptr) : nullptr; }

// Rectangles are written {x1, x2, y1, y2}, so the invalidated area is exactly the blitted bitmap.
void DrawBitmapAt(Window* window, Surface* bitmap, int x, int y, int invalidate) {
    if (window == nullptr || window->surface == nullptr || bitmap == nullptr) return;
    DiBlit(window->surface, x, y, bitmap->width, bitmap->height, bitmap, 0, 0);
    if (invalidate) {
        const Rect r = {x, x + bitmap->width - 1, y, y + bitmap->height - 1};
        WnInvalidate(window, &r);
    }
}

// Gauges have no surface of their own, so once shown they must be told to redraw into the parent;
// buttons are redrawn with their current state.
void ShowControl(Window* control, int show) {
    if (control == nullptr) return;
    WnShow(control, show);
    if (show && control->procedure == GaugeProc) WnSendMessage(control, control, MsgGaugeRedraw, 0, 0);
    if (show && control->procedure != GaugeProc) BtDraw(control, BtGetState(control) | 3);
}

void SelectorsShow(int show) {
    for (Window* s : Influence.selectors) ShowControl(s, show);
}
void TenetButtonsShow(int show) {
    for (Window* b : Influence.tenetButtons) ShowControl(b, show);
}

// Hiding the control before destroying it and nulling the reference make a second call do nothing.
void DestroyControl(Window*& control) {
    if (control == nullptr) return;
    WnShow(control, 0);
    WnDestroy(control);
    control = nullptr;
}

// A missing selector reads as step 1.
int SelectorStep(Window* selector) {
    return selector != nullptr ? int(WnSendMessage(selector, selector, MsgGaugeGetStep, 0, 0)) : 1;
}

// Only a change of state is written, and only a visible button is redrawn.
void SetTenetPressed(int bit, int pressed) {
    Window* b = Influence.tenetButtons[bit];
    if (b != nullptr && BtGetState(b) != pressed) BtSetState(b, pressed, WnIsVisible(b) ? 1 : 0);
}

}  // namespace

// ---------------------------------------------------------------- settings read back

void InfluenceSelectorSteps(uint8_t steps[7]) {
    for (int k = 0; k < 7; ++k) steps[k] = uint8_t(SelectorStep(Influence.selectors[k]));
}

// Missing buttons count as released.
uint16_t InfluenceTenetButtons() {
    uint16_t bits = 0;
    for (int i = 0; i < InfluenceTenetCount; ++i) {
        if (Influence.tenetButtons[i] != nullptr && BtGetState(Influence.tenetButtons[i]) != 0) bits |= Bit(i);
    }
    return bits;
}

int InfluenceNaaaPressed() { return (InfluenceTenetButtons() & Bit(TenetNaaaButton)) != 0 ? 1 : 0; }

// ---------------------------------------------------------------- cost

WieldRequest InfluenceRequest(int x, int y) {
    // The panel, the amount and the controls' current settings go into the request unchanged, with
    // x and y as the sector.
    WieldRequest r;
    r.panel = int(Influence.InfluencePanel);
    r.x = x, r.y = y;
    r.amount = Influence.InfluenceAmount;
    InfluenceSelectorSteps(r.sinSteps);
    r.tenetButtons = InfluenceTenetButtons();
    return r;
}

// The price is the action's: the query prices the settings whatever the
// sector (none chosen yet).
uint32_t InfluenceCost() { return WieldInfluenceQuery(InfluenceRequest(-1, -1)).cost; }

// The cost is recomputed and stored even when there is no surface to draw on. The 100 x 9 fill at
// (7, 320) clears the old text, and the invalidated {7, 106, 320, 328} is exactly that fill.
void InfluenceShowCost(Window* window) {
    Influence.InfluenceCostPennies = InfluenceCost();
    if (window == nullptr || window->surface == nullptr) return;
    GrFillRect(window->surface, 7, 320, 100, 9, CostFill);
    char text[48];
    std::snprintf(text, sizeof text, "COST:  %s", FormatThousands(Influence.InfluenceCostPennies));
    WindowText(window, 7, 321, CostColour, CostColour, text);
    const Rect r = {7, 106, 320, 328};
    WnInvalidate(window, &r);
}

// ---------------------------------------------------------------- technology text

int TechPanelDraw(Window* window, int invalidate) {
    // Reports 0 when the technology bitmap is not loaded; the text is drawn on the Planetview
    // window whatever window is passed.
    if (window == nullptr || Influence.techBitmap == nullptr) return 0;
    TechPanelDrawText(invalidate);
    return 1;
}

void TechPanelDrawText(int invalidate) {
    Window* window = PanelWindow();
    if (window == nullptr || window->surface == nullptr) return;
    // This fill covers exactly the area invalidated at the end.
    GrFillRect(window->surface, 113, 227, 195, 103, TechFill);
    const int x = int(PlanetviewData.SelectedX), y = int(PlanetviewData.SelectedY);
    const PlanetSector& s = PlanetSectors[x][y];
    // Lines sit one pixel further apart than font 500 is high.
    const int step = FtHeight(500) + 1;
    char text[80];
    std::snprintf(text, sizeof text, "Sector:  %d, %d", x, y);
    WindowText(window, 116, 237, TechColour, TechColour, text);
    std::snprintf(text, sizeof text, "%s Inhabitants", FormatThousands(s.population));
    WindowText(window, 116, 237 + step, TechColour, TechColour, text);
    std::snprintf(text, sizeof text, "Tech Level:  %s",
                  s.population != 0 && s.tech < TechLevelCount ? TechLevelNames[s.tech] : "None");
    WindowText(window, 116, 237 + 2 * step, TechColour, TechColour, text);
    if (invalidate) {
        const Rect r = {113, 307, 227, 329};
        WnInvalidate(window, &r);
    }
}

// ---------------------------------------------------------------- controls

int InfluencePanelCreateControls(Window* window, int x, int y) {
    InfluenceState& f = Influence;
    // The gauge is 93 pixels high, the same as AmountSteps, so each step is one pixel.
    const Rect amount = {x + 316, x + 343, y + 6, y + 98};
    f.amountGauge = GaugeCreate(window, &amount, InfluenceAmountGauge, InfluenceAmountKnob, InfluenceAmountKnob,
                                AmountSteps);
    if (f.amountGauge == nullptr) return 0;
    WnShow(f.amountGauge, 0);
    // The wield button's bottom sits at y + 97; its height comes from the bitmap, or is 22 when
    // the bitmap cannot be loaded.
    int h = 22;
    if (Surface* probe = Load(InfluenceWieldBitmap)) {
        h = probe->height;
        DiFreeSurface(probe);
    }
    f.wieldButton = MakeBitmapButton(window, InfluenceWieldButton, x + 352, y + 97 - h, InfluenceWieldBitmap, PushStyle);
    if (f.wieldButton == nullptr) return 0;
    WnShow(f.wieldButton, 0);
    for (int k = 0; k < 7; ++k) {
        // Selectors are 13 pixels wide, 94 high and 24 apart, placed in window coordinates rather
        // than from x and y.
        const Rect r = {137 + 24 * k, 149 + 24 * k, 231, 324};
        f.selectors[k] = GaugeCreate(window, &r, uint32_t(InfluenceSelectorFirst + k), InfluenceSelectorKnob + k,
                                     InfluenceSelectorPickedKnob + k, SelectorSteps);
        if (f.selectors[k] == nullptr) return 0;
        // A new gauge reads 0, so each selector is moved to SelectorMiddle before it is hidden.
        WnSendMessage(f.selectors[k], f.selectors[k], MsgGaugeSetValue, SelectorMiddle, 0);
    }
    SelectorsShow(0);
    for (int i = 0; i < InfluenceTenetCount; ++i) {
        f.tenetButtons[i] = MakeBitmapButton(window, InfluenceTenetFirst + i, kTenetButtons[i].x, kTenetButtons[i].y,
                                             kTenetButtons[i].bitmap, ToggleStyle);
        if (f.tenetButtons[i] == nullptr) return 0;
    }
    TenetButtonsShow(0);
    return 1;
}

// Bitmaps already loaded are kept, so reopening reuses them. The base and sin bitmaps are drawn
// before the controls are created, because each gauge copies the parent's pixels under it when it
// is created.
int InfluencePanelInit(Window* window) {
    InfluenceState& f = Influence;
    const uint32_t ids[4] = {InfluenceBaseBitmap, InfluenceSinBitmap, InfluenceTenetBitmap, InfluenceTechBitmap};
    Surface** slots[4] = {&f.baseBitmap, &f.sinBitmap, &f.tenetBitmap, &f.techBitmap};
    for (int i = 0; i < 4; ++i) {
        if (*slots[i] == nullptr) *slots[i] = Load(ids[i]);
        if (*slots[i] == nullptr) return 0;
    }
    DrawBitmapAt(window, f.baseBitmap, InfluencePanelX, InfluencePanelY, 0);
    DrawBitmapAt(window, f.sinBitmap, 112, InfluencePanelY, 0);
    return InfluencePanelCreateControls(window, InfluencePanelX, InfluencePanelY);
}

void InfluencePanelDestroyControls() {
    InfluenceState& f = Influence;
    DestroyControl(f.amountGauge);
    DestroyControl(f.wieldButton);
    for (Window*& s : f.selectors) DestroyControl(s);
    for (Window*& b : f.tenetButtons) DestroyControl(b);
}

// Maps the Planetview mode to a panel. Any other mode hides every control and zeroes the cost, and
// reselecting the panel already shown does nothing more.
void InfluencePanelSelect() {
    InfluenceState& f = Influence;
    Window* window = PanelWindow();
    const uint32_t old = f.InfluencePanel;
    const int mode = PlanetviewData.PlanetviewMode;
    const uint32_t panel = mode == PlanetModeTechnology ? PanelTechnology
                           : mode == PlanetModeSinVirtue ? PanelSinVirtue
                           : mode == PlanetModeTenets   ? PanelTenets
                                                        : PanelNone;
    f.InfluencePanel = panel;
    if (panel == PanelNone) {
        ShowControl(f.amountGauge, 0);
        ShowControl(f.wieldButton, 0);
        SelectorsShow(0);
        TenetButtonsShow(0);
        f.InfluenceCostPennies = 0;
        return;
    }
    if (panel == old) return;
    // Coming from no panel, the base is redrawn. It is invalidated here except for technology,
    // which invalidates the whole area once its text is drawn.
    if (old == PanelNone) DrawBitmapAt(window, f.baseBitmap, InfluencePanelX, InfluencePanelY, panel != PanelTechnology);
    // The gauge keeps what lies under it: the base must be drawn before it shows.
    ShowControl(f.amountGauge, 1);
    ShowControl(f.wieldButton, 1);
    if (panel == PanelSinVirtue) {
        TenetButtonsShow(0);
        // Each background bitmap is drawn before the controls on it are shown, so the controls end
        // up on top.
        DrawBitmapAt(window, f.sinBitmap, 112, InfluencePanelY, 1);
        SelectorsShow(1);
    } else if (panel == PanelTenets) {
        SelectorsShow(0);
        DrawBitmapAt(window, f.tenetBitmap, 112, InfluencePanelY, 1);
        TenetButtonsShow(1);
    } else {
        SelectorsShow(0);
        TenetButtonsShow(0);
        // The technology panel draws only its text, filling over the area from (113, 227).
        TechPanelDraw(window, 1);
    }
    if (old == PanelNone && panel == PanelTechnology && window != nullptr) {
        // The area is 396 x 104 pixels from the panel origin.
        const Rect r = {InfluencePanelX, InfluencePanelX + 395, InfluencePanelY, InfluencePanelY + 103};
        WnInvalidate(window, &r);
    }
    InfluenceShowCost(window);
}

// Bitmaps stay loaded, and only InfluenceFreeBitmaps releases them. Passing -1, -1 draws the
// sector info with no sector chosen.
void InfluencePanelClose() {
    InfluencePanelDestroyControls();
    Influence.InfluencePanel = PanelNone;
    Influence.InfluenceCostPennies = 0;
    Influence.InfluenceAmount = 0;
    PlanetviewDrawSectorInfo(PanelWindow(), -1, -1);
}

void InfluenceGaugeChanged(Window* window, Window* gauge, int change) {
    GaugeRecord* g = GaugeOf(gauge);
    if (g == nullptr) return;
    const int id = int(g->id);
    InfluenceState& f = Influence;
    if (id == InfluenceAmountGauge) {
        // The change is added in 16 bits and capped at InfluenceMaxAmount: 120 plus 20 gives 127.
        const uint16_t amount = uint16_t(f.InfluenceAmount + change);
        f.InfluenceAmount = amount > InfluenceMaxAmount ? uint16_t(InfluenceMaxAmount) : amount;
        InfluenceShowCost(window);
        return;
    }
    // Only the seven selectors, ids 1040..1046, go on from here.
    if (id < InfluenceSelectorFirst || id > InfluenceSelectorFirst + 6) return;
    const int v = int(WnSendMessage(gauge, gauge, MsgGaugeGetValue, 0, 0));
    const int knob = g->knob != nullptr ? g->knob->height : 0;
    // Reading the value back and setting the snapped one makes each selector rest at one of three
    // places.
    WnSendMessage(gauge, gauge, MsgGaugeSetValue, SelectorSnap(v, WnHeight(gauge), knob), 0);
    InfluenceShowCost(window);
    const int previous = PlanetviewData.SelectedSinKind;
    // Selector id 1040 + k selects sin kind k + 1, so 1042 gives 3.
    PlanetviewData.SelectedSinKind = uint8_t(id - (InfluenceSelectorFirst - 1));
    if (PlanetviewData.SelectedSinKind != previous) {
        if (previous >= 1 && previous <= 7) {
            // The previously selected selector goes back to its plain knob, because a press leaves
            // the picked knob shown.
            Window* old = f.selectors[previous - 1];
            if (GaugeRecord* og = GaugeOf(old)) {
                og->shown = og->knob;
                WnSendMessage(old, old, MsgGaugeRedraw, 0, 0);
            }
        }
        // The legend and the map are redrawn only when the selected kind changes.
        PlanetviewDrawLegend(window, PlanetviewData.PlanetviewMode);
        if (window != nullptr) WnSendMessage(window, window, MsgPlanetviewRedraw, 0, 0);
    }
}

// Returns a bit mask of buttons to release. Aaaa releases Naaa, and Naaa releases the other nine.
// Ocra, Haha, Opra and Hoho release Naaa plus the wield action's Fates-group mask without their
// own bit. Susa/Suma and Ralf/Zur release Naaa and their partner. The pressed button is never in
// its own mask, and other ids give 0.
uint16_t TenetReleasedBy(int id) {
    const uint16_t naaa = Bit(TenetNaaaButton);
    switch (id - InfluenceTenetFirst) {
    case TenetAaaaButton: return naaa;
    case TenetNaaaButton: return uint16_t(0x3FF & ~naaa);
    case TenetOcraButton: case TenetHahaButton: case TenetOpraButton: case TenetHohoButton:
        return uint16_t(naaa | (WieldTenetGroups[WieldFatesGroup] & ~Bit(id - InfluenceTenetFirst)));
    case TenetSusaButton: return uint16_t(naaa | Bit(TenetSumaButton));
    case TenetSumaButton: return uint16_t(naaa | Bit(TenetSusaButton));
    case TenetRalfButton: return uint16_t(naaa | Bit(TenetZurButton));
    case TenetZurButton: return uint16_t(naaa | Bit(TenetRalfButton));
    default: return 0;
    }
}

int TenetSelectedBy(int id) {
    static const int kSelected[InfluenceTenetCount] = {1, 1, 5, 2, 4, 3, 9, 7, 8, 6};
    // An id outside 1060..1069 gives 0, which TenetButtonClicked treats as not a tenet button;
    // 1062, for example, gives 5.
    const int i = id - InfluenceTenetFirst;
    return i >= 0 && i < InfluenceTenetCount ? kSelected[i] : 0;
}

void TenetButtonClicked(int id) {
    const int selected = TenetSelectedBy(id);
    if (selected == 0) return;
    Window* window = PanelWindow();
    if (window != nullptr) WnRaise(window);
    // Conflicting buttons are released before SelectedTenet changes, and the clicked button's own
    // state is left as the button set it.
    const uint16_t released = TenetReleasedBy(id);
    for (int i = 0; i < InfluenceTenetCount; ++i) {
        if ((released & Bit(i)) != 0) SetTenetPressed(i, 0);
    }
    const int previous = PlanetviewData.SelectedTenet;
    PlanetviewData.SelectedTenet = uint8_t(selected);
    InfluenceShowCost(window);
    // The cost is shown again on every click, but the map is redrawn only when SelectedTenet
    // changes.
    if (selected != previous && window != nullptr) WnSendMessage(window, window, MsgPlanetviewRedraw, 0, 1);
}

void InfluenceFreeBitmaps() {
    InfluenceState& f = Influence;
    // Each slot is nulled so that InfluencePanelInit loads it again.
    for (Surface** s : {&f.baseBitmap, &f.sinBitmap, &f.tenetBitmap, &f.techBitmap}) {
        if (*s != nullptr) DiFreeSurface(*s);
        *s = nullptr;
    }
}

// The surfaces went with the platform's heap.
void InfluenceReset() { ResetRecordAndPadding(Influence); }

// The window's records on the windows' reset list (windows/windows_reset.h):
// its record.
namespace {

// Registers Influence, with InfluenceReset as its reset, on the windows' reset list.
const PlatformStateRecord InfluenceRecords[] = {
    PLATFORM_RECORD_RESET(Influence, InfluenceReset),
};

}  // namespace

const PlatformModuleReset InfluenceStateRecords = PLATFORM_MODULE(InfluenceRecords, "influence panel");
