// The Microview's tables on a hand-built world: the rendering of a tile, the
// picture's rows, the description lines, the loan panel's lines, the
// percent phrases and the advice lines of THINGS YOU SHOULD KNOW.
#include <gtest/gtest.h>

#include <string>

#include "sim/actions/tile_controls.h"
#include "sim/numbers/numbers.h"
#include "sim/world/game_tables.h"
#include "sim/world/realm.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "tests/sim/growth_fixture.h"
#include "windows/microview/microview.h"

namespace {

// A return of 0 means no rendering. Genus 4 steps by 2 per species (9 gives 900 + 18 = 918) and
// has none from species 10. Genus 2 shares 946 for species 0 to 17. Genus 5 gives 948 for species
// 1 and 3 and 950 for 0 and 4.
TEST(MicroviewTables, TheRenderingOfATile) {
    const struct {
        int genus, species, event;
    } cases[] = {
        {4, 0, 900},   {4, 9, 918},  {4, 10, 0},   {14, 11, 920}, {14, 94, 932}, {15, 41, 934}, {15, 99, 942},
        {14, 41, 0},   {9, 5, 944},  {9, 4, 0},    {2, 0, 946},   {2, 17, 946},  {2, 18, 0},    {2, 52, 0},
        {5, 1, 948},   {5, 3, 948},  {5, 0, 950},  {5, 4, 950},   {1, 0, 0},     {12, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MicroviewRenderingEvent(c.genus, c.species), c.event) << c.genus << "/" << c.species;
    }
}

// The expected rows fit (height - 176) / 8 held within 1..13, with zoom 0 doubling the height. So
// 192 at zoom 1 gives 2, and 140 at zoom 0 reads as 280, giving (280-176)/8 = 13. At 139 it is
// 278, which gives 12.
TEST(MicroviewTables, ThePictureTakes1To13ExtraRows) {
    const struct {
        int height, zoom, rows;
    } cases[] = {{0, 1, 1},   {100, 1, 1},  {184, 1, 1},  {191, 1, 1},  {192, 1, 2},  {200, 2, 3},
                 {280, 1, 13}, {500, 1, 13}, {140, 0, 13}, {139, 0, 12}, {92, 0, 1},   {100, 2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(MicroviewPictureRows(c.height, c.zoom), c.rows) << c.height << " at zoom " << c.zoom;
    }
}

// With six phrases, value 0 is index 0 and 1% is already 1. 25% starts index 2, 99% is 4, and 100%
// or more stays at the last index, 5. For 2600 of 1000, 260 taken modulo 256 is 4%, so the index
// is 1.
TEST(MicroviewTables, PercentPhrasesByTheirBoundaries) {
    const struct {
        uint32_t value, total;
        int index;
    } cases[] = {
        {0, 1000, 0},        {1, 1000, 1},         {240, 1000, 1},      {250, 1000, 2},       {999, 1000, 4},
        {1000, 1000, 5},     {2000, 1000, 5},      {2600, 1000, 1},     // 260 % taken modulo 256: 4 %
        {5, 0, 1},           // a total of 0 (a row outside its table) reads 0 %
        {20000000, 20000000, 5}, {20000000, 50, 1}, // above ten million: value / (total / 100)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentPhraseIndex(c.value, c.total, 6), c.index) << c.value << "/" << c.total;
    }
    // With only four phrases, 100% gives index 3, the last.
    EXPECT_EQ(PercentPhraseIndex(1000, 1000, 4), 3) << "at most the table's last";
    EXPECT_EQ(MicroviewPercent(50, 0), 0u);
    // MicroviewPercent returns 0 for a zero total. 300 of 200 gives 150, not capped at 100.
    EXPECT_EQ(MicroviewPercent(300, 200), 150u) << "not capped";
}

class MicroviewWorld : public GrowthWorldTest {
protected:
    // This composes all three description lines for the given genus, species, tile and realm, and
    // returns line i.
    static std::string Line(int genus, int species, int x, int y, bool hell, int i) {
        MicroviewLines lines;
        ComposeMicroviewLines(genus, species, x, y, hell, &lines);
        return lines.text[i];
    }
    // Advice reads the genus and species from the tile itself, so it sees what the harness placed
    // there.
    static AdviceLines Advice(int x, int y) {
        AdviceLines a;
        ComposeAdvice(x, y, GetGenus(x, y), GetSpecies(x, y), &a);
        return a;
    }
    // The search stops at the first line with matching text and reports whether its warning flag
    // matches. Absent text gives false.
    static bool Has(const AdviceLines& a, const std::string& text, bool warning) {
        for (int i = 0; i < a.count; ++i) {
            if (a.line[i].text == text) return a.line[i].warning == warning;
        }
        return false;
    }
};

// The structures placed first give the tile-reading lines their data. Road traffic 1234567 prints
// as "1,234,567", and the KStation's type byte 200 matches no row, which reads "0% Full".
TEST_F(MicroviewWorld, TheDescriptionLinesAsOneTable) {
    HarnessPlaceStructure(10, 10, GenusTraining, 0, 1);
    TileWrite32(TileAt(10, 10), TrainingLastYear, 1234);
    HarnessLayRoad(12, 10);
    TileWrite32(TileAt(12, 10), RoadTraffic, 1234567);
    HarnessPlaceStructure(14, 10, GenusKStation, 4, 1);
    TileAt(14, 10)->bytes[KStationType] = 200;   // a type byte outside the rows
    TileWrite32(TileAt(14, 10), KStationLastYear, 77);
    HarnessPlaceStructure(16, 10, GenusDome, 1, 1);
    TileWrite32(TileAt(16, 10), DomePermPop, 10);
    HarnessPlaceStructure(18, 10, GenusLimbo, 0, 1);
    TileWrite32(TileAt(18, 10), LimboServed, 4321);
    const uint32_t trainingCapacity = TrainingRows[0].capacity;
    const struct {
        int genus, species, x, y;
        bool hell;
        const char* lines[3];
    } cases[] = {
        {1, 0, 0, 0, false, {"Undeveloped Astral Territory", "", ""}},
        {2, 60, 0, 0, false, {"Surf's Up!", "", ""}},
        {2, 3, 0, 0, true, {"A River", "", ""}},
        {6, 0, 0, 0, true, {"Guide", "", ""}},
        {12, 0, 12, 10, false, {"A Road in Heaven", "1,234,567 SOULs", ""}},
        {12, 0, 12, 10, true, {"A Road in Hell", "1,234,567 SOULs", ""}},
        {17, 4, 14, 10, false, {"A KStation", "Serving 77 SOULs", "0% Full"}},
        {18, 0, 0, 0, false, {"A Karma Portal back to the Planet", "", ""}},
        {18, 0, 0, 0, true, {"A Karma Portal back to the Planet", "", ""}},
        {19, 0, 0, 0, true, {"A Bank.", "", ""}},
        {30, 0, 18, 10, false, {"A Limbo Bar", "0 SOULs last year", "4,321 SOULs Served"}},
        {11, 0, 0, 0, false, {"Other", "", ""}},
        {15, 13, 0, 0, false, {"A Reward for CHARITABLE SOULS", "Pop: 0 (0% full)", ""}},
        {14, 95, 0, 0, true, {"A Punishment for EVIL SOULS", "Pop: 0 (0% full)", ""}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Line(c.genus, c.species, c.x, c.y, c.hell, i), c.lines[i]) << c.genus << " line " << i;
        }
    }
    // The capacity line uses integer division: 1234 * 100 / capacity, truncated.
    char expected[64];
    std::snprintf(expected, sizeof expected, "%u%% of Capacity", 1234u * 100 / trainingCapacity);
    EXPECT_EQ(Line(8, 0, 10, 10, true, 0), "A Demonic Boot Camp");
    EXPECT_EQ(Line(8, 0, 10, 10, true, 1), "1234 trained last year");
    EXPECT_EQ(Line(8, 0, 10, 10, true, 2), expected);
    // The same genus 5, species 1 tile is named differently in Hell and in Heaven.
    EXPECT_EQ(Line(5, 1, 16, 10, true, 0), "An OMNIBOLGE");
    EXPECT_EQ(Line(5, 1, 16, 10, false, 0), "A LOVE DOME");
}

// The interest shown is (open loans + 1) / 10 percent: 0 open gives 0.1% and 19 gives 2.0%. At 20
// open loans no loan is offered and there is no button.
TEST_F(MicroviewWorld, TheLoanPanelShowsInterestFrom01To20Percent) {
    HarnessPlaceStructure(30, 30, GenusBank, 0, 1);
    const struct {
        int open;
        const char* interest;
    } cases[] = {{0, "Yearly Interest: 0.1%"}, {9, "Yearly Interest: 1.0%"}, {19, "Yearly Interest: 2.0%"}};
    MicroviewLoanLines l;
    for (const auto& c : cases) {
        HeavenRealm.OpenLoans = uint8_t(c.open);
        ComposeLoanPanel(30, 30, false, &l);
        EXPECT_EQ(std::string(l.text[1]), c.interest);
        EXPECT_STREQ(l.button, "BORROW");
    }
    HeavenRealm.OpenLoans = 20;
    ComposeLoanPanel(30, 30, false, &l);
    EXPECT_EQ(std::string(l.text[0]), "Unable to lend you any Pennies at the moment.");
    EXPECT_EQ(l.button, nullptr) << "the 21st loan is not offered";
    // Hell: the risk of a ten-million loan at rate 20, in full.
    SoulRate = 26;
    TileWrite32(TileAt(30, 30), BankLoanField, 10000000);
    TileAt(30, 30)->bytes[BankYearsField] = 5;
    TileAt(30, 30)->bytes[BankRateField] = 20;
    ComposeLoanPanel(30, 30, true, &l);
    EXPECT_EQ(std::string(l.text[2]), "Risk: 295,384,615 SOULs");
    EXPECT_STREQ(l.button, "REPAY");
    // With 0 years left the loan reads as forfeited and offers no button.
    TileAt(30, 30)->bytes[BankYearsField] = 0;
    ComposeLoanPanel(30, 30, true, &l);
    EXPECT_EQ(std::string(l.text[0]), "LOAN FORFEITED!");
    EXPECT_EQ(l.button, nullptr);
}

// Traffic picks both the phrase and the upkeep. Each upkeep is about 0.0144 times a power of two:
// times 2 at 10, 4 at 999, 16 at 40000 and 512 at three billion.
TEST_F(MicroviewWorld, AdviceLinesOfARoadAndItsUpkeep) {
    HarnessLayRoad(40, 40);
    const struct {
        uint32_t traffic;
        const char* first;
        const char* upkeep;
    } cases[] = {
        {0, "untrafficked", "maintained for  0.0144\x08 / year"},
        {9, "lightly trafficked", "maintained for  0.0144\x08 / year"},
        {10, "lightly trafficked", "maintained for  0.0289\x08 / year"},
        {999, "lightly trafficked", "maintained for  0.0579\x08 / year"},
        {40000, "moderately trafficked", "maintained for  0.2318\x08 / year"},
        {3000000000u, "very heavily trafficked", "maintained for  7.4202\x08 / year"},
    };
    for (const auto& c : cases) {
        TileWrite32(TileAt(40, 40), RoadTraffic, c.traffic);
        const AdviceLines a = Advice(40, 40);
        ASSERT_GE(a.count, 3);
        EXPECT_EQ(std::string(a.line[0].text), "This ROAD is");
        EXPECT_EQ(std::string(a.line[1].text), c.first) << c.traffic;
        EXPECT_EQ(std::string(a.line[2].text), c.upkeep) << c.traffic;
    }
}

// The gate's traffic phrase measures last year's souls against the same
// capacity as its description line: half full reads "moderately".
TEST_F(MicroviewWorld, AGatesTrafficPhraseAgreesWithItsDescription) {
    for (int species : {0, 4}) {
        HarnessPlaceStructure(44, 44, GenusGate, species, 1);
        // Species 0 and 4 take gate rows 0 and 2, since the row is species / 2. A capacity above 3
        // keeps the half and three-quarter cases distinct from 0 and full.
        const uint32_t capacity = GateRows[species / 2].capacity;
        ASSERT_GT(capacity, 3u);
        const struct {
            uint32_t souls;
            const char* phrase;
            unsigned percent;
        } cases[] = {
            {0, "not trafficked", 0},
            {(capacity + 1) / 2, "moderately trafficked", (capacity + 1) / 2 * 100 / capacity},
            {capacity * 3 / 4 + 1, "heavily trafficked", (capacity * 3 / 4 + 1) * 100 / capacity},
            {capacity, "congested", 100},
        };
        for (const auto& c : cases) {
            TileWrite32(TileAt(44, 44), GateLastYear, c.souls);
            const AdviceLines a = Advice(44, 44);
            ASSERT_GE(a.count, 2);
            EXPECT_EQ(std::string(a.line[0].text), "This GATE is");
            EXPECT_EQ(std::string(a.line[1].text), c.phrase) << c.souls << " of " << capacity;
            char described[64];
            // The description line uses the same capacity and integer percent. For example,
            // (capacity+1)/2 souls of capacity 100 gives 50%.
            std::snprintf(described, sizeof described, "%s SOULs (%u%% Full)", FormatThousands(c.souls), c.percent);
            EXPECT_EQ(Line(GenusGate, species, 44, 44, false, 1), described);
        }
    }
}

// In Hell a positive value reads as Bad Vibes, and in Heaven as Good. In both realms a negative
// value is a warning line. 0 gives "no Vibes " with its trailing space, 3 "somewhat", 5
// "moderately" and 16 "completely".
TEST_F(MicroviewWorld, VibesWordsByRealmAndSign) {
    const struct {
        int plane, vibes;
        const char* text;
        bool warning;
    } cases[] = {
        {PlaneHell, 5, "under moderately Bad Vibes", false},  {PlaneHell, -5, "under moderately Good Vibes", true},
        {PlaneHeaven, 5, "under moderately Good Vibes", false}, {PlaneHeaven, -5, "under moderately Bad Vibes", true},
        {PlaneHeaven, 0, "under no Vibes ", false},           {PlaneHeaven, 16, "under completely Good Vibes", false},
        {PlaneHeaven, 3, "under somewhat Good Vibes", false},
    };
    for (const auto& c : cases) {
        SelectPlane(&view_, c.plane);
        HarnessPlaceStructure(50, 50, GenusBank, 0, 1);
        SetVibes(50, 50, c.vibes);
        EXPECT_TRUE(Has(Advice(50, 50), c.text, c.warning)) << c.plane << " " << c.vibes;
    }
}

// The rock at column 0 reads "untapped" until its damaged bit is set. After that it counts the
// siphons next to it: first at (1,20), then also at (0,21). Rock species 3 gives a single
// unknown-tile line.
TEST_F(MicroviewWorld, TappedRocksCountTheirSiphonsAtTheEdgeToo) {
    HarnessPlaceStructure(0, 20, GenusRock, 16, 1);
    HarnessPlaceStructure(1, 20, GenusSiphon, 0, 1);
    EXPECT_TRUE(Has(Advice(0, 20), "untapped", true)) << "without the damaged bit";
    CellSetBits(0, 20, CellDamaged);
    EXPECT_TRUE(Has(Advice(0, 20), "tapped by 1 siphon", false)) << "column 0 counts column 1";
    HarnessPlaceStructure(0, 21, GenusSiphon, 0, 1);
    EXPECT_TRUE(Has(Advice(0, 20), "tapped by 2 siphons", false));
    HarnessPlaceStructure(5, 5, GenusRock, 3, 1);
    const AdviceLines other = Advice(5, 5);
    EXPECT_EQ(other.count, 1);
    EXPECT_EQ(std::string(other.line[0].text), "This tile is really an UNKNOWN TILE, really!");
}

// Served souls of 43 times capacity read 0%, and none served reads 100%. The C.C.C. at (59,62)
// doubles that to 200% and adds its influence line.
TEST_F(MicroviewWorld, LimboSuppliesAreClampedAndSwayedByTheSpecials) {
    HarnessPlaceStructure(60, 60, GenusLimbo, 0, 1);
    const uint32_t capacity = LimboRows[0].capacity;
    ASSERT_GT(capacity, 0u);
    TileWrite32(TileAt(60, 60), LimboServed, 43 * capacity);
    EXPECT_TRUE(Has(Advice(60, 60), "Bar supplies at 0%", false));
    TileWrite32(TileAt(60, 60), LimboServed, 0);
    EXPECT_TRUE(Has(Advice(60, 60), "Bar supplies at 100%", false));
    SpecialIndex[3] = {59, 62};   // the C.C.C. near by
    EXPECT_TRUE(Has(Advice(60, 60), "Under the C.C.C.'s influence!", false));
    EXPECT_TRUE(Has(Advice(60, 60), "Bar supplies at 200%", false));
    // The C.C.C. is moved back to nowhere so that only the W.O.U. is near for the Hell case, which
    // halves supplies to 50%.
    SpecialIndex[3] = {SpecialNowhere, SpecialNowhere};
    SelectPlane(&view_, PlaneHell);
    HarnessPlaceStructure(60, 60, GenusLimbo, 0, 1);
    SpecialIndex[8] = {61, 61};   // the W.O.U. near by
    EXPECT_TRUE(Has(Advice(60, 60), "Bar supplies at 50%", false));
}

// Each of these genera yields only the one unknown-tile line. Land of species 11 gives three
// lines, the last being the phrase checked.
TEST_F(MicroviewWorld, UnknownGeneraAndTheSnowman) {
    for (int genus : {11, 20, 24, 28}) {
        HarnessPlaceStructure(70, 70, genus, 0, 1);
        const AdviceLines a = Advice(70, 70);
        ASSERT_EQ(a.count, 1) << genus;
        EXPECT_EQ(std::string(a.line[0].text), "This is an UNKNOWN TILE");
    }
    HarnessPlaceStructure(70, 70, GenusLand, 11, 1);
    const AdviceLines s = Advice(70, 70);
    ASSERT_EQ(s.count, 3);
    EXPECT_EQ(std::string(s.line[2].text), "like, cool, daddy-o!");
}

// Zone 13 with no population reads "unpopulated", and its balance of 0 is a warning. The last line
// follows the catalogue's vibes bonus: above 4 very, above 2 moderately, above 0 slightly, 0 none,
// and negatives mirror that. It is a warning when the bonus is 0 or less.
TEST_F(MicroviewWorld, AnEmptyZoneAndItsBalanceAndGivingOff) {
    HarnessPlaceZone(20, 20, 13);   // Heaven, Charity level 0
    const AdviceLines a = Advice(20, 20);
    ASSERT_GT(a.count, 3);
    EXPECT_EQ(std::string(a.line[0].text), "This REWARD is");
    EXPECT_EQ(std::string(a.line[1].text), "unpopulated");
    EXPECT_TRUE(Has(a, "totally unbalanced", true)) << "balance 0 of an empty building, in red";
    const int bonus = CurCatalogue[13].vibesBonus;
    const char* giving = bonus > 4 ? "Putting out very good vibes" : bonus > 2 ? "Putting out moderately good vibes"
                         : bonus > 0 ? "Putting out slightly good vibes" : bonus == 0 ? "Putting out no vibes"
                         : bonus < -4 ? "Putting out very bad vibes" : bonus < -2 ? "Putting out moderately bad vibes"
                                      : "Putting out slightly bad vibes";
    EXPECT_EQ(std::string(a.line[a.count - 1].text), giving);
    EXPECT_EQ(a.line[a.count - 1].warning, bonus <= 0);
}

// The Topia's footprint ends at column 33, so the road at column 36 is 3 away. That is within 3
// but not within 2. Asking from part (31,28) measures from the same footprint.
TEST_F(MicroviewWorld, ARoadWithinDistanceOfAFootprint) {
    HarnessPlaceStructure(30, 30, GenusTopia, 0, 4);   // x 30..33, y 27..30
    EXPECT_FALSE(RoadWithinDistance(30, 30, 3));
    HarnessLayRoad(36, 29);   // 3 right of the footprint
    EXPECT_TRUE(RoadWithinDistance(30, 30, 3));
    EXPECT_FALSE(RoadWithinDistance(30, 30, 2));
    EXPECT_TRUE(RoadWithinDistance(31, 28, 3)) << "a part asks for its owner";
}

}  // namespace
