/*
 * Prices and carries out zoning a rectangle of the current realm with one lot kind. ZonableTiles
 * is a preview count: it puts the corners in order itself and ignores money. ZoneQuery expects x1
 * <= x2 and y1 <= y2 and adds up the price tile by tile until the treasury stops paying.
 * ZoneExecute uses the same rectangle and leaves each tile's outcome to BuildStructure.
 */
#include "sim/actions/zoning.h"

#include "sim/numbers/accounts.h"
#include "sim/structures/build_structure.h"
#include "sim/world/world_model.h"
#include "sim/zones/zone_growth.h"

namespace {

// True when the tile already holds this exact lot of this genus, so zoning it again would change
// nothing.
bool IsThisLot(int x, int y, int genus, int lot) { return GetGenus(x, y) == genus && GetSpecies(x, y) == lot; }

}  // namespace

int RealmZoneGenus() { return CurPlane == PlaneHell ? GenusHellZone : GenusHeavenZone; }

int ZonableTiles(int x1, int y1, int x2, int y2, int lot) {
    // Callers may pass the corners in any order here; ZoneQuery and ZoneExecute do not swap them.
    const int left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    const int top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    const int genus = RealmZoneGenus();
    int n = 0;
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (OnMap(x, y) && IsRegionBuildable(x, y, 1) && !IsThisLot(x, y, genus, lot)) ++n;
        }
    }
    return n;
}

ActionQuote ZoneQuery(int x1, int y1, int x2, int y2, int lot) {
    if (!IsRealmPlane(CurPlane)) return {0, ActionNoRealm};
    const int genus = RealmZoneGenus();
    // A lot that is not empty costs nothing once laid.
    const uint32_t price = IsEmptyLot(lot) ? PlacementCost(genus, lot) : 0;
    uint32_t cost = 0;
    int zoned = 0;
    bool unpaid = false;
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            if (!OnMap(x, y) || IsThisLot(x, y, genus, lot) || !IsRegionBuildable(x, y, 1)) continue;
            const uint32_t asked = PlacementCost(genus, lot);
            // The check uses the running total plus this tile's placement cost, even when `price`
            // is 0. With 2500 per tile, the third tile asks CanAfford(7500). A tile that fails is
            // skipped, and later cheaper tiles are still tried.
            if (asked >= 1 && !CanAfford(uint64_t(cost) + asked)) {
                unpaid = true;
                continue;
            }
            cost += price;
            ++zoned;
        }
    }
    // An empty result is TooDear only when at least one tile was skipped for money, and NothingNew
    // otherwise.
    if (zoned == 0) return {0, unpaid ? ActionTooDear : ActionNothingNew};
    return {cost, ActionAllowed};
}

int ZoneExecute(Window* window, MapView* view, int x1, int y1, int x2, int y2, int lot) {
    const int genus = RealmZoneGenus();
    int zoned = 0;
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            if (IsThisLot(x, y, genus, lot)) continue;
            // A tile is counted only when BuildStructure reports success.
            if (BuildStructure(window, view, genus, lot, 1, x, y, false, false)) ++zoned;
        }
    }
    return zoned;
}
