// An X server of a test's own (Xvfb), on a display it finds free: a test
// may end it, and nothing it shows meets another test's windows.
#pragma once

#include <sys/types.h>

#include <string>

struct VirtualX {
    pid_t pid = -1;
    std::string display;   // ":N" once started

    // Starts the server with one screen of the given geometry ("640x480x24")
    // and waits until it takes connections; false when it did not start.
    bool Start(const char* screen = "640x480x24");
    void Stop();
    ~VirtualX() { Stop(); }
};
