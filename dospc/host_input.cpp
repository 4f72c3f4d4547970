// The host's input as the machine's devices see it: keys to the keyboard
// controller, pointer moves and buttons to the mouse driver, a repaint
// request to the screen. Taken at PcService, never by a host thread.
#include "dospc/pc_internal.h"
#include "dospc/video_state.h"
#include "host/host.h"

void PcTakeHostInput(bool waiting) {
    HostEvent e;
    // The program's frame asks the way a program that waits for its user
    // does (an empty queue lets the headless host's player act); the
    // delivery points between only take what is there.
    bool taken = waiting ? HostPollEvent(&e) != 0 : HostTakeEvent(&e) != 0;
    for (; taken; taken = HostTakeEvent(&e) != 0) {
        switch (e.type) {
        case HostEvKeyDown: case HostEvSysKeyDown: PcHostKey(1, e.key); break;
        case HostEvKeyUp: case HostEvSysKeyUp: PcHostKey(0, e.key); break;
        case HostEvMouseMove: case HostEvButtonDown: case HostEvButtonUp:
            PcHostMouse(e.type, e.button, e.x, e.y);
            break;
        case HostEvPaint: PcShowScreen(true); break;
        case HostEvClose: PcVideoState().closeRequests++; break;
        }
    }
}
