// The blocks of the saved-game file, each one routine over an archive
// (shell/savegame/save_archive.h), in the file's order: the three planes
// with the realm blocks, the world blocks, the scalar block, the scenario
// block, then the blocks of the graph snapshots and the tracked souls (the
// planet block between them is the planet's own codec). Reading fills the
// records it is given; what a value must satisfy for the world to use it is
// checked after the whole file was read (CheckLoadedWorld).
#pragma once

#include "shell/savegame/save_archive.h"
#include "sim/world/saved_records.h"

template <typename A>
void VisitPlanes(A& a, const SavedRecords& r);
template <typename A>
void VisitRealm(A& a, RealmRecord& realm);
template <typename A>
void VisitWorldBlocks(A& a, const SavedRecords& r);
template <typename A>
void VisitScalars(A& a, const SavedRecords& r);
template <typename A>
void VisitScenario(A& a, const SavedRecords& r);
// SaveGraphSnapshot / LoadGraphSnapshot: Heaven's snapshot, then Hell's.
template <typename A>
void VisitGraphSnapshots(A& a, HistoryState& history);
// SaveTrackedSouls / LoadTrackedSouls.
template <typename A>
void VisitTrackedSouls(A& a, TrackedSoulsState& tracked);

#define VNTRL_SAVE_CODEC(A)                                              \
    extern template void VisitPlanes<A>(A&, const SavedRecords&);       \
    extern template void VisitRealm<A>(A&, RealmRecord&);               \
    extern template void VisitWorldBlocks<A>(A&, const SavedRecords&);  \
    extern template void VisitScalars<A>(A&, const SavedRecords&);      \
    extern template void VisitScenario<A>(A&, const SavedRecords&);     \
    extern template void VisitGraphSnapshots<A>(A&, HistoryState&);     \
    extern template void VisitTrackedSouls<A>(A&, TrackedSoulsState&);
VNTRL_SAVE_CODEC(SaveWriter)
VNTRL_SAVE_CODEC(SaveReader)
#undef VNTRL_SAVE_CODEC

// The genus part of a tile record: the byte spans a genus stores after the
// flags byte, with the version that added each (0: every version).
struct TileSpan {
    uint8_t from, length;
    uint16_t gate;
};
struct StoredGenusPart {
    int count;
    TileSpan spans[8];
};
const StoredGenusPart& GenusPartOf(int genus);
