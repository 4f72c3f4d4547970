// Every font the real game draws with, as the game has loaded them (the
// game text font 500, the menu font 501 and the font built into the
// program): each pair of glyphs a reader confuses at these sizes reads
// apart (tests/tools/fonts/glyph_reading.h), read from the glyphs the
// running game draws. For a person to look at the same, each font is also
// drawn as a sheet: the 256 codes in a grid, then lines with the look-alike
// letters side by side and texts of the game's windows, three times
// enlarged, in font-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"

#include "platform/fonts/font.h"
#include "platform/fonts/font_surface.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/seams/shell_seams.h"
#include "tests/e2e/e2e_support.h"
#include "tests/tools/fonts/drawn_font.h"
#include "tests/tools/fonts/glyph_reading.h"

namespace {

const char* const kPictures = "font-pictures";
constexpr int Scale = 3;
constexpr uint8_t Paper = 47, Ink = 31, Grid = 8;

const char* const kLines[] = {
    "Scientific Breakthrough   Internal Savings   Disco Inferno   Infernal Savings & Loan",
    "(l )J  O0 0O QO  1lI  5S 8B  ,. ;:  '`  ae   smart (he makes things go)   1,200 SOULs (10% Full)",
    "ft tf fit fif aft   Il1| lIl   O0Q DO   ij jJ   vy vr rv   rn m   cl d   ae ce oe   5S 8B 2Z",
    "The quick brown fox jumps over the lazy dog.  Microview, SOULview, Graphview.",
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG  0123456789  ( ) [ ] { } < > / \\ | ! ? . , : ;",
};

struct Sheet {
    int width, height;
    std::vector<uint8_t> pixels;
    Surface surface() { return Surface{width, height, width, pixels.data(), 0}; }
};

// The font drawn at full size: the grid of codes, then the lines.
Sheet Draw(uint32_t font) {
    const uint32_t previous = FtSelectFont(font);
    const int line = FtHeight(font) + 3;
    int widest = 0, lines = 0;
    for (int code = 0; code < 256; ++code) widest = std::max(widest, FtCharWidth(code) + 4);
    for (const char* text : kLines) lines = std::max(lines, FtGlyphsWidth(text) + 4);
    const int cellW = widest + 2, cellH = line + 4;
    Sheet s{std::max(16 * cellW + 1, lines), 16 * cellH + 8 + 4 * (line + 2), {}};
    s.pixels.assign(size_t(s.width) * size_t(s.height), Paper);
    Surface surface = s.surface();
    uint8_t saved[FtColourSlots] = {};
    const int slots = FtGetColours(font, FtColourSlots, saved);
    FtSetColours(font, 1, 2, Ink, Ink);
    for (int code = 0; code < 256; ++code) {
        const int x = (code % 16) * cellW, y = (code / 16) * cellH;
        for (int i = 0; i < cellW; ++i) s.pixels[size_t(y) * size_t(s.width) + size_t(x + i)] = Grid;
        for (int i = 0; i < cellH; ++i) s.pixels[size_t(y + i) * size_t(s.width) + size_t(x)] = Grid;
        FtDrawCharOn(&surface, code, x + 3, y + 2, nullptr, 0);
    }
    int y = 16 * cellH + 8;
    for (const char* text : kLines) {
        int32_t pen = 2;
        for (const char* p = text; *p; ++p) pen += FtDrawCharOn(&surface, static_cast<unsigned char>(*p), pen, y, nullptr, 0);
        y += line + 2;
    }
    FtSetColourSlots(font, slots < FtColourSlots ? slots : FtColourSlots, saved);
    if (previous != 0) FtSelectFont(previous);
    return s;
}

bool Write(const std::string& name, const Sheet& s) {
    std::vector<uint8_t> big(size_t(s.width * Scale) * size_t(s.height * Scale));
    for (int y = 0; y < s.height * Scale; ++y) {
        for (int x = 0; x < s.width * Scale; ++x) {
            big[size_t(y) * size_t(s.width * Scale) + size_t(x)] = s.pixels[size_t(y / Scale) * size_t(s.width) + size_t(x / Scale)];
        }
    }
    return WritePng(std::string(kPictures) + "/" + name + ".png", big, s.width * Scale, s.height * Scale);
}

struct Seen {
    int written = 0;
    int fontsRead = 0;
    std::vector<std::string> confused;   // "font: x and y: why"
};
Seen Result;

std::vector<std::function<bool()>> Steps() {
    std::vector<std::function<bool()>> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        std::error_code ignored;
        std::filesystem::create_directories(kPictures, ignored);
        Result.written += Write("font-500-game-text", Draw(500));
        Result.written += Write("font-501-menus-and-titles", Draw(501));
        Result.written += Write("font-built-in", Draw(FtBuiltinFont));
        const struct {
            uint32_t id;
            const char* name;
        } fonts[] = {{500, "500"}, {501, "501"}, {FtBuiltinFont, "built-in"}};
        for (const auto& f : fonts) {
            FontInk ink;
            if (!ReadDrawnFont(f.id, f.name, &ink)) continue;
            ++Result.fontsRead;
            for (const ConfusedPair& pair : kConfusedPairs) {
                const std::string why = WhyConfused(ink, pair);
                if (!why.empty()) Result.confused.push_back(ink.name + ": " + pair.first + " and " + pair.second + ": " + why);
            }
        }
        HlClose();
    }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(FontSheets, EveryFontOfTheGameDrawsTheLookAlikesApart) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    Result = Seen{};
    ShellSeamsReset();
    ScriptedPlayer player;
    player.steps = Steps();
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, &player);
    ShellSeamsReset();
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(Result.fontsRead, 3) << "a font the game did not have";
    for (const std::string& c : Result.confused) ADD_FAILURE() << c;
    EXPECT_EQ(Result.written, 3) << "a sheet not written to " << kPictures;
}

}  // namespace
