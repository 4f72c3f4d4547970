#include "sim/world/world_scalars.h"

#include "sim/state_record.h"

#include <cstring>

WorldScalarsState WorldScalars;

void WorldScalarsReset() {
    ResetRecord(WorldScalars);
}
