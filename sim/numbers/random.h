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
