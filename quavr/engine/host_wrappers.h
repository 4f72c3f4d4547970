// The host side's thin wrappers: each turns one call into one QvCommand call
// through the engine entry kept at start. Without an entry (the engine never
// started, or sound is off) every wrapper returns at once.
#pragma once

#include <cstdint>

#include "quavr/engine/quavr.h"

// Puts QvCommand, driver A 0 and QvWaveCallStub into the record, keeps the
// entry and returns opcode 0's result; -1 for a null record.
int32_t QvEngineInit(InitData* record);
// The entry kept at the start (null while the engine is not started).
extern QvCommandFunc QvHostEntry;
// The DOS game's start: keeps the record's commandFunc as the engine
// loader left it and returns opcode 0's result through it; without one
// (no engine loaded) the entry stays 0, every wrapper returns its value for
// a missing engine, and the result is -1.
int32_t QvEngineInitLoaded(InitData* record);
// Opcode 1, then the entry is forgotten.
int32_t QvEngineTerminate();
int32_t QvEnginePause();
int32_t QvEngineResume();
int32_t QvSetGroupVolume(int32_t group, int32_t volume);
int32_t QvStartSound(int32_t sound, int32_t priority);
int32_t QvStopSound(int32_t sound);
int32_t QvSetParam(int32_t sound, int32_t parameter, int32_t value);
int32_t QvGetParam(int32_t sound, int32_t parameter);
int32_t QvFadeParam(int32_t sound, int32_t parameter, int32_t target, int32_t ticks);
int32_t QvSetTrigger(int32_t sound, const char* marker, QvWord action, QvWord w1 = 0, QvWord w2 = 0,
                     QvWord w3 = 0, QvWord w4 = 0, QvWord w5 = 0, QvWord w6 = 0, QvWord w7 = 0,
                     QvWord w8 = 0, QvWord w9 = 0, QvWord w10 = 0);
// 0 without an engine.
int32_t QvStartStream(int32_t sound, int32_t priority, int32_t streamBuffer);
int32_t QvProcessStreams();
// Group 2 (voice); the setter returns 0.
int32_t SoSetVoiceVolume(int32_t volume);
int32_t SoGetVoiceVolume();
// Marks that a wave driver exists; returns -1.
int32_t QvWaveCallStub();
