// The shell's side of the information windows that is not elsewhere: the
// Planetview as they reach it and the planet disaster report's animation,
// played by the FLIC player from the resource file.
#include "shell/seams/window_services_routines.h"

#include "platform/app/application.h"
#include "platform/input/mouse.h"
#include "shell/balloon/balloon.h"
#include "shell/flic/flic_player.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/seams/shell_routines.h"
#include "sim/seams/seams.h"
#include "windows/shared/window_services.h"

FlicHandle PlanetDisasterFlic = {};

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

void SetWindowCursor(uint32_t id) {
    const CursorHandle cursor = id == 131 ? GameCursors.planetview : GameCursors.arrow;
    if (cursor != 0) CursorSet(cursor);
}

// The disaster's animation, played from its file (the file and its buffers
// went with the platform a former run shut down).
namespace {
const PlatformStateRecord DisasterFlicRecords[] = {PLATFORM_RECORD(PlanetDisasterFlic)};
}  // namespace
const PlatformModuleReset DisasterFlicStateRecords = PLATFORM_MODULE(DisasterFlicRecords, "disaster animation");
