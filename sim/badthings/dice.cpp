// The Paradise Pair of Dice: a thrower walks along Heaven's top edge and
// throws two dice that thunder across Heaven, wrecking what they roll over,
// and play a game of craps: 2 or 12 end it at any roll; on the come-out roll
// 3, 7 and 11 throw again and anything else sets the point; with a point
// set 3, 7 and 11 end it, and making the point starts a new come-out.
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_support.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/badthings/bad_thing_actors.h"
#include "sim/badthings/bad_things.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/structures/special_hit.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/world/zone_catalogue.h"

namespace {

// DieSide and ThrowerSide tell the two dice from the thrower among ActorDice actors. LandedWait is
// the step delay of a landed die and of a waiting thrower.
enum { DieSide = 2, ThrowerSide = 5, DicePriority = 30, DiceRolls = 15, LandedWait = 24, ThrowerPause = 7 };
enum { DiceBounceReach = 15, DiceSpareReach = 13, DieAwayBase = 124, ThrowerAwayBase = 120 };

int Abs(int v) { return v < 0 ? -v : v; }
int SignOf(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Totals that throw again on the come-out roll and end the game once a point is set.
bool IsNatural(int total) { return total == 3 || total == 7 || total == 11; }

// Does nothing unless the slot still holds a thrower.
void ThrowerReady() {
    const int t = BadThingActors.DiceThrower;
    if (!IsDiceThrower(t)) return;
    Actors[t].nextFrame = ThrowerWave;
    Actors[t].delay = Actors[t].countdown = 1;
}

// The game is over: the thrower leaves and the Bad Thing ends.
void GameOver() {
    // A phase of 0 and a point of -1 carry nothing into a later game; ThrowDice turns the -1 into
    // 0.
    BadThingActors.DicePhase = 0;
    BadThingActors.DicePoint = -1;
    const int t = BadThingActors.DiceThrower;
    if (IsDiceThrower(t)) {
        Actors[t].delay = Actors[t].countdown = 1;
        SendActorAway(t, ThrowerAwayBase);
    }
    // The thrower is counted out even when its slot no longer holds one.
    --RoamingActors;
    BadThingActors.DiceThrower = 0;
    EndBadThing(BadThingDice);
}

// Both dice have landed and this one resolves the roll.
void Resolve() {
    BadThingActorsState& d = BadThingActors;
    const int total = d.DiceTotal;
    if (total == 2 || total == 12) {
        GameOver();
        return;
    }
    // A point of 0 means the come-out roll: a natural throws again, and any other total (4, 5, 6,
    // 8, 9, 10) becomes the point.
    if (d.DicePoint == 0) {
        if (!IsNatural(total)) d.DicePoint = static_cast<int8_t>(total);
    } else if (IsNatural(total)) {
        GameOver();
        return;
    } else if (total == d.DicePoint) {
        // A made point returns to -1, which the next ThrowDice turns into 0 for a new come-out.
        d.DicePoint = -1;
    }
    // For the next throw, the thrower waves and walks to a new spot.
    d.DicePhase = 0;
    ThrowerReady();
    DiceThrowerMove();
}

void RollingDie(int slot) {
    Actor& a = Actors[slot];
    const int f = a.shownFrame;
    SimAudio.playSound(SoundDiceRoll, 2);
    const int dx0 = a.dx, dy0 = a.dy;
    // Bouncing off the repeller reverses both axes before the edge tests.
    if (SpecialWithin(DiceRepeller, a.x, a.y, DiceBounceReach)) {
        SimAudio.playSound(SoundBounceOff, 1);
        a.dx = static_cast<int8_t>(-a.dx);
        a.dy = static_cast<int8_t>(-a.dy);
        MarkSpecialHit(DiceRepeller);
    }
    const int dx1 = a.dx, dy1 = a.dy;
    // The edges at 1 and 98 reflect each axis on its own.
    if (a.x + a.dx > 98 || a.x + a.dx < 1) a.dx = static_cast<int8_t>(-a.dx);
    if (a.y + a.dy > 98 || a.y + a.dy < 1) a.dy = static_cast<int8_t>(-a.dy);
    if (a.state > 0) --a.state;
    // The damaged line starts at the position less the old velocity and runs along the velocity
    // after the repeller bounce, but before the edge flip.
    DicePathDamage(a.x - dx0, a.y - dy0, dx1, dy1);
    if (a.state == 0) {
        // The last roll shows a random face, which moves the die into DiceStep's landed branch.
        a.nextFrame = static_cast<uint8_t>(RandomRange(DiceFirstFace, DiceFirstFace + 5));
    } else {
        // Rolling frames cycle through 0..5.
        a.nextFrame = static_cast<uint8_t>(f >= 5 ? 0 : f + 1);
    }
}

void LandedDie(int slot) {
    Actor& a = Actors[slot];
    BadThingActorsState& d = BadThingActors;
    // Once both dice are counted, the first die to step here leaves and sets phase -1. The other
    // die then leaves on its own step and resolves the roll once.
    if (d.DicePhase > 1) {
        d.DicePhase = -1;
        a.delay = a.countdown = 1;
        SendActorAway(slot, DieAwayBase);
        a.state = 0;
        --RoamingActors;
        return;
    }
    if (d.DicePhase == -1) {
        if (a.state == 0) return;
        a.state = 0;
        a.delay = a.countdown = 1;
        SendActorAway(slot, DieAwayBase);
        --RoamingActors;
        Resolve();
        return;
    }
    // A die that has landed steps only every LandedWait ticks.
    a.delay = a.countdown = LandedWait;
    a.dx = a.dy = 0;
    if (a.state == 0) {
        a.state = 1;
        // Frame DiceFirstFace counts as 1, so a total of two dice lies in 2..12.
        d.DiceTotal = static_cast<uint8_t>(d.DiceTotal + a.shownFrame - (DiceFirstFace - 1));
        ++d.DicePhase;
    }
}

void Thrower(int slot) {
    Actor& a = Actors[slot];
    const int f = a.shownFrame;
    // While the dice are out, the thrower only waits.
    if (f == ThrowerWaits) {
        a.delay = a.countdown = LandedWait;
        return;
    }
    // At the end of a walk it stops and waves for ThrowerPause steps. Standing still, it throws
    // once at least 3 actor slots are free, and otherwise keeps waving.
    if (a.state == 0) {
        if (a.dx != 0 || a.dy != 0) {
            a.state = ThrowerPause;
            a.dx = 0;
            return;
        }
        if (MvCountFreeActors() < 3) {
            SimAudio.playSound(SoundDiceWave, 2);
            a.nextFrame = static_cast<uint8_t>(f == ThrowerWave ? ThrowerWave + 1 : ThrowerWave);
            return;
        }
        a.nextFrame = ThrowerWaits;
        ThrowDice(a.x, a.y);
        return;
    }
    SimAudio.playSound(SoundDiceWave, 2);
    a.nextFrame = static_cast<uint8_t>(f == ThrowerWave ? ThrowerWave + 1 : ThrowerWave);
    --a.state;
}

}  // namespace

bool IsDiceThrower(int slot) {
    // Slot 0 counts as no thrower.
    if (slot <= 0 || slot >= ActorCount) return false;
    const Actor& a = Actors[slot];
    return a.kind == ActorDice && a.side == ThrowerSide;
}

void DiceThrowerMove() {
    BadThingActorsState& d = BadThingActors;
    // Spawns at (0, 4) only into an empty slot. Either way the thrower walks 4 tiles a step toward
    // a random x in 20..80. Example: from x 10 toward 50 it gets dx 4 and state 10.
    if (d.DiceThrower == 0) {
        const int slot =
            MvSpawnActor(0, 4, ActorDice, ThrowerWave, 1, 0, 1, ThrowerSide, PlaneHeaven, DiceRolls, -1, DicePriority, 1);
        if (slot == ActorSlotNone) return;
        d.DiceThrower = static_cast<uint8_t>(slot);
        SimAudio.playMusicTrack(MusicDice);
        ++RoamingActors;
    }
    Actor& t = Actors[d.DiceThrower];
    const int goal = RandomRange(20, 80);
    t.dx = static_cast<int8_t>(t.x < goal ? 4 : -4);
    t.state = static_cast<uint8_t>(Abs(goal - t.x) / 4);
}

void ThrowDice(int x, int y) {
    y += 2;
    // Each die gets its own r in 8..10. The left die's dx lies in -r/2..0 and the right die's in
    // 1..r/2, so the two spread apart.
    int r = RandomRange(8, 10);
    int dx = RandomRange(-(r / 2), 0);
    if (MvSpawnActor(x, y, ActorDice, 0, dx, r, 1, DieSide, PlaneHeaven, DiceRolls, -1, DicePriority, 1) !=
        ActorSlotNone) {
        ++RoamingActors;
    }
    r = RandomRange(8, 10);
    dx = RandomRange(1, r / 2);
    if (MvSpawnActor(x + 3, y, ActorDice, 1, dx, r, 1, DieSide, PlaneHeaven, DiceRolls, -1, DicePriority, 1) !=
        ActorSlotNone) {
        ++RoamingActors;
    }
    // Each throw totals from 0, and a point of -1 starts a come-out.
    BadThingActors.DiceTotal = 0;
    if (BadThingActors.DicePoint == -1) BadThingActors.DicePoint = 0;
}

void DicePathDamage(int x, int y, int dx, int dy) {
    const int adx = Abs(dx), ady = Abs(dy);
    // n is the larger of |dx| and |dy|. The walk makes n+1 visits, stepping an axis whenever its
    // error count passes n. Each visited tile farther than DiceSpareReach from the repeller's site
    // is stomped with chance 1 in 4.
    const int n = adx > ady ? adx : ady;
    int ex = 0, ey = 0;
    for (int i = 0; i <= n; ++i) {
        // The sparing looks at the site alone, built or not.
        if (SpecialDistance(DiceRepeller, x, y) > DiceSpareReach && RandomRange(0, 3) == 0) {
            StompAt(nullptr, SelectedView(), x, y);
        }
        ex += adx;
        ey += ady;
        // With no movement, the single tile is visited once.
        if (n == 0) continue;
        if (ex > n) {
            ex -= n;
            x += SignOf(dx);
        }
        if (ey > n) {
            ey -= n;
            y += SignOf(dy);
        }
    }
}

void DiceStep(Window*, MapView* view, int slot) {
    Actor& a = Actors[slot];
    if (a.plane != PlaneHeaven) return;
    PlaneScope scope(view, a.plane);
    QuietYears = 0;
    const int f = a.shownFrame;
    // The shown frame decides the role: below DiceFirstFace a rolling die, below ThrowerWave a
    // landed die, and ThrowerWave..ThrowerWaits the thrower.
    if (f < DiceFirstFace) {
        RollingDie(slot);
    } else if (f < ThrowerWave) {
        LandedDie(slot);
    } else if (f <= ThrowerWaits) {
        Thrower(slot);
    }
}
