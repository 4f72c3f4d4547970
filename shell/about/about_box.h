// The About box and its credits roll: a small framed window over the main
// window with a 320 x 200 picture on its left that changes by dissolving in
// 40 square tiles, and on its right a roll of credits that scrolls up, holds
// at the end of each group and starts the next picture at set points. The
// roll is rebuilt from its script whenever the box is shown and again when
// its last item has left the top, so it loops while the box stays open. The
// frame update steps it every 100 ms through CreditsTick.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/windows/window_drag.h"

struct Window;

enum : uint32_t {
    AboutBoxBitmap = 609,
    AboutCloseBitmap = 601,
    AboutFirstPicture = 30000,
};
enum {
    AboutCloseButton = 100,
    AboutMenuCommand = 28,
    // A collapse button, no keyboard focus, and pinned: centred on the
    // screen it covers part of the control panel, which is pinned itself,
    // and an ordinary window would open under it (its close button hidden).
    AboutWindowFlags = 0x800404,
    // The picture area: 8 x 5 tiles of 40 x 40 at (14, 16).
    CreditsPictureX = 14,
    CreditsPictureY = 16,
    CreditsTileSize = 40,
    CreditsTileColumns = 8,
    CreditsTiles = 40,
    // The credits area: the box less 351 on the left, 16 at the top, 13 on the
    // right and at the bottom.
    CreditsAreaLeft = 351,
    CreditsAreaTop = 16,
    CreditsAreaRight = 13,
    CreditsAreaBottom = 13,
    CreditsBackground = 19,
    CreditsScroll = 3,        // rows per tick
    CreditsTickMs = 100,
    CreditsPoolSize = 1000,
    CreditsMaxTextWidth = 132,
    TextStyleSlots = 10,
    TextStyleColours = 14,
};

enum CreditsKind : int32_t { CreditsText = 2, CreditsRule = 3, CreditsPause = 4, CreditsPicture = 5 };
enum : uint32_t {
    CreditsCentred = 1,
    CreditsRelative = 0x80000000u,
    CreditsPauseShift = 16,   // bits 16..30: a pause's length in ticks
    CreditsPauseMask = 0x7FFF0000u,
};

// One line or mark of the roll, from a fixed pool, on the active list in
// script order or on the free list.
struct CreditsItem {
    CreditsItem* next;
    CreditsItem* prev;
    int32_t kind;         // CreditsKind
    uint32_t flags;
    uint32_t param;       // text: style slot; rule: colour; picture: resource id
    const char* text;
    int32_t left, right, top, bottom;   // box coordinates; top and bottom rise with the roll
};

struct CreditsList {
    CreditsItem* head;
    CreditsItem* tail;
};

// A text style: the font, the font that was current before it was applied,
// its colour slots and the font's own, saved while it is applied.
struct TextStyle {
    uint32_t font;   // 0 = a free slot
    uint32_t previousFont;
    int32_t colourCount;
    uint8_t colours[TextStyleColours];
    uint8_t saved[TextStyleColours];
};

struct AboutBoxState {
    Window* window = nullptr;
    // The picture and its dissolve.
    int32_t tileOrder[CreditsTiles] = {};
    int32_t revealIndex = 0;
    uint32_t currentPicture = 0;
    uint32_t lastPicture = 0;
    Surface* picture = nullptr;
    // The roll.
    int32_t creditsRunning = 0;
    int32_t creditsTickEnabled = 0;
    uint32_t lastTick = 0;
    Rect area = {};
    int32_t pauseActive = 0;
    int32_t pauseTicks = 0;
    WnBodyDrag drag;
    // The item pool and its two lists.
    CreditsItem pool[CreditsPoolSize] = {};
    CreditsList active = {};
    CreditsList freeItems = {};
    bool poolReady = false;
    // The item added last, for placing the next relative to it.
    int32_t previousX = 0, previousY = 0, previousHeight = 0, previousWidth = 0, previousKind = 0;
    uint32_t previousFlags = 0;
    // The styles and the three the script uses.
    TextStyle styles[TextStyleSlots] = {};
    bool stylesMade = false;
    int32_t openingStyle = -1, roleStyle = -1, nameStyle = -1;
};
extern AboutBoxState AboutBox;
// The names the frame update and the menus read.
inline int32_t& CreditsRunning = AboutBox.creditsRunning;
inline int32_t& CreditsTickEnabled = AboutBox.creditsTickEnabled;

// Creates the hidden box with its close button, sized to bitmap 609 and
// centred; the roll stands still, no picture, the tiles in order. Null when
// the bitmap or the window cannot be had.
Window* AboutBoxOpen();
intptr_t AboutBoxWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);
// 1 while the roll runs (the box shown and not minimised).
int CreditsRunningNow();
// One step of the roll when ticks are enabled and more than 100 ms have
// passed since the last.
void CreditsTick();
// Every active item back to the pool, then the whole script anew.
void BuildCreditsScript();
// Every active item back to the pool.
void ClearCreditsItems();
// Appends an item (a text line needs its text); dropped when the pool is empty.
void AddCreditsItem(int32_t kind, const char* text, int32_t x, int32_t y, uint32_t param, uint32_t flags);
// Draws a text line or a rule into the window within the credits area.
void DrawCreditsItem(const CreditsItem* item, Window* window, const Rect* area);
// The credits area of the box: its rectangle at (0, 0) narrowed by the margins.
Rect CreditsAreaOf(int32_t width, int32_t height);
// Reveals the next tile of the picture being revealed.
void RevealNextTile();
// Shuffles the tile order in place.
void ShuffleTiles();

// Text styles: the first free slot 0..9 for the font and its first colour
// slots, or -1 (also for font 0); applying makes the font current and sets its
// slots, restoring puts both back.
int32_t AddTextStyle(uint32_t font, int32_t count, const uint8_t* colours);
void ApplyTextStyle(int32_t slot);
void RestoreTextStyle(int32_t slot);
void ClearTextStyles();

// The credits script's lines (the opening's alternatives aside), for tests
// and the script builder.
enum CreditsLineKind : uint8_t { LineRole, LineName, LineRule, LinePause, LinePicture };
struct CreditsLine {
    CreditsLineKind kind;
    int16_t offset;         // rows below the item before
    const char* text;
    uint32_t picture;
};
extern const CreditsLine kCreditsSections[];
extern const int kCreditsSectionLines;
// The opening's alternatives: five single lines and five pairs.
enum { CreditsAlternatives = 5 };
extern const char* const kCreditsAlternativeLines[CreditsAlternatives];
extern const char* const kCreditsAlternativePairs[CreditsAlternatives][2];

// Everything above back to its start (the pool, the styles, the picture
// surface is forgotten: the box frees it when it is destroyed).
void AboutBoxReset();
