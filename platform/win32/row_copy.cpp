// Row copies by width class: the class is chosen once per copy, not per row,
// and a fixed number of fixed-size moves from both ends of a row covers any
// width of its class (the moves may overlap in the middle).
#include "platform/win32/row_copy.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ROW_COPY_WIDE_MOVES 1
#endif

namespace {

// Two moves of Size bytes, one from each end: widths Size to 2 Size.
template <size_t Size>
void CopyRowsOf(uint8_t* out, int64_t outPitch, const uint8_t* in, int64_t inPitch, size_t width, int64_t height) {
    const size_t tail = width - Size;
    for (int64_t n = 0; n < height; ++n, out += outPitch, in += inPitch) {
        std::memcpy(out, in, Size);
        std::memcpy(out + tail, in + tail, Size);
    }
}

void CopyRowsOfBytes(uint8_t* out, int64_t outPitch, const uint8_t* in, int64_t inPitch, size_t width,
                     int64_t height) {
    for (int64_t n = 0; n < height; ++n, out += outPitch, in += inPitch) {
        for (size_t i = 0; i < width; ++i) out[i] = in[i];
    }
}

void CopyRowsOfAnyWidth(uint8_t* out, int64_t outPitch, const uint8_t* in, int64_t inPitch, size_t width,
                        int64_t height) {
    for (int64_t n = 0; n < height; ++n, out += outPitch, in += inPitch) std::memcpy(out, in, width);
}

// The plain moves, which every processor has.
const RowCopiers PlainCopiers = {CopyRowsOfBytes,       CopyRowsOf<4>,         CopyRowsOf<8>,
                                 CopyRowsOf<16>,        CopyRowsOf<32>,        CopyRowsOfAnyWidth,
                                 CopyRowsOfAnyWidth,    CopyRowsOfAnyWidth,    CopyRowsOfAnyWidth};

#ifdef ROW_COPY_WIDE_MOVES

// One 32-byte move, as a single load and store (the compiler, tuned for
// every processor, splits its own 32-byte copies in two).
[[gnu::target("avx2"), gnu::always_inline]] inline void Move32(uint8_t* out, const uint8_t* in) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)));
}

// N moves from each end: widths 32 N to 64 N. A library call per row costs
// more than these few moves, and wider moves than needed cost more again.
template <int N>
[[gnu::target("avx2")]] void CopyRowsByEnds(uint8_t* out, int64_t outPitch, const uint8_t* in, int64_t inPitch,
                                            size_t width, int64_t height) {
    const size_t tail = width - 32 * N;
    for (int64_t n = 0; n < height; ++n, out += outPitch, in += inPitch) {
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k) Move32(out + 32 * k, in + 32 * k);
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k) Move32(out + tail + 32 * k, in + tail + 32 * k);
    }
}

// Any width of 32 or more: moves from the start, the last one ending at the
// row's end.
[[gnu::target("avx2")]] void CopyRowsLong(uint8_t* out, int64_t outPitch, const uint8_t* in, int64_t inPitch,
                                          size_t width, int64_t height) {
    const size_t last = width - 32;
    for (int64_t n = 0; n < height; ++n, out += outPitch, in += inPitch) {
        for (size_t i = 0; i < last; i += 32) Move32(out + i, in + i);
        Move32(out + last, in + last);
    }
}

const RowCopiers WideCopiers = {CopyRowsOfBytes,   CopyRowsOf<4>,     CopyRowsOf<8>,
                                CopyRowsOf<16>,    CopyRowsByEnds<1>, CopyRowsByEnds<2>,
                                CopyRowsByEnds<3>, CopyRowsByEnds<4>, CopyRowsLong};

bool ProcessorHasWideMoves() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#else

const RowCopiers& WideCopiers = PlainCopiers;

bool ProcessorHasWideMoves() { return false; }

#endif

}  // namespace

// Off the platform's reset list: chosen once at the start from what the
// processor has (a table computed at the start), and switched only by tests.
// Plain until the processor has been asked: a copy made before then is
// right, only slower.
const RowCopiers* RowCopiersInUse = &PlainCopiers;

namespace {

// What the processor has, asked once at the start.
const bool HasWideMoves = [] {
    const bool has = ProcessorHasWideMoves();
    if (has) RowCopiersInUse = &WideCopiers;
    return has;
}();

}  // namespace

bool RowCopyUseWideMoves(bool wanted) {
    const bool wide = wanted && HasWideMoves;
    RowCopiersInUse = wide ? &WideCopiers : &PlainCopiers;
    return wide;
}
