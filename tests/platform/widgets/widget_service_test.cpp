// The widget module: suspension keeps the game's busy flag, the service runs
// the message box's duty first on every step, shutdown and a new start put
// everything back, and windows are found by id children first.
#include <vector>

#include "tests/platform/widgets/widget_test_support.h"

namespace {

using namespace widgettest;

class WidgetServiceTest : public WidgetTest {};

TEST_F(WidgetServiceTest, SuspendingRaisesTheBusyFlagAndResumingPutsItBack) {
    for (int32_t before : {0, 1}) {
        ModalBusy = before;
        SysSuspend();
        EXPECT_EQ(ModalBusy, 1);
        ModalBusy = 1;   // a dialog opened meanwhile leaves it raised
        SysResume();
        EXPECT_EQ(ModalBusy, before);
    }
    ModalBusy = 0;
}

int DutyCalls = 0;
void CountingDuty() { ++DutyCalls; }

TEST_F(WidgetServiceTest, TheMessageBoxDutyRunsOnEveryStepUntilRemoved) {
    DutyCalls = 0;
    WgSetMessageBoxDuty(CountingDuty);
    for (int i = 0; i < 5; ++i) PumpMessages();
    EXPECT_EQ(DutyCalls, 5);
    WgSetMessageBoxDuty(nullptr);
    PumpMessages();
    EXPECT_EQ(DutyCalls, 5);
    // A new start of the module removes it too.
    WgSetMessageBoxDuty(CountingDuty);
    WgShutdown();
    WgInitialize();
    PumpMessages();
    EXPECT_EQ(DutyCalls, 5);
    // Only one hook slot is taken however often the module starts.
    int slots = 0;
    for (const PlatformHook& hook : PlatformHooks) slots += hook.owner == reinterpret_cast<intptr_t>(&WgInitialize);
    EXPECT_EQ(slots, 1);
}

TEST_F(WidgetServiceTest, WindowsAreFoundByIdChildrenBeforeTheirWindow) {
    Window* panel = Make("panel", nullptr, Rect{0, 99, 0, 99}, 40, 0, 4);
    WnSetWord(panel, 0, 5);
    Window* inner = BtCreateBitmap(panel, nullptr, 5, 4, TwoFrames(10, 10, 1, 2));
    Window* other = Make("other", nullptr, Rect{0, 99, 0, 99}, 40, 0, 4);
    WnSetWord(other, 0, 6);
    Window* first = DesktopWindow->firstChild;
    EXPECT_EQ(WnFindById(first, 5), inner);
    EXPECT_EQ(WnFindById(first, 6), other);
    EXPECT_EQ(WnFindById(first, 7), nullptr);
    EXPECT_EQ(WgGetId(inner), 5);
    EXPECT_EQ(WgGetId(nullptr), 0);
    // A window without words has no id, not even 0.
    Make("plain", nullptr, Rect{0, 9, 0, 9}, 40);
    EXPECT_EQ(WnFindById(DesktopWindow->firstChild, 0), nullptr);
}

}  // namespace
