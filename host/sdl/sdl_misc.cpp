// The process services of the SDL host: module path and command line,
// the single-instance lock, exit, memory status and the system message box.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/common/host_common.h"
#include "host/common/text_wrap.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_x_display.h"

int HostModulePath(char* out, int capacity) {
    char native[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", native, sizeof native - 1);
    if (length <= 0) return -1;
    native[length] = 0;
    return HostNativeToDrivePath(native, out, capacity);
}

const char* HostCommandLine() {
    static std::string words;
    static bool read = false;
    if (!read) {
        read = true;
        if (FILE* f = fopen("/proc/self/cmdline", "rb")) {
            // NUL-separated arguments; the first is the program itself.
            std::string all;
            int c;
            while ((c = fgetc(f)) != EOF) all += static_cast<char>(c);
            fclose(f);
            size_t start = all.find('\0');
            std::vector<std::string> arguments;
            for (size_t i = start == std::string::npos ? all.size() : start + 1; i < all.size();) {
                size_t end = all.find('\0', i);
                if (end == std::string::npos) end = all.size();
                arguments.push_back(all.substr(i, end - i));
                i = end + 1;
            }
            words = HostJoinArguments(arguments);
        }
    }
    return words.c_str();
}

int HostClaimInstance(const char* name) {
    const char* dir = getenv("XDG_RUNTIME_DIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/vntrl-" + std::to_string(getuid()) + "-";
    for (const char* p = name ? name : ""; *p; p++)
        path += isalnum(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' ? *p : '_';
    path += ".lock";
    // The descriptor stays open for the life of the process: so does the lock.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 0;   // no lock to be had: let this instance run
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return 1;
    }
    return 0;
}

void HostExit(int status) {
    HostStopPeriodic();
    fflush(nullptr);
    std::exit(status);
}

void HostCatchTermination() { HostInstallTerminationHandlers(); }

void HostGetMemoryStatus(HostMemoryStatus* out) {
    if (out) HostReadMemInfo(out);
}

int SdlBoxColumns(int desktopWidth) {
    const int columns = (desktopWidth - SdlBoxMargin) / SdlBoxCharWidth;
    return columns > SdlBoxMinColumns ? columns : SdlBoxMinColumns;
}

std::string SdlBoxText(const char* text, int desktopWidth) {
    return HostWrapText(text ? text : "", SdlBoxColumns(desktopWidth));
}

namespace {

// The width of the desktop the box opens on: the video system's once it
// runs, else the X screen's (a box may come before the video system has
// started, and asks for nothing more); 640 when neither answers.
int BoxDesktopWidth() {
    int width = 0;
    if (SdlVideoStarted()) {
        HostDesktopSize(&width, nullptr);
        return width;
    }
    const xcb_screen_t* screen = nullptr;
    if (xcb_connection_t* c = SdlXConnect(nullptr, &screen)) {
        width = screen->width_in_pixels;
        xcb_disconnect(c);
    }
    return width > 0 ? width : 640;
}

}  // namespace

int HostMessageBox(const char* title, const char* text, int style) {
    struct Style {
        int count;
        SDL_MessageBoxButtonData buttons[3];
    };
    const Style styles[] = {
        {1, {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, HostAnswerOk, "OK"}}},
        {2,
         {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, HostAnswerOk, "OK"},
          {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, HostAnswerCancel, "Cancel"}}},
        {2,
         {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, HostAnswerYes, "Yes"},
          {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, HostAnswerNo, "No"}}},
        {3,
         {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, HostAnswerYes, "Yes"},
          {0, HostAnswerNo, "No"},
          {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, HostAnswerCancel, "Cancel"}}},
        {2,
         {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, HostAnswerRetry, "Retry"},
          {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, HostAnswerCancel, "Cancel"}}},
    };
    const int endStatus = (style & HostBoxError) ? 1 : 0;
    style &= ~HostBoxError;
    const Style& s = styles[style >= 0 && style < 5 ? style : 0];
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = SdlCurrentWindow();
    box.title = title ? title : "";
    box.numbuttons = s.count;
    box.buttons = s.buttons;
    // A box asked for once the program must end is not shown.
    if (HostTerminationRequested() || HostDisplayLost()) return HostAnswerEnded;
    const std::string message = SdlBoxText(text, BoxDesktopWidth());
    box.message = message.c_str();
    void* watch = SdlBoxWatchStart(box.title);
    if (SdlBoxWatchEnded(watch)) {
        SdlBoxWatchStop(watch);
        return HostAnswerEnded;
    }
    int answer = -1;
    SdlSetBoxEndStatus(endStatus);
    const int shown = SDL_ShowMessageBox(&box, &answer);
    SdlSetBoxEndStatus(-1);
    if (SdlBoxWatchStop(watch)) return HostAnswerEnded;
    // Closed without a button, or no way to ask (said on the terminal): the
    // Escape button's answer, the most careful one. (The first button would
    // be Retry of a read that can only fail again, for ever.)
    if (shown != 0) fprintf(stderr, "%s\n%s\n(no message box: %s)\n", box.title, text ? text : "", SDL_GetError());
    if (shown != 0 || answer < 0) {
        for (int i = 0; i < s.count; i++)
            if (s.buttons[i].flags & SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) return s.buttons[i].buttonid;
    }
    return answer;
}
