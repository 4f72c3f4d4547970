// The platform's sound services: the eighth module of the start-up. They
// read the sound keys of the INI file, own the two stream buffers, start
// the sound engine with its wave-out driver, run its interrupt routine on a
// 60 Hz platform timer and give the game 200 numbered sound slots. A game
// sound id is a resource number from 0x10000 up; its slot (and the engine's
// sound number) is the id minus 0x10000. Slot 199 is the speech slot.
//
// The platform reaches the services through the entries a program installs
// (platform/sound/sound_entries.h); SoundServiceEntries gives the five of them.
#pragma once

#include <cstdint>

#include "platform/files/file.h"
#include "platform/sound/sound_entries.h"
#include "platform/sound/wave_out.h"
#include "platform/trevlox/source/cbresfm.h"
#include "quavr/engine/quavr.h"

enum { SoundSlotCount = 200, SoundSpeechSlot = 199, SoundIdBase = 0x10000 };

enum SoundSlotState : uint32_t {
    SlotFree = 0,
    SlotLocked = 1,     // loaded, never unloaded by the idle service
    SlotStreamed = 2,
    SlotLoaded = 3,     // loaded, unloaded after a minute unused
};

struct SoundSlot {
    void* data = nullptr;             // the whole resource (loaded sounds)
    FileHandle resourceHandle = nullptr;   // the resource file, as the bottom layer opened it (streams)
    CbHandle layeredHandle = 0;       // through the file layers (streams)
    uint32_t baseOffset = 0;          // file position of the resource's first byte (streams)
    uint32_t size = 0;
    uint32_t state = SlotFree;
    uint32_t lastUse = 0;             // the clock at the last load or play
};
extern SoundSlot SoundSlots[SoundSlotCount];

// The two stream buffers: 1 music, 2 voice.
extern StreamBufferInfo MusicStreamInfo;
extern StreamBufferInfo VoiceStreamInfo;

struct SoundServicesState {
    int32_t initialised = 0;
    int32_t engineTimer = 0;        // the platform timer slot of the interrupt routine; 0 none
    uint32_t lastStreamService = 0;
    int32_t currentSlot = 0;        // where the bottom layer's open files its handle
};
extern SoundServicesState SoundServices;
// The record the engine was started with.
extern InitData SoundInitData;

int SoIntialize();
int SoShutdown();
int SoPause();
int SoResume();
int SoService();

// Slot 0 means id - 0x10000. Slots outside 1..199 are refused (0). A slot in
// use is returned unchanged; else the resource is read whole: the slot, 0
// when it cannot be opened, -1 without memory.
int32_t SoLoadSound(int32_t id, int32_t slot);
// SoLoadSound, then locked when it gave a slot.
int32_t SoLoadSoundLocked(int32_t id, int32_t slot);
void SoFreeSound(int32_t slot);
// Starts the slot's loaded sound in group 1 (effects): 1.
int32_t SoPlaySound(int32_t slot, int32_t priority);
// Streams the resource into the slot through buffer 1 (music, group 4) or
// 2 (voice, group 2): the group setting's result, 0 when it cannot be opened.
int32_t SoPlayStream(int32_t id, int32_t slot, int32_t priority, int32_t buffer);
int32_t SoStopSound(int32_t slot);
int32_t SoStopStream(int32_t slot);
// The engine's parameter; 0x100: how many tracks play the slot.
int32_t SoGetSoundParam(int32_t slot, int32_t parameter);

// How SoIntialize starts the engine with the filled record: the desktop's
// links it and plays through the host's wave out (the default). A program
// that loads its engine sets its own for the start (quavr/dos/).
extern int32_t (*SoEngineStart)(InitData* record);
// The wave driver behind the engine's driver table: installed into the
// engine, or removed with null.
extern const WaveOutDriver* SoOutputDriver;
void SoInstallOutputDriver(const WaveOutDriver* driver);

// {SoIntialize, SoShutdown, SoPause, SoResume, SoService}.
SoundEntries SoundServiceEntries();
