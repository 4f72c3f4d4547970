// The Macromanager on the started game: the slider's ends, the category
// and option buttons, the status lines, the apply path's boxes (nothing to
// do, too dear, the confirmation only while the treasury's high word is 0)
// and an apply that changes the tiles and takes the price.
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "sim/numbers/accounts.h"
#include "sim/seams/seams.h"
#include "sim/world/tile_fields.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "tests/shell/shell_test_support.h"
#include "view/map_view.h"
#include "windows/mapview/macromanager.h"

namespace {

using namespace shelltest;

// Each message or question box is stored as "title|text", in the order shown; SetUp clears it, and
// so does each apply case.
std::vector<std::string> Boxes;
// The answers RecordAsk gives, taken from the front one at a time.
std::vector<int> BoxAnswers;
int RecordMessage(const char* title, const char* text, const char*, uint32_t) {
    Boxes.push_back(std::string(title) + "|" + text);
    return 1;
}
// With no answer queued it returns 1, so a test that queues nothing accepts every question.
int RecordAsk(const char* title, const char* text, const char*, uint32_t) {
    Boxes.push_back(std::string(title) + "|" + text);
    if (BoxAnswers.empty()) return 1;
    const int a = BoxAnswers.front();
    BoxAnswers.erase(BoxAnswers.begin());
    return a;
}

class MacromanagerTest : public ShellTest {
protected:
    // Three Heaven tiles at x 0..2 on row 0 are made Heaven zones of species 0 with blank records
    // before the window opens; the apply test's price of 3 × 27 is counted on them.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NE(Macromanager.window, nullptr);
        SimDialogs.messageBox = RecordMessage;
        SimDialogs.askBox = RecordAsk;
        Boxes.clear();
        BoxAnswers.clear();
        SoulRate = 26;
        // The scope points SetGenus, SetSpecies and TileAt at Heaven only for this loop, so it
        // closes before MacromanagerOpen.
        PlaneScope scope(&MainView, PlaneHeaven);
        for (int x = 0; x < 3; ++x) {
            SetGenus(x, 0, GenusHeavenZone);
            SetSpecies(x, 0, 0);
            *TileAt(x, 0) = TileRecord{};
        }
        MacromanagerOpen();
    }
    // Unlike a press, this sets no button state first: the window's handler must change the state
    // itself.
    static void Click(int id) {
        Window* button = MacroButton(id);
        ASSERT_NE(button, nullptr) << id;
        WnSendMessage(Macromanager.window, button, MsgButtonClicked, id, 0);
    }
    // Press and release at the same x on row 30, so the knob is set without a drag between.
    static void Slide(int x) {
        WnSendMessage(Macromanager.window, Macromanager.window, MsgLButtonDown, x, 30);
        WnSendMessage(Macromanager.window, Macromanager.window, MsgLButtonUp, x, 30);
    }
    static int Pressed(int id) { return BtGetState(MacroButton(id)); }
    // The plane is switched only while TileAt runs; the returned pointer is used after the scope
    // has closed.
    static TileRecord* HeavenTile(int x) {
        PlaneScope scope(&MainView, PlaneHeaven);
        return TileAt(x, 0);
    }
};

TEST_F(MacromanagerTest, OpeningStartsWithManualBalanceAtTheMiddle) {
    EXPECT_TRUE(WnIsVisible(Macromanager.window));
    EXPECT_TRUE(Pressed(MacroManual));
    EXPECT_TRUE(Macromanager.setting.manualBalance);
    EXPECT_EQ(Macromanager.setting.focus, 128);
    EXPECT_EQ(Macromanager.setting.categories, 0);
    EXPECT_EQ(Macromanager.knobX, 157);
}

// Between the ends the knob sits at x − 16 (66 → 50, 173 → 157, 282 → 266). Presses outside
// 66..282 clamp to knob 49 with focus 1, or knob 266 with focus 255.
TEST_F(MacromanagerTest, TheSlidersEndsGiveFocusOneAndTwoFiftyFive) {
    const struct {
        int x, focus, knob;
    } cases[] = {{55, 1, 49}, {65, 1, 49}, {66, 1, 50}, {282, 255, 266}, {292, 255, 266}, {173, 127, 157}};
    for (const auto& c : cases) {
        Slide(c.x);
        EXPECT_EQ(Macromanager.setting.focus, c.focus) << c.x;
        EXPECT_EQ(Macromanager.knobX, c.knob) << c.x;
    }
    // A press left of the slider drags the window and leaves the focus.
    WnSendMessage(Macromanager.window, Macromanager.window, MsgLButtonDown, 10, 30);
    WnSendMessage(Macromanager.window, Macromanager.window, MsgLButtonUp, 10, 30);
    EXPECT_EQ(Macromanager.setting.focus, 127);
}

TEST_F(MacromanagerTest, CategoryButtonsAndTheirRealmsAllButton) {
    // Pressing all eight Heaven categories one at a time presses the "all" button for Heaven;
    // releasing any one of them releases it.
    for (int id = MacroHeavenFirst; id < MacroHeavenFirst + 8; ++id) Click(id);
    EXPECT_EQ(Macromanager.setting.categories, MacroHeavenMask);
    EXPECT_TRUE(Pressed(MacroAllHeaven));
    Click(MacroHeavenFirst);
    EXPECT_FALSE(Pressed(MacroAllHeaven));
    Click(MacroAllHell);
    EXPECT_EQ(Macromanager.setting.categories & MacroHellMask, MacroHellMask);
    EXPECT_TRUE(Pressed(MacroHellFirst + 3));
    Click(MacroAllHell);
    EXPECT_EQ(Macromanager.setting.categories & MacroHellMask, 0);
    // Lock and Unlock exclude each other: clicking Unlock clears the lock choice and releases its
    // button.
    Click(MacroLock);
    Click(MacroUnlock);
    EXPECT_FALSE(Macromanager.setting.lock);
    EXPECT_TRUE(Macromanager.setting.unlock);
    EXPECT_FALSE(Pressed(MacroLock));
    Click(MacroAuto);
    EXPECT_FALSE(Macromanager.setting.manualBalance);
    EXPECT_FALSE(Pressed(MacroManual));
}

TEST_F(MacromanagerTest, NoCategoryOrNoOptionSaysWellGee) {
    Click(MacroApply);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Well, gee...|This MacroManager setting doesn't affect any structures...");
    Click(MacroHeavenFirst);
    // Manual is a toggle, so this click turns off the only option that is on, and the cost falls
    // to 0 even with a category chosen.
    Click(MacroManual);   // off: no option left
    EXPECT_EQ(Macromanager.MacroCost, 0u);
    Click(MacroApply);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].substr(0, 12), "Well, gee...");
}

// An answer of 2 declines the question. With the high word set there is no question at all, and 50
// pennies is less than the price of 81.
TEST_F(MacromanagerTest, ApplyAsksWhileTheHighWordIsZeroAndTakesThePrice) {
    const struct {
        const char* name;
        Money pennies;
        int answer;
        bool asked, applied;
    } cases[] = {
        {"asked, no", {0, 100000}, 2, true, false},
        {"asked, yes", {0, 100000}, 1, true, true},
        {"high word set: no question", {1, 0}, 2, false, true},
        {"too dear", {0, 50}, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MacromanagerOpen();
        // Clears the lock that an applied case left on the tiles, so every case starts from
        // unlocked tiles.
        for (int x = 0; x < 3; ++x) HeavenTile(x)->bytes[TileLockByte] = 0;
        Boxes.clear();
        BoxAnswers = {c.answer};
        SetTreasury(c.pennies);
        Click(MacroHeavenFirst);
        Click(MacroLock);
        // Three tiles at 27 each gives 81, the figure that appears in the question's text.
        EXPECT_EQ(Macromanager.MacroCost, 3u * 27);
        const int64_t before = MoneyToInt64(Pennies);
        Click(MacroApply);
        // The question has an empty title, so its record starts with "|"; rfind at position 0
        // tests for that prefix.
        EXPECT_EQ(!Boxes.empty() && Boxes[0].rfind("|This will cost 81 Pennies.  Are you sure?") == 0, c.asked);
        if (!c.applied && !c.asked) {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].substr(0, 11), "Nice try...");
        }
        EXPECT_EQ(before - MoneyToInt64(Pennies), c.applied ? 81 : 0);
        EXPECT_EQ((HeavenTile(1)->bytes[TileLockByte] & TileLocked) != 0, c.applied);
        // MacroDone is checked as 1 after an applied case and as 0 after a declined or refused
        // one, since each case reopens the window first.
        EXPECT_EQ(Macromanager.MacroDone, c.applied ? 1u : 0u);
        if (c.applied) {
            // After an apply the setting starts again: no categories and manual balance off.
            EXPECT_EQ(Macromanager.setting.categories, 0) << "the setting starts again";
            EXPECT_FALSE(Macromanager.setting.manualBalance);
            EXPECT_EQ(HeavenTile(2)->bytes[16], 128);
            EXPECT_EQ(HeavenTile(2)->bytes[ZoneRnDFactor], 127);
        }
    }
}

TEST_F(MacromanagerTest, EveryButtonHasItsBalloonText) {
    // Every id from MacroButtonFirst up to MacroButtonCount buttons later must have help text.
    for (int id = MacroButtonFirst; id < MacroButtonFirst + MacroButtonCount; ++id) {
        EXPECT_NE(MacroButtonHelp(id), nullptr) << id;
    }
    EXPECT_STREQ(MacroButtonHelp(104), "This button toggles all SLOTH PUNISHMENTS in and out of the Macromanager.");
    EXPECT_STREQ(MacroButtonHelp(114), "This button toggles all PEACE REWARDS in and out of the Macromanager.");
    EXPECT_STREQ(MacroButtonHelp(124), "This button CLOSES the Macromanager.");
}

}  // namespace
