// The About box and its credits roll: the script's counts, styles and
// picture order, lines that fit the roll, opening from the menu, a pause and
// a dissolve of 40 ticks, minimise, restore and drag holding the roll, the
// same picture not loaded again, the roll starting again when it has run
// out, and the close button and CloseAllViews hiding the box.
#include <espeak-ng/speak_lib.h>
#include <fluidsynth.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <set>
#include <string>

#include "host/headless.h"
#include "platform/fonts/font.h"
#include "platform/widgets/widget.h"
#include "shell/about/about_box.h"
#include "shell/balloon/balloon.h"
#include "shell/seams/shell_routines.h"
#include "sim/numbers/random.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

class AboutBoxTest : public ShellTest {
protected:
    static Window* Box() { return AboutBox.window; }
    // One tick of the roll: the clock moves past the next 100 ms.
    static void Tick() {
        HlAdvance(CreditsTickMs + 1);
        CreditsTick();
    }
    static int Active() {
        int n = 0;
        for (CreditsItem* i = AboutBox.active.head; i != nullptr; i = i->next) ++n;
        return n;
    }
    static CreditsItem* First() { return AboutBox.active.head; }
    static uint8_t BoxPixel(int x, int y) { return Box()->surface->pixels[size_t(y) * size_t(Box()->surface->pitch) + size_t(x)]; }
    static int CountInArea(uint8_t colour) {
        const Rect a = CreditsAreaOf(WnWidth(Box()), WnHeight(Box()));
        int n = 0;
        for (int y = a.y1; y <= a.y2; ++y) {
            for (int x = a.x1; x <= a.x2; ++x) n += BoxPixel(x, y) == colour;
        }
        return n;
    }
};

TEST_F(AboutBoxTest, TheScriptHasItsCountsStylesAndPicturesInOrder) {
    ASSERT_NE(Box(), nullptr);
    BuildCreditsScript();
    std::map<int, int> kinds, styles;
    std::vector<uint32_t> pictures;
    int pauses40 = 0, centredTexts = 0, tooWide = 0;
    for (CreditsItem* i = AboutBox.active.head; i != nullptr; i = i->next) {
        ++kinds[i->kind];
        if (i->kind == CreditsText) {
            ++styles[int(i->param)];
            centredTexts += (i->flags & CreditsCentred) != 0;
            ApplyTextStyle(int32_t(i->param));
            tooWide += FtTextWidth(i->text) > CreditsMaxTextWidth;
            RestoreTextStyle(int32_t(i->param));
        }
        if (i->kind == CreditsPicture) pictures.push_back(i->param);
        if (i->kind == CreditsPause) pauses40 += ((i->flags & CreditsPauseMask) >> CreditsPauseShift) == 40;
        if (i->kind == CreditsRule) {
            EXPECT_EQ(i->param, 12u);
        }
        if (i != First()) {
            EXPECT_TRUE(i->flags & CreditsRelative);
        }
    }
    EXPECT_EQ(Active(), 422);
    EXPECT_EQ(kinds[CreditsText], 283);
    EXPECT_EQ(kinds[CreditsRule], 85);
    EXPECT_EQ(kinds[CreditsPause], 32);
    EXPECT_EQ(kinds[CreditsPicture], 22);
    EXPECT_EQ(pauses40, 32);
    EXPECT_EQ(centredTexts, 283);
    EXPECT_EQ(tooWide, 0) << "every line fits the roll without wrapping";
    EXPECT_EQ(styles[AboutBox.openingStyle], 1);
    EXPECT_EQ(styles[AboutBox.roleStyle], 151);
    EXPECT_EQ(styles[AboutBox.nameStyle], 131);
    EXPECT_EQ(pictures, (std::vector<uint32_t>{30000, 830, 810, 825, 812, 813, 827, 822, 817, 816, 819,
                                                820, 828, 824, 826, 821, 811, 815, 814, 818, 823, 809}));
    // The maker's line stands at 210, centred, the first picture right after it.
    EXPECT_EQ(First()->top, 210);
    EXPECT_EQ(First()->next->kind, CreditsPicture);
    EXPECT_EQ(First()->next->top, First()->bottom + 1);
    // A second build starts over from the pool: still 422.
    BuildCreditsScript();
    EXPECT_EQ(Active(), 422);
}

// The free components and assets the build uses, each with its licence: the
// credits name each one, and its licence stands under the first "LICENCE"
// heading after it, before the next component. The versions of the
// libraries at hand are the ones the build links.
TEST(CreditsComponents, EachComponentTheBuildUsesHasItsLicence) {
    struct Component {
        std::string name, licence;
    };
    const Component components[] = {
        {"SDL 2.26", "the zlib licence"},
        {"FreeType " + std::to_string(FREETYPE_MAJOR) + "." + std::to_string(FREETYPE_MINOR), "FreeType License"},
        {"DejaVu Sans, Sans Mono 2.37", "Bitstream Vera License"},
        {"FluidSynth " + std::to_string(FLUIDSYNTH_VERSION_MAJOR) + "." + std::to_string(FLUIDSYNTH_VERSION_MINOR),
         "GNU LGPL 2.1+"},
        {"TimGM6mb soundfont", "GNU GPL version 2"},
        {"eSpeak NG " + std::string(espeak_Info(nullptr)).substr(0, 4), "GNU GPL 3 or later"},
        {"GoogleTest 1.12", "BSD 3-Clause"},
        {"Google Benchmark 1.7", "Apache License 2.0"},
        {"LLVM libFuzzer", "Apache 2.0 with"},
        {"GCC 12: libstdc++", "GNU GPL 3 with the"},
    };
    std::vector<std::string> names;   // the name lines, "LICENCE" for a licence heading
    for (int i = 0; i < kCreditsSectionLines; ++i) {
        const CreditsLine& line = kCreditsSections[i];
        if (line.kind == LineName) names.push_back(line.text);
        if (line.kind == LineRole && std::string(line.text) == "LICENCE") names.push_back("LICENCE");
    }
    for (const Component& c : components) {
        SCOPED_TRACE(c.name);
        size_t at = 0;
        while (at < names.size() && names[at] != c.name) ++at;
        ASSERT_LT(at, names.size()) << "the component is not named";
        size_t heading = at;
        while (heading < names.size() && names[heading] != "LICENCE") {
            for (const Component& other : components) {
                EXPECT_FALSE(heading > at && names[heading] == other.name) << "another component before the licence";
            }
            ++heading;
        }
        ASSERT_LT(heading + 1, names.size()) << "no licence follows";
        EXPECT_EQ(names[heading + 1], c.licence);
    }
    // Nothing the build does not use: the fonts come from the regular DejaVu Sans and Sans Mono faces.
    for (const std::string& name : names) {
        EXPECT_EQ(name.find("Bold"), std::string::npos) << name;
        EXPECT_TRUE(name.find("zlib") == std::string::npos || name == "the zlib licence") << name;
    }
}

TEST_F(AboutBoxTest, TheMenuOpensTheBoxAndTheRollShowsAtOnce) {
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(WnIsVisible(Box()));
    Command(AboutMenuCommand);
    ASSERT_TRUE(WnIsVisible(Box()));
    EXPECT_TRUE(MenuChecked(AboutMenuCommand));
    EXPECT_STREQ(WnGetTextBuffer(Box()), WnGetTextBuffer(MenuItem(AboutMenuCommand))) << "the item's text is the title";
    EXPECT_EQ(CreditsRunning, 1);
    EXPECT_EQ(CountInArea(CreditsBackground), [] {
        const Rect a = CreditsAreaOf(WnWidth(Box()), WnHeight(Box()));
        return (a.x2 - a.x1 + 1) * (a.y2 - a.y1 + 1);
    }()) << "the area starts clear";
    // The frame update steps the roll: the maker's line is drawn at once, and
    // the first picture starts to dissolve as soon as it enters.
    HlAdvance(CreditsTickMs + 1);
    FrameUpdate();
    EXPECT_GT(CountInArea(14), 10) << "the maker's line in colour 14";
    for (int i = 0; i < 3 && AboutBox.currentPicture == 0; ++i) Tick();
    EXPECT_EQ(AboutBox.currentPicture, 30000u);
    EXPECT_EQ(AboutBox.revealIndex, 1);
    // The close button hides it through the menu command.
    WnSendMessage(Box(), Box(), MsgButtonClicked, AboutCloseButton, 0);
    EXPECT_FALSE(WnIsVisible(Box()));
    EXPECT_FALSE(MenuChecked(AboutMenuCommand));
    EXPECT_EQ(CreditsRunning, 0);
    // CloseAllViews hides it too.
    Command(AboutMenuCommand);
    ASSERT_TRUE(WnIsVisible(Box()));
    CloseAllViews();
    EXPECT_FALSE(WnIsVisible(Box()));
}

TEST_F(AboutBoxTest, APictureDissolvesInFortyTicksAndAPauseHoldsFortyTicks) {
    Command(AboutMenuCommand);
    int ticks = 0;
    while (AboutBox.currentPicture == 0 && ticks < 20) Tick(), ++ticks;
    ASSERT_EQ(AboutBox.currentPicture, 30000u);
    int dissolve = 1;   // the tick that made it current revealed its first tile
    while (AboutBox.revealIndex < CreditsTiles) Tick(), ++dissolve;
    EXPECT_EQ(dissolve, 40);
    // Every tile of the picture is out.
    for (int t = 0; t < CreditsTiles; ++t) {
        const int x = CreditsPictureX + (t % 8) * 40 + 20, y = CreditsPictureY + (t / 8) * 40 + 20;
        EXPECT_EQ(BoxPixel(x, y), AboutBox.picture->pixels[size_t((t / 8) * 40 + 20) * AboutBox.picture->pitch + size_t((t % 8) * 40 + 20)]);
    }
    Tick();
    EXPECT_EQ(AboutBox.currentPicture, 0u);
    EXPECT_EQ(AboutBox.lastPicture, 30000u);
    // On to the opening's pause: the roll stands still for 40 ticks.
    while (!AboutBox.pauseActive) Tick();
    EXPECT_EQ(AboutBox.pauseTicks, 40);
    CreditsItem* watched = AboutBox.active.tail;
    const int32_t top = watched->top;
    int held = 0;
    while (watched->top == top) Tick(), ++held;
    EXPECT_EQ(held, 41) << "40 held ticks, then the one that scrolls";
}

TEST_F(AboutBoxTest, MinimisingAndDraggingHoldTheRoll) {
    Command(AboutMenuCommand);
    for (int i = 0; i < 5; ++i) Tick();
    CreditsItem* watched = AboutBox.active.tail;
    const int32_t top = watched->top;
    const int32_t revealed = AboutBox.revealIndex;
    WnSetMinimised(Box(), 1);
    EXPECT_EQ(CreditsRunning, 0);
    for (int i = 0; i < 5; ++i) {
        HlAdvance(200);
        FrameUpdate();
    }
    EXPECT_EQ(watched->top, top);
    EXPECT_EQ(AboutBox.revealIndex, revealed);
    WnSetMinimised(Box(), 0);
    EXPECT_EQ(CreditsRunning, 1);
    HlAdvance(200);
    FrameUpdate();
    EXPECT_EQ(watched->top, top - CreditsScroll) << "it goes on where it was";

    // A drag: held with ModalBusy until the release; the box follows the pointer.
    const Rect before = Box()->rect;
    WnSendMessage(Box(), Box(), MsgLButtonDown, 30, 5);
    EXPECT_EQ(ModalBusy, 1);
    EXPECT_EQ(CreditsTickEnabled, 0);
    WnSendMessage(Box(), Box(), MsgMouseMove, 40, 12);
    EXPECT_EQ(Box()->rect.x1, before.x1 + 10);
    EXPECT_EQ(Box()->rect.y1, before.y1 + 7);
    const int32_t held = watched->top;
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(watched->top, held);
    WnSendMessage(Box(), Box(), MsgLButtonUp, 40, 12);
    EXPECT_EQ(ModalBusy, 0);
    Tick();
    EXPECT_EQ(watched->top, held - CreditsScroll);
    // A capture lost during a drag ends it as a release would.
    WnSendMessage(Box(), Box(), MsgLButtonDown, 1, 1);
    WnSendMessage(Box(), Box(), MsgCaptureLost, 0, 0);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_EQ(CreditsTickEnabled, 1);
}

TEST_F(AboutBoxTest, TheSamePictureIsNotLoadedAgainButRevealedAnew) {
    Command(AboutMenuCommand);
    while (AboutBox.lastPicture != 30000u) Tick();
    Surface* shown = AboutBox.picture;
    ASSERT_NE(shown, nullptr);
    int32_t order[CreditsTiles];
    std::copy(std::begin(AboutBox.tileOrder), std::end(AboutBox.tileOrder), order);
    // Shown again: the script starts with the same picture.
    WnShow(Box(), 0);
    WnShow(Box(), 1);
    while (AboutBox.currentPicture == 0) Tick();
    EXPECT_EQ(AboutBox.currentPicture, 30000u);
    EXPECT_EQ(AboutBox.picture, shown) << "not loaded again";
    EXPECT_FALSE(std::equal(std::begin(order), std::end(order), std::begin(AboutBox.tileOrder))) << "a new order";
    // The next picture is another: loaded.
    while (AboutBox.currentPicture != 830u) Tick();
    EXPECT_NE(AboutBox.picture, shown);
}

TEST_F(AboutBoxTest, TheRollStartsAgainWhenItsLastItemHasLeft) {
    Command(AboutMenuCommand);
    // Only the maker's line is left; when it has scrolled out, the script
    // is built again, with a new draw of the alternatives.
    ClearCreditsItems();
    AddCreditsItem(CreditsText, "THE LAST LINE", CreditsAreaLeft, 40, uint32_t(AboutBox.nameStyle), CreditsCentred);
    ASSERT_EQ(Active(), 1);
    int ticks = 0;
    while (Active() == 1 && ticks < 100) Tick(), ++ticks;
    EXPECT_EQ(Active(), 422);
    std::set<std::string> alternatives;
    for (int pass = 0; pass < 12; ++pass) {
        BuildCreditsScript();
        alternatives.insert(First()->next->next->next->text);
    }
    EXPECT_GT(alternatives.size(), 1u) << "the alternatives are drawn at random";
}

TEST_F(AboutBoxTest, TheButtonsHaveTheirHelp) {
    Command(AboutMenuCommand);
    Window* close = WnFindById(Box()->firstChild, AboutCloseButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->rect.x1, 0);
    EXPECT_EQ(close->rect.y1, 0);
    WnSendMessage(Box(), close, MsgButtonRightClick, AboutCloseButton, 0);
    EXPECT_TRUE(WnIsVisible(Balloon.window));
    WnSendMessage(Balloon.window, Balloon.window, MsgRButtonUp, 0, 0);
}

}  // namespace
