// The message box and the input box left open while nothing moves: the
// player's idle leaves the clock alone, so only the boxes' own sleeps move
// it. Over ten seconds a box passes (pumps) no more often than its frames
// are due: a pass at least every SysIdleFrameMs for the pointer and keys,
// and one for each blink of the input box's caret; and nearly every pass
// gives the processor away. Then Enter answers it.
#include <string>

#include "platform/app/idle_pump.h"
#include "tests/platform/dialog_menu_test_support.h"

namespace {

constexpr uint32_t kSpanMs = 10000;
constexpr int kGiveUp = 20000;

struct Idle {
    uint32_t start = 0, end = 0;
    int passes = 0, sleeps = 0;
    bool started = false, answered = false;
};
Idle I;

void CountThenAnswer(void*) {
    if (I.answered) return;
    if (!I.started) {
        I.started = true;
        I.start = HlTime();
        I.sleeps = HlSleepCount();
        return;
    }
    ++I.passes;
    if (HlTime() - I.start < kSpanMs && I.passes < kGiveUp) return;
    I.end = HlTime();
    I.sleeps = HlSleepCount() - I.sleeps;
    I.answered = true;
    HlPressKey(VkReturn);
}

class BoxIdleTest : public dlgtest::PlatformTest {};

TEST_F(BoxIdleTest, AnOpenBoxPassesOnlyAsOftenAsItsFramesAreDue) {
    const struct {
        const char* name;
        void (*open)();
        bool caret;
    } cases[] = {
        {"message box", [] { DlgMessageBox(-1, -1, "Idle", "Nothing moves.", "&OK\0", 0); }, false},
        {"input box", [] { DlgInputText(-1, -1, "Idle", "Your name:", "Anon"); }, true},
    };
    for (const auto& c : cases) {
        I = Idle{};
        HlSetIdleHook(CountThenAnswer, nullptr);
        c.open();
        HlSetIdleHook(nullptr, nullptr);
        ASSERT_TRUE(I.answered) << c.name;
        const uint32_t span = I.end - I.start;
        ASSERT_LT(I.passes, kGiveUp) << c.name << " spun: the clock at " << span << " ms";
        EXPECT_GE(span, kSpanMs) << c.name;
        const int due = int(span / SysIdleFrameMs) + (c.caret ? int(span / 251) : 0) + 3;
        EXPECT_LE(I.passes, due) << c.name << " over " << span << " ms";
        EXPECT_GE(I.sleeps, I.passes - 2) << c.name << ": an idle pass gives the processor away";
    }
}

}  // namespace
