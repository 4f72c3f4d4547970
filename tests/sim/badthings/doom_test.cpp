#include "sim/badthings/doom.h"

#include "sim/numbers/money.h"
#include "sim/numbers/random.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "tests/sim/badthings/bad_world.h"

namespace {

class DoomTest : public BadWorld {
  protected:
    // Heaven selected and all of it plain water of species 0..3.
    void FloodHeaven() {
        SelectPlane(&view_, PlaneHeaven);
        for (int x = 0; x < MapSize; ++x) {
            for (int y = 0; y < MapSize; ++y) {
                *CellAt(x, y) = 0;
                PlaceFootprint(x, y, GenusWater, (x + y) % 4, 1, true);
                TileAt(x, y)->bytes[EmberByte] = 0;
            }
        }
    }
    void Sweep(int x, int y, int dx, int dy, int countdown = 5) {
        DoomSweeps[0] = {PlaneHeaven, static_cast<int8_t>(x), static_cast<int8_t>(y), static_cast<int8_t>(dx),
                         static_cast<int8_t>(dy), static_cast<uint8_t>(countdown)};
    }
    bool Live(int x, int y) { return EmberAt(x, y) >= EmberLow && EmberAt(x, y) <= EmberHigh; }
    // A bank owned by (x, y) with a loan; returns its side.
    int PlaceLoanedBank(int x, int y, uint32_t loan) {
        PlaceFootprint(x, y, GenusBank, 0, 1, true);
        const int side = StructureSize(x, y);
        PlaceFootprint(x, y, GenusBank, 0, side, true);
        TileWrite32(TileAt(x, y), 1, loan);
        return side;
    }
};

TEST_F(DoomTest, PlainWaterSurvivesTheWaveWhileShoreSurfAndStructuresAreBlasted) {
    FloodHeaven();
    SetSpecies(45, 45, 2);
    PlaceFootprint(46, 46, GenusWater, 10, 1, true);     // shore
    PlaceFootprint(43, 44, GenusWater, 60, 2, true);     // surf
    HarnessLayRoad(47, 43);
    MainViewSigns = {1, 1};
    Sweep(50, 50, 1, 1);   // diagonal: the wave covers x 42..49, y 41..48
    DoomSweepStep();
    EXPECT_EQ(GetGenus(45, 45), GenusWater);
    EXPECT_EQ(GetSpecies(45, 45), 2) << "plain water is left alone";
    EXPECT_EQ(EmberAt(45, 45), 0);
    for (auto [x, y] : {std::pair{46, 46}, {43, 44}, {44, 43}, {47, 43}, {44, 44}}) {
        EXPECT_EQ(GetGenus(x, y), GenusWater) << x << "," << y;
        EXPECT_LE(GetSpecies(x, y), 3) << x << "," << y;
    }
    // Embers where the wave found something to blast: the surf's whole
    // square went at its first cell the wave met.
    for (auto [x, y] : {std::pair{46, 46}, {47, 43}, {44, 44}}) EXPECT_TRUE(Live(x, y)) << x << "," << y;
    // The surf trail of a diagonal heading, and the move.
    EXPECT_EQ(GetSpecies(50, 50), 54);
    EXPECT_EQ(StructureSize(51, 49), 2);
    EXPECT_EQ(DoomSweeps[0].x, 52);
    EXPECT_EQ(DoomSweeps[0].y, 52);
    EXPECT_EQ(CurPlane, PlaneHeaven) << "the caller's plane again";
}

TEST_F(DoomTest, ASweepLeavingTheMapReentersTheOtherRealmFromTheFarEdge) {
    struct Case {
        int8_t xs, ys;
        int edgeX, edgeY;   // the edge coordinate for x or y
    };
    const Case cases[] = {{1, 1, 0, 0}, {-1, -1, 99, 99}, {1, -1, 0, 99}, {-1, 1, 99, 0}};
    for (const Case& c : cases) {
        SetUp();
        FloodHeaven();
        MainViewSigns = {c.xs, c.ys};
        Sweep(c.xs > 0 ? 108 : -9, 50, c.xs, c.ys);
        DoomSweepStep();
        const DoomSweep& d = DoomSweeps[0];
        EXPECT_EQ(d.plane, PlaneHell);
        EXPECT_TRUE((d.x == c.edgeX && d.y >= 12 && d.y <= 88) || (d.y == c.edgeY && d.x >= 12 && d.x <= 88))
            << int(d.x) << "," << int(d.y);
        TearDown();
    }
    MainViewSigns = {1, 1};
}

TEST_F(DoomTest, AnEmberChainFromTheTopEndsAfterTenCells) {
    FloodHeaven();
    for (int x = 11; x <= 30; ++x) HarnessLayRoad(x, 50);
    TileAt(10, 50)->bytes[EmberByte] = EmberHigh;
    RandomSetSeed(4);
    for (int i = 0; i < 4000; ++i) SpreadEmbers();
    for (int x = 11; x <= 20; ++x) {
        EXPECT_EQ(GetGenus(x, 50), GenusWater) << x;
        EXPECT_FALSE(Live(x, 50)) << x << " spent once it spread";
    }
    EXPECT_EQ(EmberAt(20, 50), EmberSpent);
    for (int x = 21; x <= 30; ++x) EXPECT_EQ(GetGenus(x, 50), GenusRoad) << x;
}

// The water record keeps the River Zone in byte 1 and another byte at 2;
// the embers live in the River Zone byte.
TEST_F(DoomTest, EmbersLiveInTheRiverZoneByteOfTheWaterRecord) {
    enum { RiverZone = 1, OtherWaterByte = 2 };
    FloodHeaven();
    // A blast leaves its embers in the River Zone byte only.
    HarnessLayRoad(30, 30);
    TileAt(30, 30)->bytes[OtherWaterByte] = 0;
    DoomBlast(30, 30, 1, 1, 7);
    ASSERT_EQ(GetGenus(30, 30), GenusWater);
    EXPECT_GE(TileAt(30, 30)->bytes[RiverZone], EmberLow);
    EXPECT_LE(TileAt(30, 30)->bytes[RiverZone], EmberHigh);
    EXPECT_EQ(TileAt(30, 30)->bytes[OtherWaterByte], 0);
    // Water whose River Zone byte holds an ember (a world stored mid-doom)
    // burns on; the other byte is no ember.
    struct Case {
        int byte, y;
        bool burns;
    };
    const Case cases[] = {{RiverZone, 60, true}, {OtherWaterByte, 70, false}};
    for (const Case& c : cases) {
        HarnessLayRoad(51, c.y);
        TileAt(50, c.y)->bytes[c.byte] = EmberHigh;
        EXPECT_EQ(EmberAt(50, c.y), c.byte == RiverZone ? EmberHigh : 0);
    }
    RandomSetSeed(4);
    for (int i = 0; i < 400; ++i) SpreadEmbers();
    for (const Case& c : cases) {
        EXPECT_EQ(GetGenus(51, c.y), c.burns ? GenusWater : GenusRoad) << "ember in byte " << c.byte;
    }
}

TEST_F(DoomTest, ARealmLosesAtMostTwentyStructuresToEmbersPerStep) {
    FloodHeaven();
    for (int x = 0; x < MapSize; x += 2) {
        for (int y = 0; y < MapSize; ++y) {
            HarnessLayRoad(x, y);
            TileAt(x + 1, y)->bytes[EmberByte] = EmberHigh;
        }
    }
    auto roads = [] {
        int n = 0;
        for (int i = 0; i < MapTiles; ++i) n += GenusOf(HeavenCells[i]) == GenusRoad ? 1 : 0;
        return n;
    };
    const int before = roads();
    for (int i = 0; i < 5; ++i) {
        const int was = roads();
        SpreadEmbers();
        EXPECT_EQ(was - roads(), EmberBudget);
    }
    EXPECT_EQ(before - roads(), 5 * EmberBudget);
}

TEST_F(DoomTest, ALoanedBankKeepsItsLoanAndCellsThroughTheDoom) {
    FloodHeaven();
    const int side = PlaceLoanedBank(45, 46, 0x12345678u);
    MainViewSigns = {1, 1};
    Sweep(50, 50, 1, 1);
    DoomSweepStep();
    DoomBlast(45, 46, 60, 2, 7);
    for (int i = 0; i < 300; ++i) SpreadEmbers();
    EXPECT_EQ(GetGenus(45, 46), GenusBank);
    EXPECT_EQ(TileRead32(TileAt(45, 46), 1), 0x12345678u);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) EXPECT_EQ(GetOwnerGenus(45 + i, 46 - j), GenusBank);
    }
}

TEST_F(DoomTest, SurfIsLaidOnlyOverWater) {
    FloodHeaven();
    HarnessLayRoad(30, 30);
    DoomBlast(30, 30, 62, 2, 7);
    EXPECT_EQ(GetSpecies(30, 30), 62);
    EXPECT_EQ(GetGenus(31, 29), GenusPart);
    // Partly off the map: blasted, no surf.
    HarnessLayRoad(99, 10);
    DoomBlast(99, 10, 62, 2, 7);
    EXPECT_EQ(GetGenus(99, 10), GenusWater);
    EXPECT_LE(GetSpecies(99, 10), 3);
    // Coordinates far off the map touch nothing.
    DoomBlast(-10, 109, 62, 2, 7);
    DoomBlast(-1, 5, 1, 1, 7);
}

// The debt count on the real doom start, through the scheduler's year end.
TEST(DoomStart, StartsOnTheFiftyFirstYearOfDebtOnlyOnce) {
    SimHarness h;
    HarnessStart(h);
    SimPasses.startDoom = StartDoom;
    Pennies = {-1, 5};
    for (int year = 0; year < 30; ++year) ASSERT_TRUE(HarnessRunYear(1));
    Pennies = {0, 0};
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(YearsInDebt, 0) << "a solvent year resets the count";
    Pennies = {-1, 5};
    for (int year = 0; year < 50; ++year) ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_FALSE(DoomRunning()) << "50 years are not enough";
    ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_TRUE(DoomRunning());
    ASSERT_EQ(std::count(h.announcements.begin(), h.announcements.end(), EvtFourSurfers), 1);
    EXPECT_EQ(DoomSweeps[1].plane, PlaneHell);
    EXPECT_EQ(DoomSweeps[2].plane, PlaneHeaven);
    for (int year = 0; year < 5; ++year) ASSERT_TRUE(HarnessRunYear(1));
    EXPECT_EQ(std::count(h.announcements.begin(), h.announcements.end(), EvtFourSurfers), 1) << "no second start";
    EXPECT_TRUE(DoomRunning());
    HarnessStop();
}

}  // namespace
