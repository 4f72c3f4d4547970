// The widgets end to end: a small application started by the real platform
// start-up on the headless host, with the generated resource file (fonts 500
// and 501, the scroll-bar skins 16384 to 16390, the dialog button 551). It
// opens a save dialog with a text entry, a button, a list of saved games and
// a help text; the player types a name and presses Enter, clicks the button,
// picks and double-clicks lines, holds the help text's scroll arrow and
// closes the program through the host window.
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/draw/draw.h"
#include "platform/fonts/font.h"
#include "platform/resources/resource.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "tests/e2e/e2e_support.h"
#include "tests/platform/windows/window_test_support.h"

namespace {

// Palette indices for fills and text; kText is also the colour CountColour looks for in the
// player's checks.
const int kPanel = 102, kBackground = 19, kText = 26;
// kSaveId is what DialogProc compares with p1 of MsgButtonClicked; the other ids are handed to the
// widget constructors only.
const int kEntryId = 100, kSaveId = 1, kListId = 200, kListBarId = 201, kViewId = 300;

// Shared by the two window procedures, DialogMain and the player, which reads the entry's text and
// queries the list directly; the test resets App before each run because it is a global.
struct Dialog {
    int running = 0;
    Window* back = nullptr;
    Window* dialog = nullptr;
    Window* entry = nullptr;
    Window* save = nullptr;
    Window* list = nullptr;
    Window* view = nullptr;
    std::string entered;      // the text reported by Enter
    int saves = 0;
    int chosen = -1;          // the line double-clicked
    // The p2 of every MsgLbSelChanged, in arrival order; the test checks that the last one is 3.
    std::vector<intptr_t> selections;
    std::string help;
};
Dialog App;

// Only the application-close message clears running, which ends DialogMain's loop so the windows
// get destroyed and it returns 0.
intptr_t BackProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgAppClose) {
        App.running = 0;
        return 1;
    }
    return WnDefaultProc(window, message, p1, p2);
}

intptr_t DialogProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    switch (message) {
    case MsgTeEnter:
        // Copied at the moment of Enter, so a later MsgTeSetText from a list pick does not change
        // it: it stays "Inferno One".
        App.entered = App.entry->text;
        break;
    case MsgButtonClicked:
        // An empty entry adds nothing. After one save the list holds the three slots plus "Inferno
        // One" at index 3, which is why a double-click on row 3 sets chosen to 3.
        if (p1 == kSaveId && App.entry->text[0]) {
            ++App.saves;
            WnSendMessage(App.list, App.list, MsgLbAddLine, reinterpret_cast<intptr_t>(App.entry->text), App.saves);
        }
        break;
    case MsgLbSelChanged: {
        App.selections.push_back(p2);
        char line[LbLineCapacity];
        // A negative result leaves the entry as it was.
        if (WnSendMessage(App.list, App.list, MsgLbGetText, -1, reinterpret_cast<intptr_t>(line)) >= 0) {
            WnSendMessage(App.entry, App.entry, MsgTeSetText, reinterpret_cast<intptr_t>(line), 0);
        }
        break;
    }
    case MsgLbDoubleClick:
        App.chosen = int(p2);
        break;
    default: break;
    }
    // Every message, handled here or not, still reaches the default procedure.
    return WnDefaultProc(window, message, p1, p2);
}

int DialogMain(int, char**) {
    // A missing font makes DialogMain return -1, which the test sees as run.result.
    if (FtLoadFont(500) != 0 || FtLoadFont(501) != 0) return -1;
    // The skins, as the game hands them over at start-up: one thumb for both.
    Surface* thumb = RcLoadBitmap(16390, nullptr);
    // The same thumb surface serves both the vertical and the horizontal bars.
    WgSetVScrollBitmaps(RcLoadBitmap(16384, nullptr), RcLoadBitmap(16385, nullptr), thumb, RcLoadBitmap(16388, nullptr));
    WgSetHScrollBitmaps(RcLoadBitmap(16386, nullptr), RcLoadBitmap(16387, nullptr), thumb, RcLoadBitmap(16389, nullptr));

    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    App.back = WnCreateTop(&screen, BackProc, 0);
    GrFillRect(App.back->surface, 0, 0, ScreenWidth, ScreenHeight, kBackground);
    // The fields run x1, x2, y1, y2 with inclusive ends: 519 - 120 + 1 = 400 wide and 419 - 60 + 1
    // = 360 high, matching the fill.
    Rect box = {120, 519, 60, 419};
    App.dialog = WnCreateTop(&box, DialogProc, 0);
    GrFillRect(App.dialog->surface, 0, 0, 400, 360, kPanel);
    WnSetTitle(App.dialog, "Save Game", 500, kText, kPanel);

    Rect entry = {20, 219, 30, 47};
    App.entry = TeCreate(App.dialog, &entry, kEntryId, kBackground, kText, kText, kText, kBackground, 500, 0);
    Rect button = {240, 240 + 128 - 1, 28, 28 + 22 - 1};
    App.save = BtCreateBitmap(App.dialog, &button, kSaveId, 4, RcLoadBitmap(551, nullptr));
    BtSetText(App.save, "&Save", 500, 0x1A1A1A00, 1);
    // Six rows of 11 pixels, giving 66 pixels, from y 60 to 125 in the dialog; the player's
    // kRowPitch must match this.
    Rect list = {20, 219, 60, 60 + 6 * 11 - 1};
    App.list = LbCreate(App.dialog, &list, 0, kListId, kListBarId, 500, kBackground, kText);
    for (const char* line : {"Slot 1: Hell Week", "Slot 2: Paradise Lost", "Slot 3: Limbo Dance"}) {
        WnSendMessage(App.list, App.list, MsgLbAddLine, reinterpret_cast<intptr_t>(line), 0);
    }
    // Ten 10-pixel lines are visible, so the 40 help lines allow a top line of at most 40 - 10 =
    // 30, the value the test expects after the held arrow.
    Rect view = {20, 379, 140, 140 + 10 * 10 - 1};
    App.view = TvCreate(App.dialog, &view, 0, kViewId, 500, kBackground, kText, kText, 0);
    for (int i = 1; i <= 40; ++i) App.help += "Help line " + std::to_string(i) + " about saving your Vantrel.\n";
    WnSendMessage(App.view, App.view, MsgTvSetText, reinterpret_cast<intptr_t>(App.help.c_str()), 0);
    WnSendMessage(App.view, App.view, MsgTvRedraw, 0, 0);

    WnShow(App.back, 1);
    WnShow(App.dialog, 1);
    // Both windows are shown first; lowering the full-screen back window keeps it beneath the
    // dialog.
    WnLower(App.back);
    App.running = 1;
    while (App.running) {
        // When PumpMessages reports nothing handled, the loop sleeps 5 ms instead of spinning.
        if (!PumpMessages()) HostSleep(5);
    }
    WnDestroy(App.dialog);
    WnDestroy(App.back);
    return 0;
}

const Application DialogApplication = {DialogMain};

// ---------------------------------------------------------------- the player

struct Seen {
    int idles = 0;
    int phase = 0;
    int waitUntil = 0;
    bool frameMatched = false;
    int labelInk = 0;
    int entryInk = 0;
    std::string entryAfterPick;
    intptr_t selectionAfterPick = -1;
    intptr_t viewTop = -1, viewLines = -1;
    int arrowPressedLook = -1, arrowReleasedLook = -1;
};

// Screen points of the dialog's parts (the dialog sits at (120, 60)).
const int kEntryX = 150, kEntryY = 98;
// Screen x 392 lies 32 pixels into the 128-pixel button; y 99 is the middle of its 22 rows (88 to
// 109).
const int kSaveX = 120 + 240 + 32, kSaveY = 60 + 28 + 11;
// Row 0 starts at screen y 120, so y 125 is inside it; row 1 is hit at 136 and row 3 at 158.
const int kRowX = 160, kRow0Y = 60 + 60 + 5, kRowPitch = 11;
// The view's right edge is at 120 + 379 = 499 and its bottom at 60 + 239 = 299, so (487, 295)
// falls near the lower right corner, where the down arrow sits.
const int kDownArrowX = 120 + 380 - 13, kDownArrowY = 60 + 240 - 5;

// Called on each host idle. Once idles passes 20000 it exits with 99, which the test reports as a
// failure.
void Player(void* user) {
    Seen& seen = *static_cast<Seen*>(user);
    ++seen.idles;
    if (seen.idles > 20000) HostExit(99);
    if (seen.idles < seen.waitUntil) return;
    // Each phase leaves time for its input to pass and for no click to make
    // a double click with the next.
    seen.waitUntil = seen.idles + 200;
    // Each call past the wait runs one phase and then advances; from phase 7 on nothing is done.
    switch (seen.phase++) {
    case 0: {
        const std::vector<uint8_t> frame = wintest::ScreenFrame();
        seen.frameMatched = frame == wintest::OracleFrame(0);
        seen.labelInk = CountColour(frame, Rect{kSaveX - 30, kSaveX + 30, kSaveY - 8, kSaveY + 8}, kText);
        HlClick(1, kEntryX, kEntryY);
        // The trailing newline is the Enter that produces MsgTeEnter.
        HlType("Inferno One\n");
        break;
    }
    case 1:
        // The entry {20, 219, 30, 47} moved by the dialog's (120, 60) gives the screen rectangle
        // counted here.
        seen.entryInk = CountColour(wintest::ScreenFrame(), Rect{140, 339, 90, 107}, kText);
        HlClick(1, kSaveX, kSaveY);
        break;
    case 2:
        HlClick(1, kRowX, kRow0Y + 1 * kRowPitch);
        break;
    case 3:
        seen.entryAfterPick = App.entry->text;
        seen.selectionAfterPick = WnSendMessage(App.list, App.list, MsgLbGetSelection, 0, 0);
        HlClick(1, kRowX, kRow0Y + 3 * kRowPitch);
        // Two clicks within one phase, with no wait between them, form the double click on
        // "Inferno One".
        HlClick(1, kRowX, kRow0Y + 3 * kRowPitch);
        break;
    case 4:
        // Held: the arrow repeats as the clock runs on while the program waits.
        HlMouseMove(kDownArrowX, kDownArrowY);
        HlMouseDown(1, kDownArrowX, kDownArrowY);
        // This overrides the usual 200 idles so the arrow stays held long enough to repeat.
        seen.waitUntil = seen.idles + 1500;
        break;
    case 5:
        seen.arrowPressedLook = HlPixel(kDownArrowX, kDownArrowY);
        HlMouseUp(1, kDownArrowX, kDownArrowY);
        break;
    case 6:
        seen.arrowReleasedLook = HlPixel(kDownArrowX, kDownArrowY);
        seen.viewTop = WnGetWord(App.view, TvWordTop);
        seen.viewLines = WnGetWord(App.view, TvWordLineCount);
        // Reaches BackProc as MsgAppClose, which ends the application loop.
        HlClose();
        break;
    default: break;
    }
}

TEST(WidgetsDialogTest, ThePlayerTypesSavesPicksAndScrollsInADialog) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    App = Dialog{};
    Seen seen;
    const TrappedRun run = RunTrapped(&DialogApplication, Player, &seen);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(PlatformState, 2);

    EXPECT_TRUE(seen.frameMatched) << "the dialog as opened";
    EXPECT_GT(seen.labelInk, 10) << "the button's label in font 500";
    EXPECT_GT(seen.entryInk, 10) << "the typed name in the entry";
    EXPECT_EQ(App.entered, "Inferno One");
    EXPECT_EQ(App.saves, 1);
    EXPECT_EQ(seen.selectionAfterPick, 1);
    EXPECT_EQ(seen.entryAfterPick, "Slot 2: Paradise Lost");
    EXPECT_EQ(App.chosen, 3) << "the saved game, double-clicked";
    ASSERT_FALSE(App.selections.empty());
    EXPECT_EQ(App.selections.back(), 3);
    EXPECT_NE(seen.arrowPressedLook, seen.arrowReleasedLook) << "the arrow looks pressed while held";
    EXPECT_EQ(seen.viewLines, 40);
    EXPECT_EQ(seen.viewTop, 30) << "the help text scrolled to its last page";
    EXPECT_EQ(HlBoxCount(), 0);
}

}  // namespace
