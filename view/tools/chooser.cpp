/*
 * Shows a pop-up grid of the structures one build tool offers, and turns a click in it into the
 * current tool's genus, species, size and cost. ChooserFill lays the tool's entries into the
 * shared Chooser record column by column (entry = Down * column + row), ChooserTexts gives each
 * entry its lines, and ChooserDrawSlots paints every slot. ChooserOpen runs these, captures the
 * mouse and places the window over its panel button. The window procedure then tracks the pointer
 * through ChooserPick, which highlights the hovered available entry, and on release either keeps
 * that choice or goes back to the panel's last tool. Slot sizes always come from the window's full
 * width over five and its height over two.
 */
#include "view/tools/chooser.h"

#include <cstdio>
#include <cstring>

#include "platform/app/application.h"
#include "platform/widgets/button.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/input/mouse.h"
#include "platform/display/palette_effects.h"
#include "platform/windows/window.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/numbers.h"
#include "sim/numbers/random.h"
#include "sim/world/game_tables.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"
#include "sim/year/scheduler.h"
#include "view/map_view.h"
#include "view/tile_blit.h"
#include "view/tile_sets.h"
#include "view/tools/control_panel.h"
#include "view/tools/panel_seams.h"
#include "view/tools/tool_state.h"
#include "sim/state_record.h"

// The state every function here shares: the tool's grid shape, its entries and their text lines,
// and the highlighted entry.
ChooserRecord Chooser;

const char* const ChooserRefusals[5] = {"Nope.", "Not Yet", "Unavailable.", "Unbuildable.", "Can't Build This."};
const char* const OnePerCustomer = "One Per Customer.";

namespace {

enum { ChooserFont = 500, NameX = 6, LineX = 8, FirstLineY = 140, SecondLineY = 149 };
enum { SiphonCost = 50000, DefaultZoom = 1, DomeZoom = 2, GreyRemap = 1 };
enum : uint32_t { LoveDomeMilestone = 1u << 16, OmnibolgeMilestone = 1u << 17 };

// The table of a tool: slots across and down, and whether the lower slot
// of a column can be picked.
struct Layout {
    int tool, across, down;
    bool pickDown;
};
// Every tool the chooser serves; for any other tool LayoutOf returns null and ChooserFill returns
// false. The widest layout is five across and the tallest two down, which matches the fifths and
// halves the slots are cut into.
const Layout kLayouts[] = {
    {ToolGates, 4, 2, false},    {ToolStations, 3, 1, true}, {ToolTopias, 4, 2, false},
    {ToolTraining, 3, 2, false}, {ToolPorts, 3, 2, false},   {ToolSiphonsBanks, 3, 2, false},
    {ToolSpecials, 5, 2, true},  {ToolDomes, 3, 2, true},    {ToolLimbos, 3, 1, true},
};

ChooserEntry FromRow(int genus, int species, const StructureRow* rows, int count, int row) {
    ChooserEntry e = {};
    e.genus = static_cast<uint8_t>(genus);
    e.species = static_cast<uint8_t>(species);
    e.side = static_cast<uint8_t>(RowSide(rows, count, row));
    e.cost = RowCost(rows, count, row);
    e.capacity = RowCapacity(rows, count, row);
    e.zoom = DefaultZoom;
    return e;
}

// The entry in grid position e of the tool's table. For Specials the species is the column in the
// upper row and column + 5 in the lower: e = 3 is column 1, row 1, so species 1 * 5 + 1 = 6.
// Siphons take positions 0 and 1 at a fixed cost and banks take the rest; bank e - 2 is drawn at
// zoom (e - 2) / 2, so positions 2 and 3 get zoom 0 and positions 4 and 5 get zoom 1. Gates use
// every other species, 2 * e.
ChooserEntry EntryOf(int tool, int e) {
    switch (tool) {
    case ToolGates: return FromRow(GenusGate, 2 * e, GateRows, GateRowCount, e);
    case ToolStations: return FromRow(GenusKStation, e, KStationRows, KStationRowCount, e);
    case ToolTopias: return FromRow(GenusTopia, e, TopiaRows, TopiaRowCount, e);
    case ToolTraining: return FromRow(GenusTraining, e, TrainingRows, TrainingRowCount, e);
    case ToolPorts: return FromRow(GenusPort, e, PortRows, PortRowCount, e);
    case ToolSiphonsBanks: {
        if (e < 2) return ChooserEntry{GenusSiphon, static_cast<uint8_t>(e), 1, SiphonCost, 0, 0, DefaultZoom};
        ChooserEntry b = FromRow(GenusBank, e - 2, BankRows, BankRowCount, e - 2);
        b.zoom = static_cast<uint8_t>((e - 2) / 2);
        return b;
    }
    case ToolSpecials:
        return ChooserEntry{GenusSpecial, static_cast<uint8_t>((e % 2) * 5 + e / 2), 4, 0, 0, 0, DefaultZoom};
    case ToolDomes: {
        ChooserEntry d = FromRow(GenusDome, e, DomeRows, DomeRowCount, e);
        d.zoom = DomeZoom;
        return d;
    }
    case ToolLimbos: {
        ChooserEntry l = FromRow(GenusLimbo, e, LimboRows, LimboRowCount, e);
        l.zoom = static_cast<uint8_t>(e == 0 ? 1 : 2);
        return l;
    }
    default: return ChooserEntry{};
    }
}

// A special needs its milestone bit (bit number = species) and must not have been built yet,
// whatever the money. A dome needs the milestone bit of its kind (bit 16 for even species, 17 for
// odd) and the cost in hand. Every other entry needs only the cost.
bool IsAvailable(int tool, const ChooserEntry& e) {
    switch (tool) {
    case ToolSpecials:
        return (MilestoneFlags & (1u << e.species)) != 0 && (SpecialBuiltMask & (1u << e.species)) == 0;
    case ToolDomes:
        return (MilestoneFlags & (e.species % 2 == 0 ? LoveDomeMilestone : OmnibolgeMilestone)) != 0 &&
               CanAfford(e.cost);
    default: return CanAfford(e.cost);
    }
}

const Layout* LayoutOf(int tool) {
    for (const Layout& l : kLayouts) {
        if (l.tool == tool) return &l;
    }
    return nullptr;
}

// Each slot is a fifth of the window's width and half its height whatever the layout, so a
// three-wide table fills three fifths of that width; Place sizes the window to Across * SlotWidth.
int SlotWidth(int32_t width) { return width / 5; }
int SlotHeight(int32_t height) { return height / 2; }

// The greyed picture: every other pixel the slot's grey, the rest taken to
// the nearest grey.
void GreyPicture(Surface* s, const Rect& area) {
    // Pixels already in the grey fill are left alone, so the slot's background stays as it is. The
    // others alternate in a checkerboard by x + y: odd squares take the grey fill and even ones go
    // through remap table GreyRemap (1). Rows and columns outside the surface are skipped.
    for (int32_t y = area.y1; y <= area.y2; ++y) {
        if (y < 0 || y >= s->height) continue;
        uint8_t* row = s->pixels + y * s->pitch;
        for (int32_t x = area.x1; x <= area.x2; ++x) {
            if (x < 0 || x >= s->width || row[x] == ChooserGreyFill) continue;
            row[x] = ((x + y) & 1) ? uint8_t(ChooserGreyFill) : RemapTables[GreyRemap][row[x]];
        }
    }
}

void DrawPicture(Window* chooser, const MapView* view, const ChooserEntry& e, const Rect& area, bool available) {
    // Draws on a copy of the map view (or a blank one when none is given) narrowed to the picture
    // area, so the real view's settings are left unchanged.
    MapView v = view != nullptr ? *view : MapView{};
    v.drawX = area.x1;
    v.drawY = area.y1;
    v.drawW = area.x2 - area.x1 + 1;
    v.drawH = area.y2 - area.y1 + 1;
    v.magnify = 0;
    v.planeFlags = static_cast<int8_t>(PlaneFlagsNewWorld);
    v.buildingViewToggle = 0;
    v.redrawActorX = v.redrawActorY = -1;
    v.redrawGenusMask = -1;
    // The drawing gets species + 1 as a 1-based tile number, while the name in EntryTexts looks up
    // the same entry by its 0-based index.
    MvDrawTileAt(chooser, &v, e.genus, e.species + 1, e.zoom, nullptr);
    if (!available) GreyPicture(chooser->surface, area);
}

void SlotText(Window* chooser, int32_t x, int32_t y, const Rect& area, const char* text) {
    if (text == nullptr || text[0] == 0) return;
    Rect clip = area;
    FtDrawText(chooser, x, y, nullptr, &clip, text, FtPlainSpaces);
}

// The entry's name as it reads: a structure's name is no label with a hot
// key, so an '&' in it ("Infernal Savings & Loan") is drawn, not taken as
// the mark of an underline.
void SlotName(Window* chooser, int32_t x, int32_t y, const Rect& area, const char* name) {
    if (name == nullptr || name[0] == 0) return;
    FtDrawGlyphs(chooser, x, y, &area, name);
}

// The texts of an entry: its name (or a refusal) and up to two amounts.
void EntryTexts(const ChooserEntry& e, char lines[3][48]) {
    // All three lines start empty, so a line that the genus gives no amount is skipped by
    // SlotText.
    for (int i = 0; i < 3; ++i) lines[i][0] = 0;
    const char penny = 8;
    // An unavailable special names no cost, since specials carry cost 0 here; other unavailable
    // entries still show what they would cost.
    if (!e.available) {
        const bool standing = e.genus == GenusSpecial && (SpecialBuiltMask & (1u << e.species)) != 0;
        std::snprintf(lines[0], 48, "%s", standing ? OnePerCustomer : ChooserRefusals[RandomRange(0, 4)]);
        if (e.genus != GenusSpecial) std::snprintf(lines[1], 48, "Cost: %s%c", FormatThousandsK(e.cost), penny);
        return;
    }
    std::snprintf(lines[0], 48, "%s", TsGetTileName(e.genus, e.species));
    switch (e.genus) {
    case GenusDome:
    case GenusTopia:
    case GenusTraining:
    case GenusPort:
    case GenusGate:
    case GenusKStation:
    case GenusLimbo:
        std::snprintf(lines[1], 48, "Cost: %s%c", FormatThousandsK(e.cost), penny);
        std::snprintf(lines[2], 48, "Capacity: %s", FormatThousandsK(e.capacity));
        break;
    case GenusBank:
        std::snprintf(lines[1], 48, "Cost: %s%c", FormatThousandsK(e.cost), penny);
        std::snprintf(lines[2], 48, "Loan: %s%c", FormatThousandsK(e.capacity), penny);
        break;
    // Siphons show the fixed SiphonCost written out, not their entry's cost.
    case GenusSiphon: std::snprintf(lines[1], 48, "Cost: 50,000%c", penny); break;
    default: break;
    }
}

// Paints the slot at column across, row down. The slot is filled inside its frame (grey when
// unavailable), the picture runs from the frame down to two rows above the text box, and then the
// text box gets the name and the two amount lines clipped to it.
void DrawSlot(Window* chooser, const MapView* view, int index, int across, int down, int32_t slotW,
              int32_t slotH) {
    const ChooserEntry& e = Chooser.Entries[index];
    Surface* s = chooser->surface;
    const int32_t x0 = across * slotW, y0 = down * slotH;
    const bool available = e.available != 0;
    GrFillRect(s, x0 + ChooserFrame, y0 + ChooserFrame, slotW - 2 * ChooserFrame, slotH - 2 * ChooserFrame,
               available ? ChooserSlotFill : ChooserGreyFill);
    const Rect picture = {x0 + ChooserFrame, x0 + slotW - ChooserFrame - 1, y0 + ChooserFrame,
                          y0 + ChooserTextY - 2};
    DrawPicture(chooser, view, e, picture, available);
    GrFillRect(s, x0 + ChooserTextX, y0 + ChooserTextY, ChooserTextW, ChooserTextH, ChooserTextFill);
    const char (&lines)[3][48] = Chooser.Texts[index];
    const Rect text = {x0 + ChooserTextX, x0 + ChooserTextX + ChooserTextW - 1, y0 + ChooserTextY,
                       y0 + ChooserTextY + ChooserTextH - 1};
    SlotName(chooser, x0 + NameX, y0 + ChooserTextY, text, lines[0]);
    SlotText(chooser, x0 + LineX, y0 + FirstLineY, text, lines[1]);
    SlotText(chooser, x0 + LineX, y0 + SecondLineY, text, lines[2]);
}

// The frame of an entry's slot (both slots of its column when the lower
// one cannot be picked), recoloured.
void RecolourSlot(Window* chooser, int entry, int32_t width, int32_t height, uint8_t from, uint8_t to) {
    // Returns before dividing by Down when no layout has been set. The frame band starts four rows
    // down and stops 16 rows short of the slot, or of the whole column when PickDown is 0. Nothing
    // is recoloured when that band would pass the surface's edge.
    if (chooser == nullptr || chooser->surface == nullptr || Chooser.Down < 1) return;
    const int across = entry / Chooser.Down, down = entry % Chooser.Down;
    const int32_t slotW = SlotWidth(width), slotH = SlotHeight(height);
    const int32_t x = across * slotW;
    const int32_t y = Chooser.PickDown ? down * slotH + 4 : 4;
    const int32_t h = Chooser.PickDown ? slotH - 16 : Chooser.Down * slotH - 16;
    Surface* s = chooser->surface;
    if (x + slotW > s->width || y + h > s->height) return;
    RecolourRect(s->pixels, x, y, slotW, h, s->width, from, to);
}

// Centred on the button, kept inside the main window.
void Place(Window* chooser, const Rect* button, int32_t w, int32_t h) {
    // Centres on the button's middle (the panel's origin when no button is given). When the panel
    // has a parent, the position is shifted by the panel's place, clamped into the main window's
    // client area and shifted back. Right and bottom are clamped before left and top, so a window
    // wider than the area sits at its left edge. Example: client x 0..639, width 300 and x 500
    // give 500 + 299 = 799, past 639, so x becomes 340.
    Window* panel = chooser->parent;
    int32_t cx = 0, cy = 0;
    if (button != nullptr) {
        cx = (button->x1 + button->x2) / 2;
        cy = (button->y1 + button->y2) / 2;
    }
    int32_t x = cx - w / 2, y = cy - h / 2;
    Window* main = panel != nullptr ? panel->parent : nullptr;
    if (panel != nullptr && main != nullptr) {
        // In the main window's coordinates, then back.
        x += panel->rect.x1;
        y += panel->rect.y1;
        const Rect& c = main->clientRect;
        if (x + w - 1 > c.x2) x = c.x2 - w + 1;
        if (y + h - 1 > c.y2) y = c.y2 - h + 1;
        if (x < c.x1) x = c.x1;
        if (y < c.y1) y = c.y1;
        x -= panel->rect.x1;
        y -= panel->rect.y1;
    }
    Rect r = {x, x + w - 1, y, y + h - 1};
    WnMove(chooser, &r);
}

void ReleaseToolButton() {
    // Sets the current tool's panel button back to state 0, when the panel has a button for it.
    if (Window* b = PanelButton(CurrentTool)) BtSetState(b, 0, 1);
}

// Back to the tool chosen on the panel before. With none yet (the start-up
// made the Microview current without a click) nothing is sent: the chooser's
// tool stays current with nothing chosen, and the map refuses it until an
// entry or another tool is picked. A click for tool 0 would make "Unknown
// Command" the current tool.
void BackToLastTool() {
    if (LastTool != 0) PressPanelButton(LastTool);
}

void CloseChooser(Window* chooser) {
    // Releases the capture only when this window holds it, then hides the window and clears the
    // busy and pressed flags that the button press set.
    if (WnGetCapture() == chooser) WnReleaseCapture();
    WnShow(chooser, 0);
    ModalBusy = 0;
    ControlPanel.ChooserPressed = 0;
}

}  // namespace

bool ChooserFill(int tool) {
    // Every entry is cleared to cost 1 and the default zoom before the layout is looked up, so
    // even an unknown tool leaves no stale entries; positions past the layout stay cleared.
    for (ChooserEntry& e : Chooser.Entries) {
        e = ChooserEntry{};
        e.cost = 1;
        e.zoom = DefaultZoom;
    }
    const Layout* layout = LayoutOf(tool);
    if (layout == nullptr) return false;
    Chooser.Tool = tool;
    Chooser.Across = layout->across;
    Chooser.Down = layout->down;
    Chooser.PickDown = layout->pickDown ? 1 : 0;
    Chooser.AvailableSpecials = 0;
    // Also capped by ChooserEntryCount, the number of entries the record holds.
    for (int e = 0; e < layout->across * layout->down && e < ChooserEntryCount; ++e) {
        ChooserEntry entry = EntryOf(tool, e);
        entry.available = IsAvailable(tool, entry) ? 1 : 0;
        if (tool == ToolSpecials && entry.available) ++Chooser.AvailableSpecials;
        Chooser.Entries[e] = entry;
    }
    return true;
}

// Uses the same column-major order as the drawing, so Texts[i] always belongs to Entries[i].
void ChooserTexts() {
    for (int a = 0; a < Chooser.Across; ++a) {
        for (int d = 0; d < Chooser.Down; ++d) {
            const int index = Chooser.Down * a + d;
            EntryTexts(Chooser.Entries[index], Chooser.Texts[index]);
        }
    }
}

// Refills the entries and rebuilds the texts before drawing, which also picks new random refusals.
// With no surface, or a window too small for a slot, it stops after that and still returns true.
// The font and its colour slots are saved and restored around the drawing.
bool ChooserDrawSlots(Window* chooser, const MapView* view, int tool, int32_t width, int32_t height) {
    if (!ChooserFill(tool)) return false;
    ChooserTexts();
    const int32_t slotW = SlotWidth(width), slotH = SlotHeight(height);
    if (chooser == nullptr || chooser->surface == nullptr || slotW <= 0 || slotH <= 0) return true;
    const uint32_t previous = FtSelectFont(ChooserFont);
    uint8_t saved[FtColourSlots] = {};
    const int slots = FtGetColours(ChooserFont, FtColourSlots, saved);
    FtSetColours(ChooserFont, 1, 2, ChooserTextColour, ChooserTextColour);
    for (int a = 0; a < Chooser.Across; ++a) {
        for (int d = 0; d < Chooser.Down; ++d) DrawSlot(chooser, view, Chooser.Down * a + d, a, d, slotW, slotH);
    }
    FtSetColourSlots(ChooserFont, slots < FtColourSlots ? slots : FtColourSlots, saved);
    if (previous != 0) FtSelectFont(previous);
    return true;
}

// The window is hidden first and the selection cleared, so the first hover recolours no old frame;
// the window is placed and shown only after its slots are drawn.
bool ChooserOpen(Window* chooser, MapView* view, int tool, int32_t width, int32_t height, const Rect* button) {
    if (chooser == nullptr || !ChooserFill(tool)) return false;
    WnShow(chooser, 0);
    WnSetCapture(chooser);
    Chooser.Selection = ChooserNone;
    ChooserDrawSlots(chooser, view, tool, width, height);
    WnRaise(chooser);
    Place(chooser, button, Chooser.Across * SlotWidth(width), Chooser.Down * SlotHeight(height));
    WnShow(chooser, 1);
    WnInvalidate(chooser, nullptr);
    return true;
}

// A strict hit test for a release: unlike ChooserPick, it returns -1 outside the grid instead of
// clamping.
int ChooserEntryAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t slotW = SlotWidth(width), slotH = SlotHeight(height);
    if (x < 0 || y < 0 || slotW <= 0 || slotH <= 0) return -1;
    const int across = x / slotW, down = y / slotH;
    if (across >= Chooser.Across || down >= Chooser.Down) return -1;
    // A lower slot that cannot be picked belongs to its column's upper entry.
    return Chooser.Down * across + (Chooser.PickDown ? down : 0);
}

// Coordinates are clamped into the grid, and the row is ignored unless PickDown is set, so every
// position names some entry. Example: 3 across by 2 down without PickDown, x at 2.5 slot widths
// and any y give entry 2 * 2 + 0 = 4. The selection moves only to a different available entry,
// recolouring the old frame back first, and then sets the tool globals.
int ChooserPick(Window* chooser, int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t slotW = SlotWidth(width), slotH = SlotHeight(height);
    if (slotW > 0 && slotH > 0 && Chooser.Across > 0 && Chooser.Down > 0) {
        int across = x < 0 ? 0 : x / slotW;
        if (across > Chooser.Across - 1) across = Chooser.Across - 1;
        int down = 0;
        if (Chooser.PickDown) {
            down = y < 0 ? 0 : y / slotH;
            if (down > Chooser.Down - 1) down = Chooser.Down - 1;
        }
        const int entry = Chooser.Down * across + down;
        const ChooserEntry& e = Chooser.Entries[entry];
        if (entry != Chooser.Selection && e.available) {
            if (Chooser.Selection != ChooserNone) {
                RecolourSlot(chooser, Chooser.Selection, width, height, ChooserChosenFrame, ChooserSlotFill);
            }
            RecolourSlot(chooser, entry, width, height, ChooserSlotFill, ChooserChosenFrame);
            if (chooser != nullptr) WnInvalidate(chooser, nullptr);
            Chooser.Selection = static_cast<uint8_t>(entry);
            ToolGenus = e.genus;
            ToolSize = e.side;
            ToolSpecies = e.species;
            ToolCost = e.cost;
            ToolState.ToolChosen = 1;
        }
    }
    // The shown cost is refreshed on every call. The result is the selection, which stays on the
    // last available entry when the pointer is over an unavailable one.
    ShownCost = ToolCost;
    StatusPanelDirty = 1;
    return Chooser.Selection;
}

void RecolourRect(uint8_t* pixels, int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, uint8_t from,
                  uint8_t to) {
    // Rows are taken to lie width rounded up to a multiple of four apart (width 161 gives a pitch
    // of 164). Nothing is done for a rectangle that leaves the left, top or right edge; keeping
    // the bottom in range is left to the caller, as RecolourSlot does.
    if (pixels == nullptr || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width) return;
    const int32_t pitch = (width + 3) & ~3;
    for (int32_t r = y; r < y + h; ++r) {
        uint8_t* row = pixels + static_cast<size_t>(r) * static_cast<size_t>(pitch);
        for (int32_t c = x; c < x + w; ++c) {
            if (row[c] == from) row[c] = to;
        }
    }
}

intptr_t ChooserWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    // Mouse messages carry the position in p1 and p2; every message is passed on to the default
    // procedure afterwards.
    const int32_t x = static_cast<int32_t>(p1), y = static_cast<int32_t>(p2);
    const int32_t width = ControlPanel.ChooserWidth, height = ControlPanel.ChooserHeight;
    switch (message) {
    case MsgMouseMove: ChooserPick(window, x, y, width, height); break;
    case MsgLButtonDown:
        // A press captures the mouse and marks the chooser pressed, which the release needs before
        // it acts.
        WnSetCapture(window);
        ModalBusy = 1;
        ControlPanel.ChooserPressed = 1;
        break;
    case MsgLButtonUp: {
        if (!ControlPanel.ChooserPressed) break;
        // A release outside every entry picks nothing.
        const bool inside = ChooserEntryAt(x, y, width, height) >= 0;
        // Because ChooserPick returns the selection, a release over an unavailable entry still
        // commits the last available one hovered.
        const int picked = inside ? ChooserPick(window, x, y, width, height) : ChooserNone;
        if (picked != ChooserNone) {
            // Uses the current tool's own panel cursor, except for a bank picked under the
            // siphons-and-banks tool (entry 2 or more), which gets PickCursorResource.
            const bool ownCursor = CurrentTool != ToolSiphonsBanks || picked < 2;
            PanelShell.wantCursor(ownCursor ? ToolCursorBase + CurrentTool : PickCursorResource);
            CloseChooser(window);
            ReleaseToolButton();
        } else {
            // Nothing picked: close and return to the panel's last tool.
            CloseChooser(window);
            ReleaseToolButton();
            BackToLastTool();
        }
        break;
    }
    // A right press cancels, just as a release outside the grid does.
    case MsgRButtonDown:
        CloseChooser(window);
        ReleaseToolButton();
        BackToLastTool();
        break;
    default: break;
    }
    return WnDefaultProc(window, message, p1, p2);
}

// Returns the shared record to its reset state through ResetRecord.
void ChooserReset() { ResetRecord(Chooser); }
