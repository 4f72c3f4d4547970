/*
 * MoneyKeysExecute pays only when MoneyKeysQuery allows it, and MoneyKeyCredits does two jobs: it
 * counts the payouts, and at -1 it marks the allowance as spent. The payout that brings the count
 * to MoneyKeyCreditsAllowed sets it to -1 and returns 1. The caller then spawns the monster
 * through SendMoneyMonster.
 */
#include "sim/actions/money_keys.h"

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/numbers/accounts.h"
#include "sim/seams/seams.h"
#include "sim/world/tool_credits.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"

namespace {

enum { MonsterFrame = 2, MonsterDelay = 2, MonsterSide = 4, MonsterPriority = 90 };
enum { MonsterMinX = 1, MonsterMaxX = 96, MonsterMinY = 4, MonsterMaxY = 99 };

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

ActionQuote MoneyKeysQuery() { return {0, MoneyKeyCredits < 0 ? ActionSpent : ActionAllowed}; }

int MoneyKeysExecute() {
    if (MoneyKeysQuery().refusal != ActionAllowed) return -1;
    Grant(MoneyKeyCredit);
    SimAudio.playSound(MoneyKeySound, 2);
    StatusPanelDirty = 1;
    // The pre-increment counts this payout before the comparison, so the last allowed payout both
    // pays and falls through to the monster's box.
    if (++MoneyKeyCredits < MoneyKeyCreditsAllowed) return 0;
    MoneyKeyCredits = -1;
    SimDialogs.messageBox("Easy money...",
                          "Something big and hungry smelled all that free cash, and it has come to collect!",
                          "&Uh oh!", SimBoxTimeoutMs);
    return 1;
}

void SendMoneyMonster(int plane, int x, int y) {
    // Any plane other than the two realms falls back to Heaven, and the spawn point is clamped
    // into the monster's box.
    if (plane != PlaneHell && plane != PlaneHeaven) plane = PlaneHeaven;
    MvSpawnActor(Clamp(x, MonsterMinX, MonsterMaxX), Clamp(y, MonsterMinY, MonsterMaxY), ActorMonster, MonsterFrame,
                 1, 0, MonsterDelay, MonsterSide, plane, MonsterStomps, -1, MonsterPriority, 1);
}
