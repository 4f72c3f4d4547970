// The time module: the engine's interrupt routine with its re-entry guard
// ("Quavr:time").
#pragma once

#include <atomic>
#include <cstdint>

#include "quavr/engine/quavr.h"

struct TimeState {
    int32_t usecPerInt;
    std::atomic<int32_t> intFlag;   // 1 while the interrupt work runs
    int32_t oldVec;
    int32_t oldcnt;
};
extern TimeState Time;

int32_t TcStartInts(InitData* initData);
void TcReset();
// What the host calls every usecPerInt microseconds.
void TcIntHandler();
int32_t TcUsecPerInt();
