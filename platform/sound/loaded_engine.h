// The DOS game's sound engine as a loaded module: the loader that reads the
// engine container QUAVR.EXE and the driver choice QUAVR.INI, places the
// engine "quavr.eng" and the chosen drivers as LX modules in the simulated
// PC's 32-bit space, and fills the DOS InitData record with their addresses.
// The DOS edge implements these (dos/sound/); the DOS sound services
// (quavr/dos/) call them. The desktop program links its engine and never
// calls them.
//
// The modules cannot run natively here: "calling a module's entry point"
// goes through a registry keyed by the tag its first object begins with,
// which names the in-process routine (the engine's command entry, a wave
// driver's table).
#pragma once

#include <cstdint>

// Memory for the loader: a block of `bytes` in the PC's space, locked. The
// linear address (0 on failure) and, in *host, its host memory.
typedef uint32_t (*QvLoaderAlloc)(uint32_t bytes, uint8_t** host);
typedef void (*QvLoaderFree)(uint32_t linear);

// Results of QvLoadEngine and QvOpenContainer.
enum QvLoadResult {
    QvLoadOk = 0,
    QvLoadNoIni = 1,
    QvLoadNoEngine = 2,
    QvLoadNoDriverA = 3,
    QvLoadNoDriverB = 4,
    QvLoadNoContainer = 5,
    QvLoadNoMemory = 6,
    QvLoadClientTooOld = 7,
    QvLoadClientTooNew = 8,
    QvLoadBadContainer = 9,
};

// The DOS InitData record: 24 words of 32-bit addresses. The loader fills
// the command entry, the drivers and the driver records.
enum {
    QvDosInitWords = 24,
    QvDosWordCommand = 11,
    QvDosWordDriverA = 12,
    QvDosWordWaveDriver = 13,
    QvDosWordDriverRecordA = 14,
    QvDosWordDriverRecordB = 15,
};
extern uint32_t QvDosInitData[QvDosInitWords];

// The path list "." and the names "QUAVR.EXE" and "QUAVR.INI" in the game.
// An INI name of QvContainerOnly opens the container only.
#define QvContainerOnly (reinterpret_cast<const char*>(1))
int32_t QvLoadEngine(const char* pathList, const char* container, const char* ini, QvLoaderAlloc allocate,
                     QvLoaderFree release);
// Frees the drivers, the engine and their records and closes the container.
void QvUnloadEngine();

// The tags at byte 0 of a module's first object (four characters read as a
// little-endian word).
constexpr uint32_t QvTag(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}
constexpr uint32_t QvEngineTag = QvTag("QVEN");
constexpr uint32_t QvWaveDriverBTag = QvTag("QVWB");

// Registers the routine behind a tag (the same tag again replaces it; null
// removes it): 0, or -1 when the table is full.
int QvRegisterModule(uint32_t tag, const void* routine);
// The routine registered under `tag` when the module loaded at `linear`
// begins with that tag; null for address 0, memory that is not mapped, a
// module of another kind or a tag nobody registered.
const void* QvResolveModule(uint32_t linear, uint32_t tag);
// Host memory of [linear, linear + bytes) in the PC's space, or null.
uint8_t* QvLinearMemory(uint32_t linear, uint32_t bytes);
// The linear address of `bytes` of host memory: in the PC's space, or the
// alias the PC gives program data outside it; 0 when it has none.
uint32_t QvLinearAddress(const void* host, uint32_t bytes);

// Channel 0 of the interval timer back to mode 3, divisor 19886 (the
// engine's 60 Hz), as the DOS sound services do once the engine started.
void QvProgramEngineTimer();
// The DOS support routines' memory: the platform heap for both allocating
// and releasing.
void QvUseHeapForSupportMemory();
