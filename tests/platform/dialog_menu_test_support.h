// Shared by the tests of the message box, the input box and the menus: the
// whole platform on the headless host (640 x 480) from a resource file
// holding test fonts 500 and 501 (every printable glyph a solid block, so
// widths are known), the panel (608) with a pixel pattern that shows where
// every frame pixel came from, plain two-colour buttons (551), the menu frame
// (16400..16408) in one colour per piece, and the title and collapse
// buttons; a grey-ramp palette so that the menus' highlight is measurable;
// and a player that acts from the idle hook while a modal loop waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/fonts/font.h"
#include "platform/menus/menu.h"
#include "tests/platform/fonts/font_test_support.h"
#include "tests/platform/windows/window_test_support.h"

namespace dlgtest {

// ---------------------------------------------------------------- fonts

constexpr int kGlyphWidth = 5;      // every printable character but the space
constexpr int kSpaceWidth = 3;
constexpr int kCheckWidth = 6;      // glyph 1
constexpr int kArrowWidth = 4;      // glyph 3
constexpr int kGameLineHeight = 9;  // font 500
constexpr int kMenuLineHeight = 13; // font 501

// A 2-bit font: solid glyphs of value 1, kGlyphWidth wide and `ink` rows
// high, for the printable characters; a narrow space; the check mark (1)
// and the submenu arrow (3).
inline std::string TestFontBytes(int lineHeight, int ink) {
    TestFont font;
    font.lineHeight = lineHeight;
    font.glyphs = {Solid(1, kCheckWidth, ink), Solid(3, kArrowWidth, ink),
                   TestGlyph{' ', kSpaceWidth, ink, 0, 0, std::vector<int>(size_t(kSpaceWidth * ink), 0)}};
    for (int c = 33; c < 127; ++c) font.glyphs.push_back(Solid(c, kGlyphWidth, ink));
    return FontBytes(font);
}

// ---------------------------------------------------------------- bitmaps

constexpr int kPanelWidth = 221, kPanelHeight = 130;
// The panel's pixel (x, y): a pattern in 100..199 that differs from its
// neighbours, so a frame pixel tells where it was copied from.
inline int PanelPattern(int x, int y) { return 100 + (x * 7 + y * 13) % 100; }

constexpr int kButtonFrameWidth = 60, kButtonHeight = 20;
constexpr int kButtonNormal = 70, kButtonPressed = 71;

// Menu frame pieces: corners 3 x 3, edges 6 long and 3 thick, a 4 x 4 tile.
constexpr int kFrameThickness = 3;
constexpr int kMenuPieceColour[9] = {80, 81, 82, 83, 84, 85, 86, 87, 88};
constexpr int kMenuBackground = 88;

struct Skin {
    int buttonFrameWidth = kButtonFrameWidth;
};

inline std::vector<std::pair<uint32_t, std::string>> TestResources(const Skin& skin) {
    using wintest::BmpBytes;
    std::vector<std::pair<uint32_t, std::string>> r;
    r.push_back({500, TestFontBytes(kGameLineHeight, 8)});
    r.push_back({501, TestFontBytes(kMenuLineHeight, 11)});
    r.push_back({608, BmpBytes(kPanelWidth, kPanelHeight, PanelPattern)});
    const int fw = skin.buttonFrameWidth;
    r.push_back({551, BmpBytes(2 * fw, kButtonHeight, [fw](int x, int) { return x < fw ? kButtonNormal : kButtonPressed; })});
    for (int i = 0; i < 9; ++i) {
        int w = kFrameThickness, h = kFrameThickness;
        if (i == UiFrameTop || i == UiFrameBottom) w = 6;
        if (i == UiFrameLeft || i == UiFrameRight) h = 6;
        if (i == UiFrameBackground) w = h = 4;
        const int colour = kMenuPieceColour[i];
        r.push_back({uint32_t(16400 + i), BmpBytes(w, h, [colour](int, int) { return colour; })});
    }
    r.push_back({WnCollapseBitmap, wintest::CollapseBitmap()});
    for (uint32_t id : {560u, 561u}) {
        r.push_back({id, BmpBytes(32, 14, [](int x, int) { return x < 16 ? 90 : 91; })});
    }
    return r;
}

// ---------------------------------------------------------------- the player

// Steps run one at a time from the idle hook, whenever the program waits for
// input (a modal loop pumping an empty queue). Once the steps are done the
// clock moves on by `idleAdvance`; a run that idles too long destroys the
// box's panel, which ends the box with 0 and fails the test.
struct Player {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    int idles = 0;
    uint32_t idleAdvance = 0;
    int runaway = 0;

    static void Hook(void* user) {
        Player& p = *static_cast<Player*>(user);
        ++p.idles;
        if (p.next < p.steps.size()) {
            p.steps[p.next++]();
            return;
        }
        if (p.idleAdvance) HlAdvance(p.idleAdvance);
        if (p.idles > 5000 && !p.runaway) {
            p.runaway = 1;
            ADD_FAILURE() << "the modal loop never ended";
            if (DlgPanel()) WnDestroy(DlgPanel());
        }
    }
    void Install() { HlSetIdleHook(Hook, this); }
};

using wintest::ScreenRectOf;
inline int CentreX(Window* w) {
    Rect r = ScreenRectOf(w);
    return (r.x1 + r.x2) / 2;
}
inline int CentreY(Window* w) {
    Rect r = ScreenRectOf(w);
    return (r.y1 + r.y2) / 2;
}

// The message box's button i (0 when the panel has none).
inline Window* BoxButton(int i) {
    return DlgPanel() ? reinterpret_cast<Window*>(WnGetWord(DlgPanel(), DlgWordButtons + 4 * i)) : nullptr;
}

// The whole platform as the program starts it, on the test resources, with
// a grey ramp in the program's palette entries.
class PlatformTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlatform(TestResources(skin_)));
        PaletteEntry palette[256] = {};
        for (int i = 10; i <= 245; ++i) palette[i] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
        DiSetPalette(palette, 10, 236);
        UiBuildHighlightRemap();
        ASSERT_EQ(FtLoadFont(500), 0);
        ASSERT_EQ(FtLoadFont(501), 0);
        Pump(3);
        wintest::Log().clear();
    }
    void TearDown() override {
        HlSetIdleHook(nullptr, nullptr);
        AppSetApplication(savedApplication_);
        wintest::WindowTest::TearDown();
    }
    // Runs the application hooks for this test (restored afterwards).
    void UseApplication(const Application* application) {
        savedApplication_ = AppGetApplication();
        AppSetApplication(application);
    }

    Skin skin_;
    const Application* savedApplication_ = AppGetApplication();
};

}  // namespace dlgtest
