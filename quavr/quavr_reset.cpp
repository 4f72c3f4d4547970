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

void CommandsFresh() { ResetRecordAndPadding(Commands); }
void TimeFresh() { ResetRecordAndPadding(Time); }
void TriggersFresh() { ResetRecordAndPadding(Triggers); }
void FilesFresh() { ResetRecordAndPadding(Files); }
void GroupsFresh() { ResetRecordAndPadding(Groups); }
void FadesFresh() { ResetRecordAndPadding(Fades); }
void WaveFresh() { ResetRecordAndPadding(Wave); }
void WaveDriverFresh() { ResetRecordAndPadding(WaveDriver); }
void TracksFresh() { ResetRecordAndPadding(Tracks); }
void StreamerFresh() { ResetRecordAndPadding(Streamer); }
void DispatchesFresh() { ResetRecordAndPadding(Dispatches); }
void MixerFresh() { ResetRecordAndPadding(Mixer); }
void SoundSlotsFresh() {
    for (size_t i = 0; i < sizeof SoundSlots / sizeof SoundSlots[0]; ++i) ResetRecordAndPadding(SoundSlots[i]);
}
void MusicStreamFresh() { ResetRecordAndPadding(MusicStreamInfo); }
void VoiceStreamFresh() { ResetRecordAndPadding(VoiceStreamInfo); }
void SoundServicesFresh() { ResetRecordAndPadding(SoundServices); }
void SoundInitDataFresh() { ResetRecordAndPadding(SoundInitData); }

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
