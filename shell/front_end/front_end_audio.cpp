#include "shell/front_end/front_end_audio.h"

#include "quavr/engine/quavr.h"
#include "quavr/sound_services.h"
#include "shell/seams/shell_seams.h"
#include "sim/seams/seams.h"

namespace {

// The game's seams are read at call time, so routines installed after the
// front end's table was set still play.
void StopMusic() { SimAudio.stopMusic(); }
void PlayMusicTrack(uint32_t id) { SimAudio.playMusicTrack(id); }
void PlaySound(uint32_t id, int mode) { SimAudio.playSound(id, mode); }
void StopSound(uint32_t id) { ShellGame.stopSound(id); }
void LoadAndLockSound(uint32_t id) { SimAudio.loadAndLockSound(id); }
void UnloadSound(uint32_t id) { SimAudio.unloadSound(id); }
void PlayStream(uint32_t id, int slot, int priority, int buffers) {
    SoPlayStream(static_cast<int32_t>(id), slot, priority, buffers);
}
void StopStream(int slot) { SoStopStream(slot); }
// Silent sound services (none initialised, "Sound" = none) answer 0: the
// sound has ended.
int32_t PlayCount(uint32_t id) {
    if (id < SoundIdBase || id - SoundIdBase >= SoundSlotCount) return 0;
    return SoGetSoundParam(static_cast<int32_t>(id - SoundIdBase), QvParamPlayCount);
}
void Service() { SoService(); }

constexpr FrontEndAudioHooks DefaultAudio = {StopMusic,   PlayMusicTrack, PlaySound,  StopSound, LoadAndLockSound,
                                             UnloadSound, PlayStream,     StopStream, PlayCount, Service};

}  // namespace

// Off the shell reset list: the front end's sounds, a hook table the game's
// wiring installs and tests fill.
FrontEndAudioHooks FrontEndAudio = DefaultAudio;

void FrontEndAudioReset() { FrontEndAudio = DefaultAudio; }
