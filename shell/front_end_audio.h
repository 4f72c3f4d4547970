// The sounds of the front end as it calls them: music, effects, the
// narration stream on sound slot 1, the music's play count and the sound
// services' service routine. Each entry defaults to the game's audio seams
// (SimAudio, ShellGame.stopSound) or, where the game has no such routine yet
// (the streams and the play count), to silence: a stream that never plays
// and music whose play count is 0, so nothing waits for it. The game's audio
// installs the real ones; tests install recorders.
#pragma once

#include <cstdint>

struct FrontEndAudioHooks {
    void (*stopMusic)();
    void (*playMusicTrack)(uint32_t id);
    void (*playSound)(uint32_t id, int mode);
    void (*stopSound)(uint32_t id);
    void (*loadAndLockSound)(uint32_t id);
    void (*unloadSound)(uint32_t id);
    // Streams sound id on a slot with a priority and a buffer count.
    void (*playStream)(uint32_t id, int slot, int priority, int buffers);
    void (*stopStream)(int slot);
    // How often the sound still plays (below 1: it has ended or never started).
    int32_t (*playCount)(uint32_t id);
    void (*service)();
};
extern FrontEndAudioHooks FrontEndAudio;

// Every entry back to its default.
void FrontEndAudioReset();
