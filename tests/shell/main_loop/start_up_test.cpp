// The game main's start-up: what stands when the loop may run (the main
// window with its procedure, title, menu bar and scroll bars, the table of
// windows, the view's start state and scroll ranges, the tools chosen), and
// a tile set that does not load ending the start-up with everything freed.
#include <cstring>
#include <string>

#include "platform/widgets/scroll_bar.h"
#include "shell/about/about_box.h"
#include "shell/balloon/balloon.h"
#include "shell/loading/loading_screen.h"
#include "tests/shell/shell_test_support.h"
#include "view/camera.h"
#include "view/tile_set_loading.h"
#include "windows/graphview/graphview.h"
#include "windows/mapview/macromanager.h"
#include "windows/mapview/mapview.h"
#include "windows/microview/microview.h"
#include "windows/soulview/soulview.h"
#include "windows/planetview/planet_disaster.h"
#include "view/tile_sets.h"

namespace {

using namespace shelltest;

class StartUpTest : public ShellTest {};

TEST_F(StartUpTest, TheGameStandsReadyForItsLoop) {
    EXPECT_EQ(GameRunning, 1u);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_EQ(ViewDirty, 0);
    EXPECT_EQ(GameSpeed, 0);
    EXPECT_EQ(Difficulty, DifficultyEasy);
    EXPECT_EQ(GameViewActive, 1);   // no front end yet: as if a file had been named
    ASSERT_NE(MainWindow, nullptr);
    EXPECT_EQ(MainWindow->procedure, &MainWindowProc);
    EXPECT_STREQ(WnGetTextBuffer(MainWindow), "Vantrel");
    EXPECT_EQ(MainWindow->flags & 0x470000u, 0x470000u);
    EXPECT_TRUE(WnIsVisible(MainWindow));
    EXPECT_EQ(FocusWindow, MainWindow);
    EXPECT_TRUE(WnIsVisible(MainWindow->bar));
    EXPECT_TRUE(WnIsVisible(MainWindow->horizontalScrollBar));
    EXPECT_TRUE(WnIsVisible(MainWindow->verticalScrollBar));
    EXPECT_FALSE(WnIsVisible(Balloon.window));
    EXPECT_EQ(Loading.window, nullptr);
    // The table of windows: the Graphview in row 0, the Microview in 1, the
    // Soulview in 3, the Mapview in 7, the balloon in row 8, the Macromanager
    // in 10, the About box in 12 and the planet disaster report in 13, all
    // hidden; nothing else made yet.
    ASSERT_NE(AboutBox.window, nullptr);
    ASSERT_NE(PlanetDisasterWindow, nullptr);
    EXPECT_FALSE(WnIsVisible(AboutBox.window));
    EXPECT_FALSE(WnIsVisible(PlanetDisasterWindow));
    ASSERT_NE(Graphview.window, nullptr);
    EXPECT_FALSE(WnIsVisible(Graphview.window));
    ASSERT_NE(Mapview.window, nullptr);
    EXPECT_FALSE(WnIsVisible(Mapview.window));
    ASSERT_NE(Macromanager.window, nullptr);
    EXPECT_FALSE(WnIsVisible(Macromanager.window));
    ASSERT_NE(Microview.window, nullptr);
    EXPECT_FALSE(WnIsVisible(Microview.window));
    ASSERT_NE(Soulview.window, nullptr);
    EXPECT_FALSE(WnIsVisible(Soulview.window));
    for (int i = 0; i < WindowTableSize; ++i) {
        Window* made = i == GwBalloon ? Balloon.window : nullptr;
        if (i == GwAbout) made = AboutBox.window;
        if (i == GwDisaster) made = PlanetDisasterWindow;
        if (i == GwGraphview) made = Graphview.window;
        if (i == GwMapview) made = Mapview.window;
        if (i == GwMacromanager) made = Macromanager.window;
        if (i == GwMicroview) made = Microview.window;
        if (i == GwSoulview) made = Soulview.window;
        EXPECT_EQ(WindowTable[i].window, made) << i;
        EXPECT_EQ(WindowTable[i].flags, 0u) << i;
    }
    // The tools: none, then the Microview's, whose cursor the view wants.
    EXPECT_EQ(Rec().tools, (std::vector<int>{0, 21}));
    EXPECT_NE(WantedCursor, 0);
    EXPECT_EQ(WantedCursor, GameCursors.tools[21]);
    // The view: north, a quarter of full size, Heaven's corner tile centred.
    EXPECT_EQ(MainView.zoomShift, 2u);
    EXPECT_EQ(MainView.magnify, 0u);
    EXPECT_EQ(MainView.xSign, 1);
    EXPECT_EQ(MainView.ySign, 1);
    EXPECT_EQ(MainView.redrawActorX, -1);
    EXPECT_EQ(MainView.dragPlane, DragPlaneNone);
    EXPECT_EQ(MainDrag.startX, -1);
    // The scroll ranges of the world's extent, from the window's edges.
    int32_t w = 0, h = 0;
    GetWorldExtent(&w, &h);
    const int m = 200 >> 2;
    EXPECT_EQ(WnGetWord(MainWindow->horizontalScrollBar, SbWordMinimum), -200);
    EXPECT_EQ(WnGetWord(MainWindow->horizontalScrollBar, SbWordMaximum), w - 639 + 201);
    EXPECT_EQ(WnGetWord(MainWindow->verticalScrollBar, SbWordMinimum), -m);
    EXPECT_EQ(WnGetWord(MainWindow->verticalScrollBar, SbWordMaximum), h - 479 + m + 1);
    EXPECT_EQ(WnGetWord(MainWindow->horizontalScrollBar, SbWordPosition), -ScrollX);
    EXPECT_EQ(WnGetWord(MainWindow->verticalScrollBar, SbWordPosition), -ScrollY);
    // One new world, made by the world tables' start-up.
    EXPECT_EQ(Rec().newWorlds, 1);
}

TEST_F(StartUpTest, TheRedrawMessageRepaintsTheWholeView) {
    Surface* s = MainWindow->surface;
    const Rect& c = MainWindow->clientRect;
    for (int y = c.y1; y <= c.y2; ++y) std::memset(s->pixels + size_t(y) * size_t(s->pitch) + c.x1, 7, size_t(c.x2 - c.x1 + 1));
    WnSendMessage(MainWindow, MainWindow, MsgRedrawMainView, 0, 0);
    int sevens = 0;
    for (int y = c.y1; y <= c.y2; ++y) {
        for (int x = c.x1; x <= c.x2; ++x) sevens += s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)] == 7;
    }
    EXPECT_EQ(sevens, 0);
}

struct BrokenStart : ShellTest {
    void SetUp() override {}   // started by the test itself
    void TearDown() override {
        SysShutdown();
        ShellSeamsReset();
        SimReset();
        ViewSeamsReset();
        HeadlessTest::TearDown();
    }
};

TEST_F(BrokenStart, ATileSetThatDoesNotLoadFreesThemAllAndFails) {
    HeadlessTest::SetUp();
    // The local resource file shadows tile set 2 (resource 3) with bytes
    // that are no tile set.
    ASSERT_TRUE(StartPlatform(ResourceFileBytes({{3, std::string("not a tile set at all")}})));
    InstallRecorders();
    HlScriptBox(HostAnswerOk);   // the box that says which set failed
    EXPECT_EQ(GameStartUp(), -1);
    ASSERT_EQ(HlBoxCount(), 1);
    EXPECT_NE(std::string(HlBox(0).text).find("Tile set resource 3"), std::string::npos) << HlBox(0).text;
    for (int slot = 0; slot < TileSetSlotCount; ++slot) EXPECT_EQ(TileSetSlots[slot].block, nullptr) << slot;
    EXPECT_EQ(TileSetLoadProgress, nullptr);
    EXPECT_EQ(GameRunning, 0u);
    EXPECT_EQ(Rec().newWorlds, 0);   // nothing after the tile sets ran
    // What the start-up held went back: windows, bitmaps, cursors.
    EXPECT_EQ(MainWindow, nullptr);
    EXPECT_EQ(Loading.window, nullptr);
    EXPECT_EQ(Loading.bitmap, nullptr);
    EXPECT_EQ(Balloon.body, nullptr);
    EXPECT_EQ(GameCursors.arrow, 0);
}

}  // namespace
