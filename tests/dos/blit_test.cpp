// The DOS driver's copies: banked screen rows against a reference frame,
// the clip order, the re-entry guard, the registry and the scroll.
#include <cstring>
#include <vector>

#include "tests/dos/dos_screen_fixture.h"

namespace {

uint8_t Pattern(int x, int y) { return uint8_t((x * 7 + y * 13) & 0xFF); }

Surface* PatternSurface(int width, int height) {
    Surface* s = DiCreateSurface(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) s->pixels[y * s->pitch + x] = Pattern(x, y);
    return s;
}

struct BankCase {
    const char* name;
    PcVbeMode mode;
};

class DosBlit : public DosScreenTest, public ::testing::WithParamInterface<BankCase> {};

// 640 x 480: row 102 starts at 65280, so it crosses the first 64 KB window
// end at column 256; a 4 KB granularity moves the window in steps of 16.
const BankCase kBankCases[] = {
    {"OneWindow", {0x101, 640, 480, 8, 1, 640, 64, 0}},
    {"SplitWindows", {0x101, 640, 480, 8, 1, 640, 64, 1}},
    {"FourKbGranularity", {0x101, 640, 480, 8, 1, 640, 4, 0}},
    {"WidePitch", {0x101, 640, 480, 8, 1, 1024, 64, 1}},
};

TEST_P(DosBlit, RowsCrossingAWindowEndLandWhereAFlatFrameHasThem) {
    const PcVbeMode mode = GetParam().mode;
    PcSetVbeModes(&mode, 1);
    ASSERT_EQ(Start({{"Resolution", "640x480"}}), 1);
    ASSERT_EQ(PcVideoMode(), 0x101);
    Surface* source = PatternSurface(600, 40);
    // A block from (30, 95) whose rows 102 to 104 cross the bank mid-row.
    ASSERT_EQ(DiBlit(nullptr, 30, 95, 600, 40, source, 0, 0), 1);
    std::vector<uint8_t> expected(size_t(mode.bytesPerLine) * 480, 0);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 600; x++) expected[size_t(95 + y) * mode.bytesPerLine + 30 + x] = Pattern(x, y);
    const uint8_t* vram = Vram();
    for (int y = 0; y < 480; y++) {
        ASSERT_EQ(std::memcmp(vram + size_t(y) * mode.bytesPerLine, &expected[size_t(y) * mode.bytesPerLine], 640), 0)
            << "row " << y;
    }
    // Read back through the read window, and copied screen to screen.
    Surface* back = DiCreateSurface(600, 40);
    ASSERT_EQ(DiBlit(back, 0, 0, 600, 40, nullptr, 30, 95), 1);
    for (int y = 0; y < 40; y++)
        ASSERT_EQ(std::memcmp(back->pixels + y * back->pitch, source->pixels + y * source->pitch, 600), 0) << y;
    ASSERT_EQ(DiBlit(nullptr, 0, 300, 600, 40, nullptr, 30, 95), 1);
    vram = Vram();
    for (int y = 0; y < 40; y++)
        ASSERT_EQ(std::memcmp(vram + size_t(300 + y) * mode.bytesPerLine, source->pixels + y * source->pitch, 600), 0)
            << y;
    DiFreeSurface(back);
    DiFreeSurface(source);
}

// Whole rows of a 640-wide surface onto a 640-wide screen are one run of
// bytes on both sides (a bank's piece at a time); the rows from a source row
// other than the first, read back the same way.
TEST_P(DosBlit, WholeRowsGoAcrossTheBanksAsOneRun) {
    const PcVbeMode mode = GetParam().mode;
    PcSetVbeModes(&mode, 1);
    ASSERT_EQ(Start({{"Resolution", "640x480"}}), 1);
    Surface* source = PatternSurface(640, 480);
    ASSERT_EQ(source->pitch, 640);
    // Rows 90 to 309 of the screen from source rows 10 to 229: banks 1 to 4 begin inside.
    ASSERT_EQ(DiBlit(nullptr, 0, 90, 640, 220, source, 0, 10), 1);
    const uint8_t* vram = Vram();
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            const uint8_t want = y >= 90 && y < 310 ? Pattern(x, y - 80) : 0;
            ASSERT_EQ(vram[size_t(y) * mode.bytesPerLine + size_t(x)], want) << x << "," << y;
        }
    }
    Surface* back = DiCreateSurface(640, 480);
    std::memset(back->pixels, 0xEE, size_t(back->pitch) * 480);
    ASSERT_EQ(DiBlit(back, 0, 5, 640, 220, nullptr, 0, 90), 1);
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            const uint8_t want = y >= 5 && y < 225 ? Pattern(x, y + 5) : 0xEE;
            ASSERT_EQ(back->pixels[size_t(y) * size_t(back->pitch) + size_t(x)], want) << x << "," << y;
        }
    }
    DiFreeSurface(back);
    DiFreeSurface(source);
}

// A full repaint and a full read-back with the windows left mid-screen:
// the run begins at the bank a window shows and comes round to the banks
// before it, and every row still lands where a flat frame has it.
TEST_P(DosBlit, AFullRepaintBegunAtTheBankShownLandsWhereAFlatFrameHasIt) {
    const PcVbeMode mode = GetParam().mode;
    PcSetVbeModes(&mode, 1);
    ASSERT_EQ(Start({{"Resolution", "640x480"}}), 1);
    const int step = DiScreen.bankStep;
    ASSERT_GT(step, 0);
    Surface* source = PatternSurface(640, 480);
    ASSERT_EQ(VbeSetWindow(DiScreen.writeWindow, 2 * step), 0);
    ASSERT_EQ(DiBlit(nullptr, 0, 0, 640, 480, source, 0, 0), 1);
    const uint8_t* vram = Vram();
    for (int y = 0; y < 480; y++)
        ASSERT_EQ(std::memcmp(vram + size_t(y) * mode.bytesPerLine, source->pixels + y * source->pitch, 640), 0)
            << "row " << y;
    const bool run = mode.bytesPerLine == 640;   // whole gapless rows: one run
    // The run went from bank 2 to its end, then banks 0 and 1: the window
    // ends on bank 1 and was never moved back to bank 2.
    if (run) { EXPECT_EQ(VbeGetWindow(DiScreen.writeWindow), 1 * step); }
    Surface* back = DiCreateSurface(640, 480);
    ASSERT_EQ(VbeSetWindow(DiScreen.readWindow, 3 * step), 0);
    ASSERT_EQ(DiBlit(back, 0, 0, 640, 480, nullptr, 0, 0), 1);
    for (int y = 0; y < 480; y++)
        ASSERT_EQ(std::memcmp(back->pixels + y * back->pitch, source->pixels + y * source->pitch, 640), 0) << y;
    if (run) { EXPECT_EQ(VbeGetWindow(DiScreen.readWindow), 2 * step); }
    DiFreeSurface(back);
    DiFreeSurface(source);
}

INSTANTIATE_TEST_SUITE_P(Windows, DosBlit, ::testing::ValuesIn(kBankCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DosCopies = DosScreenTest;

TEST_F(DosCopies, TheClipMovesTheSourceWithTheDestinationsEdges) {
    ASSERT_EQ(Start({}), 1);
    Surface* source = PatternSurface(64, 32);
    Surface* target = DiCreateSurface(40, 20);
    struct Case {
        int x, y, width, height, sx, sy;
        int firstX, firstY;   // where the source's (fromX, fromY) lands
        int fromX, fromY;
        int copiedWidth;
    };
    const Case cases[] = {
        {-10, 0, 30, 5, 0, 0, 0, 0, 10, 0, 20},     // x = -10: from column 10
        {0, -3, 10, 10, 5, 0, 0, 0, 5, 3, 10},      // y = -3: from row 3
        {5, 0, 30, 4, -4, 0, 9, 0, 0, 0, 26},       // sx = -4: moved right by 4
        {30, 2, 30, 4, 0, 0, 30, 2, 0, 0, 10},      // cut at the right edge
        {0, 0, 30, 4, 50, 0, 0, 0, 50, 0, 14},      // cut at the source's right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.sx);
        std::memset(target->pixels, 0xEE, size_t(target->pitch) * 20);
        DiBlit(target, c.x, c.y, c.width, c.height, source, c.sx, c.sy);
        EXPECT_EQ(target->pixels[c.firstY * target->pitch + c.firstX], Pattern(c.fromX, c.fromY));
        const int last = c.firstX + c.copiedWidth - 1;
        EXPECT_EQ(target->pixels[c.firstY * target->pitch + last], Pattern(c.fromX + c.copiedWidth - 1, c.fromY));
        if (last + 1 < 40) { EXPECT_EQ(target->pixels[c.firstY * target->pitch + last + 1], 0xEE); }
    }
    EXPECT_EQ(DiBlit(target, 50, 0, 10, 10, source, 0, 0), 0);   // nothing left: nothing drawn
    DiFreeSurface(source);
    DiFreeSurface(target);
}

TEST_F(DosCopies, ABlitStartedWhileAnotherRunsIsDropped) {
    ASSERT_EQ(Start({}), 1);
    Surface* a = PatternSurface(8, 8);
    Surface* b = DiCreateSurface(8, 8);
    DiScreen.blitBusy = 1;
    EXPECT_EQ(DiBlit(b, 0, 0, 8, 8, a, 0, 0), 0);
    EXPECT_EQ(b->pixels[9], 0);
    DiScreen.blitBusy = 0;
    EXPECT_EQ(DiBlit(b, 0, 0, 8, 8, a, 0, 0), 1);
    EXPECT_EQ(b->pixels[9], Pattern(1, 1));
    DiFreeSurface(a);
    DiFreeSurface(b);
}

TEST_F(DosCopies, AnOverlappingSelfCopyKeepsItsSource) {
    ASSERT_EQ(Start({}), 1);
    for (int dy : {3, -3}) {
        Surface* s = PatternSurface(16, 16);
        DiBlit(s, 0, 4 + dy, 16, 8, s, 0, 4);
        for (int y = 0; y < 8; y++) EXPECT_EQ(s->pixels[(4 + dy + y) * s->pitch + 5], Pattern(5, 4 + y)) << dy;
        DiFreeSurface(s);
    }
}

TEST_F(DosCopies, AScrollReturnsTheUncoveredStrip) {
    ASSERT_EQ(Start({}), 1);
    Surface* s = PatternSurface(32, 16);
    const Rect area = {4, 19, 2, 9};
    Rect* left = DiScrollSurface(s, &area, -3, 0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->x1, 17);
    EXPECT_EQ(left->x2, 19);
    EXPECT_EQ(left->y1, 2);
    EXPECT_EQ(s->pixels[2 * s->pitch + 4], Pattern(7, 2));
    Rect* down = DiScrollSurface(s, &area, 0, 2);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->y1, 2);
    EXPECT_EQ(down->y2, 3);
    EXPECT_EQ(DiScrollSurface(s, &area, 0, 0), nullptr);
    DiFreeSurface(s);
}

TEST_F(DosCopies, TheRegistryKnowsItsSurfacesAndTheirHeaders) {
    ASSERT_EQ(Start({}), 1);
    Surface* s = DiCreateSurface(10, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pitch, 12);
    EXPECT_EQ(DiIsValidSurface(nullptr), 1);
    EXPECT_EQ(DiIsValidSurface(s), 1);
    s->width = 11;   // a header written over
    EXPECT_EQ(DiIsValidSurface(s), 0);
    s->width = 10;
    Surface other = *s;
    EXPECT_EQ(DiIsValidSurface(&other), 0);   // never registered
    DiFreeSurface(s);
    EXPECT_EQ(DiCreateSurface(0, 5), nullptr);
    EXPECT_EQ(DiCreateSurface(5, -1), nullptr);
}

}  // namespace
