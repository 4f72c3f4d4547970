// The game's audio: every part of the game plays its sounds through these
// routines. They keep to the game's sound-id rule (0x10000 .. 99999; the
// platform sound slot is id - 0x10000), keep the two slots of streamed
// sounds, respect the music and effects switches of the Audio Settings
// window, and choose the background music by the state of the world.
#pragma once

#include <cstdint>

#include "platform/windows/window_drag.h"

enum : uint32_t { GameSoundFirst = 0x10000, GameSoundLast = 99999 };
enum : int32_t {
    MusicGapTicks = 240,   // the pause after a track, in 125 ms ticks
    PlayModeStream = 4,
};

struct GameAudioState {
    uint32_t streamSlots[2] = {0, 0};   // ids being streamed; 0 = free
    int32_t musicOn = 1;
    int32_t effectsOn = 1;
    uint32_t currentTrack = 0;
    uint32_t previousTrack = 0;
    int32_t gap = MusicGapTicks;
    // The Audio Settings window.
    WnBodyDrag drag;
    // Group volumes kept while a switch holds the group at 0: master,
    // music, voice, effects.
    int32_t rememberedMaster = 127;
    int32_t rememberedMusic = 127;
    int32_t rememberedVoice = 127;
    int32_t rememberedEffects = 127;
};
extern GameAudioState GameAudio;
void GameAudioReset();

// The slot when it started the sound, else 0. Mode 4 streams (music), any
// other mode plays an effect with the mode as its priority.
int32_t PlaySound(uint32_t id, int32_t mode);
void StopSound(uint32_t id);
void LoadSound(uint32_t id);
void LoadAndLockSound(uint32_t id);
void UnloadSound(uint32_t id);
void PlayMusicTrack(uint32_t id);
void StopMusic();
void FadeOutMusic(int32_t ticks);
// The track for the world's state: the doom, then the Bad Things by
// priority, else a background track other than `previous`. Started only
// while music is on and the player (not the autopilot) drives the input.
uint32_t ChooseMusicTrack(uint32_t previous);
// The music scheduler, from the game tick: the new countdown.
int32_t MusicPoll(int32_t countdown);
void MusicOn();
void MusicOff();
void EffectsOn();
void EffectsOff();
// Stops the stream of the speech slot (199).
void StopSpeech();
// A voice line streamed on the speech slot 199 through the voice buffer at
// the highest priority (the line before it stopped), and whether it still
// plays.
enum : int32_t { SpeechPriority = 127, SpeechBuffer = 2 };
void PlaySpeech(uint32_t line);
int SpeechPlaying();

// PlaySound and FadeOutMusic in the shapes of the simulation's sound seam.
void SeamPlaySound(uint32_t id, int mode);
void SeamFadeOut(int ticks);
