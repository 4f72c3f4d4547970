// The main window's typed characters and keys: the control-panel buttons
// they click, the space bar's pause and resume at the last tempo, zooming
// and the turns of the view with their sign rules, scrolling, and nothing at
// all while some window holds the mouse.
#include <algorithm>

#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/widget.h"
#include "sim/world/world_model.h"
#include "tests/shell/shell_test_support.h"
#include "view/camera.h"

namespace {

using namespace shelltest;

std::vector<intptr_t>& PanelClicks() {
    static std::vector<intptr_t> clicks;
    return clicks;
}

intptr_t PanelProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgButtonClicked) PanelClicks().push_back(p1);
    return WnDefaultProc(window, message, p1, p2);
}

class KeysTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A stand-in control panel that records the clicks it is sent.
        Rect r = {8, 127, 40, 399};
        panel_ = WnCreate(MainWindow, &r, PanelProc, 0x404, 0);
        ASSERT_NE(panel_, nullptr);
        GameWindows[GwControlPanel] = panel_;
        PanelClicks().clear();
    }
    Window* panel_ = nullptr;
};

TEST_F(KeysTest, CharactersClickTheirPanelButtonsInEitherCase) {
    const struct {
        const char* characters;
        int button;
    } table[] = {
        {"0", 8},   {"1", 1},   {"4", 4},   {"7", 7},   {"gG", 9},  {"rR", 10}, {"kK", 11}, {"tT", 12},
        {"cC", 13}, {"nN", 14}, {"bB", 15}, {"eE", 16}, {"sS", 17}, {"oO", 18}, {"lL", 19}, {"xX", 20},
        {"mM", 21}, {"iI", 22}, {"dD", 27}, {"pP", 30}, {"hH", 31}, {"fF", 32}, {"uU", 37},
    };
    for (const auto& row : table) {
        for (const char* c = row.characters; *c; ++c) {
            PanelClicks().clear();
            Type(*c);
            EXPECT_EQ(PanelClicks(), std::vector<intptr_t>{row.button}) << *c;
        }
    }
    // Characters without a meaning click nothing.
    PanelClicks().clear();
    for (int c : {'!', 'q', 'Q', 'v', 'y', '9', '8'}) Type(c);
    EXPECT_TRUE(PanelClicks().empty());
}

TEST_F(KeysTest, SpacePausesAndResumesAtTheLastTempo) {
    EXPECT_EQ(GameSpeed, 0);
    EXPECT_EQ(LastTempoCommand, 11u);
    Type(' ');   // resumes at "&Demonically Fast" at first
    EXPECT_EQ(GameSpeed, 1);
    EXPECT_TRUE(MenuChecked(CmdDemonicallyFast));
    EXPECT_FALSE(MenuChecked(CmdPause));
    Command(CmdMortalPlodding);
    EXPECT_EQ(GameSpeed, 3);
    EXPECT_EQ(LastTempoCommand, 13u);
    Type(' ');
    EXPECT_EQ(GameSpeed, 0);
    EXPECT_TRUE(MenuChecked(CmdPause));
    EXPECT_FALSE(MenuChecked(CmdMortalPlodding));
    EXPECT_EQ(LastTempoCommand, 13u);   // pausing keeps the last tempo
    Type(' ');
    EXPECT_EQ(GameSpeed, 3);
    EXPECT_TRUE(MenuChecked(CmdMortalPlodding));
    for (int id : {CmdDemonicallyFast, CmdHoundsOfHell, CmdPause}) EXPECT_FALSE(MenuChecked(id)) << id;
}

TEST_F(KeysTest, NothingActsWhileAWindowHoldsTheMouse) {
    WnSetCapture(panel_);
    const uint32_t zoom = MainView.zoomShift;
    for (int c : {' ', '+', ']', '1', 'Z', 'A'}) Type(c);
    EXPECT_EQ(GameSpeed, 0);
    EXPECT_EQ(MainView.zoomShift, zoom);
    EXPECT_EQ(MainView.xSign, 1);
    EXPECT_TRUE(PanelClicks().empty());
    EXPECT_TRUE(MenuChecked(CmdRemoteControl));
    EXPECT_EQ(MainView.buildingViewToggle, 0);
    WnReleaseCapture();
    Type('+');
    EXPECT_EQ(MainView.zoomShift, zoom - 1);
    Type('_');
    EXPECT_EQ(MainView.zoomShift, zoom);
    Type('A');
    EXPECT_EQ(MainView.buildingViewToggle, 1);
    EXPECT_EQ(ViewDirty, 1);
    Type('z');   // the control panel's menu command: hidden and unchecked
    EXPECT_FALSE(MenuChecked(CmdRemoteControl));
    EXPECT_FALSE(WnIsVisible(panel_));
}

TEST(RotationSigns, EachTurnFollowsTheSignRules) {
    // From each orientation, one turn of each direction.
    const struct {
        int xSign, ySign, direction, nextX, nextY;
    } table[] = {
        {1, 1, 0, -1, 1},   {-1, 1, 0, -1, -1}, {-1, -1, 0, 1, -1}, {1, -1, 0, 1, 1},    // N W S E N
        {1, 1, 1, 1, -1},   {1, -1, 1, -1, -1}, {-1, -1, 1, -1, 1}, {-1, 1, 1, 1, 1},    // N E S W N
    };
    for (const auto& row : table) {
        int x = row.xSign, y = row.ySign;
        NextOrientationSigns(row.direction, &x, &y);
        EXPECT_EQ(x, row.nextX) << row.xSign << "," << row.ySign << " dir " << row.direction;
        EXPECT_EQ(y, row.nextY) << row.xSign << "," << row.ySign << " dir " << row.direction;
    }
}

TEST_F(KeysTest, BracketsTurnTheViewThroughTheFourOrientations) {
    const int left[][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};    // '[': west, south, east, north
    const int right[][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};   // ']': east, south, west, north
    for (int i = 0; i < 4; ++i) {
        Type(i % 2 == 0 ? '[' : '{');
        EXPECT_EQ(MainView.xSign, left[i][0]) << i;
        EXPECT_EQ(MainView.ySign, left[i][1]) << i;
        EXPECT_EQ(MainViewSigns.xSign, left[i][0]) << i;
    }
    for (int i = 0; i < 4; ++i) {
        Type(i % 2 == 0 ? ']' : '}');
        EXPECT_EQ(MainView.xSign, right[i][0]) << i;
        EXPECT_EQ(MainView.ySign, right[i][1]) << i;
        EXPECT_EQ(TileOrientation.xSign, right[i][0]) << i;   // the world re-tiled for it
    }
}

TEST_F(KeysTest, ArrowKeysScrollTheViewAndMoveTheBars) {
    const int32_t x = ScrollX, y = ScrollY;
    Key(37);   // left: the world moves right
    EXPECT_EQ(ScrollX, x + 50);
    EXPECT_EQ(WnGetWord(MainWindow->horizontalScrollBar, SbWordPosition), -ScrollX);
    Key(39);
    EXPECT_EQ(ScrollX, x);
    Key(40);
    EXPECT_EQ(ScrollY, y - 50);
    EXPECT_EQ(WnGetWord(MainWindow->verticalScrollBar, SbWordPosition), -ScrollY);
    Key(38);
    EXPECT_EQ(ScrollY, y);
}

// The plane and tile under the main window's centre.
int CentrePlane(int* x, int* y) {
    const Rect& c = MainWindow->clientRect;
    int plane = 0;
    ScreenToTile(c.x1 + ((c.x2 - c.x1 + 1) >> 1), (c.y2 - c.y1 + 1) >> 1, &plane, x, y);
    return plane;
}

TEST_F(KeysTest, PageKeysSwapTheRealmUnderTheCentre) {
    // Over Heaven, Page Down goes to the same tile in Hell, Page Up back;
    // the other key does nothing there.
    CentreViewOnTile(PlaneHeaven, 50, 50);
    int x = 0, y = 0;
    ASSERT_EQ(CentrePlane(&x, &y), PlaneHeaven);
    const int32_t heavenY = ScrollY;
    Key(33);
    EXPECT_EQ(ScrollY, heavenY);
    Key(34);
    int hx = 0, hy = 0;
    EXPECT_EQ(CentrePlane(&hx, &hy), PlaneHell);
    EXPECT_NEAR(hx, x, 1);   // the centre lies on a tile's top corner
    EXPECT_NEAR(hy, y, 1);
    const int32_t hellY = ScrollY;
    Key(34);
    EXPECT_EQ(ScrollY, hellY);
    Key(33);
    EXPECT_EQ(CentrePlane(&hx, &hy), PlaneHeaven);
    EXPECT_NEAR(ScrollY, heavenY, 8);
}

TEST_F(KeysTest, ThreeCharactersSelectTheSpecialTools) {
    // Which three is the key table's secret: every printable character is
    // typed, and the special tools come up once each, nothing else.
    Rec().tools.clear();
    for (int c = 33; c < 127; ++c) {
        if (c == 'Z' || c == 'z') continue;   // hides the panel
        Type(c);
    }
    std::vector<int> tools = Rec().tools;
    std::sort(tools.begin(), tools.end());
    EXPECT_EQ(tools, (std::vector<int>{250, 251, 252}));
}

}  // namespace
