// The planet disaster report on the started game, reached as the planet's
// disasters reach it (the simulation's seam): its lines, the headline and
// the animation of every type played to its end from the file, the great
// flood's missing injured line, an unchecked menu item that only clears the
// text, the close button hiding it on the press (and ending a play), a
// request while an animation plays returning at once, and the drag.
#include <cstdlib>
#include <set>
#include <string>

#include "host/headless.h"
#include "platform/fonts/font.h"
#include "platform/widgets/widget.h"
#include "shell/balloon/balloon.h"
#include "shell/seams/window_services_routines.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "tests/shell/shell_test_support.h"
#include "windows/planetview/planet_disaster.h"
#include "windows/shared/window_services.h"

namespace {

using namespace shelltest;

// What the report asked the shell to play, around the real player.
struct Plays {
    // Every animation id the report passed to the player, in call order; the tests compare it with
    // a one-element vector to show that exactly one play started.
    std::vector<uint32_t> ids;
    // The highest frameCounter the idle hook saw while PlanetDisasterFlic was open, so 28 means
    // the play reached its last frame.
    int framesSeen = 0;
    // The player that WindowServices held before SetUp swapped it out, so RecordPlay can forward
    // the call and the animation really plays.
    int (*real)(Window*, uint32_t, int32_t, int32_t) = nullptr;
    // It runs at most once per test, at the first pump that sees frame 3 or later; tests set it to
    // act in the middle of a play.
    std::function<void()> duringPlay;   // run once from the pump while an animation plays
    // This latch keeps duringPlay to a single call even though the idle hook fires on every pump.
    bool ranDuringPlay = false;
};
// This is a global because RecordPlay and DuringPlay are plain function pointers with no context
// argument; SetUp resets it to defaults for each test.
Plays Played;

// It records the id first and then forwards to the captured real player, returning that player's
// result, so real must be set before any report is made.
int RecordPlay(Window* window, uint32_t id, int32_t x, int32_t y) {
    Played.ids.push_back(id);
    return Played.real(window, id, x, y);
}

// SetUp installs this as the host's idle hook with a null argument, which is ignored; it runs on
// each pump, including the pumps of the animation's own loop.
void DuringPlay(void*) {
    // Taking the maximum means a later pump with a smaller counter cannot lower the recorded peak.
    if (PlanetDisasterFlic.open) Played.framesSeen = std::max(Played.framesSeen, int(PlanetDisasterFlic.frameCounter));
    // Waiting for frame 3 makes the callback act partway through a play that is already showing
    // frames, rather than before the first frame.
    if (!Played.ranDuringPlay && Played.duringPlay && PlanetDisasterFlic.open && PlanetDisasterFlic.frameCounter >= 3) {
        // The flag is set before the call, so a duringPlay that pumps again cannot re-enter itself
        // through this hook.
        Played.ranDuringPlay = true;
        Played.duringPlay();
    }
}

class PlanetDisasterTest : public ShellTest {
protected:
    // The order matters: the base setup starts the game, then the real player is captured, then it
    // is replaced, then the hook is installed.
    void SetUp() override {
        ShellTest::SetUp();
        Played = Plays{};
        // This read must come before the swap on the next line, or real would point at RecordPlay
        // and recurse forever.
        Played.real = WindowServices.playDisasterAnimation;
        WindowServices.playDisasterAnimation = RecordPlay;
        HlSetIdleHook(DuringPlay, nullptr);
    }
    // The hook is removed first, so no pump during the shell's teardown can call a duringPlay
    // lambda whose captured locals (the nested-request test captures by reference) are already
    // gone.
    void TearDown() override {
        HlSetIdleHook(nullptr, nullptr);
        ShellTest::TearDown();
        WindowServicesReset();
    }
    static Window* Report() { return PlanetDisasterWindow; }
    // It reads one palette index from the report's own surface, row-major with pitch bytes per
    // row; callers must keep x and y inside that surface.
    static uint8_t At(int x, int y) { return Report()->surface->pixels[size_t(y) * Report()->surface->pitch + size_t(x)]; }
    // Returns how many pixels in the w-by-h box at (x, y) equal colour; a 10-by-2 box that matches
    // everywhere gives 20.
    static int Count(int x, int y, int w, int h, uint8_t colour) {
        int n = 0;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) n += At(i, j) == colour;
        }
        return n;
    }
    // These two helpers limit the count to the report's text rectangle or its animation rectangle.
    static int TextArea(uint8_t colour) {
        return Count(DisasterTextX, DisasterTextY, DisasterTextWidth, DisasterTextHeight, colour);
    }
    static int AnimationArea(uint8_t colour) {
        return Count(DisasterAnimationX, DisasterAnimationY, DisasterAnimationWidth, DisasterAnimationHeight, colour);
    }
};

TEST_F(PlanetDisasterTest, TheLinesCountTheDeadAndDrawTheInjured) {
    char killed[96], injured[96];
    // 96 is the capacity given for both output lines; with 0 dead the count still prints as "0".
    PlanetDisasterLines(DisasterPlague, 0, killed, injured, 96);
    EXPECT_STREQ(killed, "0  EMBOs Killed");
    EXPECT_STREQ(injured, "0  Injured");
    // 1,234,567 comes back grouped in threes with commas.
    PlanetDisasterLines(DisasterWar, 1234567, killed, injured, 96);
    EXPECT_STREQ(killed, "1,234,567  EMBOs Killed");
    // The great flood replaces the number with fixed words and leaves the injured line empty,
    // whatever count is passed.
    PlanetDisasterLines(DisasterGreatFlood, 5000, killed, injured, 96);
    EXPECT_STREQ(killed, "All but a handful of EMBOs Killed");
    EXPECT_STREQ(injured, "");
    // The injured count is drawn at random, so 50 calls are collected to check both its bounds and
    // that it varies.
    std::set<long> seen;
    for (int i = 0; i < 50; ++i) {
        PlanetDisasterLines(DisasterFlood, 1000, killed, injured, 96);
        std::string digits;
        // The loop copies characters up to the first space and drops the commas, so "1,234
        // Injured" gives "1234"; it relies on the line containing a space.
        for (const char* c = injured; *c != ' '; ++c) {
            if (*c != ',') digits += *c;
        }
        const long n = std::atol(digits.c_str());
        // With 1,000 killed, every injured count must fall between 500 and 2,000.
        EXPECT_GE(n, 500);
        EXPECT_LE(n, 2000);
        seen.insert(n);
    }
    // More than 5 distinct values out of 50 rules out a constant injured count.
    EXPECT_GT(seen.size(), 5u);
    // Numbers beyond the generator's range are held to it.
    PlanetDisasterLines(DisasterWar, 4000000000u, killed, injured, 96);
    // The killed line prints all four comma groups of the unsigned value.
    EXPECT_STREQ(killed, "4,000,000,000  EMBOs Killed");
}

TEST_F(PlanetDisasterTest, EachDisasterShowsItsHeadlineAndPlaysItsAnimation) {
    // The game start has already made the report, but it stays hidden until the first report.
    ASSERT_NE(Report(), nullptr);
    EXPECT_STREQ(WnGetTextBuffer(Report()), "Disaster Strikes the Planet!");
    EXPECT_FALSE(WnIsVisible(Report()));
    // Each row gives a type, its headline and the resource id of its animation; type 100 is the
    // great flood, which reuses the flood's 5200.
    const struct {
        int type;
        const char* headline;
        uint32_t animation;
    } table[] = {
        {0, "FLOOD STRIKES!", 5200},
        {1, "ASTEROID IMPACTS!", 5201},
        {2, "PLAGUE STRIKES!", 5202},
        {3, "TRIBAL CONFLICT!", 5203},
        {4, "EMPIRE SEEKS EXPANSION!", 5204},
        {5, "PONTIFF CALLS FOR A CRUSADE!", 5205},
        {6, "WAR BREAKS OUT!", 5206},
        {7, "NUCLEAR HOLOCAUST!", 5207},
        {8, "SENATE APPROVES WAR RESOLUTION!", 5208},
        {9, "GRAVITY GOES BONKERS!", 5209},
        {100, "It's the mother of all floods!", 5200},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.type);
        EXPECT_STREQ(PlanetDisasterHeadline(row.type), row.headline);
        // Both are reset so that each row is judged only by its own play.
        Played.ids.clear();
        Played.framesSeen = 0;
        // The report returns only after the play ends, so at least 28 frames at 90 apart, that is
        // 2,520, must pass on the headless clock.
        const uint32_t start = HlTime();
        SimPlanetDisaster.report(row.type, 0);
        EXPECT_EQ(Played.ids, std::vector<uint32_t>{row.animation});
        EXPECT_TRUE(WnIsVisible(Report()));
        EXPECT_EQ(Played.framesSeen, 28) << "every frame";
        EXPECT_GE(HlTime() - start, 28u * 90u) << "at the animation's pace";
        // Both the open flag and playing() must be back at 0, or the next row could not start its
        // own play.
        EXPECT_EQ(PlanetDisasterFlic.open, 0);
        EXPECT_EQ(SimPlanetDisaster.playing(), 0);
        // Fewer than a quarter of the 320 x 200 box, that is fewer than 16,000 pixels, may still
        // be colour 19; the rest is the last frame, left on screen.
        EXPECT_LT(AnimationArea(19), 320 * 200 / 4) << "the animation's last frame shows";
        EXPECT_GT(TextArea(26), 30) << "the headline";
        EXPECT_GT(TextArea(19), 30) << "the killed line";
    }
    // Unknown types report nothing to play.
    EXPECT_EQ(PlanetDisasterHeadline(42), nullptr);
    EXPECT_EQ(PlanetDisasterAnimation(-1), 0u);
}

TEST_F(PlanetDisasterTest, TheGreatFloodHasNoInjuredLine) {
    // h is the height of font 500; the injured line's top is taken h + 2 below 272 - 2h, so with h
    // = 10 it is 264.
    const int h = FtHeight(500);
    const int injuredY = 272 - 2 * h + h + 2;
    SimPlanetDisaster.report(DisasterFlood, 10);
    EXPECT_GT(Count(DisasterTextX, injuredY, DisasterTextWidth, h, 19), 10) << "a flood has its injured line";
    // The flood has just drawn an injured line at that row, so zero ink afterwards shows the text
    // box is erased before drawing, not just drawn over.
    SimPlanetDisaster.report(DisasterGreatFlood, 10);
    EXPECT_EQ(Played.ids.back(), 5200u);
    EXPECT_EQ(Count(DisasterTextX, injuredY, DisasterTextWidth, h, 19), 0);
}

TEST_F(PlanetDisasterTest, WithoutTheCheckMarkAReportOnlyClearsTheText) {
    // One Command on the item leaves it unchecked, as the assert confirms.
    Command(PlanetDisasterMenuItem);
    ASSERT_FALSE(MenuChecked(PlanetDisasterMenuItem));
    // The panel colour is sampled at the text box's corner before anything is painted over it.
    const uint8_t panel = At(DisasterTextX, DisasterTextY);
    // This paints 100 pixels of row 230 in colour 66, so the check below can tell whether the
    // report cleared the box.
    for (int x = DisasterTextX; x < DisasterTextX + 100; ++x) Report()->surface->pixels[size_t(230) * Report()->surface->pitch + size_t(x)] = 66;
    SimPlanetDisaster.report(DisasterWar, 999);
    // Every pixel of the text box is the panel colour again: the scribble was cleared and no new
    // text was drawn.
    EXPECT_EQ(TextArea(panel), DisasterTextWidth * DisasterTextHeight);
    EXPECT_FALSE(WnIsVisible(Report()));
    EXPECT_TRUE(Played.ids.empty());
}

TEST_F(PlanetDisasterTest, TheCloseButtonHidesItOnThePressAndEndsThePlay) {
    SimPlanetDisaster.report(DisasterAsteroid, 5);
    ASSERT_TRUE(WnIsVisible(Report()));
    // The close button is found by id among the report's children and must also be the child
    // registered as the window's closeButton.
    Window* close = WnFindById(Report()->firstChild, PlanetDisasterCloseButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(Report()->closeButton, close);
    // The last argument of 1 is the press; no release is sent, yet the report must already be
    // hidden.
    WnSendMessage(Report(), close, MsgButtonPressed, PlanetDisasterCloseButton, 1);
    EXPECT_FALSE(WnIsVisible(Report())) << "hidden on the press, before the release";
    // Pressed while its animation plays: the play ends after that frame.
    Played.framesSeen = 0;
    // The press is posted, not sent, so it is queued and handled by a pump inside the play; the
    // play must notice it between frames.
    Played.duringPlay = [close] { WnPostEvent(Report(), close, MsgButtonPressed, PlanetDisasterCloseButton, 1); };
    SimPlanetDisaster.report(DisasterWar, 5);
    EXPECT_TRUE(Played.ranDuringPlay);
    // The play stops well short of its 28 frames, and the animation is closed even though it was
    // cut short.
    EXPECT_LT(Played.framesSeen, 10);
    EXPECT_FALSE(WnIsVisible(Report()));
    EXPECT_EQ(PlanetDisasterFlic.open, 0);
}

TEST_F(PlanetDisasterTest, ARequestWhileAnAnimationPlaysReturnsAtOnce) {
    // These start values can never be the results being tested, so a nested call that never ran
    // fails both checks.
    int nestedPlaying = -1;
    uint32_t nestedTook = 1;
    Played.duringPlay = [&] {
        const uint32_t before = HlTime();
        // This nested report arrives while War's animation is at frame 3 or later.
        SimPlanetDisaster.report(DisasterPlague, 77);
        // Zero elapsed time means the second request neither played nor waited for the first play
        // to end.
        nestedTook = HlTime() - before;
        nestedPlaying = SimPlanetDisaster.playing();
    };
    SimPlanetDisaster.report(DisasterWar, 5);
    EXPECT_TRUE(Played.ranDuringPlay);
    EXPECT_EQ(nestedPlaying, 1) << "the first animation still plays";
    EXPECT_EQ(nestedTook, 0u) << "the second request did not wait";
    // Only War's 5206 was asked for; Plague's animation was never requested.
    EXPECT_EQ(Played.ids, std::vector<uint32_t>{5206}) << "no second play started";
    EXPECT_EQ(Played.framesSeen, 28) << "the first played to its end";
}

TEST_F(PlanetDisasterTest, DraggingHoldsTheGameAndAClosedReportIsKept) {
    // The report is shown directly, because a drag needs no disaster.
    WnShow(Report(), 1);
    const Rect before = Report()->rect;
    // A press at (50, 6) starts a drag: it sets ModalBusy to hold the game and gives the capture
    // to the report.
    WnSendMessage(Report(), Report(), MsgLButtonDown, 50, 6);
    EXPECT_EQ(ModalBusy, 1);
    EXPECT_EQ(WnGetCapture(), Report());
    // Moving from (50, 6) to (45, 16) is a step of -5, +10, and the window's corner moves by the
    // same amount.
    WnSendMessage(Report(), Report(), MsgMouseMove, 45, 16);
    EXPECT_EQ(Report()->rect.x1, before.x1 - 5);
    EXPECT_EQ(Report()->rect.y1, before.y1 + 10);
    // The release must end both the hold and the capture.
    WnSendMessage(Report(), Report(), MsgLButtonUp, 45, 16);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_EQ(WnGetCapture(), nullptr);
    WnSendMessage(Report(), Report(), MsgLButtonDown, 50, 6);
    // A lost capture, with no release, must also clear ModalBusy; otherwise the game would stay
    // held.
    WnSendMessage(Report(), Report(), MsgCaptureLost, 0, 0);
    EXPECT_EQ(ModalBusy, 0) << "a lost capture ends the drag";
    // A close message hides it and keeps it for the next report.
    Window* kept = Report();
    // A close only hides the report: the pointer stays the same, and the next report shows that
    // same window again.
    WnSendMessage(Report(), Report(), MsgClose, 0, 0);
    EXPECT_FALSE(WnIsVisible(kept));
    EXPECT_EQ(Report(), kept);
    SimPlanetDisaster.report(DisasterGravity, 1);
    EXPECT_TRUE(WnIsVisible(kept));
    // Loading a planet hides it.
    SimWindows.hidePlanetDisasterReport();
    EXPECT_FALSE(WnIsVisible(kept));
}

// A second press while the report is dragged (its release lost) takes the
// capture it already holds: the drag goes on, and the release still gives
// the capture back instead of leaving every press to the report.
TEST_F(PlanetDisasterTest, ASecondPressKeepsTheDragAndTheReleaseFreesTheCapture) {
    WnShow(Report(), 1);
    const Rect before = Report()->rect;
    // The second press at (60, 8) comes with no release in between.
    WnSendMessage(Report(), Report(), MsgLButtonDown, 50, 6);
    WnSendMessage(Report(), Report(), MsgLButtonDown, 60, 8);
    EXPECT_EQ(ModalBusy, 1);
    // The move to (70, 9) shifts the window by +10, +1, measured from the second press; measured
    // from the first press it would be +20, +3.
    WnSendMessage(Report(), Report(), MsgMouseMove, 70, 9);
    EXPECT_EQ(Report()->rect.x1, before.x1 + 10);
    EXPECT_EQ(Report()->rect.y1, before.y1 + 1);
    // One release after two presses is enough to clear the hold and free the capture.
    WnSendMessage(Report(), Report(), MsgLButtonUp, 70, 9);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_EQ(WnGetCapture(), nullptr);
}

TEST_F(PlanetDisasterTest, ItsButtonsHaveTheirHelpAtTheirPlace) {
    WnShow(Report(), 1);
    Window* close = WnFindById(Report()->firstChild, PlanetDisasterCloseButton);
    ASSERT_NE(close, nullptr);
    // A right click on the close button asks for its help balloon.
    WnSendMessage(Report(), close, MsgButtonRightClick, PlanetDisasterCloseButton, 0);
    ASSERT_TRUE(WnIsVisible(Balloon.window));
    // Near the button on the screen, not at the main window's corner.
    int32_t x = 0, y = 0;
    // This converts the close button's origin into screen coordinates.
    WnToScreenPoint(close, &x, &y);
    // The balloon's left edge and bottom edge must each lie within 60 pixels of the button's
    // origin.
    EXPECT_LT(std::abs(Balloon.placed.x1 - x), 60);
    EXPECT_LT(std::abs(Balloon.placed.y2 - y), 60);
    // Because the button is more than 100 pixels in, a balloon placed at the main window's corner
    // could not pass the nearness checks.
    EXPECT_GT(x, 100) << "the report stands away from the main window's corner";
    // A right-button release is sent to the balloon window before the test ends.
    WnSendMessage(Balloon.window, Balloon.window, MsgRButtonUp, 0, 0);
}

}  // namespace
