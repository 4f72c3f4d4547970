// The Microview: the inspector of one tile of Hell or Heaven, with four
// pages (PICTURE, DESCRIPTION, THINGS YOU SHOULD KNOW, THINGS YOU CAN
// CHANGE), the description lines under them and the ARTIST'S RENDERING
// button. The window is made once at start-up, hidden; the Microview tool
// opens it on a tile and the world's changes refresh it. The controls of the
// fourth page are windows/microview/microview_controls.cpp, the sentences of the third
// windows/microview/microview_advice.cpp; what they change in the world goes through
// sim/actions/tile_controls.h.
#pragma once

#include <cstdint>

struct Window;
struct MapView;
struct Surface;

enum : uint32_t {
    MicroviewFaceBitmap = 600,
    MicroviewCloseBitmap = 601,
    MicroviewRenderingBitmap = 280,
    MicroviewLockBitmap = 281,
    MicroviewHellKnobBitmap = 284,
    MicroviewHeavenKnobBitmap = 286,
    MicroviewPageBitmap = 288,
    MicroviewAcceptancePanel = 289,
    MicroviewUpgradePanel = 290,
    MicroviewZonePanel = 291,
    MicroviewRowPattern = 292,
    MicroviewTextButtonBitmap = 550,
};
enum {
    MicroviewPicture = 400,
    MicroviewDescription = 401,
    MicroviewThingsToKnow = 402,
    MicroviewThingsToChange = 403,
    MicroviewRendering = 404,
    MicroviewLock = 405,
    MicroviewUpgradeButton = 406,
    MicroviewLoan = 407,
    MicroviewOnOff = 408,
    MicroviewClose = 1000,
    MicroviewTextViewId = 10000,
    MicroviewWindowFlags = 0x800400,   // a collapse button, no keyboard focus
    MicroviewButtonCount = 10,         // 400..408 and 1000
    MicroviewNudgeMessage = 6010,      // MsgMicroviewNudge: p1 -2 or +2
};
enum { MicroviewNone = -1, MicroviewMaxRows = 13 };

// A slider knob's place (-1: not drawn) and the pixels it covers.
struct MicroviewKnob {
    int32_t x = -1, y = -1;
    Surface* under = nullptr;
};

struct MicroviewState {
    Window* window = nullptr;
    Window* buttons[MicroviewButtonCount] = {};
    int8_t tileX = MicroviewNone, tileY = MicroviewNone;
    uint8_t realm = 0;
    int32_t page = MicroviewPicture;
    int8_t zoom = 1;
    uint8_t lastGenus = 0, lastSpecies = 0;
    uint32_t lastCellWord = 0;
    int32_t pictureRows = 0;
    int32_t renderingEvent = 1;
    Window* textView = nullptr;
    uint8_t upgradeSpecies = 0;
    int32_t upgradeCost = 0;
    uint8_t upgradeSide = 1;
    MicroviewKnob focusKnob, acceptanceKnob;
    int32_t dragOriginX = 0, dragOriginY = 0;
    int32_t pointerX = 0, pointerY = 0;
    uint8_t draggingWindow = 0, draggingFocus = 0, draggingTraining = 0, draggingAcceptance = 0;
    uint8_t hotSpotBusy = 0;
    // Kept from bitmap 600 and the page bitmaps (freed with the window).
    Surface* titleStrip = nullptr;
    Surface* fillerRow = nullptr;
    Surface* bottom = nullptr;
    Surface* pages[5] = {};     // 288, 289, 290, 291, 292
    Surface* knobs[2] = {};     // 284 Hell, 286 Heaven
};
extern MicroviewState Microview;

// The picture page's hot spot (a genus-3 structure of species 0): the
// costume animation that the advisors' side plays in the Microview. The
// default does nothing; hotSpotBusy is set around the call.
struct MicroviewSeam {
    void (*MicroviewHotSpot)(Window* microview);
};
extern MicroviewSeam MicroviewHooks;
// The hook back to its do-nothing default.
void MicroviewHooksReset();

// Made once at start-up, hidden; nothing else is made when the window
// cannot be. MicroviewMake is the shell's maker (null on failure).
void MicroviewCreate();
Window* MicroviewMake();
void MicroviewOpenAt(Window* window, MapView* view, int x, int y);
// The shell's form: the tile on the Microview made at start-up.
void MicroviewOpenOnTile(int x, int y, MapView* view);
void MicroviewRefresh(Window* window, MapView* view);
// The simulation's form: the Microview made at start-up.
void MicroviewRefreshShown(MapView* view);
void MicroviewDrawPage(Window* window, MapView* view);
void MicroviewDrawDescription(Window* window, int genus, int species, int x, int y);
void MicroviewSetCaption();
void MicroviewUpdateRendering(int genus, int species);
void MicroviewSizePicture(int genus, int species);
intptr_t MicroviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
Window* MicroviewButton(int id);
const char* MicroviewButtonHelp(int id, int collapsed);
void MicroviewReset();

// ---------------------------------------------------------------- the pages' tables

// The event of the ARTIST'S RENDERING of (genus, species): 900 + 2i of the
// matching entry, 0 when none (water by species / 18, genus 5 by species & 1).
int32_t MicroviewRenderingEvent(int genus, int species);
// Extra 8-pixel rows for a tile image of height h at `zoom` (doubled when
// zoomed in), 1..13.
int32_t MicroviewPictureRows(int imageHeight, int zoom);
// The description lines of a tile of the current realm (Hell when `hell`):
// up to three lines with the x of each (0 when empty). Numbers from the
// tile's record at (x, y).
struct MicroviewLines {
    char text[3][96];
    int x[3];
};
void ComposeMicroviewLines(int genus, int species, int x, int y, bool hell, MicroviewLines* out);
// value x 100 / total, 0 when total is 0 (a row outside its table).
uint32_t MicroviewPercent(uint32_t value, uint32_t total);

// ---------------------------------------------------------------- page 403 (microview_controls.cpp)

// Writes the zone's lock bit, then shows it (MicroviewDrawLock: the label
// and the LOCK button's state, as page 403 is drawn).
void MicroviewSetLock(bool locked);
void MicroviewDrawLock(bool locked);
void MicroviewDrawPopulationBars(Window* window, int genus, int species, int x, int y);
void MicroviewInitFocusSlider(Window* window);
void MicroviewDragFocusSlider(Window* window, MapView* view, int x, int y);
void MicroviewMoveFocusKnob(Window* window, int x, int y);
void MicroviewDrawUpgradeOffer();
void MicroviewUpgrade();
void MicroviewDrawLoanPanel();
void MicroviewLoanCommand();
void MicroviewInitAcceptanceSlider();
void MicroviewDragTrainingSlider(int x, int y);
void MicroviewDragAcceptanceSlider(int x, int y);
void MicroviewMoveAcceptanceKnob(int x, int y);
void MicroviewSetActive(bool active);
// The balloon of the slider area under (x, y) on page 403; 1 when shown.
int MicroviewSliderHelp(int x, int y);
// The production share the focus knob at pointer x gives (1..255).
int MicroviewFocusFromPointer(int x);
// The loan panel's lines (empty when unused) and the LOAN button's label
// (null: hidden) for the bank at (x, y) of the current realm.
struct MicroviewLoanLines {
    char text[3][96];
    const char* button;
    bool owed;
};
void ComposeLoanPanel(int x, int y, bool hell, MicroviewLoanLines* out);

// ---------------------------------------------------------------- page 402 (microview_advice.cpp)

// The heading and lines for the owner tile (x, y) of the current realm;
// each line with its warning flag and drawing flags.
struct AdviceLine {
    char text[80];
    bool warning;
    int flags;
};
enum { AdviceMaxLines = 20 };
struct AdviceLines {
    AdviceLine line[AdviceMaxLines];
    int count;
};
void ComposeAdvice(int x, int y, int genus, int species, AdviceLines* out);
void ComposeThingsToKnow(int x, int y, int genus, int species);
// The phrase index for value out of total (0 for value 0; total 0 gives 0 %).
int PercentPhraseIndex(uint32_t value, uint32_t total, int phraseCount);
bool RoadWithinDistance(int x, int y, int d);
