/*
 * Keeps the world scalars record: the Bad Things option is stored as 1 or 0, and milestone bits
 * outside 0..31 are ignored.
 */
#include "sim/world/world_scalars.h"

#include "sim/state_record.h"

#include <cstring>

WorldScalarsState WorldScalars;

void SetBadThingsOption(bool allowed) { BadThingsOption = allowed ? 1 : 0; }

void MarkMilestone(int bit) {
    if (bit >= 0 && bit < 32) MilestoneFlags |= 1u << bit;
}

void WorldScalarsReset() {
    ResetRecord(WorldScalars);
}
