// The wait on the text screen: the BIOS keyboard (and the program's own key
// queue, while its handler is still in place), the window's close button
// and the termination request, with the screen shown at every step.
#include "dos/text_screen.h"

#include "dospc/pc.h"
#include "platform/input/keyboard.h"

namespace {

enum : uint32_t { StepMs = 10 };

// A key waiting in the BIOS's buffer: taken; true when there was one.
bool TakeBiosKey() {
    PcRegs r = {};
    r.eax = 0x0100;
    PcInt(0x16, &r);
    if (r.flags & PcZero) return false;
    r = {};
    r.eax = 0x0000;
    PcInt(0x16, &r);
    return true;
}

// A key pressed through the program's interrupt-9 handler.
bool TakeQueuedKey() {
    for (KeyEvent* e = KbGetEvent(); e; e = KbGetEvent())
        if (e->type == KeyTypeDown) return true;
    return false;
}

}  // namespace

void DosHoldTextScreen(uint32_t limitMs) {
    // What the host holds already came before the text was shown: taken now,
    // without waiting and before the count, so that an earlier key or close
    // answers nothing. From here on every key and close counts, those taken
    // by the pump that first shows the text included.
    PcService();
    while (TakeBiosKey()) {}
    KbFlush();
    const uint32_t closes = PcWindowCloseRequests();
    for (uint32_t waited = 0; limitMs == 0 || waited < limitMs; waited += StepMs) {
        PcPump();   // the screen in the window; the host's keys reach the keyboard
        if (PcTerminationRequested() || PcWindowCloseRequests() != closes) return;
        if (TakeBiosKey() || TakeQueuedKey()) return;
        PcSleep(StepMs);
    }
}
