// The game's main function: for now it shows the main window with the arrow
// cursor and pumps until the player leaves, which closing the host window
// asks for through the window manager's application-close message.
#include "shell/game.h"

#include <cstdint>

#include "host/host.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/shell.h"
#include "platform/window.h"

Window* MainWindow = nullptr;

namespace {

const uint32_t ArrowCursor = 125;
const uint32_t IdleSleepMs = 5;   // keeps the processor idle while nothing happens

int32_t Running = 0;

// Closing the host window and the title bar's close button both leave the game.
intptr_t MainWindowProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgAppClose || message == MsgTitleButton) {
        Running = 0;
        return 1;
    }
    return WnDefaultProc(window, message, p1, p2);
}

}  // namespace

int GameMain(int, char**) {
    ModalBusy = 0;
    CursorHandle arrow = CursorLoad(ArrowCursor);
    if (arrow) CursorSet(arrow);
    if (MainWindowHandle) HostShowWindow(MainWindowHandle, HostShowNormal);

    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    MainWindow = WnCreateTop(&screen, MainWindowProc, 0);
    const int result = MainWindow ? 0 : -1;
    if (MainWindow) {
        WnShow(MainWindow, 1);
        Running = 1;
        while (Running) {
            if (!PumpMessages()) HostSleep(IdleSleepMs);
        }
        WnDestroy(MainWindow);
        MainWindow = nullptr;
    }
    if (arrow) {
        CursorSet(0);
        CursorDestroy(arrow);
    }
    return result;
}
