// A tracked soul's identity is one 32-bit seed; its name, face and life story
// are drawn from fields of it on demand and never stored. The planet's
// influence window names its EMBOs with the same generator.
#pragma once

#include <cstddef>
#include <cstdint>

// The `count` bits of `seed` from bit `first` on; a field reaching past bit 31
// keeps only the bits up to bit 31.
uint32_t SeedBits(uint32_t seed, int first, int count);

// Rotation over 31 bits (not 32): k above 31 becomes k mod 31, k = 0 gives the
// seed back.
uint32_t RotateSeed(uint32_t seed, int k);

// Longest name: five-letter first syllable plus three four-letter ones.
constexpr size_t kSoulNameMax = 24;

// Writes the soul's name ("No Soul" for seed 0) into text[capacity]; returns
// its length.
int NameFromSeed(uint32_t seed, char* text, size_t capacity);
