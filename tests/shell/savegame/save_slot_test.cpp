// Saving and loading through the slots' files in the running game: the save
// folder made with its whole path, the thumbnails, safe saving (a save that
// fails or is cut short before the rename leaves the old save loadable, a
// really full disk too; the new file and its name on the disk before the old
// save goes),
// damaged files that change nothing and never reach the read error box, the
// command-line file, the missing setting and the missing resource slot.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/ini/ini.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "sim/numbers/accounts.h"
#include "sim/year/new_world.h"
#include "tests/file_size_limit.h"
#include "tests/shell/savegame/save_test_support.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace savetest;
using shelltest::Rec;

class SaveSlotTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        saves_ = dir_.File("user/data/saves");
        ASSERT_EQ(IniSetString(dir_.DrivePath("user/data/saves").c_str(), "Save games"), 1);
        SaveSlotsReset();
        NewWorld();
        GameYear = 12;
    }
    void TearDown() override {
        SaveFilesReset();
        SaveSlotsReset();
        ShellTest::TearDown();
    }
    std::string SlotFile(int slot) const {
        char name[32];
        std::snprintf(name, sizeof name, "/vgame%03d.vnf", slot);
        return saves_ + name;
    }
    std::vector<uint8_t> Bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories(saves_);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    std::string LastQuestion() const { return Rec().questions.empty() ? "" : Rec().questions.back(); }
    std::string saves_;
};

TEST_F(SaveSlotTest, ASaveMakesItsFolderAndLoadsBackIntoTheGame) {
    Pennies = {0, 424242};
    const uint64_t saved = SavedStateHash();
    ASSERT_EQ(SaveWriteGame(&MainView, 1, 0, "First"), 1) << LastQuestion();
    ASSERT_TRUE(std::filesystem::exists(SlotFile(0)));
    EXPECT_FALSE(std::filesystem::exists(saves_ + "/vgame000.tmp"));
    EXPECT_FALSE(std::filesystem::exists(saves_ + "/vgame000.bak"));

    const std::vector<uint8_t> file = Bytes(SlotFile(0));
    SaveSummary summary;
    ASSERT_TRUE(ReadSaveSummary(file.data(), file.size(), &summary));
    EXPECT_STREQ(summary.name, "First");
    EXPECT_EQ(summary.year, 12u);
    EXPECT_EQ(summary.version, 7300);
    uint32_t w = 0, h = 0;
    const uint8_t* pixels = nullptr;
    ASSERT_TRUE(ReadSaveThumbnail(file.data(), file.size(), &w, &h, &pixels));
    EXPECT_EQ(w, 104u);
    EXPECT_EQ(h, 78u);

    NewWorld();
    Pennies = {0, 1};
    GameModified = 1;
    ASSERT_NE(SavedStateHash(), saved);
    ASSERT_EQ(LoadReadGame(&MainView, 0), 1) << LastQuestion();
    EXPECT_EQ(SavedStateHash(), saved);
    EXPECT_EQ(GameModified, 0);
    EXPECT_EQ(SaveKind, SaveFileGame);
}

TEST_F(SaveSlotTest, TheTutorialsSlotKeepsOnePixelOfValueOne) {
    ASSERT_EQ(SaveWriteGame(&MainView, 1, 200, "Temp Game From Hell"), 1);
    const std::vector<uint8_t> file = Bytes(SlotFile(200));
    uint32_t w = 0, h = 0;
    const uint8_t* pixels = nullptr;
    ASSERT_TRUE(ReadSaveThumbnail(file.data(), file.size(), &w, &h, &pixels));
    EXPECT_EQ(w, 1u);
    EXPECT_EQ(h, 1u);
    EXPECT_EQ(pixels[0], 1);
    EXPECT_EQ(SaveWriteGame(&MainView, 1, 3, nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(SlotFile(3)));
}

// The file operations a failing save meets.
int refusedRenames = 0;
int RefuseRename(const char*, const char*) {
    ++refusedRenames;
    return -1;
}
uint32_t ShortWrite(const void* buffer, uint32_t size, FileHandle file) {
    return FiWrite(buffer, size / 2, file);
}
int FailedClose(FileHandle file) {
    FiClose(file);
    return -1;
}

TEST_F(SaveSlotTest, ASaveThatFailsBeforeTheRenameLeavesTheOldSaveLoadable) {
    Pennies = {0, 1111};
    ASSERT_EQ(SaveWriteGame(&MainView, 1, 1, "Old"), 1);
    const uint64_t old = SavedStateHash();
    const std::vector<uint8_t> oldFile = Bytes(SlotFile(1));

    const struct {
        const char* name;
        void (*install)();
    } failures[] = {
        {"cut short before the rename", [] { SaveFiles.rename = RefuseRename; }},
        {"a full disk", [] { SaveFiles.write = ShortWrite; }},
        {"a close that fails", [] { SaveFiles.close = FailedClose; }},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        SaveFilesReset();
        Pennies = {0, 2222};
        GameModified = 1;
        f.install();
        Rec().questions.clear();
        EXPECT_EQ(SaveWriteGame(&MainView, 1, 1, "New"), 0);
        EXPECT_EQ(LastQuestion(),
                  "What the...|Vantrel was unable to save your game.  Check to be sure that you have enough disk "
                  "space available and try again.");
        EXPECT_EQ(GameModified, 1);
        EXPECT_EQ(Bytes(SlotFile(1)), oldFile);
        EXPECT_FALSE(std::filesystem::exists(saves_ + "/vgame001.tmp"));
        SaveFilesReset();
        ASSERT_EQ(LoadReadGame(&MainView, 1), 1);
        EXPECT_EQ(SavedStateHash(), old);
    }
    EXPECT_GT(refusedRenames, 0);
}

// A disk that cannot take the whole save (the host's own limit: the old
// save's last 4 KB page does not fit): the old save stays as it was and
// loads, and the player is told.
TEST_F(SaveSlotTest, ASaveThatDoesNotFitOnTheDiskKeepsTheOldOne) {
    Pennies = {0, 1111};
    ASSERT_EQ(SaveWriteGame(&MainView, 1, 2, "Old"), 1);
    const uint64_t old = SavedStateHash();
    const std::vector<uint8_t> oldFile = Bytes(SlotFile(2));
    Pennies = {0, 2222};
    GameModified = 1;
    Rec().questions.clear();
    int saved = -1;
    {
        FileSizeLimit full((oldFile.size() - 1) / 4096 * 4096);   // its last 4 KB page does not fit
        saved = SaveWriteGame(&MainView, 1, 2, "New");
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(LastQuestion(),
              "What the...|Vantrel was unable to save your game.  Check to be sure that you have enough disk "
              "space available and try again.");
    EXPECT_EQ(Bytes(SlotFile(2)), oldFile);
    EXPECT_FALSE(std::filesystem::exists(saves_ + "/vgame002.tmp"));
    ASSERT_EQ(LoadReadGame(&MainView, 2), 1);
    EXPECT_EQ(SavedStateHash(), old);
}

// What a save has put on the disk at each of its steps: the new file's bytes
// before it takes the slot's name, the folder's new names before the old
// save goes.
struct DiskSteps {
    SaveFileOps real{};
    FileHandle written = nullptr;
    std::vector<std::string> log;   // "step files folders", the counts since the save began
    int files = 0, folders = 0;
};
DiskSteps Disk;

void LogStep(const char* step) {
    Disk.log.push_back(std::string(step) + " " + std::to_string(HlFileCommits() - Disk.files) + " " +
                       std::to_string(HlFolderCommits() - Disk.folders));
}

TEST_F(SaveSlotTest, TheNewFileAndItsNameAreOnTheDiskBeforeTheOldSaveGoes) {
    ASSERT_EQ(SaveWriteGame(&MainView, 1, 6, "Old"), 1);
    Disk = DiskSteps{};
    Disk.real = SaveFiles;
    SaveFiles.open = [](const char* path, int mode) {
        FileHandle f = Disk.real.open(path, mode);
        if (mode == 2) Disk.written = f;
        return f;
    };
    SaveFiles.close = [](FileHandle f) {
        const bool written = f == Disk.written;
        const int result = Disk.real.close(f);
        if (written) LogStep("closed");
        return result;
    };
    SaveFiles.rename = [](const char* from, const char* to) {
        LogStep("rename");
        return Disk.real.rename(from, to);
    };
    SaveFiles.remove = [](const char* path) {
        LogStep("remove");
        return Disk.real.remove(path);
    };
    Disk.files = HlFileCommits();
    Disk.folders = HlFolderCommits();
    EXPECT_EQ(SaveWriteGame(&MainView, 1, 6, "New"), 1) << LastQuestion();
    SaveFilesReset();
    // A stopped save's ".tmp" goes first (there is none); the file written
    // is committed as it closes; both renames follow; the folder is
    // committed before the old save (".bak") is removed.
    EXPECT_EQ(Disk.log,
              (std::vector<std::string>{"remove 0 0", "closed 1 0", "rename 1 0", "rename 1 0", "remove 1 1"}));
}

TEST_F(SaveSlotTest, ADamagedFileChangesNothingAndNeverAsksToRetry) {
    ASSERT_EQ(SaveWriteGame(&MainView, 1, 4, "Good"), 1);
    const std::vector<uint8_t> good = Bytes(SlotFile(4));
    Pennies = {0, 5555};
    const uint64_t before = SavedStateHash();

    std::vector<uint8_t> unsigned_ = good;
    unsigned_[1] = 'X';
    // Whole files of later versions than this game writes.
    std::vector<uint8_t> newer = good, newest = good;
    std::memcpy(newer.data() + 4, "7301", 4);
    std::memcpy(newest.data() + 4, "9999", 4);
    const std::vector<uint8_t> files[] = {
        {},
        {'V', 'N', 'S'},
        std::vector<uint8_t>(good.begin(), good.begin() + 40),
        std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)),
        std::vector<uint8_t>(good.begin(), good.end() - 1),
        unsigned_,
        newer,
        newest,
    };
    for (const std::vector<uint8_t>& bytes : files) {
        SCOPED_TRACE(bytes.size());
        WriteBytes(SlotFile(5), bytes);
        Rec().questions.clear();
        EXPECT_EQ(LoadReadGame(&MainView, 5), 0);
        EXPECT_EQ(SavedStateHash(), before);
        EXPECT_EQ(LastQuestion(), "Uh-oh...|The game you attempted to open is not a valid Vantrel save game.");
    }
}

TEST_F(SaveSlotTest, TheCommandLineFileLoadsThroughTheSamePath) {
    Pennies = {0, 777};
    ASSERT_EQ(SaveWriteGame(&MainView, 1, 9, "Named"), 1);
    const uint64_t saved = SavedStateHash();
    NewWorld();
    std::snprintf(DocumentPath, sizeof DocumentPath, "%s", (dir_.DrivePath("user/data/saves") + "\\vgame009.vnf").c_str());
    ASSERT_EQ(LoadIntoMainView(CommandLineSlot), 1) << LastQuestion();
    EXPECT_EQ(SavedStateHash(), saved);
}

TEST_F(SaveSlotTest, AMissingSettingOrResourceFailsWithoutHarm) {
    const uint64_t before = SavedStateHash();
    // A resource slot that the resource file lacks: quietly nothing.
    Rec().questions.clear();
    EXPECT_EQ(LoadReadGame(&MainView, 19999), 0);
    EXPECT_TRUE(Rec().questions.empty()) << LastQuestion();
    // No "Save games" line: the box names it.
    ASSERT_EQ(IniSetString("", "Save games"), 1);
    std::filesystem::path ini = dir_.File("vntrl.ini");
    std::string text;
    {
        std::ifstream in(ini);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Save games", 0) != 0) text += line + "\n";
    }
    std::ofstream(ini) << text;
    SaveSlotsReset();
    EXPECT_EQ(SaveWriteGame(&MainView, 1, 0, "x"), 0);
    EXPECT_EQ(LastQuestion(), "*** ERROR ***|Missing INI profile string:  \"Save games\"");
    EXPECT_EQ(LoadReadGame(&MainView, 0), 0);
    EXPECT_EQ(SavedStateHash(), before);
}

}  // namespace
