// How the DOS programs start and end, end to end on the headless simulated
// PC and through the run-time's exit (DosProgramEntry): the support library
// in its DOS form during play and its exit handler run at the end; a fatal
// start (a resource file cut short, INSTALL.INI missing or garbled) and a
// game that cannot start holding their text on the PC's screen until the
// player answers; a request to end, mid-game and between the two steps of
// a save, ending with status 0 and the save whole. Frames are written as
// pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/system.h"
#include "dos/zib.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/file.h"
#include "platform/heap/heap.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/trevlox_config.h"
#include "quavr/dos/dos_sound_services.h"
#include "setup/setup.h"
#include "setup/setup_reset.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/savegame/save_game.h"
#include "tests/drive_path.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_dos/dos_player.h"
#include "tests/file_bytes.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

namespace fs = std::filesystem;
const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";
const std::string Pictures = std::string(VNTRL_BINARY_DIR) + "/e2e-pictures";

bool Built() {
    std::error_code error;
    return fs::file_size(Bin + "/VNTRL.000", error) > 0 && !error && fs::exists(Bin + "/cd/INSTALL.INI", error);
}

std::string ReadFile(const fs::path& path) {
    return FileBytes(path.string());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The whole line of what the terminal was told that holds `says`.
std::string LineWith(const std::string& terminal, const std::string& says) {
    const size_t at = terminal.find(says);
    if (at == std::string::npos) return says;
    const size_t start = terminal.rfind('\n', at) + 1;   // 0 when it is the first line
    return terminal.substr(start, terminal.find('\n', at) - start);
}

// Runs a DOS program as the run-time does (DosMain, then its exit) with
// `idle` as the player; true when it ended through the exit, its status.
struct Ended {
    bool exited = false;
    int status = -1;
};
Ended RunProgram(std::vector<std::string> words, void (*idle)(void*)) {
    static std::vector<std::string> kept;
    static std::vector<char*> argv;
    kept = std::move(words);
    argv.clear();
    for (std::string& w : kept) argv.push_back(w.data());
    argv.push_back(nullptr);
    HlSetIdleHook(idle, nullptr);
    Ended e;
    e.exited = HlRunTrapped([](void*) { DosProgramEntry(int(kept.size()), argv.data()); }, nullptr, &e.status) != 0;
    HlSetIdleHook(nullptr, nullptr);
    return e;
}

void UseGame() { AppSetApplication(DosGameApplication()); }

// ---------------------------------------------------------------- the library

struct LibraryPlayer {
    int idles = 0, gameIdles = 0, boxIdles = 0, phase = 0;
    uint8_t enteredMode = MenuModeNone;
    // What play found.
    int32_t dosBuild = -1, codecSlots = -1, layerUp = -1, registrations = -1;
    uint32_t heapGrowth = 0;
    int profiling = -1;
};
LibraryPlayer libraryPlayer;

void LibraryIdle(void*) {
    LibraryPlayer& p = libraryPlayer;
    HlAdvance(10);
    if (++p.idles > 50000) HostExit(99);
    switch (p.phase) {
    case 0:
        if (DosPassFrontEnd(p.idles, &p.enteredMode)) p.phase = 1;
        return;
    case 1:
        if (++p.gameIdles < 100) return;
        p.dosBuild = TrevloxConfig.dosBuild;
        p.codecSlots = codecSlotCount;
        p.layerUp = cmpInitialized;
        p.registrations = ZibAtExitCount();
        {
            const uint32_t before = HeapBytesUsed;
            void* block = TrevloxAlloc(4000, __FILE__, __LINE__);
            p.heapGrowth = HeapBytesUsed - before;
            TrevloxFree(block, __FILE__, __LINE__);
        }
        p.profiling = ZibProf_Start(0);   // a measurement the program's end must stop
        HlPressKey(0x77);                 // F8: Exit Game
        p.phase = 2;
        return;
    case 2:
        if (DlgIsOpen() && ++p.boxIdles == 20) {
            HlType("n");
            p.phase = 3;
        }
        return;
    default: return;
    }
}

TEST(DosProgramEnd, TheLibraryPlaysInItsDosFormAndItsExitHandlerEndsItAtTheExit) {
    if (!Built()) GTEST_SKIP() << "no resource file";
    HlReset();
    PcReset();
    UseGame();
    libraryPlayer = LibraryPlayer{};
    const Ended e = RunProgram({DrivePathOf(Bin + "/vntrldos")}, LibraryIdle);
    AppSetApplication(nullptr);
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(libraryPlayer.phase, 3);
    // During play: the DOS build's library, its memory from the platform heap.
    EXPECT_EQ(libraryPlayer.dosBuild, 1);
    EXPECT_EQ(libraryPlayer.codecSlots, int32_t(CodecSlotsDos));
    EXPECT_EQ(libraryPlayer.layerUp, 1);
    EXPECT_EQ(libraryPlayer.heapGrowth, 4000u + HeapHeaderSize);
    EXPECT_EQ(libraryPlayer.registrations, 2);   // the message flusher and the library's handler
    EXPECT_EQ(libraryPlayer.profiling, 1);
    // At the exit: the measurement stopped, the clock chip's interrupt masked.
    EXPECT_EQ(ZibProf_Stop(), 0u);
    EXPECT_EQ(PcIn(0xA1) & 1, 1);
    EXPECT_EQ(cmpInitialized, 0);
    EXPECT_EQ(PcVideoMode(), 3);
    PcReset();
}

// The setup, from the built CD, runs with the same library and the same
// handler: its menu up, then its end through the run-time's exit.
struct SetupLibraryWatch {
    int idles = 0;
    int32_t dosBuild = -1, registrations = -1;
    int profiling = -1;
};
SetupLibraryWatch setupLibrary;

void SetupLibraryIdle(void*) {
    HlAdvance(10);
    if (++setupLibrary.idles > 20000) HostExit(99);
    if (setupLibrary.idles != 50) return;
    setupLibrary.dosBuild = TrevloxConfig.dosBuild;
    setupLibrary.registrations = ZibAtExitCount();
    setupLibrary.profiling = ZibProf_Start(1);
    ::Setup.running = 0;   // the menu's Quit
}

TEST(DosProgramEnd, TheSetupRunsWithTheSameLibraryAndHandler) {
    if (!Built()) GTEST_SKIP() << "no CD folder";
    HlReset();
    PcReset();
    PcMapDrive('D', (Bin + "/cd").c_str(), 1);
    SetupReset();
    AppSetApplication(SetupApplication());
    setupLibrary = SetupLibraryWatch{};
    const Ended e = RunProgram({"D:\\VNTRLINS.EXE", "INSTALL.INI"}, SetupLibraryIdle);
    AppSetApplication(nullptr);
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(setupLibrary.dosBuild, 1);
    EXPECT_EQ(setupLibrary.registrations, 2);
    EXPECT_EQ(setupLibrary.profiling, 1);
    EXPECT_EQ(ZibProf_Stop(), 0u);   // the handler stopped it at the exit
    EXPECT_EQ(PcIn(0xA1) & 1, 1);
    PcReset();
}

// ---------------------------------------------------------------- fatal starts

// The player of a failed start: waits until the text screen shows `says`,
// looks at it for a while (the program must still be there), takes its
// picture, then answers as told.
enum Answer { AnswerKey, AnswerClose, AnswerEnd };
struct FatalWatch {
    std::string says, picture;
    Answer answer = AnswerKey;
    int idles = 0, looked = 0;
    int width = 0, height = 0;
};
FatalWatch fatalWatch;
enum { LookIdles = 30 };

void FatalIdle(void*) {
    FatalWatch& w = fatalWatch;
    HlAdvance(10);
    if (++w.idles > 20000) HostExit(99);
    if (w.looked > LookIdles || PcVideoMode() != 3 || !TextScreenHas(w.says)) return;
    if (++w.looked <= LookIdles) return;
    int pitch = 0;
    const uint8_t* frame = HlFrame(&w.width, &w.height, &pitch);
    if (frame) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < w.height; y++) pixels.insert(pixels.end(), frame + y * pitch, frame + y * pitch + w.width);
        WritePng(Pictures + "/" + w.picture, pixels, w.width, w.height);
    }
    switch (w.answer) {
    case AnswerKey: HlPressKey(0x0D); break;
    case AnswerClose: HlClose(); break;
    case AnswerEnd: HlRequestTermination(); break;
    }
}

class DosFatalStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Built()) GTEST_SKIP() << "no CD folder";
        std::error_code error;
        fs::create_directories(Pictures, error);
        root_ = fs::temp_directory_path() / ("vntrl-dos-end-" + std::to_string(::getpid()));
        fs::remove_all(root_, error);
        fs::create_directories(cd());
        fs::create_directories(disk() / "VNTRL");
        // The CD's INI files, and its resource file cut short after 4 KB.
        const fs::path built = Bin + "/cd";
        fs::copy_file(built / "INSTALL.INI", cd() / "INSTALL.INI");
        fs::copy_file(built / "VNTRLRUN.INI", disk() / "VNTRL" / "VNTRLRUN.INI");
        std::ifstream in(built / "VNTRL.000", std::ios::binary);
        std::string head(4096, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        WriteFile(cd() / "VNTRL.000", head);
        HlReset();
        PcSetStdoutCopy(0);
    }
    void TearDown() override {
        AppSetApplication(nullptr);
        PcReset();
        HlReset();
        std::error_code error;
        fs::remove_all(root_, error);
    }
    fs::path cd() const { return root_ / "cd"; }
    fs::path disk() const { return root_ / "disk"; }
    void MapDisks() {
        PcReset();
        PcSetStdoutCopy(0);
        PcMapDrive('D', cd().c_str(), 1);
        PcMapDrive('C', disk().c_str(), 0);
    }
    fs::path root_;
};

struct FatalCase {
    const char* name;
    bool game;                 // the installed game, else the setup from the CD
    void (*damage)(const fs::path& cd);
    const char* says;          // on the text screen
    Answer answer;
};

TEST_F(DosFatalStart, TheMessageStaysOnThePcsScreenUntilThePlayerAnswers) {
    const FatalCase cases[] = {
        {"setup, resource file cut short", false, [](const fs::path&) {}, "D:\\VNTRL.000 is damaged", AnswerKey},
        {"setup, INSTALL.INI missing", false, [](const fs::path& cd) { fs::remove(cd / "INSTALL.INI"); },
         "The INI file INSTALL.INI is missing.", AnswerClose},
        {"setup, INSTALL.INI garbled", false,
         [](const fs::path& cd) { WriteFile(cd / "INSTALL.INI", std::string("\x01\x02garbled\x7f\r\n\xff\xfe", 14)); },
         "Cannot locate the resource file path in the INI file", AnswerEnd},
        {"setup, a heap too small for it", false,
         [](const fs::path& cd) {
             WriteFile(cd / "INSTALL.INI", "Heap size = 1e3\r\n" + ReadFile(Bin + "/cd/INSTALL.INI"));
         },
         "The value of \"Heap size\" in the INI file is too small: 1e3", AnswerKey},
        {"installed game, resource file cut short", true, [](const fs::path&) {}, "D:\\VNTRL.000 is damaged",
         AnswerKey},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.name);
        HlReset();
        c.damage(cd());
        MapDisks();
        fatalWatch = FatalWatch{};
        fatalWatch.says = c.says;
        fatalWatch.answer = c.answer;
        fatalWatch.picture = std::string("dos-fatal-") + (c.game ? "game" : "setup") + "-" +
                             std::to_string(int(&c - cases)) + ".png";
        Ended e;
        if (c.game) {
            ASSERT_EQ(HostChangeDir("C:\\VNTRL"), 0);
            UseGame();
            e = RunProgram({"C:\\VNTRL\\VNTRLDOS.EXE", "VNTRLRUN.INI"}, FatalIdle);
        } else {
            SetupReset();
            AppSetApplication(SetupApplication());
            e = RunProgram({"D:\\VNTRLINS.EXE", "INSTALL.INI"}, FatalIdle);
        }
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, 1);   // however it was answered, a failed run
        EXPECT_GT(fatalWatch.looked, int(LookIdles)) << "the message was never held on the screen";
        EXPECT_EQ(fatalWatch.width, 640);   // the text screen in the window
        EXPECT_EQ(fatalWatch.height, 400);
        fs::copy_file(Bin + "/cd/INSTALL.INI", cd() / "INSTALL.INI", fs::copy_options::overwrite_existing);
    }
}

// A game whose start fails after the platform is up (its palette is not a
// palette) says why on the PC's screen once it has shut down.
TEST_F(DosFatalStart, AGameThatCannotStartSaysWhyOnThePcsScreen) {
    const fs::path folder = root_ / "game";
    fs::create_directories(folder);
    WriteFile(folder / "VNTRL.000", ResourceFileBytes({{33, std::string(100, 'x')}}));
    WriteFile(folder / "vntrldos.ini", "CD Path = " + Bin + "/VNTRL.000\r\nResource file = " +
                                           (folder / "VNTRL.000").string() + "\r\nSound = none\r\n");
    HlReset();
    PcReset();
    PcSetStdoutCopy(0);
    UseGame();
    fatalWatch = FatalWatch{};
    fatalWatch.says = "Palette resource 33";
    fatalWatch.picture = "dos-fatal-game-start.png";
    const Ended e = RunProgram({DrivePathOf((folder / "vntrldos").string())}, FatalIdle);
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 1);
    EXPECT_GT(fatalWatch.looked, int(LookIdles)) << "the message was never held on the screen";
    EXPECT_TRUE(TextScreenHas("HILEVEL ERROR GameMain"));
}

// A module whose start fails without a report of its own.
int QuietFailure() { return -1; }

// A start that cannot go on says why on the PC's text screen, in the words
// the terminal gets (a line longer than a row broken between two words),
// until the player answers, and its status says how it ended: a name on the
// command line too long to be taken, an INI file named in lower case that is
// not there (named as typed), a platform module that fails without a report
// of its own (the sound services' start), a heap below the game's smallest
// (its value quoted as the file holds it, never an allocation that fails
// later), and a bare start under the shipped name, which is refused with
// status 0.
TEST_F(DosFatalStart, AStartThatCannotGoOnSaysWhyOnThePcsScreen) {
    const fs::path folder = root_ / "game";
    fs::create_directories(folder);
    const std::string settings = "CD Path = " + DrivePathOf(Bin + "/VNTRL.000") + "\r\nResource file = x\r\n";
    WriteFile(folder / "vntrldos.ini", settings);
    const std::string belowSmallest = std::to_string(GameSmallestHeapOnDos - 1);
    WriteFile(folder / "tiny.ini", "Heap size = 1e3\r\n" + settings);
    WriteFile(folder / "small.ini", "Heap size = " + belowSmallest + "\r\n" + settings);
    const std::string tooSmall = "The value of \"Heap size\" in the INI file is too small: ";
    const std::string program = DrivePathOf((folder / "vntrldos").string());
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::string says;
        int status;
        bool quietModule;
    } cases[] = {
        {"a 5,000-character saved game", {program, "/home/me/" + std::string(4987, 'h') + ".vnf"},
         "too long: 5000 characters", 1, false},
        {"a 300-character INI file", {program, std::string(296, 'i') + ".ini"}, "too long: 300 characters", 1,
         false},
        {"a missing INI file", {program, "missing.ini"}, "The INI file missing.ini is missing.", 1, false},
        {"a module that fails quietly", {program}, "The sound services could not be started (SoIntialize).", 1,
         true},
        {"a heap of 1e3, read as 1 KB", {program, "tiny.ini"}, tooSmall + "1e3", 1, false},
        {"a heap 1 KB below the smallest", {program, "small.ini"}, tooSmall + belowSmallest, 1, false},
        {"a bare start under the shipped name", {"C:\\VNTRL\\VNTRLDOS.EXE"},
         "To run Vantrel, you must run the batch program called 'VNTRLRUN.BAT'", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HlReset();
        PcReset();
        PcSetStdoutCopy(1);
        UseGame();
        static Application quiet;
        quiet = *AppGetApplication();
        quiet.sound.initialize = QuietFailure;
        if (c.quietModule) AppSetApplication(&quiet);
        fatalWatch = FatalWatch{};
        fatalWatch.says = c.says;
        fatalWatch.picture = "dos-start-refused-" + std::to_string(int(&c - cases)) + ".png";
        ::testing::internal::CaptureStdout();
        const Ended e = RunProgram(c.words, FatalIdle);
        const std::string terminal = ::testing::internal::GetCapturedStdout();
        PcSetStdoutCopy(0);
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, c.status);
        EXPECT_GT(fatalWatch.looked, int(LookIdles)) << "the message was never held on the screen";
        EXPECT_EQ(fatalWatch.width, 640);   // the text screen in the window
        EXPECT_EQ(fatalWatch.height, 400);
        EXPECT_NE(terminal.find(c.says), std::string::npos) << "the terminal says otherwise: " << terminal;
        std::string why;
        EXPECT_TRUE(TextScreenShowsWhole(LineWith(terminal, c.says), &why)) << why;
    }
}

// ---------------------------------------------------------------- a request to end

// The game plays; at its 100th idle it saves slot 1, then saves it again
// with a request to end arriving between the save's two steps (the old file
// set aside, the new one not yet in its place), or simply asks to end.
struct EndPlayer {
    bool midSave = false;
    int idles = 0, gameIdles = 0;
    uint8_t enteredMode = MenuModeNone;
    int firstSave = -1, secondSave = -1;
    bool inGame = false;
};
EndPlayer endPlayer;
int (*realRename)(const char*, const char*) = nullptr;

int RenameAndAskToEnd(const char* from, const char* to) {
    HlRequestTermination();   // the signal arrives here
    SaveFiles.rename = realRename;
    return realRename(from, to);
}

void EndIdle(void*) {
    EndPlayer& p = endPlayer;
    HlAdvance(10);
    if (++p.idles > 50000) HostExit(99);
    if (!p.inGame) {
        p.inGame = DosPassFrontEnd(p.idles, &p.enteredMode);
        return;
    }
    if (++p.gameIdles != 100) return;
    if (!p.midSave) {
        HlRequestTermination();
        return;
    }
    p.firstSave = SaveFromMainView(1, "Before the end");
    realRename = SaveFiles.rename;
    SaveFiles.rename = RenameAndAskToEnd;
    p.secondSave = SaveFromMainView(1, "The last save");
}

TEST_F(DosFatalStart, ARequestToEndMidGameOrMidSaveEndsWithStatusZeroAndTheSaveWhole) {
    const fs::path folder = root_ / "game", saves = root_ / "saves";
    fs::create_directories(folder);
    fs::create_directories(saves);
    // The built game's settings, its saves in a folder of the test's own
    // (the first line of a key is the one read).
    const std::string ini = "Save games = " + saves.string() + "\r\nSound = none\r\n" + ReadFile(Bin + "/vntrldos.ini");
    WriteFile(folder / "vntrldos.ini", ini);
    for (bool midSave : {false, true}) {
        SCOPED_TRACE(midSave ? "mid-save" : "mid-game");
        HlReset();
        PcReset();
        PcSetStdoutCopy(0);
        UseGame();
        endPlayer = EndPlayer{};
        endPlayer.midSave = midSave;
        const Ended e = RunProgram({DrivePathOf((folder / "vntrldos").string())}, EndIdle);
        SaveFilesReset();
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, 0);   // ended as the desktop game ends on a signal
        EXPECT_EQ(endPlayer.gameIdles, 100) << "the game went on after the request";
        EXPECT_EQ(PcVideoMode(), 3);
        if (!midSave) continue;
        EXPECT_EQ(endPlayer.firstSave, 1);
        EXPECT_EQ(endPlayer.secondSave, 1);
        // The slot holds the last save whole; nothing is left beside it.
        std::vector<std::string> names;
        for (const auto& f : fs::directory_iterator(saves)) names.push_back(f.path().filename().string());
        ASSERT_EQ(names.size(), 1u);
        const std::string slot = ReadFile(saves / names[0]);
        EXPECT_NE(slot.find("The last save"), std::string::npos);
    }
}

}  // namespace
