// Tracks: the playing voices of the engine, their parameters and their
// active list ("Quavr:wave:tracks").
#pragma once

#include <cstdint>

#include "quavr/engine/quavr.h"

constexpr int32_t MaxTracks = 8;
constexpr int32_t TrackSaveSize = 15 * 4;

struct Dispatch;

struct Track {
    Track* prev;
    Track* next;
    Dispatch* dp;   // track i always owns dispatch i
    int32_t sound;  // 0: free
    int32_t marker;
    int32_t group;
    int32_t priority;
    int32_t vol;
    int32_t effVol;
    int32_t pan;
    int32_t detune;
    int32_t transpose;
    int32_t pitchShift;
    int32_t mailbox;
    int32_t jumpHook;
    // Not saved: changes whenever the track starts or stops, so that work
    // holding on to a track can tell that it is no longer the same sound.
    uint32_t serial;
};

struct TracksState {
    Track tracks[MaxTracks];
};
extern TracksState Tracks;

int32_t TrStart();
void TrReset();

int32_t TrStartTrack(int32_t sound, int32_t priority, int32_t streamBufNumber);
int32_t TrStopSound(int32_t sound);
int32_t TrStopAll();
// Stops one track (a STOP event, an error in its dispatch, a steal).
void TrStopTrack(Track* track);
int32_t TrNextSound(int32_t previous);
// The first track in the active list that plays the sound, or null.
Track* TrFindFirst(int32_t sound);
int32_t TrSetParam(int32_t sound, int32_t parameter, int32_t value);
int32_t TrGetParam(int32_t sound, int32_t parameter);
int32_t TrSetHook(int32_t sound, int32_t value);
int32_t TrGetHook(int32_t sound);
int32_t TrQueryStream(int32_t sound, int32_t* size, int32_t* criticalSize, int32_t* buffered,
                      int32_t* paused);
int32_t TrFeedStream(int32_t sound, const uint8_t* data, int32_t size, int32_t paused);
void TrUpdateEffVols();
int32_t TrEffectiveVolume(int32_t group, int32_t vol);

// The dispatch table then the track table; bytes written or consumed, -5
// when the space is too small, -1 for bad data (nothing changed).
int32_t TrSave(uint8_t* buffer, int32_t size);
int32_t TrCheckSaved(const uint8_t* buffer, int32_t size);
int32_t TrRestore(const uint8_t* buffer, int32_t size);
