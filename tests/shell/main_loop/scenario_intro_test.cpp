// The scenario's introduction box: the label block it is given (a label
// without text still makes one button; a field without its NUL is cut
// within the field), the texts it asks with, and the real in-game box on
// the headless platform: shown centred, one button, answered by Enter.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "shell/savegame/save_image.h"
#include "sim/world/saved_records.h"
#include "shell/main_loop/scenario_intro.h"
#include "sim/scenario/scenario_state.h"
#include "tests/shell/shell_test_support.h"

namespace {

// The strings of a label block, up to its empty string.
std::vector<std::string> BlockStrings(const char* block) {
    std::vector<std::string> out;
    for (const char* l = block; *l; l += std::strlen(l) + 1) out.push_back(l);
    return out;
}

// A label field of the scenario's size: the text, or `fill` characters
// of 'z' with no NUL at all when fill is non-zero.
struct LabelCase {
    const char* name;
    const char* text;
    int fill;
    std::vector<std::string> expected;
};

TEST(ScenarioIntroLabelsTest, GiveOneButtonFromTheFieldAndOkForAnEmptyOne) {
    const std::string full(ScenarioButtonSize - 1, 'z');
    const std::vector<LabelCase> cases = {
        {"a label", "&Let there be light!", 0, {"&Let there be light!"}},
        {"an Escape label", "~&Fine", 0, {"~&Fine"}},
        {"an empty label", "", 0, {"&OK"}},
        {"a field filled to its end", nullptr, ScenarioButtonSize, {full}},
        {"a field with its last byte the NUL", nullptr, ScenarioButtonSize - 1, {full}},
    };
    for (const LabelCase& c : cases) {
        char field[ScenarioButtonSize];
        std::memset(field, 0, sizeof field);
        if (c.fill != 0) {
            std::memset(field, 'z', size_t(c.fill));
        } else {
            std::strncpy(field, c.text, sizeof field - 1);
        }
        // The block's bytes after its end must stay as they were.
        char block[ScenarioButtonSize + 4];
        std::memset(block, 0x7e, sizeof block);
        EXPECT_EQ(ScenarioIntroLabels(field, sizeof field, block), block) << c.name;
        EXPECT_EQ(BlockStrings(block), c.expected) << c.name;
        const size_t end = std::strlen(block) + 1;
        EXPECT_EQ(block[end], 0) << c.name << ": the block ends with an empty string";
        for (size_t i = end + 1; i < sizeof block; ++i) {
            EXPECT_EQ(block[i], 0x7e) << c.name << ": byte " << i << " written past the block";
        }
    }
}

class ScenarioIntroAskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShellSeamsReset();
        ScenarioReset();
        shelltest::InstallRecorders();
    }
    void TearDown() override {
        ScenarioReset();
        ShellSeamsReset();
        ModalBusy = 0;
    }
};

TEST_F(ScenarioIntroAskTest, TheDefaultAsksWithTheScenariosTitleDescriptionAndButton) {
    std::strcpy(Scenario.Title, "Welcome, Demiurge");
    std::strcpy(Scenario.Description, "Build a Heaven.\n\nThen watch the sky.");
    std::strcpy(Scenario.ButtonLabel, "&Onward!");
    ModalBusy = 1;
    ShowScenarioIntroBox();
    ASSERT_EQ(shelltest::Rec().questions.size(), 1u);
    EXPECT_EQ(shelltest::Rec().questions[0], "Welcome, Demiurge|Build a Heaven.\n\nThen watch the sky.");
    EXPECT_EQ(shelltest::Rec().labels[0], "&Onward!");
    EXPECT_EQ(ModalBusy, 1) << "the caller's busy flag is kept";
}

TEST_F(ScenarioIntroAskTest, TextsWithoutTheirNulAreCutWithinTheirFields) {
    std::memset(Scenario.Title, 'T', sizeof Scenario.Title);
    std::memset(Scenario.Description, 'd', sizeof Scenario.Description);
    std::memset(Scenario.ButtonLabel, 0, sizeof Scenario.ButtonLabel);
    ShowScenarioIntroBox();
    ASSERT_EQ(shelltest::Rec().questions.size(), 1u);
    EXPECT_EQ(shelltest::Rec().questions[0],
              std::string(ScenarioTitleSize - 1, 'T') + "|" + std::string(ScenarioDescriptionSize - 1, 'd'));
    EXPECT_EQ(shelltest::Rec().labels[0], "&OK");
}

// ---------------------------------------------------------------- the real box

struct BoxSeen {
    int opened = 0, buttons = -1, visible = 0, centred = 0, width = 0, height = 0;
    std::string firstLabel;
};
BoxSeen Seen;

// While the box is open: what it shows, then Enter answers it.
void LookAndAnswer(void*) {
    if (!DlgIsOpen() || Seen.opened) return;
    ++Seen.opened;
    Window* panel = DlgPanel();
    Seen.buttons = int(WnGetWord(panel, DlgWordCount));
    Seen.visible = WnIsVisible(panel);
    const int w = panel->rect.x2 - panel->rect.x1 + 1, h = panel->rect.y2 - panel->rect.y1 + 1;
    Seen.centred = panel->rect.x1 == (ScreenWidth - w) / 2 && panel->rect.y1 == (ScreenHeight - h) / 2;
    Seen.width = w;
    Seen.height = h;
    auto* first = reinterpret_cast<Window*>(WnGetWord(panel, DlgWordButtons));
    if (first != nullptr) Seen.firstLabel = WnGetTextBuffer(first);
    HlPressKey(13);
}

class ScenarioIntroBoxTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        ShellQuestions.ask = AskWithMessageBox;
        Seen = BoxSeen{};
        HlSetIdleHook(LookAndAnswer, nullptr);
    }
    void TearDown() override {
        HlSetIdleHook(nullptr, nullptr);
        ScenarioReset();
        ShellTest::TearDown();
    }
};

TEST_F(ScenarioIntroBoxTest, TheBoxShowsCentredWithItsOneButtonEvenWhenTheLabelIsEmpty) {
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {{"&Bring it on", "&Bring it on"}, {"", "&OK"}};
    for (const auto& c : cases) {
        Seen = BoxSeen{};
        std::strcpy(Scenario.Title, "A Test of Faith");
        std::strcpy(Scenario.Description, "Nothing much happens here.");
        std::strcpy(Scenario.ButtonLabel, c.label);
        ShowScenarioIntroBox();
        EXPECT_EQ(Seen.opened, 1) << "label '" << c.label << "'";
        EXPECT_EQ(Seen.buttons, 1) << "label '" << c.label << "'";
        EXPECT_TRUE(Seen.visible);
        EXPECT_TRUE(Seen.centred);
        EXPECT_EQ(Seen.firstLabel, c.shown);
        EXPECT_FALSE(DlgIsOpen()) << "Enter closed the box";
    }
}

// The scenarios the build writes beside the resource file fit their box:
// the title within the title strip, the label within its button, and the
// description, wrapped as the box wraps it, within the box's text area (a
// longer text would be cut off).
std::vector<uint8_t> ReadBuilt(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/bin/vscen%03d.vsc", number);
    std::ifstream in(std::string(VNTRL_BINARY_DIR) + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rows the wrapped text takes in an area `width` pixels wide.
int WrappedRows(const char* text, int width) {
    Rect r = {0, width - 1, 0, 399};
    Window* scratch = WnCreate(nullptr, &r, WnDefaultProc, 0, 0);
    if (scratch == nullptr || scratch->surface == nullptr) return -1;
    Surface* s = scratch->surface;
    GrFillRect(s, 0, 0, s->width, s->height, 19);
    FtDrawWrappedText(scratch, &r, text, DlgFont, 26, 19);
    int last = -1;
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)] != 19) last = y;
        }
    }
    WnDestroy(scratch);
    return last + 1;
}

TEST_F(ScenarioIntroBoxTest, TheBuildersScenariosFitTheirBox) {
    Surface* background = RcLoadBitmap(DlgPanelBitmap, nullptr);
    Surface* button = RcLoadBitmap(DlgButtonBitmap, nullptr);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(button, nullptr);
    const int buttonWidth = button->width / 2;
    const int baseWidth = background->width, baseHeight = background->height;
    DiFreeSurface(background);
    DiFreeSurface(button);
    int files = 0;
    for (int number = 1; number <= 99; ++number) {
        const std::vector<uint8_t> bytes = ReadBuilt(number);
        if (bytes.empty()) break;
        ++files;
        std::unique_ptr<SaveStage> stage = StageLiveRecords();
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(ParseSaveImage(bytes.data(), bytes.size(), *stage).outcome, SaveParse::Read) << number;
        Scenario = stage->scenario;

        Seen = BoxSeen{};
        ShowScenarioIntroBox();
        ASSERT_EQ(Seen.opened, 1) << number;
        EXPECT_EQ(Seen.buttons, 1) << number;
        const int tx = (Seen.width - baseWidth) / 10, ty = (Seen.height - baseHeight) / 10;
        const uint32_t previous = FtSelectFont(DlgFont);
        EXPECT_LE(FtTextWidth(Scenario.Title), 214) << number << ": the title strip";
        // A label keeps 7 pixels from each side of its button, or is cut.
        EXPECT_LE(FtTextWidth(Scenario.ButtonLabel) + 14, buttonWidth) << number << ": the button";
        FtSelectFont(previous);
        const int rows = WrappedRows(Scenario.Description, 173 + 10 * tx);
        EXPECT_GT(rows, 0) << number;
        EXPECT_LE(rows, 48 + 10 * ty) << number << ": the description in a box " << Seen.width << " x "
                                      << Seen.height;
    }
    EXPECT_GE(files, 3) << "the build writes its scenarios beside the resource file";
}

}  // namespace
