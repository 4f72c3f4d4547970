/*
 * Every opcode enters through QvCommand, which copies its fourteen argument words into an array,
 * takes the engine lock and checks the gate. The gate refuses work before a start, unknown opcodes
 * and nesting-sensitive opcodes. It then dispatches through the Handlers table. Commands is the
 * shared state: initDataPtr marks a started engine and workDepth counts calls under way.
 * OpInitialize starts the file, group, fade, trigger, wave and timer modules in that order and
 * registers the shutdown and dump callbacks. QvControl drives save, restore, pause and resume back
 * through QvCommand, and QvEngineReset returns everything to its start.
 */
#include "quavr/engine/commands.h"

#include <cstring>

#include "platform/kestel/source/module.h"
#include "quavr/engine/engine_lock.h"
#include "quavr/engine/fades.h"
#include "quavr/engine/files.h"
#include "quavr/engine/groups.h"
#include "quavr/engine/time.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/mixer.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"

CommandsState Commands;

namespace {

typedef int32_t (*OpHandler)(const QvWord* a);

// Argument words carry addresses as plain integers; this reinterprets one as a typed pointer for
// the handler.
template <class T>
T* Pointer(QvWord word) {
    return reinterpret_cast<T*>(word);
}

// The registered shutdown callback for "Quavr:commands". Clearing initDataPtr closes QvCommand's
// gate again, so only opcode 0 is accepted afterwards.
void CommandsShutdown() {
    Commands.initDataPtr = nullptr;   // the work depth stays: the shutdown may run inside an opcode
    WvCloseDriver();
    TgClearAll();
    Commands.pauseCount = 0;
    Commands.hostCounter = 0;
    Commands.tickCounter = 0;
    Commands.duckCounter = 0;
}

void CommandsDump() {
    DumpValue("initDataPtr", reinterpret_cast<intptr_t>(Commands.initDataPtr), "%p");
    DumpValue("pauseCount", Commands.pauseCount, "%d");
    DumpValue("hostIntHandler", reinterpret_cast<intptr_t>(Commands.hostIntHandler), "%p");
    DumpValue("hostIntUsecCount", Commands.hostIntUsecCount, "%d");
    DumpValue("hostCounter", static_cast<intptr_t>(Commands.hostCounter), "%d");
    DumpValue("tickCounter", Commands.tickCounter, "%d");
    DumpValue("duckCounter", Commands.duckCounter, "%d");
}

// Every module back to its start, whatever the registry still holds.
void ResetModules() {
    // workDepth survives the wholesale reset because OpTerminate reaches here while QvCommand
    // holds depth 1. Keeping it lets QvCommand's decrement land on 0; zeroing it would leave -1.
    int32_t depth = Commands.workDepth;
    Commands = CommandsState{};
    Commands.workDepth = depth;
    TcReset();
    WvCloseDriver();
    TrReset();
    StreamReset();
    DpReset();
    MixerReset();
    FdReset();
    GrReset();
    FlReset();
    // The host's driver and routines stay installed.
    WaveDriverSlot driver = WaveDriver;
    WvReset();
    WaveDriver = driver;
    Triggers.defersOn = 0;
    Triggers.midProcessing = 0;
    TgClearAll();
    Triggers.initDataPtr = nullptr;
}

void ShutdownModules() {
    // Registered shutdowns run first. ResetModules then clears every module whether or not it
    // registered, so a start that failed before ModuleRegister is cleared too.
    ModuleShutdownAll("Quavr");
    ResetModules();
}

int32_t OpInitialize(const QvWord* a) {
    InitData* data = Pointer<InitData>(a[0]);
    // initDataPtr is set only at the end of a successful start, so a failed start can be retried
    // but a successful one cannot be repeated.
    if (Commands.initDataPtr) {
        QvReport("ERROR:system already initialized...");
        return QvFailed;
    }
    if (!data) {
        QvReport("ERROR:null initDataPtr...");
        return QvFailed;
    }
    Commands.hostIntHandler = data->hostIntHandler;
    Commands.hostIntUsecCount = data->hostIntUsecCount;
    Commands.hostCounter = 0;
    Commands.tickCounter = 0;
    Commands.duckCounter = 0;
    data->tickCount = 0;
    // The || chain stops at the first module that fails; the modules after it are never started.
    if (FlStart(data) != 0 || GrStart() != 0 || FdStart() != 0 || TgStart(data) != 0 || WvStart(data) != 0 ||
        TcStartInts(data) != 0) {
        // Whatever started is shut down again: a failed start leaves nothing behind.
        WvCloseDriver();
        ShutdownModules();
        return QvFailed;
    }
    Commands.pauseCount = 0;
    // Set only after every module has started, so no other opcode passes the gate during a partial
    // start.
    Commands.initDataPtr = data;
    ModuleRegister("Quavr:commands", __TIME__, __DATE__, CommandsShutdown, CommandsDump, QvControl);
    // Success returns the engine version rather than QvOk.
    return QvEngineVersion;
}

int32_t OpTerminate(const QvWord*) {
    ShutdownModules();
    return QvOk;
}

int32_t OpPrint(const QvWord* a) {
    QvPrintFormat(Pointer<const char>(a[0]), a + 1, 6);
    return QvOk;
}

int32_t OpPause(const QvWord*) {
    // Pauses nest: only the first calls WvPause. Pause, pause, resume gives counts 1, 2, 1, and
    // the wave stays paused until the second resume.
    if (++Commands.pauseCount == 1) WvPause();
    return Commands.pauseCount;
}

int32_t OpResume(const QvWord*) {
    // A resume with no pause outstanding changes nothing and returns 0.
    if (Commands.pauseCount > 0 && --Commands.pauseCount == 0) WvResume();
    return Commands.pauseCount;
}

int32_t OpSave(const QvWord* a) { return QvSave(Pointer<uint8_t>(a[0]), QvNumber(a[1])); }

// The size word is optional: 0 means the caller hands a whole image.
int32_t OpRestore(const QvWord* a) {
    return QvRestore(Pointer<const uint8_t>(a[0]), a[1] ? QvNumber(a[1]) : EngineSaveSize);
}

int32_t OpSetGroupVolume(const QvWord* a) { return GrSetGroupVolume(QvNumber(a[0]), QvNumber(a[1])); }

int32_t OpStartSound(const QvWord* a) {
    int32_t sound = QvNumber(a[0]);
    uint32_t size = 0;
    const uint8_t* image = FlSoundAddress(sound, &size);
    if (!image) {
        QvReport("ERR: null sound addr in StartSound()...");
        return QvFailed;
    }
    // The first four bytes must be the tag; an image shorter than four bytes is refused before
    // memcmp reads it.
    if (size < 4 || std::memcmp(image, "QVRS", 4) != 0) {
        QvReport("ERR: sound %ld is not a QVRS image...", static_cast<long>(sound));
        return QvFailed;
    }
    return TrStartTrack(sound, QvNumber(a[1]), 0);
}

int32_t OpStopSound(const QvWord* a) { return TrStopSound(QvNumber(a[0])); }

int32_t OpStopAllSounds(const QvWord*) {
    TgClearAll();
    return TrStopAll();
}

int32_t OpGetNextSound(const QvWord* a) { return TrNextSound(QvNumber(a[0])); }

int32_t OpSetParam(const QvWord* a) {
    int32_t sound = QvNumber(a[0]);
    if (FlIsPlaying(sound) < 0) return QvFailed;
    return TrSetParam(sound, QvNumber(a[1]), QvNumber(a[2]));
}

int32_t OpGetParam(const QvWord* a) {
    int32_t sound = QvNumber(a[0]);
    int32_t parameter = QvNumber(a[1]);
    // Playing and Pending are answered before the playing check, so they work for any sound.
    // PlayCount reports 0 instead of failing for a sound that is not playing.
    if (parameter == QvParamPlaying) return FlIsPlaying(sound);
    if (parameter == QvParamPending) return TgPending(sound);
    if (FlIsPlaying(sound) < 0) return parameter == QvParamPlayCount ? 0 : QvFailed;
    return TrGetParam(sound, parameter);
}

int32_t OpFadeParam(const QvWord* a) {
    return FdFadeParam(QvNumber(a[0]), QvNumber(a[1]), QvNumber(a[2]), QvNumber(a[3]));
}

int32_t OpSetHook(const QvWord* a) {
    int32_t sound = QvNumber(a[0]);
    if (FlIsPlaying(sound) < 0) return QvFailed;
    return TrSetHook(sound, QvNumber(a[1]));
}

int32_t OpGetHook(const QvWord* a) {
    int32_t sound = QvNumber(a[0]);
    if (FlIsPlaying(sound) < 0) return QvFailed;
    return TrGetHook(sound);
}

int32_t OpSetTrigger(const QvWord* a) { return TgSetTrigger(QvNumber(a[0]), Pointer<const char>(a[1]), a[2], a + 3); }

int32_t OpCheckTrigger(const QvWord* a) { return TgCheckTrigger(a[0], a[1], a[2]); }

int32_t OpClearTrigger(const QvWord* a) { return TgClearTrigger(a[0], a[1], a[2]); }

int32_t OpDeferCommand(const QvWord* a) { return TgDeferCommand(QvNumber(a[0]), a[1], a + 2); }

int32_t OpStartStream(const QvWord* a) {
    int32_t sound = QvNumber(a[0]);
    // Unlike OpStartSound, only the sound number is validated, not the image tag, and the third
    // word is passed through to TrStartTrack.
    if (!FlValidSound(sound)) return QvFailed;
    return TrStartTrack(sound, QvNumber(a[1]), QvNumber(a[2]));
}

int32_t OpSwitchStream(const QvWord* a) {
    return DpSwitchStream(QvNumber(a[0]), QvNumber(a[1]), QvNumber(a[2]), QvNumber(a[3]), QvNumber(a[4]));
}

int32_t OpProcessStreams(const QvWord*) { return StreamProcess(); }

int32_t OpQueryStream(const QvWord* a) {
    return TrQueryStream(QvNumber(a[0]), Pointer<int32_t>(a[1]), Pointer<int32_t>(a[2]), Pointer<int32_t>(a[3]),
                         Pointer<int32_t>(a[4]));
}

int32_t OpFeedStream(const QvWord* a) {
    return TrFeedStream(QvNumber(a[0]), Pointer<const uint8_t>(a[1]), QvNumber(a[2]), QvNumber(a[3]));
}

// Indexed by opcode. The nullptr entries at 21 to 24, and any unfilled tail up to QvOpcodeCount,
// are rejected by QvCommand as bogus opcodes.
const OpHandler Handlers[QvOpcodeCount] = {
    OpInitialize,   OpTerminate,   OpPrint,        OpPause,         OpResume,
    OpSave,         OpRestore,     OpSetGroupVolume, OpStartSound,  OpStopSound,
    OpStopAllSounds, OpGetNextSound, OpSetParam,   OpGetParam,      OpFadeParam,
    OpSetHook,      OpGetHook,     OpSetTrigger,   OpCheckTrigger,  OpClearTrigger,
    OpDeferCommand, nullptr,       nullptr,        nullptr,         nullptr,
    OpStartStream,  OpSwitchStream, OpProcessStreams, OpQueryStream, OpFeedStream,
};

// Opcodes that touch tracks, dispatch or streams hold the slice off while
// they run; the hook opcodes, printing, start and stop do not.
bool HaltsSlicing(int32_t opcode) {
    // This depends on the opcode numbers following the order of Handlers, where start, stop and
    // print come before every other opcode.
    return opcode > QvOpcodePrint && opcode != QvOpcodeSetHook && opcode != QvOpcodeGetHook;
}

// Starting, stopping and restoring the engine replace what the engine's own
// work is walking through; they are refused from inside it.
bool RefusedWhenNested(int32_t opcode) {
    return opcode == QvOpcodeInitialize || opcode == QvOpcodeTerminate || opcode == QvOpcodeRestore;
}

}  // namespace

int32_t QvCommand(int32_t opcode, QvWord a1, QvWord a2, QvWord a3, QvWord a4, QvWord a5, QvWord a6,
                  QvWord a7, QvWord a8, QvWord a9, QvWord a10, QvWord a11, QvWord a12, QvWord a13,
                  QvWord a14) {
    const QvWord args[QvArgumentWords] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14};
    EngineLockGuard lock;
    // Checked before the range check, so any opcode, even a bogus one, is refused as uninitialised
    // until a start succeeds.
    if (opcode != QvOpcodeInitialize && !Commands.initDataPtr) {
        QvReport("ERROR:system not initialized...");
        return QvFailed;
    }
    if (opcode < 0 || opcode >= QvOpcodeCount || !Handlers[opcode]) {
        QvReport("ERROR:bogus opcode...");
        return QvFailed;
    }
    // workDepth above zero means this call came from inside a handler or the engine's interrupt
    // work.
    if (RefusedWhenNested(opcode) && Commands.workDepth > 0) {
        QvReport("ERROR:opcode %ld refused inside the engine's own work...", static_cast<long>(opcode));
        return QvFailed;
    }
    bool halts = HaltsSlicing(opcode);
    // Halt and unhalt bracket the depth count, so slicing stays off for the whole handler,
    // including any nested calls it makes.
    if (halts) WvHalt();
    Commands.workDepth++;
    int32_t result = Handlers[opcode](args);
    Commands.workDepth--;
    if (halts) WvUnhalt();
    return result;
}

int32_t QvControl(int32_t op, void* routine) {
    // A single static buffer of ControlBlockSize bytes, shared by both transfers.
    static uint8_t scratch[ControlBlockSize];
    EngineLockGuard lock;
    auto io = reinterpret_cast<QvStateIoFunc>(routine);
    switch (op) {
    case 0: {
        if (!io) return QvFailed;
        // Op 0 saves into the scratch buffer and passes the bytes to the routine with code 2 only
        // when something was written.
        int32_t written = QvCommand(QvOpcodeSave, reinterpret_cast<QvWord>(scratch), ControlBlockSize);
        if (written > 0) io(2, scratch, written);
        return written;
    }
    case 1: {
        if (!io) return QvFailed;
        // Op 1 has the routine fill the scratch buffer with code 3. A read of 0 restores nothing,
        // and a read outside 1..ControlBlockSize fails. A valid read is passed as an explicit
        // size, so OpRestore's whole-image default is never used here.
        int32_t read = io(3, scratch, ControlBlockSize);
        if (read == 0) return 0;
        if (read < 0 || read > ControlBlockSize) return QvFailed;
        return QvCommand(QvOpcodeRestore, reinterpret_cast<QvWord>(scratch), read);
    }
    case 2: return QvCommand(QvOpcodePause);
    case 3: return QvCommand(QvOpcodeResume);
    // Unknown control ops are ignored and return 0.
    default: return 0;
    }
}

void QvEngineReset() {
    EngineLockGuard lock;
    // Shutdown runs only for a started engine; the reset runs either way. The final WvReset
    // follows ResetModules without saving WaveDriver, so the host's driver is cleared as well.
    if (Commands.initDataPtr) ShutdownModules();
    ResetModules();
    WvReset();
    TgReset();
}
