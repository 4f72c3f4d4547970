// The launch guard, the DOS switches and the text-screen notice.
#include "dos/launch.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dospc/pc.h"
#include "platform/edge/arguments.h"

// Off the platform's reset list: the switches are read before the platform
// starts (DosScanSwitches), and the display's start reads them.
int32_t UniVbeRequest = 0;

namespace {

struct Guard {
    const char* name;
    const char* text;
};
// Each name is compared whole and case-sensitively with the file name taken from argv[0]; on the
// first match, its text is printed and the start is refused.
const Guard kGuards[] = {
    {"VNTRLDOS.EXE", "To run Vantrel, you must run the batch program called 'VNTRLRUN.BAT'"},
    {"VNTRLINS.EXE", "To install Vantrel, you must run the batch program called 'INSTALL.BAT'"},
};

}  // namespace

int DosNotice(const char* title, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The 256 extra bytes leave room for the title and three newlines; snprintf cuts a longer
    // title.
    char line[1024 + 256];
    std::snprintf(line, sizeof line, "\n%s\n%s\n", title, text);
    PcPrintWrapped(line);
    return length < 0 ? 0 : length < int(sizeof text) ? length : int(sizeof text) - 1;
}

int DosLaunchGuard(int argc, char** argv) {
    // Only a bare start is checked: one argument turns the guard off.
    if (argc != 1 || !argv || !argv[0]) return 0;
    const char* name = ArgFileName(argv[0]);
    for (const Guard& g : kGuards) {
        if (std::strcmp(name, g.name) == 0) {
            DosNotice("Whoa! Hold on just a minute there.", "%s", g.text);
            return 1;
        }
    }
    return 0;
}

void DosScanSwitches(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        // Short-circuiting keeps each read inside the string: w[1] is read only after w[0]
        // matched, and w[2] only after w[1] matched. The last matching switch wins, so "/BU /BV"
        // leaves 0.
        if ((w[0] != '/' && w[0] != '-') || (w[1] != 'B' && w[1] != 'b')) continue;
        if (w[2] == 'U' || w[2] == 'u') UniVbeRequest = 1;
        else if (w[2] == 'V' || w[2] == 'v') UniVbeRequest = 0;
    }
}
