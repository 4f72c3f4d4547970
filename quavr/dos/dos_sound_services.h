// The DOS game's sound services: the desktop's slots and streams, with the
// engine loaded from QUAVR.EXE by the DOS edge instead of linked in. The
// loader fills the 24-word DOS record with module addresses; here, in one
// place, the command and wave-driver words become the engine's own record
// through the registry of loaded modules (platform/sound/loaded_engine.h),
// before opcode 0. Without an engine the game is silent.
#pragma once

#include <cstdint>

#include "platform/sound/sound_entries.h"
#include "quavr/engine/quavr.h"

// {DosSoIntialize, DosSoShutdown, SoPause, SoResume, SoService}.
SoundEntries DosSoundServiceEntries();
int DosSoIntialize();
int DosSoShutdown();

// What the start found: the loader's result (0..9) and opcode 0's (-1
// without an engine).
struct DosSoundStart {
    int32_t loadResult = -1;
    int32_t engineResult = -1;
};
extern DosSoundStart DosSoundStarted;

// The library's reset list: its records back to what a fresh process holds
// (the last start's results, the loader's locked blocks). DosSoIntialize
// runs it first, so a game started twice in one process starts its sound
// as a fresh one. It sits here, not on the DOS edge's list: the edge is a
// lower layer and cannot name this library's records.
struct PlatformModuleReset;
extern const PlatformModuleReset* const QuavrDosModuleResets[];
extern const int QuavrDosModuleResetCount;
void QuavrDosReset();

// The DOS buffer-info callback: the voice record for 0 and 2, the music
// record for 1; any other number comes back unchanged.
StreamBufferInfo* DosBufferInfo(int32_t number);
