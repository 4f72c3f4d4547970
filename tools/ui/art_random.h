// The generators' own chance: a hash and a small generator, so that every
// build draws and renders the same details and the game's random numbers are
// left alone.
#pragma once

#include <cstdint>

// A well-mixed hash of x: details (boulders, flecks, stars) vary from place
// to place while every build draws the same ones.
inline uint32_t Scramble(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A linear congruential generator seeded by its user.
struct Dice {
    uint32_t state;
    uint32_t Step() {
        state = state * 1664525u + 1013904223u;
        return state;
    }
    // 0 .. n - 1 from the state's upper half.
    int Roll(int n) { return int((Step() >> 16) % uint32_t(n)); }
};
