// The DOS game on the simulated PC, stopped in the middle of a save as a
// kill stops it, and started again with the same INI file: its files go
// through DOS (int 21h), whose rename never replaces a file; whatever step
// of the save the stop came before, the slot is in the Load dialog's list and
// loads, old or new (tests/save_stop_script.h). The Load dialog after
// each stop is written to e2e-pictures/.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dos/system.h"
#include "dospc/pc.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "shell/main_loop/game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_dos/dos_player.h"
#include "tests/save_stop_script.h"

namespace {

using namespace savestop;

const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";
const std::string Pictures = std::string(VNTRL_BINARY_DIR) + "/e2e-pictures";

struct Player {
    std::vector<ScriptStep> steps;
    size_t next = 0;
    int idles = 0;
    uint8_t enteredMode = MenuModeNone;
};

// Each idle moves the clock on 10 ms, passes the front end into a new game,
// then runs the script's next step.
void Play(void* user) {
    Player& p = *static_cast<Player*>(user);
    HlAdvance(10);
    if (++p.idles > 60000) HostExit(99);
    if (!DosPassFrontEnd(p.idles, &p.enteredMode)) return;
    if (p.next < p.steps.size() && p.steps[p.next]()) ++p.next;
}

TEST(DosSaveStop, AGameStoppedBetweenAnyTwoStepsOfASaveFindsTheSlotAtItsNextStart) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler stoppedByTheTest;
#endif
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) GTEST_SKIP() << "no resource file";
    char pattern[] = "/tmp/vntrl-dos-save-stop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string ini = root + "/stop.ini";
    WriteStopIni(Bin + "/vntrldos.ini", root + "/saves", ini);
    // The last run ends as the system asks it to.
    const std::vector<ScriptStep> quit = {After(4, [] { HlRequestTermination(); }), [] { return false; }};

    std::filesystem::create_directories(Pictures, error);
    int stopsTo = 1;   // until run 1 has counted the steps
    for (int run = 1; run <= stopsTo + 1; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        HlReset();
        PcReset();
        ShellSeamsReset();
        SimSeamsReset();
        BeginRun();
        static Player player;
        player = Player{};
        player.steps = StopScript(run, stopsTo, quit, [](int r) {
            int w = 0, h = 0;
            const std::vector<uint8_t> frame = DosFrame(&w, &h);
            WritePng(Pictures + "/dos-load-after-stop-before-step-" + std::to_string(r - 1) + ".png", frame, w, h);
        });
        const DosRun ran = RunDosGame(Bin + "/vntrldos", GameApplication(), Play, &player, {ini});
        EndRun(run, &stopsTo);
        AppSetApplication(nullptr);
        if (HasFatalFailure()) return;
        const bool stops = run <= stopsTo;
        EXPECT_EQ(player.next, player.steps.size() - (stops ? quit.size() + 1 : 1)) << "the script stopped early";
        EXPECT_EQ(ran.exited, 1);
        EXPECT_EQ(ran.status, stops ? int(StopStatus) : 0);
        ExpectTheSlotLoaded(run);
    }
    PcReset();
    std::filesystem::remove_all(root, error);
    ShellSeamsReset();
    SimSeamsReset();
}

}  // namespace
