// The history series: ten yearly figures of the world, each kept over three
// spans: the last 25 years (a sample a year), the last 500 years (a sample
// per 20 years) and the last 10,000 years (a sample per 400 years). Each
// long-span record ends with a provisional sample that shows the current
// value; every 20th (400th) year that sample becomes the mean of the span
// below and a new provisional sample follows.
//
// Record 3 x series + span holds a series over a span. All samples of a
// series' three records share one right shift, so figures that outgrow 31
// bits (populations, the treasury) are stored scaled down.
#pragma once

#include <cstdint>

#include "sim/numbers/money.h"

enum { HistorySampleCount = 25, HistorySeriesCount = 10, HistoryRecordCount = 3 * HistorySeriesCount };
enum { HistoryShiftLimit = 32 };   // a shift of 32 or more is no shift of a 32-bit sample
enum HistorySpan { HistorySpanYears = 0, HistorySpan500 = 1, HistorySpan10000 = 2 };
enum HistorySeriesId {
    HistoryHeavenPopulation = 0,
    HistoryHellPopulation = 1,
    HistoryPennies = 2,
    HistorySoulRate = 3,
    HistoryInflow = 4,
    HistoryOutflow = 5,
    HistoryLosses = 6,
    HistoryEfficiency = 7,
    HistoryFateStructures = 8,
    HistorySpiffiness = 9,
};

// One record, in its stored order (114 bytes as saved).
struct HistorySeries {
    int32_t Samples[HistorySampleCount];   // oldest first, each the figure >> Shift
    int32_t Min;                           // the graph's bottom
    int32_t Max;                           // the graph's top
    uint8_t Count;                         // samples in use, 0..25
    uint8_t Spare;                         // saved and read back, never used
    uint32_t Shift;
};
enum { HistorySeriesBytes = 114 };

// The update of one series' three records (r is its 25-year record) with a
// sample v that needs a shift of at least n; the year is GameYear.
void AddHistorySample(int r, int32_t v, uint32_t n);
// Every sample of the series' three records shifted right (arithmetic) by
// `extra` more, which each record's Shift takes in; the bounds stay.
void RescaleHistorySeries(int r, uint32_t extra);

// A sample and the shift it needs.
struct ShiftedSample {
    int32_t value;
    uint32_t shift;
};
// A realm's population (its 64-bit soul count plus its zone souls) for the
// series whose 25-year record has `shift`; threshold 2^30 for Heaven, 2^31
// for Hell.
ShiftedSample PopulationSample(Money souls, uint32_t zoneSouls, uint32_t shift, uint32_t threshold);
// The treasury for the series whose 25-year record has `shift`. A debt
// records a negative sample of at most 1,073,741,823 >> shift.
ShiftedSample PenniesSample(Money pennies, uint32_t shift);

// One sample of each of the ten series for the year that ends (GameYear),
// from the snapshots just taken and the year's figures.
void RecordHistory();
