// The autopilot on the started platform: glides step by step, clicks at the
// rest position, gives up at once after the player's Escape, waits that end.
#include "tests/advisors/tutorial/tutorial_fixture.h"

#include "platform/app/idle_pump.h"
#include "platform/input/mouse.h"
#include "platform/timer/timer.h"
#include "sim/year/scheduler.h"
#include "view/tools/panel_seams.h"

namespace tutorialtest {
namespace {

struct Injected {
    int kind;
    int32_t x, y;
};
std::vector<Injected> Presses;
void Watch(int kind, int32_t x, int32_t y) { Presses.push_back({kind, x, y}); }

class AutopilotTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        Presses.clear();
        Autopilot.watch = Watch;
        AutopilotEnable(1);
    }
    // The service's steps, 11 ms apart, until the glide ends.
    static std::vector<GlidePoint> Steps() {
        std::vector<GlidePoint> seen;
        for (int i = 0; i < 100 && Autopilot.Gliding != 0; ++i) {
            HlAdvance(11);
            AutopilotService();
            seen.push_back(Autopilot.GlidePos);
        }
        return seen;
    }
};

TEST_F(AutopilotTest, AGlideMovesTenPixelsPerAxisPerStepThenStraight) {
    const struct {
        GlidePoint from, to;
        std::vector<GlidePoint> steps;
    } cases[] = {
        {{100, 100}, {130, 105}, {{110, 105}, {120, 105}, {130, 105}}},
        {{130, 105}, {100, 100}, {{120, 100}, {110, 100}, {100, 100}}},
        {{50, 80}, {55, 45}, {{55, 70}, {55, 60}, {55, 50}, {55, 45}}},
        {{200, 200}, {200, 200}, {{200, 200}}},
    };
    for (const auto& c : cases) {
        CursorWarp(c.from.x, c.from.y);
        AutopilotGlideTo(c.to.x, c.to.y);
        EXPECT_EQ(Autopilot.Gliding, 1u);
        const std::vector<GlidePoint> seen = Steps();
        ASSERT_EQ(seen.size(), c.steps.size()) << c.to.x << "," << c.to.y;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].x, c.steps[i].x) << "step " << i;
            EXPECT_EQ(seen[i].y, c.steps[i].y) << "step " << i;
        }
        EXPECT_EQ(Autopilot.Gliding, 0u);
        EXPECT_EQ(Autopilot.RestPos.x, c.to.x);
        EXPECT_EQ(Autopilot.RestPos.y, c.to.y);
        int32_t x = 0, y = 0;
        MsGetPosition(&x, &y);
        EXPECT_EQ(x, c.to.x);
        EXPECT_EQ(y, c.to.y);
    }
}

TEST_F(AutopilotTest, AStepWaitsMoreThanTenMillisecondsAfterTheLast) {
    CursorWarp(100, 100);
    AutopilotGlideTo(200, 100);
    HlAdvance(11);
    AutopilotService();
    EXPECT_EQ(Autopilot.GlidePos.x, 110);
    HlAdvance(10);
    AutopilotService();
    EXPECT_EQ(Autopilot.GlidePos.x, 110) << "a step only 10 ms after the last";
    HlAdvance(1);
    AutopilotService();
    EXPECT_EQ(Autopilot.GlidePos.x, 120);
}

TEST_F(AutopilotTest, AClickAfterThePointerWasMovedAwayGlidesBackFirst) {
    CursorWarp(100, 100);
    AutopilotGlideTo(200, 150);
    AutopilotWaitGlide();
    ASSERT_EQ(Autopilot.RestPos.x, 200);
    // The player's hand on the mouse moves the pointer (no button).
    CursorWarp(20, 30);
    AutopilotClick();
    int32_t x = 0, y = 0;
    MsGetPosition(&x, &y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 150);
    ASSERT_EQ(Presses.size(), 2u);
    EXPECT_EQ(Presses[0].kind, 2);
    EXPECT_EQ(Presses[1].kind, 5);
    for (const Injected& p : Presses) {
        EXPECT_EQ(p.x, 200);
        EXPECT_EQ(p.y, 150);
    }
    // The pointer already there: no glide before the press.
    Presses.clear();
    AutopilotRightPress();
    AutopilotRightRelease();
    ASSERT_EQ(Presses.size(), 2u);
    EXPECT_EQ(Presses[0].kind, 3);
    EXPECT_EQ(Presses[1].kind, 6);
    EXPECT_EQ(Autopilot.Gliding, 0u);
}

TEST_F(AutopilotTest, AfterEscapeEveryOperationReturnsAtOnce) {
    CursorWarp(100, 100);
    AutopilotGlideTo(400, 300);
    HlAdvance(11);
    AutopilotService();
    PressEscape();
    ASSERT_EQ(Autopilot.AutopilotOn, 0u) << "Escape did not reach the autopilot";
    EXPECT_EQ(Autopilot.Gliding, 0u);
    EXPECT_EQ(InputEnabled, 1);
    PanelShell.gameSpeed = [] { return 1; };
    const std::function<void()> ops[] = {
        [] { AutopilotGlideTo(10, 10); },
        [] { AutopilotWaitGlide(); },
        [] { AutopilotClick(); },
        [] { AutopilotPress(); },
        [] { AutopilotRelease(); },
        [] { AutopilotRightPress(); },
        [] { AutopilotRightRelease(); },
        [] { AutopilotWaitSeconds(30); },
        [] { AutopilotWaitYears(5); },
        [] { AutopilotGlideToChild(ControlPanel.Panel, 9); },
        [] { AutopilotGlideToMenuItem(200); },
        [] { AutopilotGlideToTile(3, 50, 50); },
    };
    const uint32_t clock = TmGetMilliseconds();
    for (size_t i = 0; i < sizeof ops / sizeof ops[0]; ++i) {
        ops[i]();
        EXPECT_EQ(Autopilot.Gliding, 0u) << "operation " << i;
        EXPECT_TRUE(Presses.empty()) << "operation " << i;
        EXPECT_EQ(R().frames + R().steps, 0) << "operation " << i;
        EXPECT_EQ(TmGetMilliseconds(), clock) << "operation " << i;
    }
    PanelShell.gameSpeed = nullptr;
    PanelSeamsReset();
}

TEST_F(AutopilotTest, WaitingYearsWhilePausedReturnsAtOnceAndRunsTheGameOtherwise) {
    PanelShell.gameSpeed = [] { return 0; };
    Scheduler.GameYear = 10;
    AutopilotWaitYears(3);
    EXPECT_EQ(R().steps, 0);
    EXPECT_EQ(R().frames, 0);
    PanelShell.gameSpeed = [] { return 2; };
    R().onFrame = [] {
        if (R().frames % 4 == 0) ++Scheduler.GameYear;
    };
    AutopilotWaitYears(3);
    EXPECT_EQ(Scheduler.GameYear, 13u);
    EXPECT_EQ(R().steps, 12);
    EXPECT_EQ(R().frames, 12);
    PanelSeamsReset();
    Scheduler.GameYear = 0;
}

TEST_F(AutopilotTest, WaitingSecondsRunsTheGameUntilTheClockHasMoved) {
    const uint32_t start = TmGetMilliseconds();
    AutopilotWaitSeconds(2);
    EXPECT_GE(TmGetMilliseconds() - start, 2000u);
    EXPECT_LT(TmGetMilliseconds() - start, 2100u);
    EXPECT_GT(R().steps, 0);
    EXPECT_EQ(R().steps, R().frames);
    const int before = R().steps;
    AutopilotWaitSeconds(0);
    EXPECT_EQ(R().steps, before + 1) << "at least one pass";
}

// The player's idle leaving the clock alone: only the waits' own sleeps move
// it. A wait that spins never would: past kGiveUp passes the clock creeps on
// a millisecond a pass so that the wait still ends.
constexpr int kGiveUp = 5000;
int IdlePasses = 0;
void CountPass(void*) {
    if (++IdlePasses > kGiveUp) HlAdvance(1);
}

TEST_F(AutopilotTest, TheWaitsPassOnlyAsOftenAsTheirFramesAreDue) {
    const struct {
        const char* name;
        void (*wait)();
        uint32_t span;   // the wait's length at its own pace
        int due;         // the frames due meanwhile
    } cases[] = {
        // 30 steps of 10 pixels, one each 11 ms: a pass a step.
        {"a glide", [] {
             CursorWarp(100, 100);
             AutopilotGlideTo(400, 100);
             AutopilotWaitGlide();
         }, 30 * (GlideIntervalMs + 1), 30 + 2},
        // Nothing moves: a pass each SysIdleFrameMs.
        {"two seconds of a paused game", [] {
             PanelShell.gameSpeed = [] { return 0; };
             AutopilotWaitSeconds(2);
         }, 2000, 2000 / SysIdleFrameMs + 2},
    };
    for (const auto& c : cases) {
        AutopilotEnable(1);
        HlSetIdleHook(CountPass, nullptr);
        IdlePasses = 0;
        const uint32_t start = HlTime();
        c.wait();
        HlSetIdleHook(Tick, nullptr);
        const uint32_t span = HlTime() - start;
        EXPECT_LE(IdlePasses, c.due) << c.name << " over " << span << " ms";
        // At its pace: not late by more than a step.
        EXPECT_GE(span, c.span) << c.name;
        EXPECT_LE(span, c.span + GlideIntervalMs + 1) << c.name;
    }
    EXPECT_EQ(Autopilot.RestPos.x, 400);
    PanelSeamsReset();
}

TEST_F(AutopilotTest, TheTileLoopTakesEscapeAndEndsWhenTheTileNeverComesIntoView) {
    // The client area holds no point at all: no tile ever lies inside it.
    MainWindow->clientRect = {0, -1, 0, -1};
    AutopilotGlideToTile(1, 20, 20);
    EXPECT_EQ(Autopilot.AutopilotOn, 1u);
    EXPECT_EQ(Autopilot.Gliding, 0u);
    EXPECT_EQ(R().frames, int(GlideToTilePassLimit)) << "the loop is bounded";
    // Escape during the loop ends it at the next pass.
    R().frames = 0;
    R().onFrame = [] {
        if (R().frames == 2) HlChar(27);
    };
    AutopilotGlideToTile(1, 20, 20);
    EXPECT_EQ(Autopilot.AutopilotOn, 0u);
    EXPECT_LE(R().frames, 3);
    // Any plane but 1, 2 and 3: nothing.
    R().frames = 0;
    AutopilotEnable(1);
    AutopilotGlideToTile(4, 20, 20);
    EXPECT_EQ(R().frames, 0);
}

TEST_F(AutopilotTest, AGlideToAChildOrAMenuItemEndsAtItsCentre) {
    Window* b = PanelButton(9);
    ASSERT_NE(b, nullptr);
    AutopilotGlideToChild(ControlPanel.Panel, 9);
    Rect r = b->rect;
    WnToScreenRect(b->parent, &r);
    EXPECT_EQ(Autopilot.GlideTarget.x, r.x1 + (r.x2 - r.x1 + 1) / 2);
    EXPECT_EQ(Autopilot.GlideTarget.y, r.y1 + (r.y2 - r.y1 + 1) / 2);
    AutopilotWaitGlide();
    EXPECT_EQ(WnHitTest(Autopilot.RestPos.x, Autopilot.RestPos.y), b);
    // No such child, no such item: no glide.
    AutopilotGlideToChild(ControlPanel.Panel, 999);
    AutopilotGlideToMenuItem(4242);
    EXPECT_EQ(Autopilot.Gliding, 0u);
}

}  // namespace
}  // namespace tutorialtest
