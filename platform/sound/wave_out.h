// The sound engine's output driver over the host's audio device: eight
// blocks of 1024 frames at the engine's rate, all queued with silence at
// open; from then on the engine's slice takes one block at a time as the
// device finishes it. The block goes back into the device's queue at once
// and the mixer fills it right afterwards, which is safe because seven
// blocks (about 325 ms) stand before it. Polling only: the device calls
// nothing back.
//
// The engine's driver table takes these routines (quavr/ installs them);
// the platform knows nothing of the engine, so the output configuration
// comes back in a record of its own.
#pragma once

#include <cstdint>

enum { WaveOutBlocks = 8, WaveOutBlockFrames = 1024 };

struct WaveOutConfig {
    int32_t outWordSize;       // 8 or 16
    int32_t outChannelCount;   // 1 or 2
    int16_t* mixBuf;           // 1024 frames of 16-bit sums per channel
    int32_t mixBufSize;        // its bytes
    int32_t stereoReverseFlag;
};

struct WaveOutBlock {
    uint8_t* data;
    uint32_t bytes;
    uint32_t serial;   // the device's queue count when it was queued
    int32_t prepared;
};

struct WaveOutState {
    int32_t sampleRate = 0;
    int32_t bytesPerSample = 0;
    int32_t numChannels = 0;
    int32_t zeroLevel = 0;
    uint8_t* outBuf = nullptr;   // the 8 blocks, then the mix buffer
    int16_t* mixBuf = nullptr;
    WaveOutBlock* headers = nullptr;   // 8, while open
    int32_t waveHandle = 0;            // 1 while the device is open
    int32_t writeIndex = 0;
    int32_t closing = 0;
    int32_t alternate = 0;
    uint32_t queuedCount = 0;          // blocks queued since the device opened
};
extern WaveOutState WaveOut;

// Asked before anything opens: the support library must be configured
// (the sound services install their check). Null refuses every open.
extern int32_t (*WaveOutLibraryReady)();

// (driver record, unused; rate; configuration to fill): 0 or -1.
int32_t WaveDriverOpen(void* record, int32_t rate, WaveOutConfig* config);
// Every second call does nothing; the others hand out the next block the
// device finished (frames 1024 and the rate), or frames 0.
void WaveDriverFeed(void** block, int32_t* frames, int32_t* rate);
void WaveDriverClose();
void WaveDriverPause();
void WaveDriverResume();

// A wave-out driver's routines, as the sound services hand them to the
// engine: the host's (above) or, in the DOS game, a loaded driver's.
struct WaveOutDriver {
    int32_t (*open)(void* record, int32_t rate, WaveOutConfig* config);
    void (*feed)(void** block, int32_t* frames, int32_t* rate);
    void (*close)();
    void (*pause)();
    void (*resume)();
};
extern const WaveOutDriver HostWaveOutDriver;
