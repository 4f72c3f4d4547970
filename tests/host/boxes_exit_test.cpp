// Scripted system boxes, the failure hook and the exit trap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"

namespace {

std::vector<std::string> failures;
void RecordFailure(const char* what) { failures.push_back(what); }

class Boxes : public ::testing::Test {
protected:
    void SetUp() override {
        HlReset();
        failures.clear();
        HlSetFailureHook(RecordFailure);
    }
};

// Each scripted answer is used by the next box in order. Every box is recorded with its title,
// text, style and the answer it returned.
TEST_F(Boxes, ScriptedAnswersComeInOrderAndBoxesAreRecorded) {
    HlScriptBox(HostAnswerRetry);
    HlScriptBox(HostAnswerNo);
    EXPECT_EQ(HlScriptedBoxesLeft(), 2);
    EXPECT_EQ(HostMessageBox("File I/O Error", "retry?", HostBoxRetryCancel), HostAnswerRetry);
    EXPECT_EQ(HostMessageBox("Quit", "sure?", HostBoxYesNo), HostAnswerNo);
    EXPECT_EQ(HlScriptedBoxesLeft(), 0);
    ASSERT_EQ(HlBoxCount(), 2);
    HlBoxRecord first = HlBox(0);
    EXPECT_STREQ(first.title, "File I/O Error");
    EXPECT_STREQ(first.text, "retry?");
    EXPECT_EQ(first.style, HostBoxRetryCancel);
    EXPECT_EQ(first.answer, HostAnswerRetry);
    EXPECT_EQ(HlBox(1).answer, HostAnswerNo);
    // An index past the recorded boxes gives a record with an empty title instead of failing.
    EXPECT_STREQ(HlBox(5).title, "");
    EXPECT_TRUE(failures.empty());
}

// A termination request or the display's loss ends every box, whatever its
// buttons, without an answer taken from the script; a script may end one so.
TEST_F(Boxes, ASignalOrALostDisplayEndsEveryBox) {
    const int styles[] = {HostBoxOk, HostBoxOkCancel, HostBoxYesNo, HostBoxYesNoCancel, HostBoxRetryCancel};
    for (int style : styles) {
        HlScriptBox(HostAnswerEnded);
        EXPECT_EQ(HostMessageBox("Ended", "by the script", style), HostAnswerEnded);
    }
    // This Ok answer is never used. Once termination is requested, all five boxes end without
    // drawing on the script, so one answer is left.
    HlScriptBox(HostAnswerOk);
    HlRequestTermination();
    for (int style : styles) EXPECT_EQ(HostMessageBox("Ended", "by SIGTERM", style), HostAnswerEnded);
    EXPECT_EQ(HlScriptedBoxesLeft(), 1);
    // A termination request does not count as losing the display.
    EXPECT_EQ(HostDisplayLost(), 0);

    HlReset();
    HlSetFailureHook(RecordFailure);
    HlSetDisplayLost(1);
    EXPECT_EQ(HostDisplayLost(), 1);
    for (int style : styles) EXPECT_EQ(HostMessageBox("Ended", "the display gone", style), HostAnswerEnded);
    // The reset cleared the earlier records, so these five are only the boxes ended by the lost
    // display.
    EXPECT_EQ(HlBoxCount(), 5);
    EXPECT_EQ(HlBox(4).answer, HostAnswerEnded);
    EXPECT_TRUE(failures.empty());
    HlReset();
    EXPECT_EQ(HostDisplayLost(), 0);
}

TEST_F(Boxes, AnUnscriptedBoxIsAFailure) {
    // With nothing scripted, the box returns HostAnswerNone and the failure hook gets a message
    // that contains the box's title.
    EXPECT_EQ(HostMessageBox("LODEX ERROR HeMalloc", "no memory", HostBoxOk), HostAnswerNone);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("LODEX ERROR HeMalloc"), std::string::npos) << failures[0];
    ASSERT_EQ(HlBoxCount(), 1);
    EXPECT_EQ(HlBox(0).answer, HostAnswerNone);
}

TEST_F(Boxes, AnAnswerTheBoxDoesNotOfferIsAFailure) {
    const struct {
        int style, answer;
        bool offered;
    } cases[] = {
        {HostBoxOk, HostAnswerOk, true},           {HostBoxOk, HostAnswerCancel, false},
        {HostBoxOkCancel, HostAnswerCancel, true}, {HostBoxYesNo, HostAnswerOk, false},
        {HostBoxYesNoCancel, HostAnswerCancel, true}, {HostBoxRetryCancel, HostAnswerYes, false},
    };
    // Each case scripts one answer. The box returns it whether or not its style has that button,
    // but the hook is called only when the button is missing.
    for (const auto& c : cases) {
        failures.clear();
        HlScriptBox(c.answer);
        EXPECT_EQ(HostMessageBox("t", "x", c.style), c.answer);
        EXPECT_EQ(failures.empty(), c.offered) << "style " << c.style << " answer " << c.answer;
    }
}

// No hook is set after HlReset here. So the default hook runs, and it ends the process with output
// naming the box's title.
TEST(BoxesDeath, TheDefaultFailureHookAborts) {
    HlReset();
    EXPECT_DEATH(HostMessageBox("Surprise", "nobody scripted this", HostBoxOk), "Surprise");
}

// This stays 0 only if HostExit never returns into ExitWithThree.
int reachedAfterExit;
void ExitWithThree(void*) {
    HostExit(3);
    reachedAfterExit = 1;
}
void ReturnNormally(void* user) { *static_cast<int*>(user) = 42; }
void NestedExit(void* user) {
    int inner = -1;
    EXPECT_EQ(HlRunTrapped(ExitWithThree, nullptr, &inner), 1);
    EXPECT_EQ(inner, 3);
    HostExit(*static_cast<int*>(user));
}

TEST(ExitTrap, HostExitEndsTheTrappedRunWithItsStatus) {
    HlReset();
    reachedAfterExit = 0;
    int status = -1;
    // A run that ends through HostExit makes HlRunTrapped return 1 and store the status. A run
    // that returns normally gives 0 and leaves the status untouched, as the -1 below shows.
    EXPECT_EQ(HlRunTrapped(ExitWithThree, nullptr, &status), 1);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(reachedAfterExit, 0) << "HostExit returned into its caller";

    int value = 0;
    status = -1;
    EXPECT_EQ(HlRunTrapped(ReturnNormally, &value, &status), 0);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(status, -1);

    int outerStatus = 9;
    // The inner trapped run catches the inner exit with status 3. The outer run then ends on its
    // own HostExit with the outer status, 9.
    EXPECT_EQ(HlRunTrapped(NestedExit, &outerStatus, &status), 1);
    EXPECT_EQ(status, 9);
}

TEST(ExitTrapDeath, OutsideATrappedRunHostExitEndsTheProcess) {
    EXPECT_EXIT(HostExit(5), ::testing::ExitedWithCode(5), "");
}

}  // namespace
