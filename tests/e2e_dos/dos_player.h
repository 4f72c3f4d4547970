// What the DOS end-to-end players (and the DOS pace benchmark) share: the
// DOS game's start on the headless simulated PC, the host window's frame as
// rows of palette indices, and the way through the front end into a new
// game (Escape skips the animations, Enter takes each menu's first choice).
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
#include "tests/drive_path.h"
#include "tests/text_screen_rows.h"

// The game's application as vntrldos plays it (GameApplicationOnDos).
inline const Application* DosGameApplication() { return GameApplicationOnDos(DosSoundServiceEntries()); }

// How a run of DosMain ended: exited is non-zero when it ended through
// HostExit (with status), result is what DosMain returned.
struct DosRun {
    int exited = 0, status = -1, result = -1;
};

// DosMain under the host's exit trap as the PC starts `program` (its path on
// the PC's drives) with `words` after its name: `application` is the
// platform's and `idle(user)` the headless host's idle hook for the run; the
// hook is taken away after it, the application is left to the caller (a run
// stopped part-way still has the platform up).
inline DosRun RunDosProgram(const std::string& program, const Application* application, void (*idle)(void* user),
                            void* user, const std::vector<std::string>& words = {}) {
    // The program's scan writes over its words: they live through the run.
    static std::vector<std::string> kept;
    static std::vector<char*> argv;
    kept.assign(1, program);
    kept.insert(kept.end(), words.begin(), words.end());
    argv.clear();
    for (std::string& w : kept) argv.push_back(w.data());
    argv.push_back(nullptr);
    static DosRun run;
    run = DosRun{};
    AppSetApplication(application);
    HlSetIdleHook(idle, user);
    run.exited = HlRunTrapped([](void*) { run.result = DosMain(int(kept.size()), argv.data()); }, nullptr, &run.status);
    HlSetIdleHook(nullptr, nullptr);
    return run;
}

// The same for a program at a native path, which drive C: names.
inline DosRun RunDosGame(const std::string& program, const Application* application, void (*idle)(void* user),
                         void* user, const std::vector<std::string>& words = {}) {
    return RunDosProgram(DrivePathOf(program), application, idle, user, words);
}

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

