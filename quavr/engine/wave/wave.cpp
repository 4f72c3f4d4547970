/*
 * Runs the engine's audio slice. WvStart records the start settings, opens the installed driver or
 * falls back to a timer-paced mode with no driver, then initialises the mixer, dispatches,
 * streamer and tracks in that order. Each WvSlice, unless halted, gets an output block from the
 * driver (or counts time without one), clears the mixer, runs the audio-clock callbacks, feeds the
 * tracks listed at the start of the slice, and hands the mixed block back. WvHalt and WvUnhalt
 * nest a counter that makes a slice return at once; the tracks module holds it around list
 * changes.
 */
#include "quavr/engine/wave/wave.h"

#include "platform/kestel/source/module.h"
#include "quavr/engine/engine_lock.h"
#include "quavr/engine/time.h"
#include "quavr/engine/utilities.h"
#include "quavr/engine/wave/dispatch.h"
#include "quavr/engine/wave/mixer.h"
#include "quavr/engine/wave/streamer.h"
#include "quavr/engine/wave/tracks.h"

WaveState Wave;
WaveDriverSlot WaveDriver;

namespace {

// Without a driver, a slice mixes 22050 / 40 = 551 frames every 25000 µs, that is 40 times a
// second.
constexpr int32_t NoDriverPeriod = 25000;
constexpr int32_t NoDriverRate = 22050;
constexpr int32_t NoDriverFrames = NoDriverRate / 40;

void WvShutdown() {
    WvCloseDriver();
    Wave.pauseTimer = 0;
    Wave.trackList = nullptr;
}

void WvDump() {
    DumpValue("trackCount", Wave.trackCount, "%d");
    DumpValue("waveCall", reinterpret_cast<intptr_t>(Wave.waveCall), "%p");
    DumpValue("pauseTimer", Wave.pauseTimer, "%d");
    DumpValue("trackList", reinterpret_cast<intptr_t>(Wave.trackList), "%p");
    DumpValue("prefSampleRate", Wave.prefSampleRate, "%d");
    DumpValue("wvSlicingHalted", Wave.wvSlicingHalted, "%d");
    DumpValue("outWordSize", Wave.config.outWordSize, "%d");
    DumpValue("outChannelCount", Wave.config.outChannelCount, "%d");
    DumpValue("mixBuf", reinterpret_cast<intptr_t>(Wave.config.mixBuf), "%p");
    DumpValue("mixBufSize", Wave.config.mixBufSize, "%d");
    DumpValue("stereoReverseFlag", Wave.config.stereoReverseFlag, "%d");
}

// 8- or 16-bit output, mono or stereo, a mix buffer, and a mixBufSize of at least 2 per channel (4
// for stereo).
bool ConfigIsSound(const WaveConfig& config) {
    return (config.outWordSize == 8 || config.outWordSize == 16) &&
           (config.outChannelCount == 1 || config.outChannelCount == 2) && config.mixBuf &&
           config.mixBufSize >= 2 * config.outChannelCount;
}

int32_t OpenDriver(InitData* initData) {
    if (!WaveDriver.installed) {
        QvReport("ERR: no wave driver installed...");
        return QvFailed;
    }
    WaveConfig config{};
    if (WaveDriver.table.open(initData->driverRecordB, Wave.prefSampleRate, &config) != 0)
        return QvFailed;
    // Set as soon as open succeeds, because WvCloseDriver does nothing while this is 0, and a
    // rejected config must still close the driver.
    Wave.driverOpen = 1;
    if (!ConfigIsSound(config)) {
        QvReport("ERR: wave driver gave a bad output configuration...");
        WvCloseDriver();
        return QvFailed;
    }
    Wave.config = config;
    return 0;
}

// The tracks of this slice, taken before any of them mixes: an action that
// stops or restarts a track during the slice makes the walk skip it.
struct SliceEntry {
    Track* track;
    uint32_t serial;
};

// A track stopped (sound 0) or restarted (serial changed) by an earlier track's action is skipped.
// A track linked during the slice waits for the next one.
void FeedTracks(int32_t frames, int32_t rate) {
    SliceEntry entries[MaxTracks];
    int32_t count = 0;
    for (Track* t = Wave.trackList; t && count < MaxTracks; t = t->next) entries[count++] = {t, t->serial};
    for (int32_t i = 0; i < count; i++) {
        Track* t = entries[i].track;
        if (t->sound != 0 && t->serial == entries[i].serial) DpFeed(t, frames, rate);
    }
}

void RunAudioClock(InitData* initData, int32_t frames, int32_t rate) {
    if (!initData->audioClockFunc || initData->audioClockPeriod <= 0) return;
    // Microseconds of mixed audio, widened so frames * 1000000 cannot overflow. With a period of
    // 10000, a clock at 4000 and 551 frames at 22050 Hz: 551000000 / 22050 = 24988, so 28988 makes
    // two calls and leaves 8988.
    int64_t clock = Wave.audioClock + static_cast<int64_t>(frames) * 1000000 / rate;
    while (clock >= initData->audioClockPeriod) {
        clock -= initData->audioClockPeriod;
        // The remainder is stored before each call, so the callback sees the current clock.
        Wave.audioClock = static_cast<int32_t>(clock);
        initData->audioClockFunc();
    }
    Wave.audioClock = static_cast<int32_t>(clock);
}

// Off the sound services' reset list: the start's record, kept by each
// start of the wave layer before its first slice.
InitData* SliceInitData;

}  // namespace

// Both open and feed are needed; any other table empties the slot. This runs under the engine
// lock.
void QvInstallWaveDriver(const QvWaveDriver* driver) {
    EngineLockGuard lock;
    if (driver && driver->open && driver->feed) {
        WaveDriver.table = *driver;
        WaveDriver.installed = 1;
    } else {
        WaveDriver = WaveDriverSlot{};
    }
}

int32_t WvStart(InitData* initData) {
    // A count outside 1..MaxTracks is replaced by 4.
    if (initData->waveMixCount <= 0 || initData->waveMixCount > MaxTracks) {
        QvReport("TR: waveMixCount NULL or too big, defaulting to 4...");
        initData->waveMixCount = 4;
    }
    Wave.trackCount = initData->waveMixCount;
    Wave.waveCall = initData->waveCall;
    Wave.pauseTimer = 0;
    Wave.trackList = nullptr;
    Wave.prefSampleRate = 22050;
    Wave.noDriverClock = 0;
    Wave.audioClock = 0;
    Wave.sliceCount = 0;
    SliceInitData = initData;
    if (!Wave.waveCall) {
        QvReport("TR: No WAVE driver loaded...");
        // With no wave call, the config is 8-bit mono with no mix buffer, and slices run on the
        // timer.
        Wave.config = WaveConfig{8, 1, nullptr, 0, 0};
    } else if (OpenDriver(initData) != 0) {
        return QvFailed;
    }
    if (MixerInit(initData, &Wave.config) != 0 || DpInit() != 0 || StreamStart() != 0) return QvFailed;
    TrStart();
    // The halt count is reset last, once every part is ready.
    Wave.wvSlicingHalted = 0;
    KT_REGISTER_MODULE("Quavr:wave:wave", WvShutdown, WvDump);
    return 0;
}

void WvReset() {
    // Closes first, because the wipe below clears driverOpen without calling the driver.
    WvCloseDriver();
    Wave = WaveState{};
    WaveDriver = WaveDriverSlot{};
    SliceInitData = nullptr;
}

void WvHalt() { Wave.wvSlicingHalted++; }

void WvUnhalt() {
    // Never goes below zero, so an extra unhalt does nothing.
    if (Wave.wvSlicingHalted > 0) Wave.wvSlicingHalted--;
}

void WvPause() {
    WvHalt();
    // Slices count this up: the first two after a pause are skipped whole, and from the third the
    // block is mixed without feeding tracks.
    Wave.pauseTimer = 1;
    if (Wave.driverOpen && WaveDriver.table.pause) WaveDriver.table.pause();
    WvUnhalt();
}

void WvResume() {
    WvHalt();
    Wave.pauseTimer = 0;
    if (Wave.driverOpen && WaveDriver.table.resume) WaveDriver.table.resume();
    WvUnhalt();
}

void WvCloseDriver() {
    if (!Wave.driverOpen) return;
    Wave.driverOpen = 0;
    if (WaveDriver.table.close) WaveDriver.table.close();
    Wave.config = WaveConfig{};
}

void WvSlice() {
    if (Wave.wvSlicingHalted) return;
    // Silence starts with the third slice after a pause.
    if (Wave.pauseTimer && Wave.pauseTimer < 3) {
        Wave.pauseTimer++;
        return;
    }
    // Held for the rest of the slice, so a slice entered from inside this one returns at once.
    WvHalt();
    PredictAllStreams();
    void* block = nullptr;
    int32_t frames = 0;
    int32_t rate = 0;
    bool driver = Wave.waveCall && Wave.driverOpen;
    if (driver) {
        WaveDriver.table.feed(&block, &frames, &rate);
    } else {
        Wave.noDriverClock += TcUsecPerInt();
        if (Wave.noDriverClock >= NoDriverPeriod) {
            Wave.noDriverClock -= NoDriverPeriod;
            frames = NoDriverFrames;
            rate = NoDriverRate;
        }
    }
    if (frames <= 0) {
        Wave.frameCount = 0;
        WvUnhalt();
        return;
    }
    // Frames are capped to what the mixer holds, but only when a mix buffer exists.
    if (Wave.config.mixBuf && frames > MixerCapacity()) frames = MixerCapacity();
    if (rate <= 0) rate = Wave.prefSampleRate;
    // Halving keeps the rate at 1 or more.
    if (SliceInitData && SliceInitData->rateHalving) rate = rate / 2 > 0 ? rate / 2 : 1;
    Wave.block = block;
    Wave.frameCount = frames;
    Wave.rate = rate;
    Wave.sliceCount++;
    MixerClear();
    if (!Wave.pauseTimer) {
        if (SliceInitData) RunAudioClock(SliceInitData, frames, rate);
        FeedTracks(frames, rate);
    }
    if (driver) {
        MixerOutput(block, frames);
        // The driver may have been closed by an action during the slice.
        if (Wave.driverOpen) WaveDriver.table.feed(&block, &frames, nullptr);
    }
    WvUnhalt();
}
