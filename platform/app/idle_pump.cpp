/*
 * A pump step, a frame deadline capped by the hooks' due times and a sleep until it; SysIdleWhile
 * alternates them while its wait holds.
 */
#include "platform/app/idle_pump.h"

#include "platform/app/application.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"

uint32_t SysMsToStep(uint32_t now, uint32_t last, uint32_t periodMs) {
    const uint32_t since = now - last;
    // The unsigned difference survives clock wraparound; for period 40, last 100 and now 130,
    // since is 30, so 11 ms remain.
    return since > periodMs ? 0 : periodMs + 1 - since;
}

int SysPumpFindsInput() {
    const uint32_t before = WnDeliveries();
    const int dispatched = PumpMessages();
    // The delivery count also catches input that the hooks' services delivered.
    return dispatched != 0 || WnDeliveries() != before ? 1 : 0;
}

uint32_t SysMsToNextFrame(uint32_t limitMs) {
    uint32_t ms = limitMs < SysIdleFrameMs ? limitMs : uint32_t(SysIdleFrameMs);
    const uint32_t due = SysMsToHooksDue();
    return due < ms ? due : ms;
}

void SysSleepToNextFrame(uint32_t limitMs) {
    const uint32_t ms = SysMsToNextFrame(limitMs);
    TmSleep(ms > 0 ? ms : 1);
}

void SysIdleWhile(bool (*waiting)()) {
    while (waiting()) {
        const int found = SysPumpFindsInput();
        if (!found && waiting()) SysSleepToNextFrame(SysIdleFrameMs);
    }
}
