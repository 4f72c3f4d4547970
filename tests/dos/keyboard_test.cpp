// The DOS keyboard on the simulated PC: the host's keys arrive as scan
// codes at the interrupt-9 handler, which queues key events.
#include "dos/keyboard.h"

#include <string>
#include <vector>

#include "tests/dospc/pc_fixture.h"

namespace {

class DosKeyboard : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        ASSERT_EQ(KbInitialize(), 0);
    }
    void TearDown() override {
        KbShutdown();
        PcTest::TearDown();
    }
    static void Press(int vk) {
        HlKeyDown(vk);
        PcService();
    }
    static void Release(int vk) {
        HlKeyUp(vk);
        PcService();
    }
    // Every queued event as "type:key:character" (character as a number).
    static std::vector<std::string> Drain() {
        std::vector<std::string> out;
        while (KeyEvent* e = KbGetEvent())
            out.push_back(std::to_string(e->type) + ":" + std::to_string(e->key) + ":" + std::to_string(e->character));
        return out;
    }
};

TEST_F(DosKeyboard, TheScanTableIsTheUsLayoutWithAndWithoutShift) {
    struct Case {
        int code;
        char plain, shifted;
    };
    const Case cases[] = {
        {0x01, 0x1b, 0x1b}, {0x02, '1', '!'}, {0x03, '2', '@'}, {0x0D, '=', '+'}, {0x0E, '\b', '\b'},
        {0x0F, '\t', '\t'}, {0x10, 'q', 'Q'}, {0x1B, ']', '}'}, {0x1C, '\r', '\r'}, {0x1E, 'a', 'A'},
        {0x28, '\'', '"'}, {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x35, '/', '?'}, {0x39, ' ', ' '},
        {0x4A, '-', '-'}, {0x4E, '+', '+'}, {0x4C, 0, '5'}, {0x37, 0, 0}, {0x1D, 0, 0}, {0x3B, 0, 0},
        {0x48, 0, 0}, {0x7F, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KbScanCharacter(c.code, 0), uint8_t(c.plain));
        EXPECT_EQ(KbScanCharacter(c.code, 1), uint8_t(c.shifted));
    }
}

TEST_F(DosKeyboard, APressQueuesDownThenCharacterAndShiftQueuesNothing) {
    Press('A');
    Release('A');
    Press(VkShift);
    Press('A');
    Release('A');
    Release(VkShift);
    Press('A');
    const std::vector<std::string> expected = {
        "2:30:97", "1:30:97", "3:30:97",   // a
        "2:30:65", "1:30:65", "3:30:65",   // Shift + a
        "2:30:97", "1:30:97",              // a again once Shift is up
    };
    EXPECT_EQ(Drain(), expected);
    EXPECT_EQ(KbShiftState(), 0);
}

TEST_F(DosKeyboard, ExtendedKeysComeAfterAReleaseOfKey60hUnderTheirKeypadTwin) {
    struct Case {
        int vk;
        uint32_t code;
    };
    const Case cases[] = {{VkUp, 0x48}, {VkDown, 0x50}, {VkLeft, 0x4B}, {VkRight, 0x4D}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        Press(c.vk);
        const std::vector<std::string> expected = {"3:96:0", "2:" + std::to_string(c.code) + ":0",
                                                   "1:" + std::to_string(c.code) + ":0"};
        EXPECT_EQ(Drain(), expected);
        Release(c.vk);
        Drain();
    }
    // Keypad 5 (no E0) types a 5 only with Shift.
    Press(VkNumpad0 + 5);
    Press(VkShift);
    Press(VkNumpad0 + 5);
    const std::vector<std::string> pad5 = {"2:76:0", "1:76:0", "2:76:53", "1:76:53"};
    EXPECT_EQ(Drain(), pad5);
}

TEST_F(DosKeyboard, AThirtyThirdEventIsDroppedWhileThirtyTwoWait) {
    for (int i = 0; i < 16; i++) Press('A');   // 32 events: down and character each
    Press('B');
    const std::vector<std::string> events = Drain();
    ASSERT_EQ(events.size(), 32u);
    EXPECT_EQ(events.back(), "1:30:97");
}

TEST_F(DosKeyboard, TheHandlerKeepsKeysFromTheBiosUntilShutdown) {
    PcRegs r = {};
    r.eax = 0x3509;
    PcInt(0x21, &r);
    const uint32_t ours = r.ebx;
    Press('A');
    r = {};
    r.eax = 0x0100;
    PcInt(0x16, &r);
    EXPECT_TRUE(r.flags & PcZero);   // the BIOS buffer stays empty
    EXPECT_EQ(Drain().size(), 2u);
    EXPECT_GE(PcLockCount(), 3);
    KbShutdown();
    EXPECT_EQ(PcLockCount(), 0);
    r = {};
    r.eax = 0x3509;
    PcInt(0x21, &r);
    EXPECT_NE(r.ebx, ours);
    Release('A');
    Press('B');
    EXPECT_TRUE(Drain().empty());   // the BIOS has it now
    KbInitialize();
}

TEST_F(DosKeyboard, AStartBeginsWithShiftReleased) {
    // Shift held when the keyboard was given away (a child program ran, or
    // the game stopped), released while it was not ours.
    Press(VkShift);
    Drain();
    KbShutdown();
    ASSERT_EQ(KbInitialize(), 0);
    Press('A');
    const std::vector<std::string> events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), "1:30:97");   // a small a
}

}  // namespace
