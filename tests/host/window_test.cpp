// The headless window, its frame and palette, the display, the pointer and
// the process settings, and what HlReset puts back.
#include <gtest/gtest.h>

#include <cstring>

#include "host/headless.h"

namespace {

// Compares the r, g and b channels one by one, since the tests need colour equality only.
bool SameRgb(HostRgb a, HostRgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A popup spec whose outer size is one pixel larger than its client size each way; the frame the
// tests check always takes the client size. The title pointer is stored as given.
HostWindowSpec Spec(int width, int height, const char* title = "Vantrel") {
    HostWindowSpec spec = {};
    spec.outerWidth = width + 1;
    spec.outerHeight = height + 1;
    spec.clientWidth = width;
    spec.clientHeight = height;
    spec.style = HostWindowPopup;
    spec.title = title;
    return spec;
}

// Each test starts from HlReset, so windows, palette, display modes and process settings left by
// another test do not leak in.
class Window : public ::testing::Test {
protected:
    void SetUp() override { HlReset(); }
};

// Pitch is the width rounded up to a multiple of four: 10 gives 12, 12 stays 12, 1 gives 4, 641
// gives 644.
TEST_F(Window, FrameIsClearedWithPitchRoundedToFour) {
    const struct {
        int width, pitch;
    } cases[] = {{10, 12}, {12, 12}, {1, 4}, {641, 644}};
    for (const auto& c : cases) {
        // Reset on every case so the window just made is the only one and the screen's pitch comes
        // from this case's width.
        HlReset();
        HostWindowSpec spec = Spec(c.width, 3);
        ASSERT_GT(HostCreateWindow(&spec), 0);
        int pitch = 0, width = 0, height = 0, framePitch = 0;
        uint8_t* pixels = HostScreenPixels(&pitch);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pitch, c.pitch) << c.width;
        // HlFrame hands back the same buffer HostScreenPixels gives, along with the client size
        // and the pitch.
        EXPECT_EQ(HlFrame(&width, &height, &framePitch), pixels);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, 3);
        EXPECT_EQ(framePitch, c.pitch);
        // Every byte up to pitch times height, padding included, starts at zero.
        for (int i = 0; i < pitch * 3; i++) ASSERT_EQ(pixels[i], 0) << i;
    }
}

TEST_F(Window, PixelsReadBackThroughTheCurrentPalette) {
    HostWindowSpec spec = Spec(10, 3);
    ASSERT_GT(HostCreateWindow(&spec), 0);
    int pitch;
    uint8_t* pixels = HostScreenPixels(&pitch);
    // Rows lie pitch bytes apart: with pitch 12, pixel (9, 2) is byte 2 * 12 + 9 = 33.
    pixels[2 * pitch + 9] = 100;
    pixels[1 * pitch + 0] = 255;
    EXPECT_EQ(HlPixel(9, 2), 100);
    EXPECT_EQ(HlPixel(0, 1), 255);
    // A coordinate past the width or below zero reads 0.
    EXPECT_EQ(HlPixel(10, 2), 0) << "outside the frame";
    EXPECT_EQ(HlPixel(-1, 0), 0);
    // Before any HostSetPalette, index 0 reads black and 255 white, from the system palette the
    // host starts with.
    EXPECT_TRUE(SameRgb(HlPixelRgb(9, 2), HostRgb{0, 0, 0}));
    EXPECT_TRUE(SameRgb(HlPixelRgb(0, 1), HostRgb{255, 255, 255}));

    const HostRgb colours[2] = {{1, 2, 3}, {40, 50, 60}};
    // The frame holds palette indices, so recolouring entries 100 and 101 changes how pixel (9, 2)
    // reads without rewriting its byte.
    HostSetPalette(100, 2, colours);
    EXPECT_TRUE(SameRgb(HlPixelRgb(9, 2), HostRgb{1, 2, 3})) << "the frame takes the new colour at once";
    EXPECT_TRUE(SameRgb(HlPaletteEntry(101), HostRgb{40, 50, 60}));
    EXPECT_TRUE(SameRgb(HlPaletteEntry(102), HostRgb{0, 0, 0}));
    EXPECT_EQ(HlPixel(9, 2), 100) << "no pixel changes";
    // Starting at 255 with a count of 2, only entry 255 is written; the second colour would fall
    // on 256.
    HostSetPalette(255, 2, colours);   // the entry past the end is ignored
    EXPECT_TRUE(SameRgb(HlPaletteEntry(255), HostRgb{1, 2, 3}));
}

// The static colours sit at both ends of the table: cases 0 to 9 and 246 to 255 hold colours,
// while 10, 128 and 245 between them are black. HlPaletteEntry shows the host starts with this
// same table.
TEST_F(Window, SystemPaletteHoldsTheStaticColours) {
    HostRgb palette[256];
    HostSystemPalette(palette);
    const struct {
        int index;
        HostRgb rgb;
    } cases[] = {{0, {0, 0, 0}},        {1, {128, 0, 0}},      {7, {192, 192, 192}}, {9, {166, 202, 240}},
                 {10, {0, 0, 0}},       {128, {0, 0, 0}},      {245, {0, 0, 0}},     {246, {255, 251, 240}},
                 {248, {128, 128, 128}}, {249, {255, 0, 0}},   {255, {255, 255, 255}}};
    for (const auto& c : cases) {
        EXPECT_TRUE(SameRgb(palette[c.index], c.rgb)) << c.index;
        EXPECT_TRUE(SameRgb(HlPaletteEntry(c.index), c.rgb)) << "the host starts with it: " << c.index;
    }
}

TEST_F(Window, TheNewestWindowOwnsTheScreen) {
    EXPECT_EQ(HostScreenPixels(nullptr), nullptr);
    EXPECT_EQ(HlWindow().id, 0);
    char title[] = "First";
    HostWindowSpec spec = Spec(640, 480, title);
    int first = HostCreateWindow(&spec);
    ASSERT_GT(first, 0);
    // The window was made before the buffer changed, so "First" in both state.title and
    // state.spec.title shows the host keeps its own copy of the title.
    title[0] = 'X';   // the host keeps its own copy
    HostShowWindow(first, HostShowNormal);
    HostSetWindowOrder(first, 1);
    HlWindowState state = HlWindow();
    EXPECT_EQ(state.id, first);
    EXPECT_STREQ(state.title, "First");
    EXPECT_STREQ(state.spec.title, "First");
    EXPECT_EQ(state.shown, HostShowNormal);
    EXPECT_EQ(state.topmost, 1);

    spec = Spec(800, 600, "Second");
    int second = HostCreateWindow(&spec);
    ASSERT_GT(second, first);
    EXPECT_EQ(HlWindow().windows, 2);
    // HlWindow now reports the second window, whose topmost value no HostSetWindowOrder call has
    // set.
    EXPECT_EQ(HlWindow().topmost, -1);
    // Destroying the older window leaves the newer one current; destroying the last leaves neither
    // a window nor a frame.
    HostDestroyWindow(first);
    state = HlWindow();
    EXPECT_EQ(state.id, second);
    EXPECT_EQ(state.windows, 1);
    EXPECT_EQ(state.spec.clientWidth, 800);
    HostDestroyWindow(second);
    EXPECT_EQ(HlWindow().id, 0);
    EXPECT_EQ(HlFrame(nullptr, nullptr, nullptr), nullptr);

    // A zero client width or a null spec is refused with id 0.
    HostWindowSpec empty = Spec(0, 480);
    EXPECT_EQ(HostCreateWindow(&empty), 0);
    EXPECT_EQ(HostCreateWindow(nullptr), 0);
}

// Every HostPresent call is counted, an empty rectangle included.
TEST_F(Window, PresentsAreCounted) {
    HostPresent(0, 0, 9, 9);
    HostPresent(0, 0, 0, 0);
    EXPECT_EQ(HlPresentCount(), 2);
}

// The reset host's desktop is 1024 by 768 at 8 bits per pixel with one plane.
TEST_F(Window, DisplayModesAndSwitches) {
    int w, h;
    HostDesktopSize(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(HostDisplayBitsPerPixel(), 8);
    EXPECT_EQ(HostDisplayPlanes(), 1);
    const HostDisplayMode modes[] = {{640, 480, 8}, {800, 600, 16}, {800, 600, 8}, {1280, 1024, 8}};
    HlSetModes(modes, 4);
    HostDisplayMode out[8];
    // HostListDisplayModes writes at most the given capacity and returns how many it wrote: 3 of
    // the 4 modes for room for 3, all 4 for room for 8.
    ASSERT_EQ(HostListDisplayModes(out, 3), 3);
    EXPECT_EQ(out[1].bitsPerPixel, 16);
    EXPECT_EQ(HostListDisplayModes(out, 8), 4);
    // A mode is tested against the list at the current depth: 800 by 600 exists at 8 bits, 1024 by
    // 768 is not listed, and at depth 16 the 8-bit-only 1280 by 1024 fails.
    EXPECT_EQ(HostTestDisplayMode(800, 600), 1);
    EXPECT_EQ(HostTestDisplayMode(1024, 768), 0);
    HlSetDepth(16);
    EXPECT_EQ(HostTestDisplayMode(1280, 1024), 0) << "only modes of the current depth";
    HlSetDepth(8);

    // A size that is not listed is refused, leaves the queue empty and records no switch. A listed
    // one changes the desktop size, queues one HostEvDisplayChange with the new width and height
    // in x and y, and records the size asked for.
    EXPECT_EQ(HlDisplayModeSet(&w, &h), 0);
    EXPECT_EQ(HostSetDisplayMode(1024, 768), 0);
    EXPECT_EQ(HlQueueLength(), 0);
    EXPECT_EQ(HostSetDisplayMode(640, 480), 1);
    HostDesktopSize(&w, &h);
    EXPECT_EQ(w, 640);
    HostEvent e;
    ASSERT_EQ(HostPollEvent(&e), 1);
    EXPECT_EQ(e.type, HostEvDisplayChange);
    EXPECT_EQ(e.x, 640);
    EXPECT_EQ(e.y, 480);
    EXPECT_EQ(HlDisplayModeSet(&w, &h), 1);
    EXPECT_EQ(w, 640);
    // A 0 by 0 request restores the 1024 by 768 desktop, records the size as 0 and queues a change
    // carrying the restored width.
    EXPECT_EQ(HostSetDisplayMode(0, 0), 1);
    HostDesktopSize(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(HlDisplayModeSet(&w, &h), 1);
    EXPECT_EQ(w, 0);
    ASSERT_EQ(HostPollEvent(&e), 1);
    EXPECT_EQ(e.x, 1024);
}

// HostShowCursor keeps a count starting at 0: two hides give -1 then -2, a show gives -1 again. A
// cursor of zero width is refused with 0; each warp is counted and its target kept.
TEST_F(Window, PointerState) {
    const uint32_t image[4] = {0xFF000000, 0, 0, 0xFFFFFFFF};
    intptr_t cursor = HostCreateCursor(2, 2, image, 0, 0);
    EXPECT_NE(cursor, 0);
    EXPECT_EQ(HostCreateCursor(0, 2, image, 0, 0), 0);
    HostSetCursor(cursor);
    EXPECT_EQ(HostShowCursor(0), -1);
    EXPECT_EQ(HostShowCursor(0), -2);
    EXPECT_EQ(HostShowCursor(1), -1);
    HostCapturePointer(1);
    EXPECT_EQ(HostWarpPointer(30, 40), 1);
    HlPointerState p = HlPointer();
    EXPECT_EQ(p.cursor, cursor);
    EXPECT_EQ(p.showCount, -1);
    EXPECT_EQ(p.captured, 1);
    EXPECT_EQ(p.warpX, 30);
    EXPECT_EQ(p.warpY, 40);
    EXPECT_EQ(p.warps, 1);
}

// The default module path "C:\vntrl\vntrl" is 14 characters; a 14-byte buffer leaves no room for
// the terminator, so the call gives -1.
TEST_F(Window, ProcessSettings) {
    char path[64];
    EXPECT_EQ(HostModulePath(path, sizeof path), 14);
    EXPECT_STREQ(path, "C:\\vntrl\\vntrl");
    EXPECT_EQ(HostModulePath(path, 14), -1);
    HlSetModulePath("D:\\GAMES\\VNTRL.EXE");
    EXPECT_EQ(HostModulePath(path, sizeof path), 18);
    EXPECT_STREQ(HostCommandLine(), "");
    HlSetCommandLine("save.vnf x.ini");
    EXPECT_STREQ(HostCommandLine(), "save.vnf x.ini");

    // The first claim of a name gives 0 and a repeat gives 1; HlSetOtherInstance makes a name
    // count as already taken.
    EXPECT_EQ(HostClaimInstance("VNTRL.EXE"), 0);
    EXPECT_EQ(HostClaimInstance("VNTRL.EXE"), 1);
    HlSetOtherInstance("vntrl");
    EXPECT_EQ(HostClaimInstance("vntrl"), 1);

    HostMemoryStatus memory;
    HostGetMemoryStatus(&memory);
    // By default at least 10485760 bytes (10 MiB) are available and 7340032 bytes (7 MiB) of
    // physical memory exist. HlSetMemoryStatus replaces all four values, given in order from
    // availablePhysical to totalPageFile.
    EXPECT_GE(memory.availablePhysical + memory.availablePageFile, 10485760u);
    EXPECT_GE(memory.totalPhysical, 7340032u);
    HostMemoryStatus low = {1000, 2000, 3000, 4000};
    HlSetMemoryStatus(&low);
    HostGetMemoryStatus(&memory);
    EXPECT_EQ(memory.availablePhysical, 1000u);
    EXPECT_EQ(memory.totalPageFile, 4000u);
}

// Every piece of host state is changed first, then HlReset must restore each default; the drive
// mapped as Q: is gone, so HostNativePath gives -1.
TEST_F(Window, ResetPutsEverythingBack) {
    HlSetDesktop(640, 480);
    HlSetDepth(16);
    HlSetModulePath("D:\\X.EXE");
    HlSetOtherInstance("x");
    HostWindowSpec spec = Spec(8, 8);
    HostCreateWindow(&spec);
    HostRgb red = {255, 0, 0};
    HostSetPalette(50, 1, &red);
    HostShowCursor(0);
    HostPresent(0, 0, 1, 1);
    HlScriptBox(HostAnswerOk);
    HlPressKey('A');
    HlAdvance(500);
    HostMapDrive('Q', "/tmp");
    HostChangeDir("C:\\");

    HlReset();
    int w, h;
    HostDesktopSize(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(HostDisplayBitsPerPixel(), 8);
    EXPECT_EQ(HlWindow().windows, 0);
    EXPECT_TRUE(SameRgb(HlPaletteEntry(50), HostRgb{0, 0, 0}));
    EXPECT_EQ(HlPointer().showCount, 0);
    EXPECT_EQ(HlPresentCount(), 0);
    EXPECT_EQ(HlScriptedBoxesLeft(), 0);
    EXPECT_EQ(HlBoxCount(), 0);
    EXPECT_EQ(HlQueueLength(), 0);
    EXPECT_EQ(HostTicks(), 0u);
    EXPECT_EQ(HostClaimInstance("x"), 0);
    char path[64];
    HostModulePath(path, sizeof path);
    EXPECT_STREQ(path, "C:\\vntrl\\vntrl");
    EXPECT_EQ(HostNativePath("Q:\\", path, sizeof path), -1);
}

}  // namespace
