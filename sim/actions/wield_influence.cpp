/*
 * Wielding an influence places one planet sector's entry in the sin, tenet or technology list.
 * WieldInfluencePrice prices the request from the amount and the pressed steps or buttons.
 * WieldInfluenceQuery adds the sector and list checks and returns the first refusal that applies.
 * WieldInfluenceExecute appends the entry, charges and plays the sound only when the query allows
 * it, so the query's list-room check keeps every append inside its array.
 */
#include "sim/actions/wield_influence.h"

#include "sim/numbers/accounts.h"
#include "sim/numbers/numbers.h"
#include "sim/planet/influences.h"
#include "sim/planet/planet_sector.h"
#include "sim/seams/seams.h"
#include "sim/year/scheduler.h"

namespace {

bool OnPlanet(int x, int y) { return x >= 0 && x < PlanetColumns && y >= 0 && y < PlanetRows; }

// A count above the list size is read as the full list, so the scan stays inside the array.
int ListCount(uint8_t count) { return count <= InfluenceListSize ? count : InfluenceListSize; }

template <typename Entry>
bool HasEntryAt(const Entry* list, uint8_t count, int x, int y) {
    for (int i = 0; i < ListCount(count); ++i) {
        if (list[i].x == x && list[i].y == y) return true;
    }
    return false;
}

int SinOrTenetRefusal(uint32_t cost, uint8_t count, bool present) {
    if (!CanAfford(cost)) return WieldTooDear;
    if (count >= InfluenceListSize) return WieldListFull;
    if (present) return WieldStillActive;
    return WieldAllowed;
}

}  // namespace

// Each group is one set of related tenet buttons; the tenet price counts the groups with any
// button pressed, not the buttons themselves.
const uint16_t WieldTenetGroups[4] = {
    WieldAaaa | WieldNaaa,
    WieldOcra | WieldHaha | WieldOpra | WieldHoho,
    WieldRalf | WieldZur,
    WieldSusa | WieldSuma,
};

uint8_t TechInfluenceStrength(uint16_t amount) { return uint8_t(ScaleClamped(amount, 81, 160)); }

void SinWieldChanges(const uint8_t steps[7], uint16_t amount, int16_t out[7]) {
    // Step 0 adds the amount, step 1 leaves the sin unchanged and step 2 subtracts it. With amount
    // 10, steps 0, 1 and 2 give 10, 0 and -10.
    for (int k = 0; k < 7; ++k) out[k] = int16_t(-(int(steps[k]) - 1) * int(amount));
}

void TenetWieldChanges(uint16_t b, uint16_t amount, int16_t out[9]) {
    const int16_t a = int16_t(amount);
    const auto on = [b](uint16_t bit) { return (b & bit) != 0; };
    for (int i = 0; i < 9; ++i) out[i] = 0;
    // When both buttons of a pair are on, the first tested wins: Aaaa over Naaa, Ralf over Zur,
    // Susa over Suma.
    out[TenetAaaa] = on(WieldAaaa) ? a : on(WieldNaaa) ? int16_t(-a) : int16_t(0);
    out[TenetHahaShare] = on(WieldHaha) ? a : 0;
    out[TenetHohoShare] = on(WieldHoho) ? a : 0;
    out[TenetOpraShare] = on(WieldOpra) ? a : 0;
    out[TenetOcraShare] = on(WieldOcra) ? a : 0;
    if (on(WieldRalf)) {
        out[TenetRalf] = a, out[TenetZur] = int16_t(-a);
    } else if (on(WieldZur)) {
        out[TenetZur] = a, out[TenetRalf] = int16_t(-a);
    }
    if (on(WieldSusa)) {
        out[TenetSusa] = a, out[TenetSuma] = int16_t(-a);
    } else if (on(WieldSuma)) {
        out[TenetSuma] = a, out[TenetSusa] = int16_t(-a);
    }
}

uint32_t WieldInfluencePrice(const WieldRequest& r) {
    const uint32_t a = r.amount;
    // A price of 0 makes the query return WieldNothing, so an amount of 0, an amount above 127 or
    // a bad step is refused there.
    if (a == 0 || a > 127) return 0;
    switch (r.panel) {
    case WieldSinVirtue: {
        uint32_t steps = 0;
        for (uint8_t step : r.sinSteps) {
            if (step > 2) return 0;
            steps += step == 1 ? 0 : 1;
        }
        return steps * a * WieldSinPennies;
    }
    case WieldTenets: {
        uint32_t groups = 0;
        for (uint16_t g : WieldTenetGroups) groups += (r.tenetButtons & g) != 0 ? 1 : 0;
        return groups * a * WieldSinPennies;
    }
    case WieldTechnology: {
        // At most 8 x 15 x 127 x 16,500: far inside 32 bits.
        const uint32_t top = HighestTechLevel < TechTop ? HighestTechLevel : uint32_t(TechTop);
        // Example: amount 40 with a top level of 5 gives (2 + 1) x 6 x 40 = 720 times
        // WieldTechPennies.
        return (a / 16 + 1) * (top + 1) * a * WieldTechPennies;
    }
    default: return 0;
    }
}

WieldQuote WieldInfluenceQuery(const WieldRequest& r) {
    WieldQuote q = {WieldNothing, WieldInfluencePrice(r), 0};
    if (!OnPlanet(r.x, r.y) || r.amount > 127) return q;
    const PlanetSector& sector = PlanetSectors[r.x][r.y];
    // An empty sector or a zero price keeps the WieldNothing refusal the quote was built with.
    if (sector.population == 0 || q.cost == 0) return q;
    switch (r.panel) {
    case WieldSinVirtue:
        q.refusal = SinOrTenetRefusal(q.cost, SinInfluenceCount, HasEntryAt(SinInfluence, SinInfluenceCount, r.x, r.y));
        break;
    case WieldTenets:
        q.refusal =
            SinOrTenetRefusal(q.cost, TenetInfluenceCount, HasEntryAt(TenetInfluence, TenetInfluenceCount, r.x, r.y));
        break;
    case WieldTechnology:
        // The level first, then the room, then the Pennies.
        q.strength = TechInfluenceStrength(r.amount);
        if (sector.tech >= TechTop) {
            q.refusal = WieldPinnacle;
        } else if (TechInfluenceCount >= InfluenceListSize) {
            q.refusal = WieldListFull;
        } else if (!CanAfford(q.cost)) {
            q.refusal = WieldTooDear;
        } else if (HasEntryAt(TechInfluence, TechInfluenceCount, r.x, r.y)) {
            q.refusal = WieldStillActive;
        } else {
            q.refusal = WieldAllowed;
        }
        break;
    default: break;
    }
    return q;
}

int WieldInfluenceExecute(const WieldRequest& r) {
    const WieldQuote q = WieldInfluenceQuery(r);
    if (q.refusal != WieldAllowed) return q.refusal;
    switch (r.panel) {
    case WieldSinVirtue: {
        SinInfluenceEntry& e = SinInfluence[SinInfluenceCount++];
        e.x = r.x, e.y = r.y;
        SinWieldChanges(r.sinSteps, r.amount, e.strength);
        break;
    }
    case WieldTenets: {
        TenetInfluenceEntry& e = TenetInfluence[TenetInfluenceCount++];
        e.x = r.x, e.y = r.y;
        TenetWieldChanges(r.tenetButtons, r.amount, e.strength);
        break;
    }
    // Only the technology panel reaches this branch, because the query leaves any other panel at
    // WieldNothing and the function returns above.
    default: {
        TechInfluenceEntry& e = TechInfluence[TechInfluenceCount++];
        e.x = r.x, e.y = r.y;
        // The entry's size starts at the same value as its strength.
        e.strength = e.size = q.strength;
        break;
    }
    }
    Charge(q.cost);
    StatusPanelDirty = 1;
    SimAudio.playSound(WieldSound, 2);
    return WieldAllowed;
}
