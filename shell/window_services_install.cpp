// The shell's side of the information windows: the routines they reach
// through their services (title, balloon, check marks, the Planetview; the
// check marks for the simulation too) and
// the planet disaster report's animation, played by the FLIC player from the
// resource file.
#include "shell/window_services_install.h"

#include "platform/application.h"
#include "shell/balloon.h"
#include "shell/flic_player.h"
#include "shell/game_state.h"
#include "shell/shell_routines.h"
#include "sim/seams/seams.h"
#include "windows/window_services.h"

FlicHandle PlanetDisasterFlic = {};

namespace {

Window* Planetview() { return GameWindows[GwPlanetview]; }

// Opens the animation in file mode at (x, y) of the window; when it opens, one
// platform frame, then every frame, then it is closed (a close during the
// play has cleared it already).
int PlayDisasterAnimation(Window* window, uint32_t id, int32_t x, int32_t y) {
    FlicTarget target;
    FlicInitTarget(&target, window);
    if (!FlicOpenEx(&PlanetDisasterFlic, id, FlicFromFile)) return 0;
    PlanetDisasterFlic.x = x;
    PlanetDisasterFlic.y = y;
    PumpMessages();
    if (PlanetDisasterFlic.open) FlicPlay(&PlanetDisasterFlic, &target);
    FlicCloseHandle(&PlanetDisasterFlic);
    return 1;
}

int DisasterAnimationPlaying() { return PlanetDisasterFlic.open; }
void StopDisasterAnimation() { FlicCloseHandle(&PlanetDisasterFlic); }

}  // namespace

void InstallWindowServices() {
    WindowServices.styleTitle = StyleWindowTitle;
    WindowServices.showBalloon = ShowBalloon;
    WindowServices.menuChecked = MenuChecked;
    WindowServices.planetview = Planetview;
    WindowServices.playDisasterAnimation = PlayDisasterAnimation;
    WindowServices.disasterAnimationPlaying = DisasterAnimationPlaying;
    WindowServices.stopDisasterAnimation = StopDisasterAnimation;
    // The simulation reads and sets the same check marks (the technology
    // news, "N&o Bad Things" cleared by a new world).
    SimWindows.menuItemChecked = MenuChecked;
    SimWindows.setMenuItemCheck = SetMenuChecked;
}
