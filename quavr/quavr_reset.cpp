#include "quavr/quavr_reset.h"

#include "platform/base/reset_record.h"
#include "quavr/engine/commands.h"
#include "quavr/engine/fades.h"
#include "quavr/engine/files.h"
#include "quavr/engine/groups.h"
#include "quavr/engine/time.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/mixer.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"
#include "quavr/sound_services.h"

namespace {

void CommandsFresh() { ClearRecord(Commands); }
void TimeFresh() { ClearRecord(Time); }
void TriggersFresh() { ClearRecord(Triggers); }
void FilesFresh() { ClearRecord(Files); }
void GroupsFresh() { ClearRecord(Groups); }
void FadesFresh() { ClearRecord(Fades); }
void WaveFresh() { ClearRecord(Wave); }
void WaveDriverFresh() { ClearRecord(WaveDriver); }
void TracksFresh() { ClearRecord(Tracks); }
void StreamerFresh() { ClearRecord(Streamer); }
void DispatchesFresh() { ClearRecord(Dispatches); }
void MixerFresh() { ClearRecord(Mixer); }
void SoundSlotsFresh() {
    for (size_t i = 0; i < sizeof SoundSlots / sizeof SoundSlots[0]; ++i) ClearRecord(SoundSlots[i]);
}
void MusicStreamFresh() { ClearRecord(MusicStreamInfo); }
void VoiceStreamFresh() { ClearRecord(VoiceStreamInfo); }
void SoundServicesFresh() { ClearRecord(SoundServices); }
void SoundInitDataFresh() { ClearRecord(SoundInitData); }

}  // namespace

// Each record named once, for its address and size.
#define RECORD(record) &record, sizeof record, #record

const QuavrModuleReset QuavrModuleResets[] = {
    {"commands", CommandsFresh, RECORD(Commands)},
    {"time", TimeFresh, RECORD(Time)},
    {"triggers", TriggersFresh, RECORD(Triggers)},
    {"files", FilesFresh, RECORD(Files)},
    {"groups", GroupsFresh, RECORD(Groups)},
    {"fades", FadesFresh, RECORD(Fades)},
    {"wave", WaveFresh, RECORD(Wave)},
    {"wave driver", WaveDriverFresh, RECORD(WaveDriver)},
    {"tracks", TracksFresh, RECORD(Tracks)},
    {"streamer", StreamerFresh, RECORD(Streamer)},
    {"dispatches", DispatchesFresh, RECORD(Dispatches)},
    {"mixer", MixerFresh, RECORD(Mixer)},
    {"sound slots", SoundSlotsFresh, RECORD(SoundSlots)},
    {"music stream", MusicStreamFresh, RECORD(MusicStreamInfo)},
    {"voice stream", VoiceStreamFresh, RECORD(VoiceStreamInfo)},
    {"sound services", SoundServicesFresh, RECORD(SoundServices)},
    {"engine start record", SoundInitDataFresh, RECORD(SoundInitData)},
};

#undef RECORD

const int QuavrModuleResetCount = static_cast<int>(sizeof QuavrModuleResets / sizeof QuavrModuleResets[0]);

void QuavrReset() {
    for (const QuavrModuleReset& m : QuavrModuleResets) m.reset();
}
