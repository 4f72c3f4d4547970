// The player's divine influence on one sector of the planet: an inspired
// artist (sin and virtue), famous person (tenets) or scientist (technology)
// recorded in the planet's influence lists, paid from the treasury. The
// planet window's influence panel gathers the settings; this action checks
// and records them. The query changes nothing; the execution charges
// exactly the cost the request carries, through the accounts.
#pragma once

#include <cstdint>

enum : uint32_t { WieldSound = 65622 };

// The influence panel that asks (the window's InfluencePanel numbers).
enum WieldPanel { WieldNone = 0, WieldSinVirtue = 1, WieldTenets = 2, WieldTechnology = 3 };

// Why a wield is refused, in the order each panel checks.
enum WieldRefusal {
    WieldAllowed = 0,
    WieldNothing,        // an uninhabited sector or a cost of 0: nothing happens, no box
    WieldTooDear,        // the treasury is below the cost
    WieldListFull,       // 64 influences of this kind are active
    WieldStillActive,    // this sector's influence of this kind has not faded yet
    WieldPinnacle,       // technology: the sector is at the highest level
};

// The ten tenet buttons as bits, by button 1060 + bit.
enum : uint16_t {
    WieldAaaa = 1 << 0, WieldNaaa = 1 << 1, WieldOcra = 1 << 2, WieldHaha = 1 << 3, WieldOpra = 1 << 4,
    WieldHoho = 1 << 5, WieldSusa = 1 << 6, WieldRalf = 1 << 7, WieldSuma = 1 << 8, WieldZur = 1 << 9,
};

struct WieldRequest {
    int panel = WieldNone;
    int x = 0, y = 0;            // the sector
    uint16_t amount = 0;         // InfluenceAmount, 0..127
    uint32_t cost = 0;           // InfluenceCostPennies
    uint8_t sinSteps[7] = {1, 1, 1, 1, 1, 1, 1};   // by SinKind: 0 virtue, 1 neither, 2 sin
    uint16_t tenetButtons = 0;   // pressed tenet buttons
};

struct WieldQuote {
    int refusal;
    uint32_t cost;
    uint8_t strength;   // technology: the strength the entry starts with
};

// The technology strength of an amount: amount x 160 / 81 to the nearest
// integer, at most 160.
uint8_t TechInfluenceStrength(uint16_t amount);
// The changes a tenet wield records, in the list's order (AAAA, HAHA, HOHO,
// OPRA, OCRA, ZUR, RALF, SUMA, SUSA).
void TenetWieldChanges(uint16_t buttons, uint16_t amount, int16_t out[9]);
// The changes a sin/virtue wield records by SinKind: +amount for a step
// towards the virtue, -amount towards the sin.
void SinWieldChanges(const uint8_t steps[7], uint16_t amount, int16_t out[7]);

// Checks the request in its panel's order; changes nothing.
WieldQuote WieldInfluenceQuery(const WieldRequest& request);
// Records the influence, charges its cost, marks the control panel's status
// for redraw and plays WieldSound (mode 2); returns the refusal of the
// query (WieldAllowed when recorded), and changes nothing when refused.
int WieldInfluenceExecute(const WieldRequest& request);
