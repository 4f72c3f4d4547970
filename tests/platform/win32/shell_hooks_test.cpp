// The module-hook table and the pump step.
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/input/keyboard.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

// Each Record<Name> appends its letter here, and SetUp clears it, so a test checks the order of
// hook calls by comparing one string, such as "ab" for two services run in slot order.
std::string Calls;   // what the hook entries were called, in order

// Each letter makes a distinct function with its own address, so a test can compare a stored hook
// pointer with Record<'x'> itself; it returns 0 like the other hook entries.
template <char Name>
int Record() {
    Calls += Name;
    return 0;
}

// Removes owner 3 while the pump is still walking the table; in the test that uses it, owner 3
// holds index 2, the slot after the one that would print 'b'.
int UnregisterSlotTwo() {
    Calls += 'u';
    SysUnregisterHook(3);
    return 0;
}

// SetUp value-initializes every entry of PlatformHooks, so each test starts with all slots free,
// and starts the keyboard before the pump test reads key events.
class HookTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        for (PlatformHook& hook : PlatformHooks) hook = PlatformHook{};
        Calls.clear();
        KbInitialize();
    }
};

// Owner i+1 lands in index i, so the slots fill from the front; once all PlatformHookCount slots
// are taken, registering returns -1.
TEST_F(HookTest, TenSlotsFillInOrderAndAGapIsFilledFirst) {
    for (int i = 0; i < PlatformHookCount; ++i) {
        EXPECT_EQ(SysRegisterHook(intptr_t(i + 1), nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(PlatformHooks[i].owner, intptr_t(i + 1));
    }
    EXPECT_EQ(SysRegisterHook(99, nullptr, nullptr, nullptr, nullptr), -1);

    // Owner 4 sits in index 3, so the registration below must reuse that freed slot rather than
    // fail.
    EXPECT_EQ(SysUnregisterHook(4), 0);   // the owner of slot 3
    EXPECT_EQ(PlatformHooks[3].owner, 0);
    EXPECT_EQ(SysUnregisterHook(4), -1);  // no longer registered
    EXPECT_EQ(SysUnregisterHook(77), -1);

    EXPECT_EQ(SysRegisterHook(50, nullptr, nullptr, nullptr, Record<'x'>), 0);
    EXPECT_EQ(PlatformHooks[3].owner, 50);
    EXPECT_EQ(PlatformHooks[3].service, Record<'x'>);
}

// Owner and all four entry points read back as zero or null, so a freed slot cannot call a stale
// hook.
TEST_F(HookTest, UnregisterClearsEveryField) {
    SysRegisterHook(7, Record<'a'>, Record<'b'>, Record<'c'>, Record<'d'>);
    SysUnregisterHook(7);
    const PlatformHook& hook = PlatformHooks[0];
    EXPECT_EQ(hook.owner, 0);
    EXPECT_EQ(hook.shutdown, nullptr);
    EXPECT_EQ(hook.suspend, nullptr);
    EXPECT_EQ(hook.resume, nullptr);
    EXPECT_EQ(hook.service, nullptr);
}

// Three keys wait in the host queue, and each step takes exactly one: the length falls from 3 to
// 2. Services run in slot order, and slot 2, whose service is null, is skipped.
TEST_F(HookTest, OnePumpStepTakesOneHostEventAndRunsEveryServiceOnce) {
    SysRegisterHook(1, nullptr, nullptr, nullptr, Record<'a'>);
    SysRegisterHook(2, nullptr, nullptr, nullptr, nullptr);
    SysRegisterHook(3, nullptr, nullptr, nullptr, Record<'b'>);
    HlKeyDown('A');
    HlKeyDown('B');
    HlKeyDown('C');

    EXPECT_EQ(PumpMessages(), 1);
    EXPECT_EQ(HlQueueLength(), 2);
    EXPECT_EQ(Calls, "ab");
    KeyEvent* first = KbGetEvent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->key, uint32_t('A'));
    EXPECT_EQ(KbGetEvent(), nullptr);

    // The second and third steps take 'B' and 'C', and each still runs both services once, giving
    // "ababab".
    EXPECT_EQ(PumpMessages(), 1);
    EXPECT_EQ(PumpMessages(), 1);
    EXPECT_EQ(HlQueueLength(), 0);
    EXPECT_EQ(Calls, "ababab");
    EXPECT_EQ(PumpMessages(), 0);   // nothing waited; the services still ran
    EXPECT_EQ(Calls, "abababab");
}

// The service in the first slot removes owner 3 before its turn, so only 'u' and 'a' run; 'b' is
// not called from a slot emptied earlier in the same step.
TEST_F(HookTest, AServiceRemovingALaterSlotKeepsItFromRunningInTheSameStep) {
    SysRegisterHook(1, nullptr, nullptr, nullptr, UnregisterSlotTwo);
    SysRegisterHook(2, nullptr, nullptr, nullptr, Record<'a'>);
    SysRegisterHook(3, nullptr, nullptr, nullptr, Record<'b'>);
    PumpMessages();
    EXPECT_EQ(Calls, "ua");
}

// The quit message counts as one taken event (result 1), and the next step still runs the service,
// so pumping goes on after it.
TEST_F(HookTest, TheQuitEventIsDispatchedAndEndsNothing) {
    SysRegisterHook(1, nullptr, nullptr, nullptr, Record<'s'>);
    HostPostQuit(0);
    EXPECT_EQ(PumpMessages(), 1);
    EXPECT_EQ(HlQueueLength(), 0);
    PumpMessages();
    EXPECT_EQ(Calls, "ss");
}

// Only slots whose suspend or resume entry is non-null are called, first slot first; the empty
// middle slot is passed over.
TEST_F(HookTest, SuspendAndResumeCallTheHooksInSlotOrder) {
    SysRegisterHook(1, nullptr, Record<'s'>, Record<'r'>, nullptr);
    SysRegisterHook(2, nullptr, nullptr, nullptr, nullptr);
    SysRegisterHook(3, nullptr, Record<'S'>, Record<'R'>, nullptr);
    SysSuspend();
    EXPECT_EQ(Calls, "sS");
    SysResume();
    EXPECT_EQ(Calls, "sSrR");
}

}  // namespace
