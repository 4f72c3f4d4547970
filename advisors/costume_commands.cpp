// One frame step of a limb: step by the limb's type, read, execute, until a
// value stops the limb.
#include "advisors/costume_interpreter.h"
#include "advisors/costume_stream.h"
#include "sim/numbers/random.h"

namespace {

// Command sizes in bytes, the command's two included; a cel list (0xC020)
// is sized by its entries, every other value from 0xC000 by 2.
uint32_t CommandSize(uint32_t value) {
    // The sizes match the operand offsets that Execute reads. 0xC040, for one, holds a 16-bit
    // constant at +2 and a variable index at +4, five bytes in all. Every value not listed,
    // unknown ones included, counts as the bare 2-byte command.
    switch (value) {
        case 0xC010: case 0xC031: case 0xC040: return 5;
        case 0xC015: case 0xC050: case 0xC080: case 0xC081: case 0xC083: case 0xC088: case 0xC08C: case 0xC08D:
            return 3;
        case 0xC030: case 0xC084: case 0xC08A: return 4;
        case 0xC070: case 0xC071: case 0xC072: case 0xC073: case 0xC074: case 0xC075: case 0xC082: return 7;
        case 0xC085: case 0xC087: case 0xC08B: return 6;
        case 0xC089: return 8;
        case 0xC090: case 0xC091: case 0xC092: case 0xC093: case 0xC094: case 0xC095: return 5;
        default: return 2;
    }
}

// The comparison by the command's low digit, x the variable, w the constant.
bool Holds(uint32_t command, int32_t x, int32_t w) {
    // Example: 0xC072 with x = 3 and w = 5 holds, since 5 > 3. Low digits 6 to 15 never hold.
    switch (command & 0xF) {
        case 0: return w == x;
        case 1: return w != x;
        case 2: return w > x;
        case 3: return w >= x;
        case 4: return w < x;
        case 5: return w <= x;
        default: return false;
    }
}

// Continue goes on to the next value in the same frame step. Stop ends the step with the limb
// where it stands. Fault turns the limb off.
enum class Outcome { Continue, Stop, Fault };

// One limb's frame step. It is rebuilt on every CxStepLimbIn call, so a skip begun in one step
// never reaches the next.
struct Step {
    CxActor& actor;
    const CostumeStream& stream;
    const CostumeChunks& chunks;
    uint32_t at;        // the position being executed
    uint32_t position;  // where the limb stands
    bool skip = false;

    // Operand offsets count from at. They are read only after Execute has checked that
    // CommandSize(value) bytes remain.
    uint8_t Byte(uint32_t offset) const { return stream.data[at + offset]; }
    int32_t Word(uint32_t offset) const { return ReadLE16Signed(stream.data + at + offset); }
    uint32_t Unsigned(uint32_t offset) const { return ReadLE16(stream.data + at + offset); }
    // An index at or above CxVariableCount returns false, and each caller turns that into a Fault.
    bool Variable(uint32_t offset, int32_t** out) {
        const uint8_t b = Byte(offset);
        if (b >= CxVariableCount) return false;
        *out = &actor.variables[b];
        return true;
    }
    // A target inside the stream ends the step with the limb standing on it, which is the value
    // DrawLimb shows.
    Outcome Jump(uint32_t target) {
        if (target >= stream.size) return Outcome::Fault;
        position = target;
        return Outcome::Stop;
    }

    Outcome Execute(uint32_t value) {
        // A cel ends the step so that the limb rests on it.
        if (value < 0xC000) return Outcome::Stop;   // a cel
        // A cel list stops like a cel once all its entries lie inside the stream.
        if (value == 0xC020) return StreamItemSize(stream, at) ? Outcome::Stop : Outcome::Fault;
        // This check is what keeps every operand read below inside the stream.
        if (stream.size - at < CommandSize(value)) return Outcome::Fault;
        int32_t* v = nullptr;
        switch (value) {
            case 0xC001: return Outcome::Stop;
            case 0xC010:
                if (!Variable(4, &v)) return Outcome::Fault;
                *v = Word(2);
                return Outcome::Continue;
            case 0xC030: return Jump(Unsigned(2));
            case 0xC031:
                if (!Variable(4, &v)) return Outcome::Fault;
                // The jump is taken once per nonzero setting: the variable is cleared before the
                // jump, and a zero variable falls through.
                if (*v == 0) return Outcome::Continue;
                *v = 0;
                return Jump(Unsigned(2));
            case 0xC040:
                if (!Variable(4, &v)) return Outcome::Fault;
                *v += Word(2);
                return Outcome::Continue;
            // 0xC060 takes no operand and always increments variable 0.
            case 0xC060: ++actor.variables[0]; return Outcome::Continue;
            case 0xC070: case 0xC071: case 0xC072: case 0xC073: case 0xC074: case 0xC075:
                if (!Variable(4, &v)) return Outcome::Fault;
                // The target is at +2, the variable at +4 and the constant at +5. Example: 0xC074
                // jumps when the constant is below the variable.
                return Holds(value, *v, Word(5)) ? Jump(Unsigned(2)) : Outcome::Continue;
            case 0xC082: {
                if (!Variable(6, &v)) return Outcome::Fault;
                // Example: lo 3 and hi 7 give span 5, so the value is lo plus the draw modulo 5.
                const int32_t lo = Word(2), hi = Word(4), span = hi + 1 - lo;
                // An empty range would divide by zero: the variable takes lo.
                *v = span <= 0 ? lo : int16_t(lo + RandomDraw() % span);
                return Outcome::Continue;
            }
            case 0xC085: {
                int32_t* number = nullptr;
                // This writes into another actor: its number comes from the variable named at +2,
                // the variable index from +3 and the value from +4.
                if (!Variable(2, &number) || *number < 0 || *number >= CxActorCount || Byte(3) >= CxVariableCount)
                    return Outcome::Fault;
                CostumeInterpreter.actors[*number].variables[Byte(3)] = Word(4);
                return Outcome::Continue;
            }
            case 0xC088: {
                // The variable indexes CXFO's 16-bit entries. An entry e jumps to e - 1, so 0x0011
                // goes to position 16, and 0 faults.
                if (!Variable(2, &v) || chunks.jumps.data == nullptr || *v < 0 ||
                    uint32_t(*v) >= chunks.jumps.size / 2)
                    return Outcome::Fault;
                const uint32_t entry = ReadLE16(chunks.jumps.data + 2 * uint32_t(*v));
                return entry == 0 ? Outcome::Fault : Jump(entry - 1);
            }
            // A nonzero value flips the direction that CxDraw works out for the actor.
            case 0xC08A: actor.directionToggle = Word(2); return Outcome::Continue;
            case 0xC090: case 0xC091: case 0xC092: case 0xC093: case 0xC094: case 0xC095:
                if (!Variable(4, &v)) return Outcome::Fault;
                // A failed test hides everything up to the next 0xC09F in this step.
                if (!Holds(value, *v, Word(2))) skip = true;
                return Outcome::Continue;
            case 0xC09F: skip = false; return Outcome::Continue;
            case 0xC015: case 0xC050: case 0xC061: case 0xC080: case 0xC081: case 0xC083: case 0xC084:
            case 0xC086: case 0xC087: case 0xC08B: case 0xC089: case 0xC08C: case 0xC08D:
                return Outcome::Continue;
            default: return Outcome::Stop;   // shown as a cel
        }
    }
};

}  // namespace

// Example: the byte 0x45 reads as 0x45 with length 1, and the bytes 0x81 0x23 read as 0x8123 with
// length 2.
bool StreamValue(const CostumeStream& stream, uint32_t at, uint32_t* value, uint32_t* length) {
    if (stream.data == nullptr || at >= stream.size) return false;
    const uint8_t first = stream.data[at];
    if (first < 0x80) {
        *value = first;
        *length = 1;
        return true;
    }
    if (stream.size - at < 2) return false;
    *value = (uint32_t(first) << 8) | stream.data[at + 1];
    *length = 2;
    return true;
}

uint32_t StreamItemSize(const CostumeStream& stream, uint32_t at) {
    uint32_t value = 0, length = 0;
    if (!StreamValue(stream, at, &value, &length)) return 0;
    if (value < 0xC000) return length;
    if (value != 0xC020) return stream.size - at >= CommandSize(value) ? CommandSize(value) : 0;
    // The layout is the command's 2 bytes, a count byte at +2, then per entry x and y (16-bit
    // each) and a cel value. Example: a count of 2 with one-byte cels spans 3 + 5 + 5 = 13 bytes.
    if (stream.size - at < 3) return 0;
    const uint32_t count = stream.data[at + 2];
    uint32_t p = at + 3;
    for (uint32_t i = 0; i < count; ++i) {
        if (stream.size - p < 4 || !StreamValue(stream, p + 4, &value, &length)) return 0;
        p += 4 + length;
    }
    return p - at;
}

// Returns 1 when the limb's position changed or when a limb that was on got turned off, and 0
// otherwise.
int CxStepLimbIn(CxActor& actor, int limb, const CostumeChunks& chunks) {
    const CostumeStream stream = {chunks.streams.data, chunks.streams.size};
    CxLimbs& limbs = actor.limbs;
    const uint32_t start = limbs.positions[limb];
    Step step{actor, stream, chunks, start, start};
    const uint8_t type = limbs.types[limb];
    // CxStepCap bounds a stream that keeps returning Continue.
    for (int n = 0; n < CxStepCap; ++n) {
        uint32_t value = 0, length = 0;
        // 1: step by the limb's type.
        if (type == CxLimbLoop || type == CxLimbOnce) {
            // A Once limb stands still at its end. A Loop limb that passes its end wraps to its
            // start. Example: start 10, end 20 and a two-byte value at 20 give 22 > 20, so the
            // limb returns to 10.
            if (type == CxLimbLoop || step.position != limbs.ends[limb]) {
                if (!StreamValue(stream, step.position, &value, &length)) break;
                step.position += length;
                if (type == CxLimbLoop && step.position > limbs.ends[limb]) step.position = limbs.starts[limb];
            }
        } else if (type == CxLimbCommands) {
            const uint32_t size = StreamItemSize(stream, step.position);
            if (size == 0) break;
            step.position += size;
        }
        // 2: read; skip mode passes everything up to 0xC09F.
        if (!StreamValue(stream, step.position, &value, &length)) break;
        if (step.skip && value != 0xC09F) continue;
        // 3: execute.
        step.at = step.position;
        const Outcome outcome = step.Execute(value);
        if (outcome == Outcome::Continue) continue;
        if (outcome == Outcome::Fault) break;
        // Only a Stop reaches this point, and it keeps the new position.
        limbs.positions[limb] = step.position;
        return step.position != start;
    }
    // A read or an index outside the costume, or the step cap: the limb stops.
    const bool wasOn = type != CxLimbOff;
    limbs.types[limb] = CxLimbOff;
    limbs.entries[limb] = CxNoEntry;
    return wasOn ? 1 : 0;
}
