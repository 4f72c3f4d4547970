// A picture of the simulated PC's text-mode font (the setup's screens, the
// DOS game's fatal errors), for a person to look at beside the game's own
// fonts: its 95 printable characters in a grid and lines with the letters a
// reader might take for one another side by side, three times enlarged.
// Written to font-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dospc/text_font.h"
#include "host/headless.h"
#include "host/host.h"
#include "tests/e2e/e2e_support.h"

namespace {

constexpr int CellW = 8, CellH = 16, Scale = 3;
constexpr uint8_t Paper = 0, Ink = 1, Grid = 2;

const char* const kLines[] = {
    "Scientific Breakthrough   Internal Savings   Disco Inferno",
    "ft tf fit   Il1| lIl   O0Q DO   ij jJ   vy vr rv   rn m   5S 8B 2Z",
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG  0123456789",
};

struct Sheet {
    int width, height;
    std::vector<uint8_t> pixels;
    void Char(int c, int x, int y) {
        if (c < PcTextFontFirst || c >= PcTextFontFirst + PcTextFontCount) return;
        const uint8_t* rows = PcTextFont[c - PcTextFontFirst];
        for (int r = 0; r < CellH; ++r) {
            for (int b = 0; b < CellW; ++b) {
                if (rows[r] & (0x80 >> b)) pixels[size_t(y + r) * size_t(width) + size_t(x + b)] = Ink;
            }
        }
    }
};

TEST(TextFontSheet, TheTextModeFontIsDrawnForALook) {
    HlReset();
    const HostRgb colours[3] = {{20, 20, 28}, {255, 255, 255}, {120, 160, 120}};
    HostSetPalette(0, 3, colours);
    const int gridH = 6 * (CellH + 2) + 1;
    Sheet s{72 * CellW, gridH + 4 + 3 * (CellH + 2), {}};
    s.pixels.assign(size_t(s.width) * size_t(s.height), Paper);
    for (int i = 0; i < 96; ++i) {
        const int x = (i % 16) * (CellW + 2), y = (i / 16) * (CellH + 2);
        for (int k = 0; k < CellW + 3; ++k) s.pixels[size_t(y) * size_t(s.width) + size_t(x + k)] = Grid;
        for (int k = 0; k < CellH + 3; ++k) s.pixels[size_t(y + k) * size_t(s.width) + size_t(x)] = Grid;
        s.Char(PcTextFontFirst + i, x + 1, y + 1);
    }
    int y = gridH + 4;
    for (const char* text : kLines) {
        int x = 0;
        for (const char* p = text; *p && x + CellW <= s.width; ++p, x += CellW) s.Char(static_cast<unsigned char>(*p), x, y);
        y += CellH + 2;
    }
    std::vector<uint8_t> big(size_t(s.width * Scale) * size_t(s.height * Scale));
    for (int py = 0; py < s.height * Scale; ++py) {
        for (int px = 0; px < s.width * Scale; ++px) {
            big[size_t(py) * size_t(s.width * Scale) + size_t(px)] = s.pixels[size_t(py / Scale) * size_t(s.width) + size_t(px / Scale)];
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories("font-pictures", ignored);
    EXPECT_TRUE(WritePng("font-pictures/font-pc-text-mode.png", big, s.width * Scale, s.height * Scale));
}

}  // namespace
