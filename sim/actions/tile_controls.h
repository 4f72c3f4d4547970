// What the Microview's THINGS YOU CAN CHANGE page does to one structure: a
// zone's lock and funding focus, a training centre's or dome's acceptance
// and a training centre's on/off bit, a bank's loan, and the upgrade of a
// structure one level along its chain. Each routine works on the structure
// owned by (x, y) of realm `plane`, selects that realm for its work and the
// caller's plane again before it returns, and refuses (-1, nothing changed)
// when the tile does not hold the genus it acts on. Money moves only through
// the accounts; structures only through BuildStructure and DestroyStructureAt.
#pragma once

#include <cstdint>

#include "sim/actions/action_quote.h"

struct Window;
struct MapView;

// ---------------------------------------------------------------- zones

// Bit 7 of TileLockByte: the zone keeps its current form.
int SetZoneLock(MapView* view, int plane, int x, int y, bool locked);
// The production share (ZoneProductionShare) and the research share
// (ZoneRnDFactor) from one knob: production 1..255, research =
// (256 - production) mod 256.
int SetZoneFocus(MapView* view, int plane, int x, int y, int production);

// ---------------------------------------------------------------- acceptance

// The lowest percentage a training centre of `species` accepts: 50 for
// species 0 and 1, 30 for 2 and 3, 10 for 4 and 5 (the highest is 50 more).
int TrainingMinimum(int species);
// A training centre's acceptance kept within its range; its inactive bit
// (7) stays. Returns the value stored (bits 0-6), -1 when refused.
int SetTrainingAcceptance(MapView* view, int plane, int x, int y, int percent);
// Bit 7 of a training centre's byte 13 on the current realm: switched off.
bool IsTrainingInactive(int x, int y);
// Clears (active) or sets (inactive) a training centre's bit 7.
int SetTrainingActive(MapView* view, int plane, int x, int y, bool active);
// An Omnibolge's or Love Dome's acceptance, kept within 0..100; returns it.
int SetDomeAcceptance(MapView* view, int plane, int x, int y, int percent);

// ---------------------------------------------------------------- bank loans

enum : int { BankLoanField = 1, BankYearsField = 5, BankRateField = 6 };
enum : int { LoanLimit = 20, LoanYears = 100 };

// What a bank without a loan offers in the current realm: the amount (its
// row's capacity), the yearly rate in tenths of a percent (open loans + 1),
// refused (ActionListsFull) at LoanLimit or more open loans.
struct LoanOffer {
    uint32_t amount;
    uint32_t rate;
    int refusal;
};
LoanOffer BankLoanOffer(int species);
// A loan with its interest in SOULs: (rate + 10) x (amount / 10) x 256 /
// SoulRate, exact in 64 bits; a SoulRate of 0 counts as 1.
uint64_t LoanRisk(uint32_t amount, uint32_t rate);

// Borrowing grants the offer; refused while the bank holds a loan or the
// realm has LoanLimit open loans. Repaying charges the whole loan; refused
// (ActionTooDear) when the treasury cannot pay it.
ActionQuote BorrowQuery(MapView* view, int plane, int x, int y);
int BorrowExecute(MapView* view, int plane, int x, int y);
ActionQuote RepayQuery(MapView* view, int plane, int x, int y);
int RepayExecute(MapView* view, int plane, int x, int y);

// ---------------------------------------------------------------- upgrades

// The next level of a structure (genus 7, 8, 9, 13, 17, 19, 30 of
// `species`): its species, price ((2 x next row's cost - this row's cost) /
// 2) and footprint side; `possible` false at the top of the chain or for a
// genus without one.
struct UpgradeOffer {
    bool possible;
    int next;
    uint32_t cost;
    int side;
};
UpgradeOffer UpgradeOfferFor(int genus, int species);
// Where the upgraded structure of (x, y) in the current realm would stand:
// the same owner tile when its side does not change, else the first of four
// placements whose new row and column are undeveloped land (a port also
// takes water but no cell on the map's border). False when none fits.
bool FindUpgradePlacement(int x, int y, int genus, int newSide, int* nx, int* ny);
// The upgrade's price and why it is refused: ActionNothingNew (no next
// level), ActionTooDear, ActionRealmRule (a bank with a loan),
// ActionUnbuildable (no room). The execution asks nothing: the Microview
// confirms first.
ActionQuote UpgradeQuery(MapView* view, int plane, int x, int y);
// Removes the structure and builds the next level in its place, then
// charges the quoted price; when the new level cannot be built the old one
// is put back free and nothing is charged (-1).
int UpgradeExecute(Window* window, MapView* view, int plane, int x, int y);
