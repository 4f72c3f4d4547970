// The divine-influence panel of the Planetview: in the technology,
// sin/virtue and tenet modes the lower area holds an amount gauge, the
// wield button and the cost line, with seven three-position selectors
// (sin/virtue), ten tenet toggles (tenets) or the selected sector's
// technology text. The gauge is a small slider control that draws into its
// parent's surface (it has none of its own).
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;
struct Surface;
struct WieldRequest;

enum : uint32_t {
    InfluenceBaseBitmap = 311,
    InfluenceSinBitmap = 331,
    InfluenceTenetBitmap = 320,
    InfluenceTechBitmap = 334,
    InfluenceAmountKnob = 302,
    InfluenceSelectorKnob = 303,            // 303..309 by SinKind
    InfluenceSelectorPickedKnob = 340,      // 340..346
    InfluenceTenetFirstBitmap = 321,        // 321..330
    InfluenceWieldBitmap = 1301,
};
enum {
    InfluenceAmountGauge = 1033,
    InfluenceWieldButton = 1034,
    InfluenceSelectorFirst = 1040,          // 1040..1046 by SinKind
    InfluenceTenetFirst = 1060,             // 1060..1069
    InfluenceTenetCount = 10,
    InfluencePanelX = 4,
    InfluencePanelY = 226,
    InfluenceMaxAmount = 127,
    // The panel choice (InfluencePanel).
    PanelNone = 0,
    PanelSinVirtue = 1,
    PanelTenets = 2,
    PanelTechnology = 3,
    // Messages of a gauge.
    MsgGaugeRedraw = 33768,
    MsgGaugeSetValue = 33769,
    MsgGaugeGetValue = 33770,
    MsgGaugeSetSteps = 33771,
    MsgGaugeGetStep = 33772,
    MsgGaugeGetId = 33773,
    MsgGaugeSetKnob = 33775,
    GaugeWindowFlags = 15372,               // no surface, no text, not painted, pinned
};
// Tenet buttons by id - 1060.
enum { TenetAaaaButton, TenetNaaaButton, TenetOcraButton, TenetHahaButton, TenetOpraButton,
       TenetHohoButton, TenetSusaButton, TenetRalfButton, TenetSumaButton, TenetZurButton };

// A gauge's words: one pointer to this record.
struct GaugeRecord {
    uint32_t id;
    Surface* knob;
    int32_t knobTop;         // the knob rectangle's top; its x runs 0..knob width - 1
    uint32_t dragging;
    uint32_t steps;
    int32_t grab;            // pointer y - knob top when the drag began
    Surface* background;     // the parent's pixels under the gauge
    Surface* pickedKnob;
    Surface* shown;          // the image currently shown
};

struct InfluenceState {
    uint32_t InfluencePanel = PanelNone;
    uint16_t InfluenceAmount = 0;
    uint32_t InfluenceCostPennies = 0;
    Window* amountGauge = nullptr;
    Window* wieldButton = nullptr;
    Window* selectors[7] = {};
    Window* tenetButtons[InfluenceTenetCount] = {};
    Surface* baseBitmap = nullptr;
    Surface* sinBitmap = nullptr;
    Surface* tenetBitmap = nullptr;
    Surface* techBitmap = nullptr;
};
extern InfluenceState Influence;

// ---------------------------------------------------------------- the gauge

Window* GaugeCreate(Window* parent, const Rect* rect, uint32_t id, uint32_t knob, uint32_t pickedKnob, uint32_t steps);
intptr_t GaugeProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
GaugeRecord* GaugeOf(Window* gauge);
// The gauge's travel: its height less the knob's.
int GaugeTravel(Window* gauge);
// Where a selector's knob snaps to from value v.
int SelectorSnap(int v, int height, int knobHeight);

// ---------------------------------------------------------------- the panel

int InfluencePanelInit(Window* window);
int InfluencePanelCreateControls(Window* window, int x, int y);
void InfluencePanelDestroyControls();
void InfluencePanelSelect();
void InfluencePanelClose();
void InfluenceGaugeChanged(Window* window, Window* gauge, int change);
void TenetButtonClicked(int id);
// The tenet button ids released by pressing button `id`.
uint16_t TenetReleasedBy(int id);
// SelectedTenet after pressing button `id`.
int TenetSelectedBy(int id);
// The wield request of the panel's settings on sector (x, y).
WieldRequest InfluenceRequest(int x, int y);
// The price the wield action's query gives for the panel's settings.
uint32_t InfluenceCost();
void InfluenceShowCost(Window* window);
int TechPanelDraw(Window* window, int invalidate);
void TechPanelDrawText(int invalidate);
// The selectors' steps and the pressed tenet buttons.
void InfluenceSelectorSteps(uint8_t steps[7]);
uint16_t InfluenceTenetButtons();
int InfluenceNaaaPressed();
// The panel bitmaps freed (the window closes).
void InfluenceFreeBitmaps();
void InfluenceReset();

// ---------------------------------------------------------------- wielding

extern const char* const ArtistWords[27];
extern const char* const FamousWords[2];
extern const char* const ScientistWords[39];
extern const char* const PowerWords[8];
extern const char* const QualityWords[6];
// The creed a tenet wield acclaims ("AAAAHOHORALFSUSAism").
void CreedName(uint16_t buttons, char* out, int capacity);
void WieldInfluence(Window* window, int x, int y);
