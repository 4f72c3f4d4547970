// The SDL video system, started on first need, and the display it reports:
// the desktop size and modes, at the 8-bit depth the game is written for.
// Real display-mode switches are refused: the game screen is scaled instead.
#include <cstdio>
#include <cstdlib>

#include "host/sdl/sdl_host.h"

namespace {

int videoState = 0;   // 0 not tried, 1 running, -1 failed

}  // namespace

bool SdlVideoReady() {
    if (videoState == 0) {
        // Only the user's close request ends the game, through HostEvClose.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // Termination signals are the host's (HostCatchTermination), never a close request.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");        // nearest neighbour
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");    // a click that activates still counts
        // The window surface is the system's own (shared memory on X), never
        // a texture of a 2D renderer standing in for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            videoState = 1;
            SdlCatchDisplayLoss();
            atexit(SdlQuitUnlessDisplayLost);
            SDL_StartTextInput();
            SdlApplyPointerState();
        } else {
            videoState = -1;
            fprintf(stderr, "vntrl: cannot start the display: %s\n", SDL_GetError());
        }
    }
    return videoState == 1;
}

bool SdlVideoStarted() { return videoState == 1; }

void HostDesktopSize(int* width, int* height) {
    SDL_DisplayMode mode = {};
    if (!SdlVideoReady() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        mode.w = 640;
        mode.h = 480;
    }
    if (width) *width = mode.w;
    if (height) *height = mode.h;
}

int HostDisplayBitsPerPixel() { return 8; }

int HostDisplayPlanes() { return 1; }

int HostListDisplayModes(HostDisplayMode* out, int max) {
    if (!SdlVideoReady()) return 0;
    int count = 0;
    int modes = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < modes && count < max; i++) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        bool seen = false;   // the same size at other refresh rates
        for (int k = 0; k < count && !seen; k++) seen = out[k].width == mode.w && out[k].height == mode.h;
        if (!seen) out[count++] = HostDisplayMode{mode.w, mode.h, 8};
    }
    return count;
}

int HostTestDisplayMode(int width, int height) {
    HostDisplayMode modes[64];
    int count = HostListDisplayModes(modes, 64);
    for (int i = 0; i < count; i++)
        if (modes[i].width == width && modes[i].height == height) return 1;
    return 0;
}

int HostSetDisplayMode(int width, int height) { return width == 0 || height == 0 ? 1 : 0; }
