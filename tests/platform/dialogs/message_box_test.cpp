// The message box as the player meets it: labels and keys against the
// answer, the mouse, a held Enter, the time-out only while its menu item is
// checked, the busy flag, the application's hooks, the panel's sizes and its
// nine-part frame, one box at a time, and the system message box while the
// platform runs.
#include <string>
#include <vector>

#include "platform/app/sysbox.h"
#include "platform/draw/rect.h"
#include "platform/widgets/button.h"
#include "tests/platform/dialog_menu_test_support.h"

namespace {

using dlgtest::BoxButton;
using dlgtest::Player;
using Step = std::function<void()>;

// Builds the label block DlgMessageBox takes: each label followed by its own NUL, then one more
// NUL to end the block. For example, {"&Yes", "~&No"} gives "&Yes\0~&No\0\0". An empty list gives
// a block that starts with NUL, which is read as no buttons.
std::string Labels(const std::vector<std::string>& labels) {
    std::string block;
    for (const std::string& l : labels) block += l + '\0';
    return block + '\0';
}

// Builds a player step that calls HlPressKey for vk with the given shift flag. The cases pass 1
// for Shift+Tab.
Step Key(int vk, int shift = 0) {
    return [vk, shift] { HlPressKey(vk, shift); };
}
// Builds a step that types one character as text through HlType. This is how the cases reach hot
// keys: both 'o' and 'O' answer "&OK".
Step Letter(char c) {
    return [c] { HlType(std::string(1, c).c_str()); };
}
// Builds a step that looks the button up when the step runs, not when the step is built, because
// the box's buttons exist only while it is open. The step then clicks the button's screen centre
// with mouse button 1.
Step ClickButton(int i) {
    return [i] {
        Window* b = BoxButton(i);
        // An ASSERT inside a void lambda ends only this step and fails the test. The box then
        // stays open until the player's runaway guard destroys the panel.
        ASSERT_NE(b, nullptr);
        HlClick(1, dlgtest::CentreX(b), dlgtest::CentreY(b));
    };
}

// Fixture for the message box: each box is driven by the player's steps from inside its own modal
// loop.
class MessageBoxTest : public dlgtest::PlatformTest {
protected:
    // Opens a box centred on the screen (-1, -1), lets the steps answer it, and returns what
    // DlgMessageBox returned, 1-based or 0.
    int Run(const std::vector<std::string>& labels, std::vector<Step> steps, const char* text = "Are you sure?",
            uint32_t timeout = 0, const char* title = nullptr) {
        // A fresh Player restarts `next` and `idles` at 0; a reused one would skip the new steps.
        player_ = Player{};
        player_.steps = std::move(steps);
        player_.Install();
        // The block is a local that outlives the call, so the pointer from c_str stays valid while
        // the modal loop runs.
        const std::string block = Labels(labels);
        const int result = DlgMessageBox(-1, -1, title, text, block.c_str(), timeout);
        // The hook is removed so that any later pumping in the test no longer runs this player.
        HlSetIdleHook(nullptr, nullptr);
        return result;
    }
    Player player_;
};

// ---------------------------------------------------------------- answers

struct AnswerCase {
    // The name is used as the SCOPED_TRACE for the case.
    const char* name;
    std::vector<std::string> labels;
    // Run one per idle pass, in order.
    std::vector<Step> steps;
    // The answer expected: the chosen button's number, counting from 1.
    int expected;
};

// The label rules these cases rely on: '&' marks the next letter as a hot key, matched in either
// case; '~' marks the button that Escape and F1 press. Focus starts on the first button, so Enter
// gives 1, and arrows and Tab wrap around. Only four buttons are shown, so Left from the first
// button reaches 4.
TEST_F(MessageBoxTest, LabelsAndKeysGiveTheChosenButton) {
    const AnswerCase cases[] = {
        {"a lone button answers Escape", {"&OK"}, {Key(VkEscape)}, 1},
        {"a lone button answers its letter", {"&OK"}, {Letter('o')}, 1},
        {"a lone button answers its capital", {"&OK"}, {Letter('O')}, 1},
        {"Enter presses the first button", {"&Yes", "~&No"}, {Key(VkReturn)}, 1},
        {"Escape presses the '~' button", {"&Yes", "~&No"}, {Key(VkEscape)}, 2},
        {"F1 presses the '~' button", {"&Yes", "&No", "~&Cancel"}, {Key(VkF1)}, 3},
        {"Right then Enter", {"&Yes", "~&No"}, {Key(VkRight), Key(VkReturn)}, 2},
        {"Right wraps past the last", {"&Yes", "~&No"}, {Key(VkRight), Key(VkRight), Key(VkReturn)}, 1},
        {"Left wraps before the first", {"&Yes", "&No", "~&Cancel"}, {Key(VkLeft), Key(VkReturn)}, 3},
        {"Tab moves on", {"&Yes", "&No", "~&Cancel"}, {Key(VkTab), Key(VkTab), Key(VkReturn)}, 3},
        {"Shift+Tab moves back", {"&Yes", "&No", "~&Cancel"}, {Key(VkTab, 1), Key(VkTab, 1), Key(VkReturn)}, 2},
        {"a hot key of a later button", {"&Retry", "~&Cancel", "&Help"}, {Letter('h')}, 3},
        {"Escape does nothing without a '~' button", {"&Yes", "&No"}, {Key(VkEscape), Key(VkRight), Key(VkReturn)}, 2},
        {"a letter that is no hot key does nothing", {"&Yes", "~&No"}, {Letter('q'), Letter('n')}, 2},
        {"labels without '&' have no hot keys", {"Yes", "No"}, {Letter('y'), Letter('n'), Key(VkRight), Key(VkReturn)}, 2},
        {"a fifth label is not shown", {"A", "B", "C", "D", "E"}, {Key(VkLeft), Key(VkReturn)}, 4},
        {"a click on the second button", {"&Yes", "&No", "~&Cancel"}, {ClickButton(1)}, 2},
        {"a click on the last button", {"&Yes", "&No", "~&Cancel"}, {ClickButton(2)}, 3},
    };
    // All cases share one fixture. Each one must leave the box closed and its panel hidden, or the
    // next case would open on a box that is still open.
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.labels, c.steps), c.expected);
        EXPECT_FALSE(DlgIsOpen());
        // The panel outlives the box; after the box ends it is only hidden.
        EXPECT_FALSE(WnIsShown(DlgPanel()));
    }
}

TEST_F(MessageBoxTest, TheEscapeButtonShowsItsLabelWithoutTheTildeAndTheHotKeysAreKept) {
    std::string seenLabel;
    intptr_t hotYes = 0, hotNo = 0, count = 0;
    // The first step reads the open box's state; Escape then answers No.
    EXPECT_EQ(Run({"&Yes", "~&No"}, {[&] {
                      // The buffer keeps '&' but not '~', so "~&No" reads back as "&No".
                      seenLabel = WnGetTextBuffer(BoxButton(1));
                      // Hot keys sit in 4-byte panel words from DlgWordHotKeys on, stored as
                      // capitals: 'Y', then 'N'.
                      hotYes = WnGetWord(DlgPanel(), DlgWordHotKeys);
                      hotNo = WnGetWord(DlgPanel(), DlgWordHotKeys + 4);
                      // DlgWordCount holds the number of buttons in use.
                      count = WnGetWord(DlgPanel(), DlgWordCount);
                  },
                  Key(VkEscape)}),
              2);
    EXPECT_EQ(seenLabel, "&No");
    EXPECT_EQ(hotYes, 'Y');
    EXPECT_EQ(hotNo, 'N');
    EXPECT_EQ(count, 2);
}

// ---------------------------------------------------------------- held keys and presses

int ClicksSeen = 0;
// Holds the panel procedure that WnSetProc returned, so CountClicks can pass every message on.
WindowProc PanelProcBefore = nullptr;
// Subclass of the panel: counts MsgButtonClicked and forwards every message, so the box still
// behaves as before.
intptr_t CountClicks(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgButtonClicked) ++ClicksSeen;
    return PanelProcBefore(window, message, p1, p2);
}

TEST_F(MessageBoxTest, AHeldEnterPressesOnceAndClicksOnlyOnItsRelease) {
    // Creates the panel ahead of the box so its procedure can be swapped before Run. It returns 1
    // here and 0 without a window manager, as the test further down checks.
    ASSERT_EQ(DlgPreparePanel(), 1);
    ClicksSeen = 0;
    // The test relies on the box that Run opens using this same panel, so the counting procedure
    // sees its button messages.
    PanelProcBefore = WnSetProc(DlgPanel(), CountClicks);
    int openWhileHeld = 0, pressedWhileHeld = 0, clicksWhileHeld = -1;
    // Three KeyDowns without a KeyUp stand for a key held down and repeating.
    const int result = Run({"&Yes", "~&No"},
                           {[] { HlKeyDown(VkReturn); },
                            [] { HlKeyDown(VkReturn); },   // the key repeats while held
                            [] { HlKeyDown(VkReturn); },
                            [&] {
                                // Captured before the release: the box is still open, button 0 is
                                // pressed (state 1), and no click has been sent yet.
                                openWhileHeld = DlgIsOpen();
                                pressedWhileHeld = BtGetState(BoxButton(0));
                                clicksWhileHeld = ClicksSeen;
                                // Only this release turns the press into a click.
                                HlKeyUp(VkReturn);
                            }});
    // Let anything still posted arrive.
    Pump(10);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(openWhileHeld, 1);
    EXPECT_EQ(pressedWhileHeld, 1);
    EXPECT_EQ(clicksWhileHeld, 0);
    // Exactly one click, however many repeats came before.
    EXPECT_EQ(ClicksSeen, 1);
    EXPECT_EQ(BtGetState(BoxButton(0)), 0) << "the button came up again";
}

// Releases are matched to presses: a KeyUp only answers if its own key went down while the box was
// open.
TEST_F(MessageBoxTest, AReleaseWithoutItsPressDoesNothing) {
    // Enter is pressed and Escape released: nothing; Enter's release answers.
    int openAfterEscape = 0;
    // The Escape release has no Escape press, so it must not answer No, the '~' button.
    EXPECT_EQ(Run({"&Yes", "~&No"}, {[] { HlKeyDown(VkReturn); }, [] { HlKeyUp(VkEscape); },
                                     [&] { openAfterEscape = DlgIsOpen(); HlKeyUp(VkReturn); }}),
              1);
    EXPECT_EQ(openAfterEscape, 1);
    // A hot key released that was never pressed does nothing either.
    int openAfterN = 0;
    // 'N' released without a press leaves the box open; the later Escape answers 2 to show that.
    EXPECT_EQ(Run({"&Yes", "~&No"}, {[] { HlKeyUp('N'); }, [&] { openAfterN = DlgIsOpen(); HlPressKey(VkEscape); }}), 2);
    EXPECT_EQ(openAfterN, 1);
}

// A mouse press on a button moves the focus there at once; the release answers even when the
// pointer has moved off the button.
TEST_F(MessageBoxTest, APressMovesTheDottedFrameAndTheReleaseAnswers) {
    intptr_t focusedAfterPress = -1;
    int dotsOnSecond = 0, dotsOnFirst = 0;
    // The pointer is moved over button 1 first, then pressed there.
    EXPECT_EQ(Run({"&Yes", "&No", "~&Cancel"},
                  {[] { HlMouseMove(dlgtest::CentreX(BoxButton(1)), dlgtest::CentreY(BoxButton(1))); },
                   [] { HlMouseDown(1, dlgtest::CentreX(BoxButton(1)), dlgtest::CentreY(BoxButton(1))); },
                   [&] {
                       // DlgWordFocused holds the focused button's index, counting from 0.
                       focusedAfterPress = WnGetWord(DlgPanel(), DlgWordFocused);
                       // The dotted frame: every other pixel of the row 5 below
                       // the button's top, from 5 in, in colour 19.
                       for (int i = 0; i < 2; ++i) {
                           Window* b = BoxButton(i);
                           int& dots = i == 0 ? dotsOnFirst : dotsOnSecond;
                           // The button rect is in panel coordinates, since the loop indexes the
                           // panel's own surface. A 60-pixel button gives 50 pixels from x1+5 to
                           // x2-6, so about 25 dots.
                           for (int x = b->rect.x1 + 5; x < b->rect.x2 - 5; ++x) {
                               dots += DlgPanel()->surface->pixels[(b->rect.y1 + 5) * DlgPanel()->surface->pitch + x] == 19;
                           }
                       }
                       // Released away from the button: a press still counts.
                       HlMouseMove(5, 5);
                       // Released at (5, 5), outside the box: the earlier press still counts.
                       HlMouseUp(1, 5, 5);
                   }}),
              2);
    EXPECT_EQ(focusedAfterPress, 1);
    EXPECT_GT(dotsOnSecond, 10);
    // Only the focused button draws the dotted frame.
    EXPECT_EQ(dotsOnFirst, 0);
}

// ---------------------------------------------------------------- time-out

Window* TimeoutItem = nullptr;
// Hook handed to the application. It returns the global, so a test can switch the item without
// touching the hook.
Window* TheTimeoutItem() { return TimeoutItem; }

// Fixture with a checkable "&Message Box Timeout" menu item on a logging owner, wired in through
// the application's messageBoxTimeoutItem hook.
class MessageBoxTimeoutTest : public MessageBoxTest {
protected:
    void SetUp() override {
        MessageBoxTest::SetUp();
        Rect r = {0, 99, 0, 99};
        owner_ = WnCreate(nullptr, &r, wintest::LoggingProc, 0, 0);
        menu_ = MnCreate(owner_, nullptr, 0);
        TimeoutItem = MnCreateItem(menu_, MnItemText | MnItemCheckable, 34, "&Message Box Timeout", 501);
        application_.messageBoxTimeoutItem = TheTimeoutItem;
        // UseApplication saves the previous application, and TearDown restores it.
        UseApplication(&application_);
    }
    // Answers No after `wait` ms, unless the box ended before.
    int AnswerAfter(uint32_t wait, uint32_t timeout) {
        // The first step moves the clock on by `wait`. If the time-out has passed, the box has
        // ended with 1 before Escape is pressed; otherwise Escape answers 2.
        return Run({"&Yes", "~&No"}, {[wait] { HlAdvance(wait); }, Key(VkEscape)}, "Flood!", timeout);
    }
    Application application_ = {nullptr};
    Window* owner_ = nullptr;
    Window* menu_ = nullptr;
};

TEST_F(MessageBoxTimeoutTest, TheTimeOutAppliesOnlyWhileTheMenuItemIsChecked) {
    MnSetChecked(TimeoutItem, 0);
    // Unchecked: 200000 ms is well past the 120000 ms time-out, and still no time-out fires.
    EXPECT_EQ(AnswerAfter(200000, 120000), 2) << "unchecked: no time-out";
    MnSetChecked(TimeoutItem, 1);
    // 119000 < 120000, so Escape gets there first.
    EXPECT_EQ(AnswerAfter(119000, 120000), 2) << "checked, answered in time";
    // A wait exactly equal to the time-out already ends the box.
    EXPECT_EQ(AnswerAfter(120000, 120000), 1) << "checked: the time-out answers 1";
    EXPECT_EQ(AnswerAfter(200000, 0), 2) << "no time-out asked";
    // A hook with no item to return also turns the time-out off.
    application_.messageBoxTimeoutItem = nullptr;
    EXPECT_EQ(AnswerAfter(200000, 120000), 2) << "no menu item: no time-out";
}

// The time-out ends the box on its own: 60000 + 60001 = 120001 ms pass, with no key step at all.
TEST_F(MessageBoxTimeoutTest, TheTimeOutEndsTheBoxAndLeavesNothingRunning) {
    MnSetChecked(TimeoutItem, 1);
    EXPECT_EQ(Run({"&Yes", "~&No"}, {[] { HlAdvance(60000); }, [] { HlAdvance(60001); }}, "Flood!", 120000), 1);
    // The busy flag is lowered on the time-out path too.
    EXPECT_EQ(ModalBusy, 0);
    // The next box, without a time-out, waits for its answer however long.
    EXPECT_EQ(Run({"&Yes", "~&No"}, {[] { HlAdvance(500000); }, Key(VkEscape)}), 2);
}

// ---------------------------------------------------------------- the application's items

int Erased = 0;
// -1 marks "hook never called".
int ShownWhenErased = -1, BusyWhenErased = -1;
// Records the state the erase happens in: the test expects the panel not yet shown and ModalBusy
// already 1.
void EraseHook() {
    ++Erased;
    ShownWhenErased = WnIsShown(DlgPanel());
    BusyWhenErased = ModalBusy;
}
Window* Chooser = nullptr;
// Hook for the application's structureChooser; it returns whatever Chooser holds at the time.
Window* TheChooser() { return Chooser; }

// Before showing, the box raises ModalBusy, erases the drag preview and sends the chooser a
// right-button press. It shows the pointer while open and lowers ModalBusy to 0 afterwards.
TEST_F(MessageBoxTest, TheBoxRaisesTheBusyFlagErasesThePreviewAndClosesTheChooser) {
    Application application = {nullptr};
    application.eraseDragPreview = EraseHook;
    application.structureChooser = TheChooser;
    UseApplication(&application);
    Chooser = Make("chooser", nullptr, Rect{10, 59, 10, 59}, 40);
    Erased = 0;
    // Set to 1 beforehand to show that the box leaves it at 0, not at its earlier value.
    ModalBusy = 1;
    int busyWhileOpen = -1;
    // Show count before, so the box's own show and hide can be measured as a difference.
    const int pointerBefore = HlPointer().showCount;
    int pointerWhileOpen = -100;
    EXPECT_EQ(Run({"&OK"}, {[&] {
                                busyWhileOpen = ModalBusy;
                                pointerWhileOpen = HlPointer().showCount;
                            },
                            Key(VkReturn)}),
              1);
    EXPECT_EQ(busyWhileOpen, 1);
    EXPECT_EQ(pointerWhileOpen, pointerBefore + 1) << "the pointer is shown while the box is open";
    EXPECT_EQ(HlPointer().showCount, pointerBefore);
    EXPECT_EQ(ModalBusy, 0) << "0 after the box, also when it was 1 before";
    EXPECT_EQ(Erased, 1);
    EXPECT_EQ(ShownWhenErased, 0) << "erased before the box is shown";
    EXPECT_EQ(BusyWhenErased, 1);
    // Exactly one MsgRButtonDown was sent, and it went to the chooser.
    EXPECT_EQ(wintest::Sent({MsgRButtonDown}), (std::vector<std::string>{"chooser:10:0:0"}));

    // A hidden chooser is left alone.
    WnShow(Chooser, 0);
    // Cleared so that only the second box's messages are counted.
    wintest::Log().clear();
    EXPECT_EQ(Run({"&OK"}, {Key(VkReturn)}), 1);
    EXPECT_TRUE(wintest::Sent({MsgRButtonDown}).empty());
    // The preview is erased for every box, whether or not a chooser is shown.
    EXPECT_EQ(Erased, 2);
}

// While open, the panel has the focus and keeps mouse and keys from other windows. Afterwards the
// focus goes back and no capture is left.
TEST_F(MessageBoxTest, TheBoxHoldsTheInputAndGivesTheFocusBack) {
    Window* back = Make("back", nullptr, Rect{0, 639, 0, 479}, 30);
    WnActivate(back);
    ASSERT_EQ(FocusWindow, back);
    int focusWhileOpen = 0;
    // Records the focus, clicks outside the box, presses 'X', then answers with Escape.
    EXPECT_EQ(Run({"&Yes", "~&No"}, {[&] { focusWhileOpen = FocusWindow == DlgPanel(); },
                                     [] { HlClick(1, 5, 5); },   // outside the box
                                     [] { HlPressKey('X'); },
                                     Key(VkEscape)}),
              2);
    EXPECT_EQ(focusWhileOpen, 1);
    EXPECT_EQ(wintest::CountOf(back, MsgLButtonDown), 0) << "the panel holds the mouse";
    EXPECT_EQ(wintest::CountOf(back, MsgKeyDown), 0) << "the panel holds the keys";
    EXPECT_EQ(FocusWindow, back);
    // No capture remains once the box is gone.
    EXPECT_EQ(WnGetCapture(), nullptr);
}

// The focus window is destroyed while the box is open, so the box must not hand the focus back to
// it.
TEST_F(MessageBoxTest, AFocusWindowFreedWhileTheBoxIsOpenIsForgotten) {
    Window* back = Make("back", nullptr, Rect{0, 99, 0, 99}, 30);
    WnActivate(back);
    EXPECT_EQ(Run({"&OK"}, {[&] { WnDestroy(back); }, Key(VkReturn)}), 1);
    EXPECT_EQ(FocusWindow, nullptr);
}

// A box opened from inside another's modal loop returns 0. The outer box keeps running and still
// answers Escape with 2.
TEST_F(MessageBoxTest, OneBoxAtATime) {
    int inner = -1;
    EXPECT_EQ(Run({"&Yes", "~&No"},
                  {[&] {
                       const std::string block = Labels({"&OK"});
                       inner = DlgMessageBox(-1, -1, nullptr, "Inner", block.c_str(), 0);
                   },
                   Key(VkEscape)}),
              2);
    EXPECT_EQ(inner, 0) << "a second box cannot show while one is open";
}

// Null text, null labels, or a block with no labels give 0 before anything changes: ModalBusy
// keeps its 1 and the panel stays hidden.
TEST_F(MessageBoxTest, WhatCannotBeShownGivesZeroAndChangesNothing) {
    ModalBusy = 1;
    EXPECT_EQ(DlgMessageBox(-1, -1, nullptr, nullptr, Labels({"&OK"}).c_str(), 0), 0);
    EXPECT_EQ(DlgMessageBox(-1, -1, nullptr, "Text", nullptr, 0), 0);
    // Labels({}) gives just the ending NUL: no button to answer with.
    EXPECT_EQ(DlgMessageBox(-1, -1, nullptr, "Text", Labels({}).c_str(), 0), 0) << "no button to answer with";
    EXPECT_EQ(ModalBusy, 1);
    EXPECT_FALSE(WnIsShown(DlgPanel()));
}

// HlReset without StartPlatform leaves no window manager, so neither the panel nor the box can be
// made. The literal "OK\0" ends with two NULs, a full one-label block.
TEST(MessageBoxWithoutPlatform, NoWindowManagerNoBox) {
    HlReset();
    EXPECT_EQ(DlgPreparePanel(), 0);
    EXPECT_EQ(DlgMessageBox(-1, -1, nullptr, "Text", "OK\0", 0), 0);
}

// ---------------------------------------------------------------- sizes and the frame

struct SizeCase {
    const char* name;
    std::string text;
    std::vector<std::string> labels;
    // The panel's outer size expected, in pixels.
    int width, height;   // the panel
};

// Returns s repeated n times; n <= 0 gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// With the test font (5-pixel glyphs, line height 9): w = the text width
// within 173..303 plus w mod 10; h = (tw / w + 2) x 10 + 10 per paragraph
// break within 48..150 plus h mod 9; the panel grows by 10 per 10 beyond
// 173 x 48.
TEST_F(MessageBoxTest, ThePanelGrowsWithItsTextParagraphsAndButtons) {
    // Traces of the rule above: 60 'x' glyphs are 300 pixels, 127 beyond 173, so 12 whole steps of
    // 10 give 221 + 120. 100 glyphs stop at 303, 130 beyond, so 221 + 130. Line breaks add height
    // until it reaches 150.
    const SizeCase cases[] = {
        {"a short text: the bitmap's size", "Hi", {"&OK"}, 221, 130},
        {"300 pixels of text", Repeat("x", 60), {"&OK"}, 221 + 120, 130},
        {"longer texts stop at 303", Repeat("x", 100), {"&OK"}, 221 + 130, 130},
        {"four breaks", Repeat("x\n\n", 4) + "x", {"&OK"}, 221, 140},
        {"five breaks: one line more", Repeat("x\n\n", 5) + "x", {"&OK"}, 221, 150},
        {"many breaks stop at 150 (and their 40 line feeds widen it)", Repeat("x\n\n", 20) + "x", {"&OK"}, 231, 230},
        {"four buttons widen it", "Hi", {"A", "B", "C", "D"}, 221 + 130, 130},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rect seen = {};
        // The size is measured while the box is open; Enter then answers with the first button.
        EXPECT_EQ(Run(c.labels, {[&] { seen = DlgPanel()->rect; }, Key(VkReturn)}, c.text.c_str()), 1);
        EXPECT_EQ(seen.x2 - seen.x1 + 1, c.width);
        EXPECT_EQ(seen.y2 - seen.y1 + 1, c.height);
        // Centred on the 640 x 480 screen.
        EXPECT_EQ(seen.x1, (640 - c.width) / 2);
        // Centring uses integer halves, e.g. width 341 gives x1 = (640 - 341) / 2 = 149.
        EXPECT_EQ(seen.y1, (480 - c.height) / 2);
    }
}

// Opened at (30, 40) rather than through Run, since Run always centres.
TEST_F(MessageBoxTest, TheBoxStandsWhereItIsPlacedAndTheButtonsAreCentredInTheirRow) {
    Rect panel = {}, first = {}, second = {};
    player_ = Player{};
    player_.steps = {[&] {
                         panel = DlgPanel()->rect;
                         first = BoxButton(0)->rect;
                         second = BoxButton(1)->rect;
                     },
                     Key(VkReturn)};
    player_.Install();
    const std::string block = Labels({"&Yes", "~&No"});
    EXPECT_EQ(DlgMessageBox(30, 40, "Title", "Hi", block.c_str(), 0), 1);
    HlSetIdleHook(nullptr, nullptr);
    EXPECT_EQ(panel.x1, 30);
    EXPECT_EQ(panel.y1, 40);
    // Two 60-pixel buttons 10 apart, centred in the 221-pixel panel, in the
    // 35-pixel row from 90.
    const int nb = 2 * 60 + 10;
    // nb = 130, so x1 = (221 - 130) >> 1 = 45; the second button starts at 115, and y1 = (15 >> 1)
    // + 90 = 97.
    EXPECT_EQ(first.x1, (221 - nb) >> 1);
    EXPECT_EQ(second.x1, first.x1 + 70);
    EXPECT_EQ(first.x2 - first.x1 + 1, 60);
    EXPECT_EQ(first.y1, ((35 - 20) >> 1) + 90);
}

TEST_F(MessageBoxTest, TheFrameIsTheBitmapStretchedInNineParts) {
    // Five breaks and 295 pixels of text: w = 300, h = 77; tx = 12, ty = 2.
    const std::string text = Repeat("x\n\n", 5) + Repeat("x", 50);
    // The panel grows by 10 * tx = 120 columns and 10 * ty = 20 rows: 341 x 150.
    const int tx = 12, ty = 2;
    // Copies of the panel's surface and of the same screen area, row by row, taken while the box
    // is open.
    std::vector<uint8_t> surface, screen;
    Rect panel = {}, buttons[1] = {};
    EXPECT_EQ(Run({"&OK"},
                  {[&] {
                       Window* p = DlgPanel();
                       panel = p->rect;
                       buttons[0] = BoxButton(0)->rect;
                       for (int y = 0; y <= panel.y2 - panel.y1; ++y) {
                           for (int x = 0; x <= panel.x2 - panel.x1; ++x) {
                               surface.push_back(p->surface->pixels[y * p->surface->pitch + x]);
                               screen.push_back(HlPixel(panel.x1 + x, panel.y1 + y));
                           }
                       }
                   },
                   Key(VkReturn)},
                  text.c_str()),
              1);
    const int width = panel.x2 - panel.x1 + 1, height = panel.y2 - panel.y1 + 1;
    ASSERT_EQ(width, 221 + 10 * tx);
    ASSERT_EQ(height, 130 + 10 * ty);
    // Byte for byte, so the screen shows exactly what the panel drew.
    EXPECT_EQ(screen, surface) << "the box on the screen is its surface";
    // The stretch inserts its columns at x = 110 and its rows at y = 65, the halves of the 221 x
    // 130 bitmap.
    const int hw = 221 / 2, hh = 130 / 2;
    // The text area and the button are drawn over the frame, so they are skipped; the text area
    // grows with the same stretch.
    const Rect textArea = {24, 196 + 10 * tx, 24, 71 + 10 * ty};
    int checked = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (RectContains(&textArea, x, y) || RectContains(&buttons[0], x, y)) continue;
            // Where both bands cross, the centre is filled with colour 19 rather than copied.
            const bool stretchedX = x >= hw && x < hw + 10 * tx, stretchedY = y >= hh && y < hh + 10 * ty;
            int expected = 19;
            if (!(stretchedX && stretchedY)) {
                // In the column band, the 10 source columns 101..110, just left of the middle,
                // repeat: x = 115 copies column 106. Right of the band, x shifts back by 120: x =
                // 250 copies 130.
                const int sx = x < hw ? x : stretchedX ? hw - 9 + (x - hw) % 10 : x - 10 * tx;
                // Rows stretch from the 10 source rows 65..74, just below the middle; below the
                // band, y shifts back by 20.
                const int sy = y < hh ? y : stretchedY ? hh + (y - hh) % 10 : y - 10 * ty;
                expected = dlgtest::PanelPattern(sx, sy);
            }
            ASSERT_EQ(surface[size_t(y * width + x)], expected) << x << "," << y;
            ++checked;
        }
    }
    // Guards against the exclusions skipping most of the panel, which would let the comparison
    // pass without checking much.
    EXPECT_GT(checked, width * height / 2);
}

// Counts pixels of colour 26 in the title band (y 4..12) and in the text area; any such pixel
// elsewhere fails the test.
TEST_F(MessageBoxTest, TheTitleAndTheTextAreDrawnInTheirAreas) {
    int titleInk = 0, textInk = 0, inkElsewhere = 0;
    EXPECT_EQ(Run({"&OK"},
                  {[&] {
                       Surface* s = DlgPanel()->surface;
                       for (int y = 0; y < 130; ++y) {
                           for (int x = 0; x < 221; ++x) {
                               if (s->pixels[y * s->pitch + x] != 26) continue;
                               if (x >= 5 && x <= 218 && y >= 4 && y <= 12) ++titleInk;
                               else if (x >= 24 && x <= 196 && y >= 24 && y <= 71) ++textInk;
                               else ++inkElsewhere;
                           }
                       }
                   },
                   Key(VkReturn)},
                  "Save Game Before Quitting?", 0, "Hey, Bub!"),
              1);
    EXPECT_GT(titleInk, 40);
    EXPECT_GT(textInk, 100);
    EXPECT_EQ(inkElsewhere, 0);
}

// skin_ is changed before the base SetUp builds the resources, so bitmap 551 is made 2 x 100 wide
// and each button frame is 100 pixels.
class WideButtonTest : public MessageBoxTest {
protected:
    void SetUp() override {
        skin_.buttonFrameWidth = 100;
        MessageBoxTest::SetUp();
    }
};

// No steps: the box must refuse before any modal loop runs. If it did open, the runaway guard
// would end it.
TEST_F(WideButtonTest, APanelWiderThan450IsNotShown) {
    ModalBusy = 0;
    // Four 100-pixel buttons need 430 + 34 pixels: the panel would be 511 wide.
    EXPECT_EQ(Run({"A", "B", "C", "D"}, {}), 0);
    // A modal loop would have called the idle hook at least once.
    EXPECT_EQ(player_.idles, 0) << "no modal loop ran";
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_FALSE(WnIsShown(DlgPanel()));
    // Two of them fit.
    EXPECT_EQ(Run({"A", "B"}, {Key(VkReturn)}), 1);
}

// ---------------------------------------------------------------- the system message box

struct SysCase {
    // SbOk/SbYes/SbNo/SbRetry/SbCancel bits asked for.
    int buttons;
    std::vector<std::string> labels;   // as shown, in order
    std::vector<Step> steps;
    int expected;                      // the chosen button's bit
};

// SysMessageBox turns the bits into labels in the order OK, Yes, No, Retry, Cancel, shows at most
// four of them in the in-game box, and returns the chosen label's bit.
TEST_F(MessageBoxTest, TheSystemBoxShowsTheInGameBoxWhileThePlatformRuns) {
    // The fixture's StartPlatform has left the platform running.
    ASSERT_EQ(PlatformState, 1);
    // The last case asks for five bits but only four are shown, so Cancel is dropped and Left from
    // OK wraps to Retry. A lone OK answers Escape, as in the earlier cases.
    const SysCase cases[] = {
        {SbRetry | SbCancel, {"Retry", "Cancel"}, {Key(VkRight), Key(VkReturn)}, SbCancel},
        {SbRetry | SbCancel, {"Retry", "Cancel"}, {Key(VkReturn)}, SbRetry},
        {SbYes | SbNo | SbCancel, {"Yes", "No", "Cancel"}, {ClickButton(1)}, SbNo},
        {SbOk, {"OK"}, {Key(VkEscape)}, SbOk},
        {SbOk | SbYes | SbNo | SbRetry | SbCancel, {"OK", "Yes", "No", "Retry"}, {Key(VkLeft), Key(VkReturn)}, SbRetry},
    };
    for (const SysCase& c : cases) {
        SCOPED_TRACE(c.labels.size());
        std::vector<std::string> shown;
        std::vector<Step> steps = c.steps;
        // Runs before the case's own steps and records the labels of the buttons shown among the
        // four.
        steps.insert(steps.begin(), [&] {
            for (int i = 0; i < 4; ++i) {
                if (WnIsShown(BoxButton(i))) shown.push_back(WnGetTextBuffer(BoxButton(i)));
            }
        });
        player_ = Player{};
        // Copied, not moved, since the cases are const.
        player_.steps = steps;
        player_.Install();
        // A printf-style format with its argument; the result is the chosen button's bit.
        EXPECT_EQ(SysMessageBox("File I/O Error", "An error occurred while reading %s.", c.buttons, "a file"), c.expected);
        HlSetIdleHook(nullptr, nullptr);
        EXPECT_EQ(shown, c.labels);
    }
    // The host's own message box was never used.
    EXPECT_EQ(HlBoxCount(), 0) << "no host box";
}

}  // namespace
