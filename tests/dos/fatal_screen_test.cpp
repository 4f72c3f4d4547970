// Fatal errors held on the PC's text screen: shown in the host window until
// the player presses a key or closes the window, or the system asks the
// program to end; the reports a failed start made quietly shown the same
// way once the platform is down.
#include <cstring>
#include <string>
#include <vector>

#include "dos/fatal.h"
#include "dos/launch.h"
#include "dos/text_screen.h"
#include "platform/app/sysbox.h"
#include "tests/dos/dos_screen_fixture.h"
#include "tests/text_screen_rows.h"

namespace {

enum Answer { AnswerKey, AnswerClose, AnswerEnd };

// What the player saw while the screen was held, and when they answered.
struct Watch {
    Answer answer = AnswerKey;
    int idles = 0;
    int answerAt = 40;
    int width = 0, height = 0;
    int litPixels = 0;   // the text's pixels in the window's frame
    bool saidIt = false;
};
Watch watch;

void WatchAndAnswer(void*) {
    HlAdvance(10);
    if (++watch.idles != watch.answerAt) return;
    int pitch = 0;
    const uint8_t* frame = HlFrame(&watch.width, &watch.height, &pitch);
    for (int y = 0; frame && y < watch.height; y++)
        for (int x = 0; x < watch.width; x++) watch.litPixels += frame[y * pitch + x] == 7 ? 1 : 0;
    watch.saidIt = TextScreenHas("LODEX ERROR Test") && TextScreenHas("Broken 7") &&
                   TextScreenHas("Press any key to return to DOS.");
    switch (watch.answer) {
    case AnswerKey: HlPressKey(0x20); break;
    case AnswerClose: HlClose(); break;
    case AnswerEnd: HlRequestTermination(); break;
    }
}

class DosFatalScreen : public DosScreenTest {
protected:
    void TearDown() override {
        HlSetIdleHook(nullptr, nullptr);
        DosScreenTest::TearDown();
    }
};

TEST_F(DosFatalScreen, TheTextStaysInTheWindowUntilTheAnswer) {
    const struct {
        Answer answer;
        const char* name;
    } cases[] = {{AnswerKey, "a key"}, {AnswerClose, "the window's close"}, {AnswerEnd, "a request to end"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HlReset();
        PcReset();
        PlatformReset();   // each case a program's load
        PcSetStdoutCopy(0);
        ASSERT_EQ(Start({}), 1);
        ASSERT_EQ(PcVideoMode(), 0x101);
        HlPressKey(0x41);   // typed before the error: it answers nothing
        HlClose();          // nor does an earlier press of the close button
        watch = Watch{};
        watch.answer = c.answer;
        HlSetIdleHook(WatchAndAnswer, nullptr);
        int status = -1;
        const int ended = HlRunTrapped([](void*) { FatalError("LODEX ERROR Test", "Broken %d", 1, 7); }, nullptr, &status);
        HlSetIdleHook(nullptr, nullptr);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(status, 1);   // a fatal error is a failed run, however it was answered
        EXPECT_EQ(watch.idles, watch.answerAt) << "the program ended before the player answered";
        EXPECT_TRUE(watch.saidIt);
        // The window shows the text screen: 80 x 25 cells of 8 x 16, grey on black.
        EXPECT_EQ(watch.width, 640);
        EXPECT_EQ(watch.height, 400);
        EXPECT_GT(watch.litPixels, 1000);
    }
}

// A player who answers at once, as soon as the text is up: the close (or
// key) taken by the pump that first shows the text ends the wait like any
// later one. A player who is not heard keeps pressing a key after a while,
// so that a wait that missed the first answer still ends.
struct FirstChance {
    Answer answer;
    int idles = 0;
};
FirstChance firstChance;

void AnswerAtOnce(void*) {
    HlAdvance(10);
    ++firstChance.idles;
    if (firstChance.idles == 1) {
        if (firstChance.answer == AnswerClose) HlClose();
        else HlPressKey(0x20);
    } else if (firstChance.idles % 100 == 0) {
        HlPressKey(0x20);
    }
}

TEST_F(DosFatalScreen, AnAnswerAtTheFirstChanceEndsTheWait) {
    for (Answer answer : {AnswerClose, AnswerKey}) {
        SCOPED_TRACE(answer == AnswerClose ? "the window's close" : "a key");
        HlReset();
        PcReset();
        PlatformReset();
        PcSetStdoutCopy(0);
        ASSERT_EQ(Start({}), 1);
        HlClose();   // a close from before the error still answers nothing
        firstChance = FirstChance{answer};
        HlSetIdleHook(AnswerAtOnce, nullptr);
        int status = -1;
        EXPECT_EQ(HlRunTrapped([](void*) { FatalError("LODEX ERROR Test", "Broken %d", 1, 7); }, nullptr, &status), 1);
        HlSetIdleHook(nullptr, nullptr);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(firstChance.idles, 1) << "the first answer was lost";
    }
}

// A wait with a limit ends by itself; a key ends it at once.
TEST_F(DosFatalScreen, ALimitedHoldEndsAfterItsTimeOrAtAKey) {
    watch = Watch{};
    watch.answerAt = 1000000;   // nobody answers
    HlSetIdleHook(WatchAndAnswer, nullptr);
    DosHoldTextScreen(500);
    EXPECT_GE(watch.idles, 45);
    EXPECT_LE(watch.idles, 55);
    watch = Watch{};
    watch.answerAt = 5;
    DosHoldTextScreen(500);
    EXPECT_EQ(watch.idles, 5);
}

// What a start reported with fatal = 0 showed nothing then; once the start
// has failed, every report is on the text screen, each under its title.
TEST_F(DosFatalScreen, TheQuietReportsOfAFailedStartShowAfterIt) {
    EXPECT_EQ(DosShowKeptReports(), 0);   // nothing kept: nothing shown, no wait
    FatalError("HILEVEL ERROR GameMain", "Palette resource 33 is missing.\n", 0);
    FatalError("HILEVEL ERROR GameMain", "The main window could not be made.\n", 0);
    FatalError("LODEX ERROR Other", "Another %s.\n", 0, "thing");
    EXPECT_FALSE(TextScreenHas("Palette resource 33"));   // nothing shows as they come
    watch = Watch{};
    watch.answerAt = 10;
    HlSetIdleHook(WatchAndAnswer, nullptr);
    EXPECT_EQ(DosShowKeptReports(), 1);
    EXPECT_EQ(watch.idles, 10);
    EXPECT_TRUE(TextScreenHas("HILEVEL ERROR GameMain"));
    EXPECT_TRUE(TextScreenHas("Palette resource 33 is missing."));
    EXPECT_TRUE(TextScreenHas("The main window could not be made."));
    EXPECT_TRUE(TextScreenHas("LODEX ERROR Other"));
    EXPECT_TRUE(TextScreenHas("Another thing."));
    EXPECT_TRUE(TextScreenHas("A Fatal error has occurred while playing Vantrel."));
    EXPECT_EQ(DosShowKeptReports(), 0);   // shown once
}

// A long message on the text screen is read as the player reads a message
// box: its lines broken at spaces, a path longer than a row after one of its
// backslashes, and never a word cut between two rows; each way the DOS edge
// writes to the screen (the fatal screen, the reports of a failed start,
// the notice) and the paragraph after it.
const std::string LongPath =
    "C:\\VANTREL\\SAVEDGAMES\\CAMPAIGNS\\NORTHERNKINGDOMS\\SECONDCHAPTER\\WINTERMAPS\\LOCALFILES\\VNTRL.000";
const std::string ResourceText = "Unable to locate resource ID 1000 in " + LongPath + " or D:\\VNTRL.000";
const std::string RefusedText =
    "A file name on the command line is too long: 5000 characters, where at most 1023 are taken.\n"
    "  /home/me/hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...hhhhhhhhhhhh.vnf\n"
    "Vantrel does not start with a name cut short: run it again with a shorter one.\n";

struct LongCase {
    const char* what;
    void (*show)();
    std::string title, text;
    bool paragraph;   // the fatal screen's paragraph follows
};

TEST_F(DosFatalScreen, ALongMessageBreaksBetweenWordsAndAPathAtABackslash) {
    const LongCase cases[] = {
        {"a fatal error", [] { FatalError("HILEVEL ERROR RcLoadResource", "%s", 1, ResourceText.c_str()); },
         "HILEVEL ERROR RcLoadResource", ResourceText, true},
        {"the fatal screen of a refused start",
         [] { DosShowFatalScreen("LODEX ERROR ScanArguments", RefusedText.c_str()); }, "LODEX ERROR ScanArguments",
         RefusedText, true},
        {"the reports of a failed start",
         [] {
             FatalError("HILEVEL ERROR RcLoadResource", "%s", 0, ResourceText.c_str());
             DosShowKeptReports();
         },
         "HILEVEL ERROR RcLoadResource", ResourceText, true},
        {"the notice", [] { DosNotice("Whoa! Hold on just a minute there.", "%s", ResourceText.c_str()); },
         "Whoa! Hold on just a minute there.", ResourceText, false},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.what);
        HlReset();
        PcReset();
        PlatformReset();
        PcSetStdoutCopy(1);
        PcRegs r = {};
        r.eax = 0x0003;   // the text screen, cleared
        PcInt(0x10, &r);
        static void (*show)();
        show = c.show;
        int status = -1;
        ::testing::internal::CaptureStdout();
        RunAnsweringHeldScreens([](void*) { show(); }, nullptr, &status);
        const std::string terminal = ::testing::internal::GetCapturedStdout();
        PcSetStdoutCopy(0);
        std::string why;
        EXPECT_TRUE(TextScreenShowsWhole(c.title + "\n" + c.text, &why)) << why;
        if (c.paragraph) {
            EXPECT_TRUE(TextScreenShowsWhole("A Fatal error has occurred while playing Vantrel.\n"
                                             "Try running Vantrel again and see if the problem still occurs.\n",
                                             &why))
                << why;
        }
        if (c.text == ResourceText) {
            // The path, longer than a row, goes on in the next row after a backslash.
            bool atBackslash = false;
            for (const std::string& row : TextScreenRows())
                atBackslash |= !row.empty() && row.back() == '\\' && row.find("VANTREL") != std::string::npos;
            EXPECT_TRUE(atBackslash);
        }
        // The terminal's copy is the text as it was given.
        EXPECT_NE(terminal.find(c.text), std::string::npos) << terminal;
    }
}

}  // namespace
