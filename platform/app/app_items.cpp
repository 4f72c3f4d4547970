// Items of the application's state that the platform shares with the
// program: the game fills them, the setup leaves them at their defaults.
#include "platform/app/application.h"

int32_t ModalBusy = 0;
