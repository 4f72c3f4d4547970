#include <gtest/gtest.h>

#include <vector>

#include "sim/transit/station_scan.h"

namespace {

// A map with stations (genus 17 here, any genus does) at a density, other
// bits of the words set at random so that only the genus can match.
std::vector<MapCell> MapWith(uint32_t seed, int perThousand, int genus) {
    std::vector<MapCell> cells(MapTiles);
    for (MapCell& w : cells) {
        seed = seed * 1664525u + 1013904223u;
        const int other = static_cast<int>(seed >> 27);
        const bool station = static_cast<int>((seed >> 8) % 1000) < perThousand;
        const int g = station ? genus : (other == genus ? genus + 1 : other);
        w = (static_cast<MapCell>(g) << CellGenusShift) | (seed & 0x07FFFFFFu);
    }
    return cells;
}

struct ScanCase {
    const char* name;
    int perThousand;
};

const ScanCase Cases[] = {
    {"no stations", 0},
    {"one in a thousand", 1},
    {"one in a hundred", 10},
    {"dense", 300},
    {"every cell", 1000},
};

// The walk with four cells a time gives the cell-by-cell walk's answer from
// every kind of start (the map's last cells, where a block does not fit,
// included), for the first few stations and past the last one, and with
// limits that end inside a block or go round the map more than once.
TEST(StationScan, MatchesTheCellByCellWalk) {
    const int genus = 17;
    const int froms[] = {0, 1, 2, 3, 4, 5, 4321, MapTiles - 5, MapTiles - 4, MapTiles - 3, MapTiles - 2, MapTiles - 1};
    const int ks[] = {1, 2, 3, 4, 5, 7, 40, 1000, 100000};
    const int limits[] = {0, 1, 3, 4, 5, 7, 99, 10100, 25001};
    for (const ScanCase& c : Cases) {
        const std::vector<MapCell> cells = MapWith(12345u + static_cast<uint32_t>(c.perThousand), c.perThousand, genus);
        for (int from : froms) {
            for (int k : ks) {
                for (int limit : limits) {
                    const int plain = StationScanPlain(cells.data(), from, genus, k, limit);
                    ASSERT_EQ(StationScan(cells.data(), from, genus, k, limit), plain)
                        << c.name << " from " << from << " k " << k << " limit " << limit;
                    if (plain >= 0) {
                        ASSERT_EQ(GenusOf(cells[plain]), genus);
                    }
                }
            }
        }
    }
}

// The answer of the walk itself: the k-th station after the start, round
// the map's end.
TEST(StationScan, FindsTheKthStationAfterTheStartRoundTheEnd) {
    const int genus = 17;
    std::vector<MapCell> cells(MapTiles, 0);
    const int stations[] = {3, 10, 11, MapTiles - 2};
    for (int s : stations) cells[s] = static_cast<MapCell>(genus) << CellGenusShift;
    struct Expect {
        int from, k, limit, cell;
    };
    const Expect expects[] = {
        {0, 1, 10100, 3},               {3, 1, 10100, 10},      {10, 2, 10100, MapTiles - 2},
        {MapTiles - 2, 1, 10100, 3},    {MapTiles - 1, 4, 10100, MapTiles - 2},
        {MapTiles - 2, 4, 10100, MapTiles - 2},   // once round the map
        {0, 5, 10100, 3},               {0, 5, 10002, -1},      {0, 1, 3, 3},           {0, 1, 2, -1},
        {5, 2, 6, 11},                  {5, 2, 5, -1},
    };
    for (const Expect& e : expects) {
        EXPECT_EQ(StationScan(cells.data(), e.from, genus, e.k, e.limit), e.cell) << e.from << " " << e.k << " " << e.limit;
        EXPECT_EQ(StationScanPlain(cells.data(), e.from, genus, e.k, e.limit), e.cell) << e.from << " " << e.k << " " << e.limit;
    }
}

}  // namespace
