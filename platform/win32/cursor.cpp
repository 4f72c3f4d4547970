// Cursors: loaded from the resource file (the cursor-file layout with 4-bit
// pixels and up to 16 colours), made current, shown, hidden and warped
// through the host.
#include "host/host.h"
#include "platform/heap/heap.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/edge/cursor_file.h"
#include "platform/win32/cursor_state.h"
#include "platform/win32/win32_resets.h"

namespace {

// Cursor n lives at resource 6000 + n, apart from the button bitmaps that
// share its number; an id from 6000 up names the resource itself.
const uint32_t CursorResourceBase = 6000;
const uint32_t LargestCursorResource = 1 << 20;

CursorHandle CurrentCursor = 0;

}  // namespace

void CursorForget() { CurrentCursor = 0; }

CursorHandle CursorLoad(uint32_t id) {
    uint32_t resource = id < CursorResourceBase ? CursorResourceBase + id : id;
    // Asking the size first keeps a missing cursor from being fatal.
    uint32_t size = RcGetResourceSize(resource);
    if (size == 0 || size > LargestCursorResource) return 0;
    uint8_t* data = static_cast<uint8_t*>(RcLoadResource(resource));
    if (!data) return 0;
    CursorPicture picture;
    bool readable = CursorReadFile(data, size, &picture);
    HeFree(data);
    if (!readable) return 0;
    return HostCreateCursor(picture.width, picture.height, picture.argb.data(), picture.hotX, picture.hotY);
}

int CursorDestroy(CursorHandle cursor) {
    if (!cursor) return 0;
    if (cursor == CurrentCursor) {
        CurrentCursor = 0;
        HostSetCursor(0);
    }
    HostDestroyCursor(cursor);
    return 1;
}

CursorHandle CursorSet(CursorHandle cursor) {
    CursorHandle previous = CurrentCursor;
    CurrentCursor = cursor;
    HostSetCursor(cursor);
    return previous;
}

CursorHandle CursorGet() { return CurrentCursor; }

CursorHandle CursorShow(int show) {
    CursorHandle before = CurrentCursor;
    HostShowCursor(show ? 1 : 0);
    return before;
}

int CursorForceShow(int show) {
    int target = show ? 0 : -1;
    int count = HostShowCursor(show ? 1 : 0);
    while (count != target) count = HostShowCursor(count < target ? 1 : 0);
    return count;
}

int CursorWarp(int32_t x, int32_t y) {
    int moved = HostWarpPointer(x, y);
    MsMove(x, y);
    return moved;
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(CurrentCursor),
};

}  // namespace

const PlatformModuleReset CursorStateRecords = PLATFORM_MODULE(Records, "cursor");
