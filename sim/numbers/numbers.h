// Number routines used everywhere: thousands-separated text, and a
// multiply-then-divide to the nearest integer that never overflows.
#pragma once

#include <cstdint>

// "1,234,567". The text lives in a static buffer that the next call
// overwrites: copy it before formatting a second number.
const char* FormatThousands(uint32_t v);
// As FormatThousands for counts that may pass 2^32 (prices of a whole zone,
// risks in SOULs); a buffer of its own.
const char* FormatThousands64(uint64_t v);
// As FormatThousands up to 1,000,000; above it the value in thousands
// (truncated) with a K: 1,000,001 gives "1,000K". A second static buffer.
const char* FormatThousandsK(uint32_t v);

// The number of significant bits of v: 0 for 0, 1 for 1, 8 for 160, 32 from
// 2^31 up. BitLength (the planet's influences) is its signed form.
int SignificantBits(uint32_t v);

// a + b, at most 2^32 - 1.
uint32_t SaturatingAdd(uint32_t a, uint32_t b);

// a * c / b to the nearest integer, an exact half rounding down; 0 when b or
// c is 0. Products that would not fit 32 bits are worked out on a, b and c
// shifted right together, which makes the result coarse. With a <= b the
// result never exceeds c; with a > b it may.
uint32_t MulDivRound(uint32_t a, uint32_t b, uint32_t c);
// As MulDivRound, never above c (percentages, fractions of a table value).
uint32_t ScaleClamped(uint32_t a, uint32_t b, uint32_t c);
