// The DOS module sequence, fatal errors on the text screen and child
// programs: what a failed start, a fatal error and a child leave behind.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "dos/fatal.h"
#include "dos/support_library.h"
#include "dos/zib.h"
#include "dos/system.h"
#include "dos/timer.h"
#include "platform/app/sysbox.h"
#include "platform/files/file.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/menus/menu.h"
#include "platform/resources/resource.h"
#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/trevlox_config.h"
#include "platform/windows/window.h"
#include "tests/dos/dos_screen_fixture.h"
#include "tests/dos/library_block_watch.h"

namespace {

uint32_t Vector(int number) {
    PcRegs r = {};
    r.eax = 0x3500 | uint32_t(number);
    PcInt(0x21, &r);
    return r.ebx;
}

int FailingStart() { return -1; }

// What the sound services' stop saw: how often it ran, and the video mode
// then (the text mode once the display has stopped).
struct SoundStopSeen {
    int stops;
    int videoMode;
};
SoundStopSeen SoundStop;

int RecordSoundStop() {
    SoundStop.stops++;
    SoundStop.videoMode = PcVideoMode();
    return 0;
}

// A sound start that pushed the support library's file layers (their
// records in the platform heap) and then failed.
int SoundFailingWithItsLayers() {
    CbInitialize();
    CbPushLayer(&CompressionLayer);
    return -1;
}

class DosSystem : public DosScreenTest {
protected:
    void SetUp() override {
        DosScreenTest::SetUp();
        dir_.Write("VNTRL.000", ResourceFileBytes({{6001, CursorFileBytes(SampleArrowCursor())}}));
        settings_ = {{"CD Path", dir_.File("VNTRL.000")}, {"Resource file", dir_.File("VNTRL.000")}};
    }
    void TearDown() override {
        AppSetApplication(nullptr);
        DosMenusStart = MnInitialize;
        DosScreenTest::TearDown();
    }
    std::vector<std::pair<std::string, std::string>> settings_;
};

// A failed start stops what started, in the shutdown's order: the display
// before the sound services. A module that did not start is not stopped.
TEST_F(DosSystem, AFailedStartStopsWhatStartedInTheShutdownsOrder) {
    const struct {
        const char* what;
        ModuleEntry soundStart, menusStart;
        int soundStops;
    } cases[] = {
        {"the sound services fail after the timer, mouse and keyboard", FailingStart, MnInitialize, 0},
        {"the menus fail, the last to start", nullptr, FailingStart, 1},   // no sound start: started
    };
    dir_.Write("test.ini", IniText(settings_));
    std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        static Application failing;
        failing = Application{};
        failing.sound.initialize = c.soundStart;
        failing.sound.shutdown = RecordSoundStop;
        AppSetApplication(&failing);
        DosMenusStart = c.menusStart;
        SoundStop = {0, -1};
        const uint32_t timer = Vector(8), keyboard = Vector(9);
        EXPECT_EQ(SysInitialize(), -1);
        EXPECT_EQ(SoundStop.stops, c.soundStops);
        if (c.soundStops) {
            EXPECT_EQ(SoundStop.videoMode, 3) << "the sound services stopped before the display";
        }
        EXPECT_EQ(PcVideoMode(), 3);          // the display gave the text mode back
        EXPECT_EQ(Vector(8), timer);          // the BIOS's clock handler again
        EXPECT_EQ(Vector(9), keyboard);
        EXPECT_EQ(PcLockCount(), 0);          // every lock undone
        EXPECT_EQ(PcUnbalancedUnlocks(), 0);
        EXPECT_EQ(PlatformState, 0);
        // A shutdown after it touches nothing.
        EXPECT_EQ(SysShutdown(), 0);
        EXPECT_EQ(SoundStop.stops, c.soundStops);
        EXPECT_EQ(PlatformState, 0);
    }
}

// A failed start ends the layers before it stops the heap that holds them,
// as the platform's shutdown does: every block they held goes back to the
// running heap, and the exit handler at the program's end finds none left
// to free from a heap that is gone.
TEST_F(DosSystem, AFailedStartEndsTheLibrarysLayersBeforeTheHeap) {
    static Application failing;
    failing.sound.initialize = SoundFailingWithItsLayers;
    AppSetApplication(&failing);
    DosConfigureSupportLibrary();
    WatchLibraryBlocks();
    dir_.Write("test.ini", IniText(settings_));
    std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
    EXPECT_EQ(SysInitialize(), -1);
    EXPECT_GT(LibraryBlocks.handedOut, 0);   // the layers' records
    EXPECT_EQ(LibraryBlocks.takenBack, LibraryBlocks.handedOut);
    EXPECT_EQ(LibraryBlocks.notTakenBack, 0) << "the layers ended after the heap";
    EXPECT_EQ(cmpInitialized, 0);
    EXPECT_EQ(readBuffer, nullptr);
    int status = -1;
    EXPECT_EQ(HlRunTrapped([](void*) { PcExit(1); }, nullptr, &status), 1);   // the handler has nothing to do
    EXPECT_EQ(status, 1);
    ZibReset();
    TrevloxConfigure(nullptr);
}

// The DOS edge's start runs the platform's reset list too: what an earlier
// run left behind, which no module's own start clears, is gone.
TEST_F(DosSystem, TheStartBeginsFromThePlatformsResetList) {
    dir_.Write("test.ini", IniText(settings_));
    std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
    FileWriteError = 1;
    ModalBusy = 1;
    ASSERT_EQ(SysInitialize(), 0);
    EXPECT_EQ(FileWriteError, 0);
    EXPECT_EQ(ModalBusy, 0);
    SysShutdown();
}

TEST_F(DosSystem, AFatalErrorWithTheDisplayUpPrintsOnTheTextScreen) {
    ASSERT_EQ(Start(settings_), 1);
    ASSERT_EQ(PcVideoMode(), 0x101);
    FatalError("LODEX ERROR Test", "Broken %d\n", 0, 7);   // a warning shows nothing
    EXPECT_EQ(PcVideoMode(), 0x101);
    int status = -1;
    const int ended =
        RunAnsweringHeldScreens([](void*) { FatalError("LODEX ERROR Test", "Broken %d", 1, 7); }, nullptr, &status);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(status, 1);   // a failed run, as on the desktop
    EXPECT_EQ(HeldScreenAnswers, 1);   // held until the key
    EXPECT_EQ(PcVideoMode(), 3);
    EXPECT_TRUE(TextScreenHas("LODEX ERROR Test"));
    EXPECT_TRUE(TextScreenHas("Broken 7"));
    EXPECT_TRUE(TextScreenHas("A Fatal error has occurred while playing Vantrel."));
}

// A warning on DOS formats its text into the 1024-byte buffer and gives
// the length back, cut to what fits there, and draws nothing: the display
// keeps its mode, its pixels and the text screen.
struct WarningCase {
    std::string argument;
    int length;
};

TEST_F(DosSystem, AWarningGivesTheTextsLengthAndLeavesTheScreensAlone) {
    ASSERT_EQ(Start(settings_), 1);
    ASSERT_EQ(PcVideoMode(), 0x101);
    // A pattern on the card, so a clear or a box would show.
    for (uint32_t i = 0; i < PcVramSize(); i++) PcVramBytes()[i] = uint8_t(i * 7 + 3);
    const std::vector<uint8_t> pixels(Vram(), Vram() + PcVramSize());
    std::vector<std::string> rows;
    for (int row = 0; row < 25; row++) {
        char line[81];
        PcTextRow(row, line);
        rows.push_back(line);
    }
    const WarningCase cases[] = {
        {"", 6},                           // "abc 42"
        {std::string(1000, 'x'), 1006},
        {std::string(1017, 'x'), 1023},    // exactly fills the buffer
        {std::string(3000, 'x'), 1023},    // cut to the buffer's 1023 characters
    };
    for (const WarningCase& c : cases) {
        EXPECT_EQ(FatalError("LODEX ERROR Test", "abc %d%s", 0, 42, c.argument.c_str()), c.length)
            << c.argument.size();
    }
    EXPECT_EQ(PcVideoMode(), 0x101);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), Vram()));
    for (int row = 0; row < 25; row++) {
        char line[81];
        PcTextRow(row, line);
        EXPECT_EQ(rows[size_t(row)], line) << "row " << row;
    }
}

class DosChild : public DosSystem {
protected:
    void SetUp() override {
        DosSystem::SetUp();
        ASSERT_EQ(Start(settings_), 1);
        ASSERT_EQ(RcInitialize(), 0);
        ASSERT_EQ(TmInitialize(), 0);
        ASSERT_EQ(MsInitialize(), 0);
        ASSERT_EQ(KbInitialize(), 0);
        // A child that writes how many words it got: our game's stand-in,
        // the game in the programs' folder a script.
        ASSERT_EQ(mkdir(dir_.File("programs").c_str(), 0755), 0);
        dir_.Write("programs/vntrldos", "#!/bin/sh\necho $# > \"" + dir_.File("count") + "\"\n");
        chmod(dir_.File("programs/vntrldos").c_str(), 0755);
        PcSetProgramFolder(dir_.File("programs").c_str());
        dir_.Write("COUNT.EXE", std::string("MZ\r\n") + PcStandInTag + "vntrldos\r\n");
    }
    void TearDown() override {
        KbShutdown();
        MsShutdown();
        TmShutdown();
        RcShutdown();
        DosSystem::TearDown();
    }
};

TEST_F(DosChild, ElevenWordsPassNineAndThePlatformComesBack) {
    const uint32_t keyboard = Vector(9);
    const std::string line = dir_.DrivePath("COUNT.EXE") + " a b c d e f g h i j";
    RunProgram(line.c_str(), 0);
    std::ifstream count(dir_.File("count"));
    int words = 0;
    count >> words;
    EXPECT_EQ(words, 8);   // nine words: the program and eight arguments
    EXPECT_EQ(PcVideoMode(), 0x101);
    EXPECT_EQ(TmGetDivisor(), uint32_t(TmDivisor));
    EXPECT_EQ(Vector(9), keyboard);
}

TEST_F(DosChild, AChildThatWillNotStartStillBringsThePlatformBack) {
    const uint32_t keyboard = Vector(9);
    RunProgram("C:\\nowhere\\missing.exe one", 0);
    EXPECT_EQ(PcVideoMode(), 0x101);
    EXPECT_EQ(TmGetDivisor(), uint32_t(TmDivisor));
    EXPECT_EQ(Vector(9), keyboard);
    int status = -1;
    EXPECT_EQ(HlRunTrapped([](void*) { RunProgram("C:\\nowhere\\missing.exe", 1); }, nullptr, &status), 1);
    EXPECT_EQ(status, 0);   // exit after: the program ends
}

}  // namespace
