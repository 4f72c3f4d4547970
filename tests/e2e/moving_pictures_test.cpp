// The About box and the planet disaster report in the real game on the
// headless host: the player opens the About box from the File menu by keys
// and watches its credits roll and its first pictures dissolve, closes it
// with its close button; then a planet disaster strikes as the planet's
// code reports it (its sound, then the report through the simulation's
// seam), the report opens and plays its animation to the end, the player
// closes it and quits. Frames are written as PNG pictures to
// moving-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/display/display.h"
#include "platform/menus/menu.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "shell/about/about_box.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "shell/seams/window_services_routines.h"
#include "sim/seams/seams.h"
#include "tests/e2e/e2e_support.h"
#include "tests/planet_strike.h"
#include "view/map_view.h"
#include "windows/planetview/planet_disaster.h"

namespace {

// Drives the real game with a scripted player whose steps are lambdas: a step returning false is
// tried again later, and one returning true hands over to the next, so waiting steps simply return
// false until their condition holds. Each step records what it sees into the global Seen, and
// pictures of the screen are taken along the way. The test resets Seen and both seam sets, runs
// the game trapped, resets the seams again so the replaced sound routine does not outlive the run,
// and then checks everything recorded.
const char* const kPictures = "moving-pictures";

struct Watched {
    // checkAfterClose starts true, so the final EXPECT_FALSE passes only if the close step really
    // read the menu item as unchecked.
    bool aboutOpened = false, aboutClosed = false, checkAfterClose = true;
    int creditsText = 0, pictureShown = 0;
    uint32_t rollStart = 0;
    std::vector<uint32_t> picturesStarted;
    std::vector<uint32_t> sounds;
    int disasterFramesSeen = 0;
    bool reportShown = false, reportClosed = false;
    int reportHeadline = 0, animationArea = 0;
    int pictures = 0;
};
Watched Seen;

void Picture(const std::string& name) {
    // Counts only pictures that were actually written; the script takes eight, and the test wants
    // at least eight, so every write must succeed.
    if (WriteScreenPicture(kPictures, name)) ++Seen.pictures;
}

Rect OnScreen(Window* w, Rect r) {
    WnToScreenRect(w, &r);
    return r;
}

void ClickOn(Window* w) {
    // The whole window in its own coordinates; the click goes to its centre with button 1. For
    // example, a 60 by 20 window placed at screen (100,50) maps to 100..159 by 50..69 and is
    // clicked at (129,59).
    Rect r = {0, WnWidth(w) - 1, 0, WnHeight(w) - 1};
    r = OnScreen(w, r);
    HlClick(1, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}

Window* Planet = nullptr;

// Replaces the simulation's sound routine and ignores its second argument; the test expects
// exactly one sound, id 65576.
void RecordSound(uint32_t id, int) { Seen.sounds.push_back(id); }

struct Script : ScriptedPlayer {};

std::vector<std::function<bool()>> Steps() {
    const auto press = PressStep;
    const auto type = TypeStep;
    // The timer starts on the step's first call, not when the step is built, so each delay counts
    // from the end of the previous step: 1.5 s, then 1.5+4 = 5.5 s, then 5.5+18 = 23.5 s, matching
    // the picture names. Unsigned subtraction keeps the comparison right across a clock wrap.
    auto after = [](uint32_t ms, std::function<void()> then) {
        return [ms, then, start = uint32_t(0), started = false]() mutable {
            if (!started) {
                start = HlTime();
                started = true;
            }
            if (HlTime() - start < ms) return false;
            then();
            return true;
        };
    };
    return {
        [] { return GameRunning != 0; },
        // The control panel stays above ordinary windows: the player puts it
        // away (Window, Remote Control) so it covers neither box.
        [] {
            SendMenuCommand(CmdRemoteControl);
            return true;
        },
        // File, then the version item by its letter.
        press(18),
        type("fv"),
        [] {
            // Waits until the box exists and is visible, then notes whether the menu item is
            // checked and when the roll began.
            Window* box = AboutBox.window;
            if (box == nullptr || !WnIsVisible(box)) return false;
            Seen.aboutOpened = MenuChecked(CmdVersion) != 0;
            Seen.rollStart = HlTime();
            Picture("about-opened");
            return true;
        },
        after(1500, [] {
            Picture("about-1.5s");
            // The first picture playing at 1.5 s must be 30000 for the test to pass.
            if (AboutBox.currentPicture) Seen.picturesStarted.push_back(AboutBox.currentPicture);
        }),
        after(4000, [] {
            Picture("about-5.5s");
            const Rect area = OnScreen(AboutBox.window, CreditsAreaOf(WnWidth(AboutBox.window), WnHeight(AboutBox.window)));
            const std::vector<uint8_t> screen = ScreenFrame();
            // Pixels of colours 14 and 26 inside the credits area stand for rolled text; the test
            // wants more than 200 of them.
            Seen.creditsText = CountColour(screen, area, 14) + CountColour(screen, area, 26);
            const Rect picture = OnScreen(AboutBox.window, Rect{CreditsPictureX, CreditsPictureX + 319, CreditsPictureY,
                                                                CreditsPictureY + 199});
            Seen.pictureShown = picture.x2 - picture.x1 + 1 - 0;
            // The 320 by 200 picture area minus its background-coloured pixels gives how much the
            // dissolve has drawn; the test wants more than half, over 32000.
            Seen.pictureShown = (picture.x2 - picture.x1 + 1) * (picture.y2 - picture.y1 + 1) -
                                CountColour(screen, picture, CreditsBackground);
        }),
        after(18000, [] {
            Picture("about-23.5s");
            // Falls back to lastPicture when no picture is playing at that moment, so a gap
            // between pictures still records which one came last.
            if (AboutBox.currentPicture) Seen.picturesStarted.push_back(AboutBox.currentPicture);
            else Seen.picturesStarted.push_back(AboutBox.lastPicture);
        }),
        // The close button, by the mouse.
        [] {
            ClickOn(WnFindById(AboutBox.window->firstChild, AboutCloseButton));
            return true;
        },
        [] {
            if (WnIsVisible(AboutBox.window)) return false;
            Seen.aboutClosed = true;
            Seen.checkAfterClose = MenuChecked(CmdVersion) != 0;
            Picture("about-closed");
            return true;
        },
        // A planet disaster strikes.
        [] {
            Rect r = {0, 0, 0, 0};
            // A zero-sized window with no surface serves only as the target of the strike event
            // for PlanetStrikeProc. The sound hook is installed before the event is posted so that
            // the strike's sound is caught. The window is destroyed once the report closes.
            Planet = WnCreate(MainWindow, &r, PlanetStrikeProc, WfNoSurface, 0);
            SimAudio.playSound = RecordSound;
            WnPostEvent(Planet, Planet, MsgPlanetStrike, DisasterNuclearHolocaust, 1234567);
            return true;
        },
        [] {
            // Waits for the report's animation to open and reach frame 6.
            if (!PlanetDisasterFlic.open || PlanetDisasterFlic.frameCounter < 6) return false;
            Seen.reportShown = WnIsVisible(PlanetDisasterWindow) != 0;
            Picture("disaster-frame-6");
            return true;
        },
        [] {
            // Also passes if the animation has already closed, so a run that ends before frame 16
            // does not stall the script.
            if (PlanetDisasterFlic.open && PlanetDisasterFlic.frameCounter < 16) return false;
            Picture("disaster-frame-16");
            return true;
        },
        [] {
            if (PlanetDisasterFlic.open) {
                // Keeps the highest frame counter seen while the animation is open; the test
                // expects 28.
                Seen.disasterFramesSeen = std::max(Seen.disasterFramesSeen, int(PlanetDisasterFlic.frameCounter));
                return false;
            }
            Picture("disaster-end");
            const std::vector<uint8_t> screen = ScreenFrame();
            const Rect text = OnScreen(PlanetDisasterWindow, Rect{DisasterTextX, DisasterTextX + DisasterTextWidth - 1,
                                                                  DisasterTextY, DisasterTextY + DisasterTextHeight - 1});
            Seen.reportHeadline = CountColour(screen, text, 26);
            const Rect animation = OnScreen(PlanetDisasterWindow, Rect{DisasterAnimationX, DisasterAnimationX + 319,
                                                                       DisasterAnimationY, DisasterAnimationY + 199});
            // Non-background pixels of the animation area; the test wants more than half of them.
            Seen.animationArea = 320 * 200 - CountColour(screen, animation, 19);
            ClickOn(WnFindById(PlanetDisasterWindow->firstChild, PlanetDisasterCloseButton));
            return true;
        },
        [] {
            if (WnIsVisible(PlanetDisasterWindow)) return false;
            Seen.reportClosed = true;
            WnDestroy(Planet);
            // Asks the game to close; the next step keeps calling ConfirmQuit until it returns
            // true.
            HlClose();
            return true;
        },
        [] { return ConfirmQuit(); },
    };
}

TEST(MovingPicturesTest, TheAboutBoxRollsItsCreditsAndAPlanetDisasterPlaysItsReport) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Seen = Watched{};
    ShellSeamsReset();
    SimSeamsReset();
    Script script;
    script.steps = Steps();
    // PlayScriptStep works through the script while the game runs; run.exited being 0 means the
    // game did not end through HostExit.
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &script);
    ShellSeamsReset();
    SimSeamsReset();

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    // Every step must have finished; otherwise the message names the step that kept returning
    // false.
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_TRUE(Seen.aboutOpened) << "opened from the menu, its item checked";
    EXPECT_GT(Seen.creditsText, 200) << "lines of the roll on the screen";
    EXPECT_GT(Seen.pictureShown, 320 * 200 / 2) << "the first picture dissolved in";
    ASSERT_EQ(Seen.picturesStarted.size(), 2u);
    EXPECT_EQ(Seen.picturesStarted[0], 30000u);
    EXPECT_NE(Seen.picturesStarted[1], 30000u) << "the roll went on to the next picture";
    EXPECT_TRUE(Seen.aboutClosed);
    EXPECT_FALSE(Seen.checkAfterClose);
    EXPECT_EQ(Seen.sounds, std::vector<uint32_t>{65576});
    EXPECT_TRUE(Seen.reportShown);
    EXPECT_EQ(Seen.disasterFramesSeen, 28);
    EXPECT_GT(Seen.reportHeadline, 30);
    EXPECT_GT(Seen.animationArea, 320 * 200 / 2);
    EXPECT_TRUE(Seen.reportClosed);
    EXPECT_GE(Seen.pictures, 8);
    // No host boxes may be left open after the run.
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
