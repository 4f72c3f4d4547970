// Zone growth: level bands, a level change in place, merges into bigger
// buildings (and what stops them), decline, decay to rocks, the rebuild of
// a footprint with its residents, generic kinds, and the two pattern
// structures.
#include <gtest/gtest.h>

#include "sim/numbers/random.h"
#include "sim/roads/road_segments.h"
#include "sim/structures/demolition.h"
#include "sim/world/tile_fields.h"
#include "sim/zones/zone_growth.h"
#include "tests/sim/growth_fixture.h"

namespace {

const int Envy = 0;

class ZoneGrowth : public ::testing::Test {
protected:
    void SetUp() override { Reset(PlaneHell); }
    void TearDown() override { SimSeamsReset(); }
    void Reset(int plane) {
        ResetGrowthWorld(plane, &record_);
        UnscaleCatalogue();
    }
    // A building with its residents (temporary, of its kind) and efficiency.
    void Building(int x, int y, int species, uint32_t pop, int efficiency) {
        HarnessPlaceZone(x, y, species);
        if (pop != 0) AddTempPop(x, y, pop, species < 91 ? species / 13 : -1);
        SetFootprintEfficiency(x, y, ZoneBuildingSize(species), efficiency);
    }
    // The construction actor spawned last, or null.
    const Actor* Construction() const {
        for (int slot = ActorCount - 1; slot >= 1; --slot) {
            const Actor& a = Actors[slot];
            if (a.kind == ActorHellBuilding || a.kind == ActorHeavenBuilding) return &a;
        }
        return nullptr;
    }
    void Finish(const Actor& a) {
        RebuildZoneFootprint(nullptr, nullptr, a.x, a.y, a.kind, a.shownFrame, a.side);
    }
    GrowthRecord record_;
};

TEST_F(ZoneGrowth, BandsLevelsAndLots) {
    struct Case {
        int species, low, high, level;
        bool lot;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true},      {13 + 2, 7, 9, 2, false},  {26 + 5, 0, 8, 5, false}, {38, 92, 135, 12, false},
        {91, 0, 0, 0, true},     {96, 0, 3, 5, false},      {109, 84, 104, 18, false}, {111, 184, 240, 20, false},
        {78, 0, 0, 0, true},     {90, 92, 135, 12, false},  {104, 38, 41, 13, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneBands(c.species).low, c.low) << c.species;
        EXPECT_EQ(ZoneBands(c.species).high, c.high) << c.species;
        EXPECT_EQ(ZoneLevelIndex(c.species), c.level) << c.species;
        EXPECT_EQ(IsEmptyLot(c.species), c.lot) << c.species;
    }
}

TEST_F(ZoneGrowth, ALevelChangeInPlaceNeedsChargeAboveTheMiddle) {
    Building(10, 10, 2, 1500, 11);
    ChargeFootprint(10, 10, 1);
    ZoneGrow(nullptr, nullptr, 10, 10, 2, 1, 11);
    const Actor* a = Construction();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, ActorHellBuilding);
    EXPECT_EQ(a->shownFrame, 3);   // level 3: band 10..12
    EXPECT_EQ(a->side, 1);
    EXPECT_EQ(a->plane, PlaneHell);
    EXPECT_EQ(a->state, 9);
    EXPECT_GE(a->delay, 2);
    EXPECT_LE(a->delay, 22);
    EXPECT_EQ(RoamingActors, 1);
    EXPECT_NE(*CellAt(10, 10) & CellMark, 0u);
    EXPECT_EQ(GetSpecies(10, 10), 2);   // nothing changes until the actor finishes
    Finish(*a);
    EXPECT_EQ(GetSpecies(10, 10), 3);
    EXPECT_EQ(*CellAt(10, 10) & CellMark, 0u);

    // On uncharged ground a 1 x 1 building stops at level 2.
    Reset(PlaneHell);
    Building(10, 10, 2, 1500, 11);
    ZoneGrow(nullptr, nullptr, 10, 10, 2, 1, 11);
    EXPECT_EQ(Construction(), nullptr);
    EXPECT_EQ(RoamingActors, 0);
    EXPECT_EQ(*CellAt(10, 10) & CellMark, 0u);
}

TEST_F(ZoneGrowth, AFullActorTableRebuildsAtOnce) {
    Building(10, 10, 2, 1500, 11);
    ChargeFootprint(10, 10, 1);
    FillActorTable();
    ZoneGrow(nullptr, nullptr, 10, 10, 2, 1, 11);
    EXPECT_EQ(GetSpecies(10, 10), 3);
    EXPECT_EQ(*CellAt(10, 10) & CellMark, 0u);
    EXPECT_EQ(RoamingActors, 0);
}

TEST_F(ZoneGrowth, FullNeighboursOfTheKindMergeIntoOneBuilding) {
    int merges = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Reset(PlaneHell);
        HarnessLayRoad(12, 10);
        Building(10, 10, 4, 13500, 15);
        Building(11, 10, 4, 13500, 15);
        Building(11, 9, 4, 13500, 15);
        Building(10, 9, 4, 13500, 15);
        RandomSetSeed(seed);
        ZoneGrow(nullptr, nullptr, 10, 10, 4, 1, 15);
        const Actor* a = Construction();
        if (a == nullptr) continue;
        if (a->side == 1) {
            // The draws refused a neighbour: a change in place, which on
            // uncharged ground brings level 4 down to the middle level.
            EXPECT_EQ(a->shownFrame, 2);
            continue;
        }
        ++merges;
        EXPECT_EQ(a->side, 2);
        EXPECT_EQ(a->shownFrame, 8);   // sum 60 is level 11, capped at 8 without charge
        for (int x = 10; x <= 11; ++x) {
            for (int y = 9; y <= 10; ++y) EXPECT_NE(*CellAt(x, y) & CellMark, 0u);
        }
        Finish(*a);
        EXPECT_EQ(GetGenus(10, 10), GenusHellZone);
        EXPECT_EQ(GetSpecies(10, 10), 8);
        EXPECT_EQ(GetOwnerGenus(11, 9), GenusHellZone);
        int ox, oy;
        ASSERT_TRUE(TileOwner(11, 9, &ox, &oy));
        EXPECT_EQ(ox, 10);
        EXPECT_EQ(oy, 10);
        EXPECT_EQ(GetBuildingPop(10, 10), 54000u);   // every resident on the owner tile
        EXPECT_EQ(GetTilePop(11, 9), 0u);
        EXPECT_EQ(HarnessZoneTileSouls(), CurRealm->TotalSouls);
    }
    EXPECT_GT(merges, 0);
    EXPECT_LT(merges, 30);
}

TEST_F(ZoneGrowth, OtherKindsAndLockedOrMarkedNeighboursDoNotMerge) {
    struct Case {
        int neighbourSpecies;
        uint32_t bits;
        bool locked;
    };
    const Case cases[] = {{13 + 4, 0, false}, {96, 0, false}, {4, CellMark, false}, {4, 0, true}, {4, 0, false}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            Reset(PlaneHell);
            Building(10, 10, 4, 13500, 15);
            ChargeFootprint(10, 10, 1);   // so that level 4 may stay in place
            Building(11, 10, c.neighbourSpecies, 13500, 15);
            Building(11, 9, 4, 13500, 15);
            Building(10, 9, 4, c.neighbourSpecies == 4 && !c.locked && c.bits == 0 ? 0 : 13500, 15);
            CellSetBits(11, 10, c.bits);
            if (c.locked) TileAt(11, 10)->bytes[TileLockByte] |= TileLocked;
            RandomSetSeed(seed);
            ZoneGrow(nullptr, nullptr, 10, 10, 4, 1, 15);
            // An empty neighbour does not join either (last case).
            EXPECT_EQ(Construction(), nullptr) << c.neighbourSpecies << " seed " << seed;
        }
    }
}

TEST_F(ZoneGrowth, ThreeByThreeNeedsNinetyTwoAndCharge) {
    struct Case {
        bool charged;
        int neighbourEfficiency;
        bool canGrow;
    };
    const Case cases[] = {{true, 15, true}, {false, 15, false}, {true, 5, false}};
    for (const Case& c : cases) {
        int grown = 0;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            Reset(PlaneHell);
            Building(10, 11, 11, 200000, 15);   // 2 x 2, sum 60
            for (int y = 9; y <= 11; ++y) Building(12, y, 4, 13500, c.neighbourEfficiency);
            Building(10, 9, 4, 13500, c.neighbourEfficiency);
            Building(11, 9, 4, 13500, c.neighbourEfficiency);
            if (c.charged) ChargeFootprint(10, 11, 3);
            RandomSetSeed(seed);
            ZoneGrow(nullptr, nullptr, 10, 11, 11, 2, 60);
            const Actor* a = Construction();
            if (a == nullptr) continue;
            if (a->side == 2) {
                // No merge: level 11 in place, capped without charge.
                EXPECT_FALSE(c.charged);
                EXPECT_EQ(a->shownFrame, 8);
                continue;
            }
            EXPECT_EQ(a->side, 3);
            EXPECT_EQ(a->shownFrame, 12);
            ++grown;
        }
        EXPECT_EQ(grown > 0, c.canGrow) << c.charged << " " << c.neighbourEfficiency;
    }
}

TEST_F(ZoneGrowth, ABuildingAtTheRightEdgeStaysTwoByTwo) {
    Building(98, 50, 5, 6000, 5);   // sum 20: level 7 in place
    ZoneGrow(nullptr, nullptr, 98, 50, 5, 2, 20);
    const Actor* a = Construction();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->side, 2);
    EXPECT_EQ(a->shownFrame, 7);
}

TEST_F(ZoneGrowth, NoNewSideWithoutSoulsToFillAQuarter) {
    // The 2 x 2 they would form (level 8) holds 160,000: a merge needs a
    // quarter of that in the realm.
    Building(10, 10, 4, 300, 15);
    Building(11, 10, 4, 300, 15);
    Building(11, 9, 4, 300, 15);
    Building(10, 9, 4, 300, 15);
    CurCatalogue[4].capacity = 300;   // so that the small buildings count as full
    ChargeFootprint(10, 10, 1);       // level 4 may stay in place
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomSetSeed(seed);
        ZoneGrow(nullptr, nullptr, 10, 10, 4, 1, 15);
        EXPECT_EQ(Construction(), nullptr);
    }
}

TEST_F(ZoneGrowth, MergeRules) {
    struct Case {
        int species, other, otherSide, t, maxSide;
        bool merge;
    };
    const Case cases[] = {
        {2 * 13 + 3, 3 * 13 + 3, 1, 1, 3, false}, {2 * 13 + 3, 2 * 13 + 1, 1, 1, 3, true},
        {2 * 13 + 3, 2 * 13 + 6, 2, 1, 3, true},  {2 * 13 + 3, 2 * 13 + 6, 2, 2, 3, false},
        {96, 2 * 13 + 3, 1, 1, 4, false},         {96, 92, 1, 2, 4, true},
        {109, 96, 2, 2, 4, true},                 {109, 96, 2, 3, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanMergeZones(c.species, c.other, c.otherSide, c.t, c.maxSide), c.merge)
            << c.species << " " << c.other << " " << c.t;
    }
}

TEST_F(ZoneGrowth, EmptierBuildingsDecline) {
    Building(10, 10, 4, 10, 5);   // fill16 = 1: always falls back
    CellSetBits(10, 10, CellAlert);
    ZoneGrow(nullptr, nullptr, 10, 10, 4, 1, 5);
    const Actor* a = Construction();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shownFrame, 1);   // level 1: band 0..6
    EXPECT_EQ(*CellAt(10, 10) & CellAlert, 0u);
    // An empty building and a 3 x 3 one never decline.
    Reset(PlaneHell);
    Building(10, 10, 4, 0, 5);
    Building(20, 20, 12, 100, 1);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        RandomSetSeed(seed);
        ZoneGrow(nullptr, nullptr, 10, 10, 4, 1, 5);
        ZoneGrow(nullptr, nullptr, 20, 20, 12, 3, 9);
    }
    EXPECT_EQ(Construction(), nullptr);
}

TEST_F(ZoneGrowth, ADamagedBuildingShrinksBelowItsBand) {
    Building(10, 10, 3, 100, 9);
    ZoneShrink(nullptr, nullptr, 10, 10, 3, 1, 10);   // 10 is level 3's low end
    EXPECT_EQ(Construction(), nullptr);
    ZoneShrink(nullptr, nullptr, 10, 10, 3, 1, 9);
    ASSERT_NE(Construction(), nullptr);
    EXPECT_EQ(Construction()->shownFrame, 2);
}

TEST_F(ZoneGrowth, RebuildingEvictsWhatTheNewLevelCannotHold) {
    HarnessLayRoad(31, 30);
    Building(30, 30, 4, 13500, 1);
    RebuildZoneFootprint(nullptr, nullptr, 30, 30, GenusHellZone, 1, 1);
    EXPECT_EQ(GetSpecies(30, 30), 1);
    EXPECT_EQ(GetBuildingPop(30, 30), 500u);
    EXPECT_EQ(CurRealm->TotalSouls, 500u);
    EXPECT_EQ(HarnessZoneTileSouls(), CurRealm->TotalSouls);
}

TEST_F(ZoneGrowth, DecayLeavesLandOrRocks) {
    int rocks = 0, land = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Reset(PlaneHell);
        Building(10, 11, 6, 2000, 3);   // 2 x 2
        RandomSetSeed(seed);
        DecayToRocks(nullptr, nullptr, 10, 11, 2);
        EXPECT_EQ(CurRealm->TotalSouls, 0u);
        EXPECT_EQ(HarnessZoneTileSouls(), 0u);
        if (GetGenus(10, 11) == GenusRock) {
            ++rocks;
            for (int x = 10; x <= 11; ++x) {
                for (int y = 10; y <= 11; ++y) {
                    EXPECT_EQ(GetGenus(x, y), GenusRock);
                    EXPECT_GE(GetSpecies(x, y), 17);
                    EXPECT_LE(GetSpecies(x, y), 20);
                }
            }
        } else {
            EXPECT_EQ(GetGenus(10, 11), GenusLand);
            EXPECT_EQ(GetGenus(11, 10), GenusLand);
            ++land;
        }
        ASSERT_FALSE(record_.sounds.empty());
        EXPECT_EQ(record_.sounds.front(), 65604u);   // the other demolition sound
    }
    EXPECT_GT(rocks, 0);
    EXPECT_GT(land, rocks);
}

TEST_F(ZoneGrowth, EachKindKeepsOneTileOfABigGenericBuilding) {
    HarnessPlaceZone(20, 21, 96);
    SetZoneKind(20, 21, 2);
    SetZoneKind(21, 21, 2);
    SetZoneKind(20, 20, 5);
    SetZoneKind(21, 20, 7);
    AddTempPop(21, 21, 30, 2);
    AddPermPop(21, 21, 7, 2);
    HarnessPlaceZone(30, 31, 96);
    SetZoneKind(30, 31, 7);
    SetZoneKind(31, 31, 3);
    SetZoneKind(30, 30, 3);
    SetZoneKind(31, 30, 4);
    AddTempPop(30, 30, 11, 3);
    HarnessPlaceZone(40, 40, 92);   // 1 x 1: left alone
    SetZoneKind(40, 40, 1);
    ConsolidateGenericKinds();
    EXPECT_EQ(GetZoneKind(20, 21), 2);
    EXPECT_EQ(GetZoneKind(21, 21), 7);
    EXPECT_EQ(GetZoneKind(20, 20), 5);
    EXPECT_EQ(GetTempPop(20, 21), 30u);
    EXPECT_EQ(GetPermPop(20, 21), 7u);
    EXPECT_EQ(GetTilePop(21, 21), 0u);
    // The first tile of the walk with that kind or none takes them.
    EXPECT_EQ(GetZoneKind(30, 30), 7);
    EXPECT_EQ(GetTempPop(30, 31), 11u);
    EXPECT_EQ(GetZoneKind(40, 40), 1);
    EXPECT_EQ(HarnessZoneTileSouls(), CurRealm->TotalSouls);
}

// Hell's pattern: a 7 x 7 block of small buildings whose kinds run along the
// rows and shift by one from row to row.
void LayHellPattern(int x, int y, int kind) {
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int k = (kind + r + c) % 7;
            HarnessPlaceZone(x + c, y + r, k * 13 + (r == 0 && c == 0 ? 0 : (r + c) % 5));
        }
    }
}

TEST_F(ZoneGrowth, HellsPatternBuildsItsStructureOnce) {
    LayHellPattern(20, 20, 2);
    AddTempPop(22, 22, 40, 6);
    EXPECT_TRUE(PatternBuildingCheck(nullptr, nullptr, 20, 20, 2 * 13));
    EXPECT_EQ(GetGenus(20, 26), GenusPattern);
    EXPECT_EQ(GetSpecies(20, 26), 0);
    EXPECT_EQ(GetGenus(26, 20), GenusPart);
    EXPECT_EQ(GetOwnerGenus(26, 20), GenusPattern);
    EXPECT_EQ(PatternStructureMask, PatternHell);
    EXPECT_EQ(HarnessZoneTileSouls(), CurRealm->TotalSouls);   // the residents stay on their tiles
    LayHellPattern(50, 50, 4);
    EXPECT_FALSE(PatternBuildingCheck(nullptr, nullptr, 50, 50, 4 * 13));

    // A broken pattern builds nothing.
    Reset(PlaneHell);
    LayHellPattern(20, 20, 2);
    HarnessPlaceZone(23, 24, ((2 + 4 + 3 + 1) % 7) * 13);
    EXPECT_FALSE(PatternBuildingCheck(nullptr, nullptr, 20, 20, 2 * 13));
    EXPECT_EQ(PatternStructureMask, 0);
}

// A pattern keeps the residents of the zones it was built from; demolished,
// it sends them onto its road as a zone does, or counts them lost when no
// road is near. Either way no soul is counted that lives nowhere.
TEST_F(ZoneGrowth, ADemolishedPatternLetsItsResidentsOut) {
    for (bool road : {true, false}) {
        Reset(PlaneHell);
        LayHellPattern(20, 20, 2);
        if (road) HarnessLayRoadLine(19, 18, 19, 28);
        // Residents in their tiles and in the realm's placed buckets alike.
        const struct {
            int x, y, kind, group;
            uint32_t n;
        } residents[] = {{20, 20, 2, 1, 30}, {22, 22, 6, 1, 40}, {26, 26, 0, 1, 25}};
        uint32_t all = 0;
        for (const auto& r : residents) {
            AddTempPop(r.x, r.y, r.n, r.kind);
            SoulBucket& set = CurRealm->SoulsPlaced[r.kind][r.group];
            set.buckets[4] += r.n;
            set.total += r.n;
            CurRealm->ArrivedByKind[r.kind] += r.n;
            CurRealm->ArrivedByGroup[r.group] += r.n;
            all += r.n;
        }
        ASSERT_TRUE(PatternBuildingCheck(nullptr, nullptr, 20, 20, 2 * 13));
        ASSERT_EQ(GetGenus(20, 26), GenusPattern);
        EXPECT_EQ(HarnessZoneTileSouls(), all);
        EXPECT_EQ(CurRealm->TotalSouls, all);

        DestroyStructureAt(nullptr, nullptr, 23, 23, 0, DemolishAskNothing);
        EXPECT_EQ(GetGenus(20, 26), GenusLand);
        EXPECT_EQ(CurRealm->TotalSouls, 0u) << "road " << road;
        EXPECT_EQ(HarnessZoneTileSouls(), 0u);
        EXPECT_EQ(CurRealm->SoulsOnRoads, road ? all : 0u);
        EXPECT_EQ(CurRealm->LostSouls, road ? 0u : all);
        std::string where;
        EXPECT_TRUE(HarnessBucketsConsistent(&where)) << where;
    }
}

// Heaven's pattern around the lot (x, y): four generic zones at its centre,
// roads through the centre's rows and columns, track anchors elsewhere.
void LayHeavenPattern(int x, int y) {
    for (int cx = x - 3; cx <= x + 4; ++cx) {
        for (int cy = y - 4; cy <= y + 3; ++cy) {
            if (!OnMap(cx, cy)) continue;
            const bool column = cx == x || cx == x + 1;
            const bool row = cy == y - 1 || cy == y;
            if (column && row) {
                HarnessPlaceZone(cx, cy, cx == x && cy == y ? 91 : 92);
            } else if (column || row) {
                HarnessLayRoad(cx, cy);
            } else {
                HarnessPlaceStructure(cx, cy, GenusTrack, 11, 1);
            }
        }
    }
}

TEST_F(ZoneGrowth, HeavensPatternBuildsATwoByTwoStructure) {
    Reset(PlaneHeaven);
    LayHeavenPattern(40, 40);
    EXPECT_TRUE(PatternBuildingCheck(nullptr, nullptr, 40, 40, 91));
    EXPECT_EQ(GetGenus(40, 40), GenusPattern);
    EXPECT_EQ(GetSpecies(40, 40), 1);
    EXPECT_EQ(GetOwnerGenus(41, 39), GenusPattern);
    EXPECT_EQ(GetGenus(42, 40), GenusRoad);
    EXPECT_EQ(StructureSize(40, 40), 2);
    EXPECT_EQ(StructureSize(41, 39), 2);
    EXPECT_EQ(PatternStructureMask, PatternHeaven);
}

TEST_F(ZoneGrowth, HeavensPatternNeverReadsAboveTheMap) {
    // At y = 3 the pattern's top row would be row -1: off the map it fails.
    Reset(PlaneHeaven);
    LayHeavenPattern(40, 3);
    EXPECT_FALSE(PatternBuildingCheck(nullptr, nullptr, 40, 3, 91));
    EXPECT_EQ(GetGenus(40, 3), GenusHeavenZone);
    // One row lower it holds.
    Reset(PlaneHeaven);
    LayHeavenPattern(40, 4);
    EXPECT_TRUE(PatternBuildingCheck(nullptr, nullptr, 40, 4, 91));
}

}  // namespace
