/*
 * Bridges the game to the sound engine: SoIntialize resets every record, reads the sound keys of
 * the INI file, allocates the music and voice stream buffers, points the support library's bottom
 * file layer at the resource file, fills SoundInitData with callbacks and starts the engine
 * through SoEngineStart. It then registers SoShutdown, SoPause, SoResume and SoService as hooks,
 * and each of them returns at once until SoundServices.initialised is set. Loaded sounds hold
 * their whole resource locked in memory in a slot, while streamed ones hold a file handle that the
 * engine reads through SoStreamSeek and SoStreamRead. SoService runs the engine's interrupt
 * routine on a timer, services streams every 100 ms and frees loaded sounds left idle for a
 * minute.
 */
#include "quavr/sound_services.h"

#include "quavr/quavr_reset.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/app/application.h"
#include "platform/app/sysbox.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/ini/ini.h"
#include "platform/ini/ini_number.h"
#include "platform/resources/resource.h"
#include "platform/sound/wave_out.h"
#include "platform/timer/timer.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/lib_config.h"

// Indexed by slot number, so entry 0 is never used, because ValidSlot refuses it.
SoundSlot SoundSlots[SoundSlotCount];
StreamBufferInfo MusicStreamInfo;
StreamBufferInfo VoiceStreamInfo;
SoundServicesState SoundServices;
InitData SoundInitData;
// Off the sound services' reset list: the program's choice, made before the start.
const WaveOutDriver* SoOutputDriver = &HostWaveOutDriver;

namespace {

// An INI key replaces these three numbers together or leaves all of them as they are.
constexpr StreamBufferInfo MusicDefaults = {nullptr, 204800, 32768, 153600};
constexpr StreamBufferInfo VoiceDefaults = {nullptr, 66560, 22528, 49152};
// SoService services streams at most once per 100 ms. It frees a loaded, unlocked sound once it
// has gone unused for more than 60000 ms and nothing plays it.
constexpr uint32_t StreamServiceMs = 100;
constexpr uint32_t IdleUnloadMs = 60000;
constexpr int32_t EngineTimerRate = 60;
// Used only when the INI file has no "Mixer channels" key at all.
constexpr int32_t MixerChannelsDefault = 8;

// The engine's "driver record B": handed to the driver's open, unused.
// Off the sound services' reset list: cleared by the start before it is
// handed over.
uint8_t DriverRecordB[48];

// Slot 0 is never valid, so 0 can mean no slot in currentSlot and in return values; slots 1 to 199
// are usable.
bool ValidSlot(int32_t slot) { return slot >= 1 && slot < SoundSlotCount; }

// Every alert of the libraries is ignored in the game: nothing is shown and
// a question is answered "no", so the program carries on.
int32_t SilentAlert(int32_t, const char*, const char*, int32_t) { return 0; }

// The bottom file layer reads sound resources: a name is a resource id. A
// sound missing from the resource file fails the open quietly instead of
// ending the program in the resource manager.
CbHandle SoFileOpen(const char* name, const char*) {
    const uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
    // A zero size counts as missing, so an empty resource cannot be opened either.
    if (RcGetResourceSize(id) == 0) return 0;
    FileHandle handle = RcOpenResource(id);
    // SoPlayStream sets currentSlot around its open so that the stream's slot records the raw
    // handle; SoLoadSound sets it to 0 so that a loaded sound records none.
    if (ValidSlot(SoundServices.currentSlot)) SoundSlots[SoundServices.currentSlot].resourceHandle = handle;
    return reinterpret_cast<CbHandle>(handle);
}

int32_t SoFileClose(CbHandle handle) {
    RcCloseResource(reinterpret_cast<FileHandle>(handle));
    return 0;
}

// Returns the bytes read, whatever the item size.
uint32_t SoFileRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle) {
    return FiRead(buffer, itemSize * count, reinterpret_cast<FileHandle>(handle));
}

int32_t SoFileSeek(CbHandle handle, int32_t offset, int32_t origin) {
    return FiSeek(reinterpret_cast<FileHandle>(handle), offset, origin);
}

int32_t SoFileTell(CbHandle handle) { return FiTell(reinterpret_cast<FileHandle>(handle)); }

// ----- the engine's callbacks

const void* SoSoundAddress(int32_t sound, uint32_t* size) {
    // An invalid slot gives null and leaves *size untouched.
    if (!ValidSlot(sound)) return nullptr;
    if (size) *size = SoundSlots[sound].size;
    return SoundSlots[sound].data;
}

int32_t SoStreamSeek(int32_t sound, int32_t offset, int32_t whence) {
    if (!ValidSlot(sound)) return 0;
    SoundSlot& s = SoundSlots[sound];
    if (!s.layeredHandle) return 0;
    const int32_t base = static_cast<int32_t>(s.baseOffset);
    // Positions are relative to the resource's first byte, which the layered file holds at
    // baseOffset. A set adds the base, and a seek from the end counts offset back from the
    // resource's size, then turns that into an absolute set.
    if (whence == CbSeekSet) CbSeek(s.layeredHandle, base + offset, CbSeekSet);
    else if (whence == CbSeekCurrent) CbSeek(s.layeredHandle, offset, CbSeekCurrent);
    else if (whence == CbSeekEnd) CbSeek(s.layeredHandle, base + static_cast<int32_t>(s.size) - offset, CbSeekSet);
    // With baseOffset 1000, a set to 200 moves to 1200 and returns 1200 - 1000 = 200.
    return CbTell(s.layeredHandle) - base;
}

int32_t SoStreamRead(int32_t sound, void* buffer, int32_t count) {
    // A count of zero or less, or a slot without a stream handle, returns 0 bytes without reading.
    if (!ValidSlot(sound) || count <= 0) return 0;
    SoundSlot& s = SoundSlots[sound];
    if (!s.layeredHandle) return 0;
    return static_cast<int32_t>(CbRead(buffer, 1, static_cast<uint32_t>(count), s.layeredHandle));
}

StreamBufferInfo* SoBufferInfo(int32_t number) {
    // These numbers match SoPlayStream's buffer argument: 1 is music and 2 is voice.
    if (number == 1) return &MusicStreamInfo;
    if (number == 2) return &VoiceStreamInfo;
    return reinterpret_cast<StreamBufferInfo*>(static_cast<intptr_t>(number));
}

// ----- the wave-out driver in the engine's table

int32_t DriverOpen(void* record, int32_t rate, WaveConfig* config) {
    // Only the five fields the engine needs are copied from the host driver's config. A missing
    // driver or a nonzero open result fails with -1.
    WaveOutConfig out{};
    if (!SoOutputDriver || SoOutputDriver->open(record, rate, &out) != 0) return -1;
    config->outWordSize = out.outWordSize;
    config->outChannelCount = out.outChannelCount;
    config->mixBuf = out.mixBuf;
    config->mixBufSize = out.mixBufSize;
    config->stereoReverseFlag = out.stereoReverseFlag;
    return 0;
}

// These four call through SoOutputDriver directly; SoInstallOutputDriver clears the driver only
// while also uninstalling this table from the engine.
void DriverFeed(void** block, int32_t* frames, int32_t* rate) { SoOutputDriver->feed(block, frames, rate); }
void DriverClose() { SoOutputDriver->close(); }
void DriverPause() { SoOutputDriver->pause(); }
void DriverResume() { SoOutputDriver->resume(); }

const QvWaveDriver WaveOutTable = {DriverOpen, DriverFeed, DriverClose, DriverPause, DriverResume};

// The desktop's engine is linked in and plays through the host's wave out.
int32_t StartLinkedEngine(InitData* record) {
    // Puts back the host driver, because SoInstallOutputDriver may have replaced it and it is off
    // the reset list. The engine gets the table before its init.
    SoOutputDriver = &HostWaveOutDriver;
    WaveOutLibraryReady = LibIsConfigured;
    QvInstallWaveDriver(&WaveOutTable);
    return QvEngineInit(record);
}

void RunEngineInterrupt(int, intptr_t) {
    // Read from SoundInitData on each tick, so nothing runs while it is null.
    QvHostFunc routine = SoundInitData.interruptRoutine;
    if (routine) routine();
}

// ----- start-up

bool SoundSwitchedOff() {
    char value[256];
    if (!IniGetString(value, sizeof value, "Sound")) return false;
    // Upper-cased first, so "none", "None" and "NONE" all switch sound off; a missing key leaves
    // sound on.
    for (char* c = value; *c; c++) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return std::strcmp(value, "NONE") == 0;
}

const char* const SoundStartTitle = "HILEVEL ERROR SoIntialize";

// "size, critical, load", as "%d, %d, %d" reads it; a missing key (or one
// that does not parse) keeps the defaults.
void ReadStreamKey(const char* key, StreamBufferInfo* info) {
    char value[256];
    if (!IniGetString(value, sizeof value, key)) return;
    int32_t numbers[3] = {0, 0, 0};
    const char* p = value;
    for (int i = 0; i < 3; ++i) {
        // After the first number the next character must be a comma, or the whole key is dropped.
        if (i > 0 && *p++ != ',') return;
        if (IniReadNumber(&p, &numbers[i], SoundStartTitle, key) != IniNumberFits) return;
    }
    // Written only after all three numbers have parsed, so a key such as "100000,16384", which
    // fails at the third number, keeps every default instead of mixing.
    info->size = numbers[0];
    info->criticalSize = numbers[1];
    info->loadSize = numbers[2];
}

// The number the key starts with; 0 when it has none (the engine then takes
// its own default).
int32_t MixerChannels() {
    char value[256];
    // A missing key gives 8 channels, while a key that is present but unreadable gives 0.
    if (!IniGetString(value, sizeof value, "Mixer channels")) return MixerChannelsDefault;
    const char* p = value;
    int32_t channels = 0;
    if (IniReadNumber(&p, &channels, SoundStartTitle, "Mixer channels") != IniNumberFits) return 0;
    return channels;
}

void AllocateBuffer(StreamBufferInfo* info, const char* text) {
    // A size of zero or less allocates nothing and so ends in FatalError just as a failed
    // allocation does.
    info->buffer = info->size > 0 ? static_cast<uint8_t*>(HeMalloc(static_cast<uint32_t>(info->size))) : nullptr;
    if (!info->buffer) FatalError(SoundStartTitle, text, 1, int(info->size));
}

void CloseStreamHandle(SoundSlot& s) {
    if (s.layeredHandle) CbClose(s.layeredHandle);
    s.layeredHandle = 0;
}

// Every slot back to free, its memory and handles given back.
void ClearSlots() {
    for (SoundSlot& s : SoundSlots) {
        // Only loaded or locked slots own their data, and McUnlock pairs with SoLoadSound's
        // McLock. A streamed slot only has its handle closed.
        if (s.data && (s.state == SlotLoaded || s.state == SlotLocked)) {
            McUnlock(s.data, s.size);
            HeFree(s.data);
        }
        CloseStreamHandle(s);
        s = SoundSlot{};
    }
}

void FreeBuffer(StreamBufferInfo* info) {
    if (info->buffer) HeFree(info->buffer);
    info->buffer = nullptr;
}

}  // namespace

int SoIntialize() {
    // The engine and the services start as in a fresh process.
    QuavrReset();
    // The reset comes first, so even with sound switched off every record is fresh and initialised
    // stays 0, which makes the hooks and loads do nothing.
    if (SoundSwitchedOff()) return 0;

    // Defaults are set before the keys are read, because QuavrReset has left these records zeroed.
    MusicStreamInfo = MusicDefaults;
    VoiceStreamInfo = VoiceDefaults;
    ReadStreamKey("Music stream", &MusicStreamInfo);
    ReadStreamKey("Voice stream", &VoiceStreamInfo);
    AllocateBuffer(&MusicStreamInfo, "Unable to allocate music buffer %d\n");
    AllocateBuffer(&VoiceStreamInfo, "Unable to allocate voice buffer %d\n");

    CFileLayer.open = SoFileOpen;
    CFileLayer.close = SoFileClose;
    CFileLayer.read = SoFileRead;
    CFileLayer.seek = SoFileSeek;
    CFileLayer.tell = SoFileTell;

    LibSettingsRecord.alertHook = SilentAlert;
    LibSettingsRecord.diagnosticsLevel = -1;
    LibConfigure();
    LibPushFileLayers(1, 0);

    InitData& d = SoundInitData;
    d.hostWindow = reinterpret_cast<void*>(static_cast<intptr_t>(MainWindowHandle));
    d.commandFunc = QvCommand;
    d.waveCall = QvWaveCallStub;
    // Cleared on every start, since this record is off the reset list.
    std::memset(DriverRecordB, 0, sizeof DriverRecordB);
    d.driverRecordB = DriverRecordB;
    // 16666 µs is one sixtieth of a second, the same 60 that SoService passes to TmAddTimer.
    d.usecPerInt = 16666;
    d.soundAddrFunc = SoSoundAddress;
    d.rateHalving = 0;
    d.waveMixCount = MixerChannels();
    d.seekFunc = SoStreamSeek;
    d.readFunc = SoStreamRead;
    d.bufInfoFunc = SoBufferInfo;
    SoEngineStart(&SoundInitData);

    // SoIntialize's own address is the key the hooks are registered under, and SoShutdown
    // unregisters with that same key.
    SysRegisterHook(reinterpret_cast<intptr_t>(&SoIntialize), SoShutdown, SoPause, SoResume, SoService);
    // Set last, so SoLoadSound, SoPlayStream and the hooks are refused until the engine has been
    // started.
    SoundServices.initialised = 1;
    return 0;
}

int SoShutdown() {
    // Returns at once without a start, so a second call does nothing.
    if (!SoundServices.initialised) return 0;
    SysUnregisterHook(reinterpret_cast<intptr_t>(&SoIntialize));
    // The timer is removed before the engine terminates, so the interrupt routine no longer runs
    // during or after the shutdown.
    if (SoundServices.engineTimer) TmRemoveTimer(SoundServices.engineTimer);
    SoundServices.engineTimer = 0;
    QvEngineTerminate();
    // Slots are cleared only after the engine has stopped, so it no longer reads their data or
    // handles while they are freed.
    ClearSlots();
    FreeBuffer(&MusicStreamInfo);
    FreeBuffer(&VoiceStreamInfo);
    SoundServices.initialised = 0;
    return 0;
}

int SoPause() {
    if (SoundServices.initialised) QvEnginePause();
    return 0;
}

int SoResume() {
    if (SoundServices.initialised) QvEngineResume();
    return 0;
}

int SoService() {
    if (!SoundServices.initialised) return 0;
    // Added lazily on the first service that finds an interrupt routine, and not again while
    // engineTimer is nonzero.
    if (SoundServices.engineTimer == 0 && SoundInitData.interruptRoutine)
        SoundServices.engineTimer = TmAddTimer(RunEngineInterrupt, EngineTimerRate);
    const uint32_t now = TmGetMilliseconds();
    // The signed difference stays correct across the counter's wrap. If last is 4294967290, adding
    // 100 wraps to 94, and a now of 200 gives 106, which is above 0.
    if (static_cast<int32_t>(now - (SoundServices.lastStreamService + StreamServiceMs)) > 0) {
        SoundServices.lastStreamService = now;
        // While FileIoError is set the streams are skipped, but the time is still taken, so the
        // next try waits another 100 ms.
        if (!FileIoError) QvProcessStreams();
    }
    for (int32_t slot = 0; slot < SoundSlotCount; slot++) {
        const SoundSlot& s = SoundSlots[slot];
        if (s.state != SlotLoaded || !s.data) continue;
        // The same wrap-safe test: a sound becomes a candidate only after more than 60000 ms since
        // its last load or play. Locked sounds never get here.
        if (static_cast<int32_t>(now - (s.lastUse + IdleUnloadMs)) <= 0) continue;
        if (SoGetSoundParam(slot, QvParamPlayCount) == 0) SoFreeSound(slot);
    }
    return 0;
}

int32_t SoLoadSound(int32_t id, int32_t slot) {
    // Id 0x10005 with slot 0 gives slot 5; an id of 0x10000 or below gives an invalid slot and
    // returns 0.
    if (slot == 0) slot = id - SoundIdBase;
    if (!ValidSlot(slot) || !SoundServices.initialised) return 0;
    SoundSlot& s = SoundSlots[slot];
    // Any slot already in use, streamed ones too, is returned as it is without being read.
    if (s.state != SlotFree) return slot;
    SoundServices.currentSlot = 0;   // a loaded sound keeps no file handle
    CbHandle handle = CbOpen(reinterpret_cast<const char*>(static_cast<uintptr_t>(id)), "rb");
    if (!handle) return 0;
    // The size comes from the resource directory. A zero size leaves data null and returns -1,
    // like a failed allocation.
    const uint32_t size = RcGetResourceSize(static_cast<uint32_t>(id));
    void* data = size ? HeMalloc(size) : nullptr;
    if (!data) {
        CbClose(handle);
        return -1;
    }
    if (CbRead(data, 1, size, handle) != size) {   // a short read is no sound
        CbClose(handle);
        HeFree(data);
        return 0;
    }
    CbClose(handle);
    McLock(data, size);   // the engine reads it at interrupt time
    s.data = data;
    s.size = size;
    s.state = SlotLoaded;
    s.lastUse = TmGetMilliseconds();
    return slot;
}

int32_t SoLoadSoundLocked(int32_t id, int32_t slot) {
    const int32_t result = SoLoadSound(id, slot);
    // Only a positive result is a slot, so 0 and -1 lock nothing.
    if (result > 0) SoundSlots[result].state = SlotLocked;
    return result;
}

void SoFreeSound(int32_t slot) {
    if (!ValidSlot(slot)) return;
    SoundSlot& s = SoundSlots[slot];
    if (s.state == SlotFree) return;
    // The engine stops the slot first so it no longer reads data that is about to be freed. A
    // streamed slot is only stopped here, and its handles and state are left to SoStopStream.
    QvStopSound(slot);
    if (s.state == SlotLocked || s.state == SlotLoaded) {
        void* data = s.data;
        if (data) McUnlock(data, s.size);
        // The slot drops its pointer and size before the free, so it never holds a freed pointer.
        s.data = nullptr;
        s.size = 0;
        if (data) HeFree(data);
        HeCompact();
        s.state = SlotFree;
    }
}

int32_t SoPlaySound(int32_t slot, int32_t priority) {
    if (!ValidSlot(slot)) return 0;
    // A slot that is already playing is stopped before the new start.
    if (QvGetParam(slot, QvParamPlayCount) > 0) QvStopSound(slot);
    QvStartSound(slot, priority);
    QvSetParam(slot, QvParamGroup, QvGroupEffects);
    SoundSlots[slot].lastUse = TmGetMilliseconds();
    return 1;
}

int32_t SoPlayStream(int32_t id, int32_t slot, int32_t priority, int32_t buffer) {
    if (!ValidSlot(slot) || !SoundServices.initialised) return 0;
    SoundSlot& s = SoundSlots[slot];
    // An earlier stream in the slot is stopped and closed first. A loaded or locked slot keeps its
    // sound, and the call is refused with 0.
    if (s.resourceHandle || s.layeredHandle) SoStopStream(slot);
    if (s.state == SlotLoaded || s.state == SlotLocked) return 0;   // the slot holds a loaded sound
    // currentSlot tells SoFileOpen which slot takes the raw resource handle. It is back to 0 right
    // after the open, so a later open records nothing.
    SoundServices.currentSlot = slot;
    CbHandle handle = CbOpen(reinterpret_cast<const char*>(static_cast<uintptr_t>(id)), "rb");
    SoundServices.currentSlot = 0;
    if (!handle) {
        s.resourceHandle = nullptr;
        return 0;
    }
    s.layeredHandle = handle;
    // The raw handle's position after the open is where the resource's bytes start, and
    // SoStreamSeek offsets every position by it.
    s.baseOffset = s.resourceHandle ? static_cast<uint32_t>(FiTell(s.resourceHandle)) : 0;
    s.size = RcGetResourceSize(static_cast<uint32_t>(id));
    s.state = SlotStreamed;
    s.lastUse = TmGetMilliseconds();
    QvStartStream(slot, priority, buffer);
    // Buffer 1 puts the stream in the music group, and any other buffer number puts it in the
    // voice group.
    return QvSetParam(slot, QvParamGroup, buffer == 1 ? QvGroupMusic : QvGroupVoice);
}

int32_t SoStopSound(int32_t slot) {
    if (!ValidSlot(slot)) return 0;
    QvStopSound(slot);
    return 1;
}

int32_t SoStopStream(int32_t slot) {
    if (!ValidSlot(slot)) return 0;
    SoundSlot& s = SoundSlots[slot];
    QvStopSound(slot);
    // A loaded or locked slot is only stopped, and its data stays until SoFreeSound.
    if (s.state == SlotLoaded || s.state == SlotLocked) return 1;   // its memory stays the slot's
    CloseStreamHandle(s);
    s.resourceHandle = nullptr;
    s.baseOffset = 0;
    s.size = 0;
    s.state = SlotFree;
    return 1;
}

int32_t SoGetSoundParam(int32_t slot, int32_t parameter) {
    if (!ValidSlot(slot)) return 0;
    return QvGetParam(slot, parameter);
}

void SoInstallOutputDriver(const WaveOutDriver* driver) {
    // Null also uninstalls the engine's driver table.
    SoOutputDriver = driver;
    QvInstallWaveDriver(driver ? &WaveOutTable : nullptr);
}

// Off the sound services' reset list: the engine's start, a seam tests
// replace before the start.
int32_t (*SoEngineStart)(InitData* record) = StartLinkedEngine;

SoundEntries SoundServiceEntries() { return {SoIntialize, SoShutdown, SoPause, SoResume, SoService}; }
