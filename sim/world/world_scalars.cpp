#include "sim/world/world_scalars.h"

#include <cstring>

uint8_t ActiveBadThings = 0;
uint32_t BadThingsOption = 1;
uint32_t QuietYears = 0;
uint32_t MilestoneFlags = 0;
uint8_t MilestoneAnnounced = 0;
DoomSweep DoomSweeps[DoomSweepCount];

void WorldScalarsReset() {
    ActiveBadThings = 0;
    BadThingsOption = 1;
    QuietYears = 0;
    MilestoneFlags = 0;
    MilestoneAnnounced = 0;
    std::memset(DoomSweeps, 0, sizeof DoomSweeps);
}
