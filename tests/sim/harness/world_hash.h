// A hash of the world's state read field by field, so that padding, field
// order in memory and compiler layout never change it: the three planes,
// both realms' tile records and records, the actor maps, the actors and
// tile animations, the road segments, the treasury, the year, the soul
// rate, the trains' trip times, the planet (sectors, pressures, migration,
// figures, influences and land mask) and the generator's seed.
//
// Free of any test framework, so the benchmarks use it too.
#pragma once

#include <cstdint>

uint64_t WorldHashFieldByField();
