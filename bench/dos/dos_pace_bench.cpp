// The DOS build's pace at the fastest tempo, and where a pass's time goes.
// The real DOS game (DosMain from the built program folder, the sound engine
// from its QUAVR.EXE) runs on the headless host into a new world through the
// front end, the tempo set to Demonically Fast from the menu, the virtual
// clock following the wall clock (so the PC's 60 Hz timer interrupts come as
// often as on the real clock). The figure is simulated years per wall second
// over whole years; BM_GamePace_NewWorld in vntrl_bench is the desktop
// build's on the same world.
//
// Then, for about half a second, the game's own pass steps (MainLoopSteps)
// run from the idle hook with every piece of the DOS path timed on its own
// (exclusive times: a piece that runs inside another is taken out of the
// outer one):
//   sim, frame, other steps  - the pass's steps, less what is listed below;
//   pump                     - the pump step's own work (the services, the
//                              delivery of interrupts) less what follows;
//   hostInput                - the host's input taken into the PC's devices;
//   show                     - the PC's screen shown in the host window
//                              (window A written back, changed rows copied);
//   screenBlit, surfaceBlit  - the DOS driver's blits with and without the
//                              banked screen on a side;
//   bankMove                 - moving a VESA window (VbeSetWindow: the PC
//                              writes window A back and loads the new bank);
//   timerTick                - the interval timer's interrupt (the DOS
//                              timer's handler and the sound engine's client);
//   pointerClient            - the pointer's 60 Hz client.
// Each is reported as its share of the passes' time ("share:<piece>"), with
// the microseconds of a pass, the passes of a year, the pixels presented to
// the host per pass (what a real host converts and sends to its screen),
// the screen blits and window moves per pass, the timer's ticks per wall
// second, and the host sleeps per pass with the virtual milliseconds per
// wall second (the game's own waits, a disaster's animation, move the
// virtual clock on beyond the wall clock, and the PC's ticks with it). The
// pieces are reached by the linker's symbol wrapping (bench.cmake), so the
// game's code is timed as it is built; the symbols come from the build
// (dos_pace_symbols.h), never written by hand.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/year_span.h"
#include "dos/display.h"
#include "dos/mouse.h"
#include "dos/system.h"
#include "dos_pace_symbols.h"
#include "dospc/pc.h"
#include "dospc/pc_internal.h"
#include "host/headless.h"
#include "host/host.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/windows/window.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "sim/year/scheduler.h"
#include "tests/e2e_dos/dos_player.h"
#include "view/map_view.h"

namespace {

using Clock = PaceClock;

// ---------------------------------------------------------------- the pieces

enum Piece {
    PieceOther, PieceSim, PieceFrame, PiecePump, PieceHostInput, PieceShow, PieceScreenBlit, PieceSurfaceBlit,
    PieceBankMove, PieceTimerTick, PiecePointerClient, PieceCount
};
const char* const PieceNames[PieceCount] = {"other", "sim", "frame", "pump", "hostInput", "show",
                                            "screenBlit", "surfaceBlit", "bankMove", "timerTick",
                                            "pointerClient"};

// Exclusive times: the clock's time since the last mark goes to the piece
// on top of the stack.
struct Profile {
    bool on = false;
    int stack[64] = {};
    int depth = 0;
    Clock::time_point mark;
    double seconds[PieceCount] = {};
    long calls[PieceCount] = {};
    uint64_t presentedPixels = 0;
};
Profile P;

void Enter(Piece piece) {
    if (!P.on || P.depth == 64) return;
    const Clock::time_point now = Clock::now();
    if (P.depth > 0) P.seconds[P.stack[P.depth - 1]] += std::chrono::duration<double>(now - P.mark).count();
    P.stack[P.depth++] = piece;
    P.calls[piece]++;
    P.mark = now;
}

void Leave() {
    if (!P.on || P.depth == 0) return;
    const Clock::time_point now = Clock::now();
    P.seconds[P.stack[--P.depth]] += std::chrono::duration<double>(now - P.mark).count();
    P.mark = now;
}

// The interval timer's vector, taken over while the passes are timed.
uint32_t TickVector = 0;

void TimedTick(PcRegs* regs) {
    Enter(PieceTimerTick);
    if (PcCode handler = PcCodeAt(TickVector)) handler(regs);
    Leave();
}

void TakeTickVector() {
    PcRegs r = {};
    r.eax = 0x3508;
    PcInt(0x21, &r);
    TickVector = r.ebx;
    r = {};
    r.eax = 0x2508;
    r.edx = PcCodeAddress(TimedTick);
    PcInt(0x21, &r);
}

void GiveTickVectorBack() {
    PcRegs r = {};
    r.eax = 0x2508;
    r.edx = TickVector;
    PcInt(0x21, &r);
}

}  // namespace

// The wrapped routines. The linker sends each call of a timed routine to
// its wrapper (the symbol with "__wrap_" before it) and the wrapper's call
// of "__real_" and the symbol to the routine itself. Each is declared with
// the routine's own type: a wrapper that does not match it is left without
// a definition, and the link fails.
#define DOS_PACE_REAL(routine) extern decltype(routine) Real##routine __asm__("__real_" DOS_PACE_SYMBOL_##routine)
#define DOS_PACE_WRAP(routine) decltype(routine) Timed##routine __asm__("__wrap_" DOS_PACE_SYMBOL_##routine)
DOS_PACE_REAL(DiBlit);
DOS_PACE_REAL(DiBlitTransparent);
DOS_PACE_REAL(VbeSetWindow);
DOS_PACE_REAL(PcShowScreen);
DOS_PACE_REAL(PcTakeHostInput);
DOS_PACE_REAL(MsPointerClient);
DOS_PACE_REAL(HostPresent);
DOS_PACE_WRAP(DiBlit);
DOS_PACE_WRAP(DiBlitTransparent);
DOS_PACE_WRAP(VbeSetWindow);
DOS_PACE_WRAP(PcShowScreen);
DOS_PACE_WRAP(PcTakeHostInput);
DOS_PACE_WRAP(MsPointerClient);
DOS_PACE_WRAP(HostPresent);

int TimedDiBlit(Surface* to, int32_t x, int32_t y, int32_t w, int32_t h, Surface* from, int32_t sx, int32_t sy) {
    Enter(to && from ? PieceSurfaceBlit : PieceScreenBlit);
    const int result = RealDiBlit(to, x, y, w, h, from, sx, sy);
    Leave();
    return result;
}
void TimedDiBlitTransparent(Surface* to, int32_t x, int32_t y, int32_t w, int32_t h, Surface* from, int32_t sx,
                            int32_t sy, uint8_t key) {
    Enter(to && from ? PieceSurfaceBlit : PieceScreenBlit);
    RealDiBlitTransparent(to, x, y, w, h, from, sx, sy, key);
    Leave();
}
int TimedVbeSetWindow(int window, int position) {
    Enter(PieceBankMove);
    const int result = RealVbeSetWindow(window, position);
    Leave();
    return result;
}
void TimedPcShowScreen(bool whole) {
    Enter(PieceShow);
    RealPcShowScreen(whole);
    Leave();
}
void TimedPcTakeHostInput(bool waiting) {
    Enter(PieceHostInput);
    RealPcTakeHostInput(waiting);
    Leave();
}
void TimedMsPointerClient(int slot, intptr_t user) {
    Enter(PiecePointerClient);
    RealMsPointerClient(slot, user);
    Leave();
}
void TimedHostPresent(int x1, int y1, int x2, int y2) {
    if (P.on && x2 >= x1 && y2 >= y1) P.presentedPixels += uint64_t(x2 - x1 + 1) * uint64_t(y2 - y1 + 1);
    RealHostPresent(x1, y1, x2, y2);
}

namespace {

// ---------------------------------------------------------------- the run

const std::string Bin = VNTRL_BENCH_BIN_DIR;

enum Stage { ToGame, Measuring, Quitting, Done };

// A new world's first scientific breakthrough stops the game with a box
// near year 1000: the measurement ends well before it.
const uint32_t LastYear = 600;
const double MaxRunSeconds = 120;

struct PaceRun {
    Stage stage = ToGame;
    int idles = 0;
    uint8_t enteredMode = 0;
    Clock::time_point wallStart;
    Clock::time_point lastFollow;
    YearSpan years;
    // The timed passes.
    long passes = 0;
    uint32_t timedYears = 0;
    int sleeps = 0;          // the host's sleeps in the timed passes
    uint32_t clockMs = 0;    // and the virtual time they took
    double timedSeconds = 0;
    int quitIdles = 0;
};

// The virtual clock moved on by the wall time since the last call (its
// sleeps move it too, and stay ahead), so the PC's timer ticks come at
// least as often as on the real clock.
void FollowWallClock(PaceRun& r) {
    const Clock::time_point now = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - r.lastFollow).count();
    if (elapsed <= 0) return;
    r.lastFollow += std::chrono::milliseconds(elapsed);
    HlAdvance(uint32_t(elapsed));
}

Piece StepPiece(const char* name) {
    const std::string n = name;
    if (n == "sim") return PieceSim;
    if (n == "frame") return PieceFrame;
    if (n == "pump" || n == "pump2") return PiecePump;
    return PieceOther;
}

// The game's passes, each piece timed, for about half a second.
void TimePasses(PaceRun& r) {
    P = Profile{};
    TakeTickVector();
    P.on = true;
    const uint32_t yearBefore = GameYear;
    const int sleepsBefore = HlSleepCount();
    const uint32_t clockBefore = HlTime();
    const Clock::time_point start = Clock::now();
    P.mark = start;
    while (SecondsSince(start) < 0.5 && GameYear < LastYear + 300) {
        FollowWallClock(r);
        for (int i = 0; i < MainLoopStepCount; ++i) {
            Enter(StepPiece(MainLoopSteps[i].name));
            MainLoopSteps[i].run();
            Leave();
        }
        ++r.passes;
    }
    P.on = false;
    r.timedSeconds = SecondsSince(start);
    r.timedYears = GameYear - yearBefore;
    r.sleeps = HlSleepCount() - sleepsBefore;
    r.clockMs = HlTime() - clockBefore;
    GiveTickVectorBack();
}

void PaceIdle(void* user) {
    PaceRun& r = *static_cast<PaceRun*>(user);
    ++r.idles;
    if (r.stage == ToGame) {
        HlAdvance(10);
        if (r.idles > 100000) HostExit(99);
        if (!DosPassFrontEnd(r.idles, &r.enteredMode) || MainWindow == nullptr) return;
        r.wallStart = Clock::now();
        r.lastFollow = r.wallStart;
        WnPostEvent(MainWindow, MenuItem(CmdDemonicallyFast), MsgMenuCommand, CmdDemonicallyFast, 0);
        r.years.Begin(GameYear);
        r.stage = Measuring;
        return;
    }
    if (SecondsSince(r.wallStart) > MaxRunSeconds) HostExit(99);
    FollowWallClock(r);
    switch (r.stage) {
    case Measuring:
        if (!r.years.YearEnded(GameYear)) return;
        if (r.years.seconds < 2.0 && GameYear < LastYear) return;
        TimePasses(r);
        GameSpeed = 0;   // the world stands still while the game is left
        HlPressKey(0x77);   // F8: Exit Game
        r.stage = Quitting;
        return;
    case Quitting:
        // "Save first?": no.
        if (DlgIsOpen() && ++r.quitIdles == 20) {
            HlType("n");
            r.stage = Done;
        }
        return;
    default: return;
    }
}

void BM_DosGamePace_NewWorld(benchmark::State& state) {
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/VNTRL.000", error) == 0 || error) {
        state.SkipWithError("the generated resource file is missing");
        return;
    }
    for (auto _ : state) {
        HlReset();
        PcReset();
        static PaceRun r;
        r = PaceRun{};
        const DosRun run = RunDosGame(Bin + "/vntrldos", DosGameApplication(), PaceIdle, &r);
        AppSetApplication(nullptr);
        PcReset();
        if (run.exited != 0 || run.result != 0 || r.stage != Done || r.passes == 0) {
            state.SkipWithError("the DOS game did not run its years and quit");
            return;
        }
        const double years = double(r.years.Years());
        state.SetIterationTime(r.years.seconds / years);
        state.counters["years/s"] = years / r.years.seconds;
        double total = 0;
        for (double s : P.seconds) total += s;
        for (int i = 0; i < PieceCount; ++i)
            state.counters[std::string("share:") + PieceNames[i]] = total > 0 ? P.seconds[i] / total : 0;
        state.counters["us/pass"] = 1e6 * total / double(r.passes);
        state.counters["passes/year"] = r.timedYears ? double(r.passes) / r.timedYears : 0;
        state.counters["pixelsShown/pass"] = double(P.presentedPixels) / double(r.passes);
        state.counters["screenBlits/pass"] = double(P.calls[PieceScreenBlit]) / double(r.passes);
        state.counters["bankMoves/pass"] = double(P.calls[PieceBankMove]) / double(r.passes);
        state.counters["ticks/s"] = double(P.calls[PieceTimerTick]) / r.timedSeconds;
        state.counters["sleeps/pass"] = double(r.sleeps) / double(r.passes);
        state.counters["clockMs/s"] = double(r.clockMs) / r.timedSeconds;
    }
}
BENCHMARK(BM_DosGamePace_NewWorld)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
