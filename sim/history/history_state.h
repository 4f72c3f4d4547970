// The graph snapshots and the history series are world data that the
// simulation records each year and the saved game stores: one record.
#pragma once

#include "sim/history/graph_snapshot.h"
#include "sim/history/history_series.h"

struct HistoryState {
    GraphSnapshot HeavenSnapshot;
    GraphSnapshot HellSnapshot;
    HistorySeries Series[HistoryRecordCount];
};
extern HistoryState History;

inline GraphSnapshot& HeavenSnapshot = History.HeavenSnapshot;
inline GraphSnapshot& HellSnapshot = History.HellSnapshot;
inline HistorySeries (&HistoryTable)[HistoryRecordCount] = History.Series;

// The 30 history records cleared (a new world; the snapshots are taken anew
// right after).
void HistoryClearSeries();
// Both snapshots cleared (the graph window's creation).
void ClearGraphSnapshots();
// Both snapshots and every record cleared.
void HistoryReset();
