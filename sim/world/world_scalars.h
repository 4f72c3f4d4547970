// World state that the scheduler paces or tests but whose rules live with
// other parts of the simulation: the Bad Things, the milestones and the
// bankruptcy doom. All of it is saved with the game except where noted.
#pragma once

#include <cstdint>

// A sweep of the bankruptcy doom.
struct DoomSweep {
    uint8_t plane;
    int8_t x, y, dx, dy;
    uint8_t turnCountdown;
};
enum { DoomSweepCount = 4 };

struct WorldScalarsState {
    uint8_t ActiveBadThings = 0;
    uint32_t BadThingsOption = 1;
    uint32_t QuietYears = 0;
    uint32_t MilestoneFlags = 0;
    uint8_t MilestoneAnnounced = 0;
    DoomSweep DoomSweeps[DoomSweepCount];
};
extern WorldScalarsState WorldScalars;

// Bit i set while Bad Thing i runs (0 Birds of Paradise, 1 Bats out of Hell,
// 2 My Blue Heaven, 3 Hell Freezes Over, 4 Heaven Nose, 5 Hell in a Handbasket,
// 6 Paradise Pair of Dice, 7 Disco Inferno).
inline uint8_t& ActiveBadThings = WorldScalars.ActiveBadThings;
enum : uint8_t {
    BadBirds = 1u << 0,
    BadBats = 1u << 1,
    BadBlues = 1u << 2,
    BadFreeze = 1u << 3,
};
// 1 = Bad Things may happen.
inline uint32_t& BadThingsOption = WorldScalars.BadThingsOption;
// Years since a Bad Thing was last active.
inline uint32_t& QuietYears = WorldScalars.QuietYears;

// Milestones announced: bits 0..9 special buildings, 16 and 17 the billion
// souls of Heaven and Hell, 30 the twilight, 31 the empty planet.
inline uint32_t& MilestoneFlags = WorldScalars.MilestoneFlags;
enum : uint32_t { MilestoneTwilight = 1u << 30, MilestoneNoEmbos = 1u << 31 };
// A milestone was announced this year (not saved; cleared in phase 60).
inline uint8_t& MilestoneAnnounced = WorldScalars.MilestoneAnnounced;

// The bankruptcy doom: four sweep records; the doom runs while the first
// record's plane is not 0.
inline DoomSweep (&DoomSweeps)[DoomSweepCount] = WorldScalars.DoomSweeps;
inline bool DoomRunning() { return DoomSweeps[0].plane != 0; }

// Event ids the simulation announces.
enum { EvtNoEmbos = 873, EvtFourSurfers = 875, EvtTwilight = 877 };

// The player's switch of Bad Things: 1 they may come, 0 they may not.
void SetBadThingsOption(bool allowed);
// An announced milestone (bit 0..31) is kept in MilestoneFlags.
void MarkMilestone(int bit);

// Everything above back to its start.
void WorldScalarsReset();
