/*
 * Keeps the engine entry in QvHostEntry and forwards each host call through it as an opcode with
 * up to four argument words, filling the rest of the fifteen-argument signature with zeros.
 * QvEngineInit writes QvCommand into the record itself, while QvEngineInitLoaded uses the
 * commandFunc already in the record. Both send opcode 0 with the record pointer as its first word.
 * Before start and after QvEngineTerminate the entry is null, so the wrappers return -1, or 0 for
 * QvStartStream.
 */
#include "quavr/engine/host_wrappers.h"

QvCommandFunc QvHostEntry;

int32_t QvWaveCallStub() { return -1; }

int32_t QvEngineInit(InitData* record) {
    if (!record) return QvFailed;
    record->commandFunc = QvCommand;
    record->driverA = 0;
    record->waveCall = QvWaveCallStub;
    QvHostEntry = record->commandFunc;
    // The record travels as a pointer-sized word, which opcode 0 reads as a pointer.
    return QvHostEntry(QvOpcodeInitialize, reinterpret_cast<QvWord>(record), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

int32_t QvEngineInitLoaded(InitData* record) {
    QvHostEntry = record ? record->commandFunc : nullptr;
    // A null record and a null commandFunc both leave the entry null and return -1.
    if (!QvHostEntry) return QvFailed;
    return QvHostEntry(QvOpcodeInitialize, reinterpret_cast<QvWord>(record), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

int32_t QvEngineTerminate() {
    if (!QvHostEntry) return QvFailed;
    int32_t result = QvHostEntry(QvOpcodeTerminate, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The entry is dropped whatever opcode 1 returned, so later wrappers fail at once.
    QvHostEntry = nullptr;
    return result;
}

namespace {

// Passes at most four words; trigger setting needs more and calls the entry directly.
int32_t Call(int32_t opcode, QvWord a1 = 0, QvWord a2 = 0, QvWord a3 = 0, QvWord a4 = 0) {
    if (!QvHostEntry) return QvFailed;
    return QvHostEntry(opcode, a1, a2, a3, a4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

int32_t QvEnginePause() { return Call(QvOpcodePause); }
int32_t QvEngineResume() { return Call(QvOpcodeResume); }
int32_t QvSetGroupVolume(int32_t group, int32_t volume) { return Call(QvOpcodeSetGroupVolume, group, volume); }
int32_t QvStartSound(int32_t sound, int32_t priority) { return Call(QvOpcodeStartSound, sound, priority); }
int32_t QvStopSound(int32_t sound) { return Call(QvOpcodeStopSound, sound); }

int32_t QvSetParam(int32_t sound, int32_t parameter, int32_t value) {
    return Call(QvOpcodeSetParam, sound, parameter, value);
}

int32_t QvGetParam(int32_t sound, int32_t parameter) { return Call(QvOpcodeGetParam, sound, parameter); }

int32_t QvFadeParam(int32_t sound, int32_t parameter, int32_t target, int32_t ticks) {
    return Call(QvOpcodeFadeParam, sound, parameter, target, ticks);
}

int32_t QvSetTrigger(int32_t sound, const char* marker, QvWord action, QvWord w1, QvWord w2, QvWord w3,
                     QvWord w4, QvWord w5, QvWord w6, QvWord w7, QvWord w8, QvWord w9, QvWord w10) {
    if (!QvHostEntry) return QvFailed;
    // The marker pointer goes as word 2, followed by the action and its ten words; the fourteenth
    // word is 0.
    return QvHostEntry(QvOpcodeSetTrigger, sound, reinterpret_cast<QvWord>(marker), action, w1, w2, w3, w4, w5, w6,
                 w7, w8, w9, w10, 0);
}

int32_t QvStartStream(int32_t sound, int32_t priority, int32_t streamBuffer) {
    // This check makes a missing engine return 0 rather than the -1 from Call.
    if (!QvHostEntry) return 0;
    return Call(QvOpcodeStartStream, sound, priority, streamBuffer);
}

int32_t QvProcessStreams() { return Call(QvOpcodeProcessStreams); }

int32_t SoSetVoiceVolume(int32_t volume) {
    // The result is dropped, so even a refused volume returns 0.
    QvSetGroupVolume(QvGroupVoice, volume);
    return 0;
}

int32_t SoGetVoiceVolume() { return QvSetGroupVolume(QvGroupVoice, -1); }
