/*
 * Copies the constant structure rows, train kinds and level bands into the shared GameTables
 * record, then runs start-up: it resets the shown cost, fills the tables, loads and locks the
 * building sounds, and makes the first world. Most structure kinds list one row per size, and each
 * size becomes a Heaven row and a Hell row, so a table of four sizes fills eight rows.
 */
#include "sim/world/game_tables.h"

#include <cstring>

#include "sim/seams/seams.h"
#include "sim/state_record.h"
#include "sim/year/passes.h"

GameTablesState GameTables;

namespace {

// One row per size; each is written into the Heaven and the Hell row.
void FillPairs(StructureRow* rows, const StructureRow* sizes, int sizeCount) {
    // Size i lands in rows 2i and 2i+1, so sizes {A, B} come out as rows A, A, B, B. The
    // destination must therefore hold twice sizeCount rows.
    for (int i = 0; i < sizeCount; ++i) {
        rows[2 * i] = sizes[i];
        rows[2 * i + 1] = sizes[i];
    }
}

const StructureRow TopiaSizes[] = {
    {0, 22222, 100000, 4},
    {0, 222222, 1000000, 4},
    {0, 2222222, 10000000, 4},
    {0, 22222222, 100000000, 4},
};
const StructureRow TrainingSizes[] = {
    {100, 100, 100000, 3},
    {250, 250, 250000, 3},
    {1000, 1000, 1000000, 3},
};
const StructureRow PortSizes[] = {
    {2000, 50000, 250000, 3},
    {10000, 200000, 1000000, 3},
    {40000, 2000000, 10000000, 4},
};
const StructureRow GateSizes[] = {
    {2500, 2000, 50000, 3},
    {5000, 20000, 500000, 3},
    {10000, 200000, 5000000, 4},
    {25000, 2000000, 50000000, 4},
};
const StructureRow KStationTypes[] = {
    {500, 200, 10000, 3},
    {10000, 10000, 500000, 3},
    {200000, 500000, 25000000, 3},
};
const StructureRow BankSizes[] = {
    {10, 1000000, 100000, 1},
    {200, 10000000, 1000000, 2},
};
const StructureRow DomeSizes[] = {
    {0, 250000000, 200000000, 5},
    {0, 500000000, 400000000, 6},
    {0, 1000000000, 1000000000, 7},
};
const StructureRow LimboSizes[] = {
    {10000, 750, 30000, 2},
    {1000000, 15000, 120000, 3},
    {100000000, 300000, 4800000, 4},
};

// Only the first carCount entries of each frame list are given, and the rest stay zero. With these
// starts and counts, kind 0's cars use frames 13..18 and kind 1's use 19..30.
const TrainKind TrainKindValues[TrainKindCount] = {
    {3, {13, 13, 13}, {6, 6, 6}},
    {1, {19}, {12}},
    {4, {31, 43, 43, 31}, {12, 6, 6, 12}},
};

const LevelBand ZoneLevelValues[ZoneLevelCount] = {
    {0, 0}, {0, 6}, {7, 9}, {10, 12}, {13, 15}, {0, 8}, {9, 19},
    {20, 27}, {28, 32}, {33, 41}, {42, 50}, {51, 60}, {92, 135},
};
const LevelBand GenericLevelValues[GenericLevelCount] = {
    {0, 0},   {0, 6},   {7, 9},   {10, 12}, {13, 15}, {0, 3},    {4, 8},
    {9, 14},  {15, 19}, {20, 23}, {24, 27}, {28, 32}, {33, 37},  {38, 41},
    {42, 46}, {47, 52}, {53, 56}, {57, 60}, {84, 104}, {105, 135}, {184, 240},
};

// Sounds of building, loaded and locked at start-up in this order.
const uint32_t BuildingSounds[] = {
    0x10046, 0x10047, 0x10048, 0x1004C, 0x1004D, 0x1004E, 0x10049, 0x1004A,
    0x1004B, 0x1004F, 0x10050, 0x10051, 0x10017, 0x10018, 0x10006,
};

}  // namespace

void FillGameTables() {
    for (int i = 0; i < TrainKindCount; ++i) TrainKinds[i] = TrainKindValues[i];
    FillPairs(TopiaRows, TopiaSizes, 4);
    FillPairs(TrainingRows, TrainingSizes, 3);
    FillPairs(PortRows, PortSizes, 3);
    FillPairs(GateRows, GateSizes, 4);
    // Stations are not paired by realm: i % 3 repeats types 0..2 as rows 3..5, so row 4 equals row
    // 1.
    for (int i = 0; i < KStationRowCount; ++i) KStationRows[i] = KStationTypes[i % 3];
    FillPairs(BankRows, BankSizes, 2);
    FillPairs(DomeRows, DomeSizes, 3);
    // Limbos have one row per size and no realm pair.
    for (int i = 0; i < LimboRowCount; ++i) LimboRows[i] = LimboSizes[i];
    for (int i = 0; i < ZoneLevelCount; ++i) ZoneLevelBands[i] = ZoneLevelValues[i];
    for (int i = 0; i < GenericLevelCount; ++i) GenericLevelBands[i] = GenericLevelValues[i];
}

void GameTablesReset() {
    ResetRecord(GameTables);
}

void InitGameTables() {
    SimWorld.resetShownCost();
    FillGameTables();
    for (uint32_t id : BuildingSounds) SimAudio.loadAndLockSound(id);
    SimWorld.newWorld();
}
