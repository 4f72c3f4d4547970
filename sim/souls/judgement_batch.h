// One batch of the judgement: the seven kinds' scores drawn from the batch's
// starting state, and what the routing needs of them (each kind's level in
// either realm, the score sum, the first kind with the highest or the lowest
// score).
//
// Two workings of the same arithmetic: BatchJudgePlain, one kind at a time,
// and on x86-64 BatchJudgeLanes, all kinds at once in eight 16-bit lanes of
// one SSE2 register (every value the batch works with fits 16 bits: draws up
// to 32767, scores up to 127 x 255). JudgeSouls uses BatchJudge, the lanes
// where the machine has them; the tests hold the two to the same results.
#pragma once

#include <cstdint>

#include "sim/numbers/random.h"
#include "sim/world/realm.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Three draws for each of the seven kinds, and the state after them.
constexpr int JudgementDraws = 3 * 7;
constexpr RandomJumps<JudgementDraws> JudgementJumps;

// What one batch decides, by realm (0 Hell, 1 Heaven) and kind. A sin
// (positive score) is punished in Hell, a virtue rewarded in Heaven; the
// other realm's level is 0. Lane 7 is padding (score 0, levels 0).
struct BatchVerdict {
    alignas(16) uint16_t level[2][8];
    alignas(16) int16_t score[8];
    int32_t sum;          // of the seven scores
};

// The per-call inputs: each kind's weight (0..255) and the sector's balance
// of that kind (-128..127).
struct BatchKinds {
    int32_t weight[7];
    int32_t balance[7];
};

// One kind at a time, as the rules read.
class BatchJudgePlain {
public:
    explicit BatchJudgePlain(const BatchKinds& kinds) : kinds_(kinds) {}

    void Judge(uint32_t state, BatchVerdict& v) const {
        int32_t score[7];
        for (int k = 0; k < 7; ++k) {
            const int32_t r1 = RandomDrawOf(JudgementJumps.mul[3 * k + 1] * state + JudgementJumps.add[3 * k + 1]) & 127;
            const int32_t r2 = RandomDrawOf(JudgementJumps.mul[3 * k + 2] * state + JudgementJumps.add[3 * k + 2]) & 127;
            const int32_t r3 = RandomDrawOf(JudgementJumps.mul[3 * k + 3] * state + JudgementJumps.add[3 * k + 3]);
            int32_t s = r1 + r2 - 127 + r3 % 17 - kinds_.balance[k] - 8;
            if (s > 127) s = 254 - s;
            if (s < -127) s = -254 - s;
            score[k] = s * kinds_.weight[k];
            const uint32_t magnitude = static_cast<uint32_t>(score[k] < 0 ? -score[k] : score[k]);
            const uint16_t level = static_cast<uint16_t>(SoulLevelOf(magnitude));
            v.level[0][k] = score[k] > 0 ? level : 0;
            v.level[1][k] = score[k] > 0 ? 0 : level;
        }
        v.level[0][7] = v.level[1][7] = 0;
        v.score[7] = 0;
        v.sum = 0;
        for (int k = 0; k < 7; ++k) {
            v.score[k] = static_cast<int16_t>(score[k]);
            v.sum += score[k];
        }
    }

    // The first kind with the highest score (Hell, 0) or the lowest (Heaven, 1).
    static int FirstKindOf(const BatchVerdict& v, int heaven) {
        int kind = 0;
        for (int k = 1; k < 7; ++k) {
            if (heaven ? v.score[k] < v.score[kind] : v.score[k] > v.score[kind]) kind = k;
        }
        return kind;
    }

private:
    BatchKinds kinds_;
};

#if defined(__SSE2__)
// The draws' jumps split in 16-bit halves, lane k holding kind k's first,
// second or third draw. The high half of state * mul + add is put together
// from 16-bit products: lo(mul) x lo(state) in full, the two cross products'
// low halves, add's high half and the carry out of the low half.
struct BatchLaneJumps {
    alignas(16) uint16_t mulLow[3][8];
    alignas(16) uint16_t mulHigh[3][8];
    alignas(16) uint16_t addLowNot[3][8];     // ~lo(add): a low half above it carries
    alignas(16) uint16_t addHighPlus1[3][8];  // hi(add) + 1: the no-carry mask (-1) takes the 1 back
    constexpr BatchLaneJumps() : mulLow(), mulHigh(), addLowNot(), addHighPlus1() {
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 8; ++k) {
                // The padding lane repeats kind 6's draw; its weight is 0.
                const int d = 3 * (k < 7 ? k : 6) + 1 + i;
                mulLow[i][k] = static_cast<uint16_t>(JudgementJumps.mul[d]);
                mulHigh[i][k] = static_cast<uint16_t>(JudgementJumps.mul[d] >> 16);
                addLowNot[i][k] = static_cast<uint16_t>(~JudgementJumps.add[d]);
                addHighPlus1[i][k] = static_cast<uint16_t>((JudgementJumps.add[d] >> 16) + 1);
            }
        }
    }
};
inline constexpr BatchLaneJumps JudgementLaneJumps;

// r % 17 for r < 2^15 as r - 17 * (r * 61681 >> 20), and a score's level
// (magnitude * SoulLevelMultiplier >> SoulLevelShift, the multiplier being
// 4 x 31745) as magnitude * 31745 >> 25: both a 16-bit high product and a
// shift.
static_assert(SoulLevelMultiplier == 4u * 31745u && SoulLevelShift == 27, "the lanes' level is the level's own formula");

// All seven kinds at once.
class BatchJudgeLanes {
public:
    explicit BatchJudgeLanes(const BatchKinds& kinds) {
        // Lane by lane from the scalars: a table stored and loaded whole
        // would wait for the stores to retire.
        __m128i weight = _mm_setzero_si128(), balance = _mm_setzero_si128();
        weight = _mm_insert_epi16(weight, kinds.weight[0], 0);
        weight = _mm_insert_epi16(weight, kinds.weight[1], 1);
        weight = _mm_insert_epi16(weight, kinds.weight[2], 2);
        weight = _mm_insert_epi16(weight, kinds.weight[3], 3);
        weight = _mm_insert_epi16(weight, kinds.weight[4], 4);
        weight = _mm_insert_epi16(weight, kinds.weight[5], 5);
        weight = _mm_insert_epi16(weight, kinds.weight[6], 6);
        balance = _mm_insert_epi16(balance, kinds.balance[0], 0);
        balance = _mm_insert_epi16(balance, kinds.balance[1], 1);
        balance = _mm_insert_epi16(balance, kinds.balance[2], 2);
        balance = _mm_insert_epi16(balance, kinds.balance[3], 3);
        balance = _mm_insert_epi16(balance, kinds.balance[4], 4);
        balance = _mm_insert_epi16(balance, kinds.balance[5], 5);
        balance = _mm_insert_epi16(balance, kinds.balance[6], 6);
        weight_ = weight;
        balance_ = _mm_sub_epi16(_mm_set1_epi16(-8 - 127), balance);
    }

    // Always inlined: it is the body of the batch loops, and at -O2 the
    // compiler would otherwise call it once a batch.
    [[gnu::always_inline]] inline void Judge(uint32_t state, BatchVerdict& v) const {
        const __m128i st = _mm_cvtsi32_si128(static_cast<int>(state));
        const __m128i sl = _mm_shuffle_epi32(_mm_shufflelo_epi16(st, 0x00), 0);
        const __m128i sh = _mm_shuffle_epi32(_mm_shufflelo_epi16(st, 0x55), 0);
        const __m128i r1 = _mm_and_si128(Draws(0, sl, sh), _mm_set1_epi16(127));
        const __m128i r2 = _mm_and_si128(Draws(1, sl, sh), _mm_set1_epi16(127));
        const __m128i r3 = _mm_and_si128(Draws(2, sl, sh), _mm_set1_epi16(0x7FFF));
        const __m128i q17 = _mm_srli_epi16(_mm_mulhi_epu16(r3, _mm_set1_epi16(static_cast<int16_t>(61681))), 4);
        const __m128i r3mod17 = _mm_sub_epi16(r3, _mm_mullo_epi16(q17, _mm_set1_epi16(17)));
        __m128i s = _mm_add_epi16(_mm_add_epi16(r1, r2), _mm_add_epi16(r3mod17, balance_));
        // Above 127 folds back from 254, then below -127 from -254: taking the
        // smaller, then the larger, of the value and its fold does the same.
        s = _mm_min_epi16(s, _mm_sub_epi16(_mm_set1_epi16(254), s));
        s = _mm_max_epi16(s, _mm_sub_epi16(_mm_set1_epi16(-254), s));
        const __m128i score = _mm_mullo_epi16(s, weight_);
        const __m128i zero = _mm_setzero_si128();
        const __m128i magnitude = _mm_max_epi16(score, _mm_sub_epi16(zero, score));
        const __m128i level = _mm_srli_epi16(_mm_mulhi_epu16(magnitude, _mm_set1_epi16(31745)), 9);
        const __m128i sin = _mm_cmpgt_epi16(score, zero);
        _mm_store_si128(reinterpret_cast<__m128i*>(v.level[0]), _mm_and_si128(level, sin));
        _mm_store_si128(reinterpret_cast<__m128i*>(v.level[1]), _mm_andnot_si128(sin, level));

        _mm_store_si128(reinterpret_cast<__m128i*>(v.score), score);
        __m128i sum = _mm_madd_epi16(score, _mm_set1_epi16(1));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
        v.sum = _mm_cvtsi128_si32(sum);
    }

    // The first kind with the highest score (Hell, 0) or the lowest (Heaven,
    // 1). Both are found, apart from the realm, and the realm's taken by a
    // mask: the realm comes from the score sum, and waiting for it (or
    // branching on it, random as it is) would hold the batch up.
    [[gnu::always_inline]] static inline int FirstKindOf(const BatchVerdict& v, int heaven) {
        const __m128i score = _mm_load_si128(reinterpret_cast<const __m128i*>(v.score));
        // The padding lane (score 0) made the smallest, so that it never counts.
        const __m128i pad = _mm_set_epi16(INT16_MIN, 0, 0, 0, 0, 0, 0, 0);
        const __m128i sin = _mm_or_si128(score, pad);
        const __m128i virtue = _mm_or_si128(_mm_sub_epi16(_mm_setzero_si128(), score), pad);
        const int highest = FirstOfHighest(sin);
        const int lowest = FirstOfHighest(virtue);
        return highest ^ ((highest ^ lowest) & -heaven);
    }

private:
    // Bits 16..31 of state * mul + add for the lanes' draw i.
    static __m128i Draws(int i, __m128i sl, __m128i sh) {
        const __m128i ml = Row(JudgementLaneJumps.mulLow[i]);
        const __m128i low = _mm_mullo_epi16(ml, sl);
        __m128i high = _mm_add_epi16(_mm_mulhi_epu16(ml, sl), _mm_mullo_epi16(ml, sh));
        high = _mm_add_epi16(high, _mm_mullo_epi16(Row(JudgementLaneJumps.mulHigh[i]), sl));
        high = _mm_add_epi16(high, Row(JudgementLaneJumps.addHighPlus1[i]));
        const __m128i noCarry = _mm_cmpeq_epi16(_mm_subs_epu16(low, Row(JudgementLaneJumps.addLowNot[i])), _mm_setzero_si128());
        return _mm_add_epi16(high, noCarry);
    }
    static int FirstOfHighest(__m128i key) {
        __m128i top = _mm_max_epi16(key, _mm_shuffle_epi32(key, 0x4E));
        top = _mm_max_epi16(top, _mm_shuffle_epi32(top, 0xB1));
        top = _mm_max_epi16(top, _mm_shufflehi_epi16(_mm_shufflelo_epi16(top, 0xB1), 0xB1));
        return __builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(key, top)))) >> 1;
    }
    static __m128i Row(const uint16_t (&row)[8]) { return _mm_load_si128(reinterpret_cast<const __m128i*>(row)); }
    __m128i weight_;
    __m128i balance_;
};

using BatchJudge = BatchJudgeLanes;
#else
using BatchJudge = BatchJudgePlain;
#endif
