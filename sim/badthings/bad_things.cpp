/*
 * Decides whether a Bad Thing may start and then starts it. StartBadThing turns a signed id into
 * StartBadThingAs. That function checks the id's Rules entry against the ActiveBadThings bits, and
 * against the free actor slots or the realm's roads, then either shows a refusal box or shows the
 * start box, sets the bit and hands over to the spread or the actor spawner. RandomBadThingTick
 * sends automatic starts down the same path once a year. EndBadThing clears the bit and shows the
 * matching Ends box. ActiveBadThings is the state all of these share: Bad Thing id owns bit id,
 * and the crowd masks let one running actor Bad Thing hold back the others.
 */
#include "sim/badthings/bad_things.h"

#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actors/bad_thing_actor_state.h"
#include "sim/badthings/bad_thing_actors.h"
#include "sim/badthings/spread.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"
#include "sim/world/world_scalars.h"
#include "sim/year/realm_pass.h"

namespace {

// The three strings of one message box, handed as they are to SimDialogs.messageBox by Show.
struct Box {
    const char* title;
    const char* text;
    const char* button;
};

// What each Bad Thing needs to start: the running ones that block it, the
// free actor slots it needs (more than), and its boxes.
struct StartRule {
    uint8_t blockedBy;       // bits of ActiveBadThings
    // A start is refused when MvCountFreeActors() is at or below this value. For example, the
    // dice's 3 means at least four free slots are needed.
    int freeSlotsAbove;      // -1: no actors needed (the spreads)
    Box start;
    Box refusal;             // the spreads: refusal while the bit is set
    Box noRoad;              // the spreads only
    // Unloaded after every start that is not refused, whether or not the spawn then succeeds; zero
    // entries are skipped.
    uint32_t unload[4];      // 0 = none
};

// Bit i of ActiveBadThings belongs to Bad Thing id i; i runs 0..7, so the result fits a uint8_t.
constexpr uint8_t Bit(int i) { return static_cast<uint8_t>(1u << i); }
// The Birds, Nose, Handbasket and Dice bits. A Heaven-side actor Bad Thing is refused while any of
// them is set, its own bit included.
constexpr uint8_t HeavenCrowd = Bit(0) | Bit(4) | Bit(5) | Bit(6);
// The Bats, Nose, Handbasket and Disco bits, which hold back the Hell-side actor Bad Things in the
// same way.
constexpr uint8_t HellCrowd = Bit(1) | Bit(4) | Bit(5) | Bit(7);

// Indexed by BadThingId, so the order must follow the enum. Each entry's blockedBy holds its own
// bit, so a running Bad Thing is never started twice. The Blues and Freeze entries block only on
// their own bit and need roads instead of actor slots.
const StartRule Rules[BadThingIdCount] = {
    {HeavenCrowd, 1,
     {"Trouble in Paradise!", "The Birds of Paradise are flying over Heaven!", "&Oh no!"},
     {"Not now...", "The Birds of Paradise are currently unavailable!", "&Phooey!"},
     {},
     {0, 0, 0, 0}},
    {HellCrowd, 1,
     {"Hellzapoppin!", "The Bats Out Of Hell have been unleashed!", "&Argh!"},
     {"Hold it!", "The Bats out of Hell are currently unavailable!", "&Wah!"},
     {},
     {0, 0, 0, 0}},
    {Bit(2), -1,
     {"Heaven's got a Problem!", "Heaven is getting the Blues!", "&Darn!"},
     {"Oh, for Pete's sake...", "Heaven's already got the Blues right now.", "That &Bites!"},
     {"A momentary lapse of mojo...", "Your Heaven is incapable of getting the Blues right now.", "&Ok."},
     {SoundBluesThaw, SoundBluesThaw + 1, 0, 0}},
    {Bit(3), -1,
     {"Brrrrrr!", "Hell is Freezing Over!", "&Rats!"},
     {"The devil you say...", "Hell's already frozen enough right now.", "&Wah!"},
     {"It's hot, hot, hot...", "Your Hell is too tiny to freeze right now.", "&Cool."},
     {SoundFreezeThaw, SoundFreezeThaw + 1, 0, 0}},
    {HellCrowd, 1,
     {"Proboscis Problems", "The Heaven Nose is sniffing up everything in sight!", "&Nertz!"},
     {"It snot funny...", "The Heaven Nose is running amok somewhere else right now.", "&Boogers!"},
     {},
     {SoundSnatch, SoundDrop, SoundDiceWave, SoundDiceRoll}},
    {HeavenCrowd, 1,
     {"Tsk, tsk, tsk...", "Heaven is Going to Hell in a Handbasket!", "&Bogus!"},
     {"Wicker woes...", "Heaven doesn't want to go to Hell in a Handbasket right now.", "&Ieeee!"},
     {},
     {SoundNosePick, SoundNoseDrop, SoundDiceWave, SoundDiceRoll}},
    {HeavenCrowd, 3,
     {"Snake Eyes...", "The Paradise Pair of Dice are thundering across Heaven!", "&Craps!"},
     {"Lucky devil...", "The Paradise Pair of Dice don't wanna roll right now.", "&Hooplah!"},
     {},
     {SoundSnatch, SoundDrop, SoundNosePick, SoundNoseDrop}},
    {HellCrowd, 1,
     {"Burn Baby, Burn...", "Hell is being assaulted by a Disco Inferno!", "&Oy..."},
     {"Bummer...", "Hell's scene isn't hip enough for the Disco Inferno right now.", "&Shucks!"},
     {},
     {SoundSnatch, SoundDrop, SoundNosePick, SoundNoseDrop}},
};

// End boxes, indexed by BadThingId like Rules.
const Box Ends[BadThingIdCount] = {
    {"Coo coo ka chu...", "The Birds of Paradise have flown the coop!", "&Yay!"},
    {"It's over, bat-chum...", "The Bats Out Of Hell have fluttered away!", "&Hep!"},
    {"Sun, sun, sun, here it comes...", "The natural perkiness of Heaven has chased the Blues away!", "&Keen!"},
    {"A Warm Fuzzy For You...", "Hell has thawed out!", "&Spiffy!"},
    {"Gesundheit!", "The Heaven Nose has run away!", "&Boogers!"},
    {"Good news!", "The Hell in a Handbasket has flown off towards greener pastures!", "&Yay!"},
    {"Baby needs a new pair of shoes...", "The Paradise Pair of Dice have crapped out!", "&Whew!"},
    {"It's About Time", "Vinnie the Disco Inferno guy has boogied out of Hell!", "&Cool!"},
};

// Every box is shown with SimBoxTimeoutMs as its timeout.
void Show(const Box& b) { SimDialogs.messageBox(b.title, b.text, b.button, SimBoxTimeoutMs); }

// Road tiles of a realm.
int CountRoads(int plane) {
    // GetGenus below reads the plane selected through this scope object, which stays alive for the
    // whole count.
    PlaneScope scope(SelectedView(), plane);
    int count = 0;
    // A full MapSize by MapSize scan, although the caller only tests the result against zero.
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            if (GetGenus(x, y) == GenusRoad) ++count;
        }
    }
    return count;
}

// Runs the spawner of an actor-played Bad Thing; true when its actor lives.
bool Spawn(int id) {
    switch (id) {
        case BadThingBirds:
        case BadThingBats: {
            // SpawnFlock returns nothing, so success is read from the free-slot count: fewer free
            // slots afterwards means a bird or bat was placed.
            const int before = MvCountFreeActors();
            SpawnFlock(id == BadThingBirds ? PlaneHeaven : PlaneHell);
            return MvCountFreeActors() < before;
        }
        case BadThingNose: return SpawnNose();
        case BadThingHandbasket: return SpawnHandbasket();
        // DiceThrowerMove spawns a thrower only when the slot is 0; a thrower already there is
        // just given a new walk goal. Success means the slot holds a thrower afterwards.
        case BadThingDice:
            // A thrower slot that does not hold a thrower (a damaged file)
            // must not be steered: a new one is spawned instead.
            if (BadThingActors.DiceThrower != 0 && !IsDiceThrower(BadThingActors.DiceThrower)) {
                BadThingActors.DiceThrower = 0;
            }
            DiceThrowerMove();
            return BadThingActors.DiceThrower != 0;
        case BadThingDisco: return SpawnDisco();
        // The Blues and the Freeze are spreads and do not come here.
        default: return false;
    }
}

}  // namespace

// Manhattan distance from the shifted site (sx+1, sy-1). Example: a site at (10, 20) and the tile
// (15, 15) give |11-15| + |19-15| = 8. An index outside the table gives 1<<20, far beyond any
// reach the callers compare with.
int SpecialDistance(int i, int x, int y) {
    if (i < 0 || i >= SpecialCount) return 1 << 20;
    const int sx = SpecialIndex[i].x + 1, sy = SpecialIndex[i].y - 1;
    return (sx > x ? sx - x : x - sx) + (sy > y ? sy - y : y - sy);
}

void StartBadThing(int id) {
    // Example: -3 is an automatic Freeze and 3 a requested one. Both 9 and -9 become
    // BadThingIdCount, which shows the unknown-disaster box.
    const bool automatic = id < 0;
    // Any id past the eight is the unknown disaster, whatever its sign.
    const int64_t magnitude = automatic ? -int64_t(id) : int64_t(id);
    StartBadThingAs(magnitude < BadThingIdCount ? int(magnitude) : int(BadThingIdCount), automatic);
}

void StartBadThingAs(int id, bool automatic) {
    // With the option off nothing shows, not even the unknown-disaster box.
    if (BadThingsOption == 0) return;
    // This box shows for automatic starts as well.
    if (id < 0 || id >= BadThingIdCount) {
        SimDialogs.messageBox("Huh?", "This is an unknown disaster!", "&Kewl...", SimBoxTimeoutMs);
        return;
    }
    const StartRule& rule = Rules[id];
    const bool spread = rule.freeSlotsAbove < 0;
    bool refused = (ActiveBadThings & rule.blockedBy) != 0;
    const Box* refusal = &rule.refusal;
    if (spread) {
        // Roads are counted only when no running Bad Thing already refuses, so the blocked refusal
        // wins over the no-road one.
        if (!refused && CountRoads(id == BadThingBlues ? PlaneHeaven : PlaneHell) == 0) {
            refused = true;
            refusal = &rule.noRoad;
        }
    } else if (MvCountFreeActors() <= rule.freeSlotsAbove) {
        refused = true;
    }
    if (refused) {
        // Automatic starts fail without a box.
        if (!automatic) Show(*refusal);
        return;
    }
    // The fade and the start box come before the spawn, so a spawn that then fails has still shown
    // its start message.
    SimAudio.fadeOutMusic(BadThingFadeTicks);
    Show(rule.start);
    if (spread) {
        // A spread's bit is set without condition, before StartSpread runs.
        ActiveBadThings |= Bit(id);
        StartSpread(id == BadThingBlues ? PlaneHeaven : PlaneHell);
    } else if (Spawn(id)) {
        // The bit only once the actor lives, so that a failed start leaves
        // nothing running.
        ActiveBadThings |= Bit(id);
    } else {
        // After a failed spawn the bit stays clear; the carriers' spawner also clears it itself.
        ActiveBadThings &= static_cast<uint8_t>(~Bit(id));
    }
    for (uint32_t sound : rule.unload) {
        if (sound != 0) SimAudio.unloadSound(sound);
    }
}

void RandomBadThingTick() {
    // Only the eight ids can be drawn: a mask without any of them (from a
    // damaged file) would draw for ever.
    if (RandomBadThingMask == 0) return;
    // Difficulty is clamped to DifficultyEasy..3. Higher difficulty gives a lower draw range:
    // difficulty 3 draws from 50..300, difficulty 1 from 150..900.
    const int difficulty = Difficulty < DifficultyEasy ? DifficultyEasy : Difficulty > 3 ? 3 : Difficulty;
    const int32_t t = RandomRange((4 - difficulty) * 50, (4 - difficulty) * 300);
    // A start comes only when the draw is below the quiet years counted so far, so long quiet
    // makes a start likelier. Example: with QuietYears 120 at difficulty 3, draws 50..119 start
    // one. The actor steps reset QuietYears to 0, which keeps it low while they roam.
    if (t < static_cast<int64_t>(QuietYears) && (RandomBadThingMask & 0xFF) != 0) {
        // The counter restarts even when the start that follows is refused.
        QuietYears = 0;
        int id;
        do {
            // Redraws until it hits a set bit of the mask; the 0xFF test above guarantees one
            // exists.
            id = RandomRange(0, 7);
        } while ((RandomBadThingMask & (1u << id)) == 0);
        // The flag, not the sign, marks the start as automatic, so a draw of 0 is automatic too.
        StartBadThingAs(id, true);
    } else {
        ++QuietYears;
    }
}

void EndBadThing(int id) {
    // A repeat call for an id that has already ended does nothing, so only one end box shows.
    if (id < 0 || id >= BadThingIdCount || (ActiveBadThings & Bit(id)) == 0) return;
    ActiveBadThings &= static_cast<uint8_t>(~Bit(id));
    SimAudio.fadeOutMusic(BadThingFadeTicks);
    Show(Ends[id]);
}
