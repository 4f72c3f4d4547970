// The fixed game tables filled once at start-up: the structure rows (staff,
// capacity, cost and footprint side per kind and size), the karma train kinds
// and the efficiency bands of the zone-building levels.
#pragma once

#include <cstdint>

// One size of a structure kind. Rows come in pairs where the realms have
// their own variant with equal values: the Heaven variant first, then Hell's.
struct StructureRow {
    uint32_t staff;
    uint32_t capacity;    // souls; housing for Topias; the largest loan for Banks
    uint32_t cost;        // Pennies
    uint8_t side;         // footprint side
};

enum {
    TopiaRowCount = 8,
    TrainingRowCount = 6,
    PortRowCount = 6,
    GateRowCount = 8,
    KStationRowCount = 6,   // types 0..2, repeated as rows 3..5
    BankRowCount = 4,
    DomeRowCount = 6,       // Love Dome (even) / Omnibolge (odd) by level
    LimboRowCount = 3,      // staff stored x 1000
};

// A karma train by the species (0..2) of the station it leaves from.
struct TrainKind {
    uint8_t carCount;
    uint8_t firstFrame[7];
    uint8_t frameCount[7];
};
enum { TrainKindCount = 3 };

// The band [low, high] of a building's efficiency sum that holds each level:
// sin/virtue levels 0..12 and generic species 91..111.
struct LevelBand {
    uint8_t low, high;
};
enum { ZoneLevelCount = 13, GenericLevelCount = 21 };

struct GameTablesState {
    StructureRow TopiaRows[TopiaRowCount];
    StructureRow TrainingRows[TrainingRowCount];
    StructureRow PortRows[PortRowCount];
    StructureRow GateRows[GateRowCount];
    StructureRow KStationRows[KStationRowCount];
    StructureRow BankRows[BankRowCount];
    StructureRow DomeRows[DomeRowCount];
    StructureRow LimboRows[LimboRowCount];
    TrainKind TrainKinds[TrainKindCount];
    LevelBand ZoneLevelBands[ZoneLevelCount];
    LevelBand GenericLevelBands[GenericLevelCount];
};
extern GameTablesState GameTables;

inline StructureRow (&TopiaRows)[TopiaRowCount] = GameTables.TopiaRows;
inline StructureRow (&TrainingRows)[TrainingRowCount] = GameTables.TrainingRows;
inline StructureRow (&PortRows)[PortRowCount] = GameTables.PortRows;
inline StructureRow (&GateRows)[GateRowCount] = GameTables.GateRows;
inline StructureRow (&KStationRows)[KStationRowCount] = GameTables.KStationRows;
inline StructureRow (&BankRows)[BankRowCount] = GameTables.BankRows;
inline StructureRow (&DomeRows)[DomeRowCount] = GameTables.DomeRows;
inline StructureRow (&LimboRows)[LimboRowCount] = GameTables.LimboRows;

// The fields of a row by its index in a table of `count` rows. A row beyond
// the table (a species no placement makes, or a damaged saved game) is a
// single tile that needs, holds and costs nothing.
inline uint32_t RowStaff(const StructureRow* rows, int count, int row) {
    return row >= 0 && row < count ? rows[row].staff : 0;
}
inline uint32_t RowCapacity(const StructureRow* rows, int count, int row) {
    return row >= 0 && row < count ? rows[row].capacity : 0;
}
inline uint32_t RowCost(const StructureRow* rows, int count, int row) {
    return row >= 0 && row < count ? rows[row].cost : 0;
}
inline int RowSide(const StructureRow* rows, int count, int row) {
    return row >= 0 && row < count ? rows[row].side : 1;
}

inline TrainKind (&TrainKinds)[TrainKindCount] = GameTables.TrainKinds;

inline LevelBand (&ZoneLevelBands)[ZoneLevelCount] = GameTables.ZoneLevelBands;
inline LevelBand (&GenericLevelBands)[GenericLevelCount] = GameTables.GenericLevelBands;

// Fills the tables, preloads the sounds that building uses and makes the
// first world (through the world hooks of sim/year/passes.h).
void InitGameTables();
// Fills the tables alone; InitGameTables calls it.
void FillGameTables();
// Empties the tables, as before the first InitGameTables.
void GameTablesReset();
