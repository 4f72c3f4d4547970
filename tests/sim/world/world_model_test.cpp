/*
 * Tests for the world model: the bit fields packed into each cell word, the bytes of tile records,
 * structure sizes, footprints and how their parts lead back to an owner, plane selection, actor
 * lookup and tile flags. SetUp resets the simulation, fills the game tables, zeroes a MapView,
 * gives it zoom shift 2 and new-world flags, then selects Heaven. TileOrientation and ScrollY are
 * globals that several tests change, so SetUp and TearDown both put them back to (1,1) and 0. Each
 * test then calls the model directly on the selected plane's grids.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "sim/sim_reset.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/world_model.h"

namespace {

class WorldModel : public ::testing::Test {
protected:
    // SelectPlane runs last so that it fills the view from the zeroed struct and the scroll just
    // set; the plane-selection test shows originY follows ScrollY.
    void SetUp() override {
        SimReset();
        FillGameTables();
        std::memset(&view, 0, sizeof view);
        view.zoomShift = 2;
        view.planeFlags = static_cast<int8_t>(PlaneFlagsNewWorld);
        TileOrientation = {1, 1};
        ScrollY = 0;
        SelectPlane(&view, PlaneHeaven);
    }
    // Without this reset, a test that flips the orientation or scroll would pass it on to the next
    // test.
    void TearDown() override {
        TileOrientation = {1, 1};
        ScrollY = 0;
    }
    MapView view;
};

// Each setter changes its own field and keeps every other bit of the word.
TEST_F(WorldModel, CellSettersKeepEveryOtherBit) {
    // A fixed seed makes the 20000 random cases the same on every run.
    std::mt19937 rng(5);
    // One bit field of the cell word: its setter, getter, mask, shift, and how many values it
    // holds (0..values-1).
    struct Field {
        void (*set)(int, int, int);
        int (*get)(int, int);
        uint32_t mask;
        int shift;
        int values;
    } fields[] = {
        {SetGenus, GetGenus, CellGenusMask, CellGenusShift, 32},
        {SetSpecies, GetSpecies, CellSpeciesMask, CellSpeciesShift, 128},
        {SetSlice, GetSlice, CellSliceMask, CellSliceShift, 16},
    };
    for (int i = 0; i < 20000; ++i) {
        // i % 3 cycles through the three fields, so each gets about 6667 cases.
        const Field& f = fields[i % 3];
        uint32_t word = rng();
        int value = static_cast<int>(rng() % f.values);
        int x = static_cast<int>(rng() % 100), y = static_cast<int>(rng() % 100);
        *CellAt(x, y) = word;
        f.set(x, y, value);
        // Bits outside the field must still match the random word the cell held before the set.
        ASSERT_EQ(*CellAt(x, y) & ~f.mask, word & ~f.mask);
        ASSERT_EQ((*CellAt(x, y) & f.mask) >> f.shift, static_cast<uint32_t>(value));
        ASSERT_EQ(f.get(x, y), value);
    }
    for (int i = 0; i < 20000; ++i) {
        uint32_t word = rng();
        // rng() % 32 - 15 gives -15..16, the full range vibes can hold.
        int v = static_cast<int>(rng() % 32) - 15;
        *CellAt(7, 8) = word;
        SetVibes(7, 8, v);
        ASSERT_EQ(*CellAt(7, 8) & ~CellVibesMask, word & ~CellVibesMask);
        ASSERT_EQ(GetVibes(7, 8), v);
        uint32_t mask = rng();
        *CellAt(7, 8) = word;
        CellSetBits(7, 8, mask);
        ASSERT_EQ(*CellAt(7, 8), word | mask);
        // Clearing after setting yields word & ~mask whatever the set added, because both use the
        // same mask.
        CellClearBits(7, 8, mask);
        ASSERT_EQ(*CellAt(7, 8), word & ~mask);
    }
}

// Vibes are stored plus 15: 16 is stored as 31, and a raw 0 reads back as -15.
TEST_F(WorldModel, VibesAreStoredWithAnOffset) {
    SetVibes(1, 1, 16);
    EXPECT_EQ((*CellAt(1, 1) & CellVibesMask) >> CellVibesShift, 31u);
    *CellAt(1, 1) = 0;
    EXPECT_EQ(GetVibes(1, 1), -15);
}

// In 0xA5 the high nibble 0xA = 10 is the efficiency and the low nibble 5 is the zone kind;
// setting kind 2 rewrites only the low nibble, giving 0xA2.
TEST_F(WorldModel, ZoneKindAndEfficiencyShareAByte) {
    TileAt(3, 4)->bytes[TileZoneByte] = 0xA5;
    EXPECT_EQ(GetEfficiency(3, 4), 10);
    EXPECT_EQ(GetZoneKind(3, 4), 5);
    SetZoneKind(3, 4, 2);
    EXPECT_EQ(TileAt(3, 4)->bytes[TileZoneByte], 0xA2);
}

// Each pair of neighbouring rows is the last species of one side and the first of the next, e.g.
// species 4 is side 1 and 5 is side 2.
TEST_F(WorldModel, ZoneBuildingSizesAtTheirBoundaries) {
    const struct {
        int species, side;
    } cases[] = {
        {0, 1},   {4, 1},   {5, 2},   {11, 2},  {12, 3},  {13, 1},  {17, 1}, {18, 2},
        {24, 2},  {25, 3},  {90, 3},  {91, 1},  {95, 1},  {96, 2},  {108, 2}, {109, 3},
        {110, 3}, {111, 4}, {112, 2}, {127, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(ZoneBuildingSize(c.species), c.side) << c.species;
}

// StructureSize reads the genus and species stored at 50,50, and StructureSide takes them as
// arguments; each row checks that both give the same side.
TEST_F(WorldModel, StructureSizesByGenus) {
    const struct {
        int genus, species, side;
    } cases[] = {
        {GenusLand, 10, 1},       {GenusLand, 11, 2},     {GenusWater, 51, 1},     {GenusWater, 52, 2},
        {GenusPattern, 0, 7},     {GenusPattern, 1, 2},     {GenusSpecial, 3, 4},   {GenusDome, 0, 5},       {GenusDome, 3, 6},
        {GenusDome, 5, 7},        {GenusTopia, 6, 4},     {GenusTraining, 5, 3},   {GenusPort, 3, 3},
        {GenusPort, 4, 4},        {GenusRock, 0, 1},      {GenusRoad, 40, 1},      {GenusGate, 3, 3},
        {GenusGate, 4, 3},        {GenusGate, 9, 4},      {GenusGate, 15, 4},      {GenusHellZone, 12, 3},
        {GenusHeavenZone, 111, 4}, {GenusKStation, 4, 3}, {GenusPortal, 3, 3},     {GenusBank, 1, 1},
        {GenusBank, 2, 2},        {GenusLimbo, 0, 2},     {GenusLimbo, 2, 4},      {GenusSiphon, 0, 1},
        {GenusTrack, 11, 1},
        // Rows that no placement makes stand for a single tile.
        {GenusBank, 100, 1},      {GenusLimbo, 3, 1},     {GenusGate, 127, 1},     {GenusTraining, 6, 1},
    };
    for (const auto& c : cases) {
        SetGenus(50, 50, c.genus);
        SetSpecies(50, 50, c.species);
        EXPECT_EQ(StructureSize(50, 50), c.side) << "genus " << c.genus << " species " << c.species;
        EXPECT_EQ(StructureSide(c.genus, c.species), c.side) << "owner's genus " << c.genus << " species " << c.species;
    }
}

// Every piece of a footprint leads back to its owner, by its cell and by its
// tile record, for every side and orientation; the front edges carry the
// slices 1..2n-1 once each.
TEST_F(WorldModel, FootprintsDecodeBackToTheirOwner) {
    const OrientationSigns orientations[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (const OrientationSigns& o : orientations) {
        for (int n = 1; n <= 7; ++n) {
            // The grid is reset on every pass so the checks for untouched neighbours find zeros.
            // The plane is then selected again, and the orientation set, before placing.
            WorldModelReset();
            SelectPlane(&view, PlaneHeaven);
            TileOrientation = o;
            const int ox = 40, oy = 60;
            // A structure whose own species gives side n: zone buildings of
            // sides 1 to 4, domes of sides 5 to 7.
            const int genera[8] = {0, GenusHeavenZone, GenusHeavenZone, GenusHeavenZone, GenusHeavenZone,
                                   GenusDome, GenusDome, GenusDome};
            // Indexed by side n; each species is one whose own size is n for the genus above it.
            const int speciesBySide[8] = {0, 1, 5, 12, 111, 0, 2, 4};
            const int genus = genera[n];
            const int species = speciesBySide[n];
            PlaceFootprint(ox, oy, genus, species, n, true);
            int slices[16] = {};
            // The footprint runs from the owner at (ox,oy) right to ox+n-1 and up to oy-n+1.
            for (int y = oy - n + 1; y <= oy; ++y) {
                for (int x = ox; x < ox + n; ++x) {
                    SCOPED_TRACE(testing::Message() << "side " << n << " orientation " << int(o.xSign) << ","
                                                    << int(o.ySign) << " at " << x << "," << y);
                    EXPECT_EQ(GetOwnerGenus(x, y), genus);
                    EXPECT_EQ(GetOwnerSpecies(x, y), species);
                    EXPECT_EQ(StructureSize(x, y), n);
                    int cx, cy;
                    ASSERT_TRUE(CellOwner(x, y, &cx, &cy));
                    EXPECT_EQ(cx, ox);
                    EXPECT_EQ(cy, oy);
                    ASSERT_TRUE(TileOwner(x, y, &cx, &cy));
                    EXPECT_EQ(cx, ox);
                    EXPECT_EQ(cy, oy);
                    // Every cell but the owner is a part, and its tile record holds the owner's
                    // coordinates.
                    if (x != ox || y != oy) {
                        EXPECT_EQ(GetGenus(x, y), GenusPart);
                        EXPECT_EQ(TileAt(x, y)->bytes[TileOwnerX], ox);
                        EXPECT_EQ(TileAt(x, y)->bytes[TileOwnerY], oy);
                    }
                    // Tallies how many cells carry each slice number. The front-edge slices are
                    // counted below.
                    ++slices[GetSlice(x, y)];
                }
            }
            // Nothing outside the footprint was touched.
            EXPECT_EQ(GetGenus(ox - 1, oy), 0);
            // These probe one cell past the right, lower and upper edges.
            EXPECT_EQ(*CellAt(ox + n, oy), 0u);
            EXPECT_EQ(*CellAt(ox, oy + 1), 0u);
            EXPECT_EQ(*CellAt(ox, oy - n), 0u);
            if (n == 1) {
                EXPECT_EQ(GetSlice(ox, oy), 1);
            } else {
                for (int s = 1; s <= 2 * n - 1; ++s) EXPECT_EQ(slices[s], 1) << "slice " << s << " side " << n;
                // For n = 3 the front edges hold slices 1..5, and the other 9 - 5 = 4 cells hold
                // slice 0.
                EXPECT_EQ(slices[0], n * n - (2 * n - 1));
            }
        }
    }
}

TEST_F(WorldModel, NorthSlicesRunAlongTheFrontRowThenUpTheRightColumn) {
    // With orientation (1,1), the side-3 footprint at (10,20) numbers y = 20 from x = 10 to 12,
    // then climbs x = 12 to y = 18. Interior cells get 0.
    PlaceFootprint(10, 20, GenusKStation, 4, 3, true);
    EXPECT_EQ(GetSlice(10, 20), 1);
    EXPECT_EQ(GetSlice(11, 20), 2);
    EXPECT_EQ(GetSlice(12, 20), 3);
    EXPECT_EQ(GetSlice(12, 19), 4);
    EXPECT_EQ(GetSlice(12, 18), 5);
    EXPECT_EQ(GetSlice(10, 19), 0);
    EXPECT_EQ(GetSlice(11, 18), 0);
}

TEST_F(WorldModel, SouthSlicesRunAlongTheBackRowThenDownTheLeftColumn) {
    // The reversed orientation starts at the far corner (12,18), runs left along y = 18, then down
    // x = 10 to the owner.
    TileOrientation = {-1, -1};
    PlaceFootprint(10, 20, GenusKStation, 4, 3, true);
    EXPECT_EQ(GetSlice(12, 18), 1);
    EXPECT_EQ(GetSlice(11, 18), 2);
    EXPECT_EQ(GetSlice(10, 18), 3);
    EXPECT_EQ(GetSlice(10, 19), 4);
    EXPECT_EQ(GetSlice(10, 20), 5);
}

TEST_F(WorldModel, TopiaPartsNameTheirOwner) {
    // Topia parts store their offset in the species: dx in the low three bits and dy from bit 4.
    // For example, dx 3 and dy 2 give 3 + (2 << 4) = 35.
    PlaceFootprint(10, 20, GenusTopia, 0, 4, true);
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
            int x = 10 + dx, y = 20 - dy;
            EXPECT_EQ(GetOwnerGenus(x, y), GenusTopia);
            if (dx || dy) {
                EXPECT_EQ(GetSpecies(x, y) & 7, dx);
                EXPECT_EQ(GetSpecies(x, y) >> 4, dy);
                EXPECT_EQ(TileAt(x, y)->bytes[TileOwnerX], 10);
                EXPECT_EQ(TileAt(x, y)->bytes[TileOwnerY], 20);
            }
        }
    }
}

TEST_F(WorldModel, PlacingClearsTheAlertAndHidesOnlyWhileBuildingsAreHidden) {
    CellSetBits(30, 30, CellAlert);
    PlaceFootprint(30, 30, GenusHeavenZone, 5, 2, true);
    EXPECT_EQ(*CellAt(30, 30) & CellAlert, 0u);
    EXPECT_EQ(*CellAt(30, 30) & CellHidden, 0u);

    // With these flags, which lack the new-world bit, a placed zone sets CellHidden on all four of
    // its cells.
    view.planeFlags = static_cast<int8_t>(PlaneGridShown);   // buildings hidden
    PlaceFootprint(40, 40, GenusHeavenZone, 5, 2, true);
    for (int y = 39; y <= 40; ++y) {
        for (int x = 40; x <= 41; ++x) EXPECT_NE(*CellAt(x, y) & CellHidden, 0u);
    }
    CellSetBits(50, 50, CellHidden);
    // A topia placed at the same time loses a CellHidden bit it already had.
    PlaceFootprint(50, 50, GenusTopia, 0, 1, true);
    EXPECT_EQ(*CellAt(50, 50) & CellHidden, 0u);   // realm structures other than zones show
    SelectPlane(&view, PlaneKarma);
    view.planeFlags = static_cast<int8_t>(PlaneGridShown);
    // On Karma, under the same flags, a portal placed with the last argument false still gets
    // hidden cells.
    PlaceFootprint(60, 60, GenusPortal, 0, 3, false);
    EXPECT_NE(*CellAt(61, 59) & CellHidden, 0u);
}

// Owner links come from saved games: one that points off the map is no owner.
TEST_F(WorldModel, OwnerLinksThatLeaveTheMapAreNoOwner) {
    // A part at the left edge whose dx points further left, and one at the
    // bottom whose dy points below the map.
    SetGenus(0, 10, GenusPart);
    // Species 3 on a part at x = 0 is an offset of 3 back along x, which lands at -3.
    SetSpecies(0, 10, 3);
    SetGenus(10, 99, GenusPart);
    SetSpecies(10, 99, 2 << 4);
    int ox, oy;
    EXPECT_FALSE(CellOwner(0, 10, &ox, &oy));
    // With no owner, the owner genus falls back to the cell's own GenusPart, and the owner species
    // to 0.
    EXPECT_EQ(GetOwnerGenus(0, 10), GenusPart);
    EXPECT_EQ(GetOwnerSpecies(0, 10), 0);
    EXPECT_EQ(GetOwnerGenus(10, 99), GenusPart);

    // Tile-record owners beyond the grid.
    TileAt(0, 10)->bytes[TileOwnerX] = 200;
    TileAt(0, 10)->bytes[TileOwnerY] = 5;
    EXPECT_FALSE(TileOwner(0, 10, &ox, &oy));
    EXPECT_EQ(StructureSize(0, 10), 1);
    TileAt(10, 99)->bytes[TileOwnerX] = 10;
    TileAt(10, 99)->bytes[TileOwnerY] = 100;
    EXPECT_EQ(StructureSize(10, 99), 1);

    // A part owned by a part is a single tile.
    TileAt(0, 10)->bytes[TileOwnerX] = 10;
    TileAt(0, 10)->bytes[TileOwnerY] = 99;
    EXPECT_EQ(StructureSize(0, 10), 1);
}

// Footprints that reach past the edge touch only cells on the map.
TEST_F(WorldModel, FootprintsNearTheEdgeStayOnTheMap) {
    // A side-7 dome at (97,2) would span x 97..103 and y -4..2; only x 97..99 and y 0..2 are on
    // the map.
    PlaceFootprint(97, 2, GenusDome, 5, 7, true);
    EXPECT_EQ(GetGenus(97, 2), GenusDome);
    EXPECT_EQ(GetOwnerGenus(99, 0), GenusDome);
    FreezeFootprint(97, 2, 7);
    EXPECT_TRUE(IsTileFrozen(99, 0));
    ThawFootprint(97, 2, 7);
    EXPECT_FALSE(IsTileFrozen(99, 0));
    // Efficiency is the high nibble, so 0x30 adds 3. It is the only nonzero tile the sum reaches.
    TileAt(99, 0)->bytes[TileZoneByte] = 0x30;
    EXPECT_EQ(SumEfficiency(97, 2, 7), 3);
    // The reversed footprint reaches past the other corners, and the owner is still written.
    TileOrientation = {-1, -1};
    PlaceFootprint(98, 1, GenusDome, 5, 7, true);
    EXPECT_EQ(GetGenus(98, 1), GenusDome);
}

TEST_F(WorldModel, FootprintRoutinesCoverTheOwnersSquare) {
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) TileAt(x, y)->bytes[TileZoneByte] = 0x20;
    }
    // Every tile has efficiency 2, so the 3 × 3 square sums to 18.
    EXPECT_EQ(SumEfficiency(10, 20, 3), 9 * 2);
    FreezeFootprint(10, 20, 2);
    int frozen = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) frozen += IsTileFrozen(x, y);
    }
    // A side of 2 freezes exactly the 4 tiles x 10..11, y 19..20. The tile below the owner,
    // (10,21), stays unfrozen.
    EXPECT_EQ(frozen, 4);
    EXPECT_TRUE(IsTileFrozen(11, 19));
    EXPECT_FALSE(IsTileFrozen(10, 21));
}

// Karma brings its own cells but keeps the realm, tiles and realm constants of whichever of Hell
// or Heaven was shown before.
TEST_F(WorldModel, SelectingKarmaKeepsTheLastRealm) {
    SelectPlane(&view, PlaneHell);
    SelectPlane(&view, PlaneKarma);
    EXPECT_EQ(CurRealm, &HellRealm);
    EXPECT_EQ(CurTiles, HellTiles);
    EXPECT_EQ(CurCells, KarmaCells);
    EXPECT_EQ(RealmWaterBase, 3);
    SelectPlane(&view, PlaneHeaven);
    SelectPlane(&view, PlaneKarma);
    EXPECT_EQ(CurRealm, &HeavenRealm);
    EXPECT_EQ(RealmWaterBase, 21);
    EXPECT_EQ(RealmRoadBase, 33);
    EXPECT_EQ(RealmBoatFrame, 44);
}

// Each plane has its own base for originY, and ScrollY is added to it: with ScrollY -100, Hell's
// 900 becomes 800. Karma's base is 466 and Heaven's is 128 at the zooms set here.
TEST_F(WorldModel, SelectingAPlaneSetsTheView) {
    ScrollY = -100;
    view.zoomShift = 1;
    view.magnify = 0;
    SelectPlane(&view, PlaneHell);
    EXPECT_EQ(view.plane, PlaneHell);
    EXPECT_EQ(view.cells, HellCells);
    EXPECT_EQ(view.actorMap, PlaneActorMap[0]);
    EXPECT_EQ(view.originY, 900 - 100);
    EXPECT_EQ(view.overdrawBelow, 460);
    EXPECT_EQ(view.overdrawAbove, 72);
    SelectPlane(&view, PlaneKarma);
    EXPECT_EQ(view.originY, 466 - 100);
    EXPECT_EQ(view.overdrawBelow, 128);
    view.zoomShift = 0;
    view.magnify = 1;
    SelectPlane(&view, PlaneHeaven);
    EXPECT_EQ(view.originY, 128 - 100);
}

// Each plane keeps its own flags while another is shown.
TEST_F(WorldModel, PlaneFlagsTravelWithThePlane) {
    // Hell has not been shown yet, so it reports the new-world flags. 0x40 then stays with Heaven
    // and 0x10 with Hell across the switches.
    view.planeFlags = 0x40;
    SelectPlane(&view, PlaneHell);
    EXPECT_EQ(static_cast<uint8_t>(view.planeFlags), PlaneFlagsNewWorld);
    view.planeFlags = 0x10;
    SelectPlane(&view, PlaneHeaven);
    EXPECT_EQ(view.planeFlags, 0x40);
    SelectPlane(&view, PlaneHell);
    EXPECT_EQ(view.planeFlags, 0x10);
}

TEST_F(WorldModel, ActorsOnTiles) {
    // The actor-map entry is the slot shifted left by 2, plus low flag bits: (9 << 2) | 1 decodes
    // to slot 9.
    PlaneActorMap[PlaneHeaven - 1][5 * 100 + 4] = (9 << 2) | 1;
    EXPECT_EQ(GetActorSlotAt(&view, 4, 5), 9);
    // GetActorAt checks the cell's CellActor bit first, and GetActorSlotAt reads the map alone.
    EXPECT_EQ(GetActorAt(4, 5), 0);   // the cell's actor bit is clear
    CellSetBits(4, 5, CellActor);
    EXPECT_EQ(GetActorAt(4, 5), 9);
}

TEST_F(WorldModel, TileFlags) {
    TileAt(1, 2)->bytes[TileFlagsByte] = TileCharged | TileFillMark | 1;
    TileAt(1, 2)->bytes[TileLockByte] = TileLocked;
    EXPECT_TRUE(IsTileCharged(1, 2));
    EXPECT_TRUE(IsTileLocked(1, 2));
    // ClearTileMarks removes the charged and fill-mark bits but keeps the other flag bits, here
    // the low 1.
    ClearTileMarks();
    EXPECT_FALSE(IsTileCharged(1, 2));
    EXPECT_EQ(TileAt(1, 2)->bytes[TileFlagsByte], 1);
    CellSetBits(1, 2, CellUnderAttack | CellDamaged);
    EXPECT_TRUE(IsUnderAttack(1, 2));
    EXPECT_TRUE(IsTileDamaged(1, 2));
}

// A 32-bit write at offset 1 fills bytes 1..4 lowest first, and a 16-bit write at 14 fills bytes
// 14..15. Bytes 0 and 5 staying 0 shows that nothing is padded or aligned.
TEST_F(WorldModel, TileFieldsAreLittleEndianAtUnalignedOffsets) {
    TileRecord t = {};
    TileWrite32(&t, 1, 0x11223344);
    TileWrite16(&t, 14, 0xBEEF);
    EXPECT_EQ(t.bytes[1], 0x44);
    EXPECT_EQ(t.bytes[4], 0x11);
    EXPECT_EQ(t.bytes[14], 0xEF);
    EXPECT_EQ(TileRead32(&t, 1), 0x11223344u);
    EXPECT_EQ(TileRead16(&t, 14), 0xBEEF);
    EXPECT_EQ(t.bytes[0], 0);
    EXPECT_EQ(t.bytes[5], 0);
}

}  // namespace
