// WinMain's own paths: a second instance, the help switch and a start that
// fails end the program before any game runs.
#include <cstring>
#include <string>

#include "platform/app/application.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

// SetUp resets this count, so zero after a run shows that PlatformMain returned or exited before
// calling the game's entry.
int GameRuns = 0;
// The comma operator counts the call and then returns 0 as the game's result.
int CountingGame(int, char**) { return ++GameRuns, 0; }
const Application CountingApplication = {CountingGame};

// result keeps -1 unless PlatformMain returns normally; exited is HlRunTrapped's answer, 1 when
// the run ended through a trapped exit whose status goes into status.
struct PlatformRun {
    int result = -1;
    int exited = 0;
    int status = -1;
};

// The lambda captures nothing, so it converts to the plain function pointer HlRunTrapped takes;
// the PlatformRun reaches it through the void* user argument.
PlatformRun RunPlatform() {
    PlatformRun run;
    run.exited = HlRunTrapped([](void* user) { static_cast<PlatformRun*>(user)->result = PlatformMain(&CountingApplication); },
                              &run, &run.status);
    return run;
}

// The module path given here is what start-up copies into ProgramPath, as the last test checks;
// the temp folder holds no INI file unless a test writes one.
class StartupTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameRuns = 0;
        HlSetModulePath(dir_.DrivePath("vntrl").c_str());
    }
    TempDir dir_;
};

// Both the bare base name and the upper-case name with .EXE count as the other instance. HlReset
// clears the host for each pass, so the failure hook and module path are set again. A detected
// instance returns 0 normally, with no window, no periodic callback and PlatformState 0.
TEST_F(StartupTest, ASecondInstanceEndsAtOnceWithStatusZero) {
    for (const char* other : {"vntrl", "VNTRL.EXE"}) {
        SCOPED_TRACE(other);
        HlReset();
        HlSetFailureHook(FailOnHostExpectation);
        HlSetModulePath(dir_.DrivePath("vntrl").c_str());
        HlSetOtherInstance(other);
        PlatformRun run = RunPlatform();
        EXPECT_EQ(run.exited, 0);
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(GameRuns, 0);
        EXPECT_EQ(HlWindow().windows, 0);
        EXPECT_EQ(HlPeriodicRunning(), 0);
        EXPECT_EQ(PlatformState, 0);
    }
}

// The help switch leaves through a trapped exit with status 0 before any window or message box
// exists.
TEST_F(StartupTest, TheHelpSwitchEndsBeforeAnythingStarts) {
    HlSetCommandLine("game.vnf /?");
    PlatformRun run = RunPlatform();
    EXPECT_EQ(run.exited, 1);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(GameRuns, 0);
    EXPECT_EQ(HlWindow().windows, 0);
    EXPECT_EQ(HlBoxCount(), 0);
}

// The scripted OK answers the fatal error box. After it the run exits with a non-zero status, and
// PlatformState 2 shows the shutdown ran.
TEST_F(StartupTest, AFailedStartEndsWithANonZeroStatus) {
    // No INI file next to the program: the resource file cannot be found.
    HlScriptBox(HostAnswerOk);
    PlatformRun run = RunPlatform();
    EXPECT_EQ(run.exited, 1);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(GameRuns, 0);
    ASSERT_GE(HlBoxCount(), 1);
    EXPECT_STREQ(HlBox(0).title, "HILEVEL ERROR RcInitialize");
    EXPECT_EQ(PlatformState, 2);   // the fatal box shut the platform down
}

// The INI file points CD Path at a resource file that is written and Resource file at one that is
// not; the game is reached, returns -1, and PlatformMain turns that into a normal return of 1
// after shutting down.
TEST_F(StartupTest, AGameThatCannotStartEndsWithANonZeroStatusAfterAnOrderlyShutdown) {
    dir_.Write("VNTRL.000", ResourceFileBytes({{1, "x"}}));
    dir_.Write("vntrl.ini", IniText({{"CD Path", dir_.DrivePath("VNTRL.000")},
                                     {"Resource file", dir_.DrivePath("none.000")},
                                     {"Resolution", "640x480"}}));
    // It is static because the captureless lambda below must name it without capturing it.
    static const Application failing = {[](int, char**) { return ++GameRuns, -1; }};
    PlatformRun run;
    run.exited = HlRunTrapped([](void* user) { static_cast<PlatformRun*>(user)->result = PlatformMain(&failing); },
                              &run, &run.status);
    EXPECT_EQ(run.exited, 0);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(GameRuns, 1);
    EXPECT_EQ(PlatformState, 2);   // shut down on the way out
    EXPECT_EQ(HlWindow().windows, 0);
}

// A module path over 300 characters makes PlatformMain return 1 itself, with no trapped exit and
// no game run.
TEST_F(StartupTest, AModulePathThatDoesNotFitIsAFailedStart) {
    HlSetModulePath(("C:\\" + std::string(300, 'x') + "\\vntrl").c_str());
    PlatformRun run = RunPlatform();
    EXPECT_EQ(run.exited, 0);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(GameRuns, 0);
}

// The first run stops at the instance check and shows ProgramPath already set. The second gets
// past the directory change and fails at the resource file. The current folder is then compared
// without regard to case, and the INI name comes from the module's base name "vntrl".
TEST_F(StartupTest, StartUpMovesToTheProgramDirectory) {
    HlSetOtherInstance("VNTRL.EXE");   // stop right after the instance check ...
    RunPlatform();
    EXPECT_STREQ(ProgramPath, dir_.DrivePath("vntrl").c_str());

    HlReset();
    HlSetFailureHook(FailOnHostExpectation);
    HlSetModulePath(dir_.DrivePath("vntrl").c_str());
    HlScriptBox(HostAnswerOk);
    RunPlatform();   // ... and here after the directory change, ending at the resource file
    char current[300];
    ASSERT_GT(HostGetCurrentDir(current, sizeof current), 0);
    EXPECT_STRCASEEQ(current, dir_.DrivePath().c_str());
    EXPECT_STREQ(IniPath, "vntrl.ini");
}

}  // namespace
