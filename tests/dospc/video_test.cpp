// The display: DAC, status port, VGA mode 13h, the VESA services and the
// banked windows, the text mode and its copy on standard output.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/dospc/pc_fixture.h"

namespace {

class Video : public PcTest {
protected:
    // A 256-byte buffer in DOS memory (segment, linear address).
    uint32_t Buffer(uint16_t* segment) {
        const PcRegs r = Call(0x31, 0x0100, 16);
        *segment = uint16_t(r.eax);
        return uint32_t(*segment) * 16;
    }
    PcRegs Vbe(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
        PcRegs r = {};
        r.eax = ax;
        r.ebx = bx;
        r.ecx = cx;
        r.edx = dx;
        r.es = es;
        RealInt(0x10, &r);
        return r;
    }
    void SetWindow(int window, uint16_t position) { Vbe(0x4F05, uint16_t(window), 0, position); }
};

TEST_F(Video, TheDacIncrementsItsIndexAfterEveryThirdValue) {
    PcOut(0x3C8, 254);
    const uint8_t values[] = {1, 2, 3, 4, 5, 6, 0x47, 8, 9};   // 47h keeps its low six bits
    for (uint8_t v : values) PcOut(0x3C9, v);
    const uint8_t* dac = PcDac();
    EXPECT_EQ(dac[254 * 3 + 2], 3);
    EXPECT_EQ(dac[255 * 3 + 0], 4);
    EXPECT_EQ(dac[0 * 3 + 0], 0x07);   // wrapped to entry 0
    EXPECT_EQ(PcIn(0x3C8), 1);
    PcOut(0x3C7, 255);
    EXPECT_EQ(PcIn(0x3C9), 4);
    EXPECT_EQ(PcIn(0x3C9), 5);
    EXPECT_EQ(PcIn(0x3C9), 6);
    EXPECT_EQ(PcIn(0x3C9), 7);   // entry 0 next
}

TEST_F(Video, TheRetraceBitComesOnAndGoesOff) {
    int on = 0, off = 0;
    for (int i = 0; i < 64; i++) (PcIn(0x3DA) & 8 ? on : off)++;
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);
    // The waits a palette writer makes end: out of a retrace, then into one.
    int reads = 0;
    while (PcIn(0x3DA) & 8) reads++;
    while (!(PcIn(0x3DA) & 8)) reads++;
    EXPECT_LT(reads, 64);
}

TEST_F(Video, ModeThirteenShowsTheWindowThroughTheDac) {
    Call(0x10, 0x0013);
    EXPECT_EQ(Call(0x10, 0x0F00).eax & 0xFF, 0x13u);
    uint8_t* screen = PcPointer(0xA0000, 64000);
    screen[0] = 7;
    screen[199 * 320 + 319] = 9;
    PcOut(0x3C8, 7);
    PcOut(0x3C9, 63), PcOut(0x3C9, 0), PcOut(0x3C9, 0);
    PcPump();
    int width, height, pitch;
    ASSERT_NE(HlFrame(&width, &height, &pitch), nullptr);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(HlPixel(0, 0), 7);
    EXPECT_EQ(HlPixel(319, 199), 9);
    EXPECT_EQ(HlPixelRgb(0, 0).r, 255);
}

TEST_F(Video, TheInfoBlockListsTheCardsModesEndingWithFFFFh) {
    const PcVbeMode modes[] = {{0x101, 640, 480, 8, 1, 640, 64, 0}, {0x111, 640, 480, 16, 1, 1280, 64, 0},
                               {0x105, 1024, 768, 8, 1, 1024, 4, 1}};
    PcSetVbeModes(modes, 3);
    uint16_t segment;
    const uint32_t at = Buffer(&segment);
    const PcRegs r = Vbe(0x4F00, 0, 0, 0, segment);
    ASSERT_EQ(r.eax & 0xFFFF, 0x004Fu);
    EXPECT_EQ(std::memcmp(PcPointer(at, 4), "VESA", 4), 0);
    const uint32_t far = PcPeek32(at + PcViModeList);
    const uint32_t list = (far >> 16) * 16 + (far & 0xFFFF);
    EXPECT_EQ(PcPeek16(list), 0x101);
    EXPECT_EQ(PcPeek16(list + 2), 0x111);
    EXPECT_EQ(PcPeek16(list + 4), 0x105);
    EXPECT_EQ(PcPeek16(list + 6), 0xFFFF);
}

TEST_F(Video, ModeInformationGivesWindowsGranularityAndGeometry) {
    const PcVbeMode modes[] = {{0x101, 640, 480, 8, 1, 640, 64, 0}, {0x105, 1024, 768, 8, 1, 1024, 4, 1}};
    PcSetVbeModes(modes, 2);
    struct Case {
        uint16_t mode;
        uint8_t winA, winB;
        uint16_t granularity, segA, segB, bytesPerLine, x, y;
    };
    const Case cases[] = {{0x101, 7, 0, 64, 0xA000, 0, 640, 640, 480}, {0x105, 5, 3, 4, 0xA000, 0xB000, 1024, 1024, 768}};
    uint16_t segment;
    const uint32_t at = Buffer(&segment);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(Vbe(0x4F01, 0, c.mode, 0, segment).eax & 0xFFFF, 0x004Fu);
        const uint8_t* b = PcPointer(at, 256);
        EXPECT_EQ(b[PcMiWinAAttributes], c.winA);
        EXPECT_EQ(b[PcMiWinBAttributes], c.winB);
        EXPECT_EQ(PcPeek16(at + PcMiWinGranularity), c.granularity);
        EXPECT_EQ(PcPeek16(at + PcMiWinASegment), c.segA);
        EXPECT_EQ(PcPeek16(at + PcMiWinBSegment), c.segB);
        EXPECT_EQ(PcPeek16(at + PcMiBytesPerLine), c.bytesPerLine);
        EXPECT_EQ(PcPeek16(at + PcMiXResolution), c.x);
        EXPECT_EQ(PcPeek16(at + PcMiYResolution), c.y);
        EXPECT_EQ(b[PcMiPlanes], 1);
        EXPECT_EQ(b[PcMiBitsPerPixel], 8);
    }
    EXPECT_EQ(Vbe(0x4F01, 0, 0x199, 0, segment).eax & 0xFFFF, 0x014Fu);
}

TEST_F(Video, WithoutAVesaBiosOnlyUniVbeAnswers) {
    PcSetVbePresent(0);
    uint16_t segment;
    Buffer(&segment);
    EXPECT_NE(Vbe(0x4F00, 0, 0, 0, segment).eax & 0xFF, 0x4Fu);
    PcSetUniVbeResult(7);
    EXPECT_EQ(PcUniVbeInstall("", 0, 0), 7);
    EXPECT_NE(Vbe(0x4F00, 0, 0, 0, segment).eax & 0xFF, 0x4Fu);
    PcSetUniVbeResult(2);
    EXPECT_EQ(PcUniVbeInstall("", 0, 0), 2);
    EXPECT_EQ(Vbe(0x4F00, 0, 0, 0, segment).eax & 0xFFFF, 0x004Fu);
    PcUniVbeUninstall();
    EXPECT_NE(Vbe(0x4F00, 0, 0, 0, segment).eax & 0xFF, 0x4Fu);
}

TEST_F(Video, WritesThroughOneWindowCrossABankBoundary) {
    struct Case {
        uint16_t granularityKb;
        uint16_t step;   // positions per 64 KB
    };
    for (const Case c : {Case{64, 1}, Case{4, 16}, Case{16, 4}}) {
        SCOPED_TRACE(c.granularityKb);
        PcReset();
        const PcVbeMode mode = {0x101, 640, 480, 8, 1, 640, c.granularityKb, 0};
        PcSetVbeModes(&mode, 1);
        ASSERT_EQ(Vbe(0x4F02, 0x101).eax & 0xFFFF, 0x004Fu);
        EXPECT_EQ(Vbe(0x4F03).ebx & 0xFFFF, 0x101u);
        // Row 102 runs from 65280 to 65919: it crosses into the second bank.
        uint8_t* window = PcPointer(0xA0000, 0x10000);
        for (uint32_t x = 0; x < 256; x++) window[65280 + x] = uint8_t(x);
        SetWindow(0, c.step);
        for (uint32_t x = 256; x < 640; x++) window[x - 256] = uint8_t(x);
        // Reading back through the first bank still sees its part.
        SetWindow(0, 0);
        EXPECT_EQ(window[65535], 255);
        const uint8_t* vram = PcVram();
        for (uint32_t x = 0; x < 640; x++) ASSERT_EQ(vram[65280 + x], uint8_t(x)) << x;
        EXPECT_EQ(Vbe(0x4F05, 0x0100).edx & 0xFFFF, 0u);
        PcPump();
        EXPECT_EQ(HlPixel(300, 102), uint8_t(300));
    }
}

TEST_F(Video, SplitWindowsWriteThroughAAndReadThroughB) {
    const PcVbeMode mode = {0x103, 800, 600, 8, 1, 800, 64, 1};
    PcSetVbeModes(&mode, 1);
    ASSERT_EQ(Vbe(0x4F02, 0x103).eax & 0xFFFF, 0x004Fu);
    uint8_t* a = PcPointer(0xA0000, 0x10000);
    const uint8_t* b = PcPointer(0xB0000, 0x10000);
    SetWindow(0, 1);
    a[10] = 0x5A;
    a[65535] = 0x11;
    SetWindow(0, 2);
    a[0] = 0x22;
    SetWindow(1, 1);
    EXPECT_EQ(b[10], 0x5A);
    EXPECT_EQ(b[65535], 0x11);
    SetWindow(1, 2);
    EXPECT_EQ(b[0], 0x22);   // read across the boundary through B
    // Window B does not write.
    const_cast<uint8_t*>(b)[5] = 0x77;
    SetWindow(1, 3);
    SetWindow(1, 2);
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(PcVram()[2 * 65536 + 5], 0);
    // A window beyond video memory is refused.
    EXPECT_EQ(Vbe(0x4F05, 0, 0, 40).eax & 0xFFFF, 0x014Fu);
}

// After every pump the host window shows video memory, whatever the
// program wrote through its windows, however it moved them and whatever
// mode it set; every pixel that changed lies in the area presented, all of
// it after a DAC change; a pump that changed nothing presents nothing.
TEST_F(Video, EveryPumpShowsVideoMemoryAndPresentsWhatChanged) {
    const PcVbeMode modes[] = {{0x101, 640, 480, 8, 1, 640, 64, 0}, {0x103, 800, 600, 8, 1, 800, 4, 1}};
    PcSetVbeModes(modes, 2);
    struct Mode {
        uint16_t ax, bx;   // set by int 10h: 4F02h with the VESA mode, or 00h with the BIOS mode
        int width, height, pitch;
        uint32_t bytes;    // of video memory on the screen
        int step;          // window positions per 64 KB; 0: no banks
    };
    const Mode plan[] = {{0x4F02, 0x101, 640, 480, 640, 640 * 480, 1}, {0x0013, 0, 320, 200, 320, 64000, 0},
                         {0x4F02, 0x103, 800, 600, 800, 800 * 600, 16}, {0x4F02, 0x101, 640, 480, 640, 640 * 480, 1}};
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    uint8_t* a = PcPointer(0xA0000, 0x10000);
    for (const Mode& m : plan) {
        SCOPED_TRACE(m.width);
        Vbe(m.ax, m.bx);
        PcPump();
        int x1, y1, x2, y2;
        HlPresentedArea(&x1, &y1, &x2, &y2);
        std::vector<uint8_t> before;
        for (int step = 0; step < 120; step++) {
            SCOPED_TRACE(step);
            const uint32_t what = next(10);
            int bank = 0;
            bool dac = false;
            if (what < 3) {   // one byte: anywhere, at a row's start or end, at the window's ends
                const uint32_t row = m.pitch * next(0x10000 / m.pitch);
                const uint32_t places[] = {next(0x10000), row, row + m.pitch - 1, 0, 0xFFFF};
                a[places[next(5)]] ^= uint8_t(1 + next(255));
            } else if (what < 6) {   // a few spans written through window A at its bank
                for (int n = int(next(4)); n >= 0; n--) {
                    const uint32_t at = next(0x10000), length = 1 + next(what < 4 ? 8 : 3000);
                    for (uint32_t i = at; i < at + length && i < 0x10000; i++) a[i] = uint8_t(next(256));
                }
            } else if (what < 8 && m.step) {   // window A moved to another bank
                bank = int(next(m.bytes / 0x10000 + 1));
                SetWindow(0, uint16_t(bank * m.step));
            } else if (what == 8) {   // one colour of the DAC
                PcOut(0x3C8, uint8_t(next(256)));
                for (int i = 0; i < 3; i++) PcOut(0x3C9, uint8_t(next(64)));
                dac = true;
            }
            PcPump();
            int width, height, pitch;
            const uint8_t* frame = HlFrame(&width, &height, &pitch);
            ASSERT_NE(frame, nullptr);
            ASSERT_EQ(width, m.width);
            ASSERT_EQ(height, m.height);
            const uint8_t* vram = PcVram();
            const bool presented = HlPresentedArea(&x1, &y1, &x2, &y2) != 0;
            bool changed = false;
            for (int y = 0; y < m.height; y++) {
                const uint8_t* row = frame + y * pitch;
                ASSERT_EQ(std::memcmp(row, vram + y * m.pitch, size_t(m.width)), 0) << "row " << y;
                if (before.empty()) continue;
                const uint8_t* old = before.data() + size_t(y) * size_t(m.width);
                if (std::memcmp(row, old, size_t(m.width)) == 0) continue;
                int first = 0, last = m.width - 1;
                while (row[first] == old[first]) first++;
                while (row[last] == old[last]) last--;
                changed = true;
                ASSERT_TRUE(presented && first >= x1 && last <= x2 && y >= y1 && y <= y2)
                    << "row " << y << ", columns " << first << " to " << last;
            }
            if (dac) {
                EXPECT_TRUE(presented && x1 == 0 && y1 == 0 && x2 == m.width - 1 && y2 == m.height - 1);
            } else if (!before.empty() && !changed) {
                EXPECT_FALSE(presented);
            }
            before.clear();
            for (int y = 0; y < m.height; y++) before.insert(before.end(), frame + y * pitch, frame + y * pitch + m.width);
        }
    }
}

TEST_F(Video, TextModeKeepsTheScreenAndCopiesItToStandardOutput) {
    ::testing::internal::CaptureStdout();
    PcPrint("Whoa!\nHold on");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Whoa!\nHold on");
    char row[81];
    PcTextRow(0, row);
    EXPECT_EQ(std::string(row, 5), "Whoa!");
    PcTextRow(1, row);
    EXPECT_EQ(std::string(row, 7), "Hold on");
    // Thirty lines scroll the first five away.
    PcSetStdoutCopy(0);
    for (int i = 0; i < 30; i++) PcPrint((std::string("line ") + std::to_string(i) + "\n").c_str());
    PcTextRow(0, row);
    EXPECT_EQ(std::string(row, 7), "line 6 ");
    PcTextRow(23, row);
    EXPECT_EQ(std::string(row, 7), "line 29");
    // DOS 40h to handle 1 goes the same way.
    Call(0x10, 0x0003);
    const uint32_t at = 0x20000;
    std::memcpy(PcPointer(at, 3), "abc", 3);
    PcRegs r = Call(0x21, 0x4000, 1, 3, at);
    EXPECT_EQ(r.eax & 0xFFFF, 3u);
    PcTextRow(0, row);
    EXPECT_EQ(std::string(row, 3), "abc");
    PcPump();
    int width, height, pitch;
    ASSERT_NE(HlFrame(&width, &height, &pitch), nullptr);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
    // "abc" in light grey ink on black: each cell carries ink, each its own
    // shape; a blank cell none.
    auto cell = [](int column) {
        std::string pixels;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 8; x++) pixels += char(HlPixel(column * 8 + x, y));
        return pixels;
    };
    for (int column = 0; column < 3; column++) {
        const std::string pixels = cell(column);
        const size_t ink = size_t(std::count(pixels.begin(), pixels.end(), 7));
        EXPECT_GT(ink, 8u) << column;
        EXPECT_EQ(ink + size_t(std::count(pixels.begin(), pixels.end(), 0)), pixels.size());
    }
    EXPECT_NE(cell(0), cell(1));
    EXPECT_NE(cell(1), cell(2));
    EXPECT_EQ(cell(5), std::string(128, '\0'));
}

// The wrapped print keeps to its rows: a line that fills a row exactly adds
// no empty row after it, a word that does not fit the rest of the cursor's
// row starts the next one, and standard output gets the text as given.
TEST_F(Video, AWrappedPrintBreaksItsLinesBetweenWordsWithinTheRows) {
    const std::string full(80, 'f');
    const struct {
        const char* what;
        std::string before, text;
        std::vector<std::string> rows;
    } cases[] = {
        {"a line that fills its row", "", full + "\nnext", {full, "next"}},
        {"a break at the row's end", "", full + " next", {full, "next"}},
        {"a word past the cursor's row", std::string(75, 'a') + " ", "wordy words",
         {std::string(75, 'a') + " ", "wordy words"}},
        {"words from the cursor on", "Title: ", "one two", {"Title: one two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Call(0x10, 0x0003);
        PcSetStdoutCopy(0);
        PcPrint(c.before.c_str());
        PcSetStdoutCopy(1);
        ::testing::internal::CaptureStdout();
        PcPrintWrapped(c.text.c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.text);
        for (size_t i = 0; i <= c.rows.size(); i++) {
            char row[81];
            PcTextRow(int(i), row);
            std::string shown(row);
            shown.erase(shown.find_last_not_of(' ') + 1);
            const std::string expected = i < c.rows.size() ? c.rows[i] : "";
            EXPECT_EQ(shown, expected.substr(0, expected.find_last_not_of(' ') + 1)) << "row " << i;
        }
    }
}

}  // namespace
