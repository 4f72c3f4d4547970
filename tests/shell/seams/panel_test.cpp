// The control panel in the real game: its buttons where the start-up puts
// them, the help balloon of a right click, the rotate buttons kept with the
// view, a typed character cancelling a drag (but '.'), the chooser's cancel
// and a release outside it, the layer toggles and the grid, zooming, the
// window toggles, dragging the panel, and the status texts drawn.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/menus/menu.h"
#include "shell/balloon/balloon.h"
#include "shell/seams/panel_hooks.h"
#include "sim/numbers/accounts.h"
#include "sim/planet/planet_sector.h"
#include "sim/world/realm.h"
#include "sim/souls/judgement.h"
#include "sim/year/scheduler.h"
#include "sim/world/world_model.h"
#include "tests/shell/shell_test_support.h"
#include "view/camera.h"
#include "view/tools/chooser.h"
#include "view/tools/control_panel.h"
#include "view/tools/panel_seams.h"
#include "view/tools/status_panel.h"
#include "view/tools/tool_state.h"

namespace {

using namespace shelltest;

std::vector<std::string>& Balloons() {
    static std::vector<std::string> texts;
    return texts;
}
void (*ShowTheBalloon)(int32_t, int32_t, int32_t, const char*) = nullptr;

class PanelTest : public ShellTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(StartPlatform());
        InstallRecorders();
        const char* const panel[] = {"ShellMakers.buildControlPanel", "ShellTools.", "ShellGame.checkEasterEggKeys",
                                     "PanelShell."};
        WireGameSeamsNamed(panel, 4);
        // The balloon's texts kept on their way to the real balloon.
        ShowTheBalloon = PanelShell.showBalloon;
        PanelShell.showBalloon = [](int32_t x, int32_t y, int32_t width, const char* text) {
            Balloons().push_back(text);
            ShowTheBalloon(x, y, width, text);
        };
        Balloons().clear();
        ASSERT_EQ(GameStartUp(), 0);
        started_ = true;
        panel_ = GameWindows[GwControlPanel];
        ASSERT_NE(panel_, nullptr);
        ASSERT_NE(GameWindows[GwChooser], nullptr);
    }
    void TearDown() override {
        ShellTest::TearDown();
        PanelSeamsReset();
    }
    // The screen centre of a button.
    static void ButtonCentre(int id, int32_t* x, int32_t* y) {
        Window* b = PanelButton(id);
        *x = (b->rect.x1 + b->rect.x2) / 2;
        *y = (b->rect.y1 + b->rect.y2) / 2;
        WnToScreenPoint(b->parent, x, y);
    }
    static void ClickButton(int id, int button = 1) {
        int32_t x = 0, y = 0;
        ButtonCentre(id, &x, &y);
        HlClick(button, x, y);
        Passes(4);
    }
    static int Pressed(int id) { return BtGetState(PanelButton(id)); }
    // The panel's pixels in [x1, x2] x [y1, y2], row by row.
    std::vector<uint8_t> PanelPixels(int x1, int x2, int y1, int y2) const {
        std::vector<uint8_t> out;
        const Surface* s = panel_->surface;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) out.push_back(s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)]);
        }
        return out;
    }
    std::vector<uint8_t> YearPixels() const { return PanelPixels(15, 95, 7, 17); }
    Window* panel_ = nullptr;
};

TEST_F(PanelTest, TheStartUpPlacesTheButtonsAndPressesTheRightOnes) {
    EXPECT_EQ(WnGetTextBuffer(panel_), std::string("Control Panel"));
    EXPECT_EQ(WnGetTextBuffer(GameWindows[GwChooser]), std::string("Choose Tile Window"));
    EXPECT_TRUE(WnIsVisible(panel_));
    EXPECT_FALSE(WnIsVisible(GameWindows[GwChooser]));
    EXPECT_EQ(panel_->rect.x1, MainWindow->clientRect.x1 + 8);
    EXPECT_EQ(panel_->rect.y1, MainWindow->clientRect.y1 + 8);
    EXPECT_EQ(WnWidth(panel_), 120);
    EXPECT_GE(WnHeight(panel_), 400);
    for (int id = 1; id <= PanelButtonCount; ++id) {
        Window* b = PanelButton(id);
        ASSERT_NE(b, nullptr) << id;
        const PanelButtonPlace at = PanelButtonPlaceOf(id);
        EXPECT_EQ(b->rect.x1, at.x) << id;
        EXPECT_EQ(b->rect.y1, at.y) << id;
        EXPECT_EQ(WnGetWord(b, BtWordStyle), intptr_t(at.style)) << id;
        const bool pressed = id == 21 || id == 33 || (id >= 23 && id <= 26);
        EXPECT_EQ(Pressed(id), pressed ? 1 : 0) << id;
    }
    EXPECT_EQ(PanelButtonPlaceOf(1).y, 59);
    EXPECT_EQ(PanelButtonPlaceOf(20).x, 88);
    EXPECT_EQ(PanelButtonPlaceOf(20).y, 155);
    EXPECT_EQ(CurrentTool, ToolMicroview);
}

TEST_F(PanelTest, ARightClickOnAButtonOpensItsHelpBalloon) {
    const struct {
        int id;
        const char* text;
    } table[] = {
        {1, "This button will put you into ENVY/CONTENTMENT ZONING mode.(1)"},
        {9, "This button will allow you to choose a GATE, if you can afford any.(G)"},
        {16, "This button lets you put one of our MISCELLANEOUS STRUCTURES down.(E)"},
        {20, "This button will put you into STRUCTURE DESTRUCTION mode.(X)"},
        {22, "This button will put you into SOULVIEW mode.(I)"},
        {26, "This button toggles the visibility of the playing grid."},
        {29, "This button SHRINKS the Main View.(-)"},
        {31, "This button can be used to summon and dismiss Morgrub Cinderbottom and Ilvane Brightwing, your "
             "majordomos.(H)"},
        {36, "This button will rotate your Vantrel to face west."},
        {37, "This button toggles the MACROMANAGER.(U)"},
    };
    for (const auto& row : table) {
        Balloons().clear();
        const int toolBefore = CurrentTool;
        int32_t x = 0, y = 0;
        ButtonCentre(row.id, &x, &y);
        HlMouseMove(x, y);
        HlMouseDown(2, x, y);   // the balloon shows while the button is held
        Passes(4);
        ASSERT_EQ(Balloons().size(), 1u) << row.id;
        EXPECT_EQ(Balloons()[0], row.text);
        EXPECT_TRUE(WnIsVisible(Balloon.window)) << row.id;
        EXPECT_EQ(CurrentTool, toolBefore) << "a right click chooses nothing";
        EXPECT_LE(Balloon.placed.x1, x);
        EXPECT_LE(Balloon.placed.y1, y);
        HlMouseUp(2, x, y);   // and closes with its release
        Passes(4);
        EXPECT_FALSE(WnIsVisible(Balloon.window));
        EXPECT_EQ(ModalBusy, 0);
    }
    EXPECT_STREQ(PanelButtonHelpText(38), "I don't know what this button does.");
    EXPECT_STREQ(PanelButtonHelpText(0), "I don't know what this button does.");
}

TEST_F(PanelTest, ARightClickOnTheWeightBarsExplainsThem) {
    int32_t x = 100, y = 12;
    WnToScreenPoint(panel_, &x, &y);
    HlClick(2, x, y);
    Passes(4);
    EXPECT_EQ(Balloons(), std::vector<std::string>{SinWeightHelpText});
    Balloons().clear();
    x = 60, y = 30;   // the treasury's row says nothing
    WnToScreenPoint(panel_, &x, &y);
    HlClick(2, x, y);
    Passes(4);
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(PanelTest, TheRotateButtonsFollowTheView) {
    const struct {
        int xSign, ySign, button;
    } table[] = {{1, 1, 33}, {-1, -1, 34}, {1, -1, 35}, {-1, 1, 36}};
    for (const auto& row : table) {
        SetMainViewSigns(row.xSign, row.ySign);
        SyncRotateButtons();
        for (int id = 33; id <= 36; ++id) EXPECT_EQ(Pressed(id), id == row.button ? 1 : 0) << row.button << " " << id;
    }
    SetMainViewSigns(1, 1);
    // A click on a rotate button turns the view and presses only that one.
    ClickButton(ButtonEast);
    EXPECT_EQ(MainView.xSign, 1);
    EXPECT_EQ(MainView.ySign, -1);
    for (int id = 33; id <= 36; ++id) EXPECT_EQ(Pressed(id), id == ButtonEast ? 1 : 0) << id;
}

int HighlightedCells() {
    int n = 0;
    for (int plane : {PlaneHell, PlaneHeaven}) {
        const PlaneScope scope(&MainView, plane);
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) n += (*CellAt(x, y) & CellHighlight) ? 1 : 0;
        }
    }
    return n;
}

TEST_F(PanelTest, ACharacterTypedDuringADragCancelsItButTheFullStop) {
    ClickButton(1);
    ASSERT_EQ(CurrentTool, 1);
    const Rect& c = MainWindow->clientRect;
    const int32_t x = (c.x1 + c.x2) / 2 + 40, y = (c.y1 + c.y2) / 2;
    WnSendMessage(MainWindow, MainWindow, MsgMouseMove, x, y);
    WnSendMessage(MainWindow, MainWindow, MsgLButtonDown, x, y);
    WnSendMessage(MainWindow, MainWindow, MsgMouseMove, x - 40, y - 30);
    ASSERT_TRUE(MainDragActive());
    const int shown = HighlightedCells();
    EXPECT_GT(shown, 1);
    Type('.');
    EXPECT_TRUE(MainDragActive()) << "'.' silences the advisors only";
    EXPECT_EQ(HighlightedCells(), shown);
    WnReleaseCapture();   // typing acts only while nothing holds the mouse
    Type('2');
    EXPECT_FALSE(MainDragActive());
    EXPECT_EQ(HighlightedCells(), 0) << "the drag's rectangle is erased";
    EXPECT_EQ(CurrentTool, 2) << "then the character acts";
    EXPECT_EQ(ModalBusy, 1) << "the press's busy flag is the main window's to clear on release";
    ModalBusy = 0;
}

TEST_F(PanelTest, TheChooserCancelledGoesBackToTheLastToolWhenThereIsOne) {
    Pennies = {0, 100000000};
    // Start-up made tool 21 current without a click: no last tool yet, so a
    // cancel sends nothing: the chooser's tool stays current, its button released.
    ASSERT_EQ(LastTool, 0);
    ClickButton(ToolGates);
    Window* chooser = GameWindows[GwChooser];
    ASSERT_TRUE(WnIsVisible(chooser));
    EXPECT_EQ(CurrentTool, ToolGates);
    EXPECT_EQ(Pressed(ToolGates), 1);
    EXPECT_EQ(PreviousTool, ToolMicroview);
    WnSendMessage(chooser, chooser, MsgRButtonDown, 0, 0);
    Passes(2);
    EXPECT_FALSE(WnIsVisible(chooser));
    EXPECT_EQ(CurrentTool, ToolGates);
    EXPECT_EQ(Pressed(ToolMicroview), 0);
    EXPECT_EQ(Pressed(ToolGates), 0);
    EXPECT_EQ(ModalBusy, 0);

    // With a last tool: back to it; a release outside every entry too.
    ClickButton(ToolRoads);
    EXPECT_EQ(LastTool, ToolRoads);
    ClickButton(ToolTopias);
    ASSERT_TRUE(WnIsVisible(chooser));
    Rect r = {0, chooser->rect.x2 - chooser->rect.x1, 0, chooser->rect.y2 - chooser->rect.y1};
    WnToScreenRect(chooser, &r);
    const int32_t outsideX = r.x2 + 10 < ScreenWidth ? r.x2 + 10 : r.x1 - 10;
    HlClick(1, outsideX, r.y2 < ScreenHeight - 10 ? r.y2 + 5 : r.y1 - 5);
    Passes(4);
    EXPECT_FALSE(WnIsVisible(chooser));
    EXPECT_EQ(CurrentTool, ToolRoads) << "nothing picked outside the entries";
    EXPECT_EQ(Pressed(ToolRoads), 1);
    EXPECT_EQ(Pressed(ToolTopias), 0);
    EXPECT_EQ(ModalBusy, 0);

    // A pick on an entry keeps the tool with the entry chosen.
    ClickButton(ToolTopias);
    ASSERT_TRUE(WnIsVisible(chooser));
    int32_t x = 20, y = 20;
    WnToScreenPoint(chooser, &x, &y);
    HlClick(1, x, y);
    Passes(4);
    EXPECT_FALSE(WnIsVisible(chooser));
    EXPECT_EQ(CurrentTool, ToolTopias);
    EXPECT_EQ(ToolGenus, GenusTopia);
    EXPECT_EQ(ToolSpecies, 0);
    EXPECT_EQ(ToolSize, 4);
    EXPECT_EQ(ToolState.ToolChosen, 1);
    EXPECT_EQ(WantedCursor, GameCursors.tools[ToolTopias]);
}

TEST_F(PanelTest, LayerTogglesHideAndShowAndLeaveNothingBusy) {
    ClickButton(24);   // Heaven's buildings: released, hidden
    EXPECT_EQ(Pressed(24), 0);
    EXPECT_EQ(PlaneFlagsOf(PlaneHeaven) & PlaneBuildingsShown, 0);
    EXPECT_EQ(ModalBusy, 0);
    ClickButton(24);
    EXPECT_NE(PlaneFlagsOf(PlaneHeaven) & PlaneBuildingsShown, 0);
    ClickButton(26);   // the grid off on every plane
    for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) EXPECT_EQ(PlaneFlagsOf(plane) & PlaneGridShown, 0) << plane;
    EXPECT_EQ(ModalBusy, 0);
    ClickButton(26);
    for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) EXPECT_NE(PlaneFlagsOf(plane) & PlaneGridShown, 0) << plane;
}

TEST_F(PanelTest, ZoomAndWindowButtons) {
    const uint32_t zoom = MainView.zoomShift;
    ClickButton(ButtonZoomIn);
    EXPECT_EQ(MainView.zoomShift, zoom - 1);
    ClickButton(ButtonZoomOut);
    EXPECT_EQ(MainView.zoomShift, zoom);
    // The window buttons toggle their windows through the menu commands.
    ClickButton(ButtonGraphview);
    EXPECT_TRUE(MenuChecked(25));
    EXPECT_EQ(Pressed(ButtonGraphview), 1);
    ClickButton(ButtonGraphview);
    EXPECT_FALSE(MenuChecked(25));
    EXPECT_EQ(Pressed(ButtonGraphview), 0);
}

TEST_F(PanelTest, ThePanelIsDraggedByItsBody) {
    const Rect before = panel_->rect;
    int32_t x = 112, y = 100;   // the plate right of the grid of tools
    WnToScreenPoint(panel_, &x, &y);
    HlMouseMove(x, y);
    HlMouseDown(1, x, y);
    Passes(3);
    EXPECT_EQ(ModalBusy, 1);
    HlMouseMove(x + 30, y + 12);
    Passes(3);
    HlMouseUp(1, x + 30, y + 12);
    Passes(3);
    EXPECT_EQ(panel_->rect.x1, before.x1 + 30);
    EXPECT_EQ(panel_->rect.y1, before.y1 + 12);
    EXPECT_EQ(ModalBusy, 0);
}

TEST_F(PanelTest, TheStatusTextsAreDrawnInTheirColours) {
    Pennies = {0, 2000};
    DrawStatusPanel(panel_);
    Pennies = {0, 1000};
    DrawStatusPanel(panel_);
    const Surface* s = panel_->surface;
    int bad = 0, good = 0;
    for (int y = 18; y < 28; ++y) {
        for (int x = 15; x <= 112; ++x) {
            bad += s->pixels[y * s->pitch + x] == StatusBad;
            good += s->pixels[y * s->pitch + x] == StatusGood;
        }
    }
    EXPECT_GT(bad, 10) << "the treasury fell: its text in 12";
    EXPECT_EQ(good, 0);
    // The tool's row names the Microview.
    int tool = 0;
    for (int y = 29; y < 39; ++y) {
        for (int x = 15; x <= 112; ++x) tool += s->pixels[y * s->pitch + x] == StatusGood;
    }
    EXPECT_GT(tool, 10);
}

// The panel follows the world between its yearly redraws: a figure it
// shows that changed is drawn again (its own line changes), and nothing is
// drawn while every figure is the one shown.
TEST_F(PanelTest, TheStatusFollowsEachFigureTheWorldChanges) {
    struct Case {
        const char* figure;
        int top, bottom;   // its line
        void (*change)();
    } cases[] = {
        {"treasury", 18, 28, [] { Pennies = {0, 123456}; }},
        {"SOULs", 359, 368, [] { HeavenRealm.TotalSouls += 4321; }},
        {"Lost", 369, 379, [] { LostSoulsShown = 77; }},
        {"EMBOs", 380, 390, [] { WorldPopulationLastYear = {0, 1477000}; }},
        {"soul rate", 391, 399, [] { SoulRate = 300; }},
    };
    DrawStatusPanel(panel_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        const std::vector<uint8_t> before = PanelPixels(15, 111, c.top, c.bottom);
        const std::vector<uint8_t> all = PanelPixels(15, 111, 18, 399);
        FollowStatusOf(panel_);
        EXPECT_EQ(PanelPixels(15, 111, 18, 399), all) << "drawn with nothing changed";
        EXPECT_FALSE(StatusFiguresChanged());
        c.change();
        EXPECT_TRUE(StatusFiguresChanged());
        FollowStatusOf(panel_);
        EXPECT_NE(PanelPixels(15, 111, c.top, c.bottom), before);
        EXPECT_FALSE(StatusFiguresChanged());
    }
}

// The year's digits roll with the year's phases while it moves; when
// something modal stops the year (a message box raises ModalBusy and then
// calls the drag-preview hook before its loop), they settle whole instead of
// standing half-rolled behind the box: on the year the roll showed more of,
// so that a counter mostly showing 1235 never turns back to 1234.
TEST_F(PanelTest, TheYearsDigitsSettleWhenSomethingModalStopsTheYear) {
    GameSpeed = 3;
    ModalBusy = 0;
    SimPhaseVar = 30;   // at rest
    GameYear = 1235;
    DrawYear();
    const std::vector<uint8_t> next = YearPixels();
    GameYear = 1234;
    DrawYear();
    const std::vector<uint8_t> rest = YearPixels();
    const struct {
        int phase;
        bool onNext;
    } phases[] = {{10, false}, {15, false}, {100, false}, {90, false}, {40, false},
                  {50, false}, {60, true},  {70, true},   {80, true}};
    for (const auto& p : phases) {
        SCOPED_TRACE(p.phase);
        SimPhaseVar = p.phase;
        ModalBusy = 0;
        DrawYear();
        const std::vector<uint8_t> rolling = YearPixels();
        EXPECT_NE(rolling, rest) << "the digits roll while the year moves";
        ModalBusy = 1;
        EraseDragPreview();   // what the box's application entry calls
        EXPECT_EQ(YearPixels(), p.onNext ? next : rest) << "settled whole while the box is up";
    }
    // Paused, the panel's drawing shows the digits at rest too.
    ModalBusy = 0;
    GameSpeed = 0;
    SimPhaseVar = 50;
    DrawYear();
    SimPhaseVar = 30;
    const std::vector<uint8_t> pausedRest = YearPixels();
    SimPhaseVar = 50;
    DrawYear();
    EXPECT_EQ(YearPixels(), pausedRest);
    GameSpeed = 3;
}

// Divine Intervention (the pause) stops the year at once: the next pass of
// the main loop draws the counter still, its digits whole inside its box and
// in the paused colour, never a digit half-rolled at its foot above the
// treasury line; resuming rolls them again in the running colour.
TEST_F(PanelTest, PausingShowsTheYearWholeAndStill) {
    const auto ink = [this](int y1, int y2) {
        int n = 0;
        for (uint8_t v : PanelPixels(15, 94, y1, y2)) n += v == StatusGood || v == StatusBad;
        return n;
    };
    for (int phase : {100, 50, 80}) {
        SCOPED_TRACE(phase);
        Command(CmdDemonicallyFast);
        ModalBusy = 0;
        GameYear = 537;
        SimPhaseVar = phase;
        DrawYear();
        EXPECT_GT(ink(15, 17), 0) << "rolling: the next digit comes in at the foot of the box";
        Command(CmdPause);
        ASSERT_EQ(GameSpeed, 0);
        Passes(2);
        EXPECT_EQ(ink(15, 17), 0) << "still: nothing at the foot of the box";
        EXPECT_EQ(ink(7, 7), 0) << "still: nothing cut at its head";
        int paused = 0;
        for (uint8_t v : YearPixels()) paused += v == StatusBad;
        EXPECT_GT(paused, 20) << "the year in the paused colour";
        const std::vector<uint8_t> still = YearPixels();
        // The same year drawn at rest: 538 once the roll showed more of it.
        const uint32_t shown = phase == 80 ? 538 : 537;
        GameYear = shown;
        SimPhaseVar = 30;
        DrawYear();
        EXPECT_EQ(still, YearPixels()) << "whole digits of " << shown;
        GameYear = 537;
    }
    Command(CmdDemonicallyFast);
    SimPhaseVar = 40;
    DrawYear();
    int running = 0;
    for (uint8_t v : YearPixels()) running += v == StatusGood;
    EXPECT_GT(running, 20) << "rolling again in the running colour";
}

// Year 0 shows its 0: the year's last digit is never a leading zero.
TEST_F(PanelTest, YearZeroShowsItsDigit) {
    GameSpeed = 0;
    ModalBusy = 0;
    SimPhaseVar = 30;
    GameYear = 0;
    DrawYear();
    int digit = 0;   // ink in the last digit's place (x 83 and on)
    const Surface* s = panel_->surface;
    for (int y = 7; y <= 17; ++y) {
        for (int x = 83; x <= 95; ++x) digit += s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)] != StatusBackground;
    }
    EXPECT_GT(digit, 5) << "a 0 drawn at the year's last place";
    GameSpeed = 3;
}

// The weight bars' box is cleared over every pixel a bar can reach: the
// wide highlighted bar reaches a column beyond the thin ones on either side
// (x 95 and 110) and the bars stand on row 17, so a fill of (96, 7) 14 x 10
// would leave the highlight's old columns behind when it moves on.
TEST_F(PanelTest, TheWeightBarsLeaveNothingBehindWhenTheHighlightMoves) {
    for (SinWeight& w : SinWeights) w.weight = 10 * 24;   // every bar at its full height
    const uint8_t background = StatusBackground;
    StatusPanel.SinBarHighlight = SinKindCount - 1;        // the next draw highlights kind 0
    DrawSinWeightBars();
    ASSERT_EQ(StatusPanel.SinBarHighlight, 0);
    EXPECT_NE(PanelPixels(95, 95, 8, 17), std::vector<uint8_t>(10, background)) << "the wide bar reaches x 95";
    DrawSinWeightBars();   // on to kind 1
    EXPECT_EQ(PanelPixels(95, 95, 7, 17), std::vector<uint8_t>(11, background)) << "x 95 cleared";
    StatusPanel.SinBarHighlight = SinKindCount - 2;        // kind 6 next, then kind 0
    DrawSinWeightBars();
    EXPECT_NE(PanelPixels(110, 110, 8, 17), std::vector<uint8_t>(10, background)) << "the wide bar reaches x 110";
    DrawSinWeightBars();
    EXPECT_EQ(PanelPixels(110, 110, 7, 17), std::vector<uint8_t>(11, background)) << "x 110 cleared";
    for (SinWeight& w : SinWeights) w.weight = 0;
    DrawSinWeightBars();
    EXPECT_EQ(PanelPixels(95, 110, 7, 16), std::vector<uint8_t>(16 * 10, background)) << "empty bars leave a clear box";
}

// Relative luminance of a palette entry, and the contrast of two of them
// (1 for the same colour, 21 for black on white).
double Luminance(int index) {
    const HostRgb c = HlPaletteEntry(index);
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(int a, int b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The chosen entry of the structure chooser shows a lit ground, not a
// glaring one, and its texts stay as readable as the other entries'.
TEST_F(PanelTest, TheChosenEntryKeepsReadableTextOnAGroundInTheGamesStyle) {
    Pennies = {0, 100000000};
    ClickButton(ToolGates);
    Window* chooser = GameWindows[GwChooser];
    ASSERT_TRUE(WnIsVisible(chooser));
    const int32_t width = ControlPanel.ChooserWidth, height = ControlPanel.ChooserHeight;
    const int32_t slotW = width / 5;
    ASSERT_EQ(ChooserPick(chooser, slotW + 10, 10, width, height), 2) << "the second column's upper entry";
    const Surface* s = chooser->surface;
    // The colours in an entry's text area other than its fill: the text.
    auto textColours = [&](int column) {
        std::map<int, int> colours;
        for (int y = ChooserTextY; y < ChooserTextY + ChooserTextH; ++y) {
            for (int x = column * slotW + ChooserTextX; x < column * slotW + ChooserTextX + ChooserTextW; ++x) {
                const uint8_t p = s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)];
                if (p != ChooserTextFill) ++colours[p];
            }
        }
        return colours;
    };
    for (int column : {0, 1}) {
        SCOPED_TRACE(column == 1 ? "chosen" : "not chosen");
        const std::map<int, int> text = textColours(column);
        ASSERT_FALSE(text.empty()) << "the entry has its texts";
        for (const auto& [colour, count] : text) {
            EXPECT_GE(Contrast(colour, ChooserTextFill), 4.5) << "text colour " << colour << " on " << int(ChooserTextFill);
        }
    }
    // The chosen slot shows its ground recoloured: visible against the
    // others' and dark like the panels, not brighter than the text area.
    int chosenGround = 0;
    for (int y = 4; y < ChooserTextY; ++y) {
        for (int x = slotW; x < 2 * slotW; ++x) chosenGround += s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)] == ChooserChosenFrame;
    }
    EXPECT_GT(chosenGround, 1000);
    EXPECT_GE(Contrast(ChooserChosenFrame, ChooserSlotFill), 1.5) << "the choice shows";
    EXPECT_LT(Luminance(ChooserChosenFrame), Luminance(ChooserTextFill)) << "a ground, not a glare";
    WnSendMessage(chooser, chooser, MsgRButtonDown, 0, 0);
    Passes(2);
}

}  // namespace
