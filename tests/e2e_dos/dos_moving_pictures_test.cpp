// The DOS game's pictures and animations as the player sees them on the
// PC's screen, through the display driver's banked VESA window: the opening
// animation, the intro cinematic, the title picture and a planet disaster
// report. DosMain runs from the built program folder on the headless host
// with a virtual clock; each frame on the screen is compared with what the
// FLIC player makes of the same animation in a buffer of its own (the
// opening's 320 x 200 tiles, the cinematic's first animation, the report's
// animation) and with the title bitmap itself. Frames are written as
// pictures for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dos/system.h"
#include "dospc/pc.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "quavr/dos/dos_sound_services.h"
#include "shell/flic/flic_player.h"
#include "shell/front_end/front_end.h"
#include "shell/front_end/front_end_audio.h"
#include "shell/front_end/intro_cinematic.h"
#include "shell/front_end/opening_animation.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/window_services_routines.h"
#include "sim/seams/seams.h"
#include "sim/seams/sound_ids.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_dos/dos_player.h"
#include "tests/planet_strike.h"
#include "view/map_view.h"
#include "windows/planetview/planet_disaster.h"

namespace {

const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";
const std::string Pictures = std::string(VNTRL_BINARY_DIR) + "/e2e-pictures";
enum { ScreenW = 640, ScreenH = 480, Background = 19 };
// The opening on a 640 x 480 screen: 2 x 2 tiles of 320 x 200 over
// {0, 639, 40, 439}, copy k starting 5 passes after copy k - 1.
constexpr int TileColumns = 2, TileRows = 2, TilesTop = 40;

// An animation's frames as the FLIC player draws them into a buffer of the
// animation's size over the front end's background, each kept whole.
struct Reference {
    int32_t width = 0, height = 0;
    std::vector<std::vector<uint8_t>> frames;
    std::map<uint64_t, int> index;   // a frame's hash: its number from 1
};

uint64_t Hash(const uint8_t* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Decoded from memory with the player's own routines; the palette its
// colour chunks set is put back, so the game on the screen sees no change.
Reference Decode(uint32_t id) {
    Reference r;
    PaletteEntry saved[256];
    DiGetPalette(saved, 0, 256);
    FlicHandle h = {};
    if (!FlicOpenEx(&h, id, FlicFromMemory)) return r;
    r.width = FlicWidth(&h);
    r.height = FlicHeight(&h);
    std::vector<uint8_t> pixels(size_t(r.width) * size_t(r.height), Background);
    FlicTarget target = {nullptr, pixels.data(), r.width, r.height, 1000};
    for (int32_t i = 0; i < FlicFrameCount(&h); i++) {
        if (FlicDecodeFrame(&h, &target) != FlicOk) break;
        r.frames.push_back(pixels);
        r.index.emplace(Hash(pixels.data(), pixels.size()), int(r.frames.size()));
    }
    FlicCloseHandle(&h);
    DiSetPalette(saved, 0, 256);
    return r;
}

// The screen's rectangle at (x, y), width x rows, as one block of bytes.
std::vector<uint8_t> Cut(const std::vector<uint8_t>& screen, int x, int y, int width, int rows) {
    std::vector<uint8_t> out;
    for (int row = 0; row < rows; row++) {
        const uint8_t* from = screen.data() + size_t(y + row) * ScreenW + size_t(x);
        out.insert(out.end(), from, from + width);
    }
    return out;
}

// The frame of the reference the block shows (from 1), 0 when it shows
// the background alone, -1 when it shows something else.
int FrameShown(const Reference& r, const std::vector<uint8_t>& block) {
    bool flat = true;
    for (uint8_t c : block) flat = flat && c == Background;
    if (flat) return 0;
    const auto found = r.index.find(Hash(block.data(), block.size()));
    return found == r.index.end() ? -1 : found->second;
}

// The frame of the reference whose first `rows` rows the block shows, or -1.
int FrameShownAbove(const Reference& r, const std::vector<uint8_t>& block, int rows) {
    for (size_t f = 0; f < r.frames.size(); f++)
        if (std::equal(block.begin(), block.end(), r.frames[f].begin(),
                       r.frames[f].begin() + ptrdiff_t(rows) * r.width))
            return int(f) + 1;
    return -1;
}

void Save(const std::string& name, const std::vector<uint8_t>& screen) {
    WritePng(Pictures + "/" + name, screen, ScreenW, ScreenH);
}

std::vector<uint8_t> Screen() {
    int w = 0, h = 0;
    std::vector<uint8_t> frame = DosFrame(&w, &h);
    if (w != ScreenW || h != ScreenH) frame.clear();
    return frame;
}

// The front end's music, as the stages start it.
uint32_t MusicAt[3];
bool MusicStarted[3];
void (*RealPlayMusic)(uint32_t) = nullptr;
void RecordMusic(uint32_t id) {
    const uint32_t ids[3] = {SndOpeningMusic, SndCinematicMusic, SndTitleMusic};
    for (int i = 0; i < 3; i++) {
        if (id != ids[i] || MusicStarted[i]) continue;
        MusicStarted[i] = true;
        MusicAt[i] = HlTime();
    }
    RealPlayMusic(id);
}
enum { OpeningMusic, CinematicMusic };


enum Phase { Opening, Cinematic, Title, ToGame, InGame, Disaster, Leaving, Done };

struct Player {
    Phase phase = Opening;
    int idles = 0, waited = 0;
    uint32_t lastLook = 0;   // when the opening was last looked at
    uint8_t enteredMode = MenuModeNone;
    Window* planet = nullptr;
    Reference opening, cinematic, disaster;
    // What the player saw.
    int openingSamples = 0, openingMismatches = 0, openingBarsWrong = 0;
    int tileShowed[4] = {0, 0, 0, 0};   // samples in which each tile showed a frame
    int staggered = 0;                  // samples with the four tiles at staggered frames
    int cinematicFrame = -1;
    int titleMismatches = -1;
    int disasterSamples = 0, disasterMismatches = 0, disasterFrames = 0;
};
Player player;

void LookAtTheOpening(Player& p) {
    const std::vector<uint8_t> screen = Screen();
    if (screen.empty()) return;
    if (p.opening.frames.empty()) p.opening = Decode(OpeningFlicId);
    p.openingSamples++;
    int shown[4] = {0, 0, 0, 0};
    for (int t = 0; t < TileColumns * TileRows; t++) {
        const int x = (t % TileColumns) * OpeningTileWidth;
        const int y = TilesTop + (t / TileColumns) * OpeningTileHeight;
        shown[t] = FrameShown(p.opening, Cut(screen, x, y, OpeningTileWidth, OpeningTileHeight));
        if (shown[t] < 0) p.openingMismatches++;
        if (shown[t] > 0) p.tileShowed[t]++;
    }
    // Above and below the tiles: the background.
    for (int y = 0; y < ScreenH; y++) {
        if (y >= TilesTop && y < TilesTop + TileRows * OpeningTileHeight) continue;
        for (int x = 0; x < ScreenW; x++) p.openingBarsWrong += screen[size_t(y) * ScreenW + x] != Background;
    }
    // Each copy started after the one before: fewer frames in, row by row.
    if (shown[3] > 0 && shown[0] > shown[1] && shown[1] > shown[2] && shown[2] > shown[3]) {
        if (p.staggered++ == 0) Save("dos-opening.png", screen);
    }
}

void Play(void*) {
    Player& p = player;
    HlAdvance(10);
    if (++p.idles > 60000) {
        ADD_FAILURE() << "stuck in phase " << p.phase;
        Save("dos-pictures-stuck.png", Screen());
        HostExit(99);
    }
    switch (p.phase) {
    case Opening:
        if (!MusicStarted[OpeningMusic]) return;
        // Every 100 ms of the clock (the front end's waits move it as well).
        if (p.openingSamples == 0 || HlTime() - p.lastLook >= 100) {
            p.lastLook = HlTime();
            LookAtTheOpening(p);
        }
        // Three seconds in, every copy has started: a key ends the stage.
        if (HlTime() - MusicAt[OpeningMusic] >= 3000) {
            HlPressKey(' ');
            p.phase = Cinematic;
        }
        return;
    case Cinematic: {
        if (!MusicStarted[CinematicMusic] || HlTime() - MusicAt[CinematicMusic] < 2500) return;
        const std::vector<uint8_t> screen = Screen();
        if (screen.empty()) return;
        // Animation A fills the screen above the banner's strip.
        p.cinematic = Decode(CinematicA);
        FlicHandle b = {};
        if (FlicOpenEx(&b, CinematicB, FlicFromMemory) && p.cinematic.width == ScreenW &&
            p.cinematic.height == ScreenH) {
            const int bannerTop = (ScreenH - FlicHeight(&b)) / 2 + CinematicBannerOffset;
            p.cinematicFrame = FrameShownAbove(p.cinematic, Cut(screen, 0, 0, ScreenW, bannerTop), bannerTop);
        }
        FlicCloseHandle(&b);
        Save("dos-cinematic.png", screen);
        HlPressKey(27);
        p.phase = Title;
        return;
    }
    case Title: {
        if (FrontEnd.menuMode != MenuModeMain || !FrontEnd.waiting || !FrontEnd.menuButtons[0] ||
            !WnIsShown(FrontEnd.menuButtons[0]))
            return;
        // The pointer pushed into the corner below the buttons, out of the
        // way (the PC's mouse counts motion, and the edge takes its first
        // two reports as where the counts start).
        if (p.waited++ == 0) {
            for (int i = 0; i <= 2; i++) HlMouseMove(i, 0);
            HlMouseMove(4000, 4000);
        }
        if (p.waited < 30) return;
        const std::vector<uint8_t> screen = Screen();
        Surface* title = RcLoadBMPResource(TitlePictureId, nullptr);
        if (title && !screen.empty()) {
            const int x0 = title->width < ScreenW ? ScreenW / 2 - title->width / 2 : 0;
            const int y0 = title->height < ScreenH ? ScreenH / 2 - title->height / 2 : 0;
            // Between the two rows of buttons and their frames.
            p.titleMismatches = 0;
            for (int y = 80; y < 400; y++)
                for (int x = 0; x < ScreenW; x++) {
                    const int tx = x - x0, ty = y - y0;
                    const uint8_t want = tx >= 0 && ty >= 0 && tx < title->width && ty < title->height
                                             ? title->pixels[size_t(ty) * size_t(title->pitch) + size_t(tx)]
                                             : uint8_t(Background);
                    p.titleMismatches += screen[size_t(y) * ScreenW + x] != want;
                }
        }
        if (title) DiFreeSurface(title);
        Save("dos-title.png", screen);
        p.waited = 0;
        p.phase = ToGame;
        return;
    }
    case ToGame:
        if (DosPassFrontEnd(p.idles, &p.enteredMode)) p.phase = InGame;
        return;
    case InGame:
        if (++p.waited == 100) {
            // The control panel, which stays above ordinary windows, put away.
            WnPostEvent(MainWindow, MenuItem(CmdRemoteControl), MsgMenuCommand, CmdRemoteControl, 0);
        } else if (p.waited == 200) {
            p.disaster = Decode(PlanetDisasterAnimation(DisasterNuclearHolocaust));
            Rect r = {0, 0, 0, 0};
            p.planet = WnCreate(MainWindow, &r, PlanetStrikeProc, WfNoSurface, 0);
            WnPostEvent(p.planet, p.planet, MsgPlanetStrike, DisasterNuclearHolocaust, 1234567);
            p.waited = 0;
            p.phase = Disaster;
        }
        return;
    case Disaster: {
        if (!PlanetDisasterFlic.open) {
            if (p.disasterSamples == 0 && ++p.waited < 3000) return;   // not begun yet
            if (PlanetDisasterWindow) WnShow(PlanetDisasterWindow, 0);
            if (p.planet) WnDestroy(p.planet);
            p.planet = nullptr;
            p.waited = 0;
            HlPressKey(0x77);   // F8: Exit Game
            p.phase = Leaving;
            return;
        }
        if (PlanetDisasterFlic.frameCounter < 2 || p.idles % 5 != 0) return;
        const std::vector<uint8_t> screen = Screen();
        if (screen.empty() || p.disaster.frames.empty()) return;
        Rect area = {DisasterAnimationX, DisasterAnimationX + p.disaster.width - 1, DisasterAnimationY,
                     DisasterAnimationY + p.disaster.height - 1};
        WnToScreenRect(PlanetDisasterWindow, &area);
        const int shown = FrameShown(p.disaster, Cut(screen, area.x1, area.y1, p.disaster.width, p.disaster.height));
        p.disasterSamples++;
        if (shown < 0) p.disasterMismatches++;
        if (shown > p.disasterFrames) p.disasterFrames = shown;
        if (p.disasterSamples == 12) Save("dos-disaster.png", screen);
        return;
    }
    case Leaving:
        if (DlgIsOpen() && ++p.waited == 20) {
            HlType("n");   // not saved first
            p.phase = Done;
        }
        return;
    case Done: return;
    }
}

TEST(DosMovingPictures, TheOpeningCinematicTitleAndDisasterReportShowWholeOnThePcScreen) {
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
    std::filesystem::create_directories(Pictures, error);
    HlReset();
    PcReset();
    for (int i = 0; i < 3; i++) MusicStarted[i] = false;
    FrontEndAudioReset();
    RealPlayMusic = FrontEndAudio.playMusicTrack;
    FrontEndAudio.playMusicTrack = RecordMusic;
    player = Player{};
    // The music the stages wait for comes from QUAVR.EXE.
    const DosRun run = RunDosGame(Bin + "/vntrldos", DosGameApplication(), Play, nullptr);
    AppSetApplication(nullptr);
    FrontEndAudioReset();
    const Player& p = player;
    EXPECT_EQ(run.exited, 0) << "ended through exit with status " << run.status << " in phase " << p.phase;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(p.phase, Done);

    // The opening: FLIC 5000 tiled 2 x 2 over {0, 639, 40, 439}, its copies
    // started one after another; every tile always a whole frame of it.
    ASSERT_FALSE(p.opening.frames.empty());
    EXPECT_EQ(p.opening.width, OpeningTileWidth);
    EXPECT_EQ(p.opening.height, OpeningTileHeight);
    EXPECT_GE(p.openingSamples, 20);
    EXPECT_EQ(p.openingMismatches, 0) << "a tile showed something that is no frame of the animation";
    EXPECT_EQ(p.openingBarsWrong, 0) << "pixels other than the background above or below the tiles";
    for (int t = 0; t < 4; t++) EXPECT_GT(p.tileShowed[t], 0) << "tile " << t;
    EXPECT_GT(p.staggered, 0) << "the copies never showed their staggered start";
    // The cinematic: one animation over the whole screen.
    EXPECT_GT(p.cinematicFrame, 0) << "the screen above the banner is no frame of animation A";
    // The title: the picture itself, unscaled, centred.
    EXPECT_EQ(p.titleMismatches, 0);
    // The disaster report: its animation, frame after frame, in the window.
    EXPECT_GE(p.disasterSamples, 10);
    EXPECT_EQ(p.disasterMismatches, 0);
    EXPECT_GE(p.disasterFrames, int(p.disaster.frames.size()) / 2);
    PcReset();
}

}  // namespace
