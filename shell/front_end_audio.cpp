#include "shell/front_end_audio.h"

#include "quavr/sound_services.h"
#include "shell/shell_seams.h"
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
void NoStream(uint32_t, int, int, int) {}
void NoStreamStop(int) {}
int32_t NotPlaying(uint32_t) { return 0; }
void Service() { SoService(); }

constexpr FrontEndAudioHooks DefaultAudio = {StopMusic,   PlayMusicTrack, PlaySound,    StopSound,  LoadAndLockSound,
                                             UnloadSound, NoStream,       NoStreamStop, NotPlaying, Service};

}  // namespace

FrontEndAudioHooks FrontEndAudio = DefaultAudio;

void FrontEndAudioReset() { FrontEndAudio = DefaultAudio; }
