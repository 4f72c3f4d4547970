// Cursors: loaded from the resource file (the cursor-file layout with 4-bit
// pixels and up to 16 colours), made current, shown, hidden and warped
// through the host.
#include <cstring>
#include <vector>

#include "host/host.h"
#include "platform/heap.h"
#include "platform/mouse.h"
#include "platform/resource.h"
#include "platform/win32/cursor_state.h"

namespace {

// Cursor n lives at resource 6000 + n, apart from the button bitmaps that
// share its number; an id from 6000 up names the resource itself.
const uint32_t CursorResourceBase = 6000;
const uint32_t LargestCursorResource = 1 << 20;

const uint32_t HeaderBytes = 6;
const uint32_t DirectoryEntryBytes = 16;
const uint32_t InfoHeaderBytes = 40;
const uint32_t MaxColours = 16;

CursorHandle CurrentCursor = 0;

uint32_t Read16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Read32(const uint8_t* p) { return Read16(p) | Read16(p + 2) << 16; }

// Turns a cursor file into a host cursor; 0 for anything malformed.
CursorHandle DecodeCursor(const uint8_t* data, uint32_t size) {
    const uint32_t infoAt = HeaderBytes + DirectoryEntryBytes;
    const uint32_t coloursAt = infoAt + InfoHeaderBytes;
    if (size < coloursAt) return 0;
    if (Read16(data + 2) != 2 || Read16(data + 4) < 1) return 0;   // type 2: a cursor

    const uint8_t* entry = data + HeaderBytes;
    uint32_t width = entry[0], height = entry[1];
    uint32_t hotX = Read16(entry + 4), hotY = Read16(entry + 6);
    if (width == 0 || height == 0 || width % 2 != 0) return 0;
    if (hotX >= width || hotY >= height) return 0;

    const uint8_t* info = data + infoAt;
    if (Read32(info) != InfoHeaderBytes) return 0;
    if (Read16(info + 12) != 1 || Read16(info + 14) != 4 || Read32(info + 16) != 0) return 0;
    uint32_t colours = Read32(info + 32);
    if (colours == 0) colours = MaxColours;
    if (colours > MaxColours) return 0;

    uint32_t rowBytes = width / 2;
    uint32_t pixelsAt = coloursAt + 4 * colours;
    if (uint64_t(pixelsAt) + uint64_t(rowBytes) * height > size) return 0;

    uint32_t argb[MaxColours] = {};
    for (uint32_t i = 0; i < colours; ++i) {
        const uint8_t* c = data + coloursAt + 4 * i;   // {B, G, R, reserved}
        argb[i] = 0xFF000000u | uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0];
    }
    std::vector<uint32_t> image(size_t(width) * height);
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t* in = data + pixelsAt + row * rowBytes;   // bottom row first
        uint32_t* out = &image[size_t(height - 1 - row) * width];
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t byte = in[x / 2];
            uint32_t value = (x % 2 == 0) ? byte >> 4 : byte & 0x0F;
            out[x] = value == 0 ? 0 : argb[value];   // value 0 is transparent
        }
    }
    return HostCreateCursor(int(width), int(height), image.data(), int(hotX), int(hotY));
}

}  // namespace

void CursorForget() { CurrentCursor = 0; }

CursorHandle CursorLoad(uint32_t id) {
    uint32_t resource = id < CursorResourceBase ? CursorResourceBase + id : id;
    // Asking the size first keeps a missing cursor from being fatal.
    uint32_t size = RcGetResourceSize(resource);
    if (size == 0 || size > LargestCursorResource) return 0;
    uint8_t* data = static_cast<uint8_t*>(RcLoadResource(resource));
    if (!data) return 0;
    CursorHandle cursor = DecodeCursor(data, size);
    HeFree(data);
    return cursor;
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
