// Long runs of the harness's worlds, pinned by their world hashes: the
// growing world with several seeds after 100 and 200 years, and the
// stand-in world whose scripted dead are judged every year. Work on the
// simulation's speed must leave every one of them the same bytes; a change
// that is meant to alter the world updates these values and says why in its
// commit.
#include <gtest/gtest.h>

#include <cstdint>

#include "sim/numbers/random.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

struct GrowingCase {
    uint32_t seed;
    uint64_t after100;
    uint64_t after200;
};

const GrowingCase GrowingCases[] = {
    {3, 0x7b42e704c2b10dfbull, 0x8301ec62a8435fc2ull},
    {7, 0x3fcd003a0025fd77ull, 0xd1667730af71f60eull},
    {11, 0xe02244949163bb34ull, 0xee1f2cf38a6c56faull},
};

TEST(RecordedWorlds, GrowingWorldAfterOneAndTwoHundredYears) {
    for (const GrowingCase& c : GrowingCases) {
        SimHarness h;
        HarnessStart(h, 50000000);
        RandomSetSeed(c.seed);
        HarnessBuildGrowingWorld(h);
        h.keepRecords = false;
        uint64_t hashes[2] = {};
        for (int year = 0; year < 200; ++year) {
            ASSERT_TRUE(HarnessRunYear(1)) << "seed " << c.seed << " year " << year;
            if (year == 99) hashes[0] = HarnessWorldHash();
        }
        hashes[1] = HarnessWorldHash();
        EXPECT_EQ(h.failedYearEnds, 0) << "seed " << c.seed;
        EXPECT_EQ(h.failedRoadPasses, 0) << "seed " << c.seed;
        HarnessStop();
        EXPECT_EQ(hashes[0], c.after100) << "seed " << c.seed << std::hex << ": 0x" << hashes[0];
        EXPECT_EQ(hashes[1], c.after200) << "seed " << c.seed << std::hex << ": 0x" << hashes[1];
    }
}

struct JudgedCase {
    int speed;
    uint64_t after60;
};

const JudgedCase JudgedCases[] = {
    {1, 0xcede331d0dc1e6afull},
    {3, 0xcede331d0dc1e6afull},
};

// The stand-in world with about 2,000 judgement batches a year over every
// belief group, judged against sectors of every sin balance.
TEST(RecordedWorlds, JudgedStandInWorldAfterSixtyYears) {
    for (const JudgedCase& c : JudgedCases) {
        SimHarness h;
        HarnessStartStandInWorld(h, true);
        for (int year = 0; year < 60; ++year) ASSERT_TRUE(HarnessRunYear(c.speed)) << "speed " << c.speed << " year " << year;
        EXPECT_EQ(h.failedYearEnds, 0);
        const uint64_t hash = HarnessWorldHash();
        HarnessStop();
        EXPECT_EQ(hash, c.after60) << "speed " << c.speed << std::hex << ": 0x" << hash;
    }
}

}  // namespace
