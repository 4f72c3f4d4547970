// What the DOS end-to-end players share: the host window's frame as rows
// of palette indices, and the way through the front end into a new game
// (Escape skips the animations, Enter takes each menu's first choice).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/system.h"
#include "dospc/pc.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "quavr/dos/dos_sound_services.h"
#include "shell/front_end/front_end.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"

inline std::vector<uint8_t> DosFrame(int* width, int* height) {
    int pitch = 0;
    const uint8_t* pixels = HlFrame(width, height, &pitch);
    std::vector<uint8_t> out;
    if (!pixels) return out;
    for (int y = 0; y < *height; y++) out.insert(out.end(), pixels + y * pitch, pixels + y * pitch + *width);
    return out;
}

// One idle's step towards a new game; true once the game runs.
inline bool DosPassFrontEnd(int idles, uint8_t* enteredMode) {
    if (GameRunning && !FrontEndRunning()) return true;
    if (FrontEndRunning() && !DlgIsOpen()) {
        if (FrontEnd.menuMode == MenuModeNone) {
            if (FrontEnd.state != FrontEndSkipAll && idles % 20 == 0) HlPressKey(27);
        } else if (FrontEnd.waiting && *enteredMode != FrontEnd.menuMode) {
            *enteredMode = FrontEnd.menuMode;
            HlPressKey(13);
        }
    }
    return false;
}

// The built game (vntrldos in the build's program folder, its INI file and
// QUAVR.EXE beside it) run through DosMain with `idle` as the player, under
// the host's exit trap: DosMain's result, or the exit and its status.
struct DosGameRun {
    int exited = 0, status = -1, result = -1;
};
inline DosGameRun RunBuiltDosGame(const std::string& bin, void (*idle)(void*), void* user = nullptr) {
    static Application game;
    game = *GameApplication();
    game.sound = DosSoundServiceEntries();   // the engine from QUAVR.EXE, as vntrldos plays
    AppSetApplication(&game);
    HlSetIdleHook(idle, user);
    static std::string program;
    program = "C:";
    for (char c : bin + "/vntrldos") program += c == '/' ? '\\' : c;
    static char* argv[] = {nullptr, nullptr};
    argv[0] = program.data();
    static DosGameRun run;
    run = DosGameRun{};
    run.exited = HlRunTrapped([](void*) { run.result = DosMain(1, argv); }, nullptr, &run.status);
    HlSetIdleHook(nullptr, nullptr);
    AppSetApplication(nullptr);
    return run;
}
