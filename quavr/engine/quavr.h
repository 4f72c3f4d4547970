// The sound engine's command interface: the one entry point QvCommand, the
// InitData record with which the host starts the engine, the stream-buffer
// record the host lends it, and the table through which the engine reaches
// its wave-out driver.
//
// Argument words are pointer-sized: opcodes 0, 2, 5, 6, 17, 28 and 29 take
// pointers. Every other word is a 32-bit number (sound, parameter, value)
// read from the low 32 bits of its word.
#pragma once

#include <cstdint>

typedef intptr_t QvWord;

constexpr int32_t QvEngineVersion = 48;
constexpr int32_t QvArgumentWords = 14;   // opcodes 17 and 20 use up to fourteen, the others ten
constexpr int32_t QvActionWords = 10;     // argument words of a trigger or deferred action

// Opcodes of QvCommand.
constexpr int32_t QvOpcodeInitialize = 0;
constexpr int32_t QvOpcodeTerminate = 1;
constexpr int32_t QvOpcodePrint = 2;
constexpr int32_t QvOpcodePause = 3;
constexpr int32_t QvOpcodeResume = 4;
constexpr int32_t QvOpcodeSave = 5;
constexpr int32_t QvOpcodeRestore = 6;
constexpr int32_t QvOpcodeSetGroupVolume = 7;
constexpr int32_t QvOpcodeStartSound = 8;
constexpr int32_t QvOpcodeStopSound = 9;
constexpr int32_t QvOpcodeStopAllSounds = 10;
constexpr int32_t QvOpcodeGetNextSound = 11;
constexpr int32_t QvOpcodeSetParam = 12;
constexpr int32_t QvOpcodeGetParam = 13;
constexpr int32_t QvOpcodeFadeParam = 14;
constexpr int32_t QvOpcodeSetHook = 15;
constexpr int32_t QvOpcodeGetHook = 16;
constexpr int32_t QvOpcodeSetTrigger = 17;
constexpr int32_t QvOpcodeCheckTrigger = 18;
constexpr int32_t QvOpcodeClearTrigger = 19;
constexpr int32_t QvOpcodeDeferCommand = 20;
constexpr int32_t QvOpcodeStartStream = 25;
constexpr int32_t QvOpcodeSwitchStream = 26;
constexpr int32_t QvOpcodeProcessStreams = 27;
constexpr int32_t QvOpcodeQueryStream = 28;
constexpr int32_t QvOpcodeFeedStream = 29;
constexpr int32_t QvOpcodeCount = 30;

// Results.
enum {
    QvOk = 0,
    QvFailed = -1,      // failure, or the sound is not playing
    QvNoData = -3,      // a stream has not delivered enough bytes yet
    QvNoTrack = -4,     // no track plays the sound
    QvBadArgument = -5,
    QvNoSlot = -6,      // no free track, trigger, fade or deferred command
};

// Track parameters of opcodes 12 and 13 (and fades, opcode 14).
constexpr int32_t QvParamPlaying = 0;        // read only: 2 when playing
constexpr int32_t QvParamPlayCount = 0x100;
constexpr int32_t QvParamPending = 0x200;    // pending triggers and deferred commands that start it
constexpr int32_t QvParamMarker = 0x300;
constexpr int32_t QvParamGroup = 0x400;
constexpr int32_t QvParamPriority = 0x500;
constexpr int32_t QvParamVolume = 0x600;
constexpr int32_t QvParamPan = 0x700;
constexpr int32_t QvParamDetune = 0x800;
constexpr int32_t QvParamTranspose = 0x900;
constexpr int32_t QvParamMailbox = 0xA00;
constexpr int32_t QvParamHasStream = 0x1800;
constexpr int32_t QvParamStreamBufId = 0x1900;

// Volume groups the game uses: 0 master, 1 effects, 2 voice, 3 the music
// level the user set, 4 the music streams (ducked under speech).
constexpr int32_t QvGroupCount = 16;
constexpr int32_t QvGroupMaster = 0;
constexpr int32_t QvGroupEffects = 1;
constexpr int32_t QvGroupVoice = 2;
constexpr int32_t QvGroupMusicLevel = 3;
constexpr int32_t QvGroupMusic = 4;

// A stream buffer the host lends the engine (1 music, 2 voice).
struct StreamBufferInfo {
    uint8_t* buffer;
    int32_t size;
    int32_t loadSize;       // most bytes loaded per service call
    int32_t criticalSize;   // below this many buffered bytes the stream is loaded first
};

// The output configuration the wave driver fills when it opens.
struct WaveConfig {
    int32_t outWordSize;       // 8 or 16
    int32_t outChannelCount;   // 1 or 2
    int16_t* mixBuf;           // 1024 frames of 16-bit sums per output channel
    int32_t mixBufSize;        // bytes cleared per slice
    int32_t stereoReverseFlag;
};

// The wave-out driver. feed hands out the next free output block (frames 0
// when there is none); the slice calls it a second time with a null rate
// after it has written the block.
struct QvWaveDriver {
    int32_t (*open)(void* driverRecord, int32_t rate, WaveConfig* config);
    void (*feed)(void** block, int32_t* frames, int32_t* rate);
    void (*close)();
    void (*pause)();
    void (*resume)();
};

typedef int32_t (*QvCommandFunc)(int32_t opcode, QvWord, QvWord, QvWord, QvWord, QvWord, QvWord,
                                 QvWord, QvWord, QvWord, QvWord, QvWord, QvWord, QvWord, QvWord);
// (sound, &size) -> the sound's QVRS image or its "MAP " chunk, and its size in bytes.
typedef const void* (*QvAddressFunc)(int32_t sound, uint32_t* size);
// A trigger's or deferred command's host action: the marker text (null for a
// deferred command) and the action's ten argument words.
typedef void (*QvActionFunc)(const char* marker, const QvWord* args);
typedef void (*QvHostFunc)();
typedef int32_t (*QvSeekFunc)(int32_t sound, int32_t offset, int32_t whence);
typedef int32_t (*QvReadFunc)(int32_t sound, void* buffer, int32_t count);
typedef StreamBufferInfo* (*QvBufferInfoFunc)(int32_t number);
typedef int32_t (*QvWaveCallFunc)();

// The record with which the host starts the engine (opcode 0). The engine
// keeps the pointer until it terminates and writes interruptRoutine,
// tickCount and waveMixCount itself.
struct InitData {
    QvAddressFunc soundAddrFunc;      // the image of a sound that is not streamed
    QvAddressFunc mapAddrFunc;        // optional: a separate "MAP " chunk for a sound
    QvActionFunc triggerFunc;         // action 0 of triggers and deferred commands
    QvWord reserved3;
    QvHostFunc hostIntHandler;        // optional: called from the interrupt work
    int32_t hostIntUsecCount;         // its period in microseconds
    QvHostFunc interruptRoutine;      // engine: what the host calls every usecPerInt
    int32_t usecPerInt;
    QvHostFunc audioClockFunc;        // optional: called in step with the mixed audio
    int32_t audioClockPeriod;         // its period in microseconds of audio
    int32_t tickCount;                // engine: 60 Hz ticks while not paused
    QvCommandFunc commandFunc;
    QvWord driverA;
    QvWaveCallFunc waveCall;          // non-zero: a wave driver is installed
    QvWord driverRecordA;
    void* driverRecordB;              // handed to the driver's open
    int32_t rateHalving;              // non-zero halves the rate handed to the tracks
    int32_t waveMixCount;             // tracks 1..8; 0 or more than 8 becomes 4
    QvWord reserved18;
    QvSeekFunc seekFunc;
    QvReadFunc readFunc;
    QvBufferInfoFunc bufInfoFunc;
    void* hostWindow;
};

// The engine's one entry point.
int32_t QvCommand(int32_t opcode, QvWord a1 = 0, QvWord a2 = 0, QvWord a3 = 0, QvWord a4 = 0,
                  QvWord a5 = 0, QvWord a6 = 0, QvWord a7 = 0, QvWord a8 = 0, QvWord a9 = 0,
                  QvWord a10 = 0, QvWord a11 = 0, QvWord a12 = 0, QvWord a13 = 0, QvWord a14 = 0);

// The engine's interrupt work: one wave slice, the host's handler, the 60 Hz
// and 10 Hz duties. Hosts call InitData's interruptRoutine, which runs it
// unless it is already running.
void QvInterrupt();

// Installs the wave-out driver (copied), or removes it with null. The host
// side installs it before opcode 0; InitData's waveCall says it is there.
void QvInstallWaveDriver(const QvWaveDriver* driver);

// Host routines that trigger and deferred actions name by number (30 and
// up). A null routine removes the number. 0, or -5 for a number below 30,
// -6 when the table is full.
constexpr int32_t QvFirstHostRoutine = 30;
constexpr int32_t QvHostRoutineCount = 32;
int32_t QvSetHostRoutine(int32_t number, QvActionFunc routine);

// The commands module's control routine (also registered with the module
// registry): 0 save through writer(2, block, length), 1 restore what
// reader(3, block, 64000) returns (its result is the byte count), 2 pause,
// 3 resume.
typedef int32_t (*QvStateIoFunc)(int32_t kind, void* block, int32_t length);
int32_t QvControl(int32_t op, void* routine);

// Terminates the engine when it runs and puts every module, the installed
// driver and the host-routine table back to their start.
void QvEngineReset();
