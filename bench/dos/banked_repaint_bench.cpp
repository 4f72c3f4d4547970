// The DOS driver's full-screen repaint: a 640 x 480 surface copied to the
// screen through the 64 KB banked VESA window (five bank moves a frame),
// measured against a plain copy of the same frame between two surfaces.
// The "frame_copies" counter is the repaint's cost in plain frame copies;
// it should stay at 3 or below.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "dos/display.h"
#include "dospc/pc.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/heap/heap.h"

namespace {

struct Machine {
    Machine() {
        HlReset();
        PcReset();
        IniPath[0] = 0;   // no INI file: 640 x 480
        HeInitialize();
        DiInitialize();
        frame = DiCreateSurface(640, 480);
        other = DiCreateSurface(640, 480);
        for (int i = 0; i < 640 * 480; i++) frame->pixels[i] = uint8_t(i * 7);
    }
    ~Machine() {
        DiFreeSurface(frame);
        DiFreeSurface(other);
        DiShutdown();
        HeShutdown();
        PcReset();
    }
    Surface* frame;
    Surface* other;
};

double SecondsPer(int rounds, void (*step)(Machine&), Machine& m) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; i++) step(m);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void PlainCopy(Machine& m) {
    std::memcpy(m.other->pixels, m.frame->pixels, size_t(m.frame->pitch) * 480);
    benchmark::ClobberMemory();
}

void Repaint(Machine& m) {
    DiBlit(nullptr, 0, 0, 640, 480, m.frame, 0, 0);
    benchmark::ClobberMemory();
}

void BM_PlainFrameCopy(benchmark::State& state) {
    Machine m;
    for (auto _ : state) PlainCopy(m);
}
BENCHMARK(BM_PlainFrameCopy);

void BM_BankedRepaint(benchmark::State& state) {
    Machine m;
    for (auto _ : state) Repaint(m);
    const double plain = SecondsPer(200, PlainCopy, m);
    const double banked = SecondsPer(200, Repaint, m);
    state.counters["frame_copies"] = plain > 0 ? banked / plain : 0;
}
BENCHMARK(BM_BankedRepaint);

}  // namespace
