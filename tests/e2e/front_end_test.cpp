// The front end on the real start-up, played as a player would: the opening
// animation tiled over the screen and the intro cinematic, each cut short by
// a click, the title picture with its buttons, a new game chosen by keys; a
// saved game picked in the title's Load dialog; and Quit from the title.
// Frame pictures of each stage go to front-end/ in the build folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/front_end.h"
#include "shell/front_end_audio.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/shell_seams.h"
#include "sim/seams/seams.h"
#include "sim/seams/sound_ids.h"
#include "sim/world/realm.h"
#include "tests/e2e/e2e_support.h"

namespace {

const char* const kPictures = "front-end";

struct Watched {
    uint32_t musicAt[3] = {0, 0, 0};   // when 65585, 65641 and 65580 started
    bool musicStarted[3] = {false, false, false};
    int pictures = 0;
    int openingTiles = 0;      // tiles of the opening that show more than the background
    int cinematicColours = 0;  // distinct colours of the cinematic's first phase
    int bannerGold = 0;        // gold pixels of the banner strip over B
    int titleColours = 0;
    bool difficultyShown = false;
    int difficultyAtStart = 0;
    bool gameRan = false;
    std::vector<int> loadKinds;
    std::vector<int32_t> slotsLoaded;
};
Watched Seen;

void (*RealPlayMusic)(uint32_t) = nullptr;
void RecordMusic(uint32_t id) {
    const uint32_t ids[3] = {SndOpeningMusic, SndCinematicMusic, SndTitleMusic};
    for (int i = 0; i < 3; ++i) {
        if (id == ids[i] && !Seen.musicStarted[i]) {
            Seen.musicAt[i] = TmGetMilliseconds();
            Seen.musicStarted[i] = true;
        }
    }
    RealPlayMusic(id);
}

// The idle of the run: the clock moves on 10 ms, then the script's step.
struct Script : ScriptedPlayer {};
void Player(void* script) {
    HlAdvance(10);
    PlayScriptStep(script);
}

void Picture(const std::string& name) {
    if (WriteScreenPicture(kPictures, name)) ++Seen.pictures;
}

int Colours(const std::vector<uint8_t>& frame, Rect r) {
    bool seen[256] = {};
    int count = 0;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            const uint8_t c = frame[size_t(y) * size_t(ScreenWidth) + size_t(x)];
            if (!seen[c]) ++count;
            seen[c] = true;
        }
    }
    return count;
}

int GoldIn(const std::vector<uint8_t>& frame, Rect r) {
    int gold = 0;
    for (int c = 231; c <= 238; ++c) gold += CountColour(frame, r, c);
    return gold;
}

bool Since(int music, uint32_t ms) {
    return Seen.musicStarted[music] && TmGetMilliseconds() - Seen.musicAt[music] >= ms;
}

bool Shown(Window* button) { return button != nullptr && WnIsShown(button); }
bool MainMenuShown() { return FrontEnd.menuMode == MenuModeMain && FrontEnd.waiting && Shown(FrontEnd.menuButtons[0]); }

// Esc during the opening, then the main menu's buttons.
std::function<bool()> SkipToTheMenu() {
    return [] {
        if (MainMenuShown()) return true;
        if (FrontEndRunning() && FrontEnd.menuMode == MenuModeNone && FrontEnd.state != FrontEndSkipAll) {
            HlPressKey(27);
        }
        return false;
    };
}

std::function<bool()> CloseTheGame() {
    return [] {
        if (!GameRunning) return false;
        Seen.gameRan = true;
        HlClose();
        return true;
    };
}

class FrontEndPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
        Seen = Watched{};
        ShellSeamsReset();
        SimSeamsReset();
        FrontEndAudioReset();
        RealPlayMusic = FrontEndAudio.playMusicTrack;
        FrontEndAudio.playMusicTrack = RecordMusic;
        PlayFrontEndYourself();
    }
    void TearDown() override {
        ShellSeamsReset();
        SimSeamsReset();
        FrontEndAudioReset();
    }
};

TEST_F(FrontEndPlayTest, TheOpeningAndTheCinematicLeadToTheTitleAndANewGame) {
    Script script;
    script.steps = {
        // The opening: four tiles of the planet over the 640 x 480 screen.
        [] {
            if (!Since(0, 1500)) return false;
            const std::vector<uint8_t> frame = ScreenFrame();
            for (int t = 0; t < 4; ++t) {
                const Rect tile = {(t % 2) * 320, (t % 2) * 320 + 319, 40 + (t / 2) * 200, 40 + (t / 2) * 200 + 199};
                if (Colours(frame, tile) > 8) ++Seen.openingTiles;
            }
            Picture("opening");
            HlClick(1, 320, 240);   // ends the opening
            return true;
        },
        // The cinematic's first phase, its palette faded in: Heaven's gates.
        [] {
            if (!Since(1, 3000)) return false;
            Seen.cinematicColours = Colours(ScreenFrame(), Rect{0, 639, 0, 479});
            Picture("cinematic-heaven");
            return true;
        },
        // Phase 3 (passes 261..304): Hell under the banner, revealed so far.
        [] {
            if (!Since(1, 300 * 125 + 60)) return false;
            Seen.bannerGold = GoldIn(ScreenFrame(), Rect{8, 631, 305, 305 + 95});
            Picture("cinematic-hell-banner");
            HlClick(1, 320, 240);   // ends the cinematic
            return true;
        },
        // The title picture with the main menu.
        [] {
            if (!MainMenuShown()) return false;
            Seen.titleColours = Colours(ScreenFrame(), Rect{0, 639, 0, 479});
            Picture("title-menu");
            HlPressKey(13);   // "Start a New Game" is selected first
            return true;
        },
        [] {
            if (!(FrontEnd.menuMode == MenuModeDifficulty && Shown(FrontEnd.difficultyButtons[0]))) return false;
            Seen.difficultyShown = true;
            Picture("title-difficulty");
            HlPressKey(39);   // Medium
            HlPressKey(13);
            return true;
        },
        [] {
            if (!GameRunning) return false;
            Seen.difficultyAtStart = Difficulty;
            Picture("the-world-after-the-front-end");
            return true;
        },
        CloseTheGame(),
        [] { return ConfirmQuit(); },
    };
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_EQ(Seen.openingTiles, 4);
    EXPECT_GT(Seen.cinematicColours, 16);
    EXPECT_GT(Seen.bannerGold, 500) << "the banner's letters over B";
    EXPECT_GT(Seen.titleColours, 16);
    EXPECT_TRUE(Seen.difficultyShown);
    EXPECT_EQ(Seen.difficultyAtStart, 2);
    EXPECT_TRUE(Seen.gameRan);
    EXPECT_EQ(Seen.pictures, 6);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(FrontEndPlayTest, LoadFromTheTitleLoadsTheChosenGame) {
    ShellSavedGames.loadDialogAtStart = [](int kind) {
        Seen.loadKinds.push_back(kind);
        StartSlot = 7;
        return 1;
    };
    ShellSavedGames.loadReadGame = [](int32_t slot) {
        Seen.slotsLoaded.push_back(slot);
        return 1;
    };
    Script script;
    script.steps = {
        SkipToTheMenu(),
        [] {
            HlPressKey(39);   // "Load a Game"
            HlPressKey(13);
            return true;
        },
        CloseTheGame(),
        [] { return ConfirmQuit(); },
    };
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_EQ(Seen.loadKinds, std::vector<int>{SaveKindGame});
    EXPECT_EQ(Seen.slotsLoaded, std::vector<int32_t>{7});
    EXPECT_EQ(StartSlot, -1);
    EXPECT_TRUE(Seen.gameRan);
}

TEST_F(FrontEndPlayTest, QuitFromTheTitleEndsWithStatusZero) {
    Script script;
    script.steps = {
        SkipToTheMenu(),
        [] {
            HlPressKey(37);   // back from the first button: "Quit Vantrel"
            HlPressKey(13);
            return true;
        },
        [] { return AnswerOpenBox("y"); },
    };
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_FALSE(GameRunning);
    EXPECT_EQ(PlatformState, 2);
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
