#include "quavr/engine/time.h"

#include "platform/kestel/source/module.h"
#include "quavr/engine/commands.h"
#include "quavr/engine/utilities.h"

TimeState Time;

namespace {

void TcShutdown() { Time.usecPerInt = 0; }

void TcDump() {
    DumpValue("usecPerInt", Time.usecPerInt, "%d");
    DumpValue("intFlag", Time.intFlag.load(), "%d");
    DumpValue("oldVec", Time.oldVec, "%d");
    DumpValue("oldcnt", Time.oldcnt, "%d");
}

}  // namespace

int32_t TcStartInts(InitData* initData) {
    Time.oldVec = 0;
    Time.oldcnt = 0;
    if (initData->usecPerInt > 0) {
        Time.usecPerInt = initData->usecPerInt;
        initData->interruptRoutine = TcIntHandler;
    } else {
        // Nobody will call the interrupt work.
        Time.usecPerInt = 0;
        QvReport("TcStartInts: Who owns timer?");
    }
    KT_REGISTER_MODULE("Quavr:time", TcShutdown, TcDump);
    return 0;
}

void TcReset() {
    Time.usecPerInt = 0;
    Time.intFlag.store(0);
    Time.oldVec = 0;
    Time.oldcnt = 0;
}

void TcIntHandler() {
    // A call that arrives while the work still runs returns at once and is not counted.
    if (Time.intFlag.exchange(1)) return;
    QvInterrupt();
    Time.intFlag.store(0);
}

int32_t TcUsecPerInt() { return Time.usecPerInt; }
