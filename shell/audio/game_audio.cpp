/*
 * Plays the game's sounds, music and advisor speech through the sound engine. Ids in the game
 * range map to slots by their offset from GameSoundFirst; ids outside it are ignored. Music
 * streams are tracked in two stream slots, and effects are loaded and played in their slot.
 * ChooseMusicTrack picks doom music, then music for an active bad thing, otherwise a random
 * background track other than the previous one; MusicPoll advances to a new track once the current
 * one stops. musicOn and effectsOn gate all new music and effects.
 */
#include "shell/audio/game_audio.h"

#include "platform/windows/window.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/engine/quavr.h"
#include "quavr/sound_services.h"
#include "shell/audio/audio_settings.h"
#include "shell/seams/shell_seams.h"
#include "sim/numbers/random.h"
#include "sim/seams/seams.h"
#include "sim/seams/sound_ids.h"
#include "sim/world/world_scalars.h"
#include "sim/state_record.h"

GameAudioState GameAudio;

namespace {

bool InRange(uint32_t id) { return id >= GameSoundFirst && id <= GameSoundLast; }
// The slot is the offset from the first game sound: GameSoundFirst + 5 gives slot 5.
int32_t SlotOf(uint32_t id) { return static_cast<int32_t>(id - GameSoundFirst); }

// The music by the world's state, first match wins.
struct BadThingTrack {
    int bit;
    uint32_t track;
};
// The first match wins, so when bits 7 and 6 are both set the disco music plays.
constexpr BadThingTrack BadThingTracks[] = {
    {7, SndDiscoMusic}, {6, SndDiceMusic},    {4, SndNoseMusic},
    {5, SndHandbasketMusic}, {3, SndFreezeMusic}, {2, SndBluesMusic},
};

}  // namespace

void SeamPlaySound(uint32_t id, int mode) { PlaySound(id, mode); }
void SeamFadeOut(int ticks) { FadeOutMusic(ticks); }

void GameAudioReset() { ResetRecord(GameAudio); }

int32_t PlaySound(uint32_t id, int32_t mode) {
    if (!InRange(id)) return 0;
    const int32_t slot = SlotOf(id);
    GameAudioState& a = GameAudio;
    if (mode == PlayModeStream) {
        if (!a.musicOn) return 0;
        // Takes the first empty stream slot of the two; when both are taken nothing plays and 0 is
        // returned.
        int free = a.streamSlots[0] == 0 ? 0 : a.streamSlots[1] == 0 ? 1 : -1;
        if (free < 0) return 0;
        SoPlayStream(static_cast<int32_t>(id), slot, PlayModeStream, 1);
        // The id is recorded only when the engine left the slot streamed.
        if (slot >= SoundSlotCount || SoundSlots[slot].state != SlotStreamed) return 0;
        a.streamSlots[free] = id;
        return slot;
    }
    if (!a.effectsOn) return 0;
    // Effects are loaded each time before playing, and a load result of 0 or below plays nothing.
    if (SoLoadSound(static_cast<int32_t>(id), slot) <= 0) return 0;
    SoPlaySound(slot, mode);
    return slot;
}

void StopSound(uint32_t id) {
    if (!InRange(id)) return;
    GameAudioState& a = GameAudio;
    for (int i = 0; i < 2; i++) {
        if (a.streamSlots[i] != id) continue;
        // Removing the first entry moves the second down, so slot 0 always holds the older stream.
        if (i == 0) a.streamSlots[0] = a.streamSlots[1];
        a.streamSlots[1] = 0;
        SoStopStream(SlotOf(id));
        return;
    }
    SoStopSound(SlotOf(id));
}

void LoadSound(uint32_t id) {
    if (InRange(id)) SoLoadSound(static_cast<int32_t>(id), 0);
}

void LoadAndLockSound(uint32_t id) {
    if (InRange(id)) SoLoadSoundLocked(static_cast<int32_t>(id), 0);
}

void UnloadSound(uint32_t id) {
    if (InRange(id)) SoFreeSound(SlotOf(id));
}

void PlayMusicTrack(uint32_t id) {
    GameAudioState& a = GameAudio;
    if (!a.musicOn) {
        // With music off the track is only remembered, not played.
        a.currentTrack = id;
        return;
    }
    if (a.currentTrack != 0) StopSound(a.currentTrack);
    a.currentTrack = id;
    PlaySound(id, PlayModeStream);
}

void StopMusic() {
    GameAudioState& a = GameAudio;
    if (a.currentTrack != 0) StopSound(a.currentTrack);
    a.currentTrack = 0;
}

void FadeOutMusic(int32_t ticks) {
    const uint32_t track = GameAudio.currentTrack;
    if (track == 0 || !InRange(track)) return;
    QvFadeParam(SlotOf(track), QvParamVolume, 0, ticks);
}

uint32_t ChooseMusicTrack(uint32_t previous) {
    uint32_t track = 0;
    if (DoomRunning()) {
        track = SndDoomMusic;
    } else {
        for (const BadThingTrack& t : BadThingTracks) {
            if (ActiveBadThings & (1u << t.bit)) {
                track = t.track;
                break;
            }
        }
    }
    if (track == 0) {
        const int32_t first = static_cast<int32_t>(SndBackgroundMusic);
        const int32_t last = first + static_cast<int32_t>(SndBackgroundMusicCount) - 1;
        // The draw repeats until it differs from previous; with previous 0, as from MusicOn, any
        // background track can be picked.
        do {
            track = static_cast<uint32_t>(RandomRange(first, last));
        } while (track == previous);
    }
    // It plays only when music is on and input is enabled, but the chosen id is returned either
    // way, and callers store it as the current track.
    if (GameAudio.musicOn && InputEnabled) PlayMusicTrack(track);
    return track;
}

// A playing current track returns its play count. A stopped one is stopped, kept as previous, and
// a.gap is returned. An out-of-range current track is dropped with MusicGapTicks. With none
// current, a new track is chosen and countdown comes back unchanged.
int32_t MusicPoll(int32_t countdown) {
    GameAudioState& a = GameAudio;
    if (a.currentTrack != 0 && InRange(a.currentTrack)) {
        const int32_t playing = SoGetSoundParam(SlotOf(a.currentTrack), QvParamPlayCount);
        if (playing >= 1) return playing;
        StopSound(a.currentTrack);
        a.previousTrack = a.currentTrack;
        a.currentTrack = 0;
        return a.gap;
    }
    if (a.currentTrack != 0) {
        a.previousTrack = a.currentTrack;
        a.currentTrack = 0;
        return MusicGapTicks;
    }
    if (SoGetSoundParam(SoundSpeechSlot, QvParamPlayCount) < 1) {
        QvEnginePause();
        QvEngineResume();
    }
    a.currentTrack = ChooseMusicTrack(a.previousTrack);
    return countdown;
}

void MusicOn() {
    GameAudio.musicOn = 1;
    // Previous 0 lets any background track be chosen.
    GameAudio.currentTrack = ChooseMusicTrack(0);
}

void MusicOff() {
    GameAudio.musicOn = 0;
    StopMusic();
}

void EffectsOn() { GameAudio.effectsOn = 1; }
void EffectsOff() { GameAudio.effectsOn = 0; }

void StopSpeech() { SoStopStream(SoundSpeechSlot); }

void PlaySpeech(uint32_t line) {
    if (!InRange(line)) return;
    // Any line already in the speech slot is stopped first, so only one line plays at a time.
    SoStopStream(SoundSpeechSlot);
    SoPlayStream(static_cast<int32_t>(line), SoundSpeechSlot, SpeechPriority, SpeechBuffer);
}

int SpeechPlaying() {
    // The number of tracks that play the speech slot: 0 once the line ends.
    // (The playing parameter is no yes/no: it stays non-zero, -1, after the
    // line, so asking it would wait for ever.)
    if (SoundSlots[SoundSpeechSlot].state != SlotStreamed) return 0;
    return SoGetSoundParam(SoundSpeechSlot, QvParamPlayCount) > 0 ? 1 : 0;
}
