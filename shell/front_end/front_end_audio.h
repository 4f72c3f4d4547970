// The sounds of the front end as it calls them: music, effects, the
// narration stream on sound slot 1, the music's play count and the sound
// services' service routine. Each entry defaults to the game's audio seams
// (SimAudio, ShellGame.stopSound) or, for the narration stream and the play
// count, to the sound services themselves; silent services answer a play
// count of 0, so nothing waits for music that cannot play. Tests install
// recorders.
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
