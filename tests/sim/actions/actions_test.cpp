// The player's actions as the simulation offers them: each query answers
// the price and the refusal without changing anything, and each execution
// charges exactly the price its query gave. Road lines, karma track lines,
// building, demolition, zoning, the money keys; and the small switches the
// shell flips.
#include <gtest/gtest.h>

#include <functional>

#include "sim/actions/money_keys.h"
#include "sim/actors/actor_steps.h"
#include "sim/actors/actor_table.h"
#include "sim/actions/road_line.h"
#include "sim/actions/track_line.h"
#include "sim/actions/zoning.h"
#include "sim/numbers/accounts.h"
#include "sim/structures/build_structure.h"
#include "sim/structures/demolition.h"
#include "sim/world/tile_fields.h"
#include "sim/world/realm.h"
#include "sim/world/tool_credits.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"
#include "tests/sim/growth_fixture.h"

namespace {

// What an action could change besides the hashed world.
struct Snapshot {
    // The harness's hash of the whole world, so any tile an action writes shows up as a changed
    // value.
    uint64_t world;
    // The remaining fields are globals outside the hashed world that an action or query might
    // touch: the plane in view, the money-key credits, the modified flag and the track-dirty flag.
    int plane;
    int credits;
    int modified, trackDirty;
    // The defaulted comparison covers every field, so one EXPECT_EQ catches a change in any of
    // them.
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take() { return {HarnessWorldHash(), CurPlane, MoneyKeyCredits, GameModified, TrackDirty}; }

// Each test runs many cases, and each case rebuilds a fresh growth world, so no case sees
// another's roads, track, structures or spending.
class Actions : public GrowthWorldTest {
protected:
    void SetUp() override {
        GrowthWorldTest::SetUp();
        // The second member is the penny balance, as Check's own call shows; every case then sets
        // its own.
        SetTreasury({0, 10000000});
    }
    // Held as a signed 64-bit value, so a charge is exact even when a track line leaves the
    // treasury below zero.
    static int64_t Treasury() { return MoneyToInt64(Pennies); }
    // One case from a fresh world: its setup and treasury; the query changes
    // nothing and answers the case's price and refusal; the execution (when
    // allowed, or `always`) charges exactly that price.
    void Check(const char* name, uint32_t pennies, const std::function<void()>& setup, uint32_t cost, int refusal,
               const std::function<ActionQuote()>& query, const std::function<void()>& execute, bool always = false) {
        SCOPED_TRACE(name);
        // Check reruns the fixture's SetUp and TearDown itself, once per case, because gtest wraps
        // only the whole test in them.
        SetUp();
        setup();
        // The treasury is set after the case's setup, so setup that spends (a laid track line) or
        // builds leaves the case's budget untouched.
        SetTreasury({0, pennies});
        const Snapshot before = Take();
        const ActionQuote quote = query();
        // A query must be pure: the world hash and every snapshot global must match before and
        // after.
        EXPECT_EQ(Take(), before) << "the query changed the world";
        EXPECT_EQ(quote.cost, cost);
        EXPECT_EQ(quote.refusal, refusal);
        // Refused cases execute only when `always` is set, and then the expected cost is 0, so the
        // execution must charge nothing.
        if (quote.refusal == ActionAllowed || always) {
            const int64_t treasury = Treasury();
            execute();
            // Before minus after is the charge; for the "a penny is enough" track case it is 3000
            // even though only 1 penny was there.
            EXPECT_EQ(treasury - Treasury(), int64_t(cost));
        }
        TearDown();
    }
    // A 4 x 4 Topia owning (x, y): tiles x..x+3 by y-3..y, free.
    void Topia(int x, int y) { ASSERT_TRUE(BuildStructure(nullptr, &view_, GenusTopia, 0, 4, x, y, false, true)); }
};

// A line from (x1, y1) to (x2, y2).
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    uint32_t pennies;
    std::function<void()> setup;
    uint32_t cost;
    // One of the Action refusal codes, or ActionAllowed when the line may be laid.
    int refusal;
};

TEST_F(Actions, RoadLinesChargeWhatTheirQueryQuoted) {
    // Road tiles cost 100 each: 10..14 is five tiles for 500, an existing road tile is skipped
    // (400), and the Topia at (12, 13) covers x 12..15, so only tiles 10 and 11 are paid (200).
    // With 550, the 500 first segment leaves 50, less than one tile, so nothing more is laid.
    const LineCase cases[] = {
        {"five new tiles", 10, 10, 14, 10, 10000000, [] {}, 500, ActionAllowed},
        // Two diagonal steps with their staircase (5 tiles), then one along x.
        {"an elbowed line", 10, 10, 13, 12, 10000000, [] {}, 600, ActionAllowed},
        {"an existing road is free", 10, 10, 14, 10, 10000000, [] { HarnessLayRoad(12, 10); }, 400, ActionAllowed},
        {"a Topia stops the line", 10, 10, 14, 10, 10000000,
         [this] { Topia(12, 13); }, 200, ActionAllowed},
        {"the treasury pays three tiles", 10, 10, 14, 10, 350, [] {}, 300, ActionAllowed},
        // The first segment (500) is laid whole; the second may spend 50 more.
        {"the second segment spends what the first left", 10, 10, 13, 12, 550, [] {}, 500, ActionAllowed},
        // The first segment stops after four tiles: no second segment.
        {"an unfinished first segment ends the line", 10, 10, 13, 12, 450, [] {}, 400, ActionAllowed},
        {"from a Topia", 13, 11, 16, 11, 10000000, [this] { Topia(12, 13); }, 0, ActionUnbuildable},
        {"from off the map", -1, 5, 3, 5, 10000000, [] {}, 0, ActionOffMap},
    };
    // Each case gets its own fresh world through Check; the execution runs only for allowed cases
    // here.
    for (const LineCase& c : cases) {
        Check(
            c.name, c.pennies, c.setup, c.cost, c.refusal, [&] { return RoadLineQuery(c.x1, c.y1, c.x2, c.y2); },
            [&] {
                EXPECT_EQ(RoadLineExecute(nullptr, &view_, c.x1, c.y1, c.x2, c.y2), c.cost);
                // The start tile must hold road afterwards, which shows the execution laid from
                // (x1, y1).
                EXPECT_EQ(GetGenus(c.x1, c.y1), GenusRoad);
            });
    }
}

TEST_F(Actions, TrackLinesChargeWhatTheirQueryQuoted) {
    // Track tiles cost 500 each: 20..24 is five tiles for 2500, the elbowed line six for 3000, and
    // 20..26 over the already-laid 20..24 pays only its two new tiles, 1000.
    const LineCase cases[] = {
        {"five new tiles", 20, 30, 24, 30, 10000000, [] {}, 2500, ActionAllowed},
        {"an elbowed line", 10, 10, 13, 12, 10000000, [] {}, 3000, ActionAllowed},
        {"only the new track is paid", 20, 30, 26, 30, 10000000,
         [this] { TrackLineExecute(nullptr, &view_, 20, 30, 24, 30, PlaneHeaven); }, 1000, ActionAllowed},
        // The station stands on the Karma plane too: five tiles beyond it.
        {"from a karma station", 31, 30, 31, 25, 10000000,
         [this] { ASSERT_TRUE(BuildStructure(nullptr, &view_, GenusKStation, 0, 3, 30, 32, false, true)); }, 2500,
         ActionAllowed},
        // A penny lets the line through; the treasury may end below zero.
        {"a penny is enough", 10, 10, 15, 10, 1, [] {}, 3000, ActionAllowed},
        {"no penny", 10, 10, 15, 10, 0, [] {}, 0, ActionTooDear},
        {"an end on a centre tile", 49, 50, 45, 50, 10000000, [] {}, 0, ActionBadEnd},
        // The elbow (20, 20) lies on the Topia.
        {"an elbow on a Topia", 18, 18, 20, 23, 10000000, [this] { Topia(20, 23); }, 0, ActionBadEnd},
    };
    for (const LineCase& c : cases) {
        Check(
            c.name, c.pennies, c.setup, c.cost, c.refusal,
            [&] { return TrackLineQuery(&view_, c.x1, c.y1, c.x2, c.y2); },
            [&] {
                // Laying track must raise TrackDirty to exactly 1.
                EXPECT_EQ(TrackLineExecute(nullptr, &view_, c.x1, c.y1, c.x2, c.y2, PlaneHeaven), c.cost);
                EXPECT_EQ(TrackDirty, 1);
            });
    }
}

TEST_F(Actions, BuildingChargesWhatItsQueryQuoted) {
    struct Case {
        const char* name;
        int genus, species, side, x, y;
        uint32_t pennies;
        std::function<void()> setup;
        uint32_t cost;
        int refusal;
    };
    // The execution runs for refused cases too (always is set below), and BuildStructure must then
    // return false, leave nothing placed and charge nothing.
    const Case cases[] = {
        {"a Topia", GenusTopia, 0, 4, 20, 23, 100000000, [] {}, 100000, ActionAllowed},
        {"a Topia the treasury cannot pay", GenusTopia, 0, 4, 20, 23, 50000, [] {}, 0, ActionTooDear},
        {"a Topia over a road", GenusTopia, 0, 4, 20, 23, 100000000, [] { HarnessLayRoad(21, 21); }, 0,
         ActionUnbuildable},
        {"a Topia past the map's edge", GenusTopia, 0, 4, 98, 23, 100000000, [] {}, 0, ActionOffMap},
        {"a Gate", GenusGate, 0, 3, 20, 22, 100000000, [] {}, 50000, ActionAllowed},
        {"a karma station", GenusKStation, 0, 3, 30, 32, 100000000, [] {}, 10000, ActionAllowed},
        // Track runs through the middle row of the square on the Karma plane.
        {"a karma station over track", GenusKStation, 0, 3, 30, 32, 100000000,
         [this] { TrackLineExecute(nullptr, &view_, 28, 31, 34, 31, PlaneHeaven); }, 0, ActionUnbuildable},
        {"a Guide on a road", GenusGuide, 13, 1, 40, 40, 100000000, [] { HarnessLayRoad(40, 40); }, 5000,
         ActionAllowed},
        {"a Guide on land", GenusGuide, 13, 1, 40, 40, 100000000, [] {}, 0, ActionUnbuildable},
        {"Heaven's first special", GenusSpecial, 0, 3, 20, 22, 100000000, [] {}, 0, ActionAllowed},
        {"Hell's first special in Heaven", GenusSpecial, 5, 3, 20, 22, 100000000, [] {}, 0, ActionRealmRule},
        {"Hell's dome in Heaven", GenusDome, 1, 5, 20, 24, 1000000000, [] {}, 0, ActionRealmRule},
        {"a Siphon without rocks", GenusSiphon, 0, 1, 50, 40, 100000000, [] {}, 0, ActionRealmRule},
        {"a Siphon beside a rock", GenusSiphon, 0, 1, 50, 40, 100000000, [] { HarnessPlaceRock(51, 40); }, 50000,
         ActionAllowed},
        {"a Bank", GenusBank, 0, 1, 45, 45, 100000000, [] {}, 100000, ActionAllowed},
        {"a Bank with the list full", GenusBank, 0, 1, 45, 45, 100000000,
         [] { HeavenRealm.BankCount = BankListSize; }, 0, ActionListsFull},
        {"a sin lot", GenusHeavenZone, 0, 1, 45, 45, 100000000, [] {}, 2500, ActionAllowed},
        // One column of water under the square's west side.
        {"a Port over land and water", GenusPort, 0, 3, 60, 60, 100000000,
         [] {
             // Three water tiles in column 60, rows 58..60, the west column of the 3 x 3 Port
             // square ending at (60, 60).
             for (int y = 58; y <= 60; ++y) PlaceFootprint(60, y, GenusWater, 0, 1, true);
         },
         250000, ActionAllowed},
        {"a Port over land only", GenusPort, 0, 3, 60, 60, 100000000, [] {}, 0, ActionUnbuildable},
        {"on the Karma plane", GenusTopia, 0, 4, 20, 23, 100000000, [this] { SelectPlane(&view_, PlaneKarma); }, 0,
         ActionNoRealm},
    };
    // The execution runs refused too: it must place nothing and charge nothing.
    for (const Case& c : cases) {
        // With always set, Check executes every case, and a refused one must leave the treasury as
        // it was.
        Check(
            c.name, c.pennies, c.setup, c.cost, c.refusal,
            [&] { return StructureQuery(&view_, c.genus, c.species, c.side, c.x, c.y, false); },
            [&] {
                // The execution's success must match the query: true exactly when the quote
                // allowed the build.
                EXPECT_EQ(BuildStructure(nullptr, &view_, c.genus, c.species, c.side, c.x, c.y, true, false),
                          c.refusal == ActionAllowed);
            },
            true);
    }
}

TEST_F(Actions, DemolitionRemovesWhatItsQuerySaysGoes) {
    struct Case {
        const char* name;
        int x, y, mode;
        std::function<void()> setup;
        int refusal;
        bool asks;
    };
    // Returns a setup that lays a one-tile footprint of the given genus and species at (5, 5), the
    // tile most of the cases below test.
    const auto ground = [](int genus, int species) { return [=] { PlaceFootprint(5, 5, genus, species, 1, true); }; };
    const Case cases[] = {
        {"a Topia", 21, 21, 0, [this] { Topia(20, 23); }, ActionAllowed, false},
        {"plain land", 5, 5, 0, [] {}, ActionStays, false},
        {"plain land by force", 5, 5, DemolishForce, [] {}, ActionStays, false},
        {"a land piece", 5, 5, 0, ground(GenusLand, 10), ActionAllowed, false},
        {"the land piece only force removes", 5, 5, 0, ground(GenusLand, 11), ActionStays, false},
        {"that land piece by force", 5, 5, DemolishForce, ground(GenusLand, 11), ActionAllowed, false},
        {"water", 5, 5, 0, ground(GenusWater, 1), ActionStays, false},
        {"water by force", 5, 5, DemolishForce, ground(GenusWater, 1), ActionAllowed, false},
        {"a rock", 5, 5, 0, [] { HarnessPlaceRock(5, 5); }, ActionStays, false},
        {"an empty bank", 45, 45, 0,
         [this] { ASSERT_TRUE(BuildStructure(nullptr, &view_, GenusBank, 0, 1, 45, 45, false, true)); },
         ActionAllowed, false},
        {"a bank that holds money", 45, 45, 0,
         [this] {
             ASSERT_TRUE(BuildStructure(nullptr, &view_, GenusBank, 0, 1, 45, 45, false, true));
             // Writes 500 into field 1 of the bank's tile; this case expects that value to make
             // the bank stay.
             TileWrite32(TileAt(45, 45), 1, 500);
         },
         ActionStays, false},
        {"a special asks first", 21, 21, 0,
         [this] { ASSERT_TRUE(BuildStructure(nullptr, &view_, GenusSpecial, 0, 3, 20, 22, false, true)); },
         ActionAllowed, true},
        {"a special asked nothing", 21, 21, DemolishAskNothing,
         [this] { ASSERT_TRUE(BuildStructure(nullptr, &view_, GenusSpecial, 0, 3, 20, 22, false, true)); },
         ActionAllowed, false},
        {"off the map", 100, 5, 0, [] {}, ActionOffMap, false},
    };
    // Demolition is not run through Check: its quote always costs 0, so the case instead checks
    // that the world changes exactly when the query allowed it and that a box appears exactly when
    // it said it asks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup();
        const Snapshot before = Take();
        // The mode decides what may go: plain land and rocks stay either way, while some land
        // pieces and water go only with DemolishForce.
        const ActionQuote quote = DemolitionQuery(c.x, c.y, c.mode);
        EXPECT_EQ(Take(), before) << "the query changed the world";
        EXPECT_EQ(quote.cost, 0u);
        EXPECT_EQ(quote.refusal, c.refusal);
        EXPECT_EQ(quote.asks, c.asks);
        // The box count before demolishing, so only boxes this demolition opens are counted.
        const size_t boxes = record_.boxes.size();
        DestroyStructureAt(nullptr, &view_, c.x, c.y, 0, c.mode);
        // Only the world hash is compared: removal must change it when allowed and leave it whole
        // when refused.
        EXPECT_EQ(Take().world != before.world, c.refusal == ActionAllowed) << "removed as the query said";
        EXPECT_EQ(record_.boxes.size() > boxes, c.asks);
        TearDown();
    }
}

TEST_F(Actions, ZoningChargesWhatItsQueryQuoted) {
    struct Case {
        const char* name;
        int lot;
        // The starting treasury; the cost below is what zoning the six tiles takes from it.
        uint32_t pennies;
        std::function<void()> setup;
        uint32_t cost;
        int zoned;
        int refusal;
    };
    // Every case zones the six tiles 10..12 by 10..11.
    const Case cases[] = {
        {"six sin lots", 0, 10000000, [] {}, 15000, 6, ActionAllowed},
        {"six generic lots", 91, 10000000, [] {}, 6000, 6, ActionAllowed},
        {"two are this lot already", 0, 10000000,
         [this] {
             // Zones column 10, rows 10..11, with lot 0, so two of the six tiles are sin lots
             // before the query and four new ones cost 10000.
             ZoneExecute(nullptr, &view_, 10, 10, 10, 11, 0);
         },
         10000, 4, ActionAllowed},
        // 2500 and 2500: the third lot finds 1000 and the rest too.
        {"the treasury pays two", 0, 6000, [] {}, 5000, 2, ActionAllowed},
        {"the treasury pays none", 0, 100, [] {}, 0, 0, ActionTooDear},
        {"a Topia covers them all", 0, 10000000, [this] { Topia(10, 13); }, 0, 0, ActionNothingNew},
        {"off the realms", 0, 10000000, [this] { SelectPlane(&view_, PlaneKarma); }, 0, 0, ActionNoRealm},
    };
    for (const Case& c : cases) {
        // Zoning executes even when refused, and ZoneExecute's return is the number of tiles it
        // zoned, 0 for a refusal.
        Check(
            c.name, c.pennies, c.setup, c.cost, c.refusal, [&] { return ZoneQuery(10, 10, 12, 11, c.lot); },
            [&] { EXPECT_EQ(ZoneExecute(nullptr, &view_, 10, 10, 12, 11, c.lot), c.zoned); }, true);
    }
}

TEST_F(Actions, TheMoneyKeysPayFiveTimesAGame) {
    struct Case {
        int credits;
        int refusal, result, creditsAfter;
        int64_t granted;
        size_t boxes;
    };
    // Each press grants 10000000 and counts the credit up; the fifth, from 4, opens the box,
    // returns 1 and sets -1, after which the keys are spent and grant nothing.
    const Case cases[] = {
        {0, ActionAllowed, 0, 1, 10000000, 0},
        {3, ActionAllowed, 0, 4, 10000000, 0},
        {4, ActionAllowed, 1, -1, 10000000, 1},   // the fifth: the box, and the monster is due
        {-1, ActionSpent, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credits);
        SetUp();
        // The credits global is int8_t, so the case's int is narrowed to it.
        MoneyKeyCredits = int8_t(c.credits);
        const Snapshot before = Take();
        const ActionQuote quote = MoneyKeysQuery();
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(quote.cost, 0u);
        EXPECT_EQ(quote.refusal, c.refusal);
        const int64_t treasury = Treasury();
        // The return is 0 for an ordinary grant, 1 when the fifth grant is made, and -1 once the
        // keys are spent.
        EXPECT_EQ(MoneyKeysExecute(), c.result);
        EXPECT_EQ(Treasury() - treasury, c.granted);
        EXPECT_EQ(MoneyKeyCredits, c.creditsAfter);
        EXPECT_EQ(record_.boxes.size(), c.boxes);
        TearDown();
    }
}

TEST_F(Actions, TheMonsterKeepsInsideItsBox) {
    struct Case {
        int plane, x, y;
        int wantPlane, wantX, wantY;
    };
    const Case cases[] = {
        {PlaneHell, 50, 50, PlaneHell, 50, 50},
        {PlaneKarma, 0, 0, PlaneHeaven, 1, 4},
        {PlaneHeaven, 99, 120, PlaneHeaven, 96, 99},
    };
    for (const Case& c : cases) {
        SetUp();
        // The cases show the clamp: Karma moves the monster to Heaven, (0, 0) becomes (1, 4) and
        // (99, 120) becomes (96, 99), while (50, 50) in Hell stays.
        SendMoneyMonster(c.plane, c.x, c.y);
        int found = 0;
        // The scan starts at slot 1 and must find exactly one monster, so a second send or a lost
        // one both fail.
        for (int slot = 1; slot < ActorCount; ++slot) {
            const Actor& a = Actors[slot];
            if (a.kind != ActorMonster) continue;
            ++found;
            EXPECT_EQ(a.plane, c.wantPlane);
            EXPECT_EQ(a.x, c.wantX);
            EXPECT_EQ(a.y, c.wantY);
        }
        EXPECT_EQ(found, 1) << c.plane << " " << c.x << "," << c.y;
        TearDown();
    }
}

// A plain test without the growth fixture, so it resets the globals it changes itself at the end.
TEST(ShellSwitches, DifficultyBadThingsAndMilestones) {
    const struct {
        int level, want;
    } levels[] = {
        {0, DifficultyEasy}, {1, DifficultyEasy}, {2, DifficultyMedium}, {3, DifficultyHard}, {4, DifficultyEasy},
    };
    for (const auto& l : levels) {
        ChooseDifficulty(l.level);
        EXPECT_EQ(Difficulty, l.want) << l.level;
    }
    SetBadThingsOption(false);
    EXPECT_EQ(BadThingsOption, 0u);
    SetBadThingsOption(true);
    EXPECT_EQ(BadThingsOption, 1u);
    MilestoneFlags = 0;
    MarkMilestone(3);
    MarkMilestone(31);
    // 32 and -1 fall outside the 32-bit flag word, so neither may set a bit; only bits 3 and 31
    // remain.
    MarkMilestone(32);   // no such milestone
    MarkMilestone(-1);
    EXPECT_EQ(MilestoneFlags, (1u << 3) | (1u << 31));
    // Puts the world scalars and realms back, since the difficulty, bad-things option and
    // milestone flags set here are globals the next test would otherwise inherit.
    WorldScalarsReset();
    RealmsReset();
}

}  // namespace
