// The costume interpreter: numbered actors, each a costume with 16 limbs
// that step through the costume's command streams and draw their cels.
// Channels 1..3 of the animation system drive actors 1..3; actor 0 is never
// drawn or advanced.
#pragma once

#include <cstdint>

#include "advisors/costume/cel_codec.h"
#include "platform/base/types.h"


enum {
    CxActorCount = 4,
    CxLimbCount = 16,
    CxVariableCount = 16,
    CxNoEntry = 65535,
    // Values one frame step may execute before the limb is turned off: a
    // stream of commands without a cel cannot hang the frame.
    CxStepCap = 1024,
};

enum CxLimbType : uint8_t { CxLimbOff = 0, CxLimbLoop = 2, CxLimbOnce = 3, CxLimbCommands = 6 };

struct CxLimbs {
    uint8_t types[CxLimbCount];
    uint32_t hidden;
    uint32_t positions[CxLimbCount];
    uint32_t starts[CxLimbCount];
    uint32_t ends[CxLimbCount];   // the position of the stream's last value
    uint32_t entries[CxLimbCount];
};

struct CxActor {
    uint16_t costume;
    uint32_t facing;
    int32_t directionToggle;
    int32_t variables[CxVariableCount];
    // 255 = no mapping: the costume's own CXPL index draws.
    uint8_t colourMap[256];
    CxLimbs limbs;
};

struct CostumeInterpreterState {
    CxActor actors[CxActorCount] = {};
    uint8_t drawPalette[256] = {};
    int32_t direction = 0;
    int32_t accumulatorX = 0, accumulatorY = 0;
    uint32_t distance30[256] = {}, distance60[256] = {}, distance20[256] = {};
};
extern CostumeInterpreterState CostumeInterpreter;
// Every actor without costume, its colour map unmapped (255).
void CostumeInterpreterReset();

void CxInitColourTables();
// Binds the actor to a costume slot; its colour map starts unmapped.
void CxSetCostume(int actor, uint16_t slot);
void CxMapPalette(int actor, const PaletteEntry* palette, int fr, int fg, int fb, int ignored);
int CxNearestColour(const PaletteEntry* palette, int r, int g, int b);
void CxResetLimbs(int actor);
void CxStartSequence(int actor, uint32_t sequence, uint32_t facing);
void CxLoadSequenceLimbs(int actor, uint32_t entry, uint32_t applyMask);
void CxApplyFacing(int actor, uint32_t facing);
// One frame step of every limb: 1 when any limb's position changed.
int CxAdvance(int actor);
int CxStepLimb(int actor, int limb);
// Draws every limb into the target at the origin; the box grows by each cel.
void CxDraw(int actor, const CelTarget& target, int32_t originX, int32_t originY, int sx, int sy, Rect* dirty);
int32_t CxGetVar(int actor, int n);
void CxSetVar(int actor, int n, int32_t value);
