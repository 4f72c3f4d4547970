// The menu bar and the commands that are not file commands: the seven
// tables, the tempo with its cycling ranges, the Bad Things and their
// option, the windows toggled with their check marks, the scroll bars, the
// tutorials.
#include "platform/display/palette_effects.h"
#include "sim/world/world_scalars.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

// The fixture adds nothing to ShellTest, so each test begins from that set-up; the checks asserted
// at the end of the first test are the state every other test starts from.
class MenuCommandTest : public ShellTest {};

// Gives "(none)" when no item has the id, so a missing item fails the comparison with a readable
// value instead of reading through a null pointer.
std::string Text(int id) {
    Window* item = MenuItem(id);
    return item != nullptr ? WnGetTextBuffer(item) : "(none)";
}

TEST_F(MenuCommandTest, TheMenuBarHoldsEveryItemWithItsTextAndTheStartChecks) {
    const struct {
        int id;
        const char* text;
    } items[] = {
        {1, "&Save Game\tF5"},       {2, "&Load Game\tF2"},        {3, "Load S&cenario\tF3"},
        {4, "&Delete Game"},         {5, "&New Game\tF10"},        {28, "&Vantrel v1.1     "},
        {6, "E&xit Game\tF8"},       {7, "&Audio Settings\tF9"},   {8, "&Tempo"},
        {9, "&Bad Things"},          {10, "&Misc. Options"},       {11, "&Demonically Fast"},
        {14, "Divine &Intervention"}, {49, "N&o Bad Things"},      {15, "B&irds of Paradise"},
        {22, "Disco In&ferno"},      {31, "&Auto Scroll"},         {35, "&Hide Scrollbars"},
        {27, "&Helpers\tH"},         {23, "&MacroManager\tU"},     {29, "&Remote Control\tZ"},
        {37, "Getting S&tarted"},    {44, "&Ports"},
    };
    // Each text must match exactly, with the tab before an accelerator such as F5 and the trailing
    // spaces of the version item.
    for (const auto& item : items) EXPECT_EQ(Text(item.id), item.text) << item.id;
    // No item exists under these ids, so MenuItem returns null for each.
    for (int id : {45, 46, 47, 48, 50, 59}) EXPECT_EQ(MenuItem(id), nullptr) << id;
    // The four titles on the bar, then the separators (id 666) in the popups.
    std::vector<std::string> titles;
    // Walks the bar's direct children in sibling order; only entries whose command word is 100 or
    // more count as titles, so the expected list is also their order on the bar.
    for (Window* w = MainWindow->bar->firstChild; w != nullptr; w = w->next) {
        if (MnIsEntry(w) && WnGetWord(w, MnWordCommand) >= 100) titles.push_back(WnGetTextBuffer(w));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Global", "&Window", "&Tutorial"}));
    // At start Pause is the checked tempo, which is why Demonically Fast is listed unchecked
    // below.
    for (int id : {CmdRemoteControl, CmdPause, CmdTechnologyNews, CmdDisasterNews, CmdBoxTimeout}) {
        EXPECT_TRUE(MenuChecked(id)) << id;
    }
    for (int id : {CmdAutoScroll, CmdHideScrollbars, CmdNoBadThings, CmdDemonicallyFast}) {
        EXPECT_FALSE(MenuChecked(id)) << id;
    }
}

TEST_F(MenuCommandTest, TheTempoSetsTheSpeedAndTheLinkMarksCycleOnlyWhileRunning) {
    const struct {
        // Expected speeds: Hounds of Hell 2, Demonically Fast 1, Mortal Plodding 3, Pause 0.
        int command, speed, cycling;
    } table[] = {{CmdHoundsOfHell, 2, 1}, {CmdPause, 0, 0}, {CmdDemonicallyFast, 1, 1}, {CmdMortalPlodding, 3, 1},
                 {CmdPause, 0, 0}};
    for (const auto& row : table) {
        Command(row.command);
        EXPECT_EQ(GameSpeed, row.speed) << row.command;
        // Cycle ranges 7 and 8 are enabled exactly when the speed is non-zero.
        EXPECT_EQ(CycleRanges[7].enabled, row.cycling) << row.command;
        EXPECT_EQ(CycleRanges[8].enabled, row.cycling) << row.command;
        // The items from CmdDemonicallyFast to CmdPause behave as one radio group: after each
        // command only that item is checked.
        for (int id = CmdDemonicallyFast; id <= CmdPause; ++id) EXPECT_EQ(MenuChecked(id), id == row.command);
    }
    // Pause does not overwrite LastTempoCommand, so after the final pause it still holds Mortal
    // Plodding, the last tempo that ran.
    EXPECT_EQ(LastTempoCommand, uint32_t(CmdMortalPlodding));
}

TEST_F(MenuCommandTest, ABadThingIsRefusedWhileNoBadThingsIsChecked) {
    MnSetChecked(MenuItem(CmdNoBadThings), 1);
    Rec().answers = {1};
    // With the option checked, command 16 only shows the refusal box with its single label, and
    // nothing reaches badThings.
    Command(16);
    ASSERT_EQ(Rec().questions.size(), 1u);
    EXPECT_EQ(Rec().questions[0],
              "Wait a minute!|You can't unleash the Bats out of Hell disaster now, because you have prevented Bad "
              "Things from happening to you!");
    EXPECT_EQ(Rec().labels[0], "&Oh Yeah...");
    EXPECT_TRUE(Rec().badThings.empty());

    MnSetChecked(MenuItem(CmdNoBadThings), 0);
    // Resetting the recorder makes the next questions and labels start at index 0.
    Rec() = Recorder{};
    // Answers are used in order: 2 declines the first question ("Hell No!"), 1 accepts the second.
    Rec().answers = {2, 1};
    Command(22);   // "Hell No!"
    Command(15);   // "You Bet!"
    ASSERT_EQ(Rec().questions.size(), 2u);
    EXPECT_EQ(Rec().questions[0], "Are you sure?|Unleash the Disco Inferno disaster?");
    EXPECT_EQ(Rec().labels[0], "&You Bet!/~Hell &No!");
    // Only the accepted command reached badThings, which holds one entry, 0.
    EXPECT_EQ(Rec().badThings, std::vector<int>{0});
}

TEST_F(MenuCommandTest, TheNoBadThingsOptionAsksBothWays) {
    BadThingsOption = 1;
    // One answer per toggle: 2 is no, 1 is yes; a no leaves both the check mark and
    // BadThingsOption as they were.
    Rec().answers = {2, 1, 2, 1};
    Command(CmdNoBadThings);   // no: unchanged
    EXPECT_FALSE(MenuChecked(CmdNoBadThings));
    EXPECT_EQ(BadThingsOption, 1u);
    Command(CmdNoBadThings);   // yes
    EXPECT_TRUE(MenuChecked(CmdNoBadThings));
    EXPECT_EQ(BadThingsOption, 0u);
    Command(CmdNoBadThings);   // no: stays checked
    EXPECT_TRUE(MenuChecked(CmdNoBadThings));
    Command(CmdNoBadThings);
    EXPECT_FALSE(MenuChecked(CmdNoBadThings));
    EXPECT_EQ(BadThingsOption, 1u);
    ASSERT_EQ(Rec().questions.size(), 4u);
    // Questions 0 and 1 come from turning the option on, questions 2 and 3 from turning it off.
    EXPECT_EQ(Rec().questions[0], "|This will cut your SOUL Rate by 50%.  Are you sure?");
    EXPECT_EQ(Rec().questions[2], "|Are you sure you want to leave your Vantrel vulnerable to Bad Things?");
}

TEST_F(MenuCommandTest, ToggledWindowsFollowTheirCheckMarks) {
    Rect r = {200, 399, 100, 299};
    Window* graphs = WnCreate(MainWindow, &r, WnDefaultProc, 0, 0);
    Window* about = WnCreate(MainWindow, &r, WnDefaultProc, 0, 0);
    // Registering the windows in GameWindows is what lets the commands find, show and hide them.
    GameWindows[GwGraphview] = graphs;
    GameWindows[GwAbout] = about;
    Command(CmdGraphview);
    EXPECT_TRUE(WnIsVisible(graphs));
    EXPECT_TRUE(MenuChecked(CmdGraphview));
    Command(CmdGraphview);
    EXPECT_FALSE(WnIsVisible(graphs));
    EXPECT_FALSE(MenuChecked(CmdGraphview));
    Command(CmdVersion);   // the About box takes the item's text as its title
    EXPECT_TRUE(WnIsVisible(about));
    EXPECT_STREQ(WnGetTextBuffer(about), "&Vantrel v1.1     ");
    Command(CmdVersion);
    EXPECT_FALSE(WnIsVisible(about));
    // Windows that do not exist yet: the commands are safe and only check.
    Command(CmdMapview);
    EXPECT_TRUE(MenuChecked(CmdMapview));
    Command(CmdAudioSettings);
    EXPECT_TRUE(MenuChecked(CmdAudioSettings));
}

TEST_F(MenuCommandTest, HidingTheScrollBarsWidensTheViewAndShowingThemNarrowsIt) {
    // The client rect with the scroll bars shown is kept so it can be compared after hiding them
    // and after showing them again.
    const Rect narrow = MainWindow->clientRect;
    EXPECT_TRUE(WnIsVisible(MainWindow->verticalScrollBar));
    Command(CmdHideScrollbars);
    EXPECT_TRUE(MenuChecked(CmdHideScrollbars));
    EXPECT_FALSE(WnIsVisible(MainWindow->verticalScrollBar));
    EXPECT_FALSE(WnIsVisible(MainWindow->horizontalScrollBar));
    // Hidden bars give their space to the client rect, which then reaches the window's last column
    // and row.
    EXPECT_EQ(MainWindow->clientRect.x2, WnWidth(MainWindow) - 1);
    EXPECT_EQ(MainWindow->clientRect.y2, WnHeight(MainWindow) - 1);
    EXPECT_EQ(MainWindow->clientRect.y1, narrow.y1);   // below the menu bar still
    Command(CmdHideScrollbars);
    EXPECT_FALSE(MenuChecked(CmdHideScrollbars));
    EXPECT_TRUE(WnIsVisible(MainWindow->verticalScrollBar));
    EXPECT_EQ(MainWindow->clientRect.x2, narrow.x2);
    EXPECT_EQ(MainWindow->clientRect.y2, narrow.y2);
}

TEST_F(MenuCommandTest, OptionsFlipAndTutorialsStartByNumber) {
    for (int id : {CmdAutoScroll, CmdTechnologyNews, CmdDisasterNews, CmdBoxTimeout}) {
        // Comparing against the state before the command makes the check hold whatever each option
        // starts as.
        const int before = MenuChecked(id);
        Command(id);
        EXPECT_EQ(MenuChecked(id), !before) << id;
    }
    // Ids 37 to 44 start tutorials 1 to 8, in that order.
    for (int id = 37; id <= 44; ++id) Command(id);
    EXPECT_EQ(Rec().tutorials, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Help while the doom runs is refused.
    DoomSweeps[0].plane = 1;
    Command(CmdHelpers);
    EXPECT_FALSE(MenuChecked(CmdHelpers));
    ASSERT_FALSE(Rec().questions.empty());
    EXPECT_EQ(Rec().questions.back(),
              "No help here...|Ilvane and Morgrub have left your pathetic Vantrel in search of a new employer.");
    // With the plane cleared, the same command checks the item.
    DoomSweeps[0].plane = 0;
    Command(CmdHelpers);
    EXPECT_TRUE(MenuChecked(CmdHelpers));
}

}  // namespace
