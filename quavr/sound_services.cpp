#include "quavr/sound_services.h"

// Sound starts nothing yet: the engine arrives with the sound issue.
int SoIntialize() { return 0; }
int SoShutdown() { return 0; }
int SoSuspend() { return 0; }
int SoResume() { return 0; }
void SoService() {}
