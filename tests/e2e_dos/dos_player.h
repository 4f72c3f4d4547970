// What the DOS end-to-end players share: the host window's frame as rows
// of palette indices, the way through the front end into a new game
// (Escape skips the animations, Enter takes each menu's first choice), and
// the built game's run with one word after its path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/system.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "shell/front_end/front_end.h"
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

// A native absolute path as the PC names it ("/a/b" is "C:\\a\\b": C: is the
// host's root unless a test maps it).
inline std::string DosDrivePath(const std::string& native) {
    std::string path = "C:";
    for (char c : native) path += c == '/' ? '\\' : c;
    return path;
}

// Runs the DOS game (DosMain of the application set) as `program` with one
// word after it (an INI file or a game to open), `idle` as the headless
// host's idle hook, under the host's exit trap; the application is unset
// after. 1 when it ended through the exit, its status in *status; else 0.
inline int RunDosGame(const std::string& program, const std::string& word, void (*idle)(void*), int* status) {
    // The program's scan writes over its words (the extension in capitals).
    static std::string path, argument;
    static char* argv[] = {nullptr, nullptr, nullptr};
    path = program;
    argument = word;
    argv[0] = path.data();
    argv[1] = argument.data();
    HlSetIdleHook(idle, nullptr);
    *status = -1;
    const int exited = HlRunTrapped([](void*) { DosMain(2, argv); }, nullptr, status);
    HlSetIdleHook(nullptr, nullptr);
    AppSetApplication(nullptr);
    return exited;
}
