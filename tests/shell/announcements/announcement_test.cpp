// Event announcements on the started game: each event's balloon text, music,
// milestone bit and voice order; an already-built special's silence; Esc in
// the middle of the lines; the music that outlives its announcement; game
// windows hidden and restored (collapsed ones collapsed); the deadline on the
// virtual clock; nested announcements; the darkened map and the picture.
#include <string>
#include <vector>

#include "platform/display/palette_effects.h"
#include "platform/resources/resource.h"
#include "shell/announcements/announcement.h"
#include "shell/announcements/announcement_state.h"
#include "shell/balloon/balloon.h"
#include "shell/main_loop/file_commands.h"
#include "shell/savegame/save_game.h"
#include "sim/world/world_scalars.h"
#include "sim/year/new_world.h"
#include "sim/world/zone_catalogue.h"
#include "tests/shell/savegame/save_test_support.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

// What the announcement asked of the game's audio and advisors.
struct Heard {
    // Ids in the order the hooks got them: music tracks started, speech lines started and sounds
    // stopped.
    std::vector<uint32_t> music, lines, stopped;
    int speechStops = 0, advisorsStopped = 0, advisorsAllowed = 0;
    // Pumps each line keeps playing for, and what to do on a pump of a line.
    int pumpsPerLine = 0;
    // Set to pumpsPerLine by each playSpeech; speechPlaying reports 1 for that many polls. With
    // pumpsPerLine 5, polls one to five return 1 and the sixth returns 0. With the default 0,
    // every line reads as finished at once, so all of an event's lines are heard before
    // ShowAnnouncement returns.
    int pumpsLeft = 0;
    // Called on each poll of a playing line with the 1-based number of lines started so far and
    // the 0-based poll index within that line.
    void (*onPump)(int line, int pump) = nullptr;
    int pump = 0;
};
// The hooks set in SetUp capture nothing, so they reach the running test's record through this
// pointer, which points at the fixture's h only from SetUp until after TearDown.
Heard* heard = nullptr;

class AnnouncementTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The pointer is set before any hook is installed, so no hook can see it null while the
        // test runs.
        heard = &h;
        ShellGame.playMusicTrack = [](uint32_t id) { heard->music.push_back(id); };
        ShellGame.stopSound = [](uint32_t id) { heard->stopped.push_back(id); };
        ShellGame.playSpeech = [](uint32_t line) {
            heard->lines.push_back(line);
            // Each new line restarts the countdown and the poll index.
            heard->pumpsLeft = heard->pumpsPerLine;
            heard->pump = 0;
        };
        ShellGame.speechPlaying = [] {
            if (heard->pumpsLeft <= 0) return 0;
            if (heard->onPump != nullptr) heard->onPump(int(heard->lines.size()), heard->pump);
            ++heard->pump;
            return heard->pumpsLeft-- > 0 ? 1 : 0;
        };
        ShellGame.stopSpeech = [] {
            ++heard->speechStops;
            heard->pumpsLeft = 0;
        };
        ShellGame.stopAdvisorSpeech = [] { ++heard->advisorsStopped; };
        ShellGame.allowAdvisorSpeech = [] { ++heard->advisorsAllowed; };
        GameSpeed = 1;
    }
    void TearDown() override {
        // The record stays reachable until after the base teardown, because its shutdown still
        // calls the stop hooks.
        ShellTest::TearDown();   // the shutdown stops the speech too
        heard = nullptr;
    }
    static bool Up() { return AnnouncementActive != 0; }
    static void ClickBalloon() {
        // A left-button release on the balloon is how every test ends an announcement by hand.
        WnSendMessage(Balloon.window, Balloon.window, MsgLButtonUp, 5, 5);
    }
    Heard h;
};

TEST_F(AnnouncementTest, EachEventHasItsTextMusicMilestoneAndLines) {
    struct Case {
        int32_t id;
        const char* text;
        uint32_t music;
        uint32_t milestone;
        std::vector<uint32_t> lines;
    };
    const Case cases[] = {
        {873, "Oops...", 0, 0, {65903, 69133, 69134, 65904}},
        {875, "THE FOUR SURFERS OF THE APOCALYPSO -- BIG TROUBLE", 0, 0,
         {69125, 69126, 69127, 69128, 69129, 69130, 65898, 65899}},
        {877, "Twilight of the Demiurges", 65647, 0, {65900, 65901, 69131, 69132, 65902}},
        {900, "THE VISTA ENHANCEMENT DOOHICKY\n\nClick here to continue...", 65634, 1u << 0, {65905, 65906, 65907}},
        {902, "THE AUDIO IMPROVING EMBOPHONE\n\nClick here to continue...", 65635, 1u << 1, {65911, 65912, 65913}},
        {904, "THE HEAVEN SCENT ATOMIZER\n\nClick here to continue...", 65636, 1u << 2, {65908, 65909, 65910}},
        {906, "THE CREAMY CANDY CASTLE\n\nClick here to continue...", 65637, 1u << 3, {65914, 65915, 65916}},
        {908, "THE FLUFFY COMFORT DISPENSER\n\nClick here to continue...", 65638, 1u << 4,
         {65917, 65918, 65919, 65920}},
        {910, "THE UGLINESS ENGINE\n\nClick here to continue...", 65629, 1u << 5, {69135, 69136, 69137, 69138}},
        {912, "THE CRINKLY CACOPHONY CONTRIVANCE\n\nClick here to continue...", 65630, 1u << 6, {69139, 69140}},
        {914, "THE FLABBERGASTING FLATULENCE OL' FACTORY\n\nClick here to continue...", 65631, 1u << 7,
         {69141, 69142, 69143}},
        {916, "THE WELLSPRING OF UNSAVORINESS\n\nClick here to continue...", 65632, 1u << 8,
         {69144, 69145, 69146, 69147}},
        {918, "THE TACTILE DEGRADATION GIZMO\n\nClick here to continue...", 65633, 1u << 9,
         {69148, 69149, 69150, 69151}},
        {948, "OMNIBOLGES!!!\n\nClick here to continue...", 65628, 1u << 17, {69152, 69153, 69154}},
        {950, "LOVE DOMES!!!\n\nClick here to continue...", 65627, 1u << 16, {65921, 65922, 65923}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        char text[160];
        EXPECT_EQ(AnnouncementBalloonText(c.id, text, sizeof text), 1);
        EXPECT_EQ(std::string(text), c.text);
        // Record and milestone bits start clean for each case, so one event's lines, music, stops
        // and counts never carry into the next.
        h = Heard{};
        MilestoneFlags = 0;
        // Third argument is a time-out in ms on the virtual clock (the nested test reads back
        // HlTime() + 60000); the second is left at 0 throughout.
        ShowAnnouncement(c.id, 0, 120000);
        EXPECT_TRUE(Up());
        EXPECT_EQ(MainWindow->procedure, &AnnouncementMainProc);
        EXPECT_EQ(ModalBusy, 1);
        EXPECT_EQ(h.lines, c.lines);
        EXPECT_EQ(h.music, c.music ? std::vector<uint32_t>{c.music} : std::vector<uint32_t>{});
        EXPECT_EQ(MilestoneFlags, c.milestone);
        EXPECT_EQ(h.advisorsStopped, 1);
        ClickBalloon();
        EXPECT_FALSE(Up());
        EXPECT_EQ(MainWindow->procedure, &MainWindowProc);
        EXPECT_EQ(ModalBusy, 0);
        // The music stops with the announcement, but for the twilight's.
        const bool outlives = c.id == 877;
        EXPECT_EQ(h.stopped, c.music && !outlives ? std::vector<uint32_t>{c.music} : std::vector<uint32_t>{});
        EXPECT_EQ(AnnouncementMusic, 0u);
        EXPECT_EQ(h.advisorsAllowed, 1);
    }
    char text[160];
    // Id 920 has no event text of its own: the call returns 0 and the buffer still gets the bare
    // continue line.
    EXPECT_EQ(AnnouncementBalloonText(920, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), "Click here to continue...");
}

TEST_F(AnnouncementTest, AnAlreadyBuiltSpecialShowsItsPictureInSilence) {
    // Bit 6 of the built mask matches 912, whose milestone bit is 1 << 6 in the table above. The
    // preset bit 2 must come through untouched, showing no milestone is added.
    SpecialBuiltMask = 1u << 6;
    MilestoneFlags = 1u << 2;
    ShowAnnouncement(912, 0, 0);
    EXPECT_TRUE(Up());
    EXPECT_TRUE(WnIsShown(Balloon.window));
    EXPECT_TRUE(h.music.empty());
    EXPECT_TRUE(h.lines.empty());
    EXPECT_EQ(MilestoneFlags, 1u << 2);
    EXPECT_EQ(AnnouncementDeadline, 0u) << "no time-out: none";
    ClickBalloon();
    EXPECT_FALSE(Up());
}

TEST_F(AnnouncementTest, EscapeDuringTheSecondLineSkipsTheThirdAndRestoresTheGame) {
    h.pumpsPerLine = 5;
    h.onPump = [](int line, int pump) {
        if (line == 2 && pump == 1) HlPressKey(27);
    };
    ShowAnnouncement(900, 0, 120000);
    EXPECT_EQ(h.lines, (std::vector<uint32_t>{65905, 65906}));
    EXPECT_FALSE(Up());
    EXPECT_EQ(AnnouncementDismissed, 1u);
    EXPECT_GE(h.speechStops, 1);
    EXPECT_EQ(h.stopped, std::vector<uint32_t>{65634});
    EXPECT_EQ(MainWindow->procedure, &MainWindowProc);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_FALSE(WnIsShown(Balloon.window));
}

TEST_F(AnnouncementTest, HiddenWindowsComeBackAndCollapsedOnesCollapsed) {
    Rect r = {200, 399, 100, 299};
    Window* graphs = WnCreate(MainWindow, &r, WnDefaultProc, 0x800000, 0);
    Window* maps = WnCreate(MainWindow, &r, WnDefaultProc, 0, 0);
    Window* hidden = WnCreate(MainWindow, &r, WnDefaultProc, 0, 0);
    ASSERT_NE(graphs, nullptr);
    WnShow(graphs, 1);
    WnShow(maps, 1);
    // Of the three windows, one is shown and collapsed, one is shown plainly, and one was never
    // shown; each gets its own flag outcome below.
    WnSetMinimised(graphs, 1);
    WindowTable[GwGraphview] = {0, graphs, 0, 0};
    WindowTable[GwMapview] = {0, maps, 0, 0};
    WindowTable[GwMacromanager] = {0, hidden, 0, 0};
    ShowAnnouncement(906, 0, 120000);
    EXPECT_FALSE(WnIsShown(graphs));
    EXPECT_FALSE(WnIsShown(maps));
    EXPECT_EQ(WindowTable[GwGraphview].flags, uint32_t(WtHidden | WtCollapsed));
    EXPECT_EQ(WindowTable[GwMapview].flags, uint32_t(WtHidden));
    EXPECT_EQ(WindowTable[GwMacromanager].flags, 0u) << "a window already hidden is left alone";
    ClickBalloon();
    EXPECT_TRUE(WnIsVisible(graphs));
    EXPECT_TRUE(WnIsMinimised(graphs));
    EXPECT_TRUE(WnIsVisible(maps));
    EXPECT_FALSE(WnIsMinimised(maps));
    EXPECT_FALSE(WnIsShown(hidden));
    EXPECT_EQ(WindowTable[GwGraphview].flags, 0u);
}

TEST_F(AnnouncementTest, TheDeadlineEndsItOnTheVirtualClock) {
    // Deadline 120000 ms: at 119000 it is still short, and the further 1500 takes the clock to
    // 120500, past it. PumpMessages is what checks it.
    ShowAnnouncement(873, 0, 120000);
    ASSERT_TRUE(Up());
    HlAdvance(119000);
    PumpMessages();
    EXPECT_TRUE(Up());
    HlAdvance(1500);
    PumpMessages();
    EXPECT_FALSE(Up());
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_EQ(MainWindow->procedure, &MainWindowProc);
}

TEST_F(AnnouncementTest, ANestedAnnouncementKeepsTheFirstSavedProcedure) {
    ShowAnnouncement(873, 0, 120000);
    // The second call runs while AnnouncementMainProc is the main window's procedure; saving that
    // would leave the window stuck after one click. So the first saved procedure is kept, while
    // music and deadline take the second call's values.
    ShowAnnouncement(950, 0, 60000);
    EXPECT_EQ(AnnouncementSavedProc, &MainWindowProc);
    EXPECT_EQ(AnnouncementMusic, 65627u);
    EXPECT_EQ(AnnouncementDeadline, HlTime() + 60000);
    ClickBalloon();
    EXPECT_FALSE(Up());
    EXPECT_EQ(MainWindow->procedure, &MainWindowProc);
}

TEST_F(AnnouncementTest, TheMapIsDarkenedAndThePictureSitsInTheMiddle) {
    // A pixel of the map outside the picture, before and after.
    const int mx = 30, my = 240;
    // One byte per pixel, rows pitch bytes apart. The expected darkened value is read before the
    // call through the darkening remap table.
    const uint8_t before = MainWindow->surface->pixels[my * MainWindow->surface->pitch + mx];
    const uint8_t remapped = RemapTables[AnnouncementDarkenTable][before];
    ShowAnnouncement(910, 0, 0);
    const Surface* s = MainWindow->surface;
    EXPECT_EQ(s->pixels[my * s->pitch + mx], remapped);
    Surface* picture = RcLoadBMPResource(910, nullptr);
    ASSERT_NE(picture, nullptr);
    // Integer centring: an odd leftover width or height puts the extra pixel on the right or
    // bottom.
    const int x = (ScreenWidth - picture->width) / 2, y = (ScreenHeight - picture->height) / 2;
    for (int j : {0, picture->height / 2, picture->height - 1}) {
        for (int i : {0, picture->width / 3, picture->width - 1}) {
            EXPECT_EQ(s->pixels[(y + j) * s->pitch + x + i], picture->pixels[j * picture->pitch + i]) << i << "," << j;
        }
    }
    // The balloon lies over the picture's top left corner.
    EXPECT_EQ(Balloon.placed.x1, x + 20);
    // The balloon's corner sits 20 across and 10 down from the picture's top left.
    EXPECT_EQ(Balloon.placed.y1, y + 10);
    DiFreeSurface(picture);
    ClickBalloon();
}

TEST_F(AnnouncementTest, RemapWindowSurfaceMapsEveryPixel) {
    Rect r = {0, 9, 0, 4};
    Window* w = WnCreate(MainWindow, &r, WnDefaultProc, 0, 0);
    ASSERT_NE(w, nullptr);
    Surface* s = w->surface;
    for (int y = 0; y < s->height; ++y) {
        // Distinct values 40 + x + y, so each pixel checks a different entry of table 1.
        for (int x = 0; x < s->width; ++x) s->pixels[y * s->pitch + x] = uint8_t(40 + x + y);
    }
    RemapWindowSurface(w, 1);
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) EXPECT_EQ(s->pixels[y * s->pitch + x], RemapTables[1][40 + x + y]);
    }
    // Copied over height × pitch bytes, so row padding is compared too.
    const std::vector<uint8_t> kept(s->pixels, s->pixels + s->height * s->pitch);
    RemapWindowSurface(w, 8);
    // Indices 8 and -1 must leave every byte as it was.
    RemapWindowSurface(w, -1);
    EXPECT_EQ(std::vector<uint8_t>(s->pixels, s->pixels + s->height * s->pitch), kept);
}

TEST_F(AnnouncementTest, AClickOnTheMapGivesTheGameBackWhileTheBalloonStays) {
    ShowAnnouncement(914, 0, 120000);
    // Down then up on the map hands the game back: music stopped, deadline cleared. The
    // announcement stays active until its balloon is clicked.
    WnSendMessage(MainWindow, MainWindow, MsgLButtonDown, 10, 10);
    WnSendMessage(MainWindow, MainWindow, MsgLButtonUp, 10, 10);
    EXPECT_EQ(MainWindow->procedure, &MainWindowProc);
    EXPECT_EQ(AnnouncementDismissed, 1u);
    EXPECT_EQ(AnnouncementMusic, 0u);
    EXPECT_EQ(h.stopped, std::vector<uint32_t>{65631});
    EXPECT_EQ(AnnouncementDeadline, 0u);
    EXPECT_TRUE(Up()) << "the announcement ends with its balloon";
    ClickBalloon();
    EXPECT_FALSE(Up());
}

// An announcement still on once the player has the game back (a click on
// the map) ends with its world: a game loaded, a new game, a lesson's start
// each end it first, its windows back and its balloon gone, as its own
// click would; so does one whose balloon is no longer shown.
TEST_F(AnnouncementTest, AnAnnouncementStillOnEndsWithItsWorld) {
    // Static so that the capture-free lesson hook can write it. Only that hook sets it, and it is
    // reset to false before every replacement.
    static bool upWhenReplaced = true;
    const struct {
        const char* name;
        bool balloonHidden;
        void (*replace)();
    } cases[] = {
        {"a game loaded", false,
         [] {
             const std::vector<uint8_t> image = savetest::GameImage();
             EXPECT_EQ(LoadGameImage(&MainView, image.data(), image.size()), 1);
         }},
        {"a new game", false,
         [] {
             // Exactly one new world must be made by the pending new-game command.
             const int worlds = Rec().newWorlds;
             Rec().answers = {2};
             PendingFileCommand = FileNewGame;
             RunPendingFileCommand();
             EXPECT_EQ(Rec().newWorlds, worlds + 1);
         }},
        {"a lesson", false,
         [] {
             // Records whether the announcement was still active when the lesson began; it must
             // already have ended.
             ShellGame.startTutorial = [](int) { upWhenReplaced = AnnouncementActive != 0; };
             WnSendMessage(MainWindow, MainWindow, MsgMenuCommand, CmdFirstTutorial, 0);
         }},
        {"a game loaded, the balloon no longer shown", true,
         [] {
             const std::vector<uint8_t> image = savetest::GameImage();
             EXPECT_EQ(LoadGameImage(&MainView, image.data(), image.size()), 1);
         }},
    };
    ::NewWorld();   // a world whose image loads
    Rect r = {200, 399, 100, 299};
    Window* maps = WnCreate(MainWindow, &r, WnDefaultProc, 0, 0);
    ASSERT_NE(maps, nullptr);
    WindowTable[GwMapview] = {0, maps, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown again on every pass, because each announcement hides it and the previous pass's
        // end brought it back.
        WnShow(maps, 1);
        ShowAnnouncement(914, 0, 120000);
        WnSendMessage(MainWindow, MainWindow, MsgLButtonDown, 10, 10);
        WnSendMessage(MainWindow, MainWindow, MsgLButtonUp, 10, 10);
        ASSERT_TRUE(Up());
        ASSERT_FALSE(WnIsShown(maps));
        // Hiding the balloon by hand covers the case where the announcement's end cannot depend on
        // the balloon being up.
        if (c.balloonHidden) WnShow(Balloon.window, 0);
        upWhenReplaced = false;
        c.replace();
        EXPECT_FALSE(upWhenReplaced) << "the new world came under the announcement";
        EXPECT_FALSE(Up());
        EXPECT_EQ(AnnouncementInProgress, 0u);
        EXPECT_FALSE(WnIsShown(Balloon.window));
        EXPECT_TRUE(WnIsShown(maps)) << "a window the announcement hid stays hidden";
        EXPECT_EQ(WindowTable[GwMapview].flags, 0u);
        EXPECT_EQ(MainWindow->procedure, &MainWindowProc);
        EXPECT_EQ(AnnouncementSavedProc, nullptr);
    }
}

TEST_F(AnnouncementTest, TheSimulationsAnnouncementsComeHere) {
    // Simulation code raises announcements through this hook, so it must point at the shell's
    // SimShowAnnouncement.
    EXPECT_EQ(SimDialogs.showAnnouncement, &SimShowAnnouncement);
}

}  // namespace
