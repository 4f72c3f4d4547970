// The slot chosen in the title's Load dialog is loaded at start-up as what
// it was chosen as: a scenario's slot with the scenario kind (its file from
// the scenario folders, its script started), a game's slot with the game
// kind; afterwards the slot, its kind and the save kind are back at rest.
#include <gtest/gtest.h>

#include "shell/savegame/save_slots.h"
#include "tests/shell/shell_test_support.h"

namespace {

struct Loaded {
    int calls = 0;
    int32_t slot = -2;
    int kind = -1;
};
Loaded Seen;

// The title as the player leaves it: a slot chosen in its Load dialog.
int32_t ChosenSlot = -1;
uint8_t ChosenScenario = 0;
int ChooseAtTheTitle() {
    StartSlot = ChosenSlot;
    StartSlotIsScenario = ChosenScenario;
    return 0;
}

int RecordLoad(int32_t slot) {
    ++Seen.calls;
    Seen.slot = slot;
    Seen.kind = SaveKind;
    return 1;
}

class StartSlotTest : public shelltest::ShellTest {
protected:
    // The start-up runs in each test, after the slot is chosen.
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(StartPlatform());
        shelltest::InstallRecorders();
        ShellSavedGames.loadReadGame = RecordLoad;
        Seen = Loaded{};
    }
    void StartWith(int32_t slot, uint8_t scenario) {
        ChosenSlot = slot;
        ChosenScenario = scenario;
        ShellGame.runFrontEnd = ChooseAtTheTitle;
        ASSERT_EQ(GameStartUp(), 0);
        started_ = true;
    }
};

TEST_F(StartSlotTest, AScenarioChosenOnTheTitleLoadsAsAScenario) {
    StartWith(4, 1);
    EXPECT_EQ(Seen.calls, 1);
    EXPECT_EQ(Seen.slot, 4);
    EXPECT_EQ(Seen.kind, SaveFileScenario);
    EXPECT_EQ(StartSlot, -1);
    EXPECT_EQ(StartSlotIsScenario, 0);
    EXPECT_EQ(SaveKind, SaveFileGame);
}

TEST_F(StartSlotTest, AGameChosenOnTheTitleLoadsAsAGame) {
    StartWith(7, 0);
    EXPECT_EQ(Seen.calls, 1);
    EXPECT_EQ(Seen.slot, 7);
    EXPECT_EQ(Seen.kind, SaveFileGame);
    EXPECT_EQ(StartSlot, -1);
    EXPECT_EQ(SaveKind, SaveFileGame);
}

}  // namespace
