// Key strokes, mouse events and the one-event-per-poll queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/host/key_events_text.h"

namespace {

// Every queued event, as text.
std::string Drain() {
    std::vector<HostEvent> events;
    // HostPollEvent returns 0 once the queue is empty, which ends the loop.
    HostEvent e;
    while (HostPollEvent(&e)) events.push_back(e);
    return KeyEventsText(events);
}

class Input : public ::testing::Test {
protected:
    void SetUp() override { HlReset(); }
};

// Shift and Ctrl wrap the key in their own down and up events (16 and 17), and the character comes
// between the key's down and up. With Alt held, and for F10, the events are system keys and no
// character is made. Arrows and F1 make no character either.
TEST_F(Input, KeyStrokesComeAsTheDesktopSendsThem) {
    const struct {
        const char* what;
        void (*press)();
        const char* events;
    } cases[] = {
        {"Shift+A", [] { HlPressKey('A', 1); }, "D16 D65 C65 U65 U16"},
        {"a", [] { HlPressKey('A'); }, "D65 C97 U65"},
        {"Ctrl+C", [] { HlPressKey('C', 0, 1); }, "D17 D67 C3 U67 U17"},
        {"Alt+F4", [] { HlKeyDown(VkMenu); HlPressKey(VkF1 + 3); HlKeyUp(VkMenu); }, "SD18 SD115 SU115 SU18"},
        {"Alt+X", [] { HlKeyDown(VkMenu); HlPressKey('X'); HlKeyUp(VkMenu); }, "SD18 SD88 SU88 SU18"},
        {"F10", [] { HlPressKey(VkF10); }, "SD121 SU121"},
        {"held Shift", [] { HlKeyDown(VkShift); HlPressKey('1'); HlKeyUp(VkShift); }, "D16 D49 C33 U49 U16"},
        {"Left", [] { HlPressKey(VkLeft); }, "D37 U37"},
        {"F1", [] { HlPressKey(VkF1); }, "D112 U112"},
    };
    for (const auto& c : cases) {
        // The queue is reset for each case, so each case's events stand alone.
        HlReset();
        c.press();
        EXPECT_EQ(Drain(), c.events) << c.what;
    }
}

// Ctrl with a letter gives the letter's place in the alphabet (A 1, Z 26), while Ctrl with a digit
// gives nothing. Numpad keys give their digit, and Delete gives no character.
TEST_F(Input, KeysTranslateToCharacters) {
    const struct {
        int vk, shift, ctrl, ch;   // ch 0: no character
    } cases[] = {
        {'Z', 0, 1, 26},   {'A', 0, 1, 1},      {VkReturn, 0, 0, 13}, {VkBack, 0, 0, 8}, {VkTab, 0, 0, 9},
        {VkEscape, 0, 0, 27}, {VkSpace, 0, 0, ' '}, {'0', 1, 0, ')'},  {189, 0, 0, '-'}, {189, 1, 0, '_'},
        {222, 1, 0, '"'},  {VkNumpad0 + 5, 0, 0, '5'}, {VkAdd, 0, 0, '+'}, {'5', 0, 1, 0}, {VkDelete, 0, 0, 0},
    };
    for (const auto& c : cases) {
        HlReset();
        HlPressKey(c.vk, c.shift, c.ctrl);
        HostEvent e;
        int ch = 0;
        // Only the last character event is kept; ch stays 0 when the key makes none.
        while (HostPollEvent(&e))
            if (e.type == HostEvChar) ch = e.ch;
        EXPECT_EQ(ch, c.ch) << "key " << c.vk << " shift " << c.shift << " ctrl " << c.ctrl;
    }
}

TEST_F(Input, TypingGivesTheCharactersInOrder) {
    // "\n" arrives as 13, the same as Return, and "\x03" as 3, the same as Ctrl+C.
    HlType("Hi!\n\x03");
    std::string chars;
    HostEvent e;
    while (HostPollEvent(&e))
        if (e.type == HostEvChar) chars += std::to_string(e.ch) + " ";
    EXPECT_EQ(chars, "72 105 33 13 3 ");
}

// HlClick queues a move to the position, then a press and a release. Each poll removes exactly one
// of them, and the move carries button 0.
TEST_F(Input, EachPollTakesOneEvent) {
    HlClick(1, 10, 20);
    ASSERT_EQ(HlQueueLength(), 3);
    const int types[] = {HostEvMouseMove, HostEvButtonDown, HostEvButtonUp};
    for (int i = 0; i < 3; i++) {
        HostEvent e;
        ASSERT_EQ(HostPollEvent(&e), 1);
        EXPECT_EQ(e.type, types[i]);
        EXPECT_EQ(e.x, 10);
        EXPECT_EQ(e.y, 20);
        EXPECT_EQ(e.button, i == 0 ? 0 : 1);
        EXPECT_EQ(HlQueueLength(), 2 - i);
    }
    // A poll of an empty queue returns 0 and overwrites the HostEvClose set here with HostEvNone.
    HostEvent e;
    e.type = HostEvClose;
    EXPECT_EQ(HostPollEvent(&e), 0);
    EXPECT_EQ(e.type, HostEvNone);
}

// Window events, a posted quit and a mouse press come out in the order they were queued, and the
// quit's code arrives in x.
TEST_F(Input, WindowEventsAndQuit) {
    HlClose();
    HlActivate(0);
    HlActivate(1);
    HostPostQuit(7);
    HlMouseDown(2, -3, 500);
    HostEvent e;
    const int types[] = {HostEvClose, HostEvDeactivate, HostEvActivate, HostEvQuit, HostEvButtonDown};
    for (int type : types) {
        ASSERT_EQ(HostPollEvent(&e), 1);
        EXPECT_EQ(e.type, type);
        if (type == HostEvQuit) {
            EXPECT_EQ(e.x, 7);
        }
    }
    // e still holds the last event taken, the press at (-3, 500).
    EXPECT_EQ(e.button, 2);
    EXPECT_EQ(e.x, -3) << "positions are not clamped";
    HlPressKey('Q');
    HlClearQueue();
    EXPECT_EQ(HlQueueLength(), 0);
}

// idleCalls counts calls of both hooks below; each test sets it to 0 itself.
int idleCalls;
void IdleQueuesAKey(void*) {
    idleCalls++;
    HlPressKey(VkEscape);
}
void IdlePollsAgain(void*) {
    idleCalls++;
    HostEvent e;
    HostPollEvent(&e);
}

// Three polls take the click's three events without calling the hook. The fourth finds the queue
// empty, runs the hook once and returns the Escape key that the hook queued.
TEST_F(Input, IdleHookRunsOnceWhenTheQueueIsEmpty) {
    HlSetIdleHook(IdleQueuesAKey, nullptr);
    idleCalls = 0;
    HlClick(1, 0, 0);
    HostEvent e;
    for (int i = 0; i < 3; i++) HostPollEvent(&e);
    EXPECT_EQ(idleCalls, 0) << "not called while events wait";
    ASSERT_EQ(HostPollEvent(&e), 1);
    EXPECT_EQ(idleCalls, 1);
    EXPECT_EQ(e.type, HostEvKeyDown);
    EXPECT_EQ(e.key, VkEscape);

    HlClearQueue();
    idleCalls = 0;
    HlSetIdleHook(IdlePollsAgain, nullptr);
    EXPECT_EQ(HostPollEvent(&e), 0);
    // The hook polls the empty queue itself, yet only one call is counted, so the hook is not
    // entered again from within.
    EXPECT_EQ(idleCalls, 1) << "a poll inside the hook does not call the hook again";
    HlSetIdleHook(nullptr, nullptr);
    // With the hook cleared, a poll of an empty queue just gives 0.
    EXPECT_EQ(HostPollEvent(&e), 0);
    EXPECT_EQ(idleCalls, 1);
}

}  // namespace
