#include "quavr/dos/dos_sound_services.h"

#include "platform/app/platform_reset.h"
#include "platform/app/sysbox.h"
#include "platform/heap/heap.h"
#include "platform/sound/loaded_engine.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/sound_services.h"

DosSoundStart DosSoundStarted;

namespace {

// The loader's blocks, locked while they live: the engine and its drivers
// run at interrupt time.
enum { LockedBlocks = 32 };
struct LockedBlock {
    void* host;
    uint32_t bytes;
    uint32_t linear;
};
LockedBlock Blocks[LockedBlocks];

uint32_t LockedAllocate(uint32_t bytes, uint8_t** host) {
    for (LockedBlock& b : Blocks) {
        if (b.host) continue;
        void* memory = HeMalloc(bytes);
        const uint32_t linear = memory ? QvLinearAddress(memory, bytes) : 0;
        if (!linear) {
            if (memory) HeFree(memory);
            return 0;
        }
        McLock(memory, bytes);
        b = {memory, bytes, linear};
        *host = static_cast<uint8_t*>(memory);
        return linear;
    }
    return 0;
}

void LockedFree(uint32_t linear) {
    for (LockedBlock& b : Blocks) {
        if (!b.host || b.linear != linear) continue;
        McUnlock(b.host, b.bytes);
        HeFree(b.host);
        b = LockedBlock{};
        return;
    }
}

void LockServices(bool lock) {
    int (*change)(const void*, uint32_t) = lock ? McLock : McUnlock;
    change(SoundSlots, sizeof SoundSlots);
    change(&MusicStreamInfo, sizeof MusicStreamInfo);
    change(&VoiceStreamInfo, sizeof VoiceStreamInfo);
    if (MusicStreamInfo.buffer) change(MusicStreamInfo.buffer, uint32_t(MusicStreamInfo.size));
    if (VoiceStreamInfo.buffer) change(VoiceStreamInfo.buffer, uint32_t(VoiceStreamInfo.size));
}

// The one place where the loader's words become the engine's record.
int32_t StartLoadedEngine(InitData* record) {
    QvUseHeapForSupportMemory();
    LockServices(true);
    QvRegisterModule(QvEngineTag, reinterpret_cast<const void*>(&QvCommand));
    DosSoundStarted.loadResult = QvLoadEngine(".", "QUAVR.EXE", "QUAVR.INI", LockedAllocate, LockedFree);
    const uint32_t* words = QvDosInitData;
    record->commandFunc =
        reinterpret_cast<QvCommandFunc>(const_cast<void*>(QvResolveModule(words[QvDosWordCommand], QvEngineTag)));
    const WaveOutDriver* driverB =
        static_cast<const WaveOutDriver*>(QvResolveModule(words[QvDosWordWaveDriver], QvWaveDriverBTag));
    record->driverA = words[QvDosWordDriverA];
    record->driverRecordA = words[QvDosWordDriverRecordA];
    record->driverRecordB = QvLinearMemory(words[QvDosWordDriverRecordB], 1);
    record->waveCall = driverB ? QvWaveCallStub : nullptr;
    record->bufInfoFunc = DosBufferInfo;
    SoInstallOutputDriver(driverB);
    DosSoundStarted.engineResult = QvEngineInitLoaded(record);
    QvProgramEngineTimer();
    return DosSoundStarted.engineResult;
}

}  // namespace

StreamBufferInfo* DosBufferInfo(int32_t number) {
    if (number == 0 || number == 2) return &VoiceStreamInfo;
    if (number == 1) return &MusicStreamInfo;
    return reinterpret_cast<StreamBufferInfo*>(static_cast<intptr_t>(number));
}

int DosSoIntialize() {
    // What this start finds, from nothing (a start before it does not count):
    // the records as a fresh process holds them. The platform's start has
    // already emptied the heap the locked blocks came from.
    QuavrDosReset();
    int32_t (*desktop)(InitData*) = SoEngineStart;
    SoEngineStart = StartLoadedEngine;
    const int result = SoIntialize();
    SoEngineStart = desktop;
    return result;
}

// The modules live until the program ends: its shutdown. The file layers
// the start pushed are not ended here: their records and buffers are the
// platform heap's, and the platform's stop ends them (with the layers
// pushed anywhere else) after the keyboard, the mouse, the timer, the
// resources and the critical-error handler have stopped, just before the
// heap and before the program's exit handlers run.
int DosSoShutdown() {
    if (!SoundServices.initialised) return 0;
    LockServices(false);
    SoShutdown();
    QvUnloadEngine();
    SoInstallOutputDriver(nullptr);
    return 0;
}

SoundEntries DosSoundServiceEntries() { return {DosSoIntialize, DosSoShutdown, SoPause, SoResume, SoService}; }

// The library's records on its reset list: what the last start found, and
// no locked block (the engine's unload frees each one; the platform's start
// empties the heap they came from).
namespace {

const PlatformStateRecord DosSoundRecords[] = {
    PLATFORM_RECORD(DosSoundStarted),
    PLATFORM_RECORD(Blocks),
};

}  // namespace

const PlatformModuleReset DosSoundStateRecords = PLATFORM_MODULE(DosSoundRecords, "DOS sound services");
const PlatformModuleReset* const QuavrDosModuleResets[] = {&DosSoundStateRecords};
const int QuavrDosModuleResetCount = PLATFORM_MODULE_COUNT(QuavrDosModuleResets);

void QuavrDosReset() {
    for (const PlatformModuleReset* m : QuavrDosModuleResets) {
        for (int i = 0; i < m->count; ++i) m->records[i].reset();
    }
}
