// The platform's sound services: the eighth module of the start-up. The
// platform reaches them through the entries a program installs
// (platform/sound_entries.h); SoundServiceEntries gives the five of them.
#pragma once

#include "platform/sound_entries.h"

int SoIntialize();
int SoShutdown();
int SoPause();
int SoResume();
int SoService();

// {SoIntialize, SoShutdown, SoPause, SoResume, SoService}.
SoundEntries SoundServiceEntries();
