// The display's start: the "Resolution" choice, the mode set, a refused
// size's fatal text, mode 13h's one window, and the start-up mode restored.
#include "tests/dos/dos_screen_fixture.h"

namespace {

using DosDisplayStart = DosScreenTest;

TEST_F(DosDisplayStart, TheResolutionSettingChoosesTheMode) {
    struct Case {
        const char* resolution;   // null: no key
        int mode, width, height;
    };
    const Case cases[] = {
        {nullptr, 0x101, 640, 480}, {"MAX", 0x101, 640, 480},   {"800x600", 0x103, 800, 600},
        {"nonsense", 0x101, 640, 480}, {"320x200", 0x13, 320, 200},
        // Numbers no 32-bit field holds are unreadable, never wrapped
        // (4294968096 is 800 once wrapped).
        {"4294968096x600", 0x101, 640, 480}, {"800x99999999999999999999", 0x101, 640, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution ? c.resolution : "(none)");
        std::vector<std::pair<std::string, std::string>> settings;
        if (c.resolution) settings.push_back({"Resolution", c.resolution});
        ASSERT_EQ(Start(settings), 1);
        EXPECT_EQ(PcVideoMode(), c.mode);
        EXPECT_EQ(ScreenWidth, c.width);
        EXPECT_EQ(ScreenHeight, c.height);
        DiShutdown();
        EXPECT_EQ(PcVideoMode(), 3);   // the start-up mode again
    }
}

// The real-mode calls' register block is locked while the display runs
// (the pointer's bank switches use it at interrupt time), and only then.
TEST_F(DosDisplayStart, TheRegisterBlockIsLockedWhileTheDisplayRuns) {
    const uint32_t block = PcDataAddress(VbeRegisterBlock, PcRmSize);
    ASSERT_NE(block, PcNoAddress);
    EXPECT_EQ(PcIsLocked(block, PcRmSize), 0);
    ASSERT_EQ(Start({}), 1);
    EXPECT_EQ(PcIsLocked(block, PcRmSize), 1);
    DiShutdown();
    EXPECT_EQ(PcIsLocked(block, PcRmSize), 0);
}

TEST_F(DosDisplayStart, ARefusedSizeEndsWithItsText) {
    PcSetStdoutCopy(0);
    int status = -1;
    EXPECT_EQ(Start({{"Resolution", "1280x1024"}}, &status), 0);   // listed, but not 4:3
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(TextScreenHas("The video mode 1280x1024 is not supported"));
}

TEST_F(DosDisplayStart, Mode13hIsOneWindowAtA0000) {
    ASSERT_EQ(Start({{"Resolution", "320x200"}}), 1);
    Surface* s = DiCreateSurface(320, 200);
    for (int i = 0; i < 320 * 200; i++) s->pixels[i] = uint8_t(i);
    DiBlit(nullptr, 0, 0, 320, 200, s, 0, 0);
    EXPECT_EQ(std::memcmp(PcPointer(0xA0000, 64000), s->pixels, 64000), 0);
    DiFreeSurface(s);
}

}  // namespace
