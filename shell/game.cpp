// The game's main function: for now it shows the main window with the arrow
// cursor and pumps until the player closes the window.
#include "shell/game.h"

#include <cstdint>

#include "host/host.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/shell.h"

int32_t ModalBusy = 0;

namespace {

const uint32_t ArrowCursor = 125;
const uint32_t IdleSleepMs = 5;   // keeps the processor idle while nothing happens

}  // namespace

int GameMain(int, char**) {
    ModalBusy = 0;
    CursorHandle arrow = CursorLoad(ArrowCursor);
    if (arrow) CursorSet(arrow);
    if (MainWindowHandle) HostShowWindow(MainWindowHandle, HostShowNormal);

    while (!AppCloseRequested) {
        if (!PumpMessages()) HostSleep(IdleSleepMs);
    }

    if (arrow) {
        CursorSet(0);
        CursorDestroy(arrow);
    }
    return 0;
}
