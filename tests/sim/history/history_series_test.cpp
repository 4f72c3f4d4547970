// The history series: the 25-year record's window, the long spans'
// provisional sample and twenty-year mean, the large series' divided mean,
// the debt's sample and the populations' pre-shift.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/history/history_state.h"
#include "sim/sim_reset.h"
#include "sim/year/scheduler.h"

namespace {

class HistorySeriesTest : public ::testing::Test {
protected:
    void SetUp() override { SimReset(); }
    void TearDown() override { SimReset(); }
    // Years first .. last, each adding value(year) to series 0.
    template <typename F>
    static void AddYears(uint32_t first, uint32_t last, F value) {
        for (uint32_t y = first; y <= last; ++y) {
            GameYear = y;
            AddHistorySample(0, value(y), 0);
        }
    }
    static std::vector<int32_t> SamplesOf(const HistorySeries& h) {
        return std::vector<int32_t>(h.Samples, h.Samples + h.Count);
    }
};

struct SampleCase {
    const char* name;
    uint32_t lastYear;       // years 0 .. lastYear added, sample = value(year)
    int32_t scale;           // sample of year y: y * scale (+ offset)
    int32_t offset;
    // What the three records hold afterwards.
    int yearsCount;
    int32_t yearsFirst, yearsLast, yearsMin, yearsMax;
    int longCount;
    std::vector<int32_t> longSamples;   // of the 500-year record
};

// Years 1 .. 20 average to 10.5, truncated: 10; the 50,000,001 top divides
// every sample by 20 first, so the mean is a multiple of 20.
const SampleCase Cases[] = {
    {"the 26th sample drops the oldest", 25, 1, 0, 25, 1, 25, 1, 25, 2, {10, 25}},
    {"year 20's mean and new provisional sample", 20, 1, 0, 21, 0, 20, 0, 20, 2, {10, 20}},
    {"year 40's second mean", 40, 1, 0, 25, 16, 40, 16, 40, 3, {10, 30, 40}},
    {"a top past 50,000,000 divides before summing", 20, 1, 50000000 - 19, 21, 50000000 - 19, 50000001,
     50000000 - 19, 50000001, 2, {49999980, 50000001}},
};

TEST_F(HistorySeriesTest, SamplesAcrossTheSpans) {
    for (const SampleCase& c : Cases) {
        SCOPED_TRACE(c.name);
        SimReset();
        AddYears(0, c.lastYear, [&](uint32_t y) { return static_cast<int32_t>(y) * c.scale + c.offset; });
        const HistorySeries& years = HistoryTable[0];
        EXPECT_EQ(years.Count, c.yearsCount);
        EXPECT_EQ(years.Samples[0], c.yearsFirst);
        EXPECT_EQ(years.Samples[years.Count - 1], c.yearsLast);
        EXPECT_EQ(years.Min, c.yearsMin);
        EXPECT_EQ(years.Max, c.yearsMax);
        EXPECT_EQ(SamplesOf(HistoryTable[1]), c.longSamples);
        EXPECT_EQ(HistoryTable[1].Count, c.longCount);
        // The 10,000-year record holds only its provisional sample.
        EXPECT_EQ(SamplesOf(HistoryTable[2]), std::vector<int32_t>{c.yearsLast});
        if (c.offset > 0) {
            EXPECT_EQ(HistoryTable[1].Samples[0] % 20, 0);
        }
    }
}

TEST_F(HistorySeriesTest, YearZeroStartsTheSeriesAfresh) {
    HistoryTable[0].Count = 7;
    HistoryTable[0].Samples[6] = 99;
    GameYear = 0;
    AddHistorySample(0, 42, 0);
    EXPECT_EQ(HistoryTable[0].Count, 1);
    EXPECT_EQ(HistoryTable[0].Samples[0], 42);
    EXPECT_EQ(HistoryTable[0].Min, 42);
    EXPECT_EQ(HistoryTable[0].Max, 42);
    EXPECT_EQ(HistoryTable[1].Count, 0);
    EXPECT_EQ(HistoryTable[2].Count, 0);
}

TEST_F(HistorySeriesTest, ADebtRecordsANegativeSampleOfBoundedSize) {
    const struct {
        Money pennies;
        uint32_t shift;
        int32_t sample;
    } cases[] = {
        {{-1, 5000}, 0, -5000},
        {{-1, 0xFFFFFFFFu}, 0, -1073741823},
        {{-7, 0xFFFFFFFFu}, 2, -(1073741823 >> 2)},
        {{0, 100}, 0, 100},
        {{0, 0x80000000u}, 0, 0x40000000},   // needs a shift of 1
        {{1, 0}, 0, 0x40000000},             // 2^32: shift 2
    };
    for (const auto& c : cases) {
        const ShiftedSample s = PenniesSample(c.pennies, c.shift);
        EXPECT_EQ(s.value, c.sample) << c.pennies.high << ":" << c.pennies.low;
        if (c.pennies.high < 0) {
            EXPECT_EQ(s.shift, 0u);
        }
    }
}

TEST_F(HistorySeriesTest, PopulationsAtTwoToTheThirtyShiftByTheirThresholds) {
    const Money souls = {0, 1u << 30};
    const ShiftedSample heaven = PopulationSample(souls, 0, 0, 0x40000000u);
    const ShiftedSample hell = PopulationSample(souls, 0, 0, 0x80000000u);
    EXPECT_EQ(heaven.shift, 1u);
    EXPECT_EQ(heaven.value, 1 << 29);
    EXPECT_EQ(hell.shift, 0u);
    EXPECT_EQ(hell.value, 1 << 30);

    // Through the year's recording: Heaven's three records are rescaled by
    // one, Hell's keep their scale.
    for (int r = 0; r < 6; ++r) {
        HistoryTable[r].Count = 1;
        HistoryTable[r].Samples[0] = 64;
    }
    HeavenSnapshot.SoulCount64 = souls;
    HellSnapshot.SoulCount64 = souls;
    GameYear = 5;
    RecordHistory();
    for (int span = 0; span < 3; ++span) {
        EXPECT_EQ(HistoryTable[0 + span].Shift, 1u) << span;
        EXPECT_EQ(HistoryTable[3 + span].Shift, 0u) << span;
    }
    EXPECT_EQ(HistoryTable[0].Samples[0], 32);
    EXPECT_EQ(HistoryTable[0].Samples[1], 1 << 29);
    EXPECT_EQ(HistoryTable[3].Samples[0], 64);
    EXPECT_EQ(HistoryTable[3].Samples[1], 1 << 30);
}

}  // namespace
