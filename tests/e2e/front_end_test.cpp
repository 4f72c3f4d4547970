// The front end on the real start-up, played as a player would: the opening
// animation tiled over the screen and the intro cinematic, each cut short by
// a click, the title picture with its buttons, a new game chosen by keys; a
// saved game picked in the title's Load dialog; and Quit from the title. The
// opening moves until its music ends; a title button held down shows its
// pressed face; an opening whose frame delay is absurd still ends at Esc and
// at a confirmed quit. Frame pictures of each stage go to front-end/ in the
// build folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/app/idle_pump.h"
#include "platform/dialogs/dialog.h"
#include "platform/widgets/button.h"
#include "platform/display/display.h"
#include "platform/display/palette_effects.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "shell/front_end/front_end.h"
#include "shell/front_end/front_end_audio.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/savegame/save_dialog.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "sim/seams/sound_ids.h"
#include "sim/sim_reset.h"
#include "sim/world/realm.h"
#include "sim/year/new_world.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/file_bytes.h"
#include "tests/platform/win32/platform_test_support.h"
#include "tests/shell/savegame/save_test_support.h"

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
    std::string loadTitle;     // of the dialog the title's "Load a Game" opened
    uint32_t yearLoaded = 0;   // the world's year once the game runs
};
constexpr uint32_t SavedYear = 7;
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

// To the main menu, then "Quit Vantrel" by the keyboard, answered Yes.
std::vector<std::function<bool()>> QuitFromTheTitle() {
    return {
        SkipToTheMenu(),
        [] {
            HlPressKey(37);   // back from the first button: "Quit Vantrel"
            HlPressKey(13);
            return true;
        },
        [] { return AnswerOpenBox("y"); },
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
    // A new world of year 7 saved in a folder of the test's own, the only
    // game the title's Load dialog lists; the game reads that folder from
    // the title on.
    TempDir folder;
    static std::string saves, ini;
    saves = folder.File("saves");
    ini = folder.File("vntrl.ini");
    std::filesystem::create_directories(saves);
    NewWorld();
    GameYear = SavedYear;
    const std::vector<uint8_t> image = savetest::GameImage("From the title");
    std::ofstream(saves + "/vgame003.vnf", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    SimReset();
    Script script;
    script.steps = {
        SkipToTheMenu(),
        [] {
            UseSaveFolder(saves, ini);
            HlPressKey(39);   // "Load a Game"
            HlPressKey(13);
            return true;
        },
        [] {
            Window* dialog = SaveDialogWindow();
            if (dialog == nullptr) return false;
            Seen.loadTitle = WnGetTextBuffer(dialog);
            Picture("load-from-the-title");
            HlPressKey(13);   // the newest save
            return true;
        },
        [] {
            if (!GameRunning) return false;
            Seen.yearLoaded = GameYear;
            return true;
        },
        CloseTheGame(),
        [] { return ConfirmQuit(); },
    };
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_EQ(Seen.loadTitle, "Load a Game");
    EXPECT_EQ(Seen.yearLoaded, SavedYear) << "the world is the saved game's";
    EXPECT_EQ(StartSlot, -1);
    EXPECT_TRUE(Seen.gameRan);
}

TEST_F(FrontEndPlayTest, QuitFromTheTitleEndsWithStatusZero) {
    Script script;
    script.steps = QuitFromTheTitle();
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_FALSE(GameRunning);
    EXPECT_EQ(PlatformState, 2);
    EXPECT_EQ(HlBoxCount(), 0);
}

// ---------------------------------------------------------------- the idle title

// The title with nothing moving but its colours. The player's idle leaves
// the clock alone: only the front end's own waits move it. Over ten seconds
// of that clock the front end passes (pumps finding no input) no more often
// than its frames need (a cycling step every 100 ms, the pointer answered
// within SysIdleFrameMs), and the cycling colours keep their pace. A front
// end that spins never moves the clock: it gives up after many passes.
struct IdleTitle {
    uint32_t start = 0, end = 0;
    int passes = 0, sleeps = 0;
    int colourChanges = 0;
    HostRgb last = {};
};
IdleTitle Idle;
constexpr uint32_t IdleSpanMs = 10000;
constexpr int IdleGiveUp = 20000;
constexpr int CyclingEntry = 227;   // the first of a range of four colours rotating every second step

TEST_F(FrontEndPlayTest, AnIdleTitleWaitsForItsFramesAndKeepsTheirPace) {
    Idle = IdleTitle{};
    Script script;
    script.steps = {
        SkipToTheMenu(),
        [] {
            Idle.start = HlTime();
            Idle.sleeps = HlSleepCount();
            Idle.last = HlPaletteEntry(CyclingEntry);
            return true;
        },
        [] {
            ++Idle.passes;
            const HostRgb now = HlPaletteEntry(CyclingEntry);
            if (now.r != Idle.last.r || now.g != Idle.last.g || now.b != Idle.last.b) ++Idle.colourChanges;
            Idle.last = now;
            if (HlTime() - Idle.start < IdleSpanMs && Idle.passes < IdleGiveUp) return false;
            Idle.end = HlTime();
            Idle.sleeps = HlSleepCount() - Idle.sleeps;
            return true;
        },
    };
    const std::vector<std::function<bool()>> quit = QuitFromTheTitle();
    script.steps.insert(script.steps.end(), quit.begin() + 1, quit.end());   // at the menu already
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    const uint32_t span = Idle.end - Idle.start;
    ASSERT_GE(span, IdleSpanMs) << Idle.passes << " passes with the clock still at " << span << " ms";
    // Frames due: one cycling step a PfStepMs; between two, the waits are at
    // most SysIdleFrameMs apart.
    const int stepsDue = int(span / (PfStepMs + 1));
    EXPECT_LE(Idle.passes, int(span / SysIdleFrameMs) + stepsDue + 2);
    EXPECT_GE(Idle.sleeps, Idle.passes - 2) << "each idle pass gives the processor away";
    // The range turns once every second step.
    EXPECT_GE(Idle.colourChanges, stepsDue / 2 - 1);
    EXPECT_LE(Idle.colourChanges, stepsDue / 2 + 1);
    std::printf("idle title: %u ms, %d passes, %d sleeps, %d colour turns\n", span, Idle.passes, Idle.sleeps,
                Idle.colourChanges);
}


// ---------------------------------------------------------------- the opening's motion

uint64_t HashOf(const std::vector<uint8_t>& frame, Rect r) {
    uint64_t h = 1469598103934665603ull;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            h ^= frame[size_t(y) * size_t(ScreenWidth) + size_t(x)];
            h *= 1099511628211ull;
        }
    }
    return h;
}

struct Sample {
    uint32_t at;
    uint64_t hash;
};
std::vector<Sample> OpeningSamples;
uint32_t OpeningMusicEnded = 0;

TEST_F(FrontEndPlayTest, TheOpeningMovesUntilItsMusicEnds) {
    OpeningSamples.clear();
    OpeningMusicEnded = 0;
    Script script;
    script.steps = {
        // Every half second of the opening's music, the picture of the four
        // tiles; until the music has ended.
        [] {
            if (!Seen.musicStarted[0]) return false;
            const uint32_t now = TmGetMilliseconds();
            if (FrontEndAudio.playCount(SndOpeningMusic) < 1 || Seen.musicStarted[1]) {
                OpeningMusicEnded = now;
                return true;
            }
            if (OpeningSamples.empty() || now - OpeningSamples.back().at >= 500) {
                OpeningSamples.push_back({now, HashOf(ScreenFrame(), Rect{0, 639, 40, 439})});
                if (OpeningSamples.size() == 40) Picture("opening-after-20-s");
            }
            return false;
        },
    };
    for (auto& step : QuitFromTheTitle()) script.steps.push_back(step);
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    // The music really played (about 24.7 s) and was watched to its end.
    ASSERT_TRUE(Seen.musicStarted[0]);
    EXPECT_GT(OpeningMusicEnded - Seen.musicAt[0], 20000u);
    ASSERT_GE(OpeningSamples.size(), 40u);
    EXPECT_GE(OpeningSamples.back().at + 600, OpeningMusicEnded) << "sampled up to the music's end";
    // Every half second shows a picture unlike the one before, to the end.
    for (size_t i = 1; i < OpeningSamples.size(); ++i) {
        EXPECT_NE(OpeningSamples[i].hash, OpeningSamples[i - 1].hash)
            << "still between " << OpeningSamples[i - 1].at - Seen.musicAt[0] << " and "
            << OpeningSamples[i].at - Seen.musicAt[0] << " ms into the music";
    }
}

// ---------------------------------------------------------------- the title buttons

struct ButtonLook {
    Point corners[MainMenuButtonCount] = {};   // each button's top-left on the screen
    int width = 0, stripWidth = 0;
    int normalMatch = 0, pressedMatch = 0, pressedAsNormal = 0, pixels = 0;
    bool pressed = false;
};
ButtonLook Look;

// How many of the button's pixels on the screen equal the strip's pixels in
// the frame that starts at column `from`.
int Matching(const std::vector<uint8_t>& frame, Window* button, Surface* strip, int from) {
    Rect r = {0, button->rect.x2 - button->rect.x1, 0, button->rect.y2 - button->rect.y1};
    WnToScreenRect(button, &r);
    int same = 0;
    for (int y = 0; y < strip->height; ++y) {
        for (int x = 0; x < strip->width / 2; ++x) {
            const uint8_t shown = frame[size_t(r.y1 + y) * size_t(ScreenWidth) + size_t(r.x1 + x)];
            same += shown == strip->pixels[size_t(y) * size_t(strip->pitch) + size_t(from + x)];
        }
    }
    return same;
}

TEST_F(FrontEndPlayTest, ATitleButtonHeldDownShowsThePressedHalfOfItsStrip) {
    Look = ButtonLook{};
    static Point at;
    Script script;
    script.steps = {
        SkipToTheMenu(),
        // "Quit Vantrel" at rest: the strip's left half, as wide as the half.
        Settle([] {
            for (int i = 0; i < MainMenuButtonCount; ++i) {
                if (FrontEnd.menuButtons[i] == nullptr) continue;
                Rect r = {0, 0, 0, 0};
                WnToScreenRect(FrontEnd.menuButtons[i], &r);
                Look.corners[i] = {r.x1, r.y1};
            }
            Window* button = FrontEnd.menuButtons[4];
            Surface* strip = RcLoadBMPResource(553, nullptr);
            if (strip == nullptr || button == nullptr) return;
            Look.width = WnWidth(button);
            Look.stripWidth = strip->width;
            Look.pixels = strip->height * (strip->width / 2);
            Look.normalMatch = Matching(ScreenFrame(), button, strip, 0);
            DiFreeSurface(strip);
            at = CentreOf(button);
            HlMouseMove(at.x, at.y);
            HlMouseDown(1, at.x, at.y);
        }),
        // Held down: the right half.
        Settle([] {
            Window* button = FrontEnd.menuButtons[4];
            Surface* strip = RcLoadBMPResource(553, nullptr);
            if (strip == nullptr || button == nullptr) return;
            Look.pressed = BtGetState(button) != 0;
            const std::vector<uint8_t> frame = ScreenFrame();
            Look.pressedMatch = Matching(frame, button, strip, strip->width / 2);
            Look.pressedAsNormal = Matching(frame, button, strip, 0);
            DiFreeSurface(strip);
            Picture("title-button-held");
            HlMouseUp(1, at.x, at.y);   // the click: the quit question
        }),
        [] { return AnswerOpenBox("y"); },
    };
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    EXPECT_EQ(Look.stripWidth, 326);
    EXPECT_EQ(Look.width, Look.stripWidth / 2) << "the button is one frame of the strip wide";
    // Placed from the 640 x 480 window's edges (the scroll bars the game's
    // window carries take nothing off them).
    const Point expected[MainMenuButtonCount] = {{22, 19}, {246, 19}, {468, 19}, {78, 416}, {398, 416}};
    for (int i = 0; i < MainMenuButtonCount; ++i) {
        EXPECT_EQ(Look.corners[i].x, expected[i].x) << "button " << 2000 + i;
        EXPECT_EQ(Look.corners[i].y, expected[i].y) << "button " << 2000 + i;
    }
    EXPECT_TRUE(Look.pressed);
    // The label covers a little of the face; the rest is the strip's frame.
    EXPECT_GT(Look.normalMatch, Look.pixels * 8 / 10);
    EXPECT_GT(Look.pressedMatch, Look.pixels * 8 / 10);
    EXPECT_LT(Look.pressedAsNormal, Look.pixels / 2) << "held down, it looks pressed";
}

// ---------------------------------------------------------------- a crafted opening

// The generated resource file with the opening's header changed, started
// from a folder of its own.
class CraftedOpeningTest : public FrontEndPlayTest {
protected:
    void SetUp() override {
        FrontEndPlayTest::SetUp();
        good_ = FileBytes(GeneratedBin() + "/VNTRL.000");
        ASSERT_GT(good_.size(), 36u);
        const uint32_t n = Le32(16);
        for (uint32_t i = 0; i < n; ++i) {
            if (Le32(36 + 4 * size_t(n) + 4 * i) == 5000) flic_ = 36 + 8 * size_t(n) + Le32(28 + 4 * size_t(i)) + 24;
        }
        ASSERT_NE(flic_, 0u) << "no opening animation";
        ASSERT_EQ(Le32(flic_ + 4) & 0xFFFF, 0xAF12u);
    }
    uint32_t Le32(size_t at) const {
        return uint32_t(uint8_t(good_[at])) | uint32_t(uint8_t(good_[at + 1])) << 8 |
               uint32_t(uint8_t(good_[at + 2])) << 16 | uint32_t(uint8_t(good_[at + 3])) << 24;
    }
    // Writes the file with the opening's frame delay (ms) and frame count,
    // and points the next run at it.
    void Craft(uint32_t delay, uint16_t frames) {
        std::string file = good_;
        for (int i = 0; i < 4; ++i) file[flic_ + 16 + size_t(i)] = char((delay >> (8 * i)) & 0xFF);
        file[flic_ + 6] = char(frames & 0xFF);
        file[flic_ + 7] = char(frames >> 8);
        dir_.Write("VNTRL.000", file);
        dir_.Write("vntrl.ini", IniText({{"CD Path", dir_.DrivePath("VNTRL.000")},
                                         {"Resource file", dir_.DrivePath("VNTRL.000")},
                                         {"Heap size", "16384"},
                                         {"Resolution", "640x480"},
                                         {"Color depth", "8"},
                                         {"Save games", dir_.DrivePath("saves")},
                                         {"Sound", "ON"},
                                         {"Video Settings", "0"}}));
        UseGeneratedResources();
        HlSetModulePath(dir_.DrivePath("vntrl").c_str());
        Seen = Watched{};
        ShellSeamsReset();
        SimSeamsReset();
        FrontEndAudioReset();
        RealPlayMusic = FrontEndAudio.playMusicTrack;
        FrontEndAudio.playMusicTrack = RecordMusic;
        PlayFrontEndYourself();
    }
    uint16_t Frames() const { return uint16_t(uint8_t(good_[flic_ + 6]) | uint8_t(good_[flic_ + 7]) << 8); }
    TempDir dir_;
    std::string good_;
    size_t flic_ = 0;
};

uint32_t CutAt = 0;

TEST_F(CraftedOpeningTest, AnAbsurdFrameDelayStillEndsAtEscAndAtAConfirmedQuit) {
    // 2,000,000 ms a frame: some 22 minutes at the game's pace.
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "close and Yes" : "Esc");
        Craft(2000000, Frames());
        CutAt = 0;
        Script script;
        script.maxIdles = 20000;   // 200 s of the clock: far less than one frame of the crafted delay
        if (!quit) {
            script.steps = {
                // Three seconds into the opening: Esc.
                [] {
                    if (!Since(0, 3000)) return false;
                    CutAt = TmGetMilliseconds();
                    HlPressKey(27);
                    return true;
                },
                [] {
                    if (!MainMenuShown()) return false;
                    EXPECT_LT(TmGetMilliseconds() - CutAt, 3000u) << "the menu came soon after Esc";
                    HlPressKey(37);
                    HlPressKey(13);
                    return true;
                },
                [] { return AnswerOpenBox("y"); },
            };
        } else {
            script.steps = {
                [] {
                    if (!Since(0, 3000)) return false;
                    HlClose();
                    return true;
                },
                [] {
                    if (!AnswerOpenBox("y")) return false;
                    CutAt = TmGetMilliseconds();
                    return true;
                },
            };
        }
        const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
        EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
        EXPECT_NE(CutAt, 0u);
        EXPECT_LT(TmGetMilliseconds() - CutAt, 3000u) << "the game ended soon after";
        EXPECT_FALSE(Seen.musicStarted[1]) << "the cinematic did not play";
        EXPECT_FALSE(GameRunning);
    }
}

TEST_F(CraftedOpeningTest, AnOpeningWithoutFramesEndsWithItsMusic) {
    Craft(120, 0);
    Script script;
    script.maxIdles = 20000;
    script.steps = {
        // The cinematic follows once the music is over, with no click.
        [] { return Seen.musicStarted[1]; },
    };
    for (auto& step : QuitFromTheTitle()) script.steps.push_back(step);
    const TrappedRun run = RunTrapped(GameApplication(), Player, &script);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(script.next, script.steps.size()) << "the script stopped at step " << script.next;
    ASSERT_TRUE(Seen.musicStarted[0]);
    ASSERT_TRUE(Seen.musicStarted[1]);
    EXPECT_GT(Seen.musicAt[1] - Seen.musicAt[0], 20000u) << "the opening waited for its music";
    EXPECT_LT(Seen.musicAt[1] - Seen.musicAt[0], 30000u) << "and no longer";
}

}  // namespace
