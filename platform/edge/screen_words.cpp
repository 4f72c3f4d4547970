// The game screen's size and the desktop's, the same words on both edges
// (each display's start sets them; on DOS the desktop is the screen).
#include "platform/display/display.h"
#include "platform/edge/edge_resets.h"

int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;
int32_t DesktopWidth = 0;
int32_t DesktopHeight = 0;

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(ScreenWidth),
    PLATFORM_RECORD(ScreenHeight),
    PLATFORM_RECORD(DesktopWidth),
    PLATFORM_RECORD(DesktopHeight),
};

}  // namespace

const PlatformModuleReset ScreenWordsStateRecords = PLATFORM_MODULE(Records, "screen size");
