// The support libraries' alert and print hooks on DOS: there is no system
// box, so the text goes to the text screen (and the host's standard output).
#include "platform/app/lib_hooks.h"

#include <cstring>

#include "dos/launch.h"

int32_t WinAlertHook(int32_t, const char* title, const char* text, int32_t ask) {
    DosNotice(title ? title : "", "%s", text ? text : "");
    // Nobody can answer a question here: the careful answer is no.
    return ask ? 0 : 1;
}

int32_t WinPrintHook(const char* text) {
    DosNotice("Debug message", "%s", text ? text : "");
    return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}
