// The simulated PC's text-mode font (the setup's screens, the DOS game's
// fatal errors) as a DOS program shows it: a small program of the test's
// own, started through the PC's spawn, sets text mode through the video
// BIOS and writes every printable character and lines of look-alike
// letters to standard output through DOS. The PC's window is then read
// back cell by cell: the screen holds what was written, and each pair of
// characters a reader confuses reads apart there
// (tests/tools/fonts/glyph_reading.h). The screen is written, three times
// enlarged, to font-pictures/ in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "tests/e2e/e2e_support.h"
#include "tests/tools/fonts/glyph_reading.h"

namespace {

constexpr int CellW = 8, CellH = 16, Columns = 80, Scale = 3;
constexpr int GridRows = 6, GridStep = 2;   // 16 characters a row, a space after each

// What the program writes: the printable characters in a grid, a blank
// line, then the look-alikes side by side and texts from the game's windows.
std::vector<std::string> ScreenLines() {
    std::vector<std::string> lines;
    for (int row = 0; row < GridRows; ++row) {
        std::string line;
        for (int i = 0; i < 16; ++i) {
            const int c = 32 + row * 16 + i;
            line += c < 127 ? char(c) : ' ';
            line += ' ';
        }
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back("(l )J  O0 0O QO  1lI Il1|  5S 8B  ,. ;:  '`  ae  rn m  cl d  vy vr");
    lines.push_back("smart (he makes things go)   1,200 SOULs (10% Full)   D:\\VNTRL.000 is damaged");
    lines.push_back("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG  0123456789  ()[]{}<>/\\|!?.,:;");
    return lines;
}

struct Shown {
    int status = -1;
    int mode = -1;
    int width = 0, height = 0;
    std::vector<uint8_t> frame;
    std::vector<std::string> rows;   // the text buffer's rows as the program left them
};
Shown shown;

// The program: text mode, then each line to standard output (handle 1),
// then one pump so that the monitor shows the screen.
int ShowCharacters(int, const char* const*) {
    PcRegs mode{};
    mode.eax = 0x0003;
    if (PcInt(0x10, &mode) != 0) return 1;
    for (const std::string& line : ScreenLines()) {
        static char text[256];
        const std::string out = line + "\r\n";
        std::memcpy(text, out.data(), out.size());
        PcRegs write{};
        write.eax = 0x4000;
        write.ebx = 1;
        write.ecx = uint32_t(out.size());
        write.edx = PcDataAddress(text, sizeof text);
        if (PcInt(0x21, &write) != 0 || (write.flags & PcCarry) || (write.eax & 0xFFFF) != out.size()) return 2;
    }
    PcPump();
    shown.mode = PcVideoMode();
    int pitch = 0;
    const uint8_t* pixels = HlFrame(&shown.width, &shown.height, &pitch);
    if (!pixels) return 3;
    for (int y = 0; y < shown.height; ++y) shown.frame.insert(shown.frame.end(), pixels + y * pitch, pixels + y * pitch + shown.width);
    for (int row = 0; row < 25; ++row) {
        char text[81];
        PcTextRow(row, text);
        shown.rows.push_back(text);
    }
    return 0;
}

// The characters of the grid as the window shows them: ink is any pixel
// that is not the cell's background (the top-left pixel of the blank
// screen's last cell).
FontInk ReadGrid(const Shown& s) {
    FontInk font;
    font.name = "text mode";
    const uint8_t paper = s.frame[size_t(s.height - 1) * size_t(s.width) + size_t(s.width - 1)];
    for (int row = 0; row < GridRows; ++row) {
        for (int i = 0; i < 16; ++i) {
            const int c = 32 + row * 16 + i;
            if (c >= 127) continue;
            const int x0 = i * GridStep * CellW, y0 = row * CellH;
            for (int y = 0; y < CellH; ++y) {
                for (int x = 0; x < CellW; ++x) {
                    if (s.frame[size_t(y0 + y) * size_t(s.width) + size_t(x0 + x)] != paper) font.glyphs[c].Set(x, y);
                }
            }
        }
    }
    SetBaseline(&font);
    return font;
}

TEST(TextFontSheet, ADosProgramsCharactersReadApartOnThePcsScreen) {
    HlReset();
    PcReset();
    PcSetStdoutCopy(0);
    shown = Shown{};
    ASSERT_EQ(PcInstallProgram("CHARS.EXE", ShowCharacters), 0);
    const char* const words[] = {"CHARS.EXE", nullptr};
    shown.status = PcSpawnWait(words);
    ASSERT_EQ(shown.status, 0) << "the program stopped at its step " << shown.status;
    EXPECT_EQ(shown.mode, 3);
    ASSERT_EQ(shown.width, Columns * CellW);
    ASSERT_EQ(shown.height, 25 * CellH);

    // The screen holds what was written, where it was written.
    const std::vector<std::string> lines = ScreenLines();
    for (size_t row = 0; row < lines.size(); ++row) {
        std::string expected = lines[row];
        expected.resize(Columns, ' ');
        EXPECT_EQ(shown.rows[row], expected) << "row " << row;
    }

    const FontInk font = ReadGrid(shown);
    for (const ConfusedPair& pair : kConfusedPairs) {
        EXPECT_EQ(WhyConfused(font, pair), "") << pair.first << " and " << pair.second;
    }
    const std::vector<std::string> alike = LookAlikes(font);
    std::string list;
    for (const std::string& pair : alike) list += " " + pair;
    EXPECT_TRUE(alike.empty()) << "a pixel apart:" << list;

    std::vector<uint8_t> big(size_t(shown.width * Scale) * size_t(shown.height * Scale));
    for (int y = 0; y < shown.height * Scale; ++y) {
        for (int x = 0; x < shown.width * Scale; ++x) {
            big[size_t(y) * size_t(shown.width * Scale) + size_t(x)] =
                shown.frame[size_t(y / Scale) * size_t(shown.width) + size_t(x / Scale)];
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories("font-pictures", ignored);
    EXPECT_TRUE(WritePng("font-pictures/font-pc-text-mode.png", big, shown.width * Scale, shown.height * Scale));
    PcReset();
}

}  // namespace
