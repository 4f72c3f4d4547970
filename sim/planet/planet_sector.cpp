#include "sim/planet/planet_sector.h"

#include "sim/state_record.h"

#include <cstring>

PlanetState Planet;

void PlanetStateReset() {
    ResetRecord(Planet);
}
