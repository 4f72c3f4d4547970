// The frame update in the started game: the 125 ms tick on the virtual
// clock (the music poll goes on while something modal runs, the animations
// and the Planetview's rotation do not; no catching up), the edge
// auto-scroll at fast and slow frames, and the busy cursor.
#include "platform/input/mouse.h"
#include "shell/seams/shell_routines.h"
#include "sim/world/world_model.h"
#include "tests/shell/shell_test_support.h"
#include "view/camera.h"

namespace {

using namespace shelltest;

class FrameTickTest : public ShellTest {
protected:
    // One frame at the given time.
    static void FrameAt(uint32_t ms) {
        HlSetTime(ms);
        FrameUpdate();
    }
};

TEST_F(FrameTickTest, TheTickDoesNotCatchUpAndCountsTheMusicDown) {
    FrameClockState.lastTick = 10000;
    MusicCountdown = 3;
    FrameAt(10125);   // not past 125 ms
    EXPECT_EQ(MusicCountdown, 3);
    FrameAt(10126);
    EXPECT_EQ(MusicCountdown, 2);
    FrameAt(11000);   // a long frame is one tick, not seven
    EXPECT_EQ(MusicCountdown, 1);
    EXPECT_EQ(FrameClockState.lastTick, 11000u);
    FrameAt(11100);
    EXPECT_EQ(MusicCountdown, 1);   // the next comes 125 ms after this frame
}

TEST_F(FrameTickTest, BusyHoldsTheAnimationsAndRotationButNotTheMusicPoll) {
    FrameClockState.lastTick = 20000;
    MusicCountdown = 0;
    ModalBusy = 1;
    uint32_t t = 20000;
    for (int i = 0; i < 16; ++i) FrameAt(t += 130);
    EXPECT_EQ(MusicCountdown, -16);
    EXPECT_EQ(Rec().musicPolls, (std::vector<int>{-8, -16}));   // every 8 ticks once negative
    EXPECT_EQ(Rec().rotateTicks, 0);
    ModalBusy = 0;
    for (int i = 0; i < 3; ++i) FrameAt(t += 130);
    EXPECT_EQ(Rec().rotateTicks, 3);
    EXPECT_EQ(Rec().musicPolls.size(), 2u);
}

// The pointer at the screen's left edge with "&Auto Scroll" checked: the
// view moves right by the steps of each frame.
std::vector<int32_t> EdgeSteps(uint32_t frameMs, int frames) {
    HlMouseMove(1, 200);
    PumpMessages();
    std::vector<int32_t> steps;
    uint32_t t = 50000;
    for (int i = 0; i < frames; ++i) {
        const int32_t before = ScrollX;
        HlSetTime(t += frameMs);
        FrameUpdate();
        steps.push_back(ScrollX - before);
    }
    return steps;
}

TEST_F(FrameTickTest, EdgeScrollStepsGrowOnlyWhenFramesAreSlowerThanTheStep) {
    CentreViewOnTile(PlaneHeaven, 50, 50);
    FrameUpdate();
    // Unchecked: nothing.
    EXPECT_EQ(EdgeSteps(30, 4), (std::vector<int32_t>{0, 0, 0, 0}));
    Command(CmdAutoScroll);
    ASSERT_TRUE(MenuChecked(CmdAutoScroll));
    // Every 30 ms: 1 px (100 ms counted on the first frame), then a step of
    // 0 ends the scroll, and it starts over.
    EXPECT_EQ(EdgeSteps(30, 6), (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
    FrameClockState.edgeStepX = FrameClockState.edgeStepY = 0;
    // Every 80 ms: 1, then the time since the start divided by 52.
    EXPECT_EQ(EdgeSteps(80, 5), (std::vector<int32_t>{1, 1, 3, 4, 6}));
    EXPECT_EQ(WnGetWord(MainWindow->horizontalScrollBar, 16), -ScrollX);
    // Away from the edges the scroll ends.
    HlMouseMove(300, 200);
    PumpMessages();
    const int32_t x = ScrollX;
    FrameUpdate();
    EXPECT_EQ(ScrollX, x);
    EXPECT_EQ(FrameClockState.edgeStepX, 0);
    // While the lessons' autopilot holds the input, its pointer resting at
    // an edge scrolls nothing (it would move the map under its next glide).
    InputEnabled = 0;
    EXPECT_EQ(EdgeSteps(80, 5), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    InputEnabled = 1;
}

TEST_F(FrameTickTest, TheBusyCursorShownTwiceGivesTheArrowBack) {
    CursorSet(GameCursors.tools[5]);
    SetBusyCursor(1);
    EXPECT_EQ(CursorGet(), GameCursors.busy);
    SetBusyCursor(0);
    EXPECT_EQ(CursorGet(), GameCursors.tools[5]);   // once: the cursor before
    SetBusyCursor(1);
    SetBusyCursor(1);
    SetBusyCursor(0);
    EXPECT_EQ(CursorGet(), GameCursors.arrow);      // twice: it remembered itself
    EXPECT_NE(GameCursors.arrow, 0);
    EXPECT_NE(GameCursors.busy, GameCursors.arrow);
}

}  // namespace
