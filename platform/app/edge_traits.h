// What the game does differently on each platform edge, each difference
// decided once: every edge defines this one record (the desktop edge in
// platform/win32, the DOS edge in dos/).
#pragma once

#include <cstdint>

struct PlatformEdgeTraits {
    char versionMenuText[24];       // the File menu's version item
    int32_t graveCompactsHeap;      // the grave-accent key compacts the heap
    int32_t planetviewRightClick;   // the Planetview answers a right click
};
extern const PlatformEdgeTraits EdgeTraits;
