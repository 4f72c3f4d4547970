// The game's one random generator. Every random choice of the simulation, the
// tools and the windows draws from it, so the order of draws is part of the
// game's behaviour and a test that sets the state replays a world exactly.
//
// The generator is the standard library's linear congruential one: the state
// becomes state * 214013 + 2531011 and a draw is bits 16 to 30 of the new
// state (0..32767). The state starts at 1, as the standard library's does;
// the shell stirs it at start-up by drawing and discarding.
#pragma once

#include <cstdint>

enum { RandomDrawMax = 32767 };

// The generator's step: state * RandomMultiplier + RandomIncrement.
constexpr uint32_t RandomMultiplier = 214013u;
constexpr uint32_t RandomIncrement = 2531011u;

// The draw a state gives (the state after the step).
inline int32_t RandomDrawOf(uint32_t state) { return static_cast<int32_t>((state >> 16) & 0x7FFF); }

// The generator k steps ahead in one go: state_k = mul[k] * state + add[k]
// (mod 2^32). Loops that draw many times work out each draw's state from the
// loop's starting state, so that the draws do not wait on one another; they
// are the same draws in the same order as RandomDraw's.
template <int Count>
struct RandomJumps {
    uint32_t mul[Count + 1];
    uint32_t add[Count + 1];
    constexpr RandomJumps() : mul(), add() {
        mul[0] = 1;
        add[0] = 0;
        for (int k = 1; k <= Count; ++k) {
            mul[k] = mul[k - 1] * RandomMultiplier;
            add[k] = add[k - 1] * RandomMultiplier + RandomIncrement;
        }
    }
};

struct RandomState {
    uint32_t State = 1;
};
extern RandomState Random;

// One draw, 0..32767.
int32_t RandomDraw();
// Sets and reads the generator state (1 at program start).
void RandomSetSeed(uint32_t seed);
uint32_t RandomGetSeed();
// The state back to 1.
void RandomReset();

// A random integer between a and b, both ends included, in either order.
// Ranges of fewer than 32768 values take one draw, larger ones two.
int32_t RandomRange(int32_t a, int32_t b);

// The direction tables' reshuffle: for each entry in order, nine times in
// ten it swaps places with a random entry.
template <typename Entry, int Count>
void ShuffleEntries(Entry (&table)[Count]) {
    for (int i = 0; i < Count; ++i) {
        if (RandomRange(0, 9) == 0) continue;
        const int j = RandomRange(0, Count - 1);
        if (j == i) continue;
        const Entry t = table[i];
        table[i] = table[j];
        table[j] = t;
    }
}
