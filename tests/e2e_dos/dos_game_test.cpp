// The DOS game end to end on the headless simulated PC: DosMain from the
// built program folder, the front end passed with Escape and Enter through
// the DOS keyboard, a new game shown through the banked VESA window, and
// the quit question answered; the frames are written for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "shell/front_end/front_end.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_dos/dos_player.h"

namespace {

const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";
const std::string Pictures = std::string(VNTRL_BINARY_DIR) + "/e2e-pictures";

// The player's plan: pass the front end into a new game, take the game's
// frame, then Exit Game (F8) and answer "n" (not saved first): the game ends.
enum Phase { ToGame, InGame, LeavingGame, Done };

struct Player {
    Phase phase = ToGame;
    int idles = 0;
    int gameIdles = 0;
    int boxIdles = 0;   // idles since the box opened
    uint8_t enteredMode = MenuModeNone;
    std::vector<uint8_t> gameFrame;
    int width = 0, height = 0;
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
            HlPressKey(0x77);   // F8: Exit Game
            p.phase = LeavingGame;
        }
        return;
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
    AppSetApplication(GameApplication());
    static Player player;
    player = Player{};
    HlSetIdleHook(Play, &player);
    static std::string program;
    program = "C:";
    for (char c : Bin + "/vntrldos") program += c == '/' ? '\\' : c;
    static char* argv[] = {program.data(), nullptr};
    static int result = -1;
    int status = -1;
    const int exited = HlRunTrapped([](void*) { result = DosMain(1, argv); }, nullptr, &status);
    HlSetIdleHook(nullptr, nullptr);
    AppSetApplication(nullptr);
    EXPECT_EQ(exited, 0) << "ended through exit with status " << status << " after " << player.idles << " idles, " << player.gameIdles << " in the game";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(player.phase, Done);
    ASSERT_EQ(player.width, 640);
    ASSERT_EQ(player.height, 480);
    // The game's screen, not a flat one: many colours over the frame.
    std::vector<int> seen(256, 0);
    for (uint8_t c : player.gameFrame) seen[c] = 1;
    int colours = 0;
    for (int s : seen) colours += s;
    EXPECT_GE(colours, 16);
    EXPECT_EQ(PcVideoMode(), 3) << "start-up mode " << DiScreen.startupMode << " program mode " << DiScreen.programMode;   // the text mode the program found is back
    PcReset();
}

}  // namespace
