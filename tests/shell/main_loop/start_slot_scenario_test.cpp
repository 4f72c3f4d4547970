// The slot chosen in the title's Load dialog is loaded at start-up as what
// it was chosen as: a scenario's slot with the scenario kind (its file from
// the scenario folders, its script started, its introduction shown), a
// game's slot with the game kind; afterwards the slot, its kind and the
// save kind are back at rest. The files are real saves in the test's own
// folder, each of its own year, so the world after the start-up tells which
// was read.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ini/ini.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "sim/scenario/scenario_state.h"
#include "sim/year/new_world.h"
#include "tests/shell/savegame/save_test_support.h"
#include "tests/shell/shell_test_support.h"

namespace {

// The title as the player leaves it: a slot chosen in its Load dialog.
int32_t ChosenSlot = -1;
uint8_t ChosenScenario = 0;
int ChooseAtTheTitle() {
    StartSlot = ChosenSlot;
    StartSlotIsScenario = ChosenScenario;
    return 0;
}

constexpr uint32_t ScenarioYear = 44, GameYearSaved = 77;

class StartSlotTest : public shelltest::ShellTest {
protected:
    // The start-up runs in each test, after the slot is chosen.
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(StartPlatform());
        shelltest::InstallRecorders();
        std::filesystem::create_directories(dir_.File("saves"));
        ASSERT_EQ(IniSetString(dir_.DrivePath("saves").c_str(), "Save games"), 1);
        SaveSlotsReset();
        // The scenario in slot 4, the game in slot 7: the world as the game
        // writes it, each in a year of its own.
        NewWorld();
        GameYear = ScenarioYear;
        std::strcpy(Scenario.Title, "A Trial of Souls");
        WriteImage("saves/vscen004.vsc", savetest::GameImage("Scenario"));
        GameYear = GameYearSaved;
        std::strcpy(Scenario.Title, "");
        WriteImage("saves/vgame007.vnf", savetest::GameImage("Game"));
        GameYear = 0;
        SaveVersionRead = 0;
    }
    void WriteImage(const char* file, const std::vector<uint8_t>& image) {
        dir_.Write(file, std::string(image.begin(), image.end()));
    }
    void StartWith(int32_t slot, uint8_t scenario) {
        ChosenSlot = slot;
        ChosenScenario = scenario;
        ShellGame.runFrontEnd = ChooseAtTheTitle;
        ASSERT_EQ(GameStartUp(), 0);
        started_ = true;
    }
    // Whether the start-up asked the scenario's introduction.
    static bool Introduced() {
        for (const std::string& q : shelltest::Rec().questions) {
            if (q.rfind("A Trial of Souls|", 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(StartSlotTest, AScenarioChosenOnTheTitleLoadsAsAScenario) {
    StartWith(4, 1);
    EXPECT_NE(SaveVersionRead, 0) << "a file was read";
    EXPECT_EQ(GameYear, ScenarioYear) << "the scenario's file";
    EXPECT_EQ(ScenarioPosition(), 0) << "read as a scenario: its script starts";
    EXPECT_TRUE(Introduced());
    EXPECT_EQ(StartSlot, -1);
    EXPECT_EQ(StartSlotIsScenario, 0);
    EXPECT_EQ(SaveKind, SaveFileGame);
}

TEST_F(StartSlotTest, AGameChosenOnTheTitleLoadsAsAGame) {
    StartWith(7, 0);
    EXPECT_NE(SaveVersionRead, 0) << "a file was read";
    EXPECT_EQ(GameYear, GameYearSaved) << "the game's file";
    EXPECT_EQ(ScenarioPosition(), -1) << "read as a game: no script";
    EXPECT_FALSE(Introduced());
    EXPECT_EQ(StartSlot, -1);
    EXPECT_EQ(SaveKind, SaveFileGame);
}

}  // namespace
