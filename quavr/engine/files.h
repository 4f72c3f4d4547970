// The only place where the engine calls the host's data callbacks of
// InitData ("Quavr:files").
#pragma once

#include <cstdint>

#include "quavr/engine/quavr.h"

struct FilesState {
    InitData* initDataPtr;
};
extern FilesState Files;

int32_t FlStart(InitData* initData);
void FlReset();

// 1 for every sound but 0 and -16 .. -1.
int32_t FlValidSound(int32_t sound);
// The image of a sound in memory and its size; null (size 0) without one.
const uint8_t* FlSoundAddress(int32_t sound, uint32_t* size);
// A separate "MAP " chunk for the sound and its size, or null.
const uint8_t* FlMapAddress(int32_t sound, uint32_t* size);
int32_t FlSeek(int32_t sound, int32_t offset, int32_t whence);
int32_t FlRead(int32_t sound, void* buffer, int32_t count);
StreamBufferInfo* FlBufferInfo(int32_t number);
// 2 when a track plays the sound, else -1.
int32_t FlIsPlaying(int32_t sound);
