// The DOS display driver's mode choice and palette on the simulated PC.
#include "dos/display.h"

#include <cstring>

#include "tests/dospc/pc_fixture.h"

namespace {

using DosDisplay = PcTest;

TEST_F(DosDisplay, TheModeChoiceTakesListedFourThirdsModesOnly) {
    struct Case {
        int width, height;
        int mode;   // -1 refused
    };
    // The card's reset list: 320x200, 640x400, 640x480, 800x600, 1024x768,
    // 1280x1024, each 8 bits in one plane.
    const Case cases[] = {
        {320, 200, 0x13}, {640, 480, 0x101}, {800, 600, 0x103}, {1024, 768, 0x105},
        {640, 400, -1},   {1280, 1024, -1},  {1600, 1200, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(DiFindVesaMode(c.width, c.height), c.mode);
    }
    PcSetVbePresent(0);
    EXPECT_EQ(DiFindVesaMode(640, 480), -1);
    EXPECT_EQ(DiFindVesaMode(320, 200), 0x13);   // without asking the BIOS
    EXPECT_EQ(DiListDisplayModes(), nullptr);
}

TEST_F(DosDisplay, UsableResolutionsAreFourThirdsFrom640x480Up) {
    struct Case {
        int width, height, usable;
    };
    const Case cases[] = {{640, 480, 1}, {800, 600, 1}, {1280, 960, 1}, {1280, 1024, 0},
                          {320, 240, 0}, {640, 479, 0}, {641, 480, 1}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(DiIsUsableResolution(c.width, c.height), c.usable) << c.width;
}

TEST_F(DosDisplay, TheModeListHoldsTheUsableModesInTheBiosOrder) {
    const PcVbeMode modes[] = {
        {0x105, 1024, 768, 8, 1, 1024, 64, 0}, {0x110, 640, 480, 15, 1, 1280, 64, 0},
        {0x101, 640, 480, 8, 1, 640, 64, 0},   {0x107, 1280, 1024, 8, 1, 1280, 64, 0},
        {0x103, 800, 600, 8, 1, 800, 64, 0},
    };
    PcSetVbeModes(modes, 5);
    const uint32_t* list = DiListDisplayModes();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list[0], 3u);
    EXPECT_EQ(list[1], 768u << 16 | 1024);
    EXPECT_EQ(list[2], 480u << 16 | 640);
    EXPECT_EQ(list[3], 600u << 16 | 800);
    EXPECT_EQ(DiFindVesaMode(640, 480), 0x101);   // the 15-bit 640 x 480 is passed over
}

TEST_F(DosDisplay, VbeCallsSetTheModeAndTheWindow) {
    EXPECT_EQ(VbeSetMode(0x101), 0);
    EXPECT_EQ(PcVideoMode(), 0x101);
    EXPECT_EQ(VbeGetMode(), 0x101);
    EXPECT_EQ(VbeSetWindow(0, 3), 0);
    EXPECT_EQ(VbeSetMode(0x1FF), -1);
    PcSetVbePresent(0);
    EXPECT_EQ(VbeGetMode(), -1);
}

// Every VBE call is one DPMI call with the program's own register block:
// with all of DOS's memory taken (as it may be while the pointer's timer
// client switches a bank, where DOS cannot be entered), the mode and the
// window are set and read all the same, and no DOS block comes or goes.
TEST_F(DosDisplay, VbeCallsNeedNoDosMemory) {
    uint32_t all = 0;
    ASSERT_EQ(DosAllocMemory(&all, PcDosLargestFree() * 16), 0);
    ASSERT_EQ(PcDosLargestFree(), 0u);
    EXPECT_EQ(VbeSetMode(0x101), 0);
    EXPECT_EQ(VbeGetMode(), 0x101);
    EXPECT_EQ(VbeSetWindow(0, 5), 0);
    EXPECT_EQ(VbeGetWindow(0), 5);
    EXPECT_EQ(PcDosLargestFree(), 0u);
    EXPECT_EQ(DosFreeMemory(all), 0);
}

PaletteEntry Grey(int v) { return PaletteEntry{uint8_t(v), uint8_t(v), uint8_t(v), 0}; }

TEST_F(DosDisplay, APaletteWriteIsCutAt256AndReachesTheDacInSixBits) {
    PaletteEntry p[256] = {};
    for (int i = 250; i < 256; i++) p[i] = Grey(4 * (i - 249) + 3);
    uint8_t low[14 * 3];
    std::memcpy(low, PcDac(), sizeof low);
    DiSetPalette(p, 250, 20);
    for (int i = 250; i < 256; i++) EXPECT_EQ(PcDac()[i * 3], i - 250 + 1) << i;
    EXPECT_EQ(std::memcmp(low, PcDac(), sizeof low), 0);   // nothing wrapped round
    PaletteEntry back[256] = {};
    DiGetPalette(back, 250, 6);
    EXPECT_EQ(back[255].r, 4 * 6 + 3);   // the table keeps the 8-bit value
    EXPECT_EQ(back[249].r, 0);           // only the range asked for
    DiSetPalette(p, 256, 1);           // beyond the table: nothing
    EXPECT_EQ(std::memcmp(low, PcDac(), sizeof low), 0);
}

TEST_F(DosDisplay, ARotationMovesOneEntryRoundInEitherDirection) {
    PaletteEntry p[256] = {};
    for (int i = 0; i < 8; i++) p[16 + i] = Grey(i * 4);
    struct Case {
        int direction;
        int expected[8];   // grey levels / 4 at entries 16..23 after one step
    };
    const Case cases[] = {{-1, {1, 2, 3, 4, 5, 6, 7, 0}}, {1, {7, 0, 1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        DiSetPalette(p, 16, 8);
        DiRotatePalette(16, 8, c.direction);
        for (int i = 0; i < 8; i++) {
            EXPECT_EQ(PcDac()[(16 + i) * 3], c.expected[i]) << c.direction << " entry " << 16 + i;
        }
    }
}

TEST_F(DosDisplay, TheSavedPaletteComesBackAfterASuspend) {
    PaletteEntry p[256];
    for (int i = 0; i < 256; i++) p[i] = Grey(i);
    DiSetPalette(p, 0, 256);
    DiSavePalette();
    DiBlackPalette();
    EXPECT_EQ(PcDac()[255 * 3], 0);
    PaletteEntry q[256];
    for (int i = 0; i < 256; i++) q[i] = Grey(i < 255 ? i + 1 : 255);
    DiSetPalette(q, 0, 256);
    DiSuspendPalette();   // the start-up palette on the DAC
    EXPECT_EQ(PcDac()[100 * 3], 100 >> 2);
    DiResumePalette();
    EXPECT_EQ(PcDac()[100 * 3], 101 >> 2);
    DiRestoreSavedPalette();
    EXPECT_EQ(PcDac()[200 * 3], 200 >> 2);
}

}  // namespace
