#include "sim/history/history_series.h"

#include <cstring>

#include "sim/history/history_state.h"
#include "sim/numbers/accounts.h"
#include "sim/souls/judgement.h"
#include "sim/state_record.h"
#include "sim/world/realm.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"

HistoryState History;

namespace {

constexpr int32_t SampleMax = 2147483647;
// Above this 25-year top the samples are divided before they are summed, so
// that twenty of them cannot overflow.
constexpr int32_t LargeSeriesTop = 50000000;
constexpr int MeanSamples = 20;
constexpr uint32_t YearsPerMean = 20;
constexpr uint32_t YearsPerLongMean = 400;
constexpr uint32_t DebtSampleLimit = 1073741823;

int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t Larger(int32_t a, int32_t b) { return a > b ? a : b; }

int32_t Capped(uint64_t v) { return v > static_cast<uint64_t>(SampleMax) ? SampleMax : static_cast<int32_t>(v); }

// A count read from outside is never trusted to index the samples.
int CountOf(const HistorySeries& h) { return h.Count <= HistorySampleCount ? int(h.Count) : int(HistorySampleCount); }

// Min and Max over samples 0 .. count - 1 (count at least 1).
void BoundsOver(HistorySeries& h, int count) {
    h.Min = h.Max = h.Samples[0];
    for (int i = 1; i < count; ++i) {
        h.Min = Smaller(h.Min, h.Samples[i]);
        h.Max = Larger(h.Max, h.Samples[i]);
    }
}

// Every sample one place towards the front; the last place keeps its value.
void DropOldest(HistorySeries& h) {
    std::memmove(h.Samples, h.Samples + 1, sizeof h.Samples - sizeof h.Samples[0]);
}

// The mean of the newest twenty samples of `below` (of what it holds when
// that is fewer), each divided by 20 first when its top passes 50,000,000.
// 64-bit sums: twenty samples near the top of 31 bits overflow 32.
int32_t MeanOfNewest(const HistorySeries& below) {
    const int count = CountOf(below);
    const int n = count < MeanSamples ? count : MeanSamples;
    if (n == 0) return 0;
    const int64_t d = below.Max > LargeSeriesTop ? MeanSamples : 1;
    int64_t sum = 0;
    for (int i = count - n; i < count; ++i) sum += below.Samples[i] / d;
    return static_cast<int32_t>(d * (sum / n));
}

// A long-span record `h` over the record below it, in year y (not 0): its
// provisional sample follows v; every period-th year the provisional sample
// becomes the mean of the span below and v starts a new one.
void AddLongSpanSample(HistorySeries& h, const HistorySeries& below, int32_t v, uint32_t period, uint32_t y) {
    int count = CountOf(h);
    if (count == 0) count = 1;   // an empty record holds one provisional sample
    if (y % period == 0) {
        const int32_t mean = MeanOfNewest(below);
        if (count < HistorySampleCount) {
            h.Samples[count - 1] = mean;
            BoundsOver(h, count);
            ++count;
        } else {
            DropOldest(h);
            h.Samples[HistorySampleCount - 2] = mean;
            BoundsOver(h, HistorySampleCount - 1);
        }
        h.Count = static_cast<uint8_t>(count);
        h.Samples[count - 1] = v;
    } else {
        h.Count = static_cast<uint8_t>(count);
        h.Samples[count - 1] = v;
    }
    h.Min = Smaller(h.Min, v);
    h.Max = Larger(h.Max, v);
}

uint32_t Larger(uint32_t a, uint32_t b) { return a > b ? a : b; }

}  // namespace

void RescaleHistorySeries(int r, uint32_t extra) {
    if (r < 0 || r + HistorySpan10000 >= HistoryRecordCount) return;
    const uint32_t bits = extra < HistoryShiftLimit ? extra : HistoryShiftLimit - 1;
    for (int span = 0; span <= HistorySpan10000; ++span) {
        HistorySeries& h = HistoryTable[r + span];
        for (int32_t& s : h.Samples) s >>= bits;
        h.Shift += extra;
    }
}

void AddHistorySample(int r, int32_t v, uint32_t n) {
    if (r < 0 || r + HistorySpan10000 >= HistoryRecordCount) return;
    HistorySeries& years = HistoryTable[r];
    if (years.Shift < n) RescaleHistorySeries(r, n - years.Shift);

    const int count = CountOf(years);
    if (count < HistorySampleCount) {
        years.Min = years.Max = v;
        for (int i = 0; i < count; ++i) {
            years.Min = Smaller(years.Min, years.Samples[i]);
            years.Max = Larger(years.Max, years.Samples[i]);
        }
        years.Samples[count] = v;
        years.Count = static_cast<uint8_t>(count + 1);
    } else {
        DropOldest(years);
        years.Samples[HistorySampleCount - 1] = v;
        BoundsOver(years, HistorySampleCount);
    }

    const uint32_t y = GameYear;
    if (y == 0) {
        // The first year starts the series afresh; the long spans wait.
        years.Count = 1;
        years.Samples[0] = v;
        years.Min = years.Max = v;
        return;
    }
    AddLongSpanSample(HistoryTable[r + HistorySpan500], years, v, YearsPerMean, y);
    AddLongSpanSample(HistoryTable[r + HistorySpan10000], HistoryTable[r + HistorySpan500], v, YearsPerLongMean, y);
}

ShiftedSample PopulationSample(Money souls, uint32_t zoneSouls, uint32_t shift, uint32_t threshold) {
    Money p = souls;
    MoneyAdd(&p, zoneSouls);
    uint32_t n = 0;
    if (p.high != 0) {
        n = 1;
        int32_t h = p.high;
        do {
            h >>= 1;
            ++n;
        } while (h > 0 && n < 24);
        if (p.low >= threshold) ++n;
    } else if (p.low >= threshold) {
        n = 1;
    }
    const uint32_t k = Larger(n, shift);
    const uint64_t whole = static_cast<uint64_t>(static_cast<uint32_t>(p.high)) << 32 | p.low;
    return {Capped(k < 64 ? whole >> k : 0), n};
}

ShiftedSample PenniesSample(Money pennies, uint32_t shift) {
    const uint32_t s = shift < HistoryShiftLimit ? shift : HistoryShiftLimit - 1;
    if (pennies.high < 0) {
        // A debt keeps its magnitude in the low word.
        const uint32_t m = pennies.low < DebtSampleLimit ? pennies.low : DebtSampleLimit;
        return {-static_cast<int32_t>(m >> s), 0};
    }
    uint32_t n = 0;
    if (pennies.high == 0) {
        n = pennies.low >= 0x80000000u ? 1 : 0;
    } else {
        n = 1;
        for (uint32_t h = static_cast<uint32_t>(pennies.high); h != 0; h >>= 1) ++n;
        if (pennies.low >= 0x80000000u) ++n;
    }
    // A shift of 32 or more cannot be kept with the series; the few
    // treasuries past 2^62 that would need it record the largest sample.
    if (n >= HistoryShiftLimit) n = HistoryShiftLimit - 1;
    const uint64_t whole = static_cast<uint64_t>(static_cast<uint32_t>(pennies.high)) << 32 | pennies.low;
    return {Capped(whole >> Larger(n, s)), n};
}

void RecordHistory() {
    auto first = [](int series) { return series * HistoryRecordCount / HistorySeriesCount; };
    const ShiftedSample hell = PopulationSample(HellSnapshot.SoulCount64, HellSnapshot.ZoneSouls,
                                                HistoryTable[first(HistoryHellPopulation)].Shift, 0x80000000u);
    AddHistorySample(first(HistoryHellPopulation), hell.value, hell.shift);
    const ShiftedSample heaven = PopulationSample(HeavenSnapshot.SoulCount64, HeavenSnapshot.ZoneSouls,
                                                  HistoryTable[first(HistoryHeavenPopulation)].Shift, 0x40000000u);
    AddHistorySample(first(HistoryHeavenPopulation), heaven.value, heaven.shift);
    const ShiftedSample pennies = PenniesSample(Pennies, HistoryTable[first(HistoryPennies)].Shift);
    AddHistorySample(first(HistoryPennies), pennies.value, pennies.shift);
    AddHistorySample(first(HistorySoulRate), Capped(SoulRate), 0);
    AddHistorySample(first(HistoryInflow), Capped(YearIncome), 0);
    AddHistorySample(first(HistoryOutflow), Capped(YearSpending), 0);
    AddHistorySample(first(HistoryLosses), Capped(LostSoulsYear), 0);
    AddHistorySample(first(HistoryEfficiency), Capped(AverageEfficiency), 0);
    // The fate structures are the zone buildings both yearly passes counted.
    AddHistorySample(first(HistoryFateStructures),
                     Capped(uint64_t(HellRealm.ZoneBuildingCount) + HeavenRealm.ZoneBuildingCount), 0);
    AddHistorySample(first(HistorySpiffiness), Capped(OverallRating), 0);
}

void HistoryClearSeries() {
    for (HistorySeries& h : HistoryTable) h = HistorySeries{};
}

void ClearGraphSnapshots() {
    HeavenSnapshot = GraphSnapshot{};
    HellSnapshot = GraphSnapshot{};
}

void HistoryReset() {
    ResetRecord(History);
}
