// Reading a costume's command streams (CXSQ): values of one byte (below
// 0x80) or two (big-endian); cels below 0xC000, commands from it, whose
// operands follow little-endian. Every read is bounded by the stream.
#pragma once

#include <cstdint>

#include "advisors/costume/costume_format.h"

struct CxActor;

struct CostumeStream {
    const uint8_t* data;
    uint32_t size;
};

// The value at the position and its length in bytes; false when it leaves
// the stream.
bool StreamValue(const CostumeStream& stream, uint32_t at, uint32_t* value, uint32_t* length);
// The bytes of the whole item at the position (a cel, a command with its
// operands, a cel list with its entries); 0 when it leaves the stream.
uint32_t StreamItemSize(const CostumeStream& stream, uint32_t at);

// The chunk table of the actor's costume, parsed when it was loaded; null
// without an actor or a costume.
const CostumeChunks* CxActorChunks(int actor);
// One frame step of one limb (CxStepLimb on the actor's parsed costume).
int CxStepLimbIn(CxActor& actor, int limb, const CostumeChunks& chunks);
