/*
 * Lists every global record of the sound engine and the sound services in one table, each entry
 * built by PLATFORM_RECORD_FIELDS from the record itself, and walks that table to put each record
 * back to its start. QuavrReset calls only each entry's reset routine; the address, size and name
 * fields travel with it in the table.
 */
#include "quavr/quavr_reset.h"

#include "platform/app/platform_reset.h"
#include "quavr/engine/commands.h"
#include "quavr/engine/fades.h"
#include "quavr/engine/files.h"
#include "quavr/engine/groups.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/engine/time.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/mixer.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"
#include "quavr/sound_services.h"

// Each record named once, for its reset (value-initialised with its
// padding cleared, a table element by element), address, size and name.
const QuavrModuleReset QuavrModuleResets[] = {
    {"commands", PLATFORM_RECORD_FIELDS(Commands)},
    {"time", PLATFORM_RECORD_FIELDS(Time)},
    {"triggers", PLATFORM_RECORD_FIELDS(Triggers)},
    {"files", PLATFORM_RECORD_FIELDS(Files)},
    {"groups", PLATFORM_RECORD_FIELDS(Groups)},
    {"fades", PLATFORM_RECORD_FIELDS(Fades)},
    {"wave", PLATFORM_RECORD_FIELDS(Wave)},
    {"wave driver", PLATFORM_RECORD_FIELDS(WaveDriver)},
    {"tracks", PLATFORM_RECORD_FIELDS(Tracks)},
    {"streamer", PLATFORM_RECORD_FIELDS(Streamer)},
    {"dispatches", PLATFORM_RECORD_FIELDS(Dispatches)},
    {"mixer", PLATFORM_RECORD_FIELDS(Mixer)},
    {"restore's restarts", PLATFORM_RECORD_FIELDS(DpRestartStream)},
    {"engine entry", PLATFORM_RECORD_FIELDS(QvHostEntry)},
    {"sound slots", PLATFORM_RECORD_FIELDS(SoundSlots)},
    {"music stream", PLATFORM_RECORD_FIELDS(MusicStreamInfo)},
    {"voice stream", PLATFORM_RECORD_FIELDS(VoiceStreamInfo)},
    {"sound services", PLATFORM_RECORD_FIELDS(SoundServices)},
    {"engine start record", PLATFORM_RECORD_FIELDS(SoundInitData)},
};

// Counted from the array itself, so adding or removing a table entry changes the count with no
// second edit.
const int QuavrModuleResetCount = static_cast<int>(sizeof QuavrModuleResets / sizeof QuavrModuleResets[0]);

void QuavrReset() {
    // Table order is the reset order. A reset neither reads nor frees what the record held, so any
    // owned memory must already be gone, as SoShutdown leaves it.
    for (const QuavrModuleReset& m : QuavrModuleResets) m.reset();
}
