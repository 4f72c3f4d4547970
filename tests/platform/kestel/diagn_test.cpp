/*
 * Checks what each diagnostics report does at each level. Observe resets the captures, runs one
 * report through RunExpectingExit and sorts the result into one outcome: a printed line, a note, a
 * question, or a fatal exit whose text is kept for later. The table test compares those outcomes
 * with kLevels. The remaining tests cover answering a question yes, reports made after a fatal
 * one, the shutdown box, a missing alert hook, text handling, the default and a given handler, and
 * module registration with its dump. Forked death tests drive the real exit through std::atexit.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/kestel/kestel_capture.h"

namespace {

// The five results Observe can tell apart, in the order Observe checks for them.
enum Outcome { Nothing, Print, Note, Question, Fatal };

// Numbers 0 to 2 map to error, warning and query, and any other number makes a fatal report. The
// text always goes through "%s" so that it is never read as a format.
void Report(int which, const char* text) {
    switch (which) {
    case 0: DiagError("%s", text); break;
    case 1: DiagWarning("%s", text); break;
    case 2: DiagQuery("%s", text); break;
    default: DiagFatal("%s", text); break;
    }
}

// What each report does at each level, with a hook that answers "no".
struct LevelCase {
    int level;
    Outcome error, warning, query, fatal;
};

// Read each row across: at level -1 only a fatal report shows anything, and it comes as a question
// answered no, so the program goes on. From level 0 up a fatal report exits, level 1 adds the
// query's question, level 2 turns warnings into notes, and level 3 prints errors.
const LevelCase kLevels[] = {
    {-1, Nothing, Nothing, Nothing, Question},
    {0, Nothing, Nothing, Nothing, Fatal},
    {1, Nothing, Nothing, Question, Fatal},
    {2, Nothing, Note, Question, Fatal},
    {3, Print, Note, Question, Fatal},
};

// Each call starts from ConfigureCapture, so only this one report's alerts, prints and message are
// seen. A non-negative status means the trapped host exit ran.
Outcome Observe(int level, int which) {
    ConfigureCapture(level);
    int status = RunExpectingExit([which] { Report(which, "the text"); });
    if (status >= 0) {
        EXPECT_EQ(255, status);
        EXPECT_EQ(1, DiagTerminating());
        // A fatal report shows nothing before the exit; its text waits.
        EXPECT_TRUE(CapturedAlerts.empty());
        EXPECT_STREQ("the text", Diagnostics.diagnosticMessage);
        return Fatal;
    }
    // With no exit, no termination flag may be set and no fatal text may be pending. A print is
    // checked before alerts.
    EXPECT_EQ(0, DiagTerminating());
    EXPECT_EQ(0, Diagnostics.diagnosticMessage[0]);
    if (!CapturedPrints.empty()) {
        EXPECT_EQ("the text", CapturedPrints[0]);
        return Print;
    }
    if (CapturedAlerts.empty()) return Nothing;
    const CapturedAlert& alert = CapturedAlerts[0];
    // A question is a warning alert titled "WARNING!" with the termination prompt after a blank
    // line. Any other alert has to be a plain note.
    if (alert.ask) {
        EXPECT_EQ("WARNING!", alert.title);
        EXPECT_EQ("the text\n\nTerminate application?", alert.text);
        EXPECT_EQ(AlertWarning, alert.kind);
        return Question;
    }
    EXPECT_EQ("NOTE", alert.title);
    EXPECT_EQ("the text", alert.text);
    return Note;
}

TEST(Diagnostics, EachReportAtEachLevel) {
    for (const LevelCase& c : kLevels) {
        // The level is traced so that a failure names the row it came from.
        SCOPED_TRACE(c.level);
        EXPECT_EQ(c.error, Observe(c.level, 0));
        EXPECT_EQ(c.warning, Observe(c.level, 1));
        EXPECT_EQ(c.query, Observe(c.level, 2));
        EXPECT_EQ(c.fatal, Observe(c.level, 3));
    }
}

TEST(Diagnostics, QuestionAnsweredYesEndsWithoutFatalBox) {
    // A fatal code of 7 shows that answering yes exits with the configured code rather than with
    // 255.
    ConfigureCapture(3, 7);
    ScriptedAnswer = 1;
    int status = RunExpectingExit([] { DiagQuery("stop %d?", 5); });
    EXPECT_EQ(7, status);
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ("stop 5?\n\nTerminate application?", CapturedAlerts[0].text);
    // The question's text was handled: nothing is left for the shutdown box.
    EXPECT_EQ(0, Diagnostics.diagnosticMessage[0]);
    // With nothing pending, the shutdown adds no box.
    DiagShutdown();
    EXPECT_EQ(1u, CapturedAlerts.size());
}

TEST(Diagnostics, FatalAtLevelMinusOneAsksAndContinuesOnNo) {
    ConfigureCapture(-1);
    int status = RunExpectingExit([] { DiagFatal("disk %s is gone", "C:"); });
    // A status of -1 means the lambda returned, so the "no" from the hook let the fatal report
    // continue.
    EXPECT_EQ(-1, status);
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ(1, CapturedAlerts[0].ask);
    EXPECT_EQ("disk C: is gone\n\nTerminate application?", CapturedAlerts[0].text);
}

TEST(Diagnostics, AfterAFatalReportOnlyNotesAreShown) {
    ConfigureCapture(3);
    // ConfigureCapture is not called again after this, so the terminating state left by the first
    // exit carries into the next run.
    EXPECT_EQ(255, RunExpectingExit([] { DiagFatal("first"); }));
    CapturedAlerts.clear();
    // The exit handlers' own checks run now: they must not start a second exit.
    EXPECT_EQ(-1, RunExpectingExit([] {
                  DiagFatal("second");
                  DiagQuery("third");
              }));
    // Both the second fatal report and the query come out as notes, and neither exits.
    ASSERT_EQ(2u, CapturedAlerts.size());
    EXPECT_EQ("NOTE", CapturedAlerts[0].title);
    EXPECT_EQ("second", CapturedAlerts[0].text);
    EXPECT_EQ("NOTE", CapturedAlerts[1].title);
    EXPECT_EQ("third", CapturedAlerts[1].text);
}

TEST(Diagnostics, ShutdownShowsThePendingFatalText) {
    ConfigureCapture(0);
    EXPECT_EQ(255, RunExpectingExit([] { DiagFatal("lost %d blocks", 3); }));
    // The level-0 exit left "lost 3 blocks" pending. DiagShutdown shows it in an error box under
    // the fatal title.
    DiagShutdown();
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ(AlertError, CapturedAlerts[0].kind);
    EXPECT_EQ("FATAL ERROR: Terminating!", CapturedAlerts[0].title);
    EXPECT_EQ("lost 3 blocks", CapturedAlerts[0].text);
    DiagShutdown();   // shown once
    EXPECT_EQ(1u, CapturedAlerts.size());
}

TEST(Diagnostics, WithoutAnAlertHookAQuestionTerminates) {
    ConfigureCapture(3);
    // All host hooks are cleared, the alert hook among them.
    KtSetHostHooks(nullptr, nullptr, nullptr, nullptr);
    // With no alert hook a question is answered 1 (yes), so the query below exits with the default
    // code 255.
    EXPECT_EQ(1, AlertAsk(1, "t", "x"));
    EXPECT_EQ(255, RunExpectingExit([] { DiagQuery("anything"); }));
}

TEST(Diagnostics, FormattedTextIsNeverAFormatAgain) {
    ConfigureCapture(3);
    // At level 3 a warning becomes a note alert and an error becomes a printed line, as in the
    // last kLevels row.
    DiagWarning("%s", "100%s %n %d");
    DiagError("%s", "50%n");
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ("100%s %n %d", CapturedAlerts[0].text);
    ASSERT_EQ(1u, CapturedPrints.size());
    EXPECT_EQ("50%n", CapturedPrints[0]);
}

TEST(Diagnostics, LongTextsAreCutTo255Characters) {
    ConfigureCapture(3);
    // 600 characters go in and only the first 255 come out.
    std::string longText(600, 'x');
    DiagWarning("%s", longText.c_str());
    ASSERT_EQ(1u, CapturedAlerts.size());
    EXPECT_EQ(std::string(255, 'x'), CapturedAlerts[0].text);
}

TEST(Diagnostics, DefaultHandlerKinds) {
    ConfigureCapture(3);
    ScriptedAnswer = 1;
    // ScriptedAnswer is 1, which separates kinds that return the hook's answer from kinds that
    // return a fixed value. Print and note give 0, question and fatal give 1, and unknown kind 9
    // also gives 1 and is shown as an error alert.
    EXPECT_EQ(0, DiagDefaultAlert(DiagKindPrint, "p"));
    EXPECT_EQ(0, DiagDefaultAlert(DiagKindNote, "n"));
    EXPECT_EQ(1, DiagDefaultAlert(DiagKindQuestion, "q"));
    EXPECT_EQ(1, DiagDefaultAlert(DiagKindFatal, "f"));
    EXPECT_EQ(1, DiagDefaultAlert(9, "other"));
    ASSERT_EQ(1u, CapturedPrints.size());
    ASSERT_EQ(4u, CapturedAlerts.size());
    EXPECT_EQ("NOTE", CapturedAlerts[0].title);
    EXPECT_EQ("WARNING!", CapturedAlerts[1].title);
    EXPECT_EQ("FATAL ERROR: Terminating!", CapturedAlerts[2].title);
    EXPECT_EQ(AlertError, CapturedAlerts[3].kind);
}

TEST(Diagnostics, AGivenHandlerSeesEveryReport) {
    ConfigureCapture(3);
    // The vector is static because the lambda must have no captures to convert to the plain
    // function pointer that DiagInitialize takes.
    static std::vector<std::pair<int, std::string>> seen;
    seen.clear();
    // The given handler gets kind 0, 1 or 2 with the already formatted text. With it in place
    // nothing reaches the capture hook.
    DiagInitialize(255, 3, [](int32_t kind, const char* text) -> int32_t {
        seen.push_back({kind, text});
        return 0;
    });
    DiagError("e%d", 1);
    DiagWarning("w%d", 2);
    DiagQuery("q%d", 3);
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ(std::make_pair(0, std::string("e1")), seen[0]);
    EXPECT_EQ(std::make_pair(1, std::string("w2")), seen[1]);
    EXPECT_EQ(std::make_pair(2, std::string("q3")), seen[2]);
    EXPECT_TRUE(CapturedAlerts.empty());
}

TEST(Diagnostics, InitializeRegistersTheModuleAndDumps) {
    ConfigureCapture(2, 9);
    // ConfigureCapture zeroes numModules before calling DiagInitialize, so the diagnostics module
    // lands in row 0.
    ASSERT_GE(numModules, 1);
    EXPECT_STREQ("kestel:source:diagn", ModuleTable[0].name);
    EXPECT_EQ(DiagShutdown, ModuleTable[0].shutdown);
    DumpLines.clear();
    DumpSetPrinter(CaptureDump);
    DumpBegin();
    DiagDump();
    DumpEnd();
    // CaptureDump writes -2 as the index of a value line. alertHandler shows "ptr" even though
    // nullptr was passed to DiagInitialize.
    std::vector<std::string> expected = {"<begin>", "alertHandler[-2]=ptr", "fatalErrorCode[-2]=9",
                                         "diagnosticsLevel[-2]=2", "diagnosticMessage[-2]=", "<end>"};
    EXPECT_EQ(expected, DumpLines);
}

// The real exit: the exit handler registered with the standard library shows
// the fatal box after the modules have shut down, and the status is 255.
int RegisterAtExit(void (*handler)()) { return std::atexit(handler); }

// EXPECT_EXIT runs the block in a child process and matches the regex against its standard error,
// where CaptureAlert writes "[alert kind] title: text". The failed assertion exits with 255 even
// at level -1, where a plain fatal report would only ask.
TEST(DiagnosticsDeathTest, AssertionEndsTheProgramWithItsCodeAndBox) {
    EXPECT_EXIT(
        {
            ConfigureCapture(-1);
            KtSetHostHooks(RegisterAtExit, CaptureAlert, nullptr, CapturePrint);
            int value = 2;
            KT_ASSERT(value == 3);
        },
        testing::ExitedWithCode(255),
        "FATAL ERROR: Terminating!: Assertion failed: value == 3, file .*diagn_test.cpp, line [0-9]+");
}

// The module registered last must print "late shut down" before the fatal box appears, because the
// atexit handler shuts the modules down first.
TEST(DiagnosticsDeathTest, FatalReportRunsModuleShutdownsBeforeTheBox) {
    EXPECT_EXIT(
        {
            ConfigureCapture(0);
            KtSetHostHooks(RegisterAtExit, CaptureAlert, nullptr, CapturePrint);
            ModuleRegister("test:late", "t", "d", [] { std::fprintf(stderr, "late shut down\n"); },
                           nullptr, nullptr);
            DiagFatal("out of %s", "luck");
        },
        testing::ExitedWithCode(255), "late shut down\n.*FATAL ERROR: Terminating!: out of luck");
}

}  // namespace
