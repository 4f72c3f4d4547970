// The passes of a wait that may last while nothing moves (a dialog, a menu,
// the title, a voice line, a glide): a pump step and, when it found nothing
// to deliver, the processor given away until the next frame is due, so that
// an idle wait costs next to nothing while the colours, animations, glides
// and sounds of the hooks keep their pace. Every pass still pumps, so a
// termination request ends the program within one sleep.
#pragma once

#include <cstdint>

// The longest sleep of an idle pass: the pointer and the keys are answered
// within it, and the services without a pace of their own run at least
// this often.
enum : uint32_t { SysIdleFrameMs = 40 };

// For a service that steps once more than `periodMs` have passed since
// `last`: the milliseconds from `now` until it steps (0 when it would now).
uint32_t SysMsToStep(uint32_t now, uint32_t last, uint32_t periodMs);

// One pump step (PumpMessages); 1 when it delivered something (a host event,
// or a key, a pointer move or button, a hover or a posted event through the
// window manager's service), 0 when it found nothing to do.
int SysPumpFindsInput();
// Milliseconds until the next frame is due: the hooks' next work
// (SysMsToHooksDue), at most `limitMs` and SysIdleFrameMs.
uint32_t SysMsToNextFrame(uint32_t limitMs);
// Sleeps (TmSleep) until the next frame is due, at least 1 ms.
void SysSleepToNextFrame(uint32_t limitMs);
// Idle passes while `waiting()` holds: each a pump step (SysPumpFindsInput)
// and, when it found nothing and the wait still holds, a sleep until the
// next frame is due (SysSleepToNextFrame(SysIdleFrameMs)). A wait that the
// pump step itself ends (a hook's last glide step, a click) returns without
// a sleep.
void SysIdleWhile(bool (*waiting)());
