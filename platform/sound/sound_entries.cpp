#include "platform/sound/sound_entries.h"

// Off the platform's reset list: the program hands its sound entries over
// before the platform starts.
SoundEntries PlatformSound;

namespace {

int Call(ModuleEntry entry) { return entry != nullptr ? entry() : 0; }

}  // namespace

int SysSoundInitialize() { return Call(PlatformSound.initialize); }
int SysSoundShutdown() { return Call(PlatformSound.shutdown); }
int SysSoundPause() { return Call(PlatformSound.pause); }
int SysSoundResume() { return Call(PlatformSound.resume); }
int SysSoundService() { return Call(PlatformSound.service); }
