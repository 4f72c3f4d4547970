// The sound engine mixing eight tracks of mixed widths and layouts, most of
// them resampled, for a minute of 16-bit stereo output, through the whole
// interrupt work and a driver that always has a block free. Goal: at least
// 200 times faster than real time on one core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "quavr/engine/quavr.h"
#include "tests/quavr/qvrs_builder.h"

namespace {

constexpr int32_t BlockFrames = 1024;
constexpr int32_t OutputRate = 22050;
// Integer division: 22050 * 60 / 1024 = 1,323,000 / 1024 = 1291, that is, 1,321,984 frames.
constexpr int32_t MinuteOfBlocks = OutputRate * 60 / BlockFrames;   // 1291 blocks
constexpr double Goal = 200.0;

std::vector<Bytes> Sounds;
// 1024 stereo frames of 16-bit samples: MixBuffer holds 2048 values and Block holds 4096 bytes.
std::vector<int16_t> MixBuffer(BlockFrames * 2);
std::vector<uint8_t> Block(BlockFrames * 4);

// Sound numbers are 1-based, so sound 1 is Sounds[0]; out of range gives nullptr and leaves size
// untouched.
const void* Address(int32_t sound, uint32_t* size) {
    if (sound < 1 || sound > static_cast<int32_t>(Sounds.size())) return nullptr;
    *size = static_cast<uint32_t>(Sounds[sound - 1].size());
    return Sounds[sound - 1].data();
}

int32_t Open(void*, int32_t, WaveConfig* config) {
    *config = WaveConfig{16, 2, MixBuffer.data(), BlockFrames * 4, 0};
    return 0;
}

void Feed(void** block, int32_t* frames, int32_t* rate) {
    // With rate null nothing is filled; otherwise the same Block is handed out every time, so the
    // driver is never short of a block.
    if (!rate) return;
    *block = Block.data();
    *frames = BlockFrames;
    *rate = OutputRate;
}

void Nothing() {}

// Two seconds of a wave in each format, looping.
Bytes Looping(uint32_t bits, uint32_t rate, uint32_t channels) {
    // For example, 22050 Hz gives 44100 frames per channel.
    uint32_t frames = rate * 2;
    Bytes audio;
    if (bits == 12) {
        std::vector<int> values;
        // f * 37 % 3000 runs 0..2999, so the values stay within 548..3547 around 2048.
        for (uint32_t f = 0; f < frames * channels; f++) values.push_back(static_cast<int>(2048 + (f * 37 % 3000) - 1500));
        audio = Pack12(values);
    } else if (bits == 16) {
        std::vector<int> values;
        // The values run from -25000 to 24999.
        for (uint32_t f = 0; f < frames * channels; f++) values.push_back(static_cast<int>((f * 311 % 50000) - 25000));
        audio = Samples16(values);
    } else {
        audio = Ramp8(frames * channels, 30);
    }
    // The jump back to the region's start makes the sound loop; Stop follows it.
    return QvrsBuilder().Format(bits, rate, channels).Region(audio).Jump(0, 0, 0).Stop().Build();
}

void MixAMinuteOfEightTracks(benchmark::State& state) {
    Sounds = {Looping(8, 22050, 1),  Looping(8, 11025, 2),  Looping(12, 44100, 1), Looping(12, 16000, 2),
              Looping(16, 32000, 1), Looping(16, 22050, 2), Looping(8, 8000, 1),   Looping(16, 48000, 2)};
    const QvWaveDriver driver = {Open, Feed, Nothing, Nothing, Nothing};
    QvEngineReset();
    QvInstallWaveDriver(&driver);
    InitData data{};
    data.soundAddrFunc = Address;
    // 1,024,000,000 / 22050 truncates to 46439 microseconds.
    data.usecPerInt = 1000000 * BlockFrames / OutputRate;   // one block per interrupt
    data.waveMixCount = 8;
    data.waveCall = [] { return -1; };
    // Initialization succeeds only if it returns the engine's version.
    if (QvCommand(QvOpcodeInitialize, reinterpret_cast<QvWord>(&data)) != QvEngineVersion) {
        state.SkipWithError("the engine did not start");
        return;
    }
    for (int32_t sound = 1; sound <= 8; sound++) {
        QvCommand(QvOpcodeStartSound, sound, 10);
        // Pans run 15, 30, ... 120, one per track.
        QvCommand(QvOpcodeSetParam, sound, QvParamPan, sound * 15);
    }
    // The sound after 7 must be 8, so the last track is playing too.
    if (QvCommand(QvOpcodeGetNextSound, 7) != 8) {
        state.SkipWithError("not all eight tracks play");
        return;
    }
    for (auto _ : state) {
        // Each call of the interrupt routine mixes one block, giving 1291 calls per iteration.
        for (int32_t block = 0; block < MinuteOfBlocks; block++) data.interruptRoutine();
        benchmark::DoNotOptimize(Block.data());
    }
    int32_t playing = 0;
    // Walks the playing sounds from 0 until the engine returns 0.
    for (int32_t s = QvCommand(QvOpcodeGetNextSound, 0); s; s = QvCommand(QvOpcodeGetNextSound, s)) playing++;
    if (playing != 8) state.SkipWithError("a track stopped during the run");
    // Seconds of output per second of work.
    state.counters["x_real_time"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["goal_x"] = Goal;
    state.SetLabel("goal >= 200x real time");
    // The engine is left reset for whatever runs next.
    QvEngineReset();
}
BENCHMARK(MixAMinuteOfEightTracks)->Unit(benchmark::kMillisecond);

}  // namespace
