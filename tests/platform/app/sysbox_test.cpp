// Fatal errors, warnings, the system message box and starting programs.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/app/lib_hooks.h"
#include "platform/app/platform_reset.h"
#include "platform/app/sysbox.h"
#include "platform/kestel/source/diagn.h"
#include "platform/display/display.h"
#include "tests/platform/core_test_support.h"

namespace {

// Each test starts on CoreTest's fresh headless host with PlatformState 0; the teardown also
// clears MainWindowHandle and PlatformState, which tests here set, before the base teardown runs.
class SysBoxTest : public CoreTest {
protected:
    void TearDown() override {
        MainWindowHandle = 0;
        PlatformState = 0;
        CoreTest::TearDown();
    }
};

// FatalError takes the title, the format, a flag and then the format's arguments, so 42 and "here"
// fill %d and %s; a flag of 1 ends the program through ExpectFatal's trap with status 1.
TEST_F(SysBoxTest, FatalErrorShowsTheMessageAndTheParagraphThenEnds) {
    ExpectFatal([] { FatalError("LODEX ERROR Test", "Value %d in %s\n", 1, 42, "here"); },
                "LODEX ERROR Test", "Value 42 in here\n");
    EXPECT_EQ(HlBoxCount(), 1);
    EXPECT_EQ(HlPointer().showCount, 1);   // the cursor was shown one step
}

// Filled by the failure hook while the unanswered box is up, so the test sees the main window's
// state at the moment the box shows.
HlWindowState windowDuringBox;
void RememberWindow(const char*) { windowDuringBox = HlWindow(); }

TEST_F(SysBoxTest, FatalErrorHidesTheMainWindowBeforeTheBox) {
    HostWindowSpec spec = {0, 0, 640, 480, 640, 480, HostWindowFramed, "Vantrel", HostPresentAutomatic};
    int window = HostCreateWindow(&spec);
    ASSERT_NE(window, 0);
    MainWindowHandle = window;
    // The window is shown first, so a HostShowHide seen during the box can only come from
    // FatalError.
    HostShowWindow(MainWindowHandle, HostShowNormal);
    // Unanswered, the box reports to the hook while it is up.
    HlSetFailureHook(RememberWindow);
    windowDuringBox = HlWindowState{};
    int status = -1;
    EXPECT_TRUE(EndsProgram([] { FatalError("LODEX ERROR Test", "gone", 1); }, &status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(windowDuringBox.id, window);
    EXPECT_EQ(windowDuringBox.shown, HostShowHide);
}

// A 3000-character message plus the paragraph overflows the 2047 characters the box holds. The
// message is cut, not the paragraph: the text is 2047 - paragraph.size() 'm's followed by the
// whole paragraph.
TEST_F(SysBoxTest, FatalErrorCutsALongMessageToKeepTheParagraph) {
    std::string message(3000, 'm');
    HlScriptBox(HostAnswerOk);
    EXPECT_TRUE(EndsProgram([&message] { FatalError("T", "%s", 1, message.c_str()); }));
    std::string text = LastBox().text;
    std::string paragraph = FatalParagraph();
    EXPECT_EQ(text.size(), size_t(2047));
    EXPECT_EQ(text.substr(text.size() - paragraph.size()), paragraph);
    EXPECT_EQ(text.substr(0, 2047 - paragraph.size()), std::string(2047 - paragraph.size(), 'm'));
}

// With a flag of 0 the box shows, FatalError returns, and no paragraph is added.
TEST_F(SysBoxTest, ANonFatalErrorReturnsWithoutTheParagraph) {
    HlScriptBox(HostAnswerOk);
    EXPECT_FALSE(EndsProgram([] { FatalError("Note", "just %s", 0, "this"); }));
    EXPECT_STREQ(LastBox().text, "just this");
}

// A warning gives back the length of its text as the box shows it: a text
// longer than the 2048-byte buffer is cut to its 2047 characters.
TEST_F(SysBoxTest, ANonFatalErrorGivesTheLengthOfTheTextShown) {
    // "abc 42" is 6 characters, and 6 + 2041 = 2047 fills the buffer exactly. 6 + 3000 is cut to
    // the same 2047, and strlen of the shown text matches the returned length.
    const struct {
        size_t extra;
        int length;
    } cases[] = {{0, 6}, {2041, 2047}, {3000, 2047}};
    for (const auto& c : cases) {
        const std::string extra(c.extra, 'm');
        HlScriptBox(HostAnswerOk);
        EXPECT_EQ(FatalError("Note", "abc %d%s", 0, 42, extra.c_str()), c.length) << c.extra;
        EXPECT_EQ(std::strlen(LastBox().text), size_t(c.length)) << c.extra;
    }
}

// ExceptionReport ends through a fatal box whose message carries the code, here -5.
TEST_F(SysBoxTest, ExceptionReportEndsTheProgram) {
    ExpectFatal([] { ExceptionReport(-5); }, "LODEX Exception ERROR",
                "An exception error (code -5) has occurred.\n");
}

// A warning returns the host's answer in an OK-only box, and like a fatal box it shows the cursor
// one step.
TEST_F(SysBoxTest, WarningBoxReturnsTheAnswer) {
    HlScriptBox(HostAnswerOk);
    EXPECT_EQ(WarningBox("Low memory", "Only %d MB", 3), HostAnswerOk);
    EXPECT_STREQ(LastBox().title, "Low memory");
    EXPECT_STREQ(LastBox().text, "Only 3 MB");
    EXPECT_EQ(LastBox().style, HostBoxOk);
    EXPECT_EQ(HlPointer().showCount, 1);
}

// A box that a termination request (SIGTERM, SIGINT) or the loss of the
// display ends, ends the program with the box's own status: 1 for a box that
// reports an error, 0 for any other, as a termination request ends the game
// anywhere. The platform shuts down first, unless the display has gone.
TEST_F(SysBoxTest, ABoxEndedByASignalOrTheDisplaysLossEndsTheProgramWithItsStatus) {
    // The status follows the kind of box, not whether it ends the game: an error box with flag 0
    // still ends with 1, and the questions end with 0.
    const struct {
        const char* name;
        void (*show)();
        int status;
    } boxes[] = {
        {"a fatal error", [] { FatalError("HILEVEL ERROR RcInitialize", "damaged", 1); }, 1},
        {"an error the game goes on from", [] { FatalError("HILEVEL ERROR GameMain", "no start", 0); }, 1},
        {"a warning", [] { WarningBox("LODEX Low memory warning", "low"); }, 0},
        {"a question before the platform runs",
         [] { SysMessageBox("Vantrel Display Warning", "depth", SbOk | SbCancel); }, 0},
        {"a support library's fatal error", [] { WinAlertHook(AlertError, "FATAL ERROR: Terminating!", "x", 0); }, 1},
        {"a support library's question", [] { WinAlertHook(AlertWarning, "WARNING!", "Terminate?", 1); }, 0},
    };
    for (const auto& box : boxes) {
        // Each box is ended once by a termination request and once by the display's loss.
        for (const bool displayLost : {false, true}) {
            SCOPED_TRACE(std::string(box.name) + (displayLost ? ", the display gone" : ", SIGTERM"));
            // The host, the failure hook and the platform's records are reset each round, so the
            // box count and PlatformState start fresh.
            HlReset();
            HlSetFailureHook(FailOnHostExpectation);
            PlatformReset();
            PlatformState = 0;
            if (displayLost) HlSetDisplayLost(1);
            else HlRequestTermination();
            int status = -1;
            EXPECT_TRUE(EndsProgram(box.show, &status));
            EXPECT_EQ(status, box.status);
            ASSERT_EQ(HlBoxCount(), 1);
            EXPECT_EQ(HlBox(0).answer, HostAnswerEnded);
            // 2 is the state the shutdown leaves; with the display gone no shutdown runs, so the
            // state stays at 0.
            EXPECT_EQ(PlatformState, displayLost ? 0 : 2) << "the platform shut down unless the display went";
        }
    }
}

// The Sb bits asked for, the host style expected, the scripted host answer, and the Sb bit
// SysMessageBox should return.
struct QuestionCase {
    int buttons;
    int style;
    int answer;
    int result;
};

// Lets gtest name a failing parameter by its buttons and answer rather than by raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << "buttons " << c.buttons << " answer " << c.answer;
}

class SysMessageBoxTest : public SysBoxTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SysMessageBoxTest, AsksWithTheHostBoxAndGivesTheButtonsBit) {
    const QuestionCase& c = GetParam();
    HlScriptBox(c.answer);
    EXPECT_EQ(SysMessageBox("Question", "Item %d?", c.buttons, 7), c.result);
    EXPECT_EQ(LastBox().style, c.style);
    EXPECT_STREQ(LastBox().text, "Item 7?");
}

// Single bits map to the nearest pair: SbRetry gets Retry/Cancel, and SbCancel gets OK/Cancel. An
// OK answer then comes back as SbOk even though only SbCancel was asked.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SysMessageBoxTest,
    ::testing::Values(QuestionCase{SbOk, HostBoxOk, HostAnswerOk, SbOk},
                      QuestionCase{SbYes | SbNo, HostBoxYesNo, HostAnswerNo, SbNo},
                      QuestionCase{SbYes | SbNo, HostBoxYesNo, HostAnswerYes, SbYes},
                      QuestionCase{SbOk | SbCancel, HostBoxOkCancel, HostAnswerCancel, SbCancel},
                      QuestionCase{SbYes | SbNo | SbCancel, HostBoxYesNoCancel, HostAnswerCancel, SbCancel},
                      QuestionCase{SbRetry | SbCancel, HostBoxRetryCancel, HostAnswerRetry, SbRetry},
                      // Sets the platform does not name get the nearest box.
                      QuestionCase{SbRetry, HostBoxRetryCancel, HostAnswerRetry, SbRetry},
                      QuestionCase{SbCancel, HostBoxOkCancel, HostAnswerOk, SbOk},
                      QuestionCase{SbYes, HostBoxYesNo, HostAnswerYes, SbYes}));

int unanswered;
void CountUnanswered(const char*) { unanswered++; }

// A box with no scripted answer reaches the failure hook once, and SysMessageBox returns 0, a
// value that matches no button bit.
TEST_F(SysBoxTest, AnUnansweredQuestionGivesZero) {
    unanswered = 0;
    HlSetFailureHook(CountUnanswered);
    EXPECT_EQ(SysMessageBox("Question", "?", SbYes | SbNo), 0);
    EXPECT_EQ(unanswered, 1);
}

// PlatformState 1 marks the platform as running. The host box still asks, and its Cancel comes
// back as SbCancel.
TEST_F(SysBoxTest, WhileThePlatformRunsTheHostBoxStandsInForTheMissingDialog) {
    PlatformState = 1;
    HlScriptBox(HostAnswerCancel);
    EXPECT_EQ(SysMessageBox("File I/O Error", "again?", SbRetry | SbCancel), SbCancel);
    EXPECT_EQ(HlBoxCount(), 1);
}

// Both calls report success and leave the memory untouched.
TEST_F(SysBoxTest, MemoryLockingDoesNothing) {
    int word = 0;
    EXPECT_EQ(McLock(&word, sizeof word), 0);
    EXPECT_EQ(McUnlock(&word, sizeof word), 0);
}

// Waits (in real time: the program runs on its own) for a file to appear.
bool Appears(const std::string& path) {
    // Up to 500 checks 10 ms apart, about five seconds, since the shell command runs on its own
    // after RunProgram returns or ends.
    for (int i = 0; i < 500; i++) {
        if (std::filesystem::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A flag of 1 starts the command and ends the program with status 0; the file may only appear
// afterwards.
TEST_F(SysBoxTest, RunProgramWithTheExitFlagStartsItAndEnds) {
    std::string command = "echo started > '" + Native("ran.txt") + "'";
    int status = -1;
    EXPECT_TRUE(EndsProgram([&command] { RunProgram(command.c_str(), 1); }, &status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Appears(Native("ran.txt")));
}

// A flag of 0 starts the command and returns, and no box is shown.
TEST_F(SysBoxTest, RunProgramWithoutTheExitFlagCarriesOn) {
    std::string command = "echo started > '" + Native("ran.txt") + "'";
    EXPECT_FALSE(EndsProgram([&command] { RunProgram(command.c_str(), 0); }));
    EXPECT_TRUE(Appears(Native("ran.txt")));
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
