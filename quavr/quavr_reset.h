// The sound engine's and the sound services' state as a whole: each module's
// record back to what a fresh process holds. Run at the start of the sound
// services (SoIntialize), so a platform started twice in one process starts
// its sound as a fresh one. The records hold no owned memory by then: the
// services' stop (SoShutdown) has shut the engine down and freed its
// buffers. The support library's settings (LibSettingsRecord) are handed
// over once per process and stay. Kept off, each with a comment "Off the
// sound services' reset list" at the variable: the output driver and the
// engine's start (chosen before the start), the engine's lock, and what each
// start sets before use (driver record B, the slice's start record).
#pragma once

#include <cstddef>

// One module, the routine that puts its record back to its start (it
// neither reads nor frees what the record held), and the record.
struct QuavrModuleReset {
    const char* module;
    void (*reset)();
    void* state;
    size_t size;
    const char* record;   // the record's name
};
// Every module, in the order QuavrReset resets them.
extern const QuavrModuleReset QuavrModuleResets[];
extern const int QuavrModuleResetCount;

// Every module on the list back to its start.
void QuavrReset();
