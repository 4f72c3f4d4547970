#include "shell/main_loop/shell_reset.h"

#include "advisors/advisors_reset.h"
#include "shell/about/about_box.h"
#include "shell/announcements/announcement_state.h"
#include "shell/audio/game_audio.h"
#include "shell/balloon/balloon.h"
#include "shell/flic/flic_player.h"
#include "shell/front_end/front_end.h"
#include "shell/loading/loading_screen.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game_palette.h"
#include "shell/main_loop/game_state.h"
#include "shell/savegame/save_dialog.h"
#include "shell/savegame/save_dialog_state.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_routines.h"
#include "view/map_view.h"
#include "view/view_reset.h"
#include "windows/windows_reset.h"

namespace {

// The game main creates the main window and forgets it when it goes: null
// before and after.
void MainWindowReset() { MainWindow = nullptr; }

}  // namespace

// Each record named once, for its address and size; a row without a reset
// names another record the reset of the row above puts back.
#define RECORD(record) &record, sizeof record, #record

const ShellModuleReset ShellModuleResets[] = {
    {"shell state", ShellStateReset, RECORD(GameRunning)},
    {"shell state", nullptr, RECORD(PendingFileCommand)},
    {"shell state", nullptr, RECORD(ChainedFileCommand)},
    {"shell state", nullptr, RECORD(SaveRequested)},
    {"shell state", nullptr, RECORD(LastTempoCommand)},
    {"shell state", nullptr, RECORD(StartSlot)},
    {"shell state", nullptr, RECORD(StartSlotIsScenario)},
    {"shell state", nullptr, RECORD(GameCursors)},
    {"shell state", nullptr, RECORD(WantedCursor)},
    {"shell state", nullptr, RECORD(GameWindows)},
    {"shell state", nullptr, RECORD(WindowTable)},
    {"shell state", nullptr, RECORD(MenuItems)},
    {"announcements", AnnouncementStateReset, RECORD(AnnouncementActive)},
    {"announcements", nullptr, RECORD(AnnouncementInProgress)},
    {"announcements", nullptr, RECORD(AnnouncementDismissed)},
    {"announcements", nullptr, RECORD(AnnouncementDeadline)},
    {"announcements", nullptr, RECORD(AnnouncementMusic)},
    {"announcements", nullptr, RECORD(AnnouncementSavedProc)},
    {"announcements", nullptr, RECORD(AnnouncementScrollBarsShown)},
    {"announcements", nullptr, RECORD(AnnouncementButtonDown)},
    {"announcements", nullptr, RECORD(AnnouncementPaletteResource)},
    {"announcements", nullptr, RECORD(AnnouncementPalette)},
    {"frame update", FrameUpdateReset, RECORD(GameSpeed)},
    {"frame update", nullptr, RECORD(PendingRetile)},
    {"frame update", nullptr, RECORD(MusicCountdown)},
    {"frame update", nullptr, RECORD(FrameClockState)},
    {"loading screen", LoadingScreenReset, RECORD(Loading)},
    {"balloon", BalloonReset, RECORD(Balloon)},
    {"main window", MainWindowReset, RECORD(MainWindow)},
    {"view", ViewReset, nullptr, 0, nullptr},   // the view's own list
    {"busy cursor", BusyCursorReset, nullptr, 0, nullptr},
    {"game palette", GamePaletteReset, nullptr, 0, nullptr},
    {"about box", AboutBoxReset, RECORD(AboutBox)},
    {"front end", FrontEndReset, RECORD(FrontEnd)},
    {"flic player", FlicPlayerReset, nullptr, 0, nullptr},
    // The windows library's own list (the information windows' records).
    {"windows", WindowsReset, nullptr, 0, nullptr},
    {"save slots", SaveSlotsReset, RECORD(SaveListInfo)},
    {"save slots", nullptr, RECORD(SaveKind)},
    {"save dialog", SaveDialogStateReset, RECORD(SaveDialogNow)},
    {"game audio", GameAudioReset, RECORD(GameAudio)},
    // The advisors library's own list (the talking heads, the ranking).
    {"advisors", AdvisorsReset, nullptr, 0, nullptr},
};

#undef RECORD

const int ShellModuleResetCount = static_cast<int>(sizeof ShellModuleResets / sizeof ShellModuleResets[0]);

// The modules whose records sit in their own files, out of reach of the
// rows above (each with its own reset, or the module's).
const PlatformModuleReset* const ShellRecordLists[] = {
    &GamePaletteStateRecords, &BusyCursorStateRecords, &FlicPaletteStateRecords, &SaveSlotsStateRecords,
    &SaveListStateRecords,    &SaveGameStateRecords,   &StartupStateRecords,     &OpeningStateRecords,
    &AboutBoxStateRecords,    &AudioSettingsStateRecords, &DisasterFlicStateRecords,
};
const int ShellRecordListCount = PLATFORM_MODULE_COUNT(ShellRecordLists);

void ResetShell() {
    for (const ShellModuleReset& m : ShellModuleResets) {
        if (m.reset != nullptr) m.reset();
    }
    for (const PlatformModuleReset* list : ShellRecordLists) {
        for (int i = 0; i < list->count; ++i) list->records[i].reset();
    }
}
