/*
 * These are the per-structure controls of one realm. Each public routine first checks the plane,
 * then holds a PlaneScope while it reads or writes tile bytes. Each Execute runs its own Query
 * first and opens a second scope, because the Query's scope has already put the caller's plane
 * back. Upgrades draw on one table of chains: UpgradeOfferFor gives the next species and price,
 * FindUpgradePlacement gives the owner tile, and UpgradeExecute demolishes the old structure,
 * builds the new one and puts the old one back if the build fails.
 */
#include "sim/actions/tile_controls.h"

#include "sim/numbers/accounts.h"
#include "sim/numbers/money.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

namespace {

// The structure at (x, y) of the current realm is of `genus`.
bool Holds(int x, int y, int genus) { return OnMap(x, y) && GetGenus(x, y) == genus; }

// Returns lo when v is below it and hi when v is above it, so lo must not exceed hi.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// One structure kind's upgrade chain: the species step, the bound the next
// species must stay below, and its rows (row = (species - rowBase) / rowDiv).
struct Chain {
    // step is added to a species to get the next level; a next species at or above bound means the
    // chain is at its top.
    int genus, step, bound;
    const StructureRow* rows;
    // With rowBase 4 and rowDiv 2, species 4, 6 and 8 map to rows 0, 1 and 2.
    int rowCount, rowBase, rowDiv;
};

// Returns null for any genus without an upgrade chain, and UpgradeOfferFor then reports no
// upgrade.
const Chain* ChainOf(int genus) {
    static const Chain kChains[] = {
        {GenusTopia, 2, 8, TopiaRows, TopiaRowCount, 0, 1},
        {GenusTraining, 2, 6, TrainingRows, TrainingRowCount, 0, 1},
        {GenusPort, 2, 6, PortRows, PortRowCount, 0, 1},
        {GenusGate, 4, 16, GateRows, GateRowCount, 0, 2},
        {GenusKStation, 2, 10, KStationRows, KStationRowCount, 4, 2},
        {GenusBank, 2, 4, BankRows, BankRowCount, 0, 1},
        {GenusLimbo, 1, 3, LimboRows, LimboRowCount, 0, 1},
    };
    for (const Chain& c : kChains) {
        if (c.genus == genus) return &c;
    }
    return nullptr;
}

// A species below rowBase gives row -1. For a gate (rowDiv 2), species 4 gives row 2.
int RowOf(const Chain& c, int species) { return species < c.rowBase ? -1 : (species - c.rowBase) / c.rowDiv; }

// A cell the bigger footprint may take.
bool FreeForUpgrade(int x, int y, bool port) {
    if (!OnMap(x, y)) return false;
    // A port may not grow onto a border cell, even when that cell is water.
    if (port && (x == 0 || y == 0 || x >= MapSize - 1 || y >= MapSize - 1)) return false;
    const int genus = GetGenus(x, y);
    return genus == GenusLand || (port && genus == GenusWater);
}

}  // namespace

// ---------------------------------------------------------------- zones

int SetZoneLock(MapView* view, int plane, int x, int y, bool locked) {
    if (!IsRealmPlane(plane)) return -1;
    PlaneScope scope(view, plane);
    if (!OnMap(x, y) || !IsZoneGenus(GetGenus(x, y))) return -1;
    uint8_t& b = TileAt(x, y)->bytes[TileLockByte];
    // Only the TileLocked bits change; the other bits of the byte stay as they were.
    b = locked ? uint8_t(b | TileLocked) : uint8_t(b & ~TileLocked);
    return 0;
}

int SetZoneFocus(MapView* view, int plane, int x, int y, int production) {
    if (!IsRealmPlane(plane)) return -1;
    PlaneScope scope(view, plane);
    if (!OnMap(x, y) || !IsZoneGenus(GetGenus(x, y))) return -1;
    // p is 1..255, so the research share 256 - p is also 1..255. Production 1 gives research 255,
    // and 128 gives 128.
    const int p = Clamp(production, 1, 255);
    TileRecord* t = TileAt(x, y);
    t->bytes[ZoneProductionShare] = uint8_t(p);
    t->bytes[ZoneRnDFactor] = uint8_t((256 - p) & 0xFF);
    return 0;
}

// ---------------------------------------------------------------- acceptance

int TrainingMinimum(int species) { return 50 - 10 * Clamp(species & ~1, 0, 4); }

int SetTrainingAcceptance(MapView* view, int plane, int x, int y, int percent) {
    if (!IsRealmPlane(plane)) return -1;
    PlaneScope scope(view, plane);
    if (!Holds(x, y, GenusTraining)) return -1;
    // Example: species 3 becomes 2 after & ~1, giving a minimum of 30 and a range of 30..80. The
    // top of any range is at most 100, so the value fits in bits 0-6.
    const int m = TrainingMinimum(GetSpecies(x, y));
    const int value = Clamp(percent, m, m + 50);
    uint8_t& b = TileAt(x, y)->bytes[TrainingEmpFactor];
    // Bit 7 is the inactive flag, which SetTrainingActive owns; keeping it lets the acceptance
    // change without switching the centre on or off.
    b = uint8_t((b & 0x80) | value);
    return value;
}

// Reads the current realm as it stands, with no PlaneScope, so the caller must have the right
// realm selected.
bool IsTrainingInactive(int x, int y) {
    return Holds(x, y, GenusTraining) && (TileAt(x, y)->bytes[TrainingEmpFactor] & 0x80) != 0;
}

int SetTrainingActive(MapView* view, int plane, int x, int y, bool active) {
    if (!IsRealmPlane(plane)) return -1;
    PlaneScope scope(view, plane);
    if (!Holds(x, y, GenusTraining)) return -1;
    uint8_t& b = TileAt(x, y)->bytes[TrainingEmpFactor];
    b = active ? uint8_t(b & 0x7F) : uint8_t(b | 0x80);
    return 0;
}

int SetDomeAcceptance(MapView* view, int plane, int x, int y, int percent) {
    if (!IsRealmPlane(plane)) return -1;
    PlaneScope scope(view, plane);
    if (!Holds(x, y, GenusDome)) return -1;
    const int value = Clamp(percent, 0, 100);
    TileAt(x, y)->bytes[DomeGrabFactor] = uint8_t(value);
    return value;
}

// ---------------------------------------------------------------- bank loans

LoanOffer BankLoanOffer(int species) {
    // The offer is taken before the count changes, so its rate of open + 1 is the count the realm
    // will have once this loan is taken.
    const uint32_t open = CurRealm->OpenLoans;
    return {RowCapacity(BankRows, BankRowCount, species), open + 1,
            open >= uint32_t(LoanLimit) ? int(ActionListsFull) : int(ActionAllowed)};
}

uint64_t LoanRisk(uint32_t amount, uint32_t rate) {
    const uint64_t soulRate = SoulRate == 0 ? 1 : SoulRate;
    // amount / 10 is truncated before the multiplication. Amount 1000, rate 3 and SoulRate 256
    // give 13 x 100 x 256 / 256 = 1300.
    return (uint64_t(rate) + 10) * (amount / 10) * 256 / soulRate;
}

ActionQuote BorrowQuery(MapView* view, int plane, int x, int y) {
    if (!IsRealmPlane(plane)) return {0, ActionNoRealm};
    PlaneScope scope(view, plane);
    if (!Holds(x, y, GenusBank)) return {0, ActionOffMap};
    // A bank holds at most one loan, so a non-zero loan field refuses a second one before the
    // realm's limit is checked.
    if (TileRead32(TileAt(x, y), BankLoanField) != 0) return {0, ActionNothingNew};
    const LoanOffer offer = BankLoanOffer(GetSpecies(x, y));
    return {0, offer.refusal, true};
}

int BorrowExecute(MapView* view, int plane, int x, int y) {
    if (BorrowQuery(view, plane, x, y).refusal != ActionAllowed) return -1;
    PlaneScope scope(view, plane);
    const LoanOffer offer = BankLoanOffer(GetSpecies(x, y));
    TileRecord* t = TileAt(x, y);
    ++CurRealm->OpenLoans;
    t->bytes[BankYearsField] = LoanYears;
    // The count has just been incremented, so the byte stored here equals offer.rate. That count
    // stays at or below LoanLimit, so it fits in the byte.
    t->bytes[BankRateField] = CurRealm->OpenLoans;
    TileWrite32(t, BankLoanField, offer.amount);
    // A loan is not the year's income: the treasury alone.
    Grant(offer.amount);
    StatusPanelDirty = 1;
    return 0;
}

ActionQuote RepayQuery(MapView* view, int plane, int x, int y) {
    if (!IsRealmPlane(plane)) return {0, ActionNoRealm};
    PlaneScope scope(view, plane);
    if (!Holds(x, y, GenusBank)) return {0, ActionOffMap};
    const uint32_t loan = TileRead32(TileAt(x, y), BankLoanField);
    if (loan == 0) return {0, ActionNothingNew};
    if (!CanAfford(loan)) return {loan, ActionTooDear};
    return {loan, ActionAllowed};
}

int RepayExecute(MapView* view, int plane, int x, int y) {
    const ActionQuote quote = RepayQuery(view, plane, x, y);
    if (quote.refusal != ActionAllowed) return -1;
    PlaneScope scope(view, plane);
    TileWrite32(TileAt(x, y), BankLoanField, 0);
    // A count of 0 with a loan standing (a damaged file) stays 0 instead of
    // wrapping to 255, which would refuse every later loan.
    if (CurRealm->OpenLoans != 0) --CurRealm->OpenLoans;
    // Charges the loan amount that the query read, which is the value the field held before it was
    // cleared above.
    Charge(quote.cost);
    StatusPanelDirty = 1;
    return 0;
}

// ---------------------------------------------------------------- upgrades

UpgradeOffer UpgradeOfferFor(int genus, int species) {
    const Chain* c = ChainOf(genus);
    if (c == nullptr) return {false, 0, 0, 1};
    const int next = species + c->step;
    // Example: a topia of species 6 has next 8, which reaches bound 8, so the upgrade is not
    // possible and the side defaults to 1.
    if (next >= c->bound) return {false, next, 0, 1};
    const uint32_t nextCost = RowCost(c->rows, c->rowCount, RowOf(*c, next));
    const uint32_t cost = RowCost(c->rows, c->rowCount, RowOf(*c, species));
    // Computed in 64 bits so that 2 x nextCost cannot wrap. With next cost 1000 and current cost
    // 600, the price is (2000 - 600) / 2 = 700.
    const uint32_t price = uint32_t((2 * uint64_t(nextCost) - cost) / 2);
    return {true, next, price, RowSide(c->rows, c->rowCount, RowOf(*c, next))};
}

bool FindUpgradePlacement(int x, int y, int genus, int newSide, int* nx, int* ny) {
    const int n = StructureSize(x, y);
    // When the side does not change, the structure is rebuilt on its own owner tile with no free
    // cells needed.
    if (newSide == n) {
        *nx = x, *ny = y;
        return true;
    }
    const bool port = genus == GenusPort;
    // (owner dx, dy; row y offset from y - n; column x offset from x).
    struct Try {
        int ox, oy, rowX, rowY, colX;
    };
    // The footprint checked here spans columns x..x+n-1 and rows y-n+1..y. Each try tests one row
    // of n+1 cells and one column of n cells at a corner, and moves the owner to match. For n = 2,
    // the first try tests row y-2 over x..x+2 and column x+2, keeping (x, y).
    const Try tries[4] = {
        {0, 0, 0, -n, n},
        {-1, 0, -1, -n, -1},
        {-1, 1, -1, 1, -1},
        {0, 1, 0, 1, n},
    };
    for (const Try& t : tries) {
        bool free = true;
        for (int i = 0; i <= n && free; ++i) free = FreeForUpgrade(x + t.rowX + i, y + t.rowY, port);
        for (int j = 0; j < n && free; ++j) free = FreeForUpgrade(x + t.colX, y - n + 1 + j, port);
        if (!free) continue;
        *nx = x + t.ox, *ny = y + t.oy;
        return true;
    }
    return false;
}

ActionQuote UpgradeQuery(MapView* view, int plane, int x, int y) {
    if (!IsRealmPlane(plane)) return {0, ActionNoRealm};
    PlaneScope scope(view, plane);
    if (!OnMap(x, y)) return {0, ActionOffMap};
    const int genus = GetGenus(x, y);
    const UpgradeOffer offer = UpgradeOfferFor(genus, GetSpecies(x, y));
    if (!offer.possible) return {0, ActionNothingNew};
    if (!CanAfford(offer.cost)) return {offer.cost, ActionTooDear};
    // A bank holding a loan cannot be upgraded. This is checked after the price, so the quote
    // still carries the cost.
    if (genus == GenusBank && TileRead32(TileAt(x, y), BankLoanField) != 0) return {offer.cost, ActionRealmRule};
    int nx = 0, ny = 0;
    if (!FindUpgradePlacement(x, y, genus, offer.side, &nx, &ny)) return {offer.cost, ActionUnbuildable};
    return {offer.cost, ActionAllowed, true};
}

int UpgradeExecute(Window* window, MapView* view, int plane, int x, int y) {
    const ActionQuote quote = UpgradeQuery(view, plane, x, y);
    if (quote.refusal != ActionAllowed) return -1;
    PlaneScope scope(view, plane);
    const int genus = GetGenus(x, y), species = GetSpecies(x, y), side = StructureSize(x, y);
    const UpgradeOffer offer = UpgradeOfferFor(genus, species);
    int nx = x, ny = y;
    FindUpgradePlacement(x, y, genus, offer.side, &nx, &ny);
    // A karma station is placed by its row (its type), not its species.
    const int next = genus == GenusKStation ? (offer.next - 4) / 2 : offer.next;
    const int old = genus == GenusKStation ? (species - 4) / 2 : species;
    DestroyStructureAt(window, view, x, y, 0, DemolishAskNothing);
    // If demolition left a structure of the same genus on the tile, nothing is built and nothing
    // is charged.
    if (Holds(x, y, genus)) return -1;   // it stayed: nothing changed
    if (StructureQuery(view, genus, next, offer.side, nx, ny, true).refusal != ActionAllowed ||
        !BuildStructure(window, view, genus, next, offer.side, nx, ny, true, true)) {
        // The old level is rebuilt with its old side on its old owner tile. Nothing is charged,
        // because Charge comes only after the new level is built.
        BuildStructure(window, view, genus, old, side, x, y, true, true);
        return -1;
    }
    Charge(quote.cost);
    StatusPanelDirty = 1;
    return 0;
}
