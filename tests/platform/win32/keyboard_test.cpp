// The key queue, fed through the real main window procedure.
#include "platform/app/application.h"
#include "platform/input/keyboard.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

// Each test gets a fresh headless host from the base SetUp and then an empty key queue from
// KbInitialize.
class KeyboardTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        KbInitialize();
    }
};

struct Expected {
    uint32_t type, key;
    uint8_t character;
};

TEST_F(KeyboardTest, ShiftAGivesDownsTheCharacterAndUpsInOrder) {
    // HlPressKey only queues host messages; the loop pumps until the host queue is empty, so every
    // message passes through the window procedure before the key queue is read.
    HlPressKey('A', 1);
    while (HlQueueLength() > 0) PumpMessages();
    // The modifier's down comes first and its up last, around the letter's down, its character
    // event (key 0) and its up; down and up events carry the key code in their character field
    // too.
    const Expected expected[] = {
        {KeyTypeDown, 16, 16}, {KeyTypeDown, 65, 65}, {KeyTypeChar, 0, 'A'},
        {KeyTypeUp, 65, 65},   {KeyTypeUp, 16, 16},
    };
    for (const Expected& e : expected) {
        KeyEvent* event = KbGetEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->type, e.type);
        EXPECT_EQ(event->key, e.key);
        EXPECT_EQ(event->character, e.character);
    }
    EXPECT_EQ(KbGetEvent(), nullptr);
}

TEST_F(KeyboardTest, SystemKeysArriveAsPlainKeyEvents) {
    // Menu and function keys arrive as ordinary down and up events, in the order pressed.
    HlKeyDown(VkMenu);
    HlKeyDown(VkF1 + 3);   // Alt+F4
    HlKeyUp(VkF1 + 3);
    HlKeyUp(VkMenu);
    while (HlQueueLength() > 0) PumpMessages();
    const uint32_t types[] = {KeyTypeDown, KeyTypeDown, KeyTypeUp, KeyTypeUp};
    const uint32_t keys[] = {VkMenu, VkF1 + 3, VkF1 + 3, VkMenu};
    for (int i = 0; i < 4; ++i) {
        KeyEvent* event = KbGetEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->type, types[i]);
        EXPECT_EQ(event->key, keys[i]);
    }
}

TEST_F(KeyboardTest, TheThirtyThirdEventIsLost) {
    // Thirty-three events go into a queue that keeps 32. The last one is lost: i = 32 gives 'a' +
    // 6. The other 32 come back in queueing order.
    for (uint32_t i = 0; i < 33; ++i) KbQueueKey(KeyTypeChar, 0, 'a' + (i % 26));
    for (uint32_t i = 0; i < 32; ++i) {
        KeyEvent* event = KbGetEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->character, 'a' + (i % 26));
    }
    EXPECT_EQ(KbGetEvent(), nullptr);
    KbChar('z');   // room again after the queue drained
    ASSERT_NE(KbGetEvent(), nullptr);
}

TEST_F(KeyboardTest, FlushAndInitialiseEmptyTheQueue) {
    KbKeyDown(VkSpace);
    KbFlush();
    EXPECT_EQ(KbGetEvent(), nullptr);
    KbKeyDown(VkSpace);
    // KbInitialize also drops queued events, just as KbFlush does.
    KbInitialize();
    EXPECT_EQ(KbGetEvent(), nullptr);
}

}  // namespace
