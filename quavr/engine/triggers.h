// Triggers on the text markers of sounds, and deferred commands
// ("Quavr:triggers").
#pragma once

#include <cstdint>

#include "quavr/engine/quavr.h"

constexpr int32_t TriggerCount = 8;
constexpr int32_t DeferredCount = 8;
constexpr int32_t MarkerSize = 256;
constexpr int32_t TriggerSaveSize = 4 + MarkerSize + 4 + QvActionWords * 4 + 4;
constexpr int32_t DeferredSaveSize = 4 + 4 + QvActionWords * 4;

struct Trigger {
    int32_t sound;   // 0: free
    char text[MarkerSize];
    QvWord opcode;   // 0 the InitData callback, 1..29 an opcode, 30 and up a host routine
    QvWord args[QvActionWords];
    int32_t clearLater;
};

struct DeferredCommand {
    int32_t counter;   // ticks left, 0: free
    QvWord opcode;
    QvWord args[QvActionWords];
};

struct TriggersState {
    Trigger triggers[TriggerCount];
    DeferredCommand deferred[DeferredCount];
    int32_t defersOn;
    int32_t midProcessing;
    InitData* initDataPtr;
    char marker[MarkerSize];
    QvActionFunc routines[QvHostRoutineCount];
    int32_t routineNumbers[QvHostRoutineCount];
};
extern TriggersState Triggers;

int32_t TgStart(InitData* initData);
// Clears everything, the host routines too.
void TgReset();
int32_t TgSetTrigger(int32_t sound, const char* marker, QvWord action, const QvWord* args);
// Filters: -1 for any sound, any marker (word -1), any action.
int32_t TgCheckTrigger(QvWord sound, QvWord marker, QvWord action);
int32_t TgClearTrigger(QvWord sound, QvWord marker, QvWord action);
void TgProcessMarker(int32_t sound, const char* marker);
int32_t TgDeferCommand(int32_t ticks, QvWord action, const QvWord* args);
void TgDeferStep();
int32_t TgPending(int32_t sound);
void TgClearAll();
int32_t TgSave(uint8_t* buffer, int32_t size);
int32_t TgCheckSaved(const uint8_t* buffer, int32_t size);
int32_t TgRestore(const uint8_t* buffer, int32_t size);
