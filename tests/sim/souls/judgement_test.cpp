#include <gtest/gtest.h>

#include <cstring>

#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/sim_reset.h"
#include "sim/souls/judgement.h"
#include "sim/world/realm.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"

namespace {

// The scores a batch draws, worked out apart from the game's code: the
// standard generator from a seed, three draws per kind.
struct Scores {
    int score[7];
    int sum;
    int highestKind, lowestKind;
};

Scores ScoresFor(uint32_t seed, const int8_t balance[7], const uint8_t weight[7]) {
    uint32_t state = seed;
    auto draw = [&] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    Scores s{};
    int hi = -65000, lo = 65000;
    for (int k = 0; k < 7; ++k) {
        int r1 = draw(), r2 = draw(), r3 = draw();
        int v = (r1 & 127) + (r2 & 127) - 127 + (r3 % 17) - balance[k] - 8;
        if (v > 127) v = 254 - v;
        if (v < -127) v = -254 - v;
        s.score[k] = weight[k] * v;
        s.sum += s.score[k];
        if (s.score[k] > hi) hi = s.score[k], s.highestKind = k;
        if (s.score[k] < lo) lo = s.score[k], s.lowestKind = k;
    }
    return s;
}

class Judgement : public ::testing::Test {
protected:
    void SetUp() override {
        SimReset();
        for (int k = 0; k < 7; ++k) {
            weights[k] = static_cast<uint8_t>(40 + 30 * k);
            SinWeights[k] = {static_cast<uint8_t>(k), weights[k]};
            balances[k] = static_cast<int8_t>(k * 9 - 27);
            PlanetSectors[12][7].balance[k] = balances[k];
        }
    }
    // The first seed from `from` whose batch has a score sum of the given sign.
    uint32_t SeedWithSum(bool positive, uint32_t from = 1) {
        for (uint32_t seed = from;; ++seed) {
            Scores s = ScoresFor(seed, balances, weights);
            if ((s.sum > 0) == positive) return seed;
        }
    }
    uint8_t weights[7];
    int8_t balances[7];
};

uint32_t OnTheirWay(const RealmRecord& r) {
    uint32_t n = 0;
    for (const auto& byKind : r.SoulsOnTheirWay) {
        for (const SoulBucket& set : byKind) n += set.total;
    }
    return n;
}

// Where a batch of each belief group goes, for either sign of its score sum.
TEST_F(Judgement, RoutesEveryGroupByItsTenets) {
    enum Route { HellAll, HeavenAll, BothAll, HellHighest, HeavenLowest };
    // By fate tenet (HAHA, HOHO, OPRA, OCRA): [SUMA/SUSA][tenet][sum > 0, sum <= 0].
    const Route routes[2][4][2] = {
        {{BothAll, BothAll}, {HellAll, HeavenAll}, {HellAll, HellAll}, {HeavenAll, HeavenAll}},
        {{HellHighest, HeavenLowest}, {HellHighest, HeavenLowest}, {HellHighest, HellHighest},
         {HeavenLowest, HeavenLowest}},
    };
    const uint32_t n = 7;
    for (int g = 0; g < BeliefGroupCount; ++g) {
        for (int sign = 0; sign < 2; ++sign) {
            SCOPED_TRACE(testing::Message() << "group " << g << (sign == 0 ? " sum > 0" : " sum <= 0"));
            RealmsReset();
            std::memset(ZurHahaSouls, 0, sizeof ZurHahaSouls);
            std::memset(ZurSoulsByKind, 0, sizeof ZurSoulsByKind);
            std::memset(ZurSoulsByGroup, 0, sizeof ZurSoulsByGroup);
            uint32_t seed = SeedWithSum(sign == 0);
            Scores s = ScoresFor(seed, balances, weights);
            RandomSetSeed(seed);
            JudgeSouls(12, 7, g, n, 1);
            ASSERT_EQ(RandomGetSeed(), [&] {
                RandomSetSeed(seed);
                for (int i = 0; i < 21; ++i) RandomDraw();
                return RandomGetSeed();
            }()) << "a batch takes 21 draws";

            const bool susa = (g & 8) != 0, zur = (g & 4) == 0;
            const Route route = routes[susa][g & 3][sign];
            const bool toHell = route == HellAll || route == BothAll || route == HellHighest;
            const bool toHeaven = route == HeavenAll || route == BothAll || route == HeavenLowest;
            const bool allKinds = route == HellAll || route == HeavenAll || route == BothAll;
            EXPECT_EQ(OnTheirWay(HellRealm), toHell ? (allKinds ? 7 * n : n) : 0u);
            EXPECT_EQ(OnTheirWay(HeavenRealm), toHeaven ? (allKinds ? 7 * n : n) : 0u);

            // Levels: a sin's Hell level is score / 1057, a virtue's Heaven level |score / 1057|.
            for (int k = 0; k < 7; ++k) {
                int hellLevel = s.score[k] > 0 ? s.score[k] / 1057 : 0;
                int heavenLevel = s.score[k] > 0 ? 0 : -(s.score[k] / 1057);
                bool inHell = toHell && (allKinds || k == s.highestKind);
                bool inHeaven = toHeaven && (allKinds || k == s.lowestKind);
                EXPECT_EQ(HellRealm.SoulsOnTheirWay[k][g].buckets[hellLevel], inHell ? n : 0u) << "kind " << k;
                EXPECT_EQ(HeavenRealm.SoulsOnTheirWay[k][g].buckets[heavenLevel], inHeaven ? n : 0u)
                    << "kind " << k;
            }

            // The destination class: many-experience souls to the first or last
            // kind of the order, single-experience ones to their kind's zone,
            // + 7 for ZUR.
            RealmRecord& dest = route == HeavenAll || route == HeavenLowest ? HeavenRealm : HellRealm;
            int cls = route == HellAll || route == BothAll ? 0
                      : route == HeavenAll                 ? 6
                      : route == HellHighest               ? s.highestKind + (zur ? 7 : 0)
                                                           : s.lowestKind + (zur ? 7 : 0);
            EXPECT_EQ(dest.DestinationTable[cls][0], n);
            EXPECT_EQ(dest.DestinationTable[cls][1 + g], n);
            RealmRecord& other = &dest == &HellRealm ? HeavenRealm : HellRealm;
            for (int c = 0; c < SoulClassCount; ++c) EXPECT_EQ(other.DestinationTable[c][0], 0u);

            // The ZUR SUMA tables.
            uint32_t zurTotal = 0;
            for (uint32_t v : ZurHahaSouls) zurTotal += v;
            for (auto& row : ZurSoulsByKind) {
                for (uint32_t v : row) zurTotal += v;
            }
            if (!susa && zur) {
                EXPECT_EQ(ZurSoulsByGroup[g], n);
                EXPECT_EQ(zurTotal, n);
                if (g == 0) {
                    int lowest = s.score[s.lowestKind];
                    EXPECT_EQ(ZurHahaSouls[lowest > 0 ? s.lowestKind : 7 + s.lowestKind], n);
                } else {
                    int kind = route == HellAll ? s.highestKind : s.lowestKind;
                    EXPECT_EQ(ZurSoulsByKind[g - 1][kind], n);
                }
            } else {
                EXPECT_EQ(ZurSoulsByGroup[g], 0u);
                EXPECT_EQ(zurTotal, 0u);
            }
        }
    }
}

// With every score 0 the first kind wins both ties, and a sum of 0 counts
// as virtue: the batch goes to Heaven.
TEST_F(Judgement, TiesGoToTheFirstKindAndAZeroSumToHeaven) {
    for (SinWeight& w : SinWeights) w.weight = 0;
    const struct {
        int group;
        int heavenClass;
        uint32_t heavenSouls;
    } cases[] = {
        {1, 6, 7 * 3},      // HOHO SUMA ZUR: every kind, the last kind of the order
        {8, 7, 3},          // HAHA SUSA ZUR: the lowest kind, first of the tie, + 7
        {13, 0, 3},         // HOHO SUSA RALF: the lowest kind
    };
    std::memset(ZurSoulsByKind, 0, sizeof ZurSoulsByKind);
    for (const auto& c : cases) {
        RealmsReset();
        JudgeSouls(12, 7, c.group, 3, 1);
        EXPECT_EQ(OnTheirWay(HellRealm), 0u) << c.group;
        EXPECT_EQ(OnTheirWay(HeavenRealm), c.heavenSouls) << c.group;
        EXPECT_EQ(HeavenRealm.DestinationTable[c.heavenClass][0], 3u) << c.group;
        EXPECT_EQ(HeavenRealm.SoulsOnTheirWay[0][c.group].buckets[0], 3u) << c.group;
    }
    EXPECT_EQ(ZurSoulsByKind[0][0], 3u);   // group 1: the lowest kind, the first of the tie
    // OPRA single-experience souls go to Hell even so: the highest kind, the first of the tie.
    RealmsReset();
    JudgeSouls(12, 7, 2 + 8 + 4, 3, 1);
    EXPECT_EQ(HellRealm.SoulsOnTheirWay[0][14].buckets[0], 3u);
    EXPECT_EQ(HellRealm.DestinationTable[0][0], 3u);
}

TEST_F(Judgement, EachBatchDrawsItsOwnScores) {
    RandomSetSeed(99);
    JudgeSouls(12, 7, 1, 5, 40);   // HOHO SUMA ZUR: all kinds to one realm
    EXPECT_EQ(OnTheirWay(HellRealm) + OnTheirWay(HeavenRealm), 40u * 5 * 7);
    EXPECT_EQ(HellRealm.DestinationTable[0][0] + HeavenRealm.DestinationTable[6][0], 200u);
    EXPECT_GT(HellRealm.DestinationTable[0][0], 0u);
    EXPECT_GT(HeavenRealm.DestinationTable[6][0], 0u);
    EXPECT_EQ(ZurSoulsByGroup[1], 200u);
}

TEST_F(Judgement, ExtremeScoresReachTheLastLevels) {
    // Weight 255, balance -128 (deep sin): scores fold back below 32385, so
    // every level stays within the 32 buckets.
    for (int k = 0; k < 7; ++k) {
        SinWeights[k].weight = 255;
        PlanetSectors[0][0].balance[k] = -128;
    }
    RandomSetSeed(1);
    JudgeSouls(0, 0, 2, 1, 2000);   // OPRA: every kind to Hell
    uint32_t high = 0;
    for (int k = 0; k < 7; ++k) {
        for (int i = 0; i < SoulBucketCount; ++i) {
            if (HellRealm.SoulsOnTheirWay[k][2].buckets[i] != 0 && i > static_cast<int>(high)) high = i;
        }
    }
    EXPECT_GE(high, 25u);
    EXPECT_LE(high, 30u);
}

// Everything judgement writes, after many calls of every group with batch
// counts from 1 to a few hundred, a shuffled kind order, weights from 0 to
// 255 and balances from one end to the other, hashed and pinned: the routing,
// levels, tallies and the generator's state stay the same bytes.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

TEST_F(Judgement, ManyCallsOfEveryGroupKeepTheirRecordedResult) {
    const uint8_t order[7] = {3, 0, 6, 2, 5, 1, 4};
    const uint8_t weight[7] = {0, 255, 17, 128, 200, 1, 90};
    for (int k = 0; k < 7; ++k) {
        KindOrder[k] = order[k];
        SinWeights[k].weight = weight[k];
    }
    for (int x = 0; x < 3; ++x) {
        for (int k = 0; k < 7; ++k) PlanetSectors[x][5].balance[k] = static_cast<int8_t>(x == 0 ? -128 : x == 1 ? 127 : k * 37 - 110);
    }
    RandomSetSeed(12345);
    uint32_t batches = 1;
    for (int round = 0; round < 40; ++round) {
        for (int g = 0; g < BeliefGroupCount; ++g) {
            JudgeSouls(round % 3, 5, g, 1 + (round * 7 + g) % 23, batches);
            batches = batches * 5 % 331;
        }
    }
    uint64_t h = 14695981039346656037ull;
    for (const RealmRecord* r : {&HellRealm, &HeavenRealm}) {
        h = HashBytes(h, r->SoulsOnTheirWay, sizeof r->SoulsOnTheirWay);
        h = HashBytes(h, r->DestinationTable, sizeof r->DestinationTable);
    }
    h = HashBytes(h, ZurHahaSouls, sizeof ZurHahaSouls);
    h = HashBytes(h, ZurSoulsByKind, sizeof ZurSoulsByKind);
    h = HashBytes(h, ZurSoulsByGroup, sizeof ZurSoulsByGroup);
    const uint32_t seed = RandomGetSeed();
    h = HashBytes(h, &seed, sizeof seed);
    EXPECT_EQ(h, 800046155791564234ull);
}

// The level by multiply and shift is the quotient by the level width for
// every magnitude a score can have.
TEST(SoulLevel, IsTheQuotientByTheWidthOverTheWholeScoreRange) {
    for (uint32_t m = 0; m <= SoulScoreMax; ++m) ASSERT_EQ(SoulLevelOf(m), m / SoulLevelWidth) << m;
    EXPECT_EQ(SoulLevelOf(SoulScoreMax), 30u);
    EXPECT_LT(SoulLevelOf(SoulScoreMax), static_cast<uint32_t>(SoulBucketCount));
}

struct RateCase {
    Money souls;
    uint32_t efficiencySum, efficiencyCount;
    uint32_t badThings;
    uint32_t rate;
    uint32_t average;   // AverageEfficiency afterwards
};

TEST(SoulRate, FollowsTheCurvesAndTheEfficiency) {
    const RateCase cases[] = {
        {{0, 0}, 0, 0, 1, 26, 7},                 // no souls
        {{0, 4000000}, 10, 0, 1, 26, 7},          // no zones counted
        {{0, 4000000}, 10, 0, 0, 13, 7},          // halved without Bad Things
        {{0, 1000000000}, 50, 1, 1, 2560, 7},
        {{0, 1000000000}, 50, 1, 0, 1280, 7},
        {{1, 0}, 50, 1, 1, 2560, 7},              // past 2^32 souls
        {{0, 5000000}, 256, 2, 1, 894, 128},      // the first segment's end: U 894, L 384
        {{0, 5000000}, 0, 2, 1, 384, 0},
        {{0, 5000000}, 56, 2, 1, 639, 28},        // mid = 255 + 384
        {{0, 5000000}, 156, 2, 1, 766, 78},       // 639 + 127.5, the half rounding down
        {{0, 40000000}, 1000, 2, 1, 958, 500},    // U 894 + 64 (the shifted path is coarse)
        {{0, 40000000}, 0, 2, 1, 256, 0},         // L falls from 384 to 128: 128 + 128
        {{0, 40000000}, 0, 2, 0, 128, 0},
    };
    for (const RateCase& c : cases) {
        SimReset();
        TotalSoulsAll = c.souls;
        EfficiencySum = c.efficiencySum;
        EfficiencyCount = c.efficiencyCount;
        BadThingsOption = c.badThings;
        AverageEfficiency = 7;
        EXPECT_EQ(ComputeSoulRate(), c.rate) << c.souls.high << ":" << c.souls.low << " eff " << c.efficiencySum;
        EXPECT_EQ(AverageEfficiency, c.average) << c.souls.low;
    }
}

}  // namespace
