// A save stopped part-way, as a kill stops it: every file operation of a
// save is a step, and the program ends before one of them (nothing after it
// runs, and what a stream held unwritten is lost). Whatever step the stop
// comes before, the slot is listed and loads afterwards, old or new; a
// second save into the slot, stopped anywhere too, never loses it either.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/ini/ini.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_recovery.h"
#include "shell/savegame/save_slots.h"
#include "sim/numbers/accounts.h"
#include "sim/year/new_world.h"
#include "tests/file_bytes.h"
#include "tests/save_stop_steps.h"
#include "tests/shell/savegame/save_test_support.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace savetest;
using shelltest::Rec;

using namespace savestop;

class SaveStopTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        saves_ = dir_.File("saves");
        ASSERT_EQ(IniSetString(dir_.DrivePath("saves").c_str(), "Save games"), 1);
        SaveSlotsReset();
        SaveFilesReset();
        NewWorld();
    }
    void TearDown() override {
        SaveFilesReset();
        SaveSlotsReset();
        ShellTest::TearDown();
    }

    // A world told apart by its pennies, and its hash.
    uint64_t World(uint32_t pennies) {
        Pennies = {0, pennies};
        return SavedStateHash();
    }

    // Saves `name` into slot 1 with the stop before step `stopAt` (0: none).
    // True when the save ran to its end.
    bool SaveStopped(const char* name, int stopAt) {
        CountSteps(stopAt);
        struct Call {
            const char* name;
            int result;
        } call = {name, 0};
        int status = -1;
        const int exited = HlRunTrapped(
            [](void* user) {
                Call* c = static_cast<Call*>(user);
                c->result = SaveWriteGame(&MainView, 1, 1, c->name);
            },
            &call, &status);
        StopCounting();
        // The next start reads the folder afresh.
        SaveSlotsReset();
        if (exited) {
            EXPECT_EQ(status, StopStatus);
        }
        return !exited && call.result == 1;
    }
    int StepsOfSave(const char* name) {
        SaveStopped(name, 0);
        return savestop::Steps().count;
    }

    bool Leftover(const char* extension) const { return std::filesystem::exists(saves_ + "/vgame001" + extension); }

    // The save folder's files by name, with their bytes.
    std::map<std::string, std::string> FolderBytes() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(saves_)) {
            files[entry.path().filename().string()] = FileBytes(entry.path().string());
        }
        return files;
    }

    // The Load list's lines, and the hash of the world slot 1 loads (0 when
    // it does not load).
    uint64_t ListAndLoad(std::vector<SaveListLine>* lines) {
        ScanSaveList(lines);
        NewWorld();
        Pennies = {0, 1};
        Rec().questions.clear();
        return LoadReadGame(&MainView, 1) == 1 ? SavedStateHash() : 0;
    }

    std::string saves_;
};

TEST_F(SaveStopTest, ASaveStoppedBeforeAnyStepLeavesTheSlotListedAndLoadable) {
    const uint64_t old = World(1111);
    ASSERT_TRUE(SaveStopped("Old", 0));
    const uint64_t fresh = World(2222);
    const int steps = StepsOfSave("New");
    ASSERT_GE(steps, 5) << "a save opens, writes, closes and renames twice";

    for (int stop = 1; stop <= steps + 1; ++stop) {
        SCOPED_TRACE("the stop before step " + std::to_string(stop) + " of " + std::to_string(steps));
        std::filesystem::remove_all(saves_);
        World(1111);
        ASSERT_TRUE(SaveStopped("Old", 0));
        World(2222);
        EXPECT_EQ(SaveStopped("New", stop), stop > steps);

        std::vector<SaveListLine> lines;
        const uint64_t loaded = ListAndLoad(&lines);
        ASSERT_EQ(lines.size(), 1u) << "the slot is listed";
        EXPECT_EQ(lines[0].slot, 1);
        EXPECT_TRUE(lines[0].name == "Old" || lines[0].name == "New") << lines[0].name;
        EXPECT_TRUE(loaded == old || loaded == fresh) << "the slot loads, old or new";
        EXPECT_EQ(loaded == fresh, lines[0].name == "New") << "the list names the save that loads";
        EXPECT_TRUE(Rec().questions.empty()) << Rec().questions.front();
        EXPECT_FALSE(Leftover(".bak"));
        EXPECT_FALSE(Leftover(".tmp"));
    }
}

TEST_F(SaveStopTest, TheNextSaveStoppedAnywhereNeverLosesTheSlot) {
    World(1111);
    ASSERT_TRUE(SaveStopped("Old", 0));
    const int steps = StepsOfSave("New");
    std::set<uint64_t> good;
    for (uint32_t p : {1111u, 2222u, 3333u}) good.insert(World(p));

    for (int first = 1; first <= steps; ++first) {
        for (int second = 1; second <= steps + 3; ++second) {
            SCOPED_TRACE("stops before steps " + std::to_string(first) + " and " + std::to_string(second));
            std::filesystem::remove_all(saves_);
            World(1111);
            ASSERT_TRUE(SaveStopped("Old", 0));
            World(2222);
            SaveStopped("New", first);
            // The next run saves into the slot at once (before any list).
            World(3333);
            SaveStopped("Newer", second);

            std::vector<SaveListLine> lines;
            const uint64_t loaded = ListAndLoad(&lines);
            ASSERT_EQ(lines.size(), 1u) << "the slot is listed";
            EXPECT_EQ(good.count(loaded), 1u) << "the slot loads";
            EXPECT_FALSE(Leftover(".bak"));
        }
    }
}

TEST_F(SaveStopTest, TheStartPutsTheSlotBackAndALaterSaveGoesIn) {
    World(1111);
    ASSERT_TRUE(SaveStopped("Old", 0));
    World(2222);
    const int steps = StepsOfSave("New");
    // Stopped between the two renames: the slot's file is gone for now.
    for (int stop = 1; stop <= steps; ++stop) {
        std::filesystem::remove_all(saves_);
        World(1111);
        ASSERT_TRUE(SaveStopped("Old", 0));
        World(2222);
        SaveStopped("New", stop);
        if (!std::filesystem::exists(saves_ + "/vgame001.vnf")) break;
    }
    ASSERT_FALSE(std::filesystem::exists(saves_ + "/vgame001.vnf")) << "no stop leaves the slot without its file";
    ASSERT_TRUE(Leftover(".bak"));

    RecoverSaveFolder();
    EXPECT_TRUE(std::filesystem::exists(saves_ + "/vgame001.vnf"));
    EXPECT_FALSE(Leftover(".bak"));
    EXPECT_FALSE(Leftover(".tmp"));

    // A slot put back takes a new save as any other.
    const uint64_t newer = World(4444);
    ASSERT_TRUE(SaveStopped("Newer", 0));
    std::vector<SaveListLine> lines;
    EXPECT_EQ(ListAndLoad(&lines), newer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, "Newer");

    // Without the setting the start says nothing and changes nothing: the
    // folder left as a stop between the renames leaves it (which the start
    // with the setting puts back, as above) keeps every file and its bytes.
    std::filesystem::rename(saves_ + "/vgame001.vnf", saves_ + "/vgame001.bak");
    dir_.Write("saves/vgame001.tmp", "a new save cut short");
    const std::map<std::string, std::string> before = FolderBytes();
    ASSERT_EQ(before.size(), 2u);
    dir_.Write("bare.ini", "Sound = NONE\n");
    std::strncpy(IniPath, dir_.DrivePath("bare.ini").c_str(), sizeof IniPath - 1);
    SaveSlotsReset();
    Rec().questions.clear();
    RecoverSaveFolder();
    EXPECT_TRUE(Rec().questions.empty()) << Rec().questions.front();
    EXPECT_EQ(FolderBytes(), before) << "the folder's files and their bytes";
}

}  // namespace
