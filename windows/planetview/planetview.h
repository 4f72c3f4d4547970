// The Planetview: the planet of 64 x 32 sectors as two rotating globes (the
// front hemisphere on the left, the opposite one on the right) coloured by
// a display mode, the legend of that mode, the sector panel of the selected
// sector, and in the technology, sin/virtue and tenet modes the divine
// influence panel (windows/planetview/influence_panel.h). The globes are drawn through
// a fixed projection (data resource 333) from two 64 x 32 colour tables and
// the simulation's land mask; nothing is projected at run time. The mode,
// the selection and the view live in memory only.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/windows/window_drag.h"

struct Window;
struct Surface;

enum : uint32_t {
    PlanetviewBitmap = 606,
    PlanetviewCloseBitmap = 601,
    PlanetviewModeBitmap = 145,
    PlanetviewStopBitmap = 335,
    PlanetviewLeftBitmap = 336,
    PlanetviewRightBitmap = 337,
    PlanetviewUpBitmap = 338,
    PlanetviewDownBitmap = 339,
    PlanetProjectionResource = 333,
    PlanetviewInfluenceCursor = 131,
    PlanetviewArrowCursor = 125,
};
enum {
    PlanetviewMenuItem = 24,
    PlanetviewWindowFlags = 0x800400,   // a collapse button, no keyboard focus
    // Buttons.
    PlanetviewPopulation = 1000,
    PlanetviewTechnology = 1001,
    PlanetviewSinVirtue = 1002,
    PlanetviewClose = 1005,
    PlanetviewTenets = 1006,
    PlanetviewRotateUp = 1020,
    PlanetviewRotateDown = 1021,
    PlanetviewRotateLeft = 1022,
    PlanetviewRotateRight = 1023,
    PlanetviewRotateStop = 1024,
    PlanetviewWield = 1034,
    // Display modes (PlanetviewMode).
    PlanetModeTerrain = 0,
    PlanetModePopulation = 1,
    PlanetModeTechnology = 2,
    PlanetModeSinVirtue = 4,
    PlanetModeTenets = 16,
    // Messages of the window.
    MsgPlanetviewRedraw = 33768,      // p2 = force
    MsgPlanetviewNewPlanet = 33769,
    MsgPlanetviewReset = 33770,
    MsgGaugeChanged = 33774,          // p1 gauge, p2 change
    // The projection and the texture.
    GlobeSize = 170,
    TextureWidth = 640,
    TextureHeight = 320,
    FrontGlobeX = 17,
    BackGlobeX = 217,
    GlobeY = 31,
    RotateStep = 7,                   // texels per 125 ms tick
    BlinkMs = 500,
    // Colours.
    PlanetLandColour = 10,
    PlanetOceanColour = 126,
    PlanetArcticColour = 26,
    PlanetOtherColour = 19,
    PlanetMarkerColour = 0,
    PlanetBlinkColour = 12,
    PlanetBlinkDataColour = 11,
    PlanetNeutralColour = 39,
};

struct GlobeRotationState {
    uint32_t active = 0;
    int8_t dx = 0, dy = 0;
};

struct PlanetviewState {
    Window* window = nullptr;
    uint32_t PlanetviewShown = 0;
    Surface* PlanetLandColours = nullptr;           // 64 x 32, kept once made
    uint8_t PlanetSeaColours[64][32] = {};          // [x][y]
    uint32_t* PlanetProjection = nullptr;           // 170 x 170, row by row
    int32_t GlobeOffsetX = 0, GlobeOffsetY = 0;     // GlobeOffset
    GlobeRotationState GlobeRotation;
    uint32_t SelectedX = 0, SelectedY = 0;          // SelectedSector
    Rect HighlightRect = {0, 0, 0, 0};              // x1 0: none
    uint8_t BlinkPhase = 0;
    uint32_t BlinkTime = 0;
    uint16_t PlanetviewMode = PlanetModePopulation;
    uint8_t SelectedSinKind = 1;                    // 1..7
    uint8_t SelectedTenet = 1;                      // 1..9
    WnBodyDrag drag;
    Window* modeButtons[4] = {};                    // Population, Technology, Sin/Virtue, Tenets
    Window* rotateButtons[5] = {};                  // up, down, left, right, stop
    Window* closeButton = nullptr;
    intptr_t influenceCursor = 0, arrowCursor = 0;
};
extern PlanetviewState PlanetviewData;
inline Window*& PlanetviewWindow = PlanetviewData.window;

// ------------------------------------------------------------ the window

// First call: builds the window hidden (with its buttons and the influence
// panel); later calls show or hide it.
void PlanetviewToggle();
// The shell's maker at start-up: the first toggle, returning the window.
Window* PlanetviewMake();
// Recolours, draws both globes and the lower area when forced, or when the
// window is shown and not collapsed.
void PlanetviewRedraw(int force);
void PlanetviewRotateTick();
void PlanetviewBlinkTick();
void PlanetviewCenterOnSector(int x, int y);
void PlanetviewCenterOnSelection(Window* window);
// The seams the simulation calls (SimWindows.planetview*).
void PlanetviewNewPlanet();
void PlanetviewSendReset();
void PlanetviewSelectSector(int x, int y);
void PlanetviewDrawCurrentLegend();
void PlanetviewReleaseModeButtons();
// Releases (0) the four direction buttons.
void PlanetviewSetRotateButtons(int pressed);
intptr_t PlanetviewProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
// A mode or rotation button clicked, as the window procedure handles it.
void PlanetviewButtonClicked(Window* window, int id);
void PlanetviewShowHelp(Window* control);
const char* PlanetviewHelpText(int id, int collapsed);
Window* PlanetviewButton(int id);
// The module's state back to its start (the window goes with the window tree).
void PlanetviewReset();

// ------------------------------------------------------------ the globes

// 1 when the projection is loaded (resource 333 read and checked).
int PlanetProjectionLoad();
// The land mask is the simulation's own static array: these only report
// whether it is there (size 0 is a failure) and keep it.
int PlanetMaskAlloc(uint32_t size);
void PlanetMaskFree();
Surface* PlanetColourSurfaceCreate();
// A sector's colour by the colour rule of the current display mode.
uint8_t PlanetSectorColour(int x, int y, int mode);
// The sin/virtue mode's colour of a balance.
uint8_t SinBalanceColour(int balance);
// The tenet share shown for a sector in the tenet mode.
uint8_t PlanetTenetShare(int x, int y);
void PlanetSetSectorColours(int x, int y, uint8_t colour);
void PlanetRecolourAll(int mode);
void PlanetRecolourSector(int x, int y);
// The colour of texel (u, v), both in range.
uint8_t PlanetTexelColour(int u, int v);
void PlanetviewDrawGlobes();
void PlanetviewDrawGlobeRect(const Rect& rect);
// 1 and the sector for a point on either disc, else 0.
int PlanetviewHitTest(int32_t x, int32_t y, int* sectorX, int* sectorY);
void PlanetviewLocateSelection();
// The offset brought into range after a rotation step.
int32_t WrapOffset(int32_t value, int32_t span);
// 1 for a point of the globe area (x 12..391, y 26..205).
int PlanetviewIsGlobeArea(int32_t x, int32_t y);
void PlanetviewInvalidateGlobes();

// ------------------------------------------------------------ legend and sector panel

extern const uint8_t SinBarColours[7];
extern const uint8_t SinRamp[9];
extern const char* const VirtueNames[7];
extern const char* const SinNames[7];
extern const char* const PlanetTerrainNames[3];
extern const char* const TenetShortNames[9];
// Window null: the planet generator's selection (nothing drawn). x -1:
// the lower area redrawn. Else a click selecting the sector under it.
void PlanetviewDrawSectorInfo(Window* window, int x, int y);
void PlanetviewDrawLegend(Window* window, int mode);
void DrawLegendBoxes(Window* window, int colour, const char* const* labels, const Rect* titleRect,
                     const uint8_t* colours, const Rect* boxRect, int count, const char* title);
void DrawShareBar(Surface* surface, int x, int y, uint32_t value, uint32_t max, int colour);
// The four fate percentages (HAHA, HOHO, OPRA, OCRA) made to total 100.
void FatePercentages(const uint8_t bytes[4], int out[4]);
// The sector panel's sin bar of a balance: its fill height (0..15).
int SinBarHeight(int balance);
void InvalidateSectorPanel(Window* window);
void InvalidateLegend(Window* window);
