// The Save, Load and Delete dialogs run modally on the platform's messages:
// a script on the host's idle hook plays the player while a dialog is open.
// A second dialog opened meanwhile returns 0 at once; "No" to overwrite
// keeps the Save dialog open and "Yes" saves into the line's slot with its
// name; the empty position saves a typed name into the first free slot;
// the front end's Load only records the slot (no file is read); a scenario
// found in the CD folder is listed and loaded as a scenario; a file that
// cannot be deleted keeps its line and shows the error box, one deleted
// loses its line and the cache moves up. What was saved and loaded is seen
// in the files written and the world read back.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/ini/ini.h"
#include "platform/widgets/list_box.h"
#include "platform/windows/window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"
#include "shell/main_loop/game_state.h"
#include "sim/year/new_world.h"
#include "tests/file_bytes.h"
#include "tests/shell/shell_test_support.h"

namespace {

using shelltest::Rec;

enum { VkEnter = 13, VkEscape = 27 };

std::string HeaderFile(uint32_t stamp, uint32_t year, const std::string& name, uint16_t difficulty) {
    std::string out = "VNSV7300";
    out += char(1);
    Put32(out, stamp);
    Put32(out, year);
    out += name;
    out += char(0);
    Put16(out, difficulty);
    return out;
}

// The player: each idle pass of the open dialog's loop runs the next step.
struct Script {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    int idles = 0;
};
Script Player;
void PlayStep(void*) {
    // A dialog that ignores its script must not hang the test.
    if (++Player.idles > 2000) {
        HlPressKey(VkEscape);
        return;
    }
    if (Player.next < Player.steps.size() && HlQueueLength() == 0) Player.steps[Player.next++]();
}

struct Asked {
    std::vector<std::string> questions;
    std::deque<int> answers;
    std::vector<int> openWhenAsked;
};
Asked Questions;
int AskAt(int32_t, int32_t, const char* title, const char* text, const char*) {
    Questions.questions.push_back(std::string(title) + "|" + text);
    if (Questions.answers.empty()) return 2;
    const int a = Questions.answers.front();
    Questions.answers.pop_front();
    return a;
}

int RemoveFails(const char*) { return -1; }

class SaveDialogTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(dir_.File("saves"));
        ASSERT_EQ(IniSetString(dir_.DrivePath("saves").c_str(), "Save games"), 1);
        SaveSlotsReset();
        Player = Script{};
        Questions = Asked{};
        SaveDialogAsk = AskAt;
        SaveVersionRead = 0;   // set by every file the load reads
        HlSetIdleHook(PlayStep, nullptr);
    }
    void TearDown() override {
        HlSetIdleHook(nullptr, nullptr);
        SaveFilesReset();
        SaveSlotsReset();
        ShellTest::TearDown();
    }
    void Game(int slot, uint32_t stamp, uint32_t year, const std::string& name) const {
        char file[32];
        std::snprintf(file, sizeof file, "saves/vgame%03d.vnf", slot);
        dir_.Write(file, HeaderFile(stamp, year, name, 2));
    }
    // The games the dialog saved: the slots whose files are whole saves
    // (the fixtures' files hold a header alone), by the names they hold.
    std::vector<std::pair<int32_t, std::string>> WrittenSaves() const {
        std::vector<std::pair<int32_t, std::string>> out;
        for (int32_t slot = 0; slot < SaveListSlots; ++slot) {
            char file[32];
            std::snprintf(file, sizeof file, "saves/vgame%03d.vnf", slot);
            const std::string bytes = FileBytes(dir_.File(file));
            if (bytes.size() <= NameAt + 64) continue;
            out.emplace_back(slot, std::string(bytes.c_str() + NameAt));
        }
        return out;
    }
    // Where a save's header holds its name: after the mark, the header
    // byte, the time stamp and the year.
    static constexpr size_t NameAt = 8 + 1 + 4 + 4;
    static intptr_t List(int32_t message, intptr_t p1 = 0, intptr_t p2 = 0) {
        Window* list = SaveDialogListWindow();
        return list != nullptr ? WnSendMessage(list, list, message, p1, p2) : -99;
    }
    static std::string Text(int line) {
        char text[LbLineCapacity] = {};
        List(MsgLbGetText, line, reinterpret_cast<intptr_t>(text));
        return text;
    }
};

TEST_F(SaveDialogTest, ASecondDialogWhileOneIsOpenReturnsZeroAndLeavesTheFirstOpen) {
    Game(0, 5, 12, "Kept");
    int second[4] = {-1, -1, -1, -1};
    Window* stillOpen = nullptr;
    Player.steps = {
        [&] {
            second[0] = LoadGameDialogOpen(SaveKindGame);
            second[1] = DeleteGameDialogOpen();
            second[2] = SaveGameDialogOpen();
            second[3] = LoadGameDialogOpenAtStart(SaveKindGame);
            stillOpen = SaveDialogWindow();
        },
        [] { HlPressKey(VkEscape); },
    };
    EXPECT_EQ(SaveGameDialogOpen(), 0) << "cancelled";
    for (int r : second) EXPECT_EQ(r, 0);
    EXPECT_NE(stillOpen, nullptr);
    EXPECT_EQ(SaveDialogWindow(), nullptr);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_TRUE(WrittenSaves().empty());
}

TEST_F(SaveDialogTest, NoToOverwriteKeepsTheDialogOpenAndYesSavesIntoTheLinesSlot) {
    Game(2, 5, 12, "Old one");
    Game(6, 9, 30, "Newer one");
    Questions.answers = {2, 1};   // No, then Yes
    std::vector<std::string> entry;
    Player.steps = {
        [&] {
            EXPECT_EQ(List(MsgLbGetCount), 2);
            EXPECT_EQ(List(MsgLbGetSelection), 2) << "the empty position";
            List(MsgLbSelect, 1);
            entry.push_back(WnGetTextBuffer(SaveDialogEntryWindow()));
            HlPressKey(VkEnter);
        },
        [&] {
            EXPECT_NE(SaveDialogWindow(), nullptr) << "open after No";
            EXPECT_TRUE(WrittenSaves().empty());
            HlPressKey(VkEnter);
        },
    };
    EXPECT_EQ(SaveGameDialogOpen(), 1);
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(entry[0], "Newer one") << "the line's name in the field";
    EXPECT_EQ(Questions.questions, (std::vector<std::string>{"Save A Game|Overwrite existing save game?",
                                                             "Save A Game|Overwrite existing save game?"}));
    using Written = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(WrittenSaves(), (Written{{6, "Newer one"}}));
    EXPECT_EQ(SaveKind, SaveFileGame);
}

TEST_F(SaveDialogTest, TheEmptyPositionSavesATypedNameIntoTheFirstFreeSlotWithoutAsking) {
    Game(0, 5, 12, "First");
    Game(1, 6, 13, "Second");
    Player.steps = {[] { HlType("Brand new\n"); }};
    EXPECT_EQ(SaveGameDialogOpen(), 1);
    EXPECT_TRUE(Questions.questions.empty());
    using Written = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(WrittenSaves(), (Written{{2, "Brand new"}}));
}

TEST_F(SaveDialogTest, WithAllHundredSlotsUsedTheEmptyPositionSavesNothingAndSaysSo) {
    for (int slot = 0; slot < SaveListSlots; ++slot) Game(slot, uint32_t(slot), 1, "Full");
    Player.steps = {
        [] { HlPressKey(VkEnter); },
        [] { HlPressKey(VkEscape); },
    };
    EXPECT_EQ(SaveGameDialogOpen(), 0);
    EXPECT_TRUE(WrittenSaves().empty());
    ASSERT_EQ(Questions.questions.size(), 1u);
    EXPECT_NE(Questions.questions[0].find("All 100 save game slots are in use."), std::string::npos);
}

TEST_F(SaveDialogTest, TheFrontEndsLoadOnlyRecordsTheNewestSlotChosen) {
    Game(1, 9, 22, "Newest");
    Game(4, 3, 40, "Older");
    StartSlot = -1;
    int selected = -1;
    Player.steps = {[&] {
        selected = int(List(MsgLbGetSelection));
        HlPressKey(VkEnter);
    }};
    EXPECT_EQ(LoadGameDialogOpenAtStart(SaveKindGame), 1);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(StartSlot, 1);
    EXPECT_EQ(SaveVersionRead, 0) << "no file read: the game loads it after start-up";
}

TEST_F(SaveDialogTest, ALoadOfAScenarioListsOneFromTheCdFolderAndLoadsItsSlotAsAScenario) {
    std::filesystem::create_directories(dir_.File("cd"));
    ASSERT_EQ(IniSetString((dir_.DrivePath("cd") + "\\VNTRL.000").c_str(), "CD Path"), 1);
    SaveSlotsReset();
    // The scenario: the running world as the game writes it, put in the CD
    // folder under a scenario's name. Its script stands nowhere until it is
    // loaded as a scenario.
    NewWorld();
    ASSERT_EQ(ScenarioPosition(), -1);
    ASSERT_EQ(SaveFromMainView(7, "From the CD"), 1);
    std::filesystem::rename(dir_.File("saves/vgame007.vnf"), dir_.File("cd/vscen005.vsc"));
    std::vector<std::string> lines;
    Player.steps = {[&] {
        for (int i = 0; i < int(List(MsgLbGetCount)); ++i) lines.push_back(Text(i));
        HlPressKey(VkEnter);
    }};
    EXPECT_EQ(LoadGameDialogOpen(SaveKindScenario), 1);
    EXPECT_EQ(lines, std::vector<std::string>{"From the CD"});
    EXPECT_NE(SaveVersionRead, 0) << "the file was read";
    EXPECT_EQ(ScenarioPosition(), 0) << "loaded as a scenario: its script starts";
    EXPECT_EQ(SaveKind, SaveFileGame) << "back to games when the dialog closed";
}

TEST_F(SaveDialogTest, AFailedDeleteKeepsItsLineAndShowsTheBoxADeleteMovesTheCacheUp) {
    Game(0, 5, 11, "Zero");
    Game(1, 9, 22, "One");
    Game(2, 7, 33, "Two");
    Questions.answers = {1, 1};   // Yes to both deletions
    std::vector<int> counts;
    Player.steps = {
        [&] {
            EXPECT_EQ(List(MsgLbGetSelection), 1) << "the newest save";
            SaveFiles.remove = RemoveFails;
            HlPressKey(46);   // Delete
        },
        [&] {
            counts.push_back(int(List(MsgLbGetCount)));
            SaveFilesReset();
            HlPressKey(46);
        },
        [&] {
            counts.push_back(int(List(MsgLbGetCount)));
            HlPressKey(VkEscape);
        },
    };
    Rec().questions.clear();
    EXPECT_EQ(DeleteGameDialogOpen(), 0) << "Escape";
    EXPECT_EQ(counts, (std::vector<int>{3, 2}));
    ASSERT_EQ(Rec().questions.size(), 1u);
    EXPECT_NE(Rec().questions[0].find("Unable to delete file"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("saves/vgame000.vnf")));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("saves/vgame001.vnf")));
    EXPECT_TRUE(std::filesystem::exists(dir_.File("saves/vgame002.vnf")));
    EXPECT_EQ(SaveListInfo.year[0], 11u);
    EXPECT_EQ(SaveListInfo.year[1], 33u) << "the line after the deleted one moved up";
    EXPECT_EQ(SaveListInfo.year[2], 0u);
}

}  // namespace
