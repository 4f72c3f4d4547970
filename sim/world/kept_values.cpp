/*
 * Holds the saved game's unused values and clears all of them for a new world.
 */
#include "sim/world/kept_values.h"

#include "sim/state_record.h"

KeptValuesState KeptValues;

void KeptValuesReset() {
    ResetRecord(KeptValues);
}
