// The DOS driver's full-screen repaint: a 640 x 480 surface copied to the
// screen through the 64 KB banked VESA window, measured against a plain copy
// of the same frame between two surfaces timed in the same run. The
// "frame_copies" counter is the repaint's cost in plain frame copies; it
// should stay at 3 or below. The frame spans five banks; the run begins at
// the bank the window shows (where the last repaint left it), so the window
// moves four times a frame. Most of the cost is the simulated PC's: a window
// is host memory holding a copy of its bank, so each move writes 64 KB back
// and loads 64 KB (four moves: about 1.7 frame copies, the copy itself one).
#include <benchmark/benchmark.h>

#include <algorithm>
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

// The least time of many short batches, the two steps taking turns: what
// each costs when the machine's other work leaves it alone.
void LeastTimes(Machine& m, void (*a)(Machine&), void (*b)(Machine&), double* timeA, double* timeB) {
    *timeA = *timeB = 1e9;
    for (int batch = 0; batch < 40; batch++) {
        *timeA = std::min(*timeA, SecondsPer(20, a, m));
        *timeB = std::min(*timeB, SecondsPer(20, b, m));
    }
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
    double plain = 0, banked = 0;
    LeastTimes(m, PlainCopy, Repaint, &plain, &banked);
    state.counters["frame_copies"] = plain > 0 ? banked / plain : 0;
}
BENCHMARK(BM_BankedRepaint);

}  // namespace
