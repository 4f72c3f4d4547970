// The desktop game's entry point.
#include "platform/shell.h"
#include "shell/game.h"

int main() {
    static const Application application = {.main = GameMain, .takesCloseRequests = GameTakesCloseRequests};
    return PlatformMain(&application);
}
