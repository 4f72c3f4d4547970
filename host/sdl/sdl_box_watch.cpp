// While a system box is shown, a helper thread on a display connection of
// its own looks after it.
//
// It gives the box the keyboard focus. SDL's box on X11 never asks for it:
// the game's window keeps the focus (or, hidden for a fatal error, nobody has
// it), so Return and Escape never reached the box and only a click on OK
// answered it. The helper waits for the box's window (a new top-level window
// with the box's title) to be shown and gives it the focus, once.
//
// It ends the box when the program must end: on a termination request
// (SIGTERM, SIGINT) and when the display goes away. SDL shows the box from a
// child process it forks and waits for that child through every signal, and
// the child, its display gone, may never end; so the helper ends the child,
// and SDL's wait returns.
//
// The helper speaks XCB, not Xlib, and reads the process list with plain
// system calls: SDL forks while this thread runs, and a lock of Xlib's or of
// the standard streams held by this thread at that moment would leave the
// child stuck for ever. Each of its steps is fork-guarded besides (the
// allocator's lock, which the sanitizers' allocator does not give up for a
// fork), and the box is not asked for until the thread is running: a
// thread's start allocates (the C library reads its stack and its CPUs
// there), outside any step.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_processes.h"
#include "host/sdl/sdl_x_display.h"

namespace {

const int kStepMs = 10;
const int kFocusTries = 1000;      // 10 s: a box that is not up by then never will be
const int kDisplayCheckSteps = 5;  // the display is asked every 50 ms
const int kSearchDepth = 3;        // a window manager puts the box inside a frame or two

std::atomic<bool> DisplayLost{false};
// While a box is up: the status its end gives (1 an error's box, 0 another);
// -1 without a box.
std::atomic<int> BoxEndStatus{-1};

struct Watch {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::string title;
    std::set<xcb_window_t> before;   // top-level windows before the box
    std::set<pid_t> children;        // this process's children before the box
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    std::thread thread;
};

// ---------------------------------------------------------------- the focus

std::set<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t w) {
    std::set<xcb_window_t> children;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return children;
    const xcb_window_t* list = xcb_query_tree_children(tree);
    children.insert(list, list + xcb_query_tree_children_length(tree));
    free(tree);
    return children;
}

// One look for the box's window; true once it has the focus.
bool GiveFocus(Watch* w) {
    for (xcb_window_t top : Children(w->connection, w->root)) {
        if (w->before.count(top)) continue;
        xcb_window_t box = SdlXFindTitled(w->connection, top, w->title, kSearchDepth, true);
        if (!box) continue;
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(w->connection, box, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(w->connection, XCB_INPUT_FOCUS_POINTER_ROOT, box, XCB_CURRENT_TIME);
        xcb_flush(w->connection);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the end

// True once the display no longer answers: the server has gone.
bool DisplayGone(xcb_connection_t* c) {
    if (xcb_connection_has_error(c)) return true;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool answered = reply != nullptr;
    free(reply);
    return !answered && xcb_connection_has_error(c);
}

// The box's process (a child that came with the box) ends; SDL's wait for it
// then returns.
void EndBox(Watch* w) {
    for (pid_t child : SdlChildProcesses(getpid()))
        if (!w->children.count(child)) kill(child, SIGKILL);
}

void Run(Watch* w) {
    w->running = true;
    bool focused = w->connection == nullptr;
    for (int step = 0; !w->stop; step++) {
        SdlForkGuardEnter();
        if (!focused && step < kFocusTries) focused = GiveFocus(w);
        if (!w->ended) {
            if (HostTerminationRequested()) {
                w->ended = true;
            } else if (w->connection && step % kDisplayCheckSteps == 0 && DisplayGone(w->connection)) {
                DisplayLost = true;
                w->ended = true;
            }
        }
        if (w->ended) EndBox(w);
        SdlForkGuardLeave();
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    }
}

// The display SDL's box goes to: the video system's when it runs on X11,
// else, before video starts, the one DISPLAY names.
bool BoxOnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver) return std::strcmp(driver, "x11") == 0;
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The display's connection is a socket: once the X server has gone, a
// write to it raises SIGPIPE, which would end the program there (a signal's
// death, not the box's status) before the display library can report the
// loss. Ignored, the write fails, and the loss is answered as it should be:
// the helper ends the box, the broken-connection handler ends the program.
void IgnoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

}  // namespace

void* SdlBoxWatchStart(const char* title) {
    IgnoreBrokenPipes();
    Watch* w = new Watch;
    w->title = title ? title : "";
    w->children = SdlChildProcesses(getpid());
    // Without a display to watch (none named, or it will not take us) SDL's
    // box cannot show either, and says so.
    const xcb_screen_t* screen = nullptr;
    if (BoxOnX11() && (w->connection = SdlXConnect(nullptr, &screen)) != nullptr) {
        w->root = screen->root;
        w->before = Children(w->connection, w->root);
    }
    w->thread = std::thread(Run, w);
    while (!w->running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return w;
}

bool SdlBoxWatchEnded(void* watch) { return watch && static_cast<Watch*>(watch)->ended; }

bool SdlBoxWatchStop(void* watch) {
    Watch* w = static_cast<Watch*>(watch);
    if (!w) return false;
    w->stop = true;
    w->thread.join();
    // A box that failed as its display went ends as one the helper ended.
    if (!w->ended && w->connection && DisplayGone(w->connection)) {
        DisplayLost = true;
        w->ended = true;
    }
    const bool ended = w->ended;
    if (w->connection) xcb_disconnect(w->connection);
    delete w;
    return ended;
}

int HostDisplayLost() { return DisplayLost ? 1 : 0; }

void SdlSetBoxEndStatus(int status) { BoxEndStatus = status; }

namespace {

// The display library's answer to a connection that broke (the X server
// gone). Its own prints a line and leaves by exit(), whose exit handlers
// (SDL_Quit among them) use the broken connection again and spin there at
// 100 % of a core for ever. This one ends the program at once: with the
// status of the box that is up, else as a failed run.
int OnDisplayBroken(void*) {
    DisplayLost = true;
    static const char said[] = "vntrl: the display has gone\n";
    if (write(STDERR_FILENO, said, sizeof said - 1) < 0) {
        // nothing more to say
    }
    std::fflush(nullptr);
    const int status = BoxEndStatus;
    _exit(status >= 0 ? status : 1);
}

}  // namespace

void SdlCatchDisplayLoss() {
    IgnoreBrokenPipes();
    // SDL loads the X library itself: its routine is asked of the loaded one.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    using Setter = Handler (*)(Handler);
    if (Setter set = reinterpret_cast<Setter>(dlsym(x11, "XSetIOErrorHandler"))) set(OnDisplayBroken);
    dlclose(x11);   // SDL's own hold keeps the library loaded
}

void SdlQuitUnlessDisplayLost() {
    if (!DisplayLost) SDL_Quit();
}
