#include <gtest/gtest.h>

#include <cstring>

#include "sim/souls/judgement_batch.h"

namespace {

// A batch's scores worked out apart from the game's code: the standard
// generator from the batch's state, three draws per kind.
struct Reference {
    int32_t score[7];
};

Reference ReferenceScores(uint32_t state, const BatchKinds& kinds) {
    auto draw = [&] {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    };
    Reference r{};
    for (int k = 0; k < 7; ++k) {
        const int32_t r1 = draw(), r2 = draw(), r3 = draw();
        int32_t v = (r1 & 127) + (r2 & 127) - 127 + r3 % 17 - kinds.balance[k] - 8;
        if (v > 127) v = 254 - v;
        if (v < -127) v = -254 - v;
        r.score[k] = v * kinds.weight[k];
    }
    return r;
}

// The working in use against the plain one: the same levels, scores and
// sum, and the same first kinds.
void ExpectSameVerdict(const BatchVerdict& used, const BatchVerdict& plain) {
    ASSERT_EQ(0, std::memcmp(used.level, plain.level, sizeof plain.level));
    ASSERT_EQ(0, std::memcmp(used.score, plain.score, sizeof plain.score));
    ASSERT_EQ(used.sum, plain.sum);
    ASSERT_EQ(BatchJudge::FirstKindOf(used, 0), BatchJudgePlain::FirstKindOf(plain, 0));
    ASSERT_EQ(BatchJudge::FirstKindOf(used, 1), BatchJudgePlain::FirstKindOf(plain, 1));
}

struct KindsCase {
    const char* name;
    int32_t weight[7];
    int32_t balance[7];
};

// Weights and balances from one end of their ranges to the other: the
// extremes are where a 16-bit working would overflow or a fold misplace.
const KindsCase Cases[] = {
    {"start weights, no balance", {45, 75, 105, 135, 165, 195, 225}, {0, 0, 0, 0, 0, 0, 0}},
    {"heaviest weights, deepest sin", {255, 255, 255, 255, 255, 255, 255}, {-128, -128, -128, -128, -128, -128, -128}},
    {"heaviest weights, highest virtue", {255, 255, 255, 255, 255, 255, 255}, {127, 127, 127, 127, 127, 127, 127}},
    {"zero and one weights", {0, 1, 0, 1, 0, 1, 0}, {-128, 127, -1, 0, 1, 64, -64}},
    {"mixed", {0, 255, 17, 128, 200, 1, 90}, {-110, -73, -36, 1, 38, 75, 112}},
    {"equal weights (ties)", {3, 3, 3, 3, 3, 3, 3}, {5, 5, 5, 5, 5, 5, 5}},
};

// Both workings against the reference and each other, over many states.
TEST(JudgementBatch, BothWorkingsMatchTheDrawsOverManyStates) {
    for (const KindsCase& c : Cases) {
        BatchKinds kinds;
        std::memcpy(kinds.weight, c.weight, sizeof kinds.weight);
        std::memcpy(kinds.balance, c.balance, sizeof kinds.balance);
        const BatchJudgePlain plain(kinds);
        const BatchJudge used(kinds);
        uint32_t state = 0x12345678u;
        for (int i = 0; i < 100000; ++i) {
            // States from all over the 32-bit range, the ends included.
            state = i == 0 ? 0u : i == 1 ? 0xFFFFFFFFu : state * 2891336453u + 1u;
            const Reference r = ReferenceScores(state, kinds);
            BatchVerdict p, u;
            plain.Judge(state, p);
            used.Judge(state, u);

            int32_t sum = 0, highest = -65000, lowest = 65000;
            int highestKind = 0, lowestKind = 0;
            for (int k = 0; k < 7; ++k) {
                sum += r.score[k];
                if (r.score[k] > highest) highest = r.score[k], highestKind = k;
                if (r.score[k] < lowest) lowest = r.score[k], lowestKind = k;
                const uint32_t magnitude = static_cast<uint32_t>(r.score[k] < 0 ? -r.score[k] : r.score[k]);
                const uint16_t level = static_cast<uint16_t>(magnitude / SoulLevelWidth);
                ASSERT_EQ(p.level[0][k], r.score[k] > 0 ? level : 0) << c.name << " state " << state << " kind " << k;
                ASSERT_EQ(p.level[1][k], r.score[k] > 0 ? 0 : level) << c.name << " state " << state << " kind " << k;
            }
            ASSERT_EQ(p.sum, sum) << c.name << " state " << state;
            ASSERT_EQ(p.score[BatchJudgePlain::FirstKindOf(p, 1)], lowest) << c.name << " state " << state;
            ASSERT_EQ(BatchJudgePlain::FirstKindOf(p, 0), highestKind) << c.name << " state " << state;
            ASSERT_EQ(BatchJudgePlain::FirstKindOf(p, 1), lowestKind) << c.name << " state " << state;

            ExpectSameVerdict(u, p);
            if (HasFatalFailure()) {
                ADD_FAILURE() << c.name << " state " << state;
                return;
            }
        }
    }
}

// Every state's low 23 bits decide the two 7-bit draws of a kind and its low
// 31 bits the third: the lanes put the draws together from 16-bit halves,
// so states that differ only in the carry between the halves are the ones
// to try. A sweep of the low half against a few high halves.
TEST(JudgementBatch, DrawsAcrossTheHalvesCarryAsThe32BitStepDoes) {
    BatchKinds kinds;
    for (int k = 0; k < 7; ++k) {
        kinds.weight[k] = 255 - 30 * k;
        kinds.balance[k] = 20 * k - 60;
    }
    const BatchJudgePlain plain(kinds);
    const BatchJudge used(kinds);
    const uint32_t highs[] = {0x0000u, 0x0001u, 0x7FFFu, 0x8000u, 0xFFFEu, 0xFFFFu};
    for (uint32_t high : highs) {
        for (uint32_t low = 0; low < 0x10000u; ++low) {
            const uint32_t state = high << 16 | low;
            BatchVerdict p, u;
            plain.Judge(state, p);
            used.Judge(state, u);
            ExpectSameVerdict(u, p);
            if (HasFatalFailure()) {
                ADD_FAILURE() << "state " << state;
                return;
            }
        }
    }
}

}  // namespace
