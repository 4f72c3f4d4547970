#include "shell/main_loop/file_commands.h"

#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "shell/announcements/announcement_end.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"
#include "sim/world/realm.h"
#include "sim/year/passes.h"
#include "sim/year/scheduler.h"
#include "shell/main_loop/scenario_intro.h"
#include "shell/savegame/save_dialog.h"

namespace {

void HideDisasterWindow() {
    if (Window* disaster = GameWindows[GwDisaster]) WnShow(disaster, 0);
}

// What every command with a dialog does first: the speech stops, the game
// is busy, the busy cursor the menu showed goes, the chooser closes.
void PrepareDialog(uint8_t command) {
    ShellGame.stopSpeech();
    ModalBusy = 1;
    SetBusyCursor(0);
    CloseChooser();
    if (command == FileLoadGame || command == FileLoadScenario) HideDisasterWindow();
}

}  // namespace

void NewGame() {
    // The old world's announcement ends with it, before the new game's
    // question.
    EndAnnouncementWithWorld();
    ModalBusy = 1;
    GameSpeed = 0;
    PendingFileCommand = FileNone;
    HideDisasterWindow();
    const int answer = AskPlayer("One small bit of business...", "What Difficulty Level Would You Like?",
                                 "~&Easy\0&Medium\0&Hard\0");
    // No box at all leaves the game Easy, the answer Escape gives.
    ChooseDifficulty(answer);
    ShellGame.stopSpeech();
    SimAudio.stopMusic();
    CloseAllViews();
    SimWorld.newWorld();
    ModalBusy = 0;   // the new world is in place (making it clears the flag too)
    SendMenuCommand(CmdPause);
}

void RunPendingFileCommand() {
    const uint8_t command = PendingFileCommand;
    // Never in the middle of a simulation step: a load or a new world must
    // not replace the world a disaster is working on.
    if (command == FileNone || SimStepRunning()) return;
    if (command != FileNewGame) PrepareDialog(command);
    switch (command) {
    case FileSaveGame:
        // A save that did not happen keeps the game going (Exit asked for
        // it) and goes on to nothing.
        if (!SaveGameDialogOpen()) {
            GameRunning = 1;
            ChainedFileCommand = FileNone;
        }
        break;
    case FileLoadGame:
        if (LoadGameDialogOpen(SaveKindGame)) ShellWindows.refreshGraphview();
        else ChainedFileCommand = FileNone;
        break;
    case FileDeleteGame:
        if (!DeleteGameDialogOpen()) ChainedFileCommand = FileNone;
        break;
    case FileNewGame: NewGame(); break;
    case FileLoadScenario:
        if (LoadGameDialogOpen(SaveKindScenario)) {
            ShellWindows.refreshGraphview();
            ShowScenarioIntroBox();
        } else {
            ChainedFileCommand = FileNone;
        }
        break;
    default: ModalBusy = 0; break;
    }
    PendingFileCommand = FileNone;
}

void TakeChainedFileCommand() {
    if (ChainedFileCommand == FileNone) return;
    PendingFileCommand = ChainedFileCommand;
    ChainedFileCommand = FileNone;
}
