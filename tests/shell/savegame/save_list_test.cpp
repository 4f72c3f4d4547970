// Save slots and the save list: the slot -> path table with the CD folder's
// fallback (a CD path with and without its trailing separator), the newest
// save preselected (equal stamps: the later slot), the first free slot and
// 0 with 100 saves, the cache shifting up when a line is deleted, and the
// preview's downscale removing one-pixel specks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/ini/ini.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"
#include "shell/savegame/thumbnail.h"
#include "tests/shell/shell_test_support.h"

namespace {

using shelltest::Rec;

// A file with only a header: what the lists read.
std::string HeaderFile(uint32_t stamp, uint32_t year, const std::string& name, uint16_t difficulty,
                       const char* version = "7300") {
    std::string out = std::string("VNSV") + version;
    out += char(1);
    Put32(out, stamp);
    Put32(out, year);
    out += name;
    out += char(0);
    Put16(out, difficulty);
    return out;
}

class SaveListTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(dir_.File("saves"));
        std::filesystem::create_directories(dir_.File("cd"));
        ASSERT_EQ(IniSetString(dir_.DrivePath("saves").c_str(), "Save games"), 1);
        SaveSlotsReset();
    }
    void TearDown() override {
        SaveSlotsReset();
        ShellTest::TearDown();
    }
    void Game(int slot, const std::string& bytes) const {
        char name[32];
        std::snprintf(name, sizeof name, "saves/vgame%03d.vnf", slot);
        dir_.Write(name, bytes);
    }
    void SetCdPath(const std::string& value) {
        ASSERT_EQ(IniSetString(value.c_str(), "CD Path"), 1);
        SaveSlotsReset();
    }
};

TEST_F(SaveListTest, SlotsNameTheirFilesAndScenariosFallBackToTheCdFolder) {
    const std::string saves = dir_.DrivePath("saves");
    const struct {
        uint8_t kind;
        int32_t slot;
        std::string path;
    } table[] = {
        {SaveFileGame, 0, saves + "\\vgame000.vnf"},
        {SaveFileGame, 7, saves + "\\vgame007.vnf"},
        {SaveFileGame, 99, saves + "\\vgame099.vnf"},
        {SaveFileGame, 200, saves + "\\vgame200.vnf"},
        {SaveFileScenario, 3, saves + "\\vscen003.vsc"},
    };
    for (const auto& row : table) {
        SaveKind = row.kind;
        std::string path;
        ASSERT_TRUE(SaveSlotPath(&path, row.slot));
        EXPECT_EQ(path, row.path);
    }
    // "CD Path" names the resource file; its folder holds the scenarios. A
    // value ending in a separator names that folder, one without loses its
    // last part.
    const std::string cd = dir_.DrivePath("cd");
    const struct {
        std::string value, folder;
    } cds[] = {
        {cd + "\\VNTRL.000", cd},
        {cd + "\\", cd},
        {cd, dir_.DrivePath()},
    };
    SaveKind = SaveFileScenario;
    for (const auto& row : cds) {
        SetCdPath(row.value);
        SaveKind = SaveFileScenario;
        std::string path;
        ASSERT_TRUE(CdSlotPath(&path, 5));
        EXPECT_EQ(path, row.folder + "\\vscen005.vsc") << row.value;
    }
    // A native folder takes the host's own separator.
    ASSERT_EQ(IniSetString((dir_.path() + "/saves").c_str(), "Save games"), 1);
    SaveSlotsReset();
    std::string path;
    ASSERT_TRUE(SaveSlotPath(&path, 4));
    EXPECT_EQ(path, dir_.path() + "/saves/vgame004.vnf");

    // A scenario missing from the save folder is listed from the CD folder.
    SetCdPath(cd + "\\VNTRL.000");
    dir_.Write("cd/vscen002.vsc", HeaderFile(5, 1996, "From the CD", 2));
    dir_.Write("saves/vscen004.vsc", HeaderFile(4, 1997, "Saved here", 3));
    SaveKind = SaveFileScenario;
    std::vector<SaveListLine> lines;
    EXPECT_EQ(ScanSaveList(&lines), 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].slot, 2);
    EXPECT_EQ(lines[0].name, "From the CD");
    EXPECT_EQ(lines[1].slot, 4);
    EXPECT_EQ(SaveListInfo.year[0], 1996u);
    EXPECT_EQ(SaveListInfo.difficulty[1], 3);
    SaveKind = SaveFileGame;
}

TEST_F(SaveListTest, TheNewestSaveIsPreselectedAndEqualStampsPreferTheLaterSlot) {
    const struct {
        std::vector<std::pair<int, uint32_t>> saves;   // slot, stamp
        int newest;                                    // the line preselected
    } cases[] = {
        {{}, -1},
        {{{4, 10}}, 0},
        {{{1, 30}, {2, 10}, {8, 20}}, 0},
        {{{1, 10}, {2, 30}, {8, 30}}, 2},
        {{{0, 0xF0000000u}, {5, 0x10000000u}}, 0},   // stamps compare unsigned
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir_.File("saves"));
        std::filesystem::create_directories(dir_.File("saves"));
        for (const auto& [slot, stamp] : c.saves) Game(slot, HeaderFile(stamp, 100u + uint32_t(slot), "g", 2));
        std::vector<SaveListLine> lines;
        EXPECT_EQ(ScanSaveList(&lines), c.newest);
        ASSERT_EQ(lines.size(), c.saves.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].slot, c.saves[i].first);
            EXPECT_EQ(SaveListInfo.year[i], 100u + uint32_t(c.saves[i].first));
        }
    }
    // An old file shows Easy; a long name keeps 255 characters.
    Game(9, HeaderFile(1, 5, std::string(300, 'x'), 3, "7219"));
    std::vector<SaveListLine> lines;
    ScanSaveList(&lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().name, std::string(255, 'x'));
    EXPECT_EQ(SaveListInfo.difficulty[lines.size() - 1], 1);
}

TEST_F(SaveListTest, TheFirstFreeSlotAndNoneWithAHundredSaves) {
    EXPECT_EQ(FirstFreeGameSlot(), 0);
    for (int slot : {0, 1, 3}) Game(slot, HeaderFile(1, 1, "g", 1));
    EXPECT_EQ(FirstFreeGameSlot(), 2);
    // Scenario files are not games.
    dir_.Write("saves/vscen002.vsc", HeaderFile(1, 1, "s", 1));
    SaveKind = SaveFileScenario;
    EXPECT_EQ(FirstFreeGameSlot(), 2);
    EXPECT_EQ(SaveKind, SaveFileScenario);
    SaveKind = SaveFileGame;
    for (int slot = 0; slot < 100; ++slot) Game(slot, HeaderFile(1, 1, "g", 1));
    EXPECT_EQ(FirstFreeGameSlot(), -1);
}

TEST_F(SaveListTest, DeletingALineShiftsTheCachedInfoUp) {
    for (int slot = 0; slot < 4; ++slot) Game(slot, HeaderFile(1, 10u + uint32_t(slot), "g", uint16_t(1 + slot % 3)));
    std::vector<SaveListLine> lines;
    ScanSaveList(&lines);
    ASSERT_EQ(lines.size(), 4u);
    SaveListRemoveLine(1);
    EXPECT_EQ(SaveListInfo.year[0], 10u);
    EXPECT_EQ(SaveListInfo.year[1], 12u);
    EXPECT_EQ(SaveListInfo.year[2], 13u);
    EXPECT_EQ(SaveListInfo.year[3], 0u);
    EXPECT_EQ(SaveListInfo.difficulty[1], 3);
    EXPECT_EQ(SaveListInfo.difficulty[99], 0);
}

TEST_F(SaveListTest, AMissingSettingStopsTheList) {
    std::filesystem::path ini = dir_.File("vntrl.ini");
    std::string text;
    {
        std::ifstream in(ini);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Save games", 0) != 0) text += line + "\n";
    }
    std::ofstream(ini) << text;
    SaveSlotsReset();
    std::vector<SaveListLine> lines;
    Rec().questions.clear();
    EXPECT_EQ(ScanSaveList(&lines), -1);
    EXPECT_EQ(FirstFreeGameSlot(), -1);
    ASSERT_FALSE(Rec().questions.empty());
    EXPECT_EQ(Rec().questions.front(), "*** ERROR ***|Missing INI profile string:  \"Save games\"");
}

// The downscale: a one-pixel speck between two equal neighbours takes
// their colour; the first and last columns are their own outer neighbours.
TEST(SaveThumbnail, TheDownscaleRemovesOnePixelSpecks) {
    // 208 x 78 scales by 2 across: output column c reads source column 2c.
    const int w = 208, h = 78;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h), 50);
    Surface surface = {w, h, w, pixels.data(), 0};
    auto at = [&](int x, int y) -> uint8_t& { return pixels[size_t(y) * size_t(w) + size_t(x)]; };
    at(10, 3) = 7;                       // a speck between two 50s: gone
    at(20, 4) = 8, at(21, 4) = 9;        // left 50, right 9: stays
    at(0, 5) = 6;                        // first column: left is itself, right 50: stays
    at(206, 6) = 5, at(205, 6) = 40, at(207, 6) = 40;   // the last output column is its own right: stays
    at(102, 8) = 3;                      // column 51 between 50s: gone
    at(0, 7) = 4, at(1, 7) = 4;          // its own left, right 4: stays
    const std::vector<uint8_t> out = ScaleThumbnail(&surface, Rect{0, w - 1, 0, h - 1});
    ASSERT_EQ(out.size(), size_t(104 * 78));
    auto o = [&](int x, int y) { return out[size_t(y) * 104 + size_t(x)]; };
    EXPECT_EQ(o(5, 3), 50);
    EXPECT_EQ(o(10, 4), 8);
    EXPECT_EQ(o(0, 5), 6);
    EXPECT_EQ(o(103, 6), 5);
    EXPECT_EQ(o(51, 8), 50);
    EXPECT_EQ(o(0, 7), 4);
    EXPECT_EQ(o(50, 50), 50);
    // No picture: colour 19.
    const std::vector<uint8_t> none = ScaleThumbnail(nullptr, Rect{});
    EXPECT_EQ(none[0], 19);
}

}  // namespace

#include "shell/savegame/save_dialog_texts.h"

namespace {

TEST(SaveDialogTexts, TitlesInfoLinesAndHelp) {
    EXPECT_STREQ(SaveDialogTitle(SaveDialogSave, false), "Save a Game");
    EXPECT_STREQ(SaveDialogTitle(SaveDialogSave, true), "Save a Scenario");
    EXPECT_STREQ(SaveDialogTitle(SaveDialogLoad, false), "Load a Game");
    EXPECT_STREQ(SaveDialogTitle(SaveDialogLoad, true), "Load a Scenario");
    EXPECT_STREQ(SaveDialogTitle(SaveDialogDelete, false), "Delete a Game");
    char year[32];
    SaveInfoYearText(4000000000u, year, sizeof year);
    EXPECT_STREQ(year, "Year:  4000000000");
    const struct {
        int difficulty;
        const char* text;
    } levels[] = {{1, "Difficulty:  EASY"}, {2, "Difficulty:  MEDIUM"}, {3, "Difficulty:  HARD"},
                  {0, "Difficulty:  HARD"}, {77, "Difficulty:  HARD"}};
    for (const auto& l : levels) EXPECT_STREQ(SaveInfoDifficultyText(l.difficulty), l.text);
    const struct {
        int32_t control;
        bool scenario;
        const char* text;
    } help[] = {
        {1000, true, "This button LOADS the selected scenario from disk."},
        {1000, false, "This button LOADS the selected savegame from disk."},
        {1002, false, "This button SAVES the selected savegame to disk."},
        {1003, false, "This button CLOSES the window."},
        {1004, false, "This button permanently DELETES the selected savegame."},
        {10000, false, "This edit control allows you to type in a DESCRIPTION for the selected savegame."},
        {10001, false, "I have no idea what this button does."},
    };
    for (const auto& h : help) EXPECT_STREQ(SaveDialogHelpText(h.control, h.scenario), h.text) << h.control;
}

}  // namespace
