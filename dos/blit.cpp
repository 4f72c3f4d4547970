// Copies between surfaces and the banked screen. A screen row is reached
// through a 64 KB window of video memory: a row that crosses a window end
// is copied in pieces, the window moved on by one bank step between them.
#include <cstring>

#include "dos/display.h"
#include "dospc/pc.h"
#include "platform/edge/scroll_plan.h"
#include "dos/dos_resets.h"

DiScreenState DiScreen;

namespace {

DiPointerHooks Pointer;

// One side of a copy: a surface, or the screen through a window.
struct Side {
    uint8_t* pixels;   // a surface's pixels; null for the screen
    int64_t width, height, pitch;
    int window;        // the screen's window for this side
    uint32_t linear;   // and its linear address
};

// The bank each window shows, -1 until a blit sets it.
int WindowBank[2] = {-1, -1};
void WindowBankFresh() { WindowBank[0] = WindowBank[1] = -1; }

Side SideOf(Surface* surface, bool reading) {
    if (surface) return Side{surface->pixels, surface->width, surface->height, surface->pitch, 0, 0};
    const int window = reading ? DiScreen.readWindow : DiScreen.writeWindow;
    return Side{nullptr, DiScreen.width, DiScreen.height, DiScreen.bytesPerLine, window,
                reading ? DiScreen.readLinear : DiScreen.writeLinear};
}

// The window's bytes, moved to `bank` first when it shows another.
uint8_t* Window(const Side& side, int bank) {
    if (WindowBank[side.window & 1] != bank) {
        VbeSetWindow(side.window, DiScreen.bankStep < 0 ? 0 : bank * DiScreen.bankStep);
        WindowBank[side.window & 1] = bank;
    }
    return PcPointer(side.linear, DiWindowBytes);
}

// Walks `length` bytes of the screen from `offset` window piece by window
// piece; `piece` gets the piece's bytes, its length and how far along it is.
template <typename Piece>
void ForScreenPieces(const Side& side, uint64_t offset, int64_t length, Piece piece) {
    int64_t done = 0;
    while (done < length) {
        const int bank = int(offset >> 16);
        const uint32_t within = uint32_t(offset & 0xFFFF);
        int64_t n = int64_t(DiWindowBytes - within);
        if (n > length - done) n = length - done;
        uint8_t* window = Window(side, bank);
        if (!window) return;
        piece(window + within, n, done);
        done += n;
        offset += uint64_t(n);
    }
}

// A run of the screen a bank's piece at a time, begun at the bank the
// window already shows when the run reaches into it: the pieces of a run
// are copied independently, so their order changes nothing on the screen
// and the window is spared the move back to the run's first bank.
template <typename Piece>
void ForRunPieces(const Side& side, uint64_t offset, int64_t length, Piece piece) {
    const int shown = WindowBank[side.window & 1];
    const uint64_t turn = uint64_t(shown < 0 ? 0 : shown) << 16;
    if (shown <= 0 || turn <= offset || turn >= offset + uint64_t(length)) {
        ForScreenPieces(side, offset, length, piece);
        return;
    }
    const int64_t before = int64_t(turn - offset);
    ForScreenPieces(side, turn, length - before,
                    [&](uint8_t* at, int64_t n, int64_t done) { piece(at, n, before + done); });
    ForScreenPieces(side, offset, before, piece);
}

// The bank a window shows as the card reports it; -1 when the window is not
// at the start of one of the driver's banks (or the mode has no banks).
int ShownBank(int window) {
    if (DiScreen.bankStep <= 0) return -1;
    const int position = VbeGetWindow(window);
    return position >= 0 && position % DiScreen.bankStep == 0 ? position / DiScreen.bankStep : -1;
}

uint64_t ScreenOffset(const Side& side, int64_t row, int64_t column) {
    return uint64_t(row) * uint64_t(side.pitch) + uint64_t(column);
}

// One row read: a surface's row in place, a screen row gathered into `buffer`.
const uint8_t* ReadRow(const Side& side, int64_t row, int64_t column, int64_t length, uint8_t* buffer) {
    if (side.pixels) return side.pixels + row * side.pitch + column;
    ForScreenPieces(side, ScreenOffset(side, row, column), length,
                    [&](uint8_t* at, int64_t n, int64_t done) { std::memcpy(buffer + done, at, size_t(n)); });
    return buffer;
}

void CopyBytes(uint8_t* out, const uint8_t* in, int64_t n, int key) {
    if (key < 0) {
        std::memmove(out, in, size_t(n));
        return;
    }
    for (int64_t i = 0; i < n; i++)
        if (in[i] != key) out[i] = in[i];
}

// One row written; key >= 0 leaves the destination where the source has it.
void WriteRow(const Side& side, int64_t row, int64_t column, int64_t length, const uint8_t* in, int key) {
    if (side.pixels) {
        CopyBytes(side.pixels + row * side.pitch + column, in, length, key);
        return;
    }
    ForScreenPieces(side, ScreenOffset(side, row, column), length,
                    [&](uint8_t* at, int64_t n, int64_t done) { CopyBytes(at, in + done, n, key); });
}

struct Box {
    int64_t x, y, width, height, sx, sy;
};

// The clip in the driver's order: the destination's left and top, its
// right and bottom, the source's left and top, its right and bottom.
bool Clip(const Side& to, const Side& from, Box* box) {
    Box b = *box;
    if (b.x < 0) { b.sx -= b.x; b.width += b.x; b.x = 0; }
    if (b.y < 0) { b.sy -= b.y; b.height += b.y; b.y = 0; }
    if (b.width > to.width - b.x) b.width = to.width - b.x;
    if (b.height > to.height - b.y) b.height = to.height - b.y;
    if (b.sx < 0) { b.x -= b.sx; b.width += b.sx; b.sx = 0; }
    if (b.sy < 0) { b.y -= b.sy; b.height += b.sy; b.sy = 0; }
    if (b.width > from.width - b.sx) b.width = from.width - b.sx;
    if (b.height > from.height - b.sy) b.height = from.height - b.sy;
    *box = b;
    return b.width > 0 && b.height > 0;
}

// Whole rows of a side whose rows follow one another without a gap: the
// block is one run of bytes there.
bool Contiguous(const Side& side, int64_t column, int64_t width) { return column == 0 && width == side.pitch; }

// A block of whole gapless rows copied as one run: a surface's run whole,
// the screen's a bank's piece at a time (one window move per bank).
void CopyRun(const Side& to, const Side& from, const Box& b) {
    const int64_t length = b.width * b.height;
    if (to.pixels && from.pixels) {
        std::memcpy(to.pixels + b.y * to.pitch, from.pixels + b.sy * from.pitch, size_t(length));
    } else if (from.pixels) {
        const uint8_t* in = from.pixels + b.sy * from.pitch;
        ForRunPieces(to, ScreenOffset(to, b.y, 0), length,
                     [&](uint8_t* at, int64_t n, int64_t done) { std::memcpy(at, in + done, size_t(n)); });
    } else {
        uint8_t* out = to.pixels + b.y * to.pitch;
        ForRunPieces(from, ScreenOffset(from, b.sy, 0), length,
                     [&](uint8_t* at, int64_t n, int64_t done) { std::memcpy(out + done, at, size_t(n)); });
    }
}

bool Overlaps(const Box& b, const Rect& r) {
    return b.x <= r.x2 && r.x1 <= b.x + b.width - 1 && b.y <= r.y2 && r.y1 <= b.y + b.height - 1;
}

// A screen row gathered for a copy; the widest VESA row fits.
uint8_t RowBuffer[DiWindowBytes];

int Copy(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height, Surface* source,
         int32_t sourceX, int32_t sourceY, int key) {
    if (DiScreen.blitBusy) return 0;
    if ((!destination || !source) && !DiScreen.initialised) return 0;
    const Side to = SideOf(destination, false), from = SideOf(source, true);
    if (!to.pixels && !from.pixels && to.width <= 0) return 0;
    Box b = {x, y, width, height, sourceX, sourceY};
    if (!Clip(to, from, &b)) return 0;
    if (to.width > int64_t(DiWindowBytes) || from.width > int64_t(DiWindowBytes)) return 0;
    DiScreen.blitBusy = 1;
    // Every blit starts from where the card's windows stand: something
    // other than the driver may have moved them since the last blit.
    WindowBank[0] = WindowBank[1] = -1;
    if (!to.pixels) WindowBank[to.window & 1] = ShownBank(to.window);
    if (!from.pixels) WindowBank[from.window & 1] = ShownBank(from.window);

    Rect pointer;
    const bool hidePointer = !destination && Pointer.drawnRect && Pointer.drawnRect(&pointer) && Overlaps(b, pointer);
    if (hidePointer) {
        DiScreen.blitBusy = 0;   // the pointer's own blits must run
        Pointer.erase();
        DiScreen.blitBusy = 1;
    }
    // Onto the same memory rows go bottom-up when the block moves down.
    const bool same = destination == source;
    const bool upwards = same && b.sy < b.y;
    if (!same && key < 0 && (to.pixels || from.pixels) && Contiguous(to, b.x, b.width) && Contiguous(from, b.sx, b.width)) {
        CopyRun(to, from, b);
        b.height = 0;   // copied
    }
    for (int64_t n = 0; n < b.height; n++) {
        const int64_t row = upwards ? b.height - 1 - n : n;
        const uint8_t* in = ReadRow(from, b.sy + row, b.sx, b.width, RowBuffer);
        WriteRow(to, b.y + row, b.x, b.width, in, key);
    }
    if (hidePointer) {
        DiScreen.blitBusy = 0;
        Pointer.draw();
    }
    DiScreen.blitBusy = 0;
    return 1;
}

Rect ScrollResult;

}  // namespace

void DiSetPointerHooks(const DiPointerHooks* hooks) { Pointer = hooks ? *hooks : DiPointerHooks{}; }

int DiBlit(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height, Surface* source,
           int32_t sourceX, int32_t sourceY) {
    return Copy(destination, x, y, width, height, source, sourceX, sourceY, -1);
}

void DiBlitTransparent(Surface* destination, int32_t x, int32_t y, int32_t width, int32_t height,
                       Surface* source, int32_t sourceX, int32_t sourceY, uint8_t key) {
    Copy(destination, x, y, width, height, source, sourceX, sourceY, key);
}

// The DOS build draws no tiled blits (its windows fill their own tiles).
void DiBlitTiled(Surface*, int32_t, int32_t, int32_t, int32_t, Surface*, int32_t, int32_t, int32_t, int32_t) {}

Rect* DiScrollSurface(Surface* surface, const Rect* rect, int32_t dx, int32_t dy) {
    const Side side = SideOf(surface, false);
    ScrollPlan plan;
    if (!PlanScroll(rect, dx, dy, side.width, side.height, &plan)) return nullptr;
    if (plan.across.extent > 0 && plan.down.extent > 0) {
        DiBlit(surface, int32_t(plan.across.to), int32_t(plan.down.to), int32_t(plan.across.extent),
               int32_t(plan.down.extent), surface, int32_t(plan.across.from), int32_t(plan.down.from));
    }
    ScrollResult = plan.uncovered;
    return &ScrollResult;
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(DiScreen),
    PLATFORM_RECORD(Pointer),
    PLATFORM_RECORD_RESET(WindowBank, WindowBankFresh),
    PLATFORM_RECORD(RowBuffer),
    PLATFORM_RECORD(ScrollResult),
};

}  // namespace

const PlatformModuleReset DosBlitStateRecords = PLATFORM_MODULE(Records, "blits");
