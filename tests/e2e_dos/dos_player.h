// What the DOS end-to-end players share: the host window's frame as rows
// of palette indices, and the way through the front end into a new game
// (Escape skips the animations, Enter takes each menu's first choice).
#pragma once

#include <cstdint>
#include <vector>

#include "host/headless.h"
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
