// Fatal errors held on the PC's text screen: shown in the host window until
// the player presses a key or closes the window, or the system asks the
// program to end; the reports a failed start made quietly shown the same
// way once the platform is down.
#include <cstring>
#include <string>
#include <vector>

#include "dos/fatal.h"
#include "dos/text_screen.h"
#include "platform/app/sysbox.h"
#include "tests/dos/dos_screen_fixture.h"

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

}  // namespace
