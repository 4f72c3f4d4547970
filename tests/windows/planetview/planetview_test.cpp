// The Planetview on the started game: the display modes and their colours,
// turning and its wrap, a right click on the back globe centring the front,
// the blink held while turning, the sector panel (fate percentages made to
// total 100, sin bars, an uninhabited sector), and the influence panel (its
// costs, the tenet buttons' exclusions, the selectors' snapping, the amount
// gauge's reach and the creed names).
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/button.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "sim/actions/wield_influence.h"
#include "sim/numbers/accounts.h"
#include "sim/planet/influences.h"
#include "sim/seams/seams.h"
#include "tests/platform/win32/platform_test_support.h"
#include "tests/shell/shell_test_support.h"
#include "windows/planetview/influence_panel.h"
#include "windows/planetview/planetview.h"
#include "windows/shared/window_services.h"
#include "windows/shared/window_text.h"

namespace {

using namespace shelltest;

// Balances from -128 to 127 map to colours 34 to 45: 127 gives 34 and 64 gives 35, 1 gives 37, 0
// gives 39, -1 gives 41, -64 gives 44 and -128 gives 45.
TEST(PlanetviewColours, SinAndVirtueOnTheNineStepRamp) {
    const struct {
        int balance;
        uint8_t colour;
    } cases[] = {{1, 37}, {127, 34}, {-1, 41}, {-128, 45}, {0, 39}, {64, 35}, {-64, 44}};
    for (const auto& c : cases) EXPECT_EQ(SinBalanceColour(c.balance), c.colour) << c.balance;
}

// Each row's bytes sum to 255 and each expected row sums to 100: 64, 64, 64, 63 shows as 26, 25,
// 25, 24, and a lone byte of 1 still shows 1%.
TEST(PlanetviewPanel, FatePercentagesTotalAHundred) {
    const struct {
        uint8_t bytes[4];
        int shown[4];
    } cases[] = {
        {{64, 64, 64, 63}, {26, 25, 25, 24}},
        {{1, 0, 0, 254}, {1, 0, 0, 99}},
        {{0, 0, 0, 255}, {0, 0, 0, 100}},
        {{85, 85, 85, 0}, {34, 33, 33, 0}},
    };
    for (const auto& c : cases) {
        int out[4];
        // FatePercentages reads four bytes and writes four ints.
        FatePercentages(c.bytes, out);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.shown[i]) << int(c.bytes[0]) << " item " << i;
    }
}

// The height depends on the size of the balance, not its sign: 127 and -128 both give 15, 64 gives
// 8, and 0 gives no bar.
TEST(PlanetviewPanel, SinBarsAreFlatAtNothingAndFullAtTheTop) {
    EXPECT_EQ(SinBarHeight(0), 0);
    EXPECT_EQ(SinBarHeight(127), 15);
    EXPECT_EQ(SinBarHeight(-128), 15);
    EXPECT_EQ(SinBarHeight(64), 8);
}

// 0x3FF covers the ten tenet buttons, one bit each. Each fate (OCRA, HAHA, OPRA, HOHO) releases
// the other three. SUSA and SUMA release each other, as do RALF and ZUR. Every button except NAAA
// releases NAAA, and NAAA releases all the rest.
TEST(InfluencePanelRules, TenetButtonsReleaseTheirGroupAndNaaaReleasesAll) {
    const int all = 0x3FF, naaa = 1 << TenetNaaaButton;
    const struct {
        int button;
        int selected;
        int released;
    } cases[] = {
        {TenetAaaaButton, 1, naaa},
        {TenetNaaaButton, 1, all & ~naaa},
        {TenetOcraButton, 5, naaa | 1 << TenetHahaButton | 1 << TenetOpraButton | 1 << TenetHohoButton},
        {TenetHahaButton, 2, naaa | 1 << TenetOcraButton | 1 << TenetOpraButton | 1 << TenetHohoButton},
        {TenetOpraButton, 4, naaa | 1 << TenetOcraButton | 1 << TenetHahaButton | 1 << TenetHohoButton},
        {TenetHohoButton, 3, naaa | 1 << TenetOcraButton | 1 << TenetHahaButton | 1 << TenetOpraButton},
        {TenetSusaButton, 9, naaa | 1 << TenetSumaButton},
        {TenetRalfButton, 7, naaa | 1 << TenetZurButton},
        {TenetSumaButton, 8, naaa | 1 << TenetSusaButton},
        {TenetZurButton, 6, naaa | 1 << TenetRalfButton},
    };
    for (const auto& c : cases) {
        // The buttons are addressed by the id InfluenceTenetFirst plus their offset; selected is
        // the tenet index the button picks.
        EXPECT_EQ(TenetSelectedBy(InfluenceTenetFirst + c.button), c.selected) << c.button;
        EXPECT_EQ(int(TenetReleasedBy(InfluenceTenetFirst + c.button)), c.released) << c.button;
    }
}

TEST(InfluencePanelRules, SelectorsSnapToThreePlaces) {
    // A 94-pixel groove with a 26-pixel knob: travel 68, thirds of 22.
    const struct {
        int value, snapped;
    } cases[] = {{0, 0}, {17, 0}, {21, 0}, {22, 34}, {34, 34}, {44, 34}, {45, 68}, {68, 68}};
    // The travel is 94 - 26 = 68: values up to 21 snap to 0, values from 22 to 44 snap to 34, and
    // values from 45 to 68 snap to 68.
    for (const auto& c : cases) EXPECT_EQ(SelectorSnap(c.value, 94, 26), c.snapped) << c.value;
}

TEST(InfluenceWield, CreedNames) {
    char creed[48];
    // The name is the set flags' names joined, followed by "ism".
    CreedName(WieldHoho, creed, sizeof creed);
    EXPECT_STREQ(creed, "HOHOism");
    CreedName(WieldAaaa | WieldHoho | WieldRalf | WieldSusa, creed, sizeof creed);
    EXPECT_STREQ(creed, "AAAAHOHORALFSUSAism");
    // With both HAHA and OCRA set, HAHA is kept and OCRA dropped; the order is NAAA, fate, ZUR,
    // SUMA.
    CreedName(WieldNaaa | WieldHaha | WieldOcra | WieldZur | WieldSuma, creed, sizeof creed);
    EXPECT_STREQ(creed, "NAAAHAHAZURSUMAism") << "the first fate only";
}

// ---------------------------------------------------------------- the window

class PlanetviewWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A small planet: ocean, a continent of land with a mountain range,
        // people on part of it.
        for (int x = 0; x < PlanetColumns; ++x) {
            for (int y = 0; y < PlanetRows; ++y) {
                PlanetSector& s = PlanetSectors[x][y];
                // Each sector is reset before filling, so nothing left by an earlier test carries
                // over.
                s = PlanetSector{};
                // Land covers x from 10 to 39 and y from 8 to 23; every other sector is ocean.
                s.terrain = x >= 10 && x < 40 && y >= 8 && y < 24 ? TerrainLand : TerrainOcean;
                // Column 20 of the land is a mountain of height 3.
                s.mountain = s.terrain == TerrainLand && x == 20 ? 3 : 0;
                // These fate bytes are the 64, 64, 64, 63 case that shows as 26, 25, 25, 24.
                s.HAHA = 64, s.HOHO = 64, s.OPRA = 64, s.OCRA = 63;
                s.AAAA = 200, s.ZUR = 100, s.RALF = 155, s.SUMA = 30, s.SUSA = 225;
                // Only land with x below 30 is inhabited, with 1000(x + y) people, so the largest
                // is 52,000 at (29, 23); tech is x mod 5, and balance[0] is 4x - 100.
                if (s.terrain == TerrainLand && x < 30) {
                    s.population = uint32_t(1000 * (x + y));
                    s.tech = uint8_t(x % 5);
                    s.balance[0] = int8_t(x * 4 - 100);
                }
            }
        }
        // 4 matches the highest value that x mod 5 can give.
        HighestTechLevel = 4;
        // The mask is rebuilt after the sectors change, so the globes draw this planet.
        PlanetMaskRebuild();
        // The lambda captures nothing, so it reaches its store through the function-local static
        // in Balloons().
        WindowServices.showBalloon = [](int32_t, int32_t, int32_t, const char* text, int, int) {
            Balloons().push_back(text);
        };
        Balloons().clear();
        // After the two toggles the window must exist and be visible.
        PlanetviewToggle();
        ASSERT_NE(PlanetviewWindow, nullptr);
        PlanetviewToggle();
        ASSERT_TRUE(WnIsVisible(PlanetviewWindow));
    }
    void TearDown() override {
        ShellTest::TearDown();
        WindowServicesReset();
    }
    static std::vector<std::string>& Balloons() {
        static std::vector<std::string> b;
        return b;
    }
    // A message on its own does not change a button's state, so Click first does what a real press
    // would do to a toggle or a latch.
    static void Click(int id) {
        Window* button = PlanetviewButton(id);
        ASSERT_NE(button, nullptr) << id;
        // A toggle flips; a latch stays pressed; the window hears the click.
        const int32_t style = int32_t(WnGetWord(button, BtWordStyle));
        // A toggle flips, a latch is set pressed, and any other style is left untouched.
        if ((style & BtStyleToggle) != 0) BtSetState(button, !BtGetState(button), 0);
        else if ((style & BtStyleLatch) != 0) BtSetState(button, 1, 0);
        WnSendMessage(PlanetviewWindow, button, MsgButtonClicked, id, 0);
    }
    static uint8_t At(int x, int y) {
        const Surface* s = PlanetviewWindow->surface;
        return s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
    }
};

// Population selected again switches to terrain; any other mode button, or Population from another
// mode, takes over.
TEST_F(PlanetviewWindowTest, PopulationTogglesTerrainAndTheOtherModesTakeOver) {
    const struct {
        int button;
        int mode;
    } steps[] = {
        {PlanetviewPopulation, PlanetModeTerrain},   {PlanetviewPopulation, PlanetModePopulation},
        {PlanetviewTechnology, PlanetModeTechnology}, {PlanetviewPopulation, PlanetModePopulation},
        {PlanetviewSinVirtue, PlanetModeSinVirtue},   {PlanetviewTenets, PlanetModeTenets},
        {PlanetviewPopulation, PlanetModePopulation},
    };
    EXPECT_EQ(PlanetviewData.PlanetviewMode, PlanetModePopulation);
    for (const auto& s : steps) {
        Click(s.button);
        EXPECT_EQ(PlanetviewData.PlanetviewMode, s.mode) << s.button;
    }
    // Choosing Population releases the Tenets button.
    EXPECT_FALSE(BtGetState(PlanetviewButton(PlanetviewTenets))) << "released by Population";
}

TEST_F(PlanetviewWindowTest, EveryModeColoursItsOwnWayAndEmptySectorsKeepTheirTerrain) {
    // (25, 12) is inhabited land, (35, 12) is empty land, and (20, 30) is ocean, since it lies
    // below row 23.
    const int x = 25, y = 12;   // inhabited land
    const int modes[5] = {PlanetModeTerrain, PlanetModePopulation, PlanetModeTechnology, PlanetModeSinVirtue,
                          PlanetModeTenets};
    std::vector<int> colours;
    for (int mode : modes) {
        colours.push_back(PlanetSectorColour(x, y, mode));
        EXPECT_EQ(PlanetSectorColour(35, 12, mode), PlanetLandColour) << "nobody lives at (35, 12)";
        EXPECT_EQ(PlanetSectorColour(20, 30, mode), PlanetOceanColour);
    }
    EXPECT_EQ(colours[0], PlanetLandColour);
    // 37,000 of 52,000 is about 0.71, and 0.71 x 7 is about 4.98, so the colour is 5 steps above
    // base 72.
    EXPECT_EQ(colours[1], 72 + 5) << "37,000 of the largest 52,000, to the nearest of seven steps";
    // Tech at x = 25 is 25 mod 5 = 0, which is 4 below the planet's top level, giving 87 - 4.
    EXPECT_EQ(colours[2], 87 - 4) << "level 0 of a planet at 4";
    // balance[0] at x = 25 is 4 x 25 - 100 = 0.
    EXPECT_EQ(colours[3], SinBalanceColour(0));
    // 200 x 7 / 255 is about 5.49, so AAAA's share is 5 steps above 80.
    EXPECT_EQ(colours[4], 80 + 5) << "AAAA 200 of 255";
    EXPECT_EQ(PlanetSectorColour(20, 12, PlanetModeTerrain), 103 - 3) << "a mountain";
}

TEST_F(PlanetviewWindowTest, NinetyTwoTicksOfTurningWrapToFour) {
    const struct {
        int button;
        int32_t end;
    } cases[] = {{PlanetviewRotateLeft, 4}, {PlanetviewRotateRight, -4}};
    for (const auto& c : cases) {
        // The offset starts from 0 for each direction.
        PlanetviewData.GlobeOffsetX = 0;
        Click(c.button);
        ASSERT_EQ(PlanetviewData.GlobeRotation.active, 1u);
        // 92 ticks of 7 make 644, which is 2 x 320 + 4, so turning left ends at 4 and turning
        // right at -4.
        for (int i = 0; i < 92; ++i) PlanetviewRotateTick();
        EXPECT_EQ(PlanetviewData.GlobeOffsetX, c.end) << c.button;
        Click(PlanetviewRotateStop);
        EXPECT_EQ(PlanetviewData.GlobeRotation.active, 0u);
    }
    // -326 wraps to -6 and 323 wraps to 3; both come from a step of 7 across the 320 width.
    EXPECT_EQ(WrapOffset(-319 - 7, 320), -6);
    EXPECT_EQ(WrapOffset(316 + 7, 320), 3);
}

TEST_F(PlanetviewWindowTest, ARightClickOnTheBackGlobeCentresTheFront) {
    // This point lies inside the back globe's disc.
    const int32_t px = BackGlobeX + 60, py = GlobeY + 100;
    int sx = -1, sy = -1;
    // The hit test returns 1 and the sector under the point.
    ASSERT_EQ(PlanetviewHitTest(px, py, &sx, &sy), 1);
    WnSendMessage(PlanetviewWindow, PlanetviewWindow, MsgRButtonDown, px, py);
    EXPECT_EQ(int(PlanetviewData.SelectedX), sx);
    EXPECT_EQ(int(PlanetviewData.SelectedY), sy);
    // The front globe's offset becomes 10 x sector - 155, which is 45 for sector 20.
    EXPECT_EQ(PlanetviewData.GlobeOffsetX, 10 * sx - 155);
    EXPECT_EQ(PlanetviewData.GlobeOffsetY, 10 * sy - 155);
    int fx = -1, fy = -1;
    // After centring, the front disc's point (85, 85) hits the same sector.
    ASSERT_EQ(PlanetviewHitTest(FrontGlobeX + 85, GlobeY + 85, &fx, &fy), 1);
    EXPECT_EQ(fx, sx);
    EXPECT_EQ(fy, sy);
    EXPECT_NE(PlanetviewData.HighlightRect.x1, 0) << "its highlight found on the front globe";
    // The highlight lies left of the back globe, which means it is on the front one.
    EXPECT_LT(PlanetviewData.HighlightRect.x1, BackGlobeX);
    // Outside the discs nothing changes.
    const int32_t offset = PlanetviewData.GlobeOffsetX;
    // This corner point is outside both discs, so the offset must not change.
    WnSendMessage(PlanetviewWindow, PlanetviewWindow, MsgRButtonDown, FrontGlobeX + 1, GlobeY + 1);
    EXPECT_EQ(PlanetviewData.GlobeOffsetX, offset);
}

TEST_F(PlanetviewWindowTest, TheSelectionBlinksEveryHalfSecondButNotWhileTurning) {
    PlanetviewCenterOnSector(25, 12);
    HlSetTime(100000);
    // The blink timer starts at the current time: a tick at the same time does not flip the phase,
    // while a tick 500 later does.
    PlanetviewData.BlinkTime = 100000;
    PlanetviewBlinkTick();
    EXPECT_EQ(PlanetviewData.BlinkPhase, 0) << "not yet";
    HlSetTime(100500);
    PlanetviewBlinkTick();
    EXPECT_EQ(PlanetviewData.BlinkPhase, 1);
    const Rect r = PlanetviewData.HighlightRect;
    ASSERT_NE(r.x1, 0);
    // In phase 1 the centre of the highlight is painted in the blink colour.
    EXPECT_EQ(At((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2), PlanetBlinkColour);
    HlSetTime(101000);
    PlanetviewBlinkTick();
    EXPECT_EQ(PlanetviewData.BlinkPhase, 0);
    // While the globe turns up, the ticks every 500 from 101,500 to 104,000 leave the phase at 0.
    Click(PlanetviewRotateUp);
    for (uint32_t t = 101500; t <= 104000; t += 500) {
        HlSetTime(t);
        PlanetviewBlinkTick();
        EXPECT_EQ(PlanetviewData.BlinkPhase, 0) << t;
    }
}

TEST_F(PlanetviewWindowTest, AnUninhabitedSectorShowsOnlyItsFirstLines) {
    PlanetviewCenterOnSector(35, 12);   // land, nobody
    PlanetviewDrawSectorInfo(PlanetviewWindow, -1, -1);
    const int h = FtHeight(500);
    // The lines start at 228 with a pitch of h + 6, so with h = 10 everything from 276 down to 329
    // must stay background.
    const int below = 228 + 3 * (h + 6);
    for (int y = below; y <= 329; ++y) {
        for (int x = 4; x <= 399; ++x) ASSERT_EQ(At(x, y), 19) << x << "," << y << ": nothing below the third line";
    }
    // Columns 231 to 399 from row 228 are where the tenet list would go; they stay empty.
    for (int y = 228; y <= 329; ++y) {
        for (int x = 231; x <= 399; ++x) ASSERT_EQ(At(x, y), 19) << x << "," << y << ": no tenet list";
    }
    // An inhabited one has bars and its tenets.
    PlanetviewCenterOnSector(25, 12);
    PlanetviewDrawSectorInfo(PlanetviewWindow, -1, -1);
    int ink = 0;
    for (int y = below; y <= 329; ++y) {
        // The inhabited sector puts more than 50 pixels of ink into the left part below its third
        // line.
        for (int x = 4; x <= 230; ++x) ink += At(x, y) != 19;
    }
    EXPECT_GT(ink, 50);
}

TEST_F(PlanetviewWindowTest, SinBarsAreAFlatLineAtNothingAndSixteenRowsAtTheTop) {
    PlanetSector& s = PlanetSectors[25][12];
    // All balances are set to 0 except kind 1, which is set to 127.
    for (int8_t& b : s.balance) b = 0;
    s.balance[1] = 127;
    PlanetviewCenterOnSector(25, 12);
    PlanetviewDrawSectorInfo(PlanetviewWindow, -1, -1);
    const int h = FtHeight(500);
    // This is 228 + 3(h + 6) + 14, so the baseline is 290 when h = 10.
    const int base = 228 + 2 * (h + 6) + h + 6 + 14;
    int x0 = -1;
    // The scan finds the first pixel in kind 0's colour on the baseline.
    for (int x = 40; x < 200 && x0 < 0; ++x) {
        if (At(x, base) == SinBarColours[0]) x0 = x;
    }
    ASSERT_GT(x0, 0) << "kind 0's line on the baseline";
    // At balance 0 the bar is a 10-pixel line with no row above or below it.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(At(x0 + i, base), SinBarColours[0]);
    EXPECT_EQ(At(x0 + 4, base - 1), 19) << "only a line at 0";
    EXPECT_EQ(At(x0 + 4, base + 1), 19);
    // The bars stand 14 pixels apart.
    const int x1 = x0 + 14;
    // At 127 the bar fills 16 rows, from base - 15 to base: the height of 15 plus the baseline
    // row.
    for (int y = base - 15; y <= base; ++y) EXPECT_EQ(At(x1 + 4, y), SinBarColours[1]) << y;
    EXPECT_EQ(At(x1 + 4, base + 1), 19);
}

TEST_F(PlanetviewWindowTest, TenetButtonsExcludeTheirGroupAndTheCostFollows) {
    Click(PlanetviewTenets);
    ASSERT_EQ(Influence.InfluencePanel, uint32_t(PanelTenets));
    Influence.InfluenceAmount = 10;
    // AAAA, HAHA and SUSA cost 3,125 each per unit of amount, so 3 x 3,125 x 10 = 93,750.
    for (int b : {TenetAaaaButton, TenetHahaButton, TenetSusaButton}) Click(int(InfluenceTenetFirst) + b);
    EXPECT_EQ(Influence.InfluenceCostPennies, 3u * 3125 * 10);
    // HOHO is in the same fate group as HAHA, so it releases HAHA and becomes the selected tenet
    // 3.
    Click(int(InfluenceTenetFirst) + int(TenetHohoButton));
    EXPECT_FALSE(BtGetState(PlanetviewButton(int(InfluenceTenetFirst) + int(TenetHahaButton)))) << "one fate at a time";
    EXPECT_EQ(PlanetviewData.SelectedTenet, 3);
    Click(int(InfluenceTenetFirst) + int(TenetNaaaButton));
    // NAAA releases every other button, so only its bit is left and the cost falls to one tenet's
    // 31,250.
    EXPECT_EQ(InfluenceTenetButtons(), 1 << TenetNaaaButton);
    EXPECT_EQ(Influence.InfluenceCostPennies, 3125u * 10);
    EXPECT_EQ(PlanetviewData.SelectedTenet, 1);
    EXPECT_EQ(PlanetTenetShare(25, 12), 255 - 200) << "NAAA shows AAAA's complement";
}

// The price shown is the wield action's (technology: (20 / 16 + 1) x (4 + 1)
// x 20 x 16,500 = 3,300,000 with level 4 the highest), and a wield charges
// exactly that.
TEST_F(PlanetviewWindowTest, TheShownPriceIsTheWieldActionsAndAWieldChargesIt) {
    Click(PlanetviewTechnology);
    ASSERT_EQ(Influence.InfluencePanel, uint32_t(PanelTechnology));
    Influence.InfluenceAmount = 20;
    InfluenceShowCost(PlanetviewWindow);
    EXPECT_EQ(Influence.InfluenceCostPennies, 3300000u);
    // The wield query for sector (12, 10) prices it the same as the cost line.
    EXPECT_EQ(WieldInfluenceQuery(InfluenceRequest(12, 10)).cost, 3300000u);
    // The message box stub returns 0 at once, so no dialog blocks the wield.
    SimDialogs.messageBox = [](const char*, const char*, const char*, uint32_t) { return 0; };
    SetTreasury({0, 10000000});
    ASSERT_GT(PlanetSectors[12][10].population, 0u);
    WieldInfluence(PlanetviewWindow, 12, 10);
    EXPECT_EQ(TechInfluenceCount, 1);
    // 10,000,000 - 3,300,000 leaves 6,700,000.
    EXPECT_EQ(MoneyToInt64(Pennies), 10000000 - 3300000);
}

// The price on the cost line is the one a wield charges, whatever happened
// to the planet since it was drawn: a top level that rose during the year's
// growth makes the next click draw the new price and charge nothing; the
// click after it pays what is shown. The year's redraw keeps the line
// current.
TEST_F(PlanetviewWindowTest, AWieldChargesThePriceShownEvenWhenTheTopLevelRose) {
    Click(PlanetviewTechnology);
    Influence.InfluenceAmount = 20;
    InfluenceShowCost(PlanetviewWindow);
    ASSERT_EQ(Influence.InfluenceCostPennies, 3300000u);
    SimDialogs.messageBox = [](const char*, const char*, const char*, uint32_t) { return 0; };
    SetTreasury({0, 100000000});
    // At level 6 the price is 2 x 7 x 20 x 16,500 = 4,620,000, which differs from the 3,300,000
    // shown.
    HighestTechLevel = 6;   // a sector of the growth pass reached level 6
    WieldInfluence(PlanetviewWindow, 12, 10);
    EXPECT_EQ(TechInfluenceCount, 0) << "not at a price the player was not shown";
    EXPECT_EQ(MoneyToInt64(Pennies), 100000000);
    const uint32_t risen = 2u * 7 * 20 * 16500;
    EXPECT_EQ(Influence.InfluenceCostPennies, risen) << "the line shows the new price";
    // The second wield pays the 4,620,000 that is now shown.
    WieldInfluence(PlanetviewWindow, 12, 10);
    EXPECT_EQ(TechInfluenceCount, 1);
    EXPECT_EQ(MoneyToInt64(Pennies), 100000000 - int64_t(risen));
    // The year's end redraws the window, hidden or not: the line follows.
    HighestTechLevel = 8;
    PlanetviewToggle();   // hidden
    PlanetviewRedraw(0);
    EXPECT_EQ(Influence.InfluenceCostPennies, 2u * 9 * 20 * 16500);
}

// Dragging the window by its plate moves it with the pointer and leaves
// the game running: the busy flag that holds the simulation stays clear.
TEST_F(PlanetviewWindowTest, ADragMovesTheWindowWithoutHoldingTheGame) {
    ModalBusy = 0;
    const int32_t x1 = PlanetviewWindow->rect.x1, y1 = PlanetviewWindow->rect.y1;
    // The press at (5, 300) lands on the plate, so it starts a drag.
    WnSendMessage(PlanetviewWindow, PlanetviewWindow, MsgLButtonDown, 5, 300);
    EXPECT_EQ(WnGetCapture(), PlanetviewWindow);
    EXPECT_EQ(ModalBusy, 0) << "the world goes on while the planet is moved";
    // A move of -30, -20 shifts the window's corner by the same amount.
    WnSendMessage(PlanetviewWindow, PlanetviewWindow, MsgMouseMove, 5 - 30, 300 - 20);
    EXPECT_EQ(PlanetviewWindow->rect.x1, x1 - 30);
    EXPECT_EQ(PlanetviewWindow->rect.y1, y1 - 20);
    EXPECT_EQ(ModalBusy, 0);
    WnSendMessage(PlanetviewWindow, PlanetviewWindow, MsgLButtonUp, 5, 300);
    EXPECT_EQ(WnGetCapture(), nullptr);
    EXPECT_EQ(PlanetviewData.drag.dragging, 0);
    // A busy flag someone else holds is theirs: the drag's end leaves it.
    ModalBusy = 1;
    WnSendMessage(PlanetviewWindow, PlanetviewWindow, MsgLButtonDown, 5, 300);
    WnSendMessage(PlanetviewWindow, PlanetviewWindow, MsgLButtonUp, 5, 300);
    EXPECT_EQ(ModalBusy, 1);
    ModalBusy = 0;
}

// Closed or destroyed, the window leaves no handle of its buttons behind:
// a Planetview made afterwards never reaches the buttons of the one before.
TEST_F(PlanetviewWindowTest, ClosingOrDestroyingForgetsEveryButton) {
    // These are the ten button ids the window creates.
    const int ids[] = {PlanetviewPopulation, PlanetviewTechnology, PlanetviewSinVirtue, PlanetviewTenets,
                       PlanetviewRotateUp,   PlanetviewRotateDown, PlanetviewRotateLeft, PlanetviewRotateRight,
                       PlanetviewRotateStop, PlanetviewClose};
    for (int round = 0; round < 2; ++round) {
        for (int id : ids) ASSERT_NE(PlanetviewButton(id), nullptr) << id;
        Window* window = PlanetviewWindow;
        if (round == 0) {
            WnSendMessage(window, window, MsgClose, 0, 0);
            // A close posts a destroy, and the pump carries it out.
            PumpMessages();   // the posted destroy
        } else {
            WnDestroy(window);
        }
        // Either path must clear the window pointer and every button handle.
        EXPECT_EQ(PlanetviewWindow, nullptr);
        for (int id : ids) EXPECT_EQ(PlanetviewButton(id), nullptr) << id << " in round " << round;
        // A new window works with buttons of its own.
        PlanetviewToggle();
        ASSERT_NE(PlanetviewWindow, nullptr);
        PlanetviewToggle();
        // Rotate and stop are clicked on the new window's buttons to show they work.
        Click(PlanetviewRotateLeft);
        Click(PlanetviewRotateStop);
        EXPECT_EQ(PlanetviewData.GlobeRotation.active, 0u);
    }
}

TEST_F(PlanetviewWindowTest, SelectorsSnapOnEveryMoveAndTheAmountReaches81) {
    Click(PlanetviewSinVirtue);
    ASSERT_EQ(Influence.InfluencePanel, uint32_t(PanelSinVirtue));
    Window* selector = Influence.selectors[2];
    ASSERT_NE(selector, nullptr);
    // 94 - 26 = 68, the travel that SelectorSnap uses.
    ASSERT_EQ(GaugeTravel(selector), 68);
    EXPECT_EQ(WnSendMessage(selector, selector, MsgGaugeGetValue, 0, 0), 34) << "it starts in the middle";
    EXPECT_EQ(WnSendMessage(selector, selector, MsgGaugeGetStep, 0, 0), 1);
    // A drag: press on the knob, move up a little, then far.
    const int knobTop = GaugeOf(selector)->knobTop;
    // The press lands 5 pixels into the knob, and selector 2 makes sin kind 3 the one shown.
    WnSendMessage(selector, selector, MsgLButtonDown, 5, knobTop + 5);
    EXPECT_EQ(PlanetviewData.SelectedSinKind, 3) << "its pair becomes the one shown";
    // Moving up 10 reaches 44, which snaps to 34; moving up 12 reaches 46, which snaps to 68.
    WnSendMessage(selector, selector, MsgMouseMove, 5, knobTop + 5 - 10);
    EXPECT_EQ(WnSendMessage(selector, selector, MsgGaugeGetValue, 0, 0), 34) << "44 snaps back to the middle";
    WnSendMessage(selector, selector, MsgMouseMove, 5, knobTop + 5 - 12);
    EXPECT_EQ(WnSendMessage(selector, selector, MsgGaugeGetValue, 0, 0), 68) << "46 snaps to the top";
    WnSendMessage(selector, selector, MsgLButtonUp, 5, 0);
    // At the top the step reads 0.
    EXPECT_EQ(WnSendMessage(selector, selector, MsgGaugeGetStep, 0, 0), 0) << "towards the virtue";
    // The amount: the knob at the top of the gauge.
    Window* amount = Influence.amountGauge;
    ASSERT_NE(amount, nullptr);
    EXPECT_GE(GaugeTravel(amount), 81) << "the knob is short enough for strength 160";
    // A press at y = 0 puts the knob at the top, so the amount equals the full travel.
    WnSendMessage(amount, amount, MsgLButtonDown, 5, 0);
    WnSendMessage(amount, amount, MsgLButtonUp, 5, 0);
    EXPECT_EQ(Influence.InfluenceAmount, uint16_t(GaugeTravel(amount)));
    // The cost is 3,125 per unit of the amount.
    EXPECT_EQ(Influence.InfluenceCostPennies, 3125u * Influence.InfluenceAmount);
    EXPECT_EQ(TechInfluenceStrength(81), 160);
}

TEST_F(PlanetviewWindowTest, EveryControlHasItsBalloon) {
    // Each right click must give one balloon whose text is that id's own help, not the fallback
    // text.
    for (int id : {1000, 1001, 1002, 1005, 1006, 1020, 1021, 1022, 1023, 1024, 1060, 1069}) {
        Balloons().clear();
        WnSendMessage(PlanetviewWindow, PlanetviewButton(id), MsgButtonRightClick, id, 0);
        ASSERT_EQ(Balloons().size(), 1u) << id;
        EXPECT_EQ(Balloons()[0], PlanetviewHelpText(id, 0)) << id;
        EXPECT_NE(Balloons()[0], "I have no idea what this button does.") << id;
    }
    Balloons().clear();
    // A right press on selector 6 gives its own help text.
    WnSendMessage(Influence.selectors[6], Influence.selectors[6], MsgRButtonDown, 1, 1);
    ASSERT_EQ(Balloons().size(), 1u);
    EXPECT_EQ(Balloons()[0], "This control determines whether you wield influence towards HUMILITY, PRIDE, or neither.");
    // A second argument of 1 chooses another text for id 1.
    EXPECT_EQ(std::string(PlanetviewHelpText(1, 1)), "This button MAXIMIZES the window");
    // An unknown id gets the fallback text.
    EXPECT_EQ(std::string(PlanetviewHelpText(4242, 0)), "I have no idea what this button does.");
}

// A projection from the resource file is outside input: one of another
// size, or with an entry past the texture's 320 x 320 window, is refused,
// and with it the window (the globes would read off their tables).
struct PlanetviewBadProjection : ShellTest {
    // Each round of the loop starts the platform itself, with its own resource file.
    void SetUp() override {}   // started by the test itself
};

TEST_F(PlanetviewBadProjection, ABadProjectionMakesNoWindow) {
    // 170 x 170 x 4 is 115,600 bytes; this one is 4 bytes short.
    std::string tooShort(170 * 170 * 4 - 4, '\x01');
    // This one is the right size, and the lines below change two bytes of its 501st four-byte
    // entry.
    std::string offTheTexture(170 * 170 * 4, '\0');
    offTheTexture[4 * 500 + 0] = char(0x40);   // column 320
    offTheTexture[4 * 500 + 1] = char(0x01);
    for (const std::string& bad : {tooShort, offTheTexture}) {
        // Each round starts a fresh headless platform whose projection resource is the bad one.
        HeadlessTest::SetUp();
        ASSERT_TRUE(StartPlatform(ResourceFileBytes({{PlanetProjectionResource, bad}})));
        InstallRecorders();
        ASSERT_EQ(GameStartUp(), 0);
        // started_ is set after the start-up and cleared after this round's ShellTest::TearDown.
        started_ = true;
        PlanetviewToggle();
        EXPECT_EQ(PlanetviewWindow, nullptr);
        EXPECT_EQ(PlanetviewData.PlanetProjection, nullptr);
        // With no window, the toggle, the redraw and both ticks must all return without making
        // one.
        PlanetviewToggle();   // still nothing to show, and no crash
        PlanetviewRedraw(1);
        PlanetviewBlinkTick();
        PlanetviewRotateTick();
        EXPECT_EQ(PlanetviewWindow, nullptr);
        ShellTest::TearDown();
        started_ = false;
        // PlanetviewReset runs before the next round starts.
        PlanetviewReset();
    }
}

}  // namespace
