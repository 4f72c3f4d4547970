// The structure chooser: the kinds a structure tool can place, shown as
// pictures with their name, cost and capacity in slots of bitmap 800 (five
// across, two down); kinds the player cannot afford or has not unlocked are
// greyed with a short refusal. Hovering or clicking an available entry makes
// it the tool's choice (genus, species, side and cost).
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct Window;
struct MapView;

enum { ChooserBitmap = 800, ChooserEntryCount = 10, ChooserNone = 255, ChooserWindowFlags = 0x600 };

struct ChooserEntry {
    uint8_t genus;
    uint8_t species;     // the Heaven variant where the realms have pairs
    uint8_t side;
    uint32_t cost;       // Pennies (1 until set)
    uint32_t capacity;   // shown
    uint32_t available;
    uint8_t zoom;        // the picture's zoom shift
};

struct ChooserRecord {
    ChooserEntry Entries[ChooserEntryCount] = {};
    int32_t Tool = 0;
    int32_t Across = 0, Down = 0;   // slots in use
    uint8_t PickDown = 0;           // the lower slot of a column can be picked
    uint8_t Selection = ChooserNone;
    int32_t AvailableSpecials = 0;
    // What each slot says: its name (or refusal) and two amount lines.
    char Texts[ChooserEntryCount][3][48] = {};
};
extern ChooserRecord Chooser;

// The slots' colours. The chosen entry's slot turns its 19s into 30 (a lit
// version of the panels' dark ground), so the text is drawn in a dark colour
// of its own that the recolouring leaves alone, readable on 99 either way.
enum : uint8_t {
    ChooserSlotFill = 19,
    ChooserGreyFill = 40,
    ChooserTextFill = 99,
    ChooserChosenFrame = 30,
    ChooserTextColour = 17,
};
// The slot's layout: the picture above the text area.
enum { ChooserFrame = 3, ChooserTextX = 3, ChooserTextY = 122, ChooserTextW = 114, ChooserTextH = 37 };

// Fills the entries of a tool (false for a tool without chooser: 10, 12,
// 20..22 and any other), with their availability.
bool ChooserFill(int tool);
// The texts of the entries filled, slot by slot (a refusal drawn from the
// generator for each entry that cannot be chosen), into Chooser.Texts.
void ChooserTexts();
// Fills the entries of a tool and draws them into the chooser's slots (the
// texts of each slot kept in Chooser.Texts); false for a tool without
// chooser.
bool ChooserDrawSlots(Window* chooser, const MapView* view, int tool, int32_t width, int32_t height);
// Fills and draws the entries and shows the chooser centred on the button
// (`button` in the chooser's parent's coordinates), kept inside the main
// window; the chooser takes the mouse. False for a tool without chooser.
bool ChooserOpen(Window* chooser, MapView* view, int tool, int32_t width, int32_t height, const Rect* button);
// Makes the entry under (x, y) the choice when it is available; returns
// ChooserSelection.
int ChooserPick(Window* chooser, int32_t x, int32_t y, int32_t width, int32_t height);
// The entry under (x, y), or -1 when the point lies outside every entry.
int ChooserEntryAt(int32_t x, int32_t y, int32_t width, int32_t height);
// Replaces colour `from` by `to` inside the rectangle of an 8-bit surface
// of the given width (rows padded to a multiple of 4 bytes).
void RecolourRect(uint8_t* pixels, int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, uint8_t from,
                  uint8_t to);
// The refusals of an entry that cannot be chosen, one drawn at random.
extern const char* const ChooserRefusals[5];
extern const char* const OnePerCustomer;

intptr_t ChooserWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2);

// The state above back to its start.
void ChooserReset();
