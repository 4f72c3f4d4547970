// QUAVR.INI, the driver choice: two 14-byte names (driver A, wave driver
// B), a count and records of 46 bytes, each beginning with its driver's
// module name; the rest of a record belongs to the driver.
#pragma once

#include <cstdint>

#include "platform/sound/loaded_engine.h"

enum {
    QvIniNameBytes = 14,
    QvIniHeaderBytes = 32,
    QvIniRecordBytes = 46,
    QvIniMaxRecords = 256,
};

// The module names the engine and the game's one driver are stored under.
extern const char QvEngineModuleName[];     // "quavr.eng"
extern const char QvSoundDeviceModuleName[];   // the simulated PC's sound device: "QVSD.DRV"

// The sizes of the loaded modules (the size query of this build answers 0).
struct QvLoaderState {
    uint32_t engineBytes, driverABytes, driverBBytes;
    uint32_t engine, driverA, driverB;           // the modules' linear addresses
    uint32_t recordA, recordB;                   // the record copies
    QvLoaderAlloc allocate;
    QvLoaderFree release;
};
extern QvLoaderState QvLoader;
