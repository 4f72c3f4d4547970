// The engine's interrupt work: the wave slice, the host's handler, and the
// 60 Hz and 10 Hz duties (fades, deferred commands, ducking).
#include "quavr/engine/commands.h"
#include "quavr/engine/engine_lock.h"
#include "quavr/engine/fades.h"
#include "quavr/engine/groups.h"
#include "quavr/engine/time.h"
#include "quavr/engine/triggers.h"
#include "quavr/engine/wave/tracks.h"
#include "quavr/engine/wave/wave.h"

namespace {

// 16667 µs is one 60 Hz tick and 100000 µs one 10 Hz duck step. Each call adds usecPerInt: at
// 10000 µs the second call reaches 20000, runs one tick and keeps 3333.
constexpr int32_t TickPeriod = 16667;
constexpr int32_t DuckPeriod = 100000;
constexpr int32_t DuckDown = 18;
constexpr int32_t DuckUp = 3;
constexpr int32_t VoiceShare = 80;

// The slice and the host handler run even while paused. Only the tick and duck duties stop, and
// their counters do not grow while paused.
void Work(InitData* data) {
    if (!Wave.wvSlicingHalted) WvSlice();
    const int32_t period = TcUsecPerInt();
    if (Commands.hostIntHandler && Commands.hostIntUsecCount > 0) {
        Commands.hostCounter += period;
        // Loops so that an interrupt longer than the handler's period calls it several times.
        while (Commands.hostCounter >= Commands.hostIntUsecCount) {
            Commands.hostCounter -= Commands.hostIntUsecCount;
            Commands.hostIntHandler();
        }
    }
    if (Commands.pauseCount) return;
    Commands.tickCounter += period;
    while (Commands.tickCounter >= TickPeriod) {
        Commands.tickCounter -= TickPeriod;
        data->tickCount++;
        FdStep();
        TgDeferStep();
    }
    Commands.duckCounter += period;
    while (Commands.duckCounter >= DuckPeriod) {
        Commands.duckCounter -= DuckPeriod;
        QvDuckStep();
    }
}

}  // namespace

void QvInterrupt() {
    EngineLockGuard lock;
    InitData* data = Commands.initDataPtr;
    if (!data) return;
    // workDepth is raised while the work runs, covering the opcodes that the work's actions make.
    Commands.workDepth++;
    Work(data);
    Commands.workDepth--;
}

// Music (group 4) falls toward 80/128 of the level the user set (group 3)
// while a voice sound plays, by 18 per step, and rises back by 3.
void QvDuckStep() {
    // The target is the user's music level, cut to 80/128 of it when any playing sound is in the
    // voice group: 100 becomes 62. One such sound is enough.
    int32_t target = Groups.groupVols[QvGroupMusicLevel];
    for (int32_t sound = TrNextSound(0); sound != 0; sound = TrNextSound(sound))
        if (TrGetParam(sound, QvParamGroup) == QvGroupVoice) {
            target = target * VoiceShare >> 7;
            break;
        }
    int32_t current = Groups.groupVols[QvGroupMusic];
    int32_t level = Groups.groupVols[QvGroupMusicLevel];
    int32_t next = current;
    if (current > target) {
        // Falling is capped at the user level. From 100 toward 62 the volume goes 82, 64, then 62.
        next = current - DuckDown > target ? current - DuckDown : target;
        if (next > level) next = level;
    } else if (current < target) {
        // Rising by 3 per step, from 62 back to 100 takes 13 steps, 1.3 s at 10 Hz.
        next = current + DuckUp < target ? current + DuckUp : target;
    } else {
        return;
    }
    // Goes through GrSetGroupVolume, so group 4's effective volume is rescaled by the master and
    // the tracks are updated.
    GrSetGroupVolume(QvGroupMusic, next);
}
