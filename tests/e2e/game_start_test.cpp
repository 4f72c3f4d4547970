// The real program on the headless host: WinMain's start-up, GameMain's loop
// and the shutdown, ended through the window's close event.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "platform/timer/timer.h"
#include "shell/main_loop/game.h"
#include "shell/seams/shell_seams.h"
#include "tests/e2e/e2e_support.h"
#include "tests/file_bytes.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

const Application& Game = *GameApplication();

std::string GeneratedResourceFile() {
    return FileBytes(GeneratedBin() + "/VNTRL.000");
}

// What the test saw while the game loop ran, taken when it first went idle.
struct Observed {
    int idles = 0;
    HlWindowState window = {};
    HlPointerState pointer = {};
    int platformState = 0;
    uint32_t clockAtClose = 0;
    int periodicRunning = 0;
};

struct PlatformRun : TrappedRun {
    Observed seen;
};

void CloseWhenIdle(void* user) {
    Observed& seen = *static_cast<Observed*>(user);
    if (seen.idles++ == 0) {
        seen.window = HlWindow();
        seen.pointer = HlPointer();
        seen.platformState = PlatformState;
        seen.periodicRunning = HlPeriodicRunning();
        return;   // let the loop idle a whole pass before the player closes
    }
    if (seen.idles == 3) {
        seen.clockAtClose = HlTime();
        HlClose();
        return;
    }
    // The game asks before it quits.
    if (seen.idles > 3) ConfirmQuit();
    if (seen.idles > 1000) HostExit(99);   // the loop did not end: fail instead of hanging
}

PlatformRun RunGame() {
    PlatformRun run;
    static_cast<TrappedRun&>(run) = RunTrapped(&Game, CloseWhenIdle, &run.seen);
    return run;
}

class GameStartTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The game needs its palette, cursors and tile sets: the generated file.
        dir_.Write("VNTRL.000", GeneratedResourceFile());
        HlSetModulePath(dir_.DrivePath("vntrl").c_str());
    }
    void WriteIni(const std::string& resolution) {
        dir_.Write("vntrl.ini", IniText({{"CD Path", dir_.DrivePath("VNTRL.000")},
                                         {"Resource file", dir_.DrivePath("local\\VNTRL.000")},
                                         {"Heap size", "4096"},
                                         {"Resolution", resolution},
                                         {"Window name", "Vantrel"}}));
    }
    TempDir dir_;
};

TEST_F(GameStartTest, OpensTheWindowWithTheArrowAndEndsWhenClosed) {
    WriteIni("640x480");
    PlatformRun run = RunGame();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);

    const Observed& seen = run.seen;
    EXPECT_GE(seen.idles, 3);
    EXPECT_EQ(seen.platformState, 1);
    EXPECT_EQ(seen.window.windows, 1);
    EXPECT_STREQ(seen.window.title, "Vantrel");
    EXPECT_EQ(seen.window.shown, HostShowNormal);
    EXPECT_EQ(seen.window.spec.style, HostWindowFramed);
    EXPECT_EQ(seen.window.spec.clientWidth, 640);
    EXPECT_EQ(seen.window.spec.clientHeight, 480);
    EXPECT_NE(seen.pointer.cursor, 0);   // our arrow, not the system's
    EXPECT_EQ(seen.periodicRunning, 1);
    EXPECT_GT(seen.clockAtClose, 0u);    // the idle loop slept

    // Everything was shut down on the way out.
    EXPECT_EQ(PlatformState, 2);
    EXPECT_EQ(HlWindow().windows, 0);
    EXPECT_EQ(HlPeriodicRunning(), 0);
    EXPECT_EQ(HlPointer().cursor, 0);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(GameStartTest, AFullScreenGameOpensAPopup) {
    WriteIni("MAX");
    PlatformRun run = RunGame();
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.seen.window.spec.style, HostWindowPopup);
    EXPECT_EQ(run.seen.window.spec.clientWidth, 1024);
    EXPECT_EQ(run.seen.window.spec.clientHeight, 768);
}

TEST_F(GameStartTest, ASecondInstanceEndsAtOnce) {
    WriteIni("640x480");
    HlSetOtherInstance("vntrl");
    PlatformRun run = RunGame();
    EXPECT_EQ(run.exited, 0);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.seen.idles, 0);
    EXPECT_EQ(HlWindow().windows, 0);
}

// The named file does not exist: the game says it cannot open it, naming
// it as the player typed it, and once the box is answered it goes on with
// its own world.
struct DocumentRun {
    Observed seen;
    int boxesAnswered = 0;
};
std::string DocumentBoxes;

int NoteDocumentBox(const char* title, const char* text, const char* labels) {
    DocumentBoxes += std::string(title) + "|" + text + "\n";
    return AskWithMessageBox(title, text, labels);
}

void AnswerThenCloseWhenIdle(void* user) {
    DocumentRun& run = *static_cast<DocumentRun*>(user);
    if (run.seen.idles == 0 && AnswerOpenBox("\r")) {
        ++run.boxesAnswered;
        return;
    }
    CloseWhenIdle(&run.seen);
}

TEST_F(GameStartTest, ADocumentOnTheCommandLineReachesTheGame) {
    WriteIni("640x480");
    HlSetCommandLine("saved.vnf");
    ShellSeamsReset();
    ShellQuestions.ask = NoteDocumentBox;
    DocumentBoxes.clear();
    DocumentRun seen;
    const TrappedRun run = RunTrapped(&Game, AnswerThenCloseWhenIdle, &seen);
    ShellSeamsReset();
    EXPECT_EQ(run.exited, 0) << "status " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_STREQ(DocumentPath, "saved.vnf");
    EXPECT_NE(DocumentBoxes.find("Unable to open file:\n  saved.vnf\n"), std::string::npos) << DocumentBoxes;
    EXPECT_GE(seen.boxesAnswered, 1) << "the missing file was not reported";
    EXPECT_GE(seen.seen.idles, 3) << "the game did not go on";
}

TEST_F(GameStartTest, AnIniFileNamedByItsNativePathIsRead) {
    dir_.Write("Custom.Ini", IniText({{"CD Path", dir_.DrivePath("VNTRL.000")},
                                      {"Resource file", dir_.DrivePath("local\\VNTRL.000")},
                                      {"Resolution", "640x480"},
                                      {"Window name", "Vantrel Custom"}}));
    HlSetCommandLine(dir_.File("Custom.Ini").c_str());   // "/tmp/.../Custom.Ini"
    PlatformRun run = RunGame();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_STREQ(run.seen.window.title, "Vantrel Custom");
    EXPECT_EQ(HlBoxCount(), 0);
}

// A close request that comes while the game starts is held and ends the
// game once its loop runs, with nothing else from the test.
TEST_F(GameStartTest, ACloseDuringStartUpEndsTheGameOnceItsLoopRuns) {
    WriteIni("640x480");
    HlClose();   // queued before anything starts: taken by the start-up's first file read
    static int idles;
    idles = 0;
    TrappedRun run = RunTrapped(GameApplication(), [](void*) {
        if (ConfirmQuit()) return;         // delivered: the game asks before it quits
        if (++idles > 200) HostExit(99);   // the request was lost: end instead of hanging
    });
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_LT(idles, 200);
    EXPECT_EQ(PlatformState, 2);
    EXPECT_EQ(HlBoxCount(), 0);
}

// The generated resource file and INI next to the built programs.
TEST(GeneratedResourcesTest, TheBuiltResourcesStartTheGame) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    PlatformRun run = RunGame();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.seen.window.spec.clientWidth, 640);
    EXPECT_EQ(run.seen.window.spec.clientHeight, 480);
    EXPECT_NE(run.seen.pointer.cursor, 0);
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
