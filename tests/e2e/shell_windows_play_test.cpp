// The shell's own windows on the real game, headless, as a player meets
// them:
// - the About box opens centred on the screen over the control panel, its
//   title strip and close button in sight, and a click on that button
//   closes it; Audio Settings closes on the press of its close button;
// - a world nobody has touched asks nothing before a load or a new game,
//   one that has run asks to be saved; a save made with an empty name
//   shows as a visible line that can be chosen in the Load, Delete and
//   Save dialogs, and keeps its empty name;
// - a scenario's introduction stands over a control panel that shows the
//   loaded world's figures, not the previous game's.
// Frames are written to shell-windows-pictures/ in the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/menus/menu.h"
#include "platform/widgets/button.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "shell/about/about_box.h"
#include "shell/audio/audio_settings.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/scenario/scenario_state.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

const char* const kPictures = "shell-windows-pictures";

using Step = std::function<bool()>;

void Command(int id) { WnPostEvent(MainWindow, MenuItem(id), MsgMenuCommand, id, 0); }

// Builds a rectangle from 0 to the window's own width and height in its local coordinates, then
// turns it into screen coordinates, so callers get the window's full area on the screen.
Rect ScreenRectOf(Window* w) {
    Rect r = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
    WnToScreenRect(w, &r);
    return r;
}

// Walks the parent chain starting at w itself, so a hit on the ancestor counts as well as a hit on
// any descendant; a null window, as a hit test can return, gives false.
bool Within(Window* w, Window* ancestor) {
    for (; w != nullptr; w = w->parent) {
        if (w == ancestor) return true;
    }
    return false;
}

// Every question the game asks while Play runs, as "title|text", in order; the steps read it to
// see which questions were asked and how many.
std::vector<std::string> Questions;
// Records the question with a missing title as empty, then still shows the real message box, so
// the game gets a normal answer that the script can give by keys.
int NoteQuestion(const char* title, const char* text, const char* labels) {
    Questions.push_back(std::string(title != nullptr ? title : "") + "|" + text);
    return AskWithMessageBox(title, text, labels);
}

// True once nothing is waiting on the player: no dialog, no queued file command, no modal loop and
// no save dialog. The steps use it as the end condition after answering boxes.
bool Quiet() { return !DlgIsOpen() && PendingFileCommand == FileNone && !ModalBusy && SaveDialogWindow() == nullptr; }

// A folder of the test's own for the saves (and the scenarios' CD folder),
// named in a copy of the game's INI, which the game reads from here on.
struct OwnFolders {
    // Path of the temporary folder. It stays empty until Make succeeds, and the destructor removes
    // only a non-empty path.
    std::string root;
    bool Make() {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/vntrl-shell-windows-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return false;
        root = pattern;
        std::filesystem::create_directories(root + "/cd");
        std::filesystem::create_directories(root + "/saves");
        return true;
    }
    // Copies the game's INI into the folder, keeping every line except the save and CD path
    // settings. It appends this folder's own paths for those two, points IniPath at the copy and
    // then resets the save slots. The steps call it only after the game is running.
    void Use() const {
        const std::string copy = root + "/vntrl.ini";
        std::ifstream in(IniPath);
        std::string text;
        for (std::string line; std::getline(in, line);) {
            // rfind(prefix, 0) == 0 is a prefix test, so a line that merely contains "CD Path"
            // further along is kept.
            if (line.rfind("Save games", 0) != 0 && line.rfind("CD Path", 0) != 0) text += line + "\n";
        }
        // The scenario test copies its built scenario into this same cd folder, next to the file
        // named here.
        text += "CD Path = " + root + "/cd/VNTRL.000\n";
        text += "Save games = " + root + "/saves\n";
        std::ofstream(copy) << text;
        // IniPath is a fixed buffer; snprintf cuts a longer path to its size instead of
        // overrunning it.
        std::snprintf(IniPath, sizeof IniPath, "%s", copy.c_str());
        SaveSlotsReset();
    }
    // Runs on every way out of the test, including a failed ASSERT, and removes the whole tree;
    // errors are ignored so cleanup never throws.
    ~OwnFolders() {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
};

// Resets the shell seams before the run and installs the recorder, so nothing an earlier test left
// is in effect. It resets the seams and save slots again afterwards, so the next test starts from
// the defaults.
TrappedRun Play(ScriptedPlayer* player) {
    ShellSeamsReset();
    Questions.clear();
    ShellQuestions.ask = NoteQuestion;
    const TrappedRun run = RunTrapped(GameApplication(), PlayScriptStep, player);
    ShellSeamsReset();
    SaveSlotsReset();
    return run;
}

// ---------------------------------------------------------------- the About box and Audio Settings

struct AboutSeen {
    bool open = false;
    Rect box = {};
    // Starts at -1 so that a box that was never looked at fails the zero check.
    int coveredPoints = -1;          // of the box's top strip and close button, hit elsewhere
    int framePixelsDiffering = -1;   // the top strip on the screen against the box's own pixels
    bool closedByItsButton = false, itemUnchecked = false;
    bool audioOpen = false, audioHiddenOnPress = false, audioItemUnchecked = false;
    int audioButtonPressedAfterRelease = -1;
};
AboutSeen About;

// Null when the box was never made; the button is searched for among the box's children by its id.
Window* AboutCloseButtonWindow() {
    return AboutBox.window != nullptr ? WnFindById(AboutBox.window->firstChild, AboutCloseButton) : nullptr;
}

void LookAtTheAboutBox() {
    Window* box = AboutBox.window;
    About.open = WnIsVisible(box) != 0;
    // When the box is not visible, the other fields keep their reset values, and the test's
    // assertions fail on them.
    if (!About.open) return;
    About.box = ScreenRectOf(box);
    // The top strip, every 4 pixels, and the close button's middle: each
    // point hits the box or one of its buttons.
    int covered = 0;
    // Samples rows y1, y1+4 and y1+8 at every fourth column. A box spanning x1=100 to x2=299 gives
    // 50 columns and 150 points, and each one must hit the box or a window inside it.
    for (int x = About.box.x1; x <= About.box.x2; x += 4) {
        for (int y = About.box.y1; y < About.box.y1 + 12; y += 4) covered += !Within(WnHitTest(x, y), box);
    }
    if (Window* close = AboutCloseButtonWindow()) {
        const Point p = CentreOf(close);
        covered += WnHitTest(p.x, p.y) != close;
    } else {
        // A missing close button counts as one covered point, so the check cannot pass without it.
        ++covered;
    }
    About.coveredPoints = covered;
    // What the screen shows there is the box's own picture.
    const std::vector<uint8_t> frame = ScreenFrame();
    int differing = 0;
    // Compares the top 12 rows on the screen with the box's own surface, which is indexed by its
    // pitch. Points that fall off the screen are skipped, and any difference means something is
    // drawn over the box's top.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x <= About.box.x2 - About.box.x1; ++x) {
            const int sx = About.box.x1 + x, sy = About.box.y1 + y;
            if (sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight) continue;
            differing += frame[size_t(sy) * size_t(ScreenWidth) + size_t(sx)] !=
                         box->surface->pixels[size_t(y) * size_t(box->surface->pitch) + size_t(x)];
        }
    }
    About.framePixelsDiffering = differing;
}

// Opens the About box by its menu command, checks it and clicks its close button. It then opens
// Audio Settings, presses and releases its close button in separate steps, and finally closes the
// desktop and confirms the quit.
std::vector<Step> AboutSteps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] { Command(CmdVersion); }));
    s.push_back(Settle([] {
        LookAtTheAboutBox();
        WriteScreenPicture(kPictures, "about-box");
        if (Window* close = AboutCloseButtonWindow()) {
            const Point p = CentreOf(close);
            HlClick(1, p.x, p.y);
        }
    }, 10));
    s.push_back(Settle([] {
        About.closedByItsButton = !WnIsVisible(AboutBox.window);
        About.itemUnchecked = !MenuChecked(CmdVersion);
        Command(CmdAudioSettings);
    }, 10));
    s.push_back(Settle([] {
        Window* window = AudioSettings.window;
        About.audioOpen = WnIsVisible(window) != 0;
        Window* close = window != nullptr ? WnFindById(window->firstChild, AudioCloseButton) : nullptr;
        if (close == nullptr) return;
        const Point p = CentreOf(close);
        // The pointer is moved onto the button before the press so the press lands on that button;
        // the release comes only in a later step.
        HlMouseMove(p.x, p.y);
        HlMouseDown(1, p.x, p.y);
    }, 10));
    // Only pressed: the window is gone on the press.
    s.push_back(Settle([] {
        About.audioHiddenOnPress = !WnIsVisible(AudioSettings.window);
        About.audioItemUnchecked = !MenuChecked(CmdAudioSettings);
        // The window is hidden but still exists, so its button can be found again for the release
        // at the same point.
        Window* close = WnFindById(AudioSettings.window->firstChild, AudioCloseButton);
        const Point p = CentreOf(close);
        HlMouseUp(1, p.x, p.y);
    }, 4));
    s.push_back(Settle([] {
        About.audioButtonPressedAfterRelease =
            BtGetState(WnFindById(AudioSettings.window->firstChild, AudioCloseButton));
        HlClose();
    }, 4));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(ShellWindowsPlayTest, TheAboutBoxOpensOverThePanelAndAudioSettingsClosesOnThePress) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    RandomSetSeed(2);
    About = {};
    ScriptedPlayer player;
    player.steps = AboutSteps();
    const TrappedRun run = Play(&player);
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;

    ASSERT_TRUE(About.open);
    // With a 640-wide screen, a 400-wide box at x1=120 ends at x2=519, and 120+519 = 639. The
    // vertical check allows one pixel because a box whose height parity differs from the screen's
    // cannot be centred exactly.
    EXPECT_EQ(About.box.x1 + About.box.x2, ScreenWidth - 1) << "centred across the screen";
    EXPECT_LE(std::abs(About.box.y1 + About.box.y2 - (ScreenHeight - 1)), 1) << "and down it";
    EXPECT_EQ(About.coveredPoints, 0) << "the title strip and the close button are in sight";
    EXPECT_EQ(About.framePixelsDiffering, 0) << "nothing stands over the box's top";
    EXPECT_TRUE(About.closedByItsButton);
    EXPECT_TRUE(About.itemUnchecked);
    EXPECT_TRUE(About.audioOpen);
    EXPECT_TRUE(About.audioHiddenOnPress) << "Audio Settings closes on the press of its button";
    EXPECT_TRUE(About.audioItemUnchecked);
    EXPECT_EQ(About.audioButtonPressedAfterRelease, 0) << "the release lets the button up";
}

// ---------------------------------------------------------------- saves without a name, the modified flag

struct ListSeen {
    int lines = -1;
    std::string text;
    int selected = -1;
    int inkColours = 0;   // colours of the line's row on the screen
};
struct SavesSeen {
    // 99 stays in place when a step never records the count, and it fails every equality check.
    size_t questionsAfterFirstLoad = 99, questionsAfterNewGame = 99;
    std::vector<std::string> newGameQuestions;
    bool askedAfterRunning = false;
    ListSeen load, del, save;
    // "?" rather than empty, so that a name field that was never read cannot pass the "stays
    // empty" check.
    std::string nameFieldForLine = "?";
    bool savedToSlot0 = false;
};
SavesSeen Saves;
// Points at the test's own folders for the duration of the run only, so that captureless step
// lambdas can reach them.
OwnFolders* Folders = nullptr;

ListSeen LookAtList() {
    ListSeen l;
    Window* list = SaveDialogListWindow();
    if (list == nullptr) return l;
    l.lines = int(WnSendMessage(list, list, MsgLbGetCount, 0, 0));
    l.selected = int(WnSendMessage(list, list, MsgLbGetSelection, 0, 0));
    char text[256] = {};
    // The buffer is zeroed first, so a list that writes nothing leaves an empty string. Its
    // pointer travels in the message's integer parameter.
    WnSendMessage(list, list, MsgLbGetText, 0, reinterpret_cast<intptr_t>(text));
    l.text = text;
    Rect r = {};
    WnSendMessage(list, list, MsgLbGetLineRect, reinterpret_cast<intptr_t>(&r), 0);
    WnToScreenRect(list, &r);
    const std::vector<uint8_t> frame = ScreenFrame();
    bool seen[256] = {};
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) seen[frame[size_t(y) * size_t(ScreenWidth) + size_t(x)]] = true;
    }
    for (bool b : seen) l.inkColours += b;
    return l;
}

std::vector<Step> SavesSteps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    // The new world counts as modified (making it marks it): F2 asks to save first.
    s.push_back(Settle([] {
        Folders->Use();
        HlPressKey(113);
    }));
    s.push_back(AnswerBoxesUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(Settle([] {
        Saves.questionsAfterFirstLoad = Questions.size();
        HlPressKey(27);
    }));
    // A moment of play, paused again: now it asks.
    s.push_back(AnswerBoxesUntil("", Quiet));
    // Space twice, the second time after a longer settle: the world runs for a while and is then
    // paused, which leaves it modified.
    s.push_back(Settle([] { HlType(" "); }));
    s.push_back(Settle([] { HlType(" "); }, 30));
    s.push_back(Settle([] { HlPressKey(113); }));
    s.push_back(AnswerBoxesUntil("c", [] { return !Questions.empty() && Quiet(); }));
    s.push_back([] {
        // Only the most recent question is checked, because the earlier one from the first load is
        // still in the list.
        Saves.askedAfterRunning = Questions.back() == "Hey you!|Save Game Before Loading?";
        Command(CmdSaveGame);
        return true;
    });
    // Saved at once with an empty name.
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    // Confirms the Save dialog with its name field still empty. The next step then looks for the
    // file of the first slot in the test's saves folder.
    s.push_back(Settle([] { HlPressKey(13); }, 10));
    s.push_back(Settle([] {
        Saves.savedToSlot0 = std::filesystem::exists(Folders->root + "/saves/vgame000.vnf");
        HlPressKey(113);
    }));
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    s.push_back(Settle([] {
        Saves.load = LookAtList();
        WriteScreenPicture(kPictures, "load-unnamed");
        HlPressKey(27);
    }, 10));
    s.push_back(Settle([] { Command(CmdDeleteGame); }));
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    s.push_back(Settle([] {
        Saves.del = LookAtList();
        HlPressKey(27);
    }, 10));
    s.push_back(Settle([] { Command(CmdSaveGame); }));
    s.push_back([] { return SaveDialogWindow() != nullptr; });
    // The save's line chosen in the Save dialog: its name, empty, in the field.
    s.push_back(Settle([] {
        Window* list = SaveDialogListWindow();
        Rect r = {};
        WnSendMessage(list, list, MsgLbGetLineRect, reinterpret_cast<intptr_t>(&r), 0);
        WnToScreenRect(list, &r);
        HlClick(1, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    }, 10));
    s.push_back(Settle([] {
        Saves.save = LookAtList();
        Saves.nameFieldForLine = WnGetTextBuffer(SaveDialogEntryWindow());
        HlPressKey(27);
    }, 4));
    // A new game after the save: the plain question; its new world asks to be saved before a load.
    s.push_back(AnswerBoxesUntil("", Quiet));
    s.push_back(Settle([] {
        // Clearing first means the next capture holds only the new game's questions, and the later
        // count starts from them: two from the new game plus the one asked before the load gives
        // 3.
        Questions.clear();
        Command(CmdNewGame);
    }));
    s.push_back(AnswerBoxesUntil("ye", [] { return Questions.size() >= 2 && Quiet(); }));
    s.push_back(Settle([] {
        Saves.newGameQuestions = Questions;
        HlPressKey(113);
    }, 10));
    s.push_back(AnswerBoxesUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(Settle([] {
        Saves.questionsAfterNewGame = Questions.size();
        HlPressKey(27);
    }));
    s.push_back(AnswerBoxesUntil("", Quiet));
    s.push_back(Settle([] { HlClose(); }));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(ShellWindowsPlayTest, ANewWorldAsksToBeSavedAndASaveWithoutANameShowsAndCanBeChosen) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    OwnFolders folders;
    ASSERT_TRUE(folders.Make());
    Folders = &folders;
    RandomSetSeed(4);
    Saves = {};
    ScriptedPlayer player;
    player.steps = SavesSteps();
    const TrappedRun run = Play(&player);
    Folders = nullptr;
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;

    EXPECT_EQ(Saves.questionsAfterFirstLoad, 1u) << "a new world is modified: F2 asks to save it first";
    EXPECT_TRUE(Saves.askedAfterRunning) << "a world that ran asks to be saved before a load";
    EXPECT_TRUE(Saves.savedToSlot0);
    const ListSeen* lists[] = {&Saves.load, &Saves.del, &Saves.save};
    const char* names[] = {"Load", "Delete", "Save"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_GE(lists[i]->lines, 1);
        EXPECT_EQ(lists[i]->selected, 0) << "the line can be chosen";
        EXPECT_FALSE(lists[i]->text.empty()) << "the line shows something";
        EXPECT_GE(lists[i]->inkColours, 2) << "and it is seen on the screen";
    }
    EXPECT_EQ(Saves.nameFieldForLine, "") << "the name stays empty";
    EXPECT_EQ(Saves.newGameQuestions,
              (std::vector<std::string>{"A poignant query...|Do You Really Want To Start a New Game?",
                                        "One small bit of business...|What Difficulty Level Would You Like?"}));
    EXPECT_EQ(Saves.questionsAfterNewGame, 3u) << "the new game's world is modified too: F2 asks to save it";
}

// ---------------------------------------------------------------- the scenario's introduction

struct IntroSeen {
    bool open = false;
    std::vector<uint8_t> before, during, after;
    Rect box = {};
};
IntroSeen Intro;

// The control panel's pixels on the screen, but for those under `cover`.
std::vector<uint8_t> PanelOnScreen(const Rect& cover) {
    const std::vector<uint8_t> frame = ScreenFrame();
    Window* panel = GameWindows[GwControlPanel];
    std::vector<uint8_t> out;
    if (panel == nullptr || frame.empty()) return out;
    const Rect r = ScreenRectOf(panel);
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            const bool covered = x >= cover.x1 && x <= cover.x2 && y >= cover.y1 && y <= cover.y2;
            out.push_back(covered ? 0 : frame[size_t(y) * size_t(ScreenWidth) + size_t(x)]);
        }
    }
    return out;
}

// Switches to the test's folders, asks for a scenario load, declines to save and confirms the
// chosen scenario. It captures the panel while the introduction is up and again after it is closed
// and the game is quiet.
std::vector<Step> IntroSteps() {
    std::vector<Step> s;
    s.push_back([] { return GameRunning != 0; });
    s.push_back(Settle([] {
        Folders->Use();
        Command(CmdLoadScenario);
    }));
    s.push_back(AnswerBoxesUntil("n", [] { return SaveDialogWindow() != nullptr; }));
    s.push_back(Settle([] { HlPressKey(13); }, 10));
    s.push_back([] { return DlgIsOpen() && WnIsVisible(DlgPanel()); });
    s.push_back(Settle([] {
        Intro.open = true;
        Intro.box = ScreenRectOf(DlgPanel());
        Intro.during = PanelOnScreen(Intro.box);
        WriteScreenPicture(kPictures, "scenario-introduction");
        HlPressKey(13);
    }, 10));
    s.push_back(AnswerBoxesUntil("", Quiet));
    s.push_back(Settle([] {
        Intro.after = PanelOnScreen(Intro.box);
        HlClose();
    }, 20));
    s.push_back([] { return ConfirmQuit(); });
    return s;
}

TEST(ShellWindowsPlayTest, TheScenarioIntroductionStandsOverTheLoadedWorldsFigures) {
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    OwnFolders folders;
    ASSERT_TRUE(folders.Make());
    std::error_code error;
    // Puts the built scenario into the cd folder that the copied INI names. The error_code form
    // turns a missing file into the assertion below instead of an exception.
    std::filesystem::copy_file(GeneratedBin() + "/vscen001.vsc", folders.root + "/cd/vscen001.vsc", error);
    ASSERT_FALSE(error) << "no built scenario";
    Folders = &folders;
    RandomSetSeed(6);
    Intro = {};
    ScriptedPlayer player;
    player.steps = IntroSteps();
    const TrappedRun run = Play(&player);
    Folders = nullptr;
    EXPECT_EQ(run.exited, 0) << "ended through HostExit with " << run.status;
    EXPECT_EQ(player.next, player.steps.size()) << "the script stopped at step " << player.next;
    ASSERT_TRUE(Intro.open);
    ASSERT_FALSE(Intro.after.empty());
    // Comparing index by index needs equal sizes, which holds only when the panel kept the same
    // rectangle in both captures.
    ASSERT_EQ(Intro.during.size(), Intro.after.size());
    int differing = 0;
    // Each pixel outside the box that changed after the introduction closed means the panel had
    // been showing other figures while it was up.
    for (size_t i = 0; i < Intro.after.size(); ++i) differing += Intro.during[i] != Intro.after[i];
    EXPECT_EQ(differing, 0) << "the panel showed other figures while the introduction was up";
}

}  // namespace
