// The real start-up on damaged resource files and bad settings. Each ends
// with a box that says what failed and a non-zero status: never a crash, a
// hang or a silent end. A file whose damage does not matter starts the game.
// A saved game past 4 GB named on the command line is refused.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_seams.h"
#include "sim/world/realm.h"
#include "sim/numbers/random.h"
#include "tests/e2e/e2e_support.h"
#include "tests/file_bytes.h"
#include "tests/host/fifo_unblocker.h"
#include "tests/platform/win32/platform_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

const Application& Game = *GameApplication();

std::string GeneratedResourceFile() {
    return FileBytes(GeneratedBin() + "/VNTRL.000");
}

uint32_t Le32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

void SetLe32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

uint32_t CountOf(const std::string& file) { return Le32(file, 16); }

// The file offset of the entry of `id`, or 0.
size_t EntryOf(const std::string& file, uint32_t id) {
    const uint32_t n = CountOf(file);
    for (uint32_t i = 0; i < n; ++i) {
        if (Le32(file, 36 + 4 * size_t(n) + 4 * i) == id) return 36 + 8 * size_t(n) + Le32(file, 28 + 4 * size_t(i));
    }
    return 0;
}

// Entry `id`'s place in the index pointed past the end of the file.
void PointPastTheEnd(std::string& file, uint32_t id) {
    const uint32_t n = CountOf(file);
    for (uint32_t i = 0; i < n; ++i) {
        if (Le32(file, 36 + 4 * size_t(n) + 4 * i) == id) SetLe32(file, 28 + 4 * size_t(i), 0xFFFFFF00u);
    }
}

// The resource file with entry `id` replaced by a remote entry naming `name`.
std::string WithRemote(const std::string& file, uint32_t id, const std::string& name) {
    const uint32_t n = CountOf(file);
    std::vector<TestEntry> entries;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t entryId = Le32(file, 36 + 4 * size_t(n) + 4 * i);
        const size_t at = EntryOf(file, entryId);
        const uint32_t length = Le32(file, at + 12);
        entries.push_back(entryId == id ? Remote(id, name) : Inline(entryId, file.substr(at + 24, length - 16)));
    }
    return ResourceFile(entries);
}

struct Outcome {
    TrappedRun run;
    int idles = 0;
    int clientWidth = 0, clientHeight = 0;   // the game window's, while the game ran
    std::string boxes;   // every box's title and text
    int boxCount = 0;
    int Status() const { return run.exited ? run.status : run.result; }
};

// Closes the game once its loop has idled twice; a loop that never ends
// fails instead of hanging.
void CloseWhenIdle(void* user) {
    if (ConfirmQuit()) return;   // the game asks before it quits
    Outcome& out = *static_cast<Outcome*>(user);
    if (++out.idles == 1) {
        out.clientWidth = HlWindow().spec.clientWidth;
        out.clientHeight = HlWindow().spec.clientHeight;
    }
    if (out.idles == 2) HlClose();
    if (out.idles > 1000) HostExit(99);
}

class BadFilesTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Boxes are the point here: they are recorded, not scripted.
        HlSetFailureHook([](const char*) {});
        HlSetModulePath(dir_.DrivePath("vntrl").c_str());
        good_ = GeneratedResourceFile();
        ASSERT_GT(good_.size(), 36u) << "no generated resource file in " << GeneratedBin();
    }
    Outcome Start(const std::string& resourceFile, const std::string& cdPath = "",
                  const std::string& resolution = "640x480", const std::string& heap = "4096") {
        dir_.Write("VNTRL.000", resourceFile);
        dir_.Write("vntrl.ini", IniText({{"CD Path", cdPath.empty() ? dir_.DrivePath("VNTRL.000") : cdPath},
                                         {"Resource file", dir_.DrivePath("local\\VNTRL.000")},
                                         {"Heap size", heap},
                                         {"Resolution", resolution}}));
        // Each start is a fresh process: nothing of an earlier one is left.
        HlReset();
        HlSetFailureHook([](const char*) {});
        HlSetModulePath(dir_.DrivePath("vntrl").c_str());
        Outcome out;
        out.run = RunTrapped(&Game, CloseWhenIdle, &out);
        out.boxCount = HlBoxCount();
        for (int i = 0; i < out.boxCount; ++i) out.boxes += std::string(HlBox(i).title) + ": " + HlBox(i).text + "\n";
        return out;
    }
    // A failed start: a box that says `what`, then a non-zero status.
    void ExpectClearFailure(const Outcome& out, const std::string& what) {
        EXPECT_NE(out.Status(), 0) << out.boxes;
        EXPECT_NE(out.Status(), 99) << "the game hung";
        EXPECT_GE(out.boxCount, 1);
        EXPECT_NE(out.boxes.find(what), std::string::npos) << out.boxes;
        EXPECT_EQ(out.idles, 0) << "the main loop ran";
    }
    TempDir dir_;
    std::string good_;
};

TEST_F(BadFilesTest, TheGoodFileStarts) {
    Outcome out = Start(good_);
    EXPECT_EQ(out.Status(), 0) << out.boxes;
    EXPECT_EQ(out.boxCount, 0) << out.boxes;
    EXPECT_GE(out.idles, 2);
}

struct Damage {
    const char* name;
    void (*apply)(std::string& file);
    const char* says;   // what the box says
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFileTest : public BadFilesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, EndsWithABoxAndANonZeroStatus) {
    std::string file = good_;
    GetParam().apply(file);
    const Outcome out = Start(file);
    ExpectClearFailure(out, GetParam().says);
    // The resource manager's boxes name the file.
    if (out.boxes.find("HILEVEL ERROR Rc") != std::string::npos) {
        EXPECT_NE(out.boxes.find(dir_.DrivePath("VNTRL.000")), std::string::npos) << out.boxes;
    }
}

// The first tile entry of the set in resource `id`: its file offset.
size_t FirstTileEntry(const std::string& file, uint32_t id) {
    const size_t block = EntryOf(file, id) + 24 + 8;   // past "TILE" and the block size
    const uint32_t count = uint32_t(uint8_t(file[block])) | uint32_t(uint8_t(file[block + 1])) << 8;
    return block + 8 + 4 * size_t(count) + Le32(file, block + 8);
}

// The entries of the resource file all lie whole within it, or it is
// refused at start: a file cut short or pointing past its end never starts
// the game without some of its sounds, cursors or pictures.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        Damage{"TruncatedAfterTheIndex", [](std::string& f) { f.resize(36 + 8 * size_t(CountOf(f))); },
               "is damaged: the entry of resource ID"},
        Damage{"CutInsideTheIndex", [](std::string& f) { f.resize(36 + 4 * size_t(CountOf(f))); },
               "The index of the resource file"},
        Damage{"CutInsideTheLastEntry", [](std::string& f) { f.resize(f.size() - 1); },
               "is damaged: the entry of resource ID"},
        Damage{"CutHalfWay", [](std::string& f) { f.resize(f.size() / 2); }, "is damaged: the entry of resource ID"},
        Damage{"IndexCountZero", [](std::string& f) { SetLe32(f, 16, 0); }, "is damaged"},
        Damage{"IndexCountTen", [](std::string& f) { SetLe32(f, 16, 10); }, "is damaged"},
        Damage{"PanelButtonOffsetPastTheEnd", [](std::string& f) { PointPastTheEnd(f, 109); },
               "is damaged: the entry of resource ID 109 "},
        Damage{"ChooserSlotOffsetPastTheEnd", [](std::string& f) { PointPastTheEnd(f, 800); },
               "is damaged: the entry of resource ID 800 "},
        Damage{"PaletteTooShort", [](std::string& f) { SetLe32(f, EntryOf(f, 33) + 12, 100); },
               "Palette resource 33"},
        Damage{"PaletteEntryWithoutItsTag", [](std::string& f) { SetLe32(f, EntryOf(f, 33), 0); },
               "is damaged: the entry of resource ID 33 "},
        Damage{"TileSetSliceOutside",
               [](std::string& f) { SetLe32(f, FirstTileEntry(f, 2) + 28, 0xFFFFFF00u); }, "Tile set resource 2"},
        Damage{"TileSetWithoutTiles",
               [](std::string& f) {
                   const size_t block = EntryOf(f, 3) + 32;
                   f[block] = f[block + 1] = 0;
               },
               "Tile set resource 3"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(BadFilesTest, ACdPathNamingAFolderSaysSo) {
    std::filesystem::create_directories(dir_.File("cdrom"));
    Outcome out = Start(good_, dir_.DrivePath("cdrom"));
    ExpectClearFailure(out, "is a folder");
    EXPECT_EQ(out.boxes.find("Please insert"), std::string::npos) << out.boxes;
}

// The local copy is searched first: cut short, it is refused like the CD's.
TEST_F(BadFilesTest, ATruncatedLocalCopyIsRefusedNamingIt) {
    std::filesystem::create_directories(dir_.File("local"));
    const struct {
        const char* name;
        size_t length;
        const char* says;
    } cuts[] = {
        {"inside an entry", good_.size() - 1000, "is damaged: the entry of resource ID"},
        {"inside the index", 36 + 4 * size_t(CountOf(good_)), "The index of the resource file"},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        dir_.Write("local/VNTRL.000", good_.substr(0, cut.length));
        const Outcome out = Start(good_);
        ExpectClearFailure(out, cut.says);
        EXPECT_NE(out.boxes.find(dir_.DrivePath("local\\VNTRL.000") + " "), std::string::npos) << out.boxes;
    }
}

// An id the game asks for that the file lacks: the box says which file.
TEST_F(BadFilesTest, AnUnknownIdIsNamedWithTheFileSearched) {
    std::string file = good_;
    const uint32_t n = CountOf(file);
    for (uint32_t i = 0; i < n; ++i) {
        if (Le32(file, 36 + 4 * size_t(n) + 4 * i) == 500) SetLe32(file, 36 + 4 * size_t(n) + 4 * i, 0x7FFFFF00u);
    }
    const Outcome out = Start(file);
    ExpectClearFailure(out, "Unable to locate resource ID 500 in " + dir_.DrivePath("VNTRL.000"));
}

TEST_F(BadFilesTest, ACdPathNamingAFifoSaysItIsNotAFileWithoutWaiting) {
    FifoUnblocker fifo(dir_.File("pipe"));
    ASSERT_TRUE(fifo.made());
    const Outcome out = Start(good_, dir_.DrivePath("pipe"));
    ExpectClearFailure(out, "The CD Path " + dir_.DrivePath("pipe") + " is not a file");
    EXPECT_EQ(out.boxes.find("Please insert"), std::string::npos) << out.boxes;
    EXPECT_EQ(fifo.released(), 0) << "start-up waited on the FIFO";
}

// A resolution too small for the game's screens is unusable: the game
// starts at the default size (the whole desktop), as with a value that does
// not parse.
TEST_F(BadFilesTest, AResolutionBelowTheGamesScreenFallsBackToTheDefault) {
    int desktopWidth = 0, desktopHeight = 0;
    HostDesktopSize(&desktopWidth, &desktopHeight);
    const struct {
        const char* resolution;
        int width, height;
    } cases[] = {
        {"1x1", desktopWidth, desktopHeight},
        {"639x480", desktopWidth, desktopHeight},
        {"640x479", desktopWidth, desktopHeight},
        {"junk", desktopWidth, desktopHeight},
        {"640x480", 640, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        const Outcome out = Start(good_, "", c.resolution);
        EXPECT_EQ(out.Status(), 0) << out.boxes;
        EXPECT_EQ(out.boxCount, 0) << out.boxes;
        EXPECT_GE(out.idles, 2) << "the game did not run";
        EXPECT_EQ(out.clientWidth, c.width);
        EXPECT_EQ(out.clientHeight, c.height);
    }
}

// A heap too small for the game is refused at start by the box that names
// the key and quotes the value as the file holds it ("1e3" is read as its
// leading digits, 1 KB), never by an allocation that fails later; the
// game's smallest heap starts it, and the game runs.
TEST_F(BadFilesTest, AHeapTooSmallForTheGameIsRefusedNamingTheKeyAndItsSmallestStarts) {
    const std::string smallest = std::to_string(Game.smallestHeapKilobytes);
    const std::string belowSmallest = std::to_string(Game.smallestHeapKilobytes - 1);
    for (const std::string& value : {std::string("1e3"), std::string("1"), belowSmallest}) {
        SCOPED_TRACE(value);
        const Outcome out = Start(good_, "", "640x480", value);
        ExpectClearFailure(out, "LODEX ERROR HeInitialize: The value of \"Heap size\" in the INI file is too small: " +
                                    value + "\n");
        EXPECT_EQ(out.Status(), 1);   // the fatal box's status
        EXPECT_EQ(out.boxCount, 1) << out.boxes;
        EXPECT_EQ(out.boxes.find("Unable to allocate memory"), std::string::npos) << out.boxes;
    }
    const Outcome out = Start(good_, "", "640x480", smallest);
    EXPECT_EQ(out.Status(), 0) << out.boxes;
    EXPECT_EQ(out.boxCount, 0) << out.boxes;
    EXPECT_GE(out.idles, 2) << "the game did not run";
}

TEST_F(BadFilesTest, ARemoteEntryNamingAFifoIsRefusedWithoutWaiting) {
    FifoUnblocker fifo(dir_.File("pipe"));
    ASSERT_TRUE(fifo.made());
    Outcome out = Start(WithRemote(good_, 2, dir_.DrivePath("pipe")));
    ExpectClearFailure(out, "Tile set resource 2");
    EXPECT_EQ(fifo.released(), 0) << "start-up waited on the FIFO";
}

// ---------------------------------------------------------------- a saved game past 4 GB

// A saved game named on the command line that is longer than 4 GB (a
// scenario's bytes as a .vnf, then a hole: a sparse file) is refused with
// the "not a valid save game" box, never read as the save its length's low
// 32 bits would give; the same bytes without the hole load (the scenario's
// difficulty, Medium, in place of the start's Easy).
struct LongSaveRun {
    std::string boxes;   // "title|text" of the game's questions
    int difficulty = -1;
    int idles = 0;
    bool pictured = false;   // the refusal, written to bad-files-pictures/
};
LongSaveRun LongSave;

int WatchedQuestion(const char* title, const char* text, const char* labels) {
    LongSave.boxes += std::string(title) + "|" + text + "\n";
    return AskWithMessageBox(title, text, labels);
}

// Enter answers the boxes of the start (the refusal, a scenario's
// introduction); once the game runs its difficulty is taken and it quits.
void AnswerThenQuit(void*) {
    if (++LongSave.idles > 3000) HostExit(99);
    if (LongSave.difficulty >= 0) {
        ConfirmQuit();
        return;
    }
    if (DlgIsOpen()) {
        if (LongSave.idles % 10 == 0) {
            if (LongSave.boxes.find("Uh-oh") != std::string::npos && !LongSave.pictured)
                LongSave.pictured = WriteScreenPicture("bad-files-pictures", "save-past-4gb-refused");
            HlPressKey(13);
        }
        return;
    }
    if (GameRunning) {
        LongSave.difficulty = Difficulty;
        HlClose();
    }
}

TEST(LongSaveTest, ASaveLongerThanFourGigabytesIsRefusedNotReadAsItsLowBits) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    TempDir dir;
    const std::string path = dir.File("long game.vnf");
    std::filesystem::copy_file(GeneratedBin() + "/vscen002.vsc", path);
    const uint64_t size = std::filesystem::file_size(path);
    const struct {
        uint64_t length;
        bool loads;
    } cases[] = {{size, true}, {(4ull << 30) + size, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::filesystem::resize_file(path, c.length);
        ASSERT_TRUE(UseGeneratedResources());
        HlSetCommandLine(("\"" + path + "\"").c_str());
        ShellSeamsReset();
        ShellQuestions.ask = WatchedQuestion;
        LongSave = LongSaveRun{};
        const TrappedRun run = RunTrapped(&Game, AnswerThenQuit, nullptr);
        ShellSeamsReset();
        EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(LongSave.difficulty, c.loads ? 2 : 1) << LongSave.boxes;
        EXPECT_EQ(LongSave.pictured, !c.loads);
        EXPECT_EQ(LongSave.boxes.find("Uh-oh...|The game you attempted to open is not a valid Vantrel save game.") !=
                      std::string::npos,
                  !c.loads)
            << LongSave.boxes;
    }
}

// Random byte flips anywhere in the file: the game starts, or it says why
// it cannot; it never ends silently with a failure, crashes or hangs.
class FlippedFileTest : public BadFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlippedFileTest, StartsOrSaysWhyNot) {
    std::string file = good_;
#if defined(__SANITIZE_ADDRESS__)
    // Random damage can stop the program with a fatal box anywhere, and the
    // test traps that exit: what was made by then is what the system would
    // take back at a real exit, not a leak. The table above, whose damage is
    // known, keeps the leak check.
    __lsan::ScopedDisabler fatalExitsLeaveTheirAllocations;
#endif
    RandomSetSeed(uint32_t(GetParam()));
    // Half the runs flip bytes of the index and entry headers, where most
    // damage shows; the others anywhere.
    const int32_t reach = GetParam() % 2 ? int32_t(file.size()) - 1 : int32_t(36 + 8 * CountOf(file) + 4096);
    for (int i = 0; i < 4; ++i) file[size_t(RandomRange(0, reach))] ^= char(RandomRange(1, 255));
    Outcome out = Start(file);
    EXPECT_NE(out.Status(), 99) << "the game hung";
    if (out.Status() == 0) {
        EXPECT_EQ(out.boxCount, 0) << out.boxes;
        EXPECT_GE(out.idles, 2) << "ended with status 0 without running";
    } else {
        EXPECT_GE(out.boxCount, 1) << "ended with status " << out.Status() << " without a word";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FlippedFileTest, ::testing::Range(1, 21));

}  // namespace
