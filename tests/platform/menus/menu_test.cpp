// The menus as the player works them: a bar with popups and a submenu on a
// window, driven through the mouse and the keyboard on the headless host;
// commands reaching the bar's owner, popups opening and closing, the hot
// entry and its highlight, check marks, separators, shortcuts, submenu
// arrows, the frame, and freed windows.
#include <string>
#include <vector>

#include "platform/draw/draw.h"
#include "platform/menus/menu.h"
#include "platform/resources/resource.h"
#include "tests/platform/dialog_menu_test_support.h"

namespace {

using dlgtest::CentreX;
using dlgtest::CentreY;
using wintest::Log;
using wintest::Logged;

// Menu commands the owner received: "id" for each, in order.
std::vector<int> Commands() {
    std::vector<int> out;
    for (const Logged& l : Log()) {
        // Only menu commands are kept; p1 of each is the command id.
        if (l.message == MsgMenuCommand) out.push_back(int(l.p1));
    }
    return out;
}

// Builds a full-screen owner window with a menu bar of three titles, a popup under each, and a
// submenu under the Tempo entry; every test starts from this tree with the bar shown, the owner
// active and the log empty.
class MenuTest : public dlgtest::PlatformTest {
protected:
    void SetUp() override {
        dlgtest::PlatformTest::SetUp();
        // Nine bitmaps become the popup frame; the frame test expects the colours 80 to 87 from
        // them at the corners and edges.
        for (int i = 0; i < 9; ++i) pieces_[i] = RcLoadBitmap(uint32_t(16400 + i), nullptr);
        UiSetFrameBitmaps(pieces_[0], pieces_[1], pieces_[2], pieces_[3], pieces_[4], pieces_[5], pieces_[6],
                          pieces_[7], pieces_[8]);
        UiSetFont(501);
        // Fields in order x1, x2, y1, y2: the window spans 640 by 480, and the bar is later
        // checked to end at x 639.
        Rect screen = {0, 639, 0, 479};
        // WfMenuBar gives the window a bar, reached as owner_->bar.
        owner_ = WnCreate(nullptr, &screen, OwnerProc, WfMenuBar, 0);
        ASSERT_NE(owner_, nullptr);
        wintest::Names()[owner_] = "owner";
        bar_ = owner_->bar;
        ASSERT_NE(bar_, nullptr);
        // Colour 30 fills the owner so its pixels differ from the menus' own colours.
        GrFillRect(owner_->surface, 0, 0, 640, 480, 30);

        // Titles get ids 100, 200 and 300; a click on a title also sends its id to the owner.
        file_ = Item(bar_, MnItemText, 100, "&File");
        global_ = Item(bar_, MnItemText, 200, "&Global");
        window_ = Item(bar_, MnItemText, 300, "&Window");

        filePopup_ = MnCreate(file_, nullptr, 0);
        save_ = Item(filePopup_, MnItemText, 1, "&Save Game\tF5");
        load_ = Item(filePopup_, MnItemText, 2, "&Load Game\tF2");
        // The separator gets an id and text like any entry, yet keyboard walking skips it and it
        // draws as a line.
        Item(filePopup_, MnItemSeparator, 666, "DEVIDER");
        exit_ = Item(filePopup_, MnItemText, 6, "E&xit Game\tF8");

        globalPopup_ = MnCreate(global_, nullptr, 0);
        audio_ = Item(globalPopup_, MnItemText | MnItemCheckable, 7, "&Audio Settings\tF9");
        Item(globalPopup_, MnItemSeparator, 666, "DEVIDER");
        tempo_ = Item(globalPopup_, MnItemText | MnItemCheckable, 8, "&Tempo");
        misc_ = Item(globalPopup_, MnItemText, 10, "&Misc. Options");
        // Creating a menu on an entry makes that entry an opener with a submenu arrow.
        tempoPopup_ = MnCreate(tempo_, nullptr, 0);
        fast_ = Item(tempoPopup_, MnItemText | MnItemCheckable, 11, "&Demonically Fast");
        slow_ = Item(tempoPopup_, MnItemText | MnItemCheckable, 13, "&Mortal Plodding");

        // The Window menu ends in a separator.
        windowPopup_ = MnCreate(window_, nullptr, 0);
        helpers_ = Item(windowPopup_, MnItemText | MnItemCheckable, 27, "&Helpers\tH");
        Item(windowPopup_, MnItemSeparator, 666, "DEVIDER");
        planet_ = Item(windowPopup_, MnItemText | MnItemCheckable, 24, "&Planetview\tP");
        Item(windowPopup_, MnItemSeparator, 666, "DEVIDER");

        // The bar is shown first, then the owner is shown and activated; the log is cleared last
        // so setup messages do not reach the tests' checks.
        MnOpenPopup(bar_, 1);
        WnShow(owner_, 1);
        WnActivate(owner_);
        Settle();
        Log().clear();
    }

    void TearDown() override {
        // The owner goes first, then the nine frame surfaces loaded in SetUp.
        WnDestroy(owner_);
        for (Surface*& s : pieces_) DiFreeSurface(s);
        dlgtest::PlatformTest::TearDown();
    }

    Window* Item(Window* menu, uint32_t flags, int32_t id, const char* text) {
        // Each entry is named by its label in wintest::Names so failures print the label; a failed
        // creation reports the text.
        Window* item = MnCreateItem(menu, flags, id, text, 501);
        EXPECT_NE(item, nullptr) << text;
        wintest::Names()[item] = text;
        return item;
    }

    static intptr_t OwnerProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
        // Only menu commands are logged; every message still reaches WnDefaultProc.
        if (message == MsgMenuCommand) Log().push_back(Logged{reinterpret_cast<Window*>(window), message, p1, p2});
        return WnDefaultProc(window, message, p1, p2);
    }

    // The input helpers aim at the window's centre and Settle afterwards, so the next check sees
    // the result of the input.
    void MoveTo(Window* w) {
        HlMouseMove(CentreX(w), CentreY(w));
        Settle();
    }
    void Click(Window* w) {
        HlClick(1, CentreX(w), CentreY(w));
        Settle();
    }
    void Press(int vk, int shift = 0) {
        HlPressKey(vk, shift);
        Settle();
    }
    void Type(const char* text) {
        HlType(text);
        Settle();
    }
    static bool Open(Window* popup) { return WnIsVisible(popup); }
    // Reads the entry's flags word and tests the MnItemMarked bit, which the menus set along the
    // path to the hot entry.
    static bool Marked(Window* entry) { return (uint32_t(WnGetWord(entry, MnWordFlags)) & MnItemMarked) != 0; }
    // The menu pixel at an entry's row, x from the menu's left.
    static uint8_t MenuPixel(Window* entry, int x, int y) {
        // The entry has no surface of its own here: its pixels are in its parent menu's surface,
        // at rows offset by the entry's y1, while x is counted from the menu's left edge.
        Surface* s = entry->parent->surface;
        return s->pixels[(entry->rect.y1 + y) * s->pitch + x];
    }

    Window* owner_ = nullptr;
    Window* bar_ = nullptr;
    Window *file_, *global_, *window_;
    Window *filePopup_, *globalPopup_, *tempoPopup_, *windowPopup_;
    Window *save_, *load_, *exit_, *audio_, *tempo_, *misc_, *fast_, *slow_, *helpers_, *planet_;
    Surface* pieces_[9] = {};
};

// ---------------------------------------------------------------- the layout

TEST_F(MenuTest, TheBarSpansTheWindowTopAndThePopupsOpenUnderTheirTitles) {
    // Bar: bottom edge 3 + line height 13 + top edge 3 + 2 = 21 rows.
    EXPECT_EQ(bar_->rect.x1, 0);
    EXPECT_EQ(bar_->rect.x2, 639);
    // 3 + 13 + 3 + 2 gives the 21 rows stated above.
    EXPECT_EQ(bar_->rect.y2 - bar_->rect.y1 + 1, 21);
    // The owner's client area starts just below the bar.
    EXPECT_EQ(owner_->clientRect.y1, bar_->rect.y2 + 1);
    // Titles in a row from inside the frame: "&File" is 4 glyphs, 20 + 20 wide.
    EXPECT_EQ(file_->rect.x1, 3 + 10);
    EXPECT_EQ(file_->rect.x2 - file_->rect.x1 + 1, 4 * 5 + 20);
    // Each title starts 20 pixels past the previous one's right edge.
    EXPECT_EQ(global_->rect.x1, file_->rect.x2 + 1 + 20);
    EXPECT_EQ(file_->rect.y1, 3);

    Click(file_);
    ASSERT_TRUE(Open(filePopup_));
    const Rect popup = dlgtest::ScreenRectOf(filePopup_);
    const Rect title = dlgtest::ScreenRectOf(file_);
    // The popup starts 3 pixels left of the title, the width of its frame, so the entry text
    // starts where the title text does.
    EXPECT_EQ(popup.x1, title.x1 - 3) << "the entries' text lines up with the title's";
    EXPECT_EQ(popup.y1, bar_->rect.y2 + 1);
    // Width: the frame (3 + 3) + the widest entry ("E&xit Game\tF8": ten
    // glyphs, a space and a tab: 50 + 3 + 8 = 61, + 20 + 2 x 10) + 1.
    EXPECT_EQ(popup.x2 - popup.x1 + 1, 3 + 3 + 61 + 20 + 20 + 1);
    // Height: three text entries of 13 + 2 + 2 rows and a separator of 2 + 2.
    EXPECT_EQ(popup.y2 - popup.y1 + 1, 3 + 3 + 3 * 17 + 4 + 1);
    // Entries are inset by the 3-pixel frame on both sides: from x 3 to width minus 4.
    EXPECT_EQ(save_->rect.x1, 3);
    EXPECT_EQ(save_->rect.x2, (popup.x2 - popup.x1) - 3);

    // A submenu opens beside its entry, its first entry level with it.
    MoveTo(global_);
    MoveTo(tempo_);
    ASSERT_TRUE(Open(tempoPopup_));
    const Rect sub = dlgtest::ScreenRectOf(tempoPopup_);
    // The submenu's left edge touches the parent popup's right edge.
    EXPECT_EQ(sub.x1, dlgtest::ScreenRectOf(globalPopup_).x2 + 1);
    EXPECT_EQ(dlgtest::ScreenRectOf(fast_).y1, dlgtest::ScreenRectOf(tempo_).y1);
}

TEST_F(MenuTest, ThePopupIsFramedByTheNinePiecesAndItsEntriesAreDrawnOnTheBackground) {
    Click(file_);
    Surface* s = filePopup_->surface;
    ASSERT_NE(s, nullptr);
    const int w = filePopup_->rect.x2 - filePopup_->rect.x1 + 1, h = filePopup_->rect.y2 - filePopup_->rect.y1 + 1;
    auto at = [s](int x, int y) { return s->pixels[y * s->pitch + x]; };
    // Probes run clockwise from the top-left corner: corner 80, top edge 81, corner 82, right edge
    // 83, corner 84, bottom edge 85, corner 86, left edge 87. Edge probes sit one pixel inside the
    // border, halfway along, so they hit an edge piece, not a corner.
    EXPECT_EQ(at(0, 0), 80);
    EXPECT_EQ(at(w / 2, 1), 81);
    EXPECT_EQ(at(w - 1, 0), 82);
    EXPECT_EQ(at(w - 2, h / 2), 83);
    EXPECT_EQ(at(w - 1, h - 1), 84);
    EXPECT_EQ(at(w / 2, h - 2), 85);
    EXPECT_EQ(at(0, h - 1), 86);
    EXPECT_EQ(at(1, h / 2), 87);
    // Between the labels, the background; the labels in white (the palette
    // entry nearest to white: 244 on the grey ramp).
    const int white = DiNearestColour(255, 255, 255);
    EXPECT_EQ(MenuPixel(load_, 5, 8), dlgtest::kMenuBackground);
    EXPECT_EQ(MenuPixel(load_, load_->rect.x1 + 11, 2), white);
    // The separator: a brighter line one row into its entry, across the inner width.
    Window* separator = load_->next;
    const uint8_t lit = UiHighlightRemap[dlgtest::kMenuBackground];
    ASSERT_NE(lit, dlgtest::kMenuBackground);
    // The line is on row 1 of the separator entry; row 0 stays background.
    for (int x = 3; x <= w - 4; ++x) EXPECT_EQ(MenuPixel(separator, x, 1), lit) << x;
    EXPECT_EQ(MenuPixel(separator, 3, 0), dlgtest::kMenuBackground);
    // What the popup holds is on the screen.
    const Rect screen = dlgtest::ScreenRectOf(filePopup_);
    // HlPixel reads the host screen, so these checks prove the popup's surface was copied there.
    EXPECT_EQ(HlPixel(screen.x1, screen.y1), 80);
    EXPECT_EQ(HlPixel(screen.x1 + separator->rect.x1 + 5, screen.y1 + separator->rect.y1 + 1), lit);
}

TEST_F(MenuTest, TheHighlightRemapBrightensEachColourByAFifth) {
    // Each colour becomes c + c / 5, capped at 244: 20 gives 24, 88 gives 105, 150 gives 180, 200
    // gives 240.
    for (int c : {20, 88, 150, 200}) EXPECT_EQ(UiHighlightRemap[c], c + c / 5 > 244 ? 244 : c + c / 5) << c;
    EXPECT_EQ(UiHighlightRemap[244], 244);
}

// ---------------------------------------------------------------- the mouse

TEST_F(MenuTest, ClickingATitleOpensItsPopupAndClickingAnEntrySendsItsCommand) {
    Click(file_);
    EXPECT_TRUE(Open(filePopup_));
    EXPECT_EQ(MnOpenPopupMenu(), filePopup_);
    // The clicked title becomes the hot entry while its popup is open.
    EXPECT_EQ(MnHotEntry(), file_);
    EXPECT_EQ(Commands(), (std::vector<int>{100})) << "the owner also hears the title, which it ignores";
    Log().clear();
    Click(load_);
    EXPECT_EQ(Commands(), (std::vector<int>{2}));
    ASSERT_EQ(Log().size(), 1u);
    // The command message is sent with the chosen entry as its window argument and p2 of 0.
    EXPECT_EQ(Log()[0].window, load_) << "the entry is the window argument";
    EXPECT_EQ(Log()[0].p2, 0);
    // Choosing ends the menus: popup closed, no hot entry, no open popup, focus back with the
    // owner and no marks left.
    EXPECT_FALSE(Open(filePopup_));
    EXPECT_EQ(MnHotEntry(), nullptr);
    EXPECT_EQ(MnOpenPopupMenu(), nullptr);
    EXPECT_EQ(FocusWindow, owner_) << "the focus is given back";
    EXPECT_FALSE(Marked(load_));
    EXPECT_FALSE(Marked(file_));
}

TEST_F(MenuTest, PressingATitleDraggingOntoAnEntryAndReleasingChoosesIt) {
    HlMouseMove(CentreX(file_), CentreY(file_));
    // Pressing the button on a title opens its popup at once, before any release.
    HlMouseDown(1, CentreX(file_), CentreY(file_));
    Settle();
    ASSERT_TRUE(Open(filePopup_));
    HlMouseMove(CentreX(save_), CentreY(save_) - 3);
    HlMouseMove(CentreX(exit_), CentreY(exit_));
    Settle();
    // Dragging without releasing moves the hot entry; only the hot entry and the title leading to
    // it are marked.
    EXPECT_EQ(MnHotEntry(), exit_);
    EXPECT_TRUE(Marked(exit_));
    EXPECT_TRUE(Marked(file_)) << "the path to the hot entry is marked";
    EXPECT_FALSE(Marked(save_));
    // Releasing over an entry chooses it, just as a click would.
    HlMouseUp(1, CentreX(exit_), CentreY(exit_));
    Settle();
    EXPECT_EQ(Commands(), (std::vector<int>{6}));
    EXPECT_FALSE(Open(filePopup_));
}

TEST_F(MenuTest, ClickingOutsideTheMenusClosesThePopupWithoutACommand) {
    Click(file_);
    ASSERT_TRUE(Open(filePopup_));
    Log().clear();
    // The point 600, 400 lies under no menu.
    HlClick(1, 600, 400);
    Settle();
    EXPECT_FALSE(Open(filePopup_));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(MnOpenPopupMenu(), nullptr);
    EXPECT_FALSE(Marked(file_));
    EXPECT_EQ(FocusWindow, owner_);
    // A release outside after dragging from a title closes the menus too.
    HlMouseMove(CentreX(global_), CentreY(global_));
    HlMouseDown(1, CentreX(global_), CentreY(global_));
    Settle();
    ASSERT_TRUE(Open(globalPopup_));
    HlMouseMove(600, 400);
    HlMouseUp(1, 600, 400);
    Settle();
    EXPECT_FALSE(Open(globalPopup_));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(MnOpenPopupMenu(), nullptr);
}

TEST_F(MenuTest, ClickingAnOpenTitleClosesItsPopupAndSlidingDoesNotReopen) {
    Click(file_);
    ASSERT_TRUE(Open(filePopup_));
    // A second click on the open title closes its popup.
    Click(file_);
    EXPECT_FALSE(Open(filePopup_));
    EXPECT_EQ(MnOpenPopupMenu(), nullptr);
    // After that, hovering over a title marks it but opens nothing.
    MoveTo(global_);
    EXPECT_FALSE(Open(globalPopup_)) << "with no popup open, passing over a title only marks it";
    EXPECT_TRUE(Marked(global_));
}

TEST_F(MenuTest, SlidingAlongTheBarWithAPopupOpenSwitchesMenus) {
    Click(file_);
    // While a popup is open, moving onto another title closes the old popup, opens the new one and
    // moves the mark.
    MoveTo(global_);
    EXPECT_FALSE(Open(filePopup_));
    EXPECT_TRUE(Open(globalPopup_));
    EXPECT_EQ(MnOpenPopupMenu(), globalPopup_);
    EXPECT_FALSE(Marked(file_));
    EXPECT_TRUE(Marked(global_));
    MoveTo(window_);
    EXPECT_TRUE(Open(windowPopup_));
    EXPECT_FALSE(Open(globalPopup_));
}

TEST_F(MenuTest, PassingOverAnEntryWithASubmenuOpensItAndItsEntriesCanBeChosen) {
    Click(global_);
    Log().clear();
    // Hovering over an opener is enough to open its submenu, which becomes the open popup.
    MoveTo(tempo_);
    EXPECT_TRUE(Open(tempoPopup_));
    EXPECT_EQ(MnOpenPopupMenu(), tempoPopup_);
    MoveTo(fast_);
    // The whole path is marked: the submenu entry, its opener and the bar title.
    EXPECT_TRUE(Marked(fast_));
    EXPECT_TRUE(Marked(tempo_));
    EXPECT_TRUE(Marked(global_));
    // Back onto a sibling of the opener: the submenu closes, the popup stays.
    MoveTo(misc_);
    EXPECT_FALSE(Open(tempoPopup_));
    EXPECT_TRUE(Open(globalPopup_));
    EXPECT_EQ(MnOpenPopupMenu(), globalPopup_);
    MoveTo(tempo_);
    MoveTo(slow_);
    // Choosing from the submenu closes both the submenu and its parent popup.
    Click(slow_);
    EXPECT_EQ(Commands(), (std::vector<int>{13}));
    EXPECT_FALSE(Open(tempoPopup_));
    EXPECT_FALSE(Open(globalPopup_));
}

TEST_F(MenuTest, LeavingTheMenusUnmarksTheHotEntryButKeepsItHot) {
    MoveTo(global_);
    EXPECT_TRUE(Marked(global_));
    // The point 300, 300 is in the owner, under no menu.
    HlMouseMove(300, 300);
    Settle();
    EXPECT_FALSE(Marked(global_));
    EXPECT_EQ(MnHotEntry(), global_);
}

// ---------------------------------------------------------------- the keyboard

TEST_F(MenuTest, AltEntersTheBarAndTheArrowsWalkIt) {
    // VkMenu enters the bar with the first title hot and holding the focus, but opens no popup.
    Press(VkMenu);
    EXPECT_EQ(MnHotEntry(), file_);
    EXPECT_EQ(FocusWindow, file_);
    EXPECT_TRUE(Marked(file_));
    EXPECT_FALSE(Open(filePopup_));
    // Down opens the popup on its first entry. Up and down then skip separators and wrap at both
    // ends.
    Press(VkDown);
    EXPECT_TRUE(Open(filePopup_));
    EXPECT_EQ(MnHotEntry(), save_);
    Press(VkDown);
    EXPECT_EQ(MnHotEntry(), load_);
    Press(VkDown);
    EXPECT_EQ(MnHotEntry(), exit_) << "the separator is skipped";
    Press(VkDown);
    EXPECT_EQ(MnHotEntry(), save_) << "past the last entry to the first";
    Press(VkUp);
    EXPECT_EQ(MnHotEntry(), exit_) << "before the first entry to the last";
    // Return chooses the hot entry and ends the menus as a click does.
    Press(VkReturn);
    EXPECT_EQ(Commands(), (std::vector<int>{6}));
    EXPECT_FALSE(Open(filePopup_));
    EXPECT_EQ(MnHotEntry(), nullptr);
    EXPECT_EQ(FocusWindow, owner_);
}

TEST_F(MenuTest, UpFromTheFirstEntryFindsTheLastEntryPastATrailingSeparator) {
    Press(VkMenu);
    // Two Rights go from File to Window; that popup ends in a separator.
    Press(VkRight);
    Press(VkRight);
    EXPECT_EQ(MnHotEntry(), window_);
    Press(VkDown);
    EXPECT_EQ(MnHotEntry(), helpers_);
    // Up from the first entry wraps past the trailing separator to Planetview.
    Press(VkUp);
    EXPECT_EQ(MnHotEntry(), planet_);
    Press(VkDown);
    EXPECT_EQ(MnHotEntry(), helpers_);
}

TEST_F(MenuTest, LeftAndRightMoveBetweenTitlesPopupsAndSubmenus) {
    Press(VkMenu);
    // Without an open popup, Right only moves along the bar.
    Press(VkRight);
    EXPECT_EQ(MnHotEntry(), global_);
    EXPECT_FALSE(Open(globalPopup_)) << "no popup was open";
    // From Global, two Lefts wrap past File to Window.
    Press(VkLeft);
    Press(VkLeft);
    EXPECT_EQ(MnHotEntry(), window_) << "the bar wraps";
    Press(VkRight);
    // Right returns to File and Down opens its popup on Save.
    Press(VkDown);
    EXPECT_EQ(MnHotEntry(), save_);
    // Right on an entry without a submenu: the next title's popup.
    Press(VkRight);
    EXPECT_EQ(MnHotEntry(), audio_);
    EXPECT_TRUE(Open(globalPopup_));
    EXPECT_FALSE(Open(filePopup_));
    // Left in a top-level popup: the previous title's popup.
    Press(VkLeft);
    EXPECT_EQ(MnHotEntry(), save_);
    EXPECT_TRUE(Open(filePopup_));
    EXPECT_FALSE(Open(globalPopup_));
    // Into a submenu and out again.
    Press(VkRight);
    Press(VkDown);
    EXPECT_EQ(MnHotEntry(), tempo_);
    // Right on an opener opens its submenu on its first entry; Left closes the submenu and makes
    // the opener hot again.
    Press(VkRight);
    EXPECT_TRUE(Open(tempoPopup_));
    EXPECT_EQ(MnHotEntry(), fast_);
    Press(VkLeft);
    EXPECT_FALSE(Open(tempoPopup_));
    EXPECT_TRUE(Open(globalPopup_));
    EXPECT_EQ(MnHotEntry(), tempo_);
    // With a popup open, moving along the bar opens the next one.
    Press(VkRight);   // from Tempo (its submenu is closed: it opens again)
    EXPECT_EQ(MnHotEntry(), fast_);
    Press(VkRight);   // Fast has no submenu: the next title's popup
    EXPECT_EQ(MnHotEntry(), helpers_);
    EXPECT_TRUE(Open(windowPopup_));
    EXPECT_FALSE(Open(tempoPopup_));
    EXPECT_FALSE(Open(globalPopup_));
}

TEST_F(MenuTest, UnderlinedLettersOpenPopupsAndSubmenusAndChooseEntries) {
    Press(VkMenu);
    // Letters match the character after '&' without regard to case: "g" opens Global on its first
    // entry and "T" opens the Tempo submenu.
    Type("g");
    EXPECT_TRUE(Open(globalPopup_));
    EXPECT_EQ(MnHotEntry(), audio_);
    Type("T");
    EXPECT_TRUE(Open(tempoPopup_));
    EXPECT_EQ(MnHotEntry(), fast_);
    Type("q");
    EXPECT_EQ(MnHotEntry(), fast_) << "a letter no label underlines does nothing";
    // "m" matches Mortal Plodding, an entry without a submenu, so it is chosen at once and sends
    // 13.
    Type("m");
    EXPECT_EQ(Commands(), (std::vector<int>{13}));
    EXPECT_FALSE(Open(tempoPopup_));
    EXPECT_FALSE(Open(globalPopup_));
    EXPECT_EQ(FocusWindow, owner_);
    // The letter after '&' anywhere in the label: E&xit.
    Press(VkMenu);
    Type("f");
    Type("x");
    EXPECT_EQ(Commands(), (std::vector<int>{13, 6}));
}

TEST_F(MenuTest, EscapeDoesNothingAndAltLeaves) {
    Press(VkMenu);
    Press(VkDown);
    ASSERT_TRUE(Open(filePopup_));
    // Escape leaves the popup open with the same hot entry; only VkMenu leaves the menus.
    Press(VkEscape);
    EXPECT_TRUE(Open(filePopup_));
    EXPECT_EQ(MnHotEntry(), save_);
    Press(VkMenu);
    EXPECT_FALSE(Open(filePopup_));
    EXPECT_EQ(MnHotEntry(), nullptr);
    EXPECT_EQ(FocusWindow, owner_);
    EXPECT_TRUE(Commands().empty());
    // Keys reach the owner again.
    Log().clear();
    // After leaving, keys reach the owner, which keeps the focus.
    Press('A');
    EXPECT_EQ(FocusWindow, owner_);
}

TEST_F(MenuTest, TheShortcutIsDrawnAtTheRightAndNotActedOn) {
    Click(file_);
    // The inner right edge: the popup width minus 1, less the 3-pixel frame.
    const int innerRight = filePopup_->rect.x2 - filePopup_->rect.x1 - 3;
    const int white = DiNearestColour(255, 255, 255);
    // "F5": two glyphs, ending ten pixels before the inner right edge.
    int rightmost = -1;
    for (int x = 0; x <= innerRight; ++x) {
        // Row 3 of the Save entry; the last white pixel is the end of the "F5" text.
        if (MenuPixel(save_, x, 3) == white) rightmost = x;
    }
    EXPECT_EQ(rightmost, innerRight - 10 - 1);
    Log().clear();
    // Menus act on no shortcut key: a key press sends no command.
    Press(VkF12);   // a key the owner handles itself, not the menu
    EXPECT_TRUE(Commands().empty());
}

// ---------------------------------------------------------------- check marks and marking

TEST_F(MenuTest, ACheckedEntryShowsItsCheckLeftOfTheLabelUntilUnchecked) {
    const int white = DiNearestColour(255, 255, 255);
    // Counts white pixels in the kCheckWidth columns that end at the label's pen x; unchecked
    // gives 0, checked more than 20.
    auto checkInk = [&] {
        int ink = 0;
        // The check glyph: 6 wide, ending at the pen x (x1 + 10).
        for (int x = audio_->rect.x1 + 10 - dlgtest::kCheckWidth; x < audio_->rect.x1 + 10; ++x) {
            for (int y = 0; y < audio_->rect.y2 - audio_->rect.y1 + 1; ++y) ink += MenuPixel(audio_, x, y) == white;
        }
        return ink;
    };
    Click(global_);
    EXPECT_EQ(checkInk(), 0);
    EXPECT_EQ(MnIsChecked(audio_), 0);
    MnSetChecked(audio_, 1);
    EXPECT_EQ(MnIsChecked(audio_), 1);
    EXPECT_GT(checkInk(), 20);
    const Rect screen = dlgtest::ScreenRectOf(globalPopup_);
    // HlPixel reads the screen, so the new check mark is already shown without any further input.
    EXPECT_EQ(HlPixel(screen.x1 + audio_->rect.x1 + 10 - 3, screen.y1 + audio_->rect.y1 + 4), white)
        << "the change is shown at once";
    MnSetChecked(audio_, 0);
    EXPECT_EQ(checkInk(), 0);
    // The submenu arrow sits at the inner right edge of an opener.
    const int innerRight = globalPopup_->rect.x2 - globalPopup_->rect.x1 - 3;
    // Tempo has a submenu and shows the arrow; Misc. Options has none and does not.
    EXPECT_EQ(MenuPixel(tempo_, innerRight - dlgtest::kArrowWidth + 1, 4), white);
    EXPECT_NE(MenuPixel(misc_, innerRight - dlgtest::kArrowWidth + 1, 4), white);
    EXPECT_EQ(MnIsChecked(audio_), 0);
    // MnIsChecked returns 0 for a null window and for a menu.
    EXPECT_EQ(MnIsChecked(nullptr), 0);
    EXPECT_EQ(MnIsChecked(globalPopup_), 0) << "a menu is not an entry";
}

TEST_F(MenuTest, TheHotEntryIsBrightenedAcrossTheInnerWidthAndRestoredAfterwards) {
    Click(file_);
    const uint8_t background = dlgtest::kMenuBackground, lit = UiHighlightRemap[background];
    MoveTo(load_);
    // The hot entry is brightened from x 3 to the inner right edge; moving away restores the
    // previous entry's background.
    EXPECT_EQ(MenuPixel(load_, 3, 0), lit);
    EXPECT_EQ(MenuPixel(load_, filePopup_->rect.x2 - filePopup_->rect.x1 - 3, 0), lit);
    EXPECT_EQ(MenuPixel(save_, 3, 0), background);
    MoveTo(save_);
    EXPECT_EQ(MenuPixel(load_, 3, 0), background);
    EXPECT_EQ(MenuPixel(save_, 3, 0), lit);
    // The bar title on the path is brightened in its own rectangle only.
    EXPECT_EQ(bar_->surface->pixels[(file_->rect.y1 + 1) * bar_->surface->pitch + file_->rect.x1], lit);
    EXPECT_EQ(bar_->surface->pixels[(file_->rect.y1 + 1) * bar_->surface->pitch + file_->rect.x1 - 1], background);
}

TEST_F(MenuTest, EntriesAreFoundByCommandIdAnywhereInTheTree) {
    // MnFindItem finds submenu entries and bar titles alike; an unused id gives null.
    EXPECT_EQ(MnFindItem(13), slow_);
    EXPECT_EQ(MnFindItem(100), file_);
    EXPECT_EQ(MnFindItem(9999), nullptr);
    // The bar counts as a menu, an entry as an entry, and the plain owner window as neither.
    EXPECT_EQ(MnIsMenu(bar_), 1);
    EXPECT_EQ(MnIsEntry(bar_), 0);
    EXPECT_EQ(MnIsEntry(save_), 1);
    EXPECT_EQ(MnIsMenu(save_), 0);
    EXPECT_EQ(MnIsEntry(owner_), 0);
}

TEST_F(MenuTest, CloseAllKeepsTheChainOfTheMenuToKeep) {
    Click(global_);
    MoveTo(tempo_);
    ASSERT_TRUE(Open(tempoPopup_));
    // Closing all menus but tempoPopup_ keeps both it and the Global popup it hangs from.
    MnCloseAll(bar_, 0, tempoPopup_);
    EXPECT_TRUE(Open(tempoPopup_));
    EXPECT_TRUE(Open(globalPopup_));
    // With no menu to keep, every popup is hidden but the bar stays shown.
    MnCloseAll(bar_, 0, nullptr);
    EXPECT_FALSE(WnIsShown(tempoPopup_));
    EXPECT_FALSE(WnIsShown(globalPopup_));
    EXPECT_TRUE(WnIsShown(bar_));
    MnOpenPopup(save_, 1);   // nothing for an entry
    EXPECT_FALSE(WnIsShown(filePopup_));
}

// ---------------------------------------------------------------- with the message box

TEST_F(MenuTest, AMessageBoxThatOpensWhileTheMenusHaveTheKeysEndsThem) {
    Press(VkMenu);
    Press(VkDown);
    ASSERT_EQ(MnHotEntry(), save_);
    // The player presses Return once while the box waits, so the box closes on its only button and
    // returns 1.
    dlgtest::Player player;
    player.steps = {[] { HlPressKey(VkReturn); }};
    player.Install();
    EXPECT_EQ(DlgMessageBox(-1, -1, nullptr, "Announcement", "&OK\0", 0), 1);
    // Clears the host's idle hook after the box returns, so later input is not driven by the
    // player.
    HlSetIdleHook(nullptr, nullptr);
    EXPECT_FALSE(Open(filePopup_));
    EXPECT_EQ(MnHotEntry(), nullptr);
    // The box ends the menus and gives the focus back to the owner.
    EXPECT_EQ(FocusWindow, owner_) << "the keys go back to the window that had them before the menus";
    Type("f");
    EXPECT_FALSE(Open(filePopup_)) << "a letter typed afterwards is the owner's";
    EXPECT_TRUE(Commands().empty());
}

// ---------------------------------------------------------------- freed windows

TEST_F(MenuTest, AFreedPopupOrFocusWindowIsForgotten) {
    Click(global_);
    MoveTo(tempo_);
    ASSERT_EQ(MnOpenPopupMenu(), tempoPopup_);
    // The entry and its submenu are freed while the submenu is open; the menus must drop every
    // pointer to them.
    WnDestroy(tempo_);   // the entry and its submenu
    // The fixture's pointers to freed windows are cleared.
    tempo_ = fast_ = slow_ = tempoPopup_ = nullptr;
    EXPECT_EQ(MnHotEntry(), nullptr);
    EXPECT_EQ(MnOpenPopupMenu(), nullptr);
    EXPECT_EQ(MnReleaseTarget(owner_), nullptr);
    // Another window had the focus when the menus were entered; it goes away.
    Window* other = Make("other", nullptr, Rect{0, 99, 300, 399}, 40);
    WnActivate(other);
    // MnActivate enters the bar with File hot while "other" has the focus.
    MnActivate(bar_);
    ASSERT_EQ(MnHotEntry(), file_);
    WnDestroy(other);
    // After "other" is freed, leaving the menus gives the focus to some other window and leaves no
    // hot entry.
    Press(VkMenu);
    EXPECT_EQ(MnHotEntry(), nullptr);
    EXPECT_NE(FocusWindow, other);
}

}  // namespace
