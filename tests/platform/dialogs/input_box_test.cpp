// The input box as the player meets it: typing a line and Enter, the default
// for an empty line, Enter as the only way out, where it stands and what it
// draws, and the focus given back.
#include <string>
#include <vector>

#include "tests/platform/dialog_menu_test_support.h"

namespace {

using dlgtest::Player;
using Step = std::function<void()>;

class InputBoxTest : public dlgtest::PlatformTest {
protected:
    std::string Ask(std::vector<Step> steps, const char* defaultText = nullptr, int32_t x = -1, int32_t y = -1,
                    const char* title = "Name", const char* prompt = "Your name, please:") {
        player_ = Player{};
        player_.steps = std::move(steps);
        player_.Install();
        const char* answer = DlgInputText(x, y, title, prompt, defaultText);
        HlSetIdleHook(nullptr, nullptr);
        returnedNull_ = answer == nullptr;
        return answer ? answer : "";
    }
    // The input box's window while it is open: the parent of the entry that
    // has the keys.
    static Window* Box() { return FocusWindow ? FocusWindow->parent : nullptr; }

    Player player_;
    bool returnedNull_ = false;
};

TEST_F(InputBoxTest, TheLineTypedIsReturnedOnEnter) {
    Window* back = Make("back", nullptr, Rect{0, 639, 0, 479}, 30);
    WnActivate(back);
    EXPECT_EQ(Ask({[] { HlType("Bob 7"); }, [] { HlPressKey(VkReturn); }}, "Anon"), "Bob 7");
    EXPECT_FALSE(returnedNull_);
    EXPECT_EQ(FocusWindow, back) << "the keys go back where they went before";
    EXPECT_EQ(DesktopWindow->firstChild, back) << "the box's window is gone";
}

TEST_F(InputBoxTest, AnEmptyLineGivesTheDefaultOrNothing) {
    EXPECT_EQ(Ask({[] { HlPressKey(VkReturn); }}, "Anon"), "Anon");
    EXPECT_EQ(Ask({[] { HlPressKey(VkReturn); }}), "");
    EXPECT_FALSE(returnedNull_);
    // Typed and taken back again: empty, so the default.
    EXPECT_EQ(Ask({[] { HlType("ab"); }, [] { HlPressKey(VkBack); HlPressKey(VkBack); }, [] { HlPressKey(VkReturn); }},
                  "Anon"),
              "Anon");
}

TEST_F(InputBoxTest, OnlyEnterLeavesTheBox) {
    int openAfterEscape = 0, openAfterClick = 0;
    EXPECT_EQ(Ask({[] { HlPressKey(VkEscape); },
                   [&] {
                       openAfterEscape = Box() != nullptr && WnIsVisible(Box());
                       HlClick(1, 5, 5);
                   },
                   [&] {
                       openAfterClick = Box() != nullptr;
                       HlType("x");
                   },
                   [] { HlPressKey(VkReturn); }}),
              "x");
    EXPECT_EQ(openAfterEscape, 1);
    EXPECT_EQ(openAfterClick, 1);
}

TEST_F(InputBoxTest, TheBoxStandsWhereAskedOrCentredAndDrawsItsTitleAndPrompt) {
    Rect placed = {}, centred = {}, field = {};
    int titleInk = 0, promptInk = 0;
    // The title is drawn in the current font: font 500 in colour 26 here.
    FtSelectFont(500);
    FtSetColours(500, 1, 2, 26, 26);
    Ask({[&] {
             placed = Box()->rect;
             HlPressKey(VkReturn);
         }},
        nullptr, 40, 30);
    EXPECT_EQ(placed.x1, 40);
    EXPECT_EQ(placed.y1, 30);
    EXPECT_EQ(placed.x2 - placed.x1 + 1, dlgtest::kPanelWidth);
    EXPECT_EQ(placed.y2 - placed.y1 + 1, dlgtest::kPanelHeight);
    Ask({[&] {
             Window* box = Box();
             centred = box->rect;
             field = FocusWindow->rect;
             Surface* s = box->surface;
             for (int y = 0; y < s->height; ++y) {
                 for (int x = 0; x < s->width; ++x) {
                     if (s->pixels[y * s->pitch + x] != 26) continue;
                     if (y <= 12) titleInk += x >= 4 && x <= 212;
                     else promptInk += x >= 15 && x <= 206 && y >= 16 && y <= 78;
                 }
             }
             HlPressKey(VkReturn);
         }},
        nullptr, -1, 30);
    EXPECT_EQ(centred.x1, (640 - dlgtest::kPanelWidth) / 2);
    EXPECT_EQ(centred.y1, (480 - dlgtest::kPanelHeight) / 2);
    EXPECT_EQ(field.x1, 20);
    EXPECT_EQ(field.x2, 202);
    EXPECT_EQ(field.y1, 97);
    EXPECT_EQ(field.y2, 122);
    // "Name": four glyphs of 5 x 8 whole; "Your name, please:" in font 500.
    EXPECT_EQ(titleInk, 4 * 5 * 8);
    EXPECT_GT(promptInk, 15 * 5 * 8);
}

TEST_F(InputBoxTest, OneInputBoxAtATime) {
    const char* inner = "not asked";
    EXPECT_EQ(Ask({[&] { inner = DlgInputText(-1, -1, nullptr, "Again?", nullptr); }, [] { HlType("a\n"); }}), "a");
    EXPECT_EQ(inner, nullptr);
}

TEST(InputBoxWithoutPlatform, NoWindowManagerNoBox) {
    HlReset();
    EXPECT_EQ(DlgInputText(-1, -1, nullptr, "Name?", "x"), nullptr);
}

}  // namespace
