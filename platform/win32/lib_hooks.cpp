#include "platform/app/lib_hooks.h"

#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "platform/kestel/source/diagn.h"
#include "platform/win32/box_end.h"

int32_t WinAlertHook(int32_t kind, const char* title, const char* text, int32_t ask) {
    // The system's box takes titles of up to 79 characters and texts of 255.
    char shortTitle[80], shortText[256];
    std::snprintf(shortTitle, sizeof shortTitle, "%s", title ? title : "");
    std::snprintf(shortText, sizeof shortText, "%s", text ? text : "");
    const int error = kind == AlertError ? HostBoxError : 0;
    int answer = HostMessageBox(shortTitle, shortText, (ask ? HostBoxYesNo : HostBoxOk) | error);
    // Ended by a termination request or the display's loss: an error's box
    // ends the program as a failed run, any other as such a request does.
    if (answer == HostAnswerEnded) SysEndAtBox(kind == AlertError ? 1 : 0);
    if (answer == HostAnswerOk || answer == HostAnswerYes) return 1;
    if (answer == HostAnswerNo) return 0;
    // The box could not be shown: the program cannot ask anyone, so it ends.
    HostPostQuit(1);
    return 0;
}

int32_t WinPrintHook(const char* text) {
    WinAlertHook(AlertWarning, "Debug message", text, 0);
    return static_cast<int32_t>(std::strlen(text));
}
