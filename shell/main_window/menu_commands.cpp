// The main window's menu commands. File commands only set what the main loop
// runs at the end of its pass; questions are asked here, with the in-game
// message box.
#include <cstdio>

#include "advisors/tutorial/autopilot.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/palette_effects.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/announcements/announcement_end.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game_palette.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/world/world_scalars.h"
#include "sim/year/scheduler.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"

namespace {

enum { Yes = 1, No = 2, Cancel = 3 };
const char* const YesNoCancel = "&Yes\0&No\0~&Cancel\0";
const char* const YesNo = "&Yes\0~&No\0";

const char* const kBadThingNames[] = {"Birds of Paradise",    "Bats out of Hell",      "My Blue Heaven",
                                      "Hell Freezes Over",    "Heaven Nose",           "Hell in a Handbasket",
                                      "Paradise Pair of Dice", "Disco Inferno"};

void SetPending(uint8_t command, uint8_t chained, int save, int busy) {
    PendingFileCommand = command;
    if (chained != FileNone) ChainedFileCommand = chained;
    if (save) SaveRequested = 1;
    if (busy) SetBusyCursor(1);
}

// Loading a game or a scenario: a modified world may be saved first, the
// load then chained after the save.
void AskSaveBeforeLoading(const char* title, const char* text, uint8_t load) {
    if (!GameModified) {
        SetPending(load, FileNone, 0, 1);
        return;
    }
    switch (AskPlayer(title, text, YesNoCancel)) {
    case Yes: SetPending(FileSaveGame, load, 1, 1); break;
    case No: SetPending(load, FileNone, 0, 1); break;
    default: break;
    }
}

void NewGameCommand() {
    if (GameModified) {
        switch (AskPlayer("Giving up, eh?", "Save Game Before Starting a New One?", YesNoCancel)) {
        case Yes: SetPending(FileSaveGame, FileNewGame, 1, 0); break;
        case No: SetPending(FileNewGame, FileNone, 0, 0); break;
        default: break;
        }
        return;
    }
    const int answer = AskPlayer("A poignant query...", "Do You Really Want To Start a New Game?", YesNo);
    if (answer != 0 && answer != No) SetPending(FileNewGame, FileNone, 0, 0);
}

// A lesson starts on the player's game as it stands: an announcement of it
// still on (its balloon waiting after a click on the map) ends first, so
// that the windows it hid come back before the lesson notes and hides the
// open ones, and the lesson's world is never loaded under it.
void StartLessonCommand(int lesson) {
    EndAnnouncementWithWorld();
    ShellGame.startTutorial(lesson);
}

void ExitCommand() {
    // A lesson running: its world is no game of the player's. The player's
    // game comes back first, so the question below is about it.
    if (Autopilot.AutopilotOn != 0) AutopilotEnable(0);
    if (GameModified) {
        switch (AskPlayer("Hey, Bub!", "Save Game Before Quitting?", YesNoCancel)) {
        case Yes:
            SetPending(FileSaveGame, FileNone, 1, 0);
            GameRunning = 0;
            break;
        case No: GameRunning = 0; break;
        default: break;
        }
        return;
    }
    const int answer = AskPlayer("Quitters never win...", "Do You Really Want To Quit?", YesNo);
    if (answer != 0 && answer != No) GameRunning = 0;
}

// The tempo items: the one chosen checked, the other three not. The panel
// is drawn again for the new tempo: the year's colour, its digits at rest
// or rolling.
void CheckTempo(int id) {
    for (int other = CmdDemonicallyFast; other <= CmdPause; ++other) MnSetChecked(MenuItem(other), other == id);
    StatusPanelDirty = 1;
}

void Tempo(int id) {
    LastTempoCommand = uint32_t(id);
    CheckTempo(id);
    GameSpeed = uint8_t(id - CmdDemonicallyFast + 1);
    PfStartCycle(TempoCycleA);
    PfStartCycle(TempoCycleB);
}

void Pause() {
    CheckTempo(CmdPause);
    GameSpeed = 0;
    PfStopCycle(TempoCycleA);
    PfStopCycle(TempoCycleB);
}

void UnleashBadThing(int id) {
    const int thing = id - CmdFirstBadThing;
    char text[200];
    if (MenuChecked(CmdNoBadThings)) {
        std::snprintf(text, sizeof text,
                      "You can't unleash the %s disaster now, because you have prevented Bad Things from happening "
                      "to you!",
                      kBadThingNames[thing]);
        AskPlayer("Wait a minute!", text, "&Oh Yeah...\0");
        return;
    }
    std::snprintf(text, sizeof text, "Unleash the %s disaster?", kBadThingNames[thing]);
    if (AskPlayer("Are you sure?", text, "&You Bet!\0~Hell &No!\0") == 1) ShellGame.startBadThing(thing);
}

// A window toggled from the menu: its check mark, the window and the
// control-panel button that follows it.
void ToggleWindow(Window* item, GameWindowId id, int button) {
    Window* window = GameWindows[id];
    if (MnIsChecked(item)) {
        MnSetChecked(item, 0);
        if (window != nullptr) WnShow(window, 0);
        SetPanelButton(button, 0);
        return;
    }
    MnSetChecked(item, 1);
    if (window != nullptr) {
        WnRaise(window);
        WnShow(window, 1);
    }
    SetPanelButton(button, 1);
}

void Macromanager(Window* item) {
    if (MnIsChecked(item)) {
        HideIfVisible(GameWindows[GwMacromanager]);
        MnSetChecked(item, 0);
        SetPanelButton(ButtonMacromanager, 0);
        return;
    }
    ShellWindows.macromanagerOpen();
    MnSetChecked(item, 1);
    SetPanelButton(ButtonMacromanager, 1);
}

void Planetview(Window* item) {
    ShellWindows.planetviewToggle();
    const int checked = !MnIsChecked(item);
    MnSetChecked(item, checked);
    SetPanelButton(ButtonPlanetview, checked);
}

void Helpers(Window* item) {
    if (MnIsChecked(item)) {
        HideIfVisible(GameWindows[GwHelpers]);
        MnSetChecked(item, 0);
        ShellWindows.showHelpers(0);
        SetPanelButton(ButtonHelpers, 0);
        return;
    }
    if (DoomRunning()) {
        AskPlayer("No help here...", "Ilvane and Morgrub have left your pathetic Vantrel in search of a new employer.",
                  "&Doh!\0");
        return;
    }
    ShellWindows.showHelpers(1);
    MnSetChecked(item, 1);
    SetPanelButton(ButtonHelpers, 1);
}

void AboutBox(Window* item) {
    Window* about = GameWindows[GwAbout];
    if (MnIsChecked(item)) {
        HideIfVisible(about);
        MnSetChecked(item, 0);
        return;
    }
    if (about != nullptr) {
        if (item != nullptr) WnSetText(about, WnGetTextBuffer(item));
        StyleWindowTitle(about);
        WnRaise(about);
        WnShow(about, 1);
    }
    MnSetChecked(item, 1);
}

void ToggleControlPanel(Window* item) {
    Window* panel = GameWindows[GwControlPanel];
    if (MnIsChecked(item)) {
        CloseChooser();
        if (panel != nullptr) WnShow(panel, 0);
        MnSetChecked(item, 0);
        return;
    }
    if (panel != nullptr) WnShow(panel, 1);
    MnSetChecked(item, 1);
}

void NoBadThings(Window* item) {
    if (MnIsChecked(item)) {
        if (AskPlayer(nullptr, "Are you sure you want to leave your Vantrel vulnerable to Bad Things?", YesNo) == Yes) {
            MnSetChecked(item, 0);
            SetBadThingsOption(true);
        }
        return;
    }
    if (AskPlayer(nullptr, "This will cut your SOUL Rate by 50%.  Are you sure?", YesNo) == Yes) {
        MnSetChecked(item, 1);
        SetBadThingsOption(false);
    }
}

}  // namespace

int AskPlayer(const char* title, const char* text, const char* labels) {
    // The box clears the busy flag when it closes, even inside a caller's
    // own modal state: the caller's value is put back.
    const int32_t busy = ModalBusy;
    const int answer = ShellQuestions.ask(title, text, labels);
    ModalBusy = busy;
    return answer;
}

void RunMenuCommand(Window* item, int id) {
    if (!MnIsEntry(item)) item = MenuItem(id);
    if (id < 51 || id > 54) EraseDragPreview();
    switch (id) {
    case CmdSaveGame: SetPending(FileSaveGame, FileNone, 1, 1); break;
    case CmdLoadGame: AskSaveBeforeLoading("Hey you!", "Save Game Before Loading?", FileLoadGame); break;
    case CmdLoadScenario:
        AskSaveBeforeLoading("We wanna ask you something...", "Save Game Before Loading Scenario?", FileLoadScenario);
        break;
    case CmdDeleteGame: SetPending(FileDeleteGame, FileNone, 0, 1); break;
    case CmdNewGame: NewGameCommand(); break;
    case CmdExitGame: ExitCommand(); break;
    case CmdAudioSettings: ToggleWindow(item, GwAudioSettings, 0); break;
    case CmdDemonicallyFast:
    case CmdHoundsOfHell:
    case CmdMortalPlodding: Tempo(id); break;
    case CmdPause: Pause(); break;
    case CmdMacromanager: Macromanager(item); break;
    case CmdPlanetview: Planetview(item); break;
    case CmdGraphview: ToggleWindow(item, GwGraphview, ButtonGraphview); break;
    case CmdMapview: ToggleWindow(item, GwMapview, ButtonMapview); break;
    case CmdHelpers: Helpers(item); break;
    case CmdVersion: AboutBox(item); break;
    case CmdRemoteControl: ToggleControlPanel(item); break;
    case CmdAutoScroll:
    case CmdTechnologyNews:
    case CmdDisasterNews:
    case CmdBoxTimeout: MnSetChecked(item, !MnIsChecked(item)); break;
    case CmdHideScrollbars:
        if (MnIsChecked(item)) {
            ShowMainScrollBars(1);
            MnSetChecked(item, 0);
        } else {
            ShowMainScrollBars(0);
            MnSetChecked(item, 1);
        }
        break;
    case CmdNoBadThings: NoBadThings(item); break;
    default:
        if (id >= CmdFirstBadThing && id <= CmdLastBadThing) UnleashBadThing(id);
        if (id >= CmdFirstTutorial && id <= CmdLastTutorial) StartLessonCommand(id - 36);
        break;
    }
}
