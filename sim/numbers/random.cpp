#include "sim/numbers/random.h"

#include "sim/state_record.h"

RandomState Random;

namespace {
// Off the simulation's reset list: a short name for a field of Random, which is on it.
uint32_t& State = Random.State;
}

int32_t RandomDraw() {
    State = State * RandomMultiplier + RandomIncrement;
    return RandomDrawOf(State);
}

void RandomSetSeed(uint32_t seed) { State = seed; }

uint32_t RandomGetSeed() { return State; }

void RandomReset() { ResetRecord(Random); }

int32_t RandomRange(int32_t a, int32_t b) {
    int64_t lo = a < b ? a : b;
    int64_t hi = a < b ? b : a;
    // Worked out in 64 bits: the widest range holds 2^32 values.
    uint64_t n = static_cast<uint64_t>(hi - lo) + 1;
    uint64_t r;
    if (n < 32768) {
        r = static_cast<uint64_t>(RandomDraw());
    } else {
        r = static_cast<uint64_t>(RandomDraw()) << 16;
        r += static_cast<uint64_t>(RandomDraw());
    }
    return static_cast<int32_t>(lo + static_cast<int64_t>(r % n));
}
