#include "shell/main_loop/shell_reset.h"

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
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_routines.h"
#include "view/view_reset.h"
#include "windows/graphview.h"
#include "windows/macromanager.h"
#include "windows/mapview.h"
#include "windows/planet_disaster.h"
#include "windows/soulview.h"

// Each record named once, for its address and size.
#define RECORD(record) &record, sizeof record, #record

const ShellModuleReset ShellModuleResets[] = {
    {"shell state", ShellStateReset, nullptr, 0, nullptr},
    {"announcements", AnnouncementStateReset, nullptr, 0, nullptr},
    {"frame update", FrameUpdateReset, nullptr, 0, nullptr},
    {"loading screen", LoadingScreenReset, RECORD(Loading)},
    {"balloon", BalloonReset, RECORD(Balloon)},
    {"view", ViewReset, nullptr, 0, nullptr},   // the view's own list
    {"busy cursor", BusyCursorReset, nullptr, 0, nullptr},
    {"game palette", GamePaletteReset, nullptr, 0, nullptr},
    {"about box", AboutBoxReset, RECORD(AboutBox)},
    {"front end", FrontEndReset, RECORD(FrontEnd)},
    {"flic player", FlicPlayerReset, nullptr, 0, nullptr},
    // The windows library's record (its tail is padding a reset leaves).
    {"planet disaster report", PlanetDisasterReset, nullptr, 0, nullptr},
    {"graphview", GraphviewReset, nullptr, 0, nullptr},
    {"mapview", MapviewReset, nullptr, 0, nullptr},
    {"soulview", SoulviewReset, nullptr, 0, nullptr},
    {"macromanager", MacromanagerReset, nullptr, 0, nullptr},
    {"save slots", SaveSlotsReset, RECORD(SaveListInfo)},
    {"save dialog", SaveDialogStateReset, RECORD(SaveDialogNow)},
    {"game audio", GameAudioReset, RECORD(GameAudio)},
};

#undef RECORD

const int ShellModuleResetCount = static_cast<int>(sizeof ShellModuleResets / sizeof ShellModuleResets[0]);

void ResetShell() {
    for (const ShellModuleReset& m : ShellModuleResets) m.reset();
}
