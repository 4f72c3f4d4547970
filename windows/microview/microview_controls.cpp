// The THINGS YOU CAN CHANGE page: a zone's lock, population bars and focus
// slider; the upgrade offer; a bank's loan panel; the acceptance sliders and
// a training centre's on/off switch. Everything that changes the world goes
// through sim/actions/tile_controls.h; this file draws and asks.
#include <cstdio>
#include <initializer_list>

#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/widgets/button.h"
#include "platform/windows/window.h"
#include "sim/actions/tile_controls.h"
#include "sim/numbers/numbers.h"
#include "sim/world/realm.h"
#include "sim/world/zone_catalogue.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/zones/vibes.h"
#include "view/map_view.h"
#include "windows/microview/microview.h"
#include "windows/shared/window_parts.h"
#include "windows/shared/window_text.h"

namespace {

// Clear is the fill colour that wipes an area before redrawing. Ink is the text colour. OfferInk
// colours the loan panel's lines when nothing is owed. LabelFont is the font for button labels and
// the offer text. HelpWidth is the width passed to the help balloon.
enum { Clear = 100, Ink = 19, OfferInk = 26, LabelFont = 500, HelpWidth = 120 };
constexpr uint32_t LabelColours = 1251859;
constexpr char Glyph = 8;   // the penny glyph of the game's fonts

// Colours indexed by zone kind 0 to 7. kDark paints permanent population and kLight paints
// temporary population, as the population bar's help text describes.
const uint8_t kDark[8] = {10, 77, 86, 103, 54, 68, 126, 43};
const uint8_t kLight[8] = {88, 11, 13, 98, 48, 12, 14, 36};

// These accessors read the shared Microview state. Hell() is true only when the viewed realm is
// PlaneHell, and it picks between the realms' texts, colours and knob sprite.
Window* Win() { return Microview.window; }
int TileX() { return Microview.tileX; }
int TileY() { return Microview.tileY; }
bool Hell() { return Microview.realm == PlaneHell; }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Drawing is skipped while the window is closed, so these helpers can be called at any time.
void Fill(int x, int y, int w, int h, int colour) {
    if (Win() != nullptr) GrFillRect(Win()->surface, x, y, w, h, colour);
}
void Invalidate(int x1, int x2, int y1, int y2) {
    if (Win() == nullptr) return;
    // The rectangle is built as {x1, x2, y1, y2}, in the same order as the parameters and as the
    // Rect constants below.
    const Rect r = {x1, x2, y1, y2};
    WnInvalidate(Win(), &r);
}
void Text(int x, int y, int colour, const char* text) { WindowText(Win(), x, y, colour, colour, text); }
void Centred(int y, int colour, const char* text) { WindowTextCentred(Win(), 26, 231, y, colour, colour, text); }

// The label is drawn with the shared label font and colours. The state change asks for a redraw
// only when the button is visible.
void Label(int id, const char* text, int pressed) {
    Window* b = MicroviewButton(id);
    if (b == nullptr) return;
    BtSetText(b, text, LabelFont, LabelColours, 0);
    BtSetState(b, pressed, WnIsVisible(b) ? 1 : 0);
}

// Slot 0 of the knob sprites is used in Hell and slot 1 elsewhere.
Surface* KnobSprite() { return Microview.knobs[Hell() ? 0 : 1]; }

// Takes the knob off (its saved pixels back) and puts it down at (x, y)
// unless x is -1; `forget` drops the old place without restoring it.
void MoveKnob(MicroviewKnob* k, int x, int y) {
    Surface* sprite = KnobSprite();
    Window* w = Win();
    // Without a window, sprite or save buffer, only the position is recorded. The next call then
    // restores from that position.
    if (w == nullptr || sprite == nullptr || k->under == nullptr) {
        k->x = x, k->y = y;
        return;
    }
    // The saved pixels go back first, so a moving knob leaves no trail. An x of -1 means nothing
    // is currently drawn there.
    if (k->x != -1) DiBlit(w->surface, k->x, k->y, sprite->width, sprite->height, k->under, 0, 0);
    k->x = x, k->y = y;
    if (x == -1) return;
    // The page is saved before the sprite is drawn, so the buffer holds the page and not the knob.
    DiBlit(k->under, 0, 0, sprite->width, sprite->height, w->surface, x, y);
    DiBlitTransparent(w->surface, x, y, sprite->width, sprite->height, sprite, 0, 0, 0);
}

// Reads one raw byte of the viewed tile's record at the given offset.
uint8_t TileByte(int offset) { return TileAt(TileX(), TileY())->bytes[offset]; }

// ---------------------------------------------------------------- focus labels

void DrawFocusLabels() {
    Fill(56, 123, 130, 21, 98);
    Fill(24, 134, 27, 9, 71);
    Fill(197, 134, 27, 9, 71);
    // The share byte is turned into a percent, and the right label shows the remainder. For
    // example, byte 64 gives 6400 / 255 = 25, so the labels read 25% and 75%.
    const int r = TileByte(ZoneRnDFactor) * 100 / 255;
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", r);
    WindowText(Win(), 26, 135, 26, 26, text);
    std::snprintf(text, sizeof text, "%d%%", 100 - r);
    WindowText(Win(), 199, 135, 26, 26, text);
    // The colour of this fill comes from the tile's balance factor. For example, a factor of 3
    // gives colour 40.
    Fill(56, 123, 136, 21, 46 - 2 * ZoneBalanceFactor(TileX(), TileY()));
}

// ---------------------------------------------------------------- acceptance texts

void DrawAcceptanceText() {
    Fill(26, 184, 206, 34, Clear);
    // For a training centre, bit 7 of this byte marks the centre as inactive and bits 0 to 6 hold
    // its acceptance percent. For a dome, the whole byte is the percent.
    const uint8_t b = TileByte(13);
    char text[64];
    if (GetGenus(TileX(), TileY()) == GenusTraining) {
        // The accepted range runs from the species' minimum to 50 points above it. For example, a
        // minimum of 20 reads "20 to 70%".
        const int m = TrainingMinimum(GetSpecies(TileX(), TileY()));
        Centred(185, Ink, "This Training Center will accept");
        std::snprintf(text, sizeof text, Hell() ? "%d to %d%% of all Demon applicants." : "%d to %d%% of all Angel applicants.",
                      m, m + 50);
        Centred(195, Ink, text);
        if (b & 0x80) {
            Centred(205, Ink, "Currently Inactive.");
        } else {
            std::snprintf(text, sizeof text, "Now accepting %d%% of applicants.", b & 0x7F);
            Centred(205, Ink, text);
        }
        return;
    }
    Centred(185, Ink, Hell() ? "This Omnibolge" : "This Love Dome");
    Centred(195, Ink, "is currently accepting");
    std::snprintf(text, sizeof text, "%d%% of passing SOULs.", b);
    Centred(205, Ink, text);
}

// Maps a percent onto the 164-pixel track (46 to 210) and shifts it to the knob's left edge,
// clamped to 36 to 200. For example, 50% lands near x 118.
int KnobForPercent(int value) { return Clamp(int(ScaleClamped(uint32_t(value), 100, 164)) + 36, 36, 200); }

void PlaceAcceptanceKnob(int value) {
    const int kx = KnobForPercent(value);
    // Dragging reads pointer x minus 46, while the knob's left edge sits at 36 plus the same
    // offset. The +10 keeps the drag origin under the pointer.
    Microview.dragOriginX = kx + 10;
    Microview.dragOriginY = 161;
    MicroviewMoveAcceptanceKnob(kx, 161);
}

}  // namespace

// ---------------------------------------------------------------- lock

void MicroviewSetLock(bool locked) {
    if (Win() == nullptr) return;
    // The world changes first. The redraw then uses the requested state and does not read the tile
    // again.
    SetZoneLock(&MainView, Microview.realm, TileX(), TileY(), locked);
    MicroviewDrawLock(locked);
}

void MicroviewDrawLock(bool locked) {
    if (Win() == nullptr) return;
    PlaneScope scope(&MainView, Microview.realm);
    Fill(50, 76, 170, 12, Clear);
    if (locked) {
        const int s = GetSpecies(TileX(), TileY());
        char text[48];
        // The yearly charge comes from the species. Below 91 it is species % 13, otherwise species
        // - 91. For example, species 30 gives 4 and species 95 also gives 4.
        std::snprintf(text, sizeof text, "LOCKED (%d%c/year)", s < 91 ? s % 13 : s - 91, Glyph);
        Text(50, 76, Ink, text);
    } else {
        Text(50, 76, Ink, "UNLOCKED");
    }
    // Keeps the lock button's pressed state in step with the text.
    if (Window* b = MicroviewButton(MicroviewLock)) BtSetState(b, locked ? 1 : 0, WnIsVisible(b) ? 1 : 0);
    Invalidate(50, 220, 76, 126);
}

// ---------------------------------------------------------------- population bars

void MicroviewDrawPopulationBars(Window* window, int genus, int species, int x, int y) {
    (void)genus;
    if (window == nullptr || !OnMap(x, y)) return;
    // Wipes the three value rows, the bar and the swatch column before anything is redrawn.
    for (int row : {179, 195, 211}) Fill(44, row, 180, 9, 98);
    Fill(21, 156, 205, 16, Ink);
    for (int row : {178, 194, 210}) Fill(21, row, 14, 10, Ink);
    const uint32_t capacity = CatalogueCapacity(species);
    char text[64];
    std::snprintf(text, sizeof text, "Capacity: %s SOULs", FormatThousands(capacity));
    Text(46, 179, Ink, text);
    // Each segment's width is proportional to the 205-pixel bar and clamped to it. A capacity of
    // zero gives zero-width segments and avoids a division.
    auto width = [capacity](uint32_t v) {
        return capacity == 0 ? 0 : Clamp(int(ScaleClamped(v, capacity, 205)), 0, 205);
    };
    // barX carries over from the permanent pass into the temporary pass, so temporary segments
    // stack after permanent ones on the same bar.
    int barX = 21;
    for (int part = 0; part < 2; ++part) {
        const bool perm = part == 0;
        const uint8_t* colours = perm ? kDark : kLight;
        const int swatchA = perm ? 194 : 210, swatchB = perm ? 178 : 183;
        // Below species 91 the building is one block, coloured by species / 13. For example,
        // species 40 gives kind 3.
        if (species < 91) {
            const int kind = Clamp(species / 13, 0, 7);
            const uint32_t v = perm ? GetBuildingPermPop(x, y) : GetBuildingTempPop(x, y);
            const int w = width(v);
            Fill(barX, 156, w, 16, colours[kind]);
            barX += w;
            Fill(21, swatchA, 14, 10, colours[kind]);
            Fill(21, swatchB, 14, 5, colours[kind]);
        } else {
            // Otherwise each tile of the n-by-n structure gets its own segment. Tiles are walked
            // rightwards from x and upwards from y, and swatches narrow as n grows: 14, 3, then 2
            // pixels each.
            const int n = StructureSize(x, y);
            const int sw = n == 1 ? 14 : n == 2 ? 3 : 2;
            int drawn = 0;
            for (int cx = x; cx < x + n; ++cx) {
                for (int cy = y; cy > y - n; --cy) {
                    if (!OnMap(cx, cy)) continue;
                    const int kind = GetZoneKind(cx, cy);
                    // Tiles of kind 7 get neither a segment nor a swatch.
                    if (kind == 7) continue;
                    const uint32_t v = perm ? GetPermPop(cx, cy) : GetTempPop(cx, cy);
                    const int w = width(v);
                    Fill(barX, 156, w, 16, colours[kind & 7]);
                    barX += w;
                    Fill(21 + drawn * sw, swatchA, sw, 10, colours[kind & 7]);
                    Fill(21 + drawn * sw, swatchB, sw, 5, colours[kind & 7]);
                    ++drawn;
                }
            }
        }
        // The value text always shows the building totals, whichever way the bar was split.
        std::snprintf(text, sizeof text, perm ? "Perm Pop: %s SOULs" : "Temp Pop: %s SOULs",
                      FormatThousands(perm ? GetBuildingPermPop(x, y) : GetBuildingTempPop(x, y)));
        Text(46, perm ? 195 : 211, Ink, text);
    }
}

// ---------------------------------------------------------------- focus slider

int MicroviewFocusFromPointer(int x) {
    // The 99-pixel track from 74 to 173 maps onto 1 to 255. The left end gives 1 instead of 0, so
    // the slider never stores a zero share.
    const int p = Clamp(x, 74, 173) - 74;
    return p == 0 ? 1 : int(ScaleClamped(uint32_t(p), 99, 255));
}

void MicroviewInitFocusSlider(Window* window) {
    // This is the reverse mapping: the stored share places the knob's left edge between 64 and
    // 163.
    const int kx = Clamp(int(ScaleClamped(TileByte(ZoneProductionShare), 255, 99)) + 64, 64, 163);
    Microview.dragOriginX = kx + 10;
    Microview.dragOriginY = 98;
    MicroviewMoveFocusKnob(window, kx, 98);
}

void MicroviewDragFocusSlider(Window* window, MapView* view, int x, int y) {
    (void)y;
    // The focus is stored first. The knob then follows the pointer directly rather than the stored
    // value, with the same 10-pixel offset used at start-up.
    SetZoneFocus(view, Microview.realm, TileX(), TileY(), MicroviewFocusFromPointer(x));
    const int kx = Clamp(x - 10, 64, 163);
    Microview.dragOriginX = kx + 10;
    Microview.dragOriginY = 98;
    MicroviewMoveFocusKnob(window, kx, 98);
}

void MicroviewMoveFocusKnob(Window* window, int x, int y) {
    if (window == nullptr) return;
    MoveKnob(&Microview.focusKnob, x, y);
    // The labels are redrawn only when the knob is actually placed.
    if (x != -1) DrawFocusLabels();
    Invalidate(62, 184, 98, 120);
    if (x != -1) Invalidate(24, 230, 123, 144);
}

// ---------------------------------------------------------------- upgrade

namespace {

// The offer's text box of the upgrade panel (bitmap 290 at (24, 66)): its
// lines from y 86, kept inside the box, right of the button's recess. The
// offer's lines start at x 119.
const Rect kOfferBox = {99, 221, 86, 128};
const int32_t kOfferIndent = 119;

void OfferText(int32_t x, const char* text, int flags) {
    Window* w = Win();
    if (w == nullptr) return;
    // The font's colour slots are saved and restored around the draw. This keeps button labels,
    // which share LabelFont, in their usual colours.
    uint8_t saved[FtColourSlots] = {};
    const int slots = FtGetColours(LabelFont, FtColourSlots, saved);
    const uint32_t previous = FtSelectFont(LabelFont);
    FtSetColours(LabelFont, 1, 2, int(Ink), int(Ink));
    // Plain spaces: a justified line would stretch from the box's left edge
    // though it starts further right.
    FtDrawText(w, x, kOfferBox.y1, &kOfferBox, nullptr, text, flags | FtPlainSpaces);
    FtSetColourSlots(LabelFont, slots < FtColourSlots ? slots : FtColourSlots, saved);
    // The previous font is reselected only if one was selected before.
    if (previous != 0) FtSelectFont(previous);
}

}  // namespace

void MicroviewDrawUpgradeOffer() {
    MicroviewState& m = Microview;
    const UpgradeOffer offer = UpgradeOfferFor(GetGenus(TileX(), TileY()), GetSpecies(TileX(), TileY()));
    // When an upgrade is possible, the button is shown and the next species, cost and side are
    // kept in the shared state.
    if (offer.possible) {
        if (Window* b = MicroviewButton(MicroviewUpgradeButton)) {
            BtEnable(b, 1);
            WnShow(b, 1);
            BtSetState(b, 0, 1);
        }
        m.upgradeSpecies = uint8_t(offer.next);
        m.upgradeCost = int32_t(offer.cost);
        m.upgradeSide = uint8_t(offer.side);
        char text[96];
        std::snprintf(text, sizeof text, "Upgrading this structure will cost %s%c", FormatThousands(offer.cost), Glyph);
        // From (119, 86), the lines after the first from the box's left.
        OfferText(kOfferIndent, text, 0);
    } else {
        // Beside the empty recess of the button: centred in the text box.
        OfferText(kOfferBox.x1, "You can't upgrade this structure.", FtCentre);
    }
    // The invalidated area covers the whole text box, whichever branch drew.
    Invalidate(24, 225, 86, 131);
}

void MicroviewUpgrade() {
    MicroviewState& m = Microview;
    // Every refusal gets a message box, and so does too little room, with its own button text. Any
    // refusal not listed here returns with no message.
    const ActionQuote quote = UpgradeQuery(&MainView, m.realm, TileX(), TileY());
    const char* refusal = nullptr;
    const char* button = "&Fudge!\0";
    switch (quote.refusal) {
    case ActionTooDear: refusal = "You don't have enough Pennies!"; break;
    case ActionRealmRule: refusal = "You can't upgrade this Bank while there's an active loan."; break;
    case ActionUnbuildable:
        refusal = "There's not enough extra room to upgrade this structure!";
        button = "&Darn!\0";
        break;
    case ActionAllowed: break;
    default: return;
    }
    if (refusal != nullptr) {
        DlgMessageBox(-1, -1, nullptr, refusal, button, 0);
        return;
    }
    char text[96];
    std::snprintf(text, sizeof text, "This'll cost %s Pennies.  Are you sure?", FormatThousands(quote.cost));
    // The upgrade goes ahead only when the dialog returns 1.
    if (DlgMessageBox(-1, -1, nullptr, text, "&Yup\0~&Nooo!\0", 0) != 1) return;
    // The page is refreshed only when UpgradeExecute returns 0.
    if (UpgradeExecute(MainWindow, &MainView, m.realm, TileX(), TileY()) == 0) {
        MicroviewRefresh(m.window, &MainView);
    }
}

// ---------------------------------------------------------------- loans

namespace {

// The loan panel (bitmap 290 at (24, 156)): the inside of its lines' box,
// and the recess the LOAN button stands in.
const Rect kLoanBox = {98, 222, 160, 218};
const Rect kLoanRecess = {27, 94, 159, 218};

}  // namespace

void ComposeLoanPanel(int x, int y, bool hell, MicroviewLoanLines* out) {
    *out = MicroviewLoanLines{};
    const TileRecord* t = TileAt(x, y);
    const uint32_t loan = TileRead32(t, BankLoanField);
    // Years is read as a signed byte, so values above 127 come out negative. In Hell these fall
    // into the forfeit branch.
    const int years = int8_t(t->bytes[BankYearsField]);
    const uint32_t rate = t->bytes[BankRateField];
    auto put = [out](int i, const char* format, auto... args) {
        std::snprintf(out->text[i], sizeof out->text[i], format, args...);
    };
    out->owed = loan != 0;
    if (loan != 0) {
        if (!hell) {
            put(0, "Pennies Owed %s%c.", FormatThousands(loan), Glyph);
            put(1, "Years Left: %d", years);
            // The next payment is the loan split evenly over the years left, for example 1000 over
            // 4 years is 250. It is skipped at zero years to avoid a division by zero.
            if (years != 0) put(2, "Next Payment: %s%c.", FormatThousands(loan / uint32_t(years)), Glyph);
            out->button = "REPAY";
        } else if (years >= 1) {
            put(0, "Pennies Owed: %s%c", FormatThousands(loan), Glyph);
            put(1, "Years Left: %d", years);
            put(2, "Risk: %s SOULs", FormatThousands64(LoanRisk(loan, rate)));
            out->button = "REPAY";
        } else {
            // A forfeited loan offers no button, so the panel draws these lines wrapped.
            put(0, "%s", "LOAN FORFEITED!");
            put(1, "Remaining SOULs: %s", FormatThousands(loan));
        }
        return;
    }
    // With no loan, the offer depends on the bank's species. A refusal leaves two wrapped lines
    // and no button.
    const LoanOffer offer = BankLoanOffer(GetSpecies(x, y));
    if (offer.refusal != ActionAllowed) {
        put(0, "%s", "Unable to lend you any Pennies at the moment.");
        put(1, "%s", "Pay back some outstanding loans, and try again later.");
        return;
    }
    put(0, "Loan Available: %s%c", FormatThousands(offer.amount), Glyph);
    if (!hell) {
        // The rate is held in tenths of a percent. For example, a rate of 45 prints "4.5%".
        put(1, "Yearly Interest: %1u.%1u%%", offer.rate / 10, offer.rate % 10);
        put(2, "%s", "Payable over 100 years");
    } else {
        put(1, "Risk: %s SOULs", FormatThousands64(LoanRisk(offer.amount, offer.rate)));
        put(2, "%s", "Due in 100 years.");
    }
    out->button = "BORROW";
}

void MicroviewDrawLoanPanel() {
    if (Win() == nullptr) return;
    PlaneScope scope(&MainView, Microview.realm);
    // The lines' box of the loan panel (bitmap 290 at (24, 156)): cleared
    // and written inside its frame.
    Fill(kLoanBox.x1, kLoanBox.y1, kLoanBox.x2 - kLoanBox.x1 + 1, 50, Clear);
    MicroviewLoanLines lines;
    ComposeLoanPanel(TileX(), TileY(), Hell(), &lines);
    // Owed loans use Ink. Offers, refusals and anything else with nothing owed use OfferInk.
    const int colour = lines.owed ? Ink : OfferInk;
    if (lines.button == nullptr) {
        // The refusal and the forfeit wrap over two lines each.
        const Rect a = {kLoanBox.x1, kLoanBox.x2, 162, 181}, b = {kLoanBox.x1, kLoanBox.x2, 182, 209};
        FtDrawWrappedText(Win(), &a, lines.text[0], LabelFont, colour, colour);
        FtDrawWrappedText(Win(), &b, lines.text[1], LabelFont, colour, colour);
        if (Window* button = MicroviewButton(MicroviewLoan)) {
            BtEnable(button, 0);
            WnShow(button, 0);
        }
        // The button's face goes: its recess as the panel has it.
        if (Surface* panel = Microview.pages[2]) {
            // The panel bitmap's own pixels are copied back, offset by its origin (24, 156). For
            // example, recess column 27 reads panel column 3.
            DiBlit(Win()->surface, kLoanRecess.x1, kLoanRecess.y1, kLoanRecess.x2 - kLoanRecess.x1 + 1,
                   kLoanRecess.y2 - kLoanRecess.y1 + 1, panel, kLoanRecess.x1 - 24, kLoanRecess.y1 - 156);
        }
    } else {
        // Lines with no text are skipped. For example, an ordinary loan with zero years left has
        // no payment line.
        const int rows[3] = {160, 180, 190};
        for (int i = 0; i < 3; ++i) {
            if (lines.text[i][0] != '\0') Text(98, rows[i], colour, lines.text[i]);
        }
        // The label is drawn unpressed and shows REPAY or BORROW.
        Label(MicroviewLoan, lines.button, 0);
    }
    Invalidate(24, 228, 157, 218);
}

void MicroviewLoanCommand() {
    MicroviewState& m = Microview;
    // Repaying is tried first, with no confirmation. Borrowing is offered only when the repay
    // query returns some other refusal, and it needs a confirmed dialog.
    const ActionQuote repay = RepayQuery(&MainView, m.realm, TileX(), TileY());
    if (repay.refusal == ActionTooDear) {
        DlgMessageBox(-1, -1, nullptr, "You don't have enough Pennies to pay off this Loan!", "&Heck!\0", 0);
        return;
    }
    if (repay.refusal == ActionAllowed) {
        RepayExecute(&MainView, m.realm, TileX(), TileY());
    } else {
        if (BorrowQuery(&MainView, m.realm, TileX(), TileY()).refusal != ActionAllowed) return;
        if (DlgMessageBox(-1, -1, nullptr, "Are your sure you want to take out this loan?", "&You Bet!\0~&No Way\0", 0) !=
            1) {
            return;
        }
        BorrowExecute(&MainView, m.realm, TileX(), TileY());
    }
    // The panel is redrawn after either action, so its lines and button match the new loan state.
    MicroviewDrawLoanPanel();
}

// ---------------------------------------------------------------- acceptance sliders

void MicroviewInitAcceptanceSlider() {
    const bool training = GetGenus(TileX(), TileY()) == GenusTraining;
    const uint8_t b = TileByte(13);
    const int value = training ? (b & 0x7F) : b;
    if (training) {
        // The minimum is looked up with the species' low bit cleared.
        const int sp = GetSpecies(TileX(), TileY()) & ~1;
        const int m = TrainingMinimum(sp);
        const int mark = Hell() ? 12 : 122;
        Fill(46, 175, 164, 4, Ink);
        // The first m percent of the 164-pixel strip is marked. For example, a minimum of 25 marks
        // 41 pixels.
        Fill(46, 175, m * 164 / 100, 4, mark);
        if (m < 50) {
            // Below a 50% minimum, the right end is also marked, by up to four steps of 16.4
            // pixels. For example, species 4 gives 65 pixels.
            const int w = Clamp(sp, 0, 4) * 1640 / 100;
            Fill(210 - w, 175, w, 4, mark);
        }
        // The switch reads OFF and is unpressed while bit 7 is set.
        Label(MicroviewOnOff, (b & 0x80) ? "OFF" : "ON", (b & 0x80) ? 0 : 1);
    }
    // The old place is forgotten: the page under it was drawn afresh.
    Microview.acceptanceKnob.x = -1;
    PlaceAcceptanceKnob(value);
}

void MicroviewMoveAcceptanceKnob(int x, int y) {
    MoveKnob(&Microview.acceptanceKnob, x, y);
    // The text is redrawn only when the knob is placed and the window is open, inside the realm's
    // plane scope.
    if (x != -1 && Win() != nullptr) {
        PlaneScope scope(&MainView, Microview.realm);
        DrawAcceptanceText();
    }
    Invalidate(34, 221, 161, 183);
    if (x != -1) Invalidate(26, 231, 184, 217);
}

void MicroviewDragTrainingSlider(int x, int y) {
    (void)y;
    const int p = Clamp(x, 46, 210) - 46;
    const int m = TrainingMinimum(GetSpecies(TileX(), TileY()));
    // The left end gives the training minimum instead of 0. Any other pointer position scales
    // across the track to a percent.
    const int value = p == 0 ? m : int(ScaleClamped(uint32_t(p), 164, 100));
    const int stored = SetTrainingAcceptance(&MainView, Microview.realm, TileX(), TileY(), value);
    // A negative return means nothing was stored and the knob stays put. Otherwise the knob goes
    // to the value actually stored, not to the pointer.
    if (stored >= 0) PlaceAcceptanceKnob(stored);
}

void MicroviewDragAcceptanceSlider(int x, int y) {
    (void)y;
    const int p = Clamp(x, 46, 210) - 46;
    // For a dome, the left end gives 0.
    const int stored =
        SetDomeAcceptance(&MainView, Microview.realm, TileX(), TileY(), p == 0 ? 0 : int(ScaleClamped(uint32_t(p), 164, 100)));
    if (stored >= 0) PlaceAcceptanceKnob(stored);
}

void MicroviewSetActive(bool active) {
    // The flag is changed first. The switch label and the acceptance text are then redrawn from
    // the tile.
    SetTrainingActive(&MainView, Microview.realm, TileX(), TileY(), active);
    Label(MicroviewOnOff, active ? "ON" : "OFF", active ? 1 : 0);
    PlaneScope scope(&MainView, Microview.realm);
    DrawAcceptanceText();
    Invalidate(26, 231, 184, 217);
}

// ---------------------------------------------------------------- help

int MicroviewSliderHelp(int x, int y) {
    const int genus = GetGenus(TileX(), TileY());
    const char* text = nullptr;
    // The acceptance slider's area is tested once and shared by the training and dome branches.
    const bool inAcceptance = x >= 36 && x <= 220 && y >= 155 && y <= 189;
    if (IsZoneGenus(genus)) {
        if (x >= 21 && x <= 226 && y >= 156 && y <= 172) {
            text = "This is the POPULATION DISPLAY bar.  The dark color represents PERMANENT population, while the "
                   "light color represents TEMPORARY population.";
        } else if (x >= 64 && x <= 183 && y >= 93 && y <= 125) {
            text = "This slider controls the FOCUS of the tile's funding. Sliding to the left will steer the focus "
                   "towards Research, which benefits PERMANENT residents.  Sliding to the right will shift the focus "
                   "to Production, which benefits TEMPORARY residents.";
        }
    } else if (genus == GenusTraining && inAcceptance) {
        text = "This slider controls the percentage of applicants that this TRAINING CENTER will accept.  Sliding to "
               "the right increases the percentage, while sliding left decreases it.";
    } else if (genus == GenusDome && inAcceptance) {
        text = Hell() ? "This slider controls the percentage of applicants that this OMNIBOLGE will accept.  Sliding to "
                        "the right increases the percentage, while sliding left decreases it."
                      : "This slider controls the percentage of applicants that this LOVE DOME will accept.  Sliding "
                        "to the right increases the percentage, while sliding left decreases it.";
    }
    // Returns 1 only when a balloon was shown for the point, and 0 when no help area matched.
    if (text == nullptr) return 0;
    WindowBalloon(Win(), x, y, HelpWidth, text);
    return 1;
}
