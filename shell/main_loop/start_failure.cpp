#include "shell/main_loop/start_failure.h"

#include <cstdarg>
#include <cstdio>

#include "platform/app/sysbox.h"

int GameStartFailed(const char* format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // A plain box: the game main goes on to free what it made, and the
    // shell shuts the platform down in its order.
    FatalError("HILEVEL ERROR GameMain", "%s", 0, text);
    return -1;
}
