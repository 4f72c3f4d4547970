// The saved state of the live world (its hash) but for what a load
// legitimately recomputes: the planet's pressure accumulators, which the
// Planetview reset clears, and the karma track's networks (the busy-network
// count and the working order of the track's direction table).
#pragma once

#include <cstdint>
#include <cstring>

#include "sim/planet/planet_sector.h"
#include "sim/transit/karma_track.h"
#include "sim/transit/trains.h"
#include "tests/shell/savegame/save_test_support.h"

inline uint64_t ComparableSavedState() {
    const PlanetState planet = Planet;
    const uint32_t busy = Trains.BusyNetworks;
    TrackDirection directions[4];
    std::memcpy(directions, KarmaTrack.DirectionTable, sizeof directions);
    std::memset(Planet.SectorSinPressure, 0, sizeof Planet.SectorSinPressure);
    std::memset(Planet.SectorTenetPressure, 0, sizeof Planet.SectorTenetPressure);
    Trains.BusyNetworks = 0;
    std::memset(KarmaTrack.DirectionTable, 0, sizeof directions);
    const uint64_t hash = savetest::SavedStateHash();
    Planet = planet;
    Trains.BusyNetworks = busy;
    std::memcpy(KarmaTrack.DirectionTable, directions, sizeof directions);
    return hash;
}
