// The Graphview on the started game: its number text, the button states of
// its modes and choices, the graphs drawn from crafted snapshots and
// history (scales, cut bars, labels, the ledgers' net line, the banks a
// ledger may read), "Nothing to graph." with both realms released, and the
// right-click explanations.
#include <cstring>
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "sim/history/history_state.h"
#include "sim/numbers/numbers.h"
#include "sim/souls/judgement.h"
#include "sim/world/world_model.h"
#include "sim/year/realm_pass.h"
#include "sim/year/scheduler.h"
#include "shell/seams/shell_routines.h"
#include "tests/shell/shell_test_support.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graphview.h"
#include "windows/shared/window_services.h"

namespace {

using namespace shelltest;

std::vector<std::string> Balloons;
void RecordBalloon(int32_t, int32_t, int32_t, const char* text, int, int) { Balloons.push_back(text); }

class GraphviewTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NE(Graphview.window, nullptr);
        WindowServices.showBalloon = RecordBalloon;
        Balloons.clear();
        HeavenSnapshot = GraphSnapshot{};
        HellSnapshot = GraphSnapshot{};
        for (HistorySeries& h : HistoryTable) h = HistorySeries{};
    }
    void TearDown() override {
        ShellTest::TearDown();
        WindowServicesReset();
    }
    // What the button does when the player clicks it: its new state, then
    // the notice to the window.
    static void Press(int id, int state) {
        Window* button = GraphButton(id);
        ASSERT_NE(button, nullptr) << id;
        BtSetState(button, state, 1);
        WnSendMessage(Graphview.window, button, MsgButtonPressed, id, state);
    }
    static void Mode(int mode) { Press(GraphModeFirst + mode, 1); }
    static int Pressed(int id) { return BtGetState(GraphButton(id)); }
    // The button's own show flag (the window itself is hidden).
    static bool Shown(int id) { return (GraphButton(id)->flags & WfVisible) != 0; }
    static uint8_t At(int x, int y) {
        const Surface* s = Graphview.window->surface;
        return s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
    }
    static int Count(int x, int y, int w, int h, int colour) {
        int n = 0;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) n += At(i, j) == colour;
        }
        return n;
    }
    static int PlotCount(int colour) { return Count(GraphPlotX, GraphPlotY, GraphPlotWidth, GraphPlotHeight, colour); }
    // The last x of a run of `colour` along row y from x0.
    static int RunEnd(int x0, int y, int colour) {
        int x = x0;
        while (x + 1 < Graphview.window->surface->width && At(x + 1, y) == colour) ++x;
        return At(x0, y) == colour ? x : x0 - 1;
    }
    static void Redraw() { DrawGraphview(Graphview.window, &MainView, 0, 0, 1); }
};

TEST(GraphNumberTest, BelowTheThresholdThousandsElseUnitsWithOneDecimal) {
    const struct {
        uint32_t value, threshold;
        int glyph;
        const char* text;
    } cases[] = {
        {9999999, 10000000, 1, "9,999,999\x08"},
        {10000000, 10000000, 1, "10M\x08"},
        {12345678, 10000000, 0, "12.3M"},
        {10050000, 10000000, 0, "10M"},            // the decimal 0 is left out
        {4294967295u, 10000000, 0, "4,294.9M"},
        {0, 10000000, 1, "0\x08"},
        {999999, 1000000, 0, "999,999"},
        {1000000, 1000000, 0, "1M"},
        {999, 1000, 0, "999"},
        {1500, 1000, 0, "1.5K"},
        {123456, 1000, 1, "123.4K\x08"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(FormatGraphNumber(c.value, c.threshold, c.glyph), c.text) << c.value << " " << c.threshold;
    }
}

TEST(GraphHistoryLabelTest, SoulRateRatingsAndShiftedValues) {
    char text[48];
    const struct {
        int series;
        int32_t value;
        uint32_t shift;
        int glyph;
        const char* text;
    } cases[] = {
        {HistorySoulRate, 2560, 0, 'S', "S: 10.00"},
        {HistorySoulRate, 26, 0, 'S', "S: 0.10"},
        {HistorySoulRate, 384, 0, 'S', "S: 1.50"},
        {HistoryInflow, 9999, 0, '+', "+: 9999"},
        {HistoryInflow, 10000, 0, '+', "+: 10K"},
        {HistoryInflow, 9999999, 0, '+', "+: 9999K"},
        {HistoryInflow, 10000000, 0, '+', "+: 10M"},
        {HistoryPennies, -99999, 0, 'P', "P: -99999"},
        {HistoryPennies, -100000, 0, 'P', "P: -100K"},
        {HistoryPennies, -9999999, 0, 'P', "P: -9999K"},
        {HistoryPennies, -10000000, 0, 'P', "P: -10M"},
        // Shifted samples: the millions shifted back up, in billions from a
        // shift of 5; 64-bit, so that a large shift does not wrap.
        {HistoryHeavenPopulation, 2000000000, 3, 'C', "C: 16000M"},
        {HistoryHeavenPopulation, 2000000000, 5, 'C', "C: 64B"},
        {HistoryPennies, 2000000000, 21, 'P', "P: 4194304B"},
    };
    for (const auto& c : cases) {
        HistoryLabelText(c.series, c.value, c.shift, c.glyph, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value << " >> " << c.shift;
    }
    const struct {
        uint32_t score;
        const char *first, *second;
    } ratings[] = {
        {0, "Ultra", "Dork"},           {99999, "Ultra", "Dork"},       {100000, "Astro", "Dweeb"},
        {49999999, "Uber", "Suave"},    {50000000, "Hoopy", "Frood"},   {66999999, "Hoopy", "Frood"},
        {67000000, "Project", "Leader"}, {4294967295u, "Project", "Leader"},
    };
    for (const auto& r : ratings) {
        const char *first = nullptr, *second = nullptr;
        RatingTitleWords(r.score, &first, &second);
        EXPECT_STREQ(first, r.first) << r.score;
        EXPECT_STREQ(second, r.second) << r.score;
    }
}

TEST(GraphHistoryScaleTest, ALargeDebtBesideLargeWealthKeepsItsOrder) {
    // From a debt of 2^30 to the largest sample: a span of more than 31 bits.
    const int32_t low = -1073741823, high = 2147483647;
    EXPECT_EQ(HistorySampleY(high, low, high, 28, 215), 28);
    EXPECT_EQ(HistorySampleY(low, low, high, 28, 215), 215);
    const int32_t zero = HistorySampleY(0, low, high, 28, 215);
    // Zero sits a third of the way up from the bottom.
    EXPECT_NEAR(zero, 215 - (215 - 28) / 3, 1);
    EXPECT_GT(HistorySampleY(1000000000, low, high, 28, 215), 28);
    EXPECT_LT(HistorySampleY(1000000000, low, high, 28, 215), zero);
    // A small range is spread over the band with the multiplier.
    EXPECT_EQ(HistorySampleY(50, 0, 100, 16, 216), 116);
}

TEST_F(GraphviewTest, ItStartsHiddenInPopulationModeWithEveryChoiceShown) {
    EXPECT_FALSE(WnIsVisible(Graphview.window));
    EXPECT_EQ(Graphview.GraphMode, GraphModePopulation);
    EXPECT_EQ(Graphview.HistorySpanShown, 0u);
    for (int i = 0; i < GraphHistoryToggleCount; ++i) EXPECT_EQ(Graphview.HistoryShown[i], i < 3 ? 1u : 0u);
    EXPECT_EQ(Graphview.window->surface->width, 346);
    for (int id = 101; id <= 140; ++id) EXPECT_NE(GraphButton(id), nullptr) << id;
    for (int id = 101; id <= 108; ++id) EXPECT_TRUE(Pressed(id)) << id;
    for (int id = 109; id <= 117; ++id) EXPECT_FALSE(Shown(id)) << id;
    for (int id = 101; id <= 108; ++id) EXPECT_TRUE(Shown(id)) << id;
    EXPECT_TRUE(Pressed(121));
    EXPECT_FALSE(Pressed(120));
    EXPECT_EQ(Graphview.window->closeButton, GraphButton(GraphCloseButton));
}

TEST_F(GraphviewTest, ButtonStatesFollowTheModesChoices) {
    {
        // Releasing one pair releases "all"; pressing the last one presses it again.
        Press(103, 0);
        EXPECT_EQ(Graphview.GraphSinShown[GraphModePopulation][2], 0u);
        EXPECT_FALSE(Pressed(108));
        Press(105, 0);
        Press(103, 1);
        EXPECT_FALSE(Pressed(108));
        Press(105, 1);
        EXPECT_TRUE(Pressed(108));
    }
    // "All" released: the seven pairs of this mode only.
    Graphview.GraphSinShown[GraphModeTenet][4] = 1;
    Press(108, 0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Graphview.GraphSinShown[GraphModePopulation][k], 0u) << k;
        EXPECT_FALSE(Pressed(101 + k)) << k;
        EXPECT_EQ(Graphview.GraphSinShown[GraphModeStructures][k], 1u) << k;
    }
    Press(108, 1);
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(Pressed(101 + k)) << k;

    // The current mode's button only redraws: the mode and choices stay.
    GrFillRect(Graphview.window->surface, GraphPlotX, GraphPlotY, GraphPlotWidth, GraphPlotHeight, 77);
    Graphview.GraphRealmShown[GraphModePopulation][GraphRealmHell] = 0;
    Mode(GraphModePopulation);
    EXPECT_EQ(Graphview.GraphMode, GraphModePopulation);
    EXPECT_EQ(Graphview.GraphRealmShown[GraphModePopulation][GraphRealmHell], 0u);
    EXPECT_EQ(PlotCount(77), 0);
    EXPECT_TRUE(Pressed(121));

    // Another mode: the old mode's button released, its buttons hidden.
    Mode(GraphModeHistory);
    EXPECT_EQ(Graphview.GraphMode, GraphModeHistory);
    EXPECT_FALSE(Pressed(121));
    EXPECT_TRUE(Pressed(123));
    EXPECT_FALSE(Shown(101));
    for (int id = 127; id <= 139; ++id) EXPECT_TRUE(Shown(id)) << id;
    EXPECT_TRUE(Pressed(127));
    Press(129, 1);
    EXPECT_EQ(Graphview.HistorySpanShown, 2u);
    EXPECT_FALSE(Pressed(127));
    Press(133, 1);
    EXPECT_EQ(Graphview.HistoryShown[3], 1u);
    // Back to Population: its stored choices come back with it.
    Mode(GraphModePopulation);
    EXPECT_FALSE(Pressed(GraphHellButton));
    EXPECT_TRUE(Pressed(GraphHeavenButton));
    EXPECT_TRUE(Pressed(108));
}

TEST_F(GraphviewTest, TheMenuItemAndItsCloseButtonOpenAndCloseIt) {
    Window* w = Graphview.window;
    EXPECT_EQ(GameWindows[GwGraphview], w);
    Command(CmdGraphview);
    EXPECT_TRUE(WnIsVisible(w));
    EXPECT_TRUE(MenuChecked(CmdGraphview));
    Command(CmdGraphview);
    EXPECT_FALSE(WnIsVisible(w));
    EXPECT_FALSE(MenuChecked(CmdGraphview));
    Command(CmdGraphview);
    EXPECT_TRUE(WnIsVisible(w));
    EXPECT_TRUE(MenuChecked(CmdGraphview));
    // Its own close button sends the menu command.
    WnSendMessage(w, GraphButton(GraphCloseButton), MsgButtonPressed, GraphCloseButton, 1);
    EXPECT_FALSE(WnIsVisible(w));
    EXPECT_FALSE(MenuChecked(CmdGraphview));
    // A new game closes it and clears the mark.
    Command(CmdGraphview);
    ASSERT_TRUE(WnIsVisible(w));
    CloseAllViews();
    EXPECT_FALSE(WnIsVisible(w));
    EXPECT_FALSE(MenuChecked(CmdGraphview));
}

TEST_F(GraphviewTest, ItIsDraggedByItsBody) {
    Window* w = Graphview.window;
    WnShow(w, 1);
    const int32_t x = w->rect.x1, y = w->rect.y1;
    WnSendMessage(w, w, MsgLButtonDown, 40, 300);
    EXPECT_EQ(ModalBusy, 1);
    WnSendMessage(w, w, MsgMouseMove, 60, 310);
    EXPECT_EQ(w->rect.x1, x + 20);
    EXPECT_EQ(w->rect.y1, y + 10);
    WnSendMessage(w, w, MsgLButtonUp, 60, 310);
    EXPECT_EQ(ModalBusy, 0);
    WnSendMessage(w, w, MsgMouseMove, 90, 330);
    EXPECT_EQ(w->rect.x1, x + 20);
}

TEST_F(GraphviewTest, PressedButtonsShowTheirPressedFrame) {
    // The history toggles share one bitmap: the three shown at the start
    // (130..132) look pressed, the others raised.
    Mode(GraphModeHistory);
    auto face = [](int id) {
        Window* b = GraphButton(id);
        std::vector<uint8_t> pixels;
        for (int y = b->rect.y1; y <= b->rect.y2; ++y) {
            for (int x = b->rect.x1; x <= b->rect.x2; ++x) pixels.push_back(At(x, y));
        }
        return pixels;
    };
    EXPECT_EQ(face(130), face(132));
    EXPECT_EQ(face(133), face(139));
    EXPECT_NE(face(130), face(133));
    // The same for the pairs in Population mode: one released pair differs
    // from how it looked pressed.
    Mode(GraphModePopulation);
    const std::vector<uint8_t> pressed = face(101);
    Press(101, 0);
    EXPECT_NE(face(101), pressed);
    Mode(GraphModeLabor);
    Mode(GraphModePopulation);
    EXPECT_NE(face(101), pressed) << "shown again as released";
    Press(101, 1);
    EXPECT_EQ(face(101), pressed);
}

TEST_F(GraphviewTest, BothRealmsReleasedLeaveNothingToGraphAndNothingToExplain) {
    for (GraphSnapshot* s : {&HeavenSnapshot, &HellSnapshot}) {
        for (uint32_t& n : s->BeliefGroupSouls) n = 1000;
        s->CapacityByKind[0] = 5000;
        s->PermanentByKind[0] = 2000;
    }
    for (int mode : {GraphModeBelief, GraphModeTenet, GraphModePopulation}) {
        SCOPED_TRACE(mode);
        Mode(mode == GraphModePopulation ? GraphModeLabor : mode);
        Mode(mode);
        Redraw();
        EXPECT_EQ(Graphview.GraphDrawn, 1u);
        Press(GraphHellButton, 0);
        Press(GraphHeavenButton, 0);
        EXPECT_EQ(Graphview.GraphDrawn, 0u);
        // Only the words are left in the plot: red, around the middle.
        const int words = PlotCount(12);
        EXPECT_GT(words, 20);
        EXPECT_EQ(words, Count(60, 95, 160, 20, 12));
        EXPECT_EQ(PlotCount(GraphBackground) + words, GraphPlotWidth * GraphPlotHeight);
        Balloons.clear();
        for (int y = 20; y < 210; y += 15) {
            for (int x = 20; x < 300; x += 15) ExplainGraphPoint(x, y);
        }
        EXPECT_TRUE(Balloons.empty());
        if (mode == GraphModeTenet) {
            for (int i = 0; i < 8; ++i) EXPECT_EQ(Graphview.TenetPercent[i], 0) << i;
        }
        Press(GraphHellButton, 1);
        Press(GraphHeavenButton, 1);
    }
}

TEST_F(GraphviewTest, ThePopulationScaleStepsAt1001AndLongBarsEndAtX304) {
    EXPECT_EQ(PopulationScale(0), 1000u);
    EXPECT_EQ(PopulationScale(1000), 1000u);
    EXPECT_EQ(PopulationScale(1001), 5000u);
    EXPECT_EQ(PopulationScale(390625000), 390625000u);
    EXPECT_EQ(PopulationScale(390625001), 3000000000u);
    // Heaven only: rows of 23 pixels from y 55; the first shown kind is
    // kind order 0 (the identity at start-up).
    Graphview.GraphRealmShown[GraphModePopulation][GraphRealmHell] = 0;
    const int k = KindOrder[0];
    const int top = 215 - (23 * 7 - 1);
    const int row = top + 10;
    const int dark[7] = {10, 77, 86, 103, 54, 68, 126};
    const int light[7] = {88, 11, 13, 98, 48, 12, 14};
    struct Case {
        uint32_t permanent, temporary, permanentB;
        int permanentEnd, temporaryEnd;   // last x of each bar, 83 for none
    } cases[] = {
        // 1000 at scale 1000: 5 souls a pixel.
        {1000, 0, 0, 84 + 200 - 1, -1},
        {600, 400, 0, 84 + 120 - 1, 84 + 200 - 1},
        // 1001 at scale 5000: 25 souls a pixel.
        {1001, 0, 0, 84 + 40 - 1, -1},
        // Beyond the largest scale: the permanent bar ends at x 304 and the
        // temporary one after it has no pixels.
        {4000000000u, 1000000000u, 4000000000u, 304, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permanent);
        HeavenSnapshot.PermanentByKind[k] = c.permanent;
        HeavenSnapshot.PermanentByKindB[k] = c.permanentB;
        HeavenSnapshot.TemporaryByKind[k] = c.temporary;
        Redraw();
        EXPECT_EQ(Graphview.GraphDrawn, 1u);
        EXPECT_EQ(RunEnd(84, row, dark[k]), c.permanentEnd);
        if (c.temporaryEnd >= 0) {
            EXPECT_EQ(RunEnd(c.permanentEnd + 1, row, light[k]), c.temporaryEnd);
        }
        EXPECT_EQ(Count(c.permanentEnd + 1, top, 312 - c.permanentEnd, 23, light[k]) > 0, c.temporaryEnd >= 0);
        EXPECT_EQ(Count(305, top, 8, 23, dark[k]), 0);
    }
}

TEST_F(GraphviewTest, TheAmokLineTakesItsShortFormWhenTooWide) {
    char text[80];
    int longForms = 0, shortForms = 0;
    for (uint32_t amok : {1u, 12345u, 4000000000u}) {
        for (int realm : {GraphRealmHeaven, GraphRealmHell}) {
            LaborAmokText(realm, amok, text, sizeof text);
            char full[80];
            std::snprintf(full, sizeof full, "%s %s RUNNING AMOK!", FormatThousands(amok),
                          realm == GraphRealmHeaven ? "ANGELS" : "DEMONS");
            if (GraphTextWidth(full) > 143) {
                ++shortForms;
                EXPECT_EQ(std::string(text), std::string(FormatThousands(amok)) +
                                                 (realm == GraphRealmHeaven ? " ANGELS AMOK!" : " DEMONS AMOK!"));
            } else {
                ++longForms;
                EXPECT_STREQ(text, full);
            }
        }
    }
    EXPECT_GT(longForms, 0);
    EXPECT_GT(shortForms, 0);
}

TEST_F(GraphviewTest, TheNetIncomeLineShowsItsSignInItsColour) {
    Mode(GraphModeBudget);
    const struct {
        uint32_t income, wages;
        int64_t net;
        int colour;
    } cases[] = {{5000, 2000, 3000, 10}, {1000, 3500, -2500, 12}, {0, 0, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        HeavenSnapshot.SoulIncome = c.income;
        HeavenSnapshot.Wages = c.wages;
        HellSnapshot.SoulIncome = c.income;
        HellSnapshot.Wages = c.wages;
        Redraw();
        EXPECT_EQ(BudgetNetIncome(GraphRealmHeaven), c.net);
        EXPECT_EQ(BudgetNetIncome(GraphRealmHell), c.net);
        const int other = c.colour == 10 ? 12 : 10;
        // Heaven's and Hell's "Net Income:" rows.
        for (int x : {17, 166}) {
            EXPECT_GT(Count(x, 187, 130, 12, c.colour), 20) << x;
            EXPECT_EQ(Count(x, 187, 130, 12, other), 0) << x;
        }
    }
    // A minus sign before a negative net: the text is wider than the positive one.
    HeavenSnapshot.SoulIncome = 1000;
    HeavenSnapshot.Wages = 3500;
    Redraw();
    const int negative = Count(94, 187, 55, 12, 12);
    HeavenSnapshot.SoulIncome = 3500 + 2500;
    HeavenSnapshot.Wages = 3500;
    Redraw();
    EXPECT_GT(negative, Count(94, 187, 55, 12, 10));
}

TEST_F(GraphviewTest, TheLedgersReadOnlyBanksThatStillStand) {
    auto placeBank = [](bool heaven, int x, int y, uint32_t loan, int8_t years, int8_t rate) {
        const int i = y * MapSize + x;
        (heaven ? HeavenCells : HellCells)[i] = uint32_t(GenusBank) << CellGenusShift;
        TileRecord& t = (heaven ? HeavenTiles : HellTiles)[i];
        t = TileRecord{};
        TileWrite32(&t, 1, loan);
        t.bytes[5] = uint8_t(years);
        t.bytes[6] = uint8_t(rate);
    };
    placeBank(true, 10, 10, 100000, 10, 1);
    placeBank(true, 20, 20, 50000, 5, 2);
    HeavenSnapshot.BankCount = 3;
    HeavenSnapshot.BankTiles[0] = {10, 10};
    HeavenSnapshot.BankTiles[1] = {20, 20};
    HeavenSnapshot.BankTiles[2] = {30, 30};   // demolished since: no bank there
    HeavenCells[30 * MapSize + 30] = 0;
    EXPECT_EQ(HeavenLoanPayments(), 10000u + 10000u);
    // The second bank torn down: its loan no longer counts.
    HeavenCells[20 * MapSize + 20] = 0;
    EXPECT_EQ(HeavenLoanPayments(), 10000u);

    placeBank(false, 40, 40, 1000000, 50, 2);
    HellSnapshot.BankCount = 1;
    HellSnapshot.BankTiles[0] = {40, 40};
    LoanGarnish = 7;
    const uint32_t savedRate = SoulRate;
    SoulRate = 256;
    // (2 + 10) x (1,000,000 / 10) x 256 / 256 + 7
    EXPECT_EQ(HellSoulsAtRisk(), 1200007u);
    // A saved game can hold a SOUL rate of 0: it counts as 1.
    SoulRate = 0;
    EXPECT_EQ(HellSoulsAtRisk(), 307200007u);
    SoulRate = 2560;
    EXPECT_EQ(HellSoulsAtRisk(), 120007u);
    Mode(GraphModeBudget);
    Redraw();
    EXPECT_EQ(Graphview.GraphDrawn, 1u);
    SoulRate = savedRate;
}

TEST_F(GraphviewTest, RightClicksExplainThePointUnderThePointer) {
    // The Tenet graph: most SOULs are OPRAists, SUSAists and RALFists.
    for (int g = 0; g < 16; ++g) HeavenSnapshot.BeliefGroupSouls[g] = (g & 3) == 2 ? 1000 : 10;
    HeavenSnapshot.BeliefGroupSouls[2 + 4 + 8] = 50000;
    Mode(GraphModeTenet);
    ASSERT_EQ(Graphview.GraphDrawn, 1u);
    Balloons.clear();
    ExplainGraphPoint(74, 76);
    ExplainGraphPoint(252, 76);
    ExplainGraphPoint(163, 150);
    ExplainGraphPoint(20, 205);   // in no pie
    ASSERT_EQ(Balloons.size(), 3u);
    EXPECT_NE(Balloons[0].find("most SOULS are OPRAists, who believe that all SOULS go to Hell."), std::string::npos);
    EXPECT_NE(Balloons[1].find("SUSAists, who believe in a single vantrel experience."), std::string::npos);
    EXPECT_NE(Balloons[2].find("most souls are RALFists, who DO believe in Reincarnation."), std::string::npos);

    // The History legend: rows 0 and 1 swap, so row 0 (Hell Pop.) tells of Hell.
    Mode(GraphModeHistory);
    Balloons.clear();
    ExplainGraphPoint(40, 225);
    ExplainGraphPoint(40, 235);
    ExplainGraphPoint(200, 255);
    ExplainGraphPoint(100, 100);
    ASSERT_EQ(Balloons.size(), 4u);
    EXPECT_NE(Balloons[0].find("HELL POPULATION"), std::string::npos);
    EXPECT_NE(Balloons[1].find("HEAVEN POPULATION"), std::string::npos);
    EXPECT_NE(Balloons[2].find("OVERALL SPIFFINESS"), std::string::npos);
    EXPECT_EQ(Balloons[3], "This is the HISTORY GRAPH.");

    // The Belief graph names the group and the realms.
    Mode(GraphModeBelief);
    Balloons.clear();
    ExplainGraphPoint(100, 40 + 11 * 14 + 2);
    ExplainGraphPoint(100, 40 + 11 * 1 + 2);
    ASSERT_EQ(Balloons.size(), 2u);
    EXPECT_EQ(Balloons[0], "There are 50,000 OPRARALFSUSAists in Heaven and Hell.");
    EXPECT_EQ(Balloons[1], "There are 10 HOHOALFSUMAists in Heaven and Hell.");
    // A button's help: the toggles of Hell's and Heaven's population.
    EXPECT_NE(std::string(GraphButtonHelp(130)).find("HELL POPULATION"), std::string::npos);
    EXPECT_NE(std::string(GraphButtonHelp(131)).find("HEAVEN POPULATION"), std::string::npos);
    EXPECT_STREQ(GraphButtonHelp(140), "This button CLOSES the Graphview.");
}

TEST_F(GraphviewTest, HistoryDrawsAtExtremeValues) {
    // Total Pennies over the 25 years: a large debt, then large wealth.
    HistorySeries& pennies = HistoryTable[3 * HistoryPennies];
    pennies.Count = 3;
    pennies.Samples[0] = -1073741823;
    pennies.Samples[1] = 2147483647;
    pennies.Samples[2] = 0;
    pennies.Min = -1073741823;
    pennies.Max = 2147483647;
    for (uint32_t& shown : Graphview.HistoryShown) shown = 0;
    Graphview.HistoryShown[2] = 1;
    Mode(GraphModeHistory);
    EXPECT_EQ(Graphview.GraphDrawn, 1u);
    // The debt at the bottom (x 38, y 215), the wealth at the top of the
    // band (x 47, y 28), in the series' colour.
    EXPECT_EQ(At(38, 215), 11);
    EXPECT_EQ(At(47, 28), 11);
    EXPECT_EQ(Count(38, 16, 1, 180, 11), 0);
}

}  // namespace
