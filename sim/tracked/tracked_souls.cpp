/*
 * Defines the one tracked-souls table and its reset to an empty state.
 */
#include "sim/tracked/tracked_souls.h"

#include "sim/state_record.h"

TrackedSoulsState TrackedSouls;

void TrackedSoulsReset() {
    ResetRecord(TrackedSouls);
}
