// What a player action's query answers before anything changes: the price
// the execution will charge and whether (and why) it is refused. Every
// action of the tools has a query and an execution; the execution charges
// through the accounts exactly the price its query gave.
#pragma once

#include <cstdint>

enum ActionRefusal : int {
    ActionAllowed = 0,
    ActionNoRealm,        // the current plane is not Hell or Heaven
    ActionOffMap,         // a tile of the action lies off the map
    ActionUnbuildable,    // the ground does not take it
    ActionTooDear,        // the treasury cannot pay
    ActionBadEnd,         // a track line's end or elbow cannot hold an anchor
    ActionNothingNew,     // nothing would change
    ActionSpent,          // the money keys have paid their last
    ActionRealmRule,      // the realm's rules forbid it
    ActionListsFull,      // the realm's lists have no room
    ActionStays,          // the structure may not be removed (or only by force)
};

struct ActionQuote {
    uint32_t cost;       // what the execution charges
    int refusal;         // ActionAllowed or why not
    bool asks = false;   // the execution asks the player first, who may say no
};
