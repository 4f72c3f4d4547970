// The keyboard's scan codes and the BIOS keyboard, the mouse driver's
// events and mickeys.
#include <vector>

#include "tests/dospc/pc_fixture.h"

namespace {

// Bytes the keyboard handler read from port 60h, in order; cleared in SetUp and again before each
// case.
std::vector<uint8_t> gBytes;

// Takes one byte per IRQ 1 delivery, then sends end-of-interrupt to the master controller so the
// next byte can be delivered in turn.
void KeyboardHandler(PcRegs*) {
    gBytes.push_back(PcIn(0x60));
    PcOut(0x20, 0x20);
}

class Input : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        gBytes.clear();
    }
};

TEST_F(Input, HostKeysBecomeSetOneScanCodes) {
    struct Case {
        const char* name;
        std::vector<int> downs;   // pressed in order, released in reverse
        std::vector<uint8_t> bytes;
    };
    // A release is the press code plus 80h ('A': 1Eh then 9Eh); cursor keys and keypad slash are
    // prefixed by E0h on press and release, while keypad 8 sends 48h bare, unlike Up's E0h 48h.
    const Case cases[] = {
        {"letter", {'A'}, {0x1E, 0x9E}},
        {"shift", {VkShift, 'Q'}, {0x2A, 0x10, 0x90, 0xAA}},
        {"digit", {'0'}, {0x0B, 0x8B}},
        {"up", {VkUp}, {0xE0, 0x48, 0xE0, 0xC8}},
        {"home", {VkHome}, {0xE0, 0x47, 0xE0, 0xC7}},
        {"delete", {VkDelete}, {0xE0, 0x53, 0xE0, 0xD3}},
        {"keypad 8", {VkNumpad0 + 8}, {0x48, 0xC8}},
        {"keypad 0", {VkNumpad0}, {0x52, 0xD2}},
        {"keypad minus", {VkSubtract}, {0x4A, 0xCA}},
        {"keypad slash", {VkDivide}, {0xE0, 0x35, 0xE0, 0xB5}},
        {"escape", {VkEscape}, {0x01, 0x81}},
        {"f10", {VkF10}, {0x44, 0xC4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBytes.clear();
        // The vector is reinstalled for every case.
        SetVector(9, KeyboardHandler);
        for (int vk : c.downs) HlKeyDown(vk);
        // Releasing in reverse gives the shift case its order: 2Ah, 10h, 90h, AAh.
        for (auto it = c.downs.rbegin(); it != c.downs.rend(); ++it) HlKeyUp(*it);
        // The delivery point: queued bytes reach the handler only here.
        PcService();
        EXPECT_EQ(gBytes, c.bytes);
    }
}

TEST_F(Input, TheBiosKeyboardKeepsCharactersWithShift) {
    HlPressKey('A', 1);
    HlPressKey('2');
    HlPressKey(VkLeft);
    PcService();
    // Scan code in the high byte, character in the low: shifted 'A' is 1Eh/41h, '2' is 03h/32h,
    // and Left has no character, so 4Bh/00h.
    const uint16_t expected[] = {0x1E41, 0x0332, 0x4B00};
    for (uint16_t key : expected) {
        // AH=01h only looks: a clear zero flag means a key waits; AH=00h then takes it.
        PcRegs waiting = Call(0x16, 0x0100);
        EXPECT_FALSE(waiting.flags & PcZero);
        EXPECT_EQ(Call(0x16, 0x0000).eax & 0xFFFF, key);
    }
    EXPECT_TRUE(Call(0x16, 0x0100).flags & PcZero);
}

struct MouseCall {
    uint16_t condition, buttons, x, y;
    int16_t mickeyX, mickeyY;
};
std::vector<MouseCall> gMouse;

// Keeps what the driver passes: AX condition, BX buttons, CX/DX position, SI/DI mickey counts.
void MouseRoutine(PcRegs* r) {
    gMouse.push_back({uint16_t(r->eax), uint16_t(r->ebx), uint16_t(r->ecx), uint16_t(r->edx),
                      int16_t(r->esi), int16_t(r->edi)});
}

void InstallMouse(uint16_t mask) {
    gMouse.clear();
    PcRegs r = {};
    // Function 14h installs the mask in CX and the routine in DX, handing back the previous pair.
    r.eax = 0x14;
    r.ecx = mask;
    r.edx = PcCodeAddress(MouseRoutine);
    PcInt(0x33, &r);
}

TEST_F(Input, TheMouseDriverResetsAndTakesRanges) {
    const PcRegs reset = Call(0x33, 0x00);
    // Reset answers FFFFh in AX while a mouse is present, and 0 once PcSetMousePresent(0) removes
    // it.
    EXPECT_EQ(reset.eax & 0xFFFF, 0xFFFFu);
    // Functions 07h and 08h set the horizontal and vertical ranges, so the move to 1000,1000 is
    // clamped to 319,199.
    Call(0x33, 0x07, 0, 0, 319);
    Call(0x33, 0x08, 0, 0, 199);
    InstallMouse(0x7F);
    HlMouseMove(10, 10);
    HlMouseMove(1000, 1000);
    PcService();
    ASSERT_FALSE(gMouse.empty());
    EXPECT_EQ(gMouse.back().x, 319);
    EXPECT_EQ(gMouse.back().y, 199);
    PcSetMousePresent(0);
    EXPECT_EQ(Call(0x33, 0x00).eax & 0xFFFF, 0u);
}

TEST_F(Input, MickeysAreCumulativeSixteenBitCountsThatWrap) {
    Call(0x33, 0x00);
    InstallMouse(0x7F);
    HlMouseMove(0, 0);
    HlMouseMove(30000, 5);
    HlMouseMove(60000, 2);
    PcService();
    ASSERT_EQ(gMouse.size(), 2u);   // the first report only tells where the pointer is
    EXPECT_EQ(gMouse[0].mickeyX, 30000);
    EXPECT_EQ(gMouse[0].mickeyY, 5);
    EXPECT_EQ(gMouse[1].mickeyX, int16_t(60000));   // wrapped: -5536
    EXPECT_EQ(gMouse[1].mickeyY, 2);
    // Condition bit 0 marks a movement.
    EXPECT_EQ(gMouse[1].condition, 1);
}

TEST_F(Input, ButtonEventsCarryTheButtonBitsAndHonourTheMask) {
    Call(0x33, 0x00);
    InstallMouse(0x7F);
    HlMouseMove(5, 5);
    HlMouseDown(1, 5, 5);
    HlMouseDown(2, 5, 5);
    HlMouseUp(1, 5, 5);
    HlMouseUp(2, 5, 5);
    PcService();
    // Left press 2 with buttons 1, right press 8 with 3, left release 4 with 2, right release 16
    // with 0.
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {{2, 1}, {8, 3}, {4, 2}, {16, 0}};
    ASSERT_EQ(gMouse.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(gMouse[i].condition, expected[i].first);
        EXPECT_EQ(gMouse[i].buttons, expected[i].second);
    }
    // Only left presses wanted: one call of four events.
    InstallMouse(0x02);
    HlMouseDown(1, 5, 5);
    HlMouseUp(1, 5, 5);
    HlMouseMove(9, 9);
    PcService();
    EXPECT_EQ(gMouse.size(), 1u);
    // 14h gives the previous mask and routine back.
    PcRegs r = {};
    r.eax = 0x14;
    PcInt(0x33, &r);
    EXPECT_EQ(r.ecx, 0x02u);
    EXPECT_EQ(r.edx, PcCodeAddress(MouseRoutine));
}

}  // namespace
