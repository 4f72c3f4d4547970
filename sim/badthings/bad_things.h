// The Bad Things: eight disasters that strike the realms, started from the
// menu, by a scenario or by the yearly random trigger while the Bad Things
// option is on. This file holds their start rules with the refusals and
// messages, the random trigger and the ends of the actor-played ones (the
// Blues and the freeze end in the scheduler's thaw pacing, the flocks in its
// five-second checks).
#pragma once

#include <cstdint>

// Bad Thing ids.
enum BadThingId : int {
    BadThingBirds = 0,
    BadThingBats = 1,
    BadThingBlues = 2,
    BadThingFreeze = 3,
    BadThingNose = 4,
    BadThingHandbasket = 5,
    BadThingDice = 6,
    BadThingDisco = 7,
    BadThingIdCount = 8,
};

// Starts Bad Thing `id` (0..7). A negative id is an automatic start: it shows
// no refusal. Nothing happens while the option is off.
void StartBadThing(int id);
// The same start told apart by a flag rather than the sign, so that the
// yearly trigger's Birds of Paradise (id 0, which has no negative) is an
// automatic start too and never shows a refusal meant for the player's own
// request.
void StartBadThingAs(int id, bool automatic);
// Once a year: after long enough quiet, a random Bad Thing of
// RandomBadThingMask starts automatically.
void RandomBadThingTick();
// Ends a running Bad Thing played by actors (the Nose, the Handbasket, the
// dice, the disco): its bit is cleared, the music fades and the end message
// shows. Nothing when its bit is already clear.
void EndBadThing(int id);

// The distance the repelling specials measure: from special i's site
// (sx, sy) to (x, y), |sx + 1 - x| + |sy - 1 - y|. A special that does not
// stand has a site far off the map.
int SpecialDistance(int i, int x, int y);

// Sound ids the start unloads and the actors play.
enum : uint32_t {
    SoundBounceOff = 65541,
    SoundSnatch = 65564, SoundDrop = 65565, SoundDiceWave = 65567, SoundDiceRoll = 65568,
    SoundNosePick = 65639, SoundNoseDrop = 65640,
    SoundFreezeSpread = 65543, SoundFreezeThaw = 65545,
    SoundBluesSpread = 65547, SoundBluesThaw = 65583,
    SoundDoomSurf = 65586,
    MusicDoom = 65618, MusicDisco = 65619, MusicBlues = 65620, MusicNose = 65621,
    MusicHandbasket = 65644, MusicDice = 65645, MusicFreeze = 65646,
};
// The music fade before a start and at an end, in engine ticks.
enum { BadThingFadeTicks = 180 };
