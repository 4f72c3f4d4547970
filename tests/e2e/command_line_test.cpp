// A scenario named on the command line, as a player names it from a
// terminal: by its absolute native path (which starts with '/'), and in
// double quotes when a folder or the file has a blank in its name. The real
// game opens it at start-up without the front end: its introduction shows
// with the scenario's own title, and its script is the one that runs. A name
// too long to be taken is refused with a box that says why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_seams.h"
#include "sim/scenario/scenario_state.h"
#include "tests/drive_path.h"
#include "tests/e2e/e2e_support.h"

namespace {

// The builder's first scenario and what it holds.
const char* const kScenario = "vscen001.vsc";
const char* const kTitle = "Blue Skies, Mostly";
const char* const kScript = "PD3W3D1";

struct Seen {
    bool boxOpen = false;
    std::string title, script;
    bool running = false;
};
Seen Look;

class CommandLineStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
        char pattern[] = "/tmp/vntrl-command-line-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        ShellSeamsReset();
    }
    void TearDown() override {
        ShellSeamsReset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy of the builder's scenario at `relative` below the test's folder.
    std::string Place(const std::string& relative) {
        const std::string native = root_ + "/" + relative;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(native).parent_path(), error);
        std::filesystem::copy_file(GeneratedBin() + "/" + kScenario, native,
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << native;
        return native;
    }
    std::string root_;
};

TEST_F(CommandLineStartTest, AScenarioNamedByItsPathOpensAtStartUp) {
    const std::string plain = Place("plain/vscen001.vsc");
    const std::string spaced = Place("my games/blue skies.vsc");
    const struct {
        const char* name;
        std::string commandLine;
    } cases[] = {
        {"a native absolute path", plain},
        {"a quoted native path with blanks", "\"" + spaced + "\""},
        {"a quoted drive path with blanks", "\"" + DrivePathOf(spaced) + "\""},
        {"a path quoted in part, after a switch the game ignores", "-x \"" + root_ + "/my games/\"blue\" skies.vsc\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(UseGeneratedResources());
        HlSetCommandLine(c.commandLine.c_str());
        ShellSeamsReset();
        Look = Seen{};
        ScriptedPlayer player;
        // The introduction is the last step of the start-up; Enter closes it.
        player.steps.push_back(Settle([] {
            Look.boxOpen = DlgIsOpen();
            Look.title = Scenario.Title;
            Look.script = ScenarioCommands;
            if (Look.boxOpen) HlPressKey(13);
        }, 20));
        player.steps.push_back([] { return !DlgIsOpen() && GameRunning != 0; });
        player.steps.push_back(Settle([] {
            Look.running = true;
            HlClose();
        }, 4));
        player.steps.push_back([] { return ConfirmQuit(); });
        const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);

        EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(player.next, player.steps.size()) << "the player stopped at step " << player.next;
        EXPECT_TRUE(Look.boxOpen) << "no introduction at start-up";
        EXPECT_EQ(Look.title, kTitle) << "the scenario was not opened";
        EXPECT_EQ(Look.script, kScript);
        EXPECT_TRUE(Look.running);
    }
}

// A saved game's name of 5,000 characters (more than the program takes) is
// refused with a box that says why, before the game's window; the game then
// starts without it, through its front end.
TEST_F(CommandLineStartTest, ANameTooLongIsRefusedWithABoxThatSaysWhy) {
    const std::string name = "/" + std::string(4995, 'n') + ".vnf";
    ASSERT_EQ(name.size(), 5000u);
    HlSetCommandLine(name.c_str());
    HlScriptBox(HostAnswerOk);
    Look = Seen{};
    ScriptedPlayer player;
    player.steps.push_back(Settle([] {
        Look.running = GameRunning != 0;
        HlClose();
    }, 4));
    player.steps.push_back([] { return ConfirmQuit(); });
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);

    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(Look.running);
    ASSERT_GE(HlBoxCount(), 1) << "the name was dropped without a word";
    const std::string text = HlBox(0).text;
    EXPECT_NE(text.find("A file name on the command line is too long: 5000 characters, where at most 1023 are taken."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  /nnnnnnnn"), std::string::npos) << text;
    EXPECT_NE(text.find("nnn.vnf\nThe game starts without opening it."), std::string::npos) << text;
    EXPECT_EQ(HlBoxCount(), 1);
}

}  // namespace
