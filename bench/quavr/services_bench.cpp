// The mixer run through the real sound services: the engine started by
// SoIntialize over the wave-out driver into the headless audio sink, eight
// looping effects of mixed formats loaded from a resource file into slots
// and played, and a minute of game time passed on the virtual clock, the
// services' hook running every 16 ms as the game's loop runs it. The sink
// takes each block as the clock passes it, so the figure is how much faster
// than real time the whole path runs. Goal: at least 200 times real time.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/heap/heap.h"
#include "platform/ini/ini.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "quavr/sound_services.h"
#include "tools/formats/resource_file_writer.h"
#include "tools/sound/qvrs_writer.h"

namespace {

constexpr double Goal = 200.0;

// Two seconds of a wave, looping.
Bytes Looping(uint32_t rate, uint32_t channels, int step) {
    QvrsWriter w;
    QvrsSetFormat(&w, 16, rate, channels);
    std::vector<int16_t> samples(size_t(rate) * 2 * channels);
    for (size_t i = 0; i < samples.size(); i++) samples[i] = int16_t((int(i) * step % 40000) - 20000);
    QvrsAddRegion(&w, samples.data(), samples.size());
    QvrsAddJump(&w, 0, 0, 0);
    QvrsAddStop(&w);
    Bytes image;
    std::string error;
    QvrsBuild(w, 0, &image, &error);
    return image;
}

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void MixAMinuteThroughTheServices(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vntrl_services_bench";
    std::filesystem::create_directories(dir);
    ResourceFileWriter file;
    const uint32_t rates[8] = {22050, 11025, 44100, 16000, 32000, 22050, 8000, 48000};
    for (uint32_t i = 0; i < 8; i++) RfwAddInline(&file, 0x10001 + i, Looping(rates[i], 1 + i % 2, 311 + int(i)));
    Write(dir / "sounds.000", RfwBuild(file));
    const std::string ini = "CD Path = T:\\sounds.000\r\nResource file = T:\\local.000\r\n";
    Write(dir / "bench.ini", std::vector<uint8_t>(ini.begin(), ini.end()));

    HlReset();
    HostMapDrive('T', dir.string().c_str());
    HostChangeDir("T:\\");
    std::strcpy(IniPath, "T:\\bench.ini");
    if (HeInitialize() != 0 || RcInitialize() != 0 || TmInitialize() != 0 || SoIntialize() != 0 ||
        !SoundServices.initialised) {
        state.SkipWithError("the sound services did not start");
        return;
    }
    for (int32_t slot = 1; slot <= 8; slot++) {
        SoLoadSoundLocked(0x10000 + slot, 0);
        SoPlaySound(slot, 10);
    }
    SoService();   // the engine's timer
    int32_t playing = 0;
    for (int32_t slot = 1; slot <= 8; slot++) playing += SoGetSoundParam(slot, 0x100) > 0 ? 1 : 0;
    if (playing != 8) {
        state.SkipWithError("not all eight sounds play");
        return;
    }
    const uint64_t framesBefore = HlAudio().framesPlayed;
    for (auto _ : state) {
        for (int step = 0; step < 60000 / 16; step++) {
            HlAdvance(16);
            SoService();
        }
    }
    const HlAudioState audio = HlAudio();
    if (audio.framesPlayed - framesBefore < uint64_t(state.iterations()) * 22050 * 59) state.SkipWithError("the sink fell behind");
    if (audio.silentFrames > 22050) state.SkipWithError("the driver left the device without blocks");
    state.counters["x_real_time"] = benchmark::Counter(60.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["goal_x"] = Goal;
    state.SetLabel("goal >= 200x real time");
    SoShutdown();
    TmShutdown();
    RcShutdown();
    HeShutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(MixAMinuteThroughTheServices)->Unit(benchmark::kMillisecond);

}  // namespace
