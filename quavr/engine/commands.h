// The engine's command interface and its interrupt work ("Quavr:commands").
#pragma once

#include <cstdint>

#include "quavr/engine/quavr.h"

constexpr int32_t EngineSaveSize = 8 + 640 + 2848 + 33408 + 480;
constexpr int32_t EngineSaveMinimum = 10000;
constexpr int32_t ControlBlockSize = 64000;

struct CommandsState {
    InitData* initDataPtr;   // null: not initialised
    int32_t pauseCount;
    QvHostFunc hostIntHandler;
    int32_t hostIntUsecCount;
    int64_t hostCounter;
    int32_t tickCounter;     // toward the 60 Hz duties
    int32_t duckCounter;     // toward the 10 Hz duties
    int32_t workDepth;       // opcodes and interrupt work under way (not saved, not reset by stop)
};
extern CommandsState Commands;

// One ducking step of the music under speech.
void QvDuckStep();

int32_t QvSave(uint8_t* buffer, int32_t size);
int32_t QvRestore(const uint8_t* buffer, int32_t size);
