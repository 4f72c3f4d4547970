// The 16 volume groups ("Quavr:groups"). Group 0 is the master.
#pragma once

#include <cstdint>

#include "quavr/engine/quavr.h"

struct GroupsState {
    int32_t groupVols[QvGroupCount];
    int32_t groupEffVols[QvGroupCount];
};
extern GroupsState Groups;

int32_t GrStart();
void GrReset();
// Opcode 7: volume -1 reads; else sets and returns the previous volume; -5
// for a group of 16 or more or a volume above 127.
int32_t GrSetGroupVolume(int32_t group, int32_t volume);
