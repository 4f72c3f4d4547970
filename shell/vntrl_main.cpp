// The desktop game's entry point.
#include "platform/app/application.h"
#include "shell/main_loop/game.h"

int main() { return PlatformMain(GameApplication()); }
