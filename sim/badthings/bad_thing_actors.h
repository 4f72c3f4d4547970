// The actors of four Bad Things: the Hell in a Handbasket (kind 24) carries
// structures out of Heaven and drops them in Hell, the Heaven Nose (kind 25)
// the other way; the Paradise Pair of Dice (kind 26) are thrown across
// Heaven and play craps until the game is over; the Disco Inferno (kind 27)
// dances across Hell burning what it steps on while a ball turns over the
// Karma plane. Their state is BadThingActors (sim/actors/bad_thing_actor_state.h).
#pragma once

#include <cstdint>

struct Window;
struct MapView;

// The spawners: true when the actor lives (the carriers clear their Bad
// Thing's bit again when they cannot be spawned).
bool SpawnHandbasket();
bool SpawnNose();
bool SpawnDisco();
// Spawns the thrower when there is none (DiceThrower 0 afterwards when that
// failed) and sends it walking to a random spot along the top edge.
void DiceThrowerMove();
// Throws two dice from the thrower's place.
void ThrowDice(int x, int y);
// Slot holds a live dice thrower.
bool IsDiceThrower(int slot);
// The disco dancer left Hell: the Disco Inferno ends.
void EndDisco();

// The carriers' target search on `plane` (pick-up in the source realm, drop
// in the target realm) and their steering toward it.
void HandbasketFindTarget(int plane);
void NoseFindTarget(int plane);
void SteerHandbasket(int slot);
void SteerNose(int slot);
// Damage along a die's path from (x, y) by (dx, dy).
void DicePathDamage(int x, int y, int dx, int dy);

// The behaviour steps of kinds 24 to 27.
void HandbasketStep(Window* window, MapView* view, int slot);
void NoseStep(Window* window, MapView* view, int slot);
void DiceStep(Window* window, MapView* view, int slot);
void DiscoStep(Window* window, MapView* view, int slot);

// Where a carrier with nothing left to do flies: off the right edge.
enum { CarrierAwayX = 130, CarrierAwayY = 50 };
// The dice game's frames: 0..5 rolling, 6..11 a face (6 is one), 12, 13 the
// thrower waving, 14 the thrower waiting.
enum { DiceFirstFace = 6, ThrowerWave = 12, ThrowerWaits = 14 };
// Repelling specials.
enum {
    HandbasketPickRepeller = 3, HandbasketDropRepeller = 8,
    NosePickRepeller = 7, NoseDropRepeller = 2,
    DiceRepeller = 4, DiscoRepeller = 6,
};
