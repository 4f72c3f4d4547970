// The DOS game end to end on the headless simulated PC: DosMain from the
// built program folder, the front end passed with Escape and Enter through
// the DOS keyboard, a new game shown through the banked VESA window, the
// sound engine loaded from the built QUAVR.EXE heard on the PC's sound
// device, and the quit question answered; the frames are written for a
// person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos/display.h"
#include "dos/system.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/window.h"
#include "quavr/dos/dos_sound_services.h"
#include "shell/audio/game_audio.h"
#include "shell/front_end/front_end.h"
#include "shell/main_loop/frame_update.h"
#include "sim/actions/macro_apply.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_dos/dos_player.h"

namespace {

const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";
const std::string Pictures = std::string(VNTRL_BINARY_DIR) + "/e2e-pictures";

// The player's plan: pass the front end into a new game, take the game's
// frame; listen: the game paused with music off, an effect, a music track;
// then Exit Game (F8) and answer "n" (not saved first): the game ends.
enum Phase { ToGame, InGame, Listening, LeavingGame, Done };

// The samples the sound device played since the last look: how many are
// not silence (16-bit stereo from the headless host's device).
struct Heard {
    uint32_t samples = 0;
    uint32_t loud = 0;
};

Heard Listen() {
    uint32_t bytes = 0;
    const uint8_t* played = HlAudioCaptured(&bytes);
    Heard h;
    for (uint32_t i = 0; played && i + 1 < bytes; i += 2) {
        const int16_t sample = int16_t(played[i] | played[i + 1] << 8);
        h.samples++;
        if (sample != 0) h.loud++;
    }
    HlAudioClearCapture();
    return h;
}

struct Player {
    Phase phase = ToGame;
    int idles = 0;
    int gameIdles = 0;
    int boxIdles = 0;   // idles since the box opened
    uint8_t enteredMode = MenuModeNone;
    std::vector<uint8_t> gameFrame;
    int width = 0, height = 0;
    int listenIdles = 0;
    Heard pausedQuiet, effect, music;
};

std::vector<uint8_t> Frame(int* width, int* height) { return DosFrame(width, height); }

void Play(void* user) {
    Player& p = *static_cast<Player*>(user);
    HlAdvance(10);
    if (++p.idles > 50000) {
        int w = 0, h = 0;
        const std::vector<uint8_t> last = Frame(&w, &h);
        WritePng(Pictures + "/dos-stuck.png", last, w, h);   // what the player was left looking at
        HostExit(99);
    }
    switch (p.phase) {
    case ToGame:
        if (DosPassFrontEnd(p.idles, &p.enteredMode)) p.phase = InGame;
        return;
    case InGame:
        if (++p.gameIdles == 300) {
            p.gameFrame = Frame(&p.width, &p.height);
            WritePng(Pictures + "/dos-new-game.png", p.gameFrame, p.width, p.height);
            GameSpeed = 0;   // paused, and the music off
            MusicOff();
            p.phase = Listening;
        }
        return;
    case Listening:
        // 10 ms an idle: the device's queue (186 ms) drains first.
        switch (++p.listenIdles) {
        case 60: Listen(); return;
        case 90:
            p.pausedQuiet = Listen();
            PlaySound(MacroSound, 1);   // an effect, as the Macromanager's sweep plays it
            return;
        case 120:
            p.effect = Listen();
            MusicOn();
            PlayMusicTrack(ChooseMusicTrack(0));
            return;
        case 250: Listen(); return;   // streams fill on the 100 ms service
        case 300:
            p.music = Listen();
            HlPressKey(0x77);   // F8: Exit Game
            p.phase = LeavingGame;
            return;
        default: return;
        }
    case LeavingGame:
        if (DlgIsOpen() && ++p.boxIdles == 20) {   // the box settles first
            HlType("n");   // no saving first: the box's hot letter, typed in lower case
            p.phase = Done;
        }
        return;
    case Done: return;
    }
}

TEST(DosGame, TheFrontEndLeadsIntoANewGameOnTheBankedScreenAndQuitEnds) {
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
    std::filesystem::create_directories(Pictures, error);
    HlReset();
    PcReset();
    HlAudioCapture(1);
    static Player player;
    player = Player{};
    const DosRun run = RunDosGame(Bin + "/vntrldos", DosGameApplication(), Play, &player);
    AppSetApplication(nullptr);
    EXPECT_EQ(run.exited, 0) << "ended through exit with status " << run.status << " after " << player.idles << " idles, " << player.gameIdles << " in the game";
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(player.phase, Done);
    ASSERT_EQ(player.width, 640);
    ASSERT_EQ(player.height, 480);
    // The game's screen, not a flat one: many colours over the frame.
    std::vector<int> seen(256, 0);
    for (uint8_t c : player.gameFrame) seen[c] = 1;
    int colours = 0;
    for (int s : seen) colours += s;
    EXPECT_GE(colours, 16);
    // The engine came out of the built container and played on the PC's
    // sound device: silence while paused with the music off, an effect and
    // music heard.
    EXPECT_EQ(DosSoundStarted.loadResult, 0);
    EXPECT_EQ(DosSoundStarted.engineResult, 48);
    EXPECT_GT(player.pausedQuiet.samples, 20000u);
    EXPECT_EQ(player.pausedQuiet.loud, 0u);
    EXPECT_GT(player.effect.loud, 1000u);
    EXPECT_GT(player.music.loud, 1000u);
    EXPECT_EQ(HlAudio().opens, 1);
    EXPECT_FALSE(HlAudio().open);   // the device closed with the game
    EXPECT_EQ(PcVideoMode(), 3) << "start-up mode " << DiScreen.startupMode << " program mode " << DiScreen.programMode;   // the text mode the program found is back
    PcReset();
}

// The built settings with "Heap size" and "Resolution" replaced (an empty
// heap: no such key), written as `ini`.
void WriteIniWith(const std::string& heap, const std::string& resolution, const std::string& ini) {
    std::ifstream in(Bin + "/vntrldos.ini");
    std::ofstream out(ini);
    if (!heap.empty()) out << "Heap size = " << heap << "\n";
    out << "Resolution = " << resolution << "\n";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Heap size", 0) != 0 && line.rfind("Resolution", 0) != 0) out << line << "\n";
    }
}

// At its largest screen the game's window surfaces take the most of the
// heap: with the game's smallest heap, and with none named (the default
// heap is never below it), it passes the front end into a new game, plays
// its sounds and ends.
TEST(DosGame, WithItsSmallestHeapOrNoneNamedTheGamePlaysAtItsLargestScreen) {
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
    const std::string ini = std::string(VNTRL_BINARY_DIR) + "/dos-smallest-heap.ini";
    for (const std::string& heap : {std::to_string(GameSmallestHeapOnDos), std::string()}) {
        SCOPED_TRACE(heap.empty() ? "no heap size" : heap);
        WriteIniWith(heap, "1024x768", ini);
        HlReset();
        PcReset();
        HlAudioCapture(1);
        static Player player;
        player = Player{};
        const DosRun run = RunDosGame(Bin + "/vntrldos", DosGameApplication(), Play, &player, {ini});
        AppSetApplication(nullptr);
        EXPECT_EQ(run.exited, 0) << "ended through exit with status " << run.status << " after " << player.idles
                                 << " idles, " << player.gameIdles << " in the game";
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(player.phase, Done);
        EXPECT_EQ(player.width, 1024);
        EXPECT_EQ(player.height, 768);
        EXPECT_GT(player.effect.loud, 1000u);
        EXPECT_GT(player.music.loud, 1000u);
        PcReset();
    }
    std::filesystem::remove(ini, error);
}

}  // namespace
