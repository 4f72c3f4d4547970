// Capacities of the structures the soul passes fill, read from the fixed
// structure rows by the index a tile carries (RowCapacity: a row beyond its
// table holds nothing).
#pragma once

#include <cstdint>

#include "sim/world/game_tables.h"

inline uint32_t GateRowCapacity(int species) { return RowCapacity(GateRows, GateRowCount, species / 2); }
inline uint32_t PortRowCapacity(int species) { return RowCapacity(PortRows, PortRowCount, species); }
inline uint32_t TrainingRowCapacity(int species) { return RowCapacity(TrainingRows, TrainingRowCount, species); }
inline uint32_t KStationRowCapacity(int type) { return RowCapacity(KStationRows, KStationRowCount, type); }
inline uint32_t DomeRowCapacity(int species) { return RowCapacity(DomeRows, DomeRowCount, species); }
inline uint32_t LimboRowCapacity(int species) { return RowCapacity(LimboRows, LimboRowCount, species); }
