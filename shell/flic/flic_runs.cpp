// The run writers every FLIC decoder draws through: each run is clipped to
// the target's rows and its pitch before a byte is written.
#include <cstring>

#include "shell/flic/flic_internal.h"

namespace {

// The part [from, to) of a run at (x, y) of `length` pixels that lies in the
// target; false when nothing does.
bool Clip(const FlicTarget* target, int32_t x, int32_t y, int64_t length, int64_t* from, int64_t* to) {
    if (target == nullptr || target->pixels == nullptr || length <= 0) return false;
    if (y < 0 || y >= target->height || target->pitch <= 0) return false;
    const int64_t start = x, end = int64_t(x) + length;   // end exclusive
    if (end <= 0 || start >= target->pitch) return false;
    *from = start < 0 ? -start : 0;
    *to = end > target->pitch ? target->pitch - start : length;
    return true;
}

uint8_t* RowAt(const FlicTarget* target, int32_t y) { return target->pixels + int64_t(y) * target->pitch; }

}  // namespace

void FlicFillRun(const FlicTarget* target, int32_t x, int32_t y, int64_t length, uint8_t colour) {
    int64_t from = 0, to = 0;
    if (!Clip(target, x, y, length, &from, &to)) return;
    std::memset(RowAt(target, y) + (x + from), colour, size_t(to - from));
}

void FlicFillWords(const FlicTarget* target, int32_t x, int32_t y, int64_t words, uint8_t low, uint8_t high) {
    int64_t from = 0, to = 0;
    if (words <= 0 || !Clip(target, x, y, 2 * words, &from, &to)) return;
    uint8_t* row = RowAt(target, y);
    // A left cut of an odd number of pixels starts on a word's high byte.
    for (int64_t i = from; i < to; ++i) row[x + i] = (i & 1) ? high : low;
}

void FlicCopyRun(const FlicTarget* target, int32_t x, int32_t y, int64_t length, const uint8_t* source) {
    int64_t from = 0, to = 0;
    if (!Clip(target, x, y, length, &from, &to)) return;
    std::memcpy(RowAt(target, y) + (x + from), source + from, size_t(to - from));
}

void FlicPutPixel(const FlicTarget* target, int32_t x, int32_t y, uint8_t colour) { FlicFillRun(target, x, y, 1, colour); }
