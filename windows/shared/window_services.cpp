#include "windows/shared/window_services.h"

namespace {

void NoTitle(Window*) {}
void NoBalloon(int32_t, int32_t, int32_t, const char*, int, int) {}
int NotChecked(int) { return 0; }
Window* NoWindow() { return nullptr; }
int NoPlay(Window*, uint32_t, int32_t, int32_t) { return 0; }
int NotPlaying() { return 0; }
void NoStop() {}
void NoCursor(uint32_t) {}

constexpr WindowShellServices DefaultServices = {NoTitle, NoBalloon, NotChecked, NoWindow,
                                                 NoPlay,  NotPlaying, NoStop,   NoCursor};

}  // namespace

// Off the windows reset list: the shell's seam, installed before the game
// starts; it stays as installed (WindowServicesReset puts the defaults back).
WindowShellServices WindowServices = DefaultServices;

void WindowServicesReset() { WindowServices = DefaultServices; }
