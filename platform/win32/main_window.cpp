// The main window: its creation and size, its procedure that turns host
// events into the platform's input queues, suspend and resume, and the
// display-mode services.
#include <cstring>

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/app/sysbox.h"
#include "platform/display/display.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/win32/display_state.h"
#include "platform/windows/window.h"
#include "platform/win32/win32_resets.h"

// 0 while no main window exists; SetMainWindowSize replaces it and DiShutdown clears it.
int MainWindowHandle = 0;

namespace {

const int MaxListedModes = 20;
// Slot 0 holds the count, then up to 20 modes as height << 16 | width, so 1024 x 768 is
// 0x03000400.
uint32_t DisplayModeList[1 + MaxListedModes];

// A screen at least the desktop's size is the full-screen case: SetMainWindowSize makes it a
// popup, and activation changes its window order.
bool ScreenCoversDesktop() { return ScreenWidth >= DesktopWidth && ScreenHeight >= DesktopHeight; }

// The pointer is captured while a button is held. Buttons 1, 2 and 4 are left, right and middle;
// any other only changes the capture.
void ButtonDown(int button) {
    HostCapturePointer(1);
    if (button == 1) MsLeftDown();
    else if (button == 2) MsRightDown();
    else if (button == 4) MsMiddleDown();
}

void ButtonUp(int button) {
    HostCapturePointer(0);
    if (button == 1) MsLeftUp();
    else if (button == 2) MsRightUp();
    else if (button == 4) MsMiddleUp();
}

// Ignored while minimised. The application is resumed only on the change from inactive, so
// repeated activations resume it once.
void Activate() {
    if (Display.minimised) return;
    if (ScreenCoversDesktop()) HostSetWindowOrder(MainWindowHandle, 1);
    DiSetPalette(nullptr, 10, 236);
    if (!Display.active) {
        Display.active = 1;
        SysResume();
    }
}

void Deactivate() {
    if (Display.active) {
        Display.active = 0;
        SysSuspend();
    }
    if (ScreenCoversDesktop()) HostSetWindowOrder(MainWindowHandle, 0);
}

// The flag stays set until the restore event, and keeps Activate from running until then.
void Minimise() {
    Display.minimised = 1;
    if (Display.active) {
        Display.active = 0;
        SysSuspend();
    }
}

bool ApplicationTakesClose() {
    const Application* application = AppGetApplication();
    return !application || !application->takesCloseRequests || application->takesCloseRequests() != 0;
}

// The window is never destroyed on a close request: the game decides. The
// request goes to the window manager's desktop window, which passes it to
// every top-level window; the game's main window turns it into leaving. A
// request that comes before the application takes one (its loop does not
// run yet) is held for it, so that no request is lost during start-up.
void RequestClose() {
    // closing stops a request that is raised while the one below is being passed on.
    if (Display.closing) return;
    if (!ApplicationTakesClose()) {
        if (PlatformState != 2) Display.closeHeld = 1;   // none is asked for during shutdown
        return;
    }
    Display.closeHeld = 0;
    Display.closing = 1;
    HostShowWindow(MainWindowHandle, HostShowNormal);
    // Without a desktop window the request is dropped, and it is no longer held.
    if (DesktopWindow) WnSendMessage(DesktopWindow, DesktopWindow, MsgAppClose, 0, 0);
    Display.closing = 0;
}

// Without a hook, paint events are ignored; the host's rectangle goes over as {x1, x2, y1, y2}.
void Paint(const HostEvent& event) {
    if (!Display.paintHook) return;
    Rect rect = {event.x, event.x2, event.y, event.y2};
    Display.paintHook(&rect);
}

void DisplayChanged(int width, int height) {
    DesktopWidth = width;
    DesktopHeight = height;
    // A desktop grown wider than it was at start keeps the game screen's size. Otherwise the
    // window takes the new desktop size: with a start width of 1280, a change to 1024 x 768
    // remakes it at 1024 x 768.
    if (Display.desktopWidthAtStart < width) {
        SetMainWindowSize(ScreenWidth, ScreenHeight);
    } else {
        SetMainWindowSize(width, height);
    }
    // The desktop window covers the game screen, whose size may have changed.
    WnScreenSizeChanged(ScreenWidth, ScreenHeight);
}

}  // namespace

// Returns 1 when a held request was passed on. During shutdown a held request is dropped, and
// while the application still takes none it stays held.
int DiDeliverHeldClose() {
    if (!Display.closeHeld) return 0;
    if (PlatformState == 2) {
        Display.closeHeld = 0;
        return 0;
    }
    if (!ApplicationTakesClose()) return 0;
    RequestClose();
    return 1;
}

void SetMainWindowSize(int32_t width, int32_t height) {
    HostWindowSpec spec = {};
    // A screen covering the desktop gets a popup one pixel larger each way; a smaller one gets
    // frames and a caption around it.
    if (width >= DesktopWidth && height >= DesktopHeight) {
        spec.style = HostWindowPopup;
        spec.outerWidth = width + 1;
        spec.outerHeight = height + 1;
    } else {
        int frameWidth = 0, frameHeight = 0, captionHeight = 0;
        HostFrameMetrics(&frameWidth, &frameHeight, &captionHeight);
        spec.style = HostWindowFramed;
        spec.outerWidth = width + 2 * frameWidth;
        spec.outerHeight = height + 2 * frameHeight + captionHeight - 1;
    }
    // The window is centred: with a 1920 x 1080 desktop and a 1288 x 750 framed window, x = 633 /
    // 2 = 316 and y = 331 / 2 = 165.
    spec.x = (DesktopWidth - spec.outerWidth + 1) / 2;
    spec.y = (DesktopHeight - spec.outerHeight + 1) / 2;
    spec.clientWidth = width;
    spec.clientHeight = height;
    spec.title = Display.windowTitle;
    spec.present = Display.presentPath;

    int window = HostCreateWindow(&spec);
    if (window == 0) {
        if (MainWindowHandle) HostDestroyWindow(MainWindowHandle);
        MainWindowHandle = 0;
        FatalError("LODEX ERROR SetMainWindowSize", "Unable to create main window\n", 1);
        return;
    }
    ScreenWidth = width;
    ScreenHeight = height;
    HostShowWindow(window, HostShowNormal);
    // The old window goes only after the new one is shown.
    if (MainWindowHandle) HostDestroyWindow(MainWindowHandle);
    MainWindowHandle = window;
}

void DiWindowProc(const HostEvent& event) {
    switch (event.type) {
    case HostEvKeyDown:
    // System key events are queued as plain ones.
    case HostEvSysKeyDown: KbKeyDown(uint32_t(event.key)); break;
    case HostEvKeyUp:
    case HostEvSysKeyUp: KbKeyUp(uint32_t(event.key)); break;
    case HostEvChar: KbChar(uint32_t(event.ch)); break;
    case HostEvMouseMove: MsMove(event.x, event.y); break;
    case HostEvButtonDown: ButtonDown(event.button); break;
    case HostEvButtonUp: ButtonUp(event.button); break;
    case HostEvActivate: Activate(); break;
    case HostEvDeactivate: Deactivate(); break;
    case HostEvMinimise: Minimise(); break;
    // Restoring only clears the flag; resuming is left to Activate.
    case HostEvRestore: Display.minimised = 0; break;
    case HostEvClose: RequestClose(); break;
    case HostEvPaint: Paint(event); break;
    case HostEvDisplayChange: DisplayChanged(event.x, event.y); break;
    default: break;   // the quit event ends nothing
    }
}

// Suspends before the window is minimised, as the minimise event does.
int DiMinimise() {
    Minimise();
    HostShowWindow(MainWindowHandle, HostShowMinimised);
    return 1;
}

uint32_t* DiListDisplayModes() {
    HostDisplayMode modes[MaxListedModes];
    int offered = HostListDisplayModes(modes, MaxListedModes);
    // The host's count may exceed what fits. Only modes at the current depth are kept, and each
    // call overwrites the one shared list.
    if (offered > MaxListedModes) offered = MaxListedModes;
    int depth = HostDisplayBitsPerPixel();
    uint32_t count = 0;
    for (int i = 0; i < offered; ++i) {
        if (modes[i].bitsPerPixel != depth) continue;
        DisplayModeList[1 + count++] =
            (uint32_t(modes[i].height) << 16) | (uint32_t(modes[i].width) & 0xFFFF);
    }
    DisplayModeList[0] = count;
    return DisplayModeList;
}

// The first call remembers the desktop size. A later call with a 0 side goes back to that size and
// returns 1 whatever the host does. Otherwise the mode is tested before it is set, and on failure
// 0 comes back with the desktop size unchanged.
int DiSetDisplayMode(int32_t width, int32_t height) {
    if (!Display.firstDesktopKnown) {
        Display.firstDesktopKnown = 1;
        Display.firstDesktopWidth = DesktopWidth;
        Display.firstDesktopHeight = DesktopHeight;
    }
    if (width != 0 && height != 0) {
        if (!HostTestDisplayMode(width, height)) return 0;
        if (!HostSetDisplayMode(width, height)) return 0;
        DesktopWidth = width;
        DesktopHeight = height;
        return 1;
    }
    HostSetDisplayMode(0, 0);
    DesktopWidth = Display.firstDesktopWidth;
    DesktopHeight = Display.firstDesktopHeight;
    return 1;
}

void DiShowMainWindow() {
    if (MainWindowHandle) HostShowWindow(MainWindowHandle, HostShowNormal);
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(MainWindowHandle),
    PLATFORM_RECORD(DisplayModeList),
};

}  // namespace

const PlatformModuleReset MainWindowStateRecords = PLATFORM_MODULE(Records, "main window");
