/*
 * Keeps four actors' costume state in the global CostumeInterpreter and runs it. CxSetCostume
 * binds an actor to a costume slot. CxStartSequence and CxLoadSequenceLimbs read the CXCH record
 * for entry sequence x 4 + facing into the actor's sixteen limbs. CxAdvance steps every limb that
 * is on through CxStepLimbIn, and CxDraw draws each limb's current value. CxMapPalette fills the
 * actor's colourMap from the squared-difference tables, so CxInitColourTables must run before it.
 * Drawing shares drawPalette, direction and the move accumulators in the global state, and each
 * CxDraw sets these before its limbs draw.
 */
#include "advisors/costume_interpreter.h"

#include <cstdlib>

#include "advisors/costume_stream.h"
#include "advisors/costume_table.h"

CostumeInterpreterState CostumeInterpreter;

namespace {

// Any number outside 0 to CxActorCount - 1 gives null, and every public entry point returns early
// on it.
CxActor* Actor(int actor) {
    return actor >= 0 && actor < CxActorCount ? &CostumeInterpreter.actors[actor] : nullptr;
}

void UnmapColours(CxActor& a) {
    for (uint8_t& c : a.colourMap) c = 255;
}

// A limb that met a fault: off, and never reloaded by a facing change.
void StopLimb(CxLimbs& limbs, int limb) {
    limbs.types[limb] = CxLimbOff;
    limbs.positions[limb] = limbs.starts[limb] = limbs.ends[limb] = 0;
    limbs.entries[limb] = CxNoEntry;
}

// Only the low 12 bits pick the cel. A moving cel ignores x and y: it sits at its own offset from
// the accumulator and then shifts the accumulator by its move, with y subtracted. Example: from
// (0, 0), a cel with xMove 4 and yMove 2 leaves the next cel placed from (4, -2). A codec other
// than run-length draws nothing but still moves the accumulator.
void DrawCel(const CostumeChunks& chunks, uint32_t value, int32_t x, int32_t y, bool moves,
             const CelTarget& target, int32_t ox, int32_t oy, int sx, int sy, Rect* dirty) {
    CelRecord cel;
    if (CelLookup(chunks, value & 0xFFF, &cel) != 0) return;
    CostumeInterpreterState& s = CostumeInterpreter;
    if (moves) {
        x = cel.xOffset + s.accumulatorX;
        y = cel.yOffset + s.accumulatorY;
    }
    if (chunks.codec == CostumeCodecRle) {
        const CelPen pen = {s.drawPalette, chunks.colourCount, s.direction, dirty};
        CelDrawRle(target, x, y, cel, pen, ox, oy, sx, sy);
    }
    if (moves) {
        s.accumulatorX += cel.xMove;
        s.accumulatorY -= cel.yMove;
    }
}

// A limb is skipped when it is off, when its hidden bit is set, when its value is unreadable, or
// on 0xC001. Any other single value, command values included, goes to DrawCel by its low 12 bits.
void DrawLimb(const CxActor& a, int limb, const CostumeChunks& chunks, const CelTarget& target, int32_t ox,
              int32_t oy, int sx, int sy, Rect* dirty) {
    const CxLimbs& limbs = a.limbs;
    if (limbs.types[limb] == CxLimbOff || (limbs.hidden >> limb) & 1) return;
    const CostumeStream stream = {chunks.streams.data, chunks.streams.size};
    const uint32_t at = limbs.positions[limb];
    uint32_t value = 0, length = 0;
    if (!StreamValue(stream, at, &value, &length) || value == 0xC001) return;
    if (value != 0xC020) {
        DrawCel(chunks, value, 0, 0, true, target, ox, oy, sx, sy, dirty);
        return;
    }
    // StreamItemSize has walked these same entries, so the unchecked reads in the loop below stay
    // inside the stream.
    if (StreamItemSize(stream, at) == 0) return;   // a list that leaves the stream
    const uint32_t count = stream.data[at + 2];
    uint32_t p = at + 3;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t x = ReadLE16Signed(stream.data + p), y = ReadLE16Signed(stream.data + p + 2);
        StreamValue(stream, p + 4, &value, &length);
        // List cels sit at their entry's x and y from the accumulator, and they leave it unmoved.
        DrawCel(chunks, value, x + CostumeInterpreter.accumulatorX, y + CostumeInterpreter.accumulatorY, false,
                target, ox, oy, sx, sy, dirty);
        p += 4 + length;
    }
}

}  // namespace

const CostumeChunks* CxActorChunks(int actor) {
    const CxActor* a = Actor(actor);
    return a != nullptr ? CostumeTableChunks(a->costume) : nullptr;
}

void CostumeInterpreterReset() {
    CostumeInterpreter = CostumeInterpreterState{};
    for (CxActor& a : CostumeInterpreter.actors) {
        UnmapColours(a);
        // The pointer difference gives the actor's index, 0 to 3.
        CxResetLimbs(int(&a - CostumeInterpreter.actors));
    }
}

// Example: v = 3 gives 270, 540 and 180, the squared difference weighted 30, 60 and 20.
void CxInitColourTables() {
    for (uint32_t v = 0; v < 256; ++v) {
        CostumeInterpreter.distance30[v] = v * v * 30;
        CostumeInterpreter.distance60[v] = v * v * 60;
        CostumeInterpreter.distance20[v] = v * v * 20;
    }
}

void CxSetCostume(int actor, uint16_t slot) {
    CxActor* a = Actor(actor);
    if (a == nullptr) return;
    a->costume = slot;
    UnmapColours(*a);
}

int CxNearestColour(const PaletteEntry* palette, int r, int g, int b) {
    // Dropping the low two bits on both sides lets shades that differ only there match exactly.
    r &= 252;
    g &= 252;
    b &= 252;
    const CostumeInterpreterState& s = CostumeInterpreter;
    int best = 11;
    uint32_t bestDistance = UINT32_MAX;
    // Only indices 11 to 175 are searched, so the palette needs at least 176 entries. The first
    // exact match returns at once. Otherwise the lowest distance wins, and on a tie the earlier
    // index stays because the test is strict.
    for (int i = 11; i <= 175; ++i) {
        const int R = palette[i].r & 252, G = palette[i].g & 252, B = palette[i].b & 252;
        if (R == r && G == g && B == b) return i;
        // Example: differences of r 4, g 0 and b 8 give 30 x 16 + 0 + 20 x 64 = 1760.
        const uint32_t d = s.distance30[std::abs(r - R)] + s.distance60[std::abs(g - G)] + s.distance20[std::abs(b - B)];
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void CxMapPalette(int actor, const PaletteEntry* palette, int fr, int fg, int fb, int) {
    const CostumeChunks* chunks = CxActorChunks(actor);
    if (palette == nullptr || chunks == nullptr || !chunks->hasColours) return;
    CxActor& a = *Actor(actor);
    // A factor of 256 leaves a channel unchanged and 128 halves it: 200 becomes 100.
    const auto scaled = [](int value, int factor) { return factor == 256 ? value : factor * value / 256; };
    for (uint32_t i = 0; i < chunks->colourCount; ++i) {
        const uint8_t* rgb = chunks->colours.data + 3 * i;
        a.colourMap[i] = uint8_t(CxNearestColour(palette, scaled(rgb[0], fr), scaled(rgb[1], fg), scaled(rgb[2], fb)));
    }
}

void CxResetLimbs(int actor) {
    CxActor* a = Actor(actor);
    if (a == nullptr) return;
    CxLimbs& l = a->limbs;
    l.hidden = 0;
    for (int i = 0; i < CxLimbCount; ++i) {
        l.types[i] = CxLimbOff;
        l.positions[i] = l.starts[i] = l.ends[i] = l.entries[i] = CxNoEntry;
    }
}

// Records are read for every set bit of the CXCH mask, so the offset stays aligned. Only bits also
// set in applyMask change a limb. Example: mask 0xA000 holds records for limbs 0 and 2, and an
// applyMask of 0x2000 applies only limb 2's.
void CxLoadSequenceLimbs(int actor, uint32_t entry, uint32_t applyMask) {
    const CostumeChunks* chunks = CxActorChunks(actor);
    if (chunks == nullptr || entry >= chunks->entryCount) return;
    const ChunkSpan& table = chunks->sequences;
    if (table.data == nullptr || entry >= table.size / 2) return;
    uint32_t p = ReadLE16(table.data + 2 * entry);
    // The offset must leave room for the 16-bit mask inside CXCH; 0 means the entry has no record.
    if (p == 0 || p > table.size || table.size - p < 2) return;
    const uint32_t mask = ReadLE16(table.data + p);
    p += 2;
    CxLimbs& limbs = Actor(actor)->limbs;
    for (int i = 0; i < CxLimbCount; ++i) {
        const uint32_t bit = 1u << (15 - i);
        if (!(mask & bit)) continue;
        // A cut-off table stops here, and limbs already changed keep their changes.
        if (p >= table.size) return;   // records past the table
        const uint8_t type = table.data[p++];
        const bool ranged = type != 1 && type != 4 && type != 5;
        uint32_t start = 0, length = 0;
        if (ranged) {
            if (table.size - p < 4) return;
            start = ReadLE16(table.data + p);
            length = ReadLE16(table.data + p + 2);
            p += 4;
        }
        if (!(applyMask & bit)) continue;
        // Unlike StopLimb, this keeps the entry, so CxApplyFacing still reloads the limb for a new
        // facing.
        if (type == 1) {
            limbs.types[i] = CxLimbOff;
            limbs.starts[i] = limbs.ends[i] = limbs.positions[i] = 0;
            limbs.entries[i] = entry;
        } else if (type == 4) {
            limbs.hidden |= 1u << i;
        } else if (type == 5) {
            limbs.hidden &= ~(1u << i);
        } else if (start + length >= chunks->streams.size) {
            StopLimb(limbs, i);   // a stream that leaves CXSQ
        } else {
            limbs.types[i] = type;
            limbs.entries[i] = entry;
            limbs.starts[i] = limbs.positions[i] = start;
            limbs.ends[i] = start + length;
        }
    }
}

void CxApplyFacing(int actor, uint32_t facing) {
    CxActor* a = Actor(actor);
    if (a == nullptr) return;
    for (int i = 0; i < CxLimbCount; ++i) {
        const uint32_t entry = a->limbs.entries[i];
        // The low two bits of an entry are its facing. Example: a limb from entry 21 (sequence 5,
        // facing 1) turned to facing 3 reloads from entry 23, for that limb alone.
        if (entry == CxNoEntry || (entry & 3) == facing) continue;
        CxLoadSequenceLimbs(actor, (entry & 0xFC) | facing, 1u << (15 - i));
    }
}

void CxStartSequence(int actor, uint32_t sequence, uint32_t facing) {
    CxActor* a = Actor(actor);
    if (a == nullptr) return;
    // Sequences 56 to 60 count as 0, which clears every limb first. Sequence 62 loads nothing but
    // still turns the limbs to a new facing.
    if (sequence >= 56 && sequence <= 60) sequence = 0;
    if (CxActorChunks(actor) != nullptr) {
        if (sequence == 0) CxResetLimbs(actor);
        if (sequence != 62) CxLoadSequenceLimbs(actor, sequence * 4 + facing, 0xFFFF);
        if (a->facing != facing) CxApplyFacing(actor, facing);
    }
    a->facing = facing;
}

int CxAdvance(int actor) {
    // Actor 0 is refused here, so it never advances.
    const CostumeChunks* chunks = actor > 0 && actor < CxActorCount ? CxActorChunks(actor) : nullptr;
    if (chunks == nullptr) return 0;
    CxActor& a = CostumeInterpreter.actors[actor];
    int changed = 0;
    for (int i = 0; i < CxLimbCount; ++i)
        if (a.limbs.types[i] != CxLimbOff) changed |= CxStepLimbIn(a, i, *chunks);
    return changed;
}

int CxStepLimb(int actor, int limb) {
    const CostumeChunks* chunks = CxActorChunks(actor);
    if (limb < 0 || limb >= CxLimbCount || chunks == nullptr) return 0;
    return CxStepLimbIn(*Actor(actor), limb, *chunks);
}

void CxDraw(int actor, const CelTarget& target, int32_t originX, int32_t originY, int sx, int sy, Rect* dirty) {
    const CostumeChunks* found = CxActorChunks(actor);
    // Without a palette (or with one of more than 256 colours) nothing draws.
    if (found == nullptr || found->colourCount == 0) return;
    const CostumeChunks& chunks = *found;
    const CxActor& a = *Actor(actor);
    CostumeInterpreterState& s = CostumeInterpreter;
    // Each costume colour draws through the actor's mapping, or through its own CXPL index when it
    // is unmapped (255).
    for (uint32_t i = 0; i < chunks.colourCount; ++i)
        s.drawPalette[i] = a.colourMap[i] != 255 ? a.colourMap[i] : chunks.palette.data[i];
    // Actor 0 fills drawPalette but draws nothing.
    if (actor == 0) return;
    s.accumulatorX = s.accumulatorY = 0;
    // Example: facing 0 with header bit 0 clear gives direction 0, and a nonzero directionToggle
    // turns it to 1.
    s.direction = (a.facing != 0 || (chunks.flags & 1)) ? 1 : 0;
    if (a.directionToggle != 0) s.direction ^= 1;
    for (int i = 0; i < CxLimbCount; ++i) DrawLimb(a, i, chunks, target, originX, originY, sx, sy, dirty);
}

int32_t CxGetVar(int actor, int n) {
    const CxActor* a = Actor(actor);
    return a != nullptr && n >= 0 && n < CxVariableCount ? a->variables[n] : 0;
}

void CxSetVar(int actor, int n, int32_t value) {
    CxActor* a = Actor(actor);
    if (a != nullptr && n >= 0 && n < CxVariableCount) a->variables[n] = value;
}
