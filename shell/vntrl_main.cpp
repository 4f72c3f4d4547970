// The desktop game's entry point.
#include "platform/application.h"
#include "shell/game.h"

int main() { return PlatformMain(GameApplication()); }
