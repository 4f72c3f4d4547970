/*
 * Applies a Macromanager setting to every zone tile of the chosen categories in Hell and Heaven.
 * Pass counts and prices the matching tiles, and changes them when asked to. The query runs Pass
 * without changes, and refuses when the cost is 0 or the treasury cannot pay. The execution checks
 * the query, runs Pass with changes, plays the sound, charges the total and refreshes the views.
 */
#include "sim/actions/macro_apply.h"

#include "sim/actions/action_quote.h"
#include "sim/numbers/accounts.h"
#include "sim/numbers/numbers.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

namespace {

// Species fall into categories of 13 each, and each realm has 8 categories.
enum { CategoriesPerRealm = 8, SpeciesPerKind = 13 };

struct RealmPass {
    int plane;
    int genus;
    int shift;   // the realm's byte of the category mask
};
// Hell's categories are the low byte of the mask and Heaven's are the next byte.
const RealmPass kPasses[] = {{PlaneHell, GenusHellZone, 0}, {PlaneHeaven, GenusHeavenZone, 8}};

// Automatic balance takes precedence over manual balance. An automatic balance sets research from
// the building's permanent share of its population and production to the remainder up to 255. A
// building with no one in it gets 128 and 128.
void Balance(TileRecord* t, int x, int y, const MacroSetting& s) {
    if (s.autoBalance) {
        const uint32_t perm = GetBuildingPermPop(x, y), all = GetBuildingPop(x, y);
        // An empty building is balanced half and half.
        const uint8_t research = all == 0 ? 128 : uint8_t(ScaleClamped(perm, all, 255));
        t->bytes[ZoneRnDFactor] = research;
        t->bytes[ZoneProductionShare] = all == 0 ? 128 : uint8_t(255 - research);
    } else if (s.manualBalance) {
        // Research + production = 255 here, where the Microview's slider
        // makes 256: a stored world may hold either, so each keeps its own.
        t->bytes[ZoneProductionShare] = s.focus;
        t->bytes[ZoneRnDFactor] = uint8_t(255 - s.focus);
    }
    // Lock is applied before unlock, so a setting with both leaves the tile unlocked.
    if (s.lock) t->bytes[TileLockByte] |= TileLocked;
    if (s.unlock) t->bytes[TileLockByte] &= uint8_t(~TileLocked);
}

// The count and, with apply, the change; the price in 64 bits.
MacroQuote Pass(MapView* view, const MacroSetting& s, bool apply) {
    MacroQuote q = {0, 0, ActionAllowed};
    // Every matching tile costs the same, so the total is the tile count times this price.
    const uint64_t price = MacroTilePrice(s, SoulRate);
    for (const RealmPass& realm : kPasses) {
        const uint32_t bits = (s.categories >> realm.shift) & 0xFFu;
        if (bits == 0) continue;
        // The scope selects this realm's plane in the view for the walk.
        PlaneScope scope(view, realm.plane);
        for (int x = 0; x < MapSize; ++x) {
            for (int y = 0; y < MapSize; ++y) {
                if (GetGenus(x, y) != realm.genus) continue;
                if ((bits & (1u << MacroCategoryOf(GetSpecies(x, y)))) == 0) continue;
                ++q.tiles;
                q.cost += price;
                if (apply) Balance(TileAt(x, y), x, y, s);
            }
        }
    }
    return q;
}

}  // namespace

// For example, species 27 falls in category 2. Every species from 91 up falls in category 7, the
// last one.
int MacroCategoryOf(int species) {
    const int k = species / SpeciesPerKind;
    return k >= CategoriesPerRealm - 1 ? CategoriesPerRealm - 1 : k;
}

// For example, a manual balance with a lock at a rate of 10 costs 11 a tile. Lock or unlock alone
// costs 1 a tile. A setting with nothing in it costs 0.
uint64_t MacroTilePrice(const MacroSetting& s, uint32_t rate) {
    uint64_t price = 0;
    if (s.autoBalance) {
        price = uint64_t(MacroAutoRate) * rate;
    } else if (s.manualBalance) {
        price = rate;
    }
    if (s.lock || s.unlock) price += 1;
    return price;
}

MacroQuote MacroApplyQuery(MapView* view, const MacroSetting& s) {
    MacroQuote q = Pass(view, s, false);
    // A cost of 0 comes from an empty setting, or from a mask that matches no tile.
    if (q.cost == 0) {
        q.refusal = ActionNothingNew;
    } else if (!CanAfford(q.cost)) {
        q.refusal = ActionTooDear;
    }
    return q;
}

int MacroApplyExecute(MapView* view, const MacroSetting& s) {
    // The query is run again so that the execution refuses under the same rules. It returns -1
    // when refused, and otherwise the number of tiles changed.
    const MacroQuote quote = MacroApplyQuery(view, s);
    if (quote.refusal != ActionAllowed) return -1;
    const MacroQuote done = Pass(view, s, true);
    SimAudio.playSound(MacroSound, 2);
    // The treasury moves a 32-bit step at a time; the query made sure it
    // holds the whole price.
    for (uint64_t left = done.cost; left != 0;) {
        // For example, a total of 0x1_0000_0005 is charged as 0xFFFFFFFF and then 6.
        const uint32_t step = left > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(left);
        Charge(step);
        left -= step;
    }
    SimWindows.refreshViewsAfterLoad();
    StatusPanelDirty = 1;
    SimWindows.microviewRefresh(view);
    return int(done.tiles);
}
