// The player's divine influence on one sector of the planet: an inspired
// artist (sin and virtue), famous person (tenets) or scientist (technology)
// recorded in the planet's influence lists, paid from the treasury. The
// planet window's influence panel gathers the settings; this action checks
// and records them. The price is the action's own rule: the query gives it
// (the panel shows it), and the execution charges exactly that price
// through the accounts; the request carries no price of the caller's.
#pragma once

#include <cstdint>

enum : uint32_t { WieldSound = 65622 };
// The price of one step of amount: per sin/virtue step off the middle and
// per tenet group (Pennies), and the technology rule's factor.
enum : uint32_t { WieldSinPennies = 3125, WieldTechPennies = 16500 };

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

// The four tenet groups (AAAA/NAAA, the four fates, RALF/ZUR, SUSA/SUMA):
// a tenet wield costs one price per group with a button pressed.
extern const uint16_t WieldTenetGroups[4];
enum { WieldFatesGroup = 1 };

struct WieldRequest {
    int panel = WieldNone;
    int x = 0, y = 0;            // the sector
    uint16_t amount = 0;         // InfluenceAmount, 0..127
    uint8_t sinSteps[7] = {1, 1, 1, 1, 1, 1, 1};   // by SinKind: 0 virtue, 1 neither, 2 sin
    uint16_t tenetButtons = 0;   // pressed tenet buttons
};

struct WieldQuote {
    int refusal;
    uint32_t cost;      // the price, whatever the refusal (it does not depend on the sector)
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

// The price of the request's settings: sin/virtue 3125 x amount per step
// off the middle; tenets 3125 x amount per group with a button pressed;
// technology (amount / 16 + 1) x (highest level + 1) x amount x 16500;
// nothing for an amount of 0, no panel or a step out of range.
uint32_t WieldInfluencePrice(const WieldRequest& request);
// Prices the request and checks it in its panel's order; changes nothing.
WieldQuote WieldInfluenceQuery(const WieldRequest& request);
// Records the influence, charges the query's price, marks the control panel's status
// for redraw and plays WieldSound (mode 2); returns the refusal of the
// query (WieldAllowed when recorded), and changes nothing when refused.
int WieldInfluenceExecute(const WieldRequest& request);
