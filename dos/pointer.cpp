// The software pointer: a 32 x 32 image drawn over the screen with the
// pixels under it saved, redrawn by a 60 Hz timer client when it moved and
// kept out of every screen blit (the blit erases and redraws it).
#include <cstring>

#include "dos/display.h"
#include "dos/lock.h"
#include "dos/mouse.h"
#include "platform/heap/heap.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/edge/cursor_file.h"
#include "dos/dos_resets.h"

namespace {

// Pixel value v of a cursor image is drawn in palette entry PixelMap[v];
// 0 is transparent.
const uint8_t PixelMap[16] = {0, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253};
const uint32_t CursorResourceBase = 6000;
const uint32_t LargestCursorResource = 1 << 20;

struct CursorRecord {
    Surface* image;
    int32_t hotX, hotY;
    int32_t drawnX, drawnY;
    PaletteEntry colours[16];
};

struct PointerState {
    CursorRecord* current;
    CursorRecord* drawn;   // the cursor whose image is on the screen
    int32_t isDrawn;
    int32_t showCount = 1;
    Surface* saveUnder;
    Surface* composition;
    int32_t drawing, erasing, client;   // re-entry counters
};
PointerState P{};   // every member initialised: set before any constructor runs

// The work surfaces' headers are written again before each blit: the
// pointer never trusts a header an interrupt could have met half-written.
void Rehead(Surface* s) {
    if (!s) return;
    s->width = s->height = s->pitch = PointerSide;
}

const DiPointerHooks Hooks = {PointerDrawnRect, MsEraseCursor, MsDrawCursor};

}  // namespace

int PointerDrawnRect(Rect* out) {
    if (!P.isDrawn || !P.drawn) return 0;
    *out = Rect{P.drawn->drawnX, P.drawn->drawnX + PointerSide - 1, P.drawn->drawnY, P.drawn->drawnY + PointerSide - 1};
    return 1;
}

int PointerStart() {
    P.current = P.drawn = nullptr;
    P.isDrawn = 0;
    P.showCount = 1;
    P.saveUnder = DiCreateSurface(PointerSide, PointerSide);
    P.composition = DiCreateSurface(PointerSide, PointerSide);
    if (!P.saveUnder || !P.composition) return -1;
    McLockData(&P, sizeof P);
    McLockData(P.saveUnder, PointerSide * PointerSide + 64);
    McLockData(P.composition, PointerSide * PointerSide + 64);
    DiSetPointerHooks(&Hooks);
    return 0;
}

void PointerStop() {
    DiSetPointerHooks(nullptr);
    McUnlockData(&P, sizeof P);
    if (P.saveUnder) McUnlockData(P.saveUnder, PointerSide * PointerSide + 64);
    if (P.composition) McUnlockData(P.composition, PointerSide * PointerSide + 64);
    DiFreeSurface(P.saveUnder);
    DiFreeSurface(P.composition);
    P.saveUnder = P.composition = nullptr;
    P.isDrawn = 0;
    P.drawn = nullptr;
}

int PointerShowCount() { return P.showCount; }

void MsDrawCursor() {
    CursorRecord* c = P.current;
    if (!c || P.isDrawn || P.showCount <= 0 || !P.saveUnder) return;
    if (++P.drawing != 1) {
        P.drawing--;
        return;
    }
    c->drawnX = MsPositionX() - c->hotX;
    c->drawnY = MsPositionY() - c->hotY;
    const int32_t busy = DiScreen.blitBusy;
    DiScreen.blitBusy = 0;
    Rehead(P.saveUnder);
    DiBlit(P.saveUnder, 0, 0, PointerSide, PointerSide, nullptr, c->drawnX, c->drawnY);
    Rehead(P.composition);
    DiBlit(P.composition, 0, 0, PointerSide, PointerSide, P.saveUnder, 0, 0);
    Rehead(c->image);
    DiBlitTransparent(P.composition, 0, 0, PointerSide, PointerSide, c->image, 0, 0, 0);
    DiBlit(nullptr, c->drawnX, c->drawnY, PointerSide, PointerSide, P.composition, 0, 0);
    DiScreen.blitBusy = busy;
    P.isDrawn = 1;
    P.drawn = c;
    P.drawing--;
}

void MsEraseCursor() {
    if (!P.isDrawn || !P.drawn) return;
    if (++P.erasing != 1) {
        P.erasing--;
        return;
    }
    P.isDrawn = 0;
    const int32_t busy = DiScreen.blitBusy;
    DiScreen.blitBusy = 0;
    Rehead(P.saveUnder);
    DiBlit(nullptr, P.drawn->drawnX, P.drawn->drawnY, PointerSide, PointerSide, P.saveUnder, 0, 0);
    DiScreen.blitBusy = busy;
    P.drawn = nullptr;
    P.erasing--;
}

void MsPointerClient(int, intptr_t) {
    if (++P.client != 1) {
        P.client--;
        return;
    }
    if (MsMovedFlag() && !DiScreen.blitBusy && !P.drawing && !P.erasing) {
        MsEraseCursor();
        MsDrawCursor();
        MsClearMoved();
    }
    P.client--;
}

CursorHandle CursorLoad(uint32_t id) {
    const uint32_t resource = id < CursorResourceBase ? CursorResourceBase + id : id;
    const uint32_t size = RcGetResourceSize(resource);   // a missing cursor is not fatal
    if (size == 0 || size > LargestCursorResource) return 0;
    uint8_t* data = static_cast<uint8_t*>(RcLoadResource(resource));
    if (!data) return 0;
    CursorPicture picture;
    const bool readable = CursorReadFile(data, size, &picture);
    HeFree(data);
    // The pointer is drawn as 32 x 32: another size would be read past.
    if (!readable || picture.width != PointerSide || picture.height != PointerSide) return 0;
    Surface* image = DiCreateSurface(PointerSide, PointerSide);
    if (!image) return 0;
    CursorRecord* c = static_cast<CursorRecord*>(HeMalloc(sizeof(CursorRecord)));
    if (!c) {
        DiFreeSurface(image);
        return 0;
    }
    std::memset(c, 0, sizeof *c);
    McLockData(image, PointerSide * PointerSide + 64);
    McLockData(c, sizeof *c);
    c->image = image;
    c->hotX = picture.hotX;
    c->hotY = picture.hotY;
    for (int i = 0; i < 16; i++) {
        const uint32_t rgb = picture.colours[i];
        c->colours[i] = PaletteEntry{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0};
    }
    for (int y = 0; y < PointerSide; y++)
        for (int x = 0; x < PointerSide; x++)
            image->pixels[y * image->pitch + x] = PixelMap[picture.values[size_t(y) * PointerSide + x] & 15];
    return reinterpret_cast<CursorHandle>(c);
}

int CursorDestroy(CursorHandle cursor) {
    CursorRecord* c = reinterpret_cast<CursorRecord*>(cursor);
    if (!c) return 0;
    if (P.drawn == c) MsEraseCursor();
    if (P.current == c) P.current = nullptr;
    McUnlockData(c->image, PointerSide * PointerSide + 64);
    McUnlockData(c, sizeof *c);
    DiFreeSurface(c->image);
    HeFree(c);
    return 1;
}

CursorHandle CursorSet(CursorHandle cursor) {
    CursorRecord* c = reinterpret_cast<CursorRecord*>(cursor);
    const CursorHandle previous = reinterpret_cast<CursorHandle>(P.current);
    if (c == P.current) return previous;
    P.current = c;
    if (c) {
        PaletteEntry table[256];
        for (int i = 0; i < 8; i++) {
            table[2 + i] = c->colours[i];
            table[246 + i] = c->colours[8 + i];
        }
        DiSetPalette(table, 2, 8);
        DiSetPalette(table, 246, 8);
    }
    MsSetMoved();
    return previous;
}

CursorHandle CursorGet() { return reinterpret_cast<CursorHandle>(P.current); }

// Raises (1) or lowers (0) the show count; the pointer shows while it is
// above 0. Returns the cursor current before.
CursorHandle CursorShow(int show) {
    const CursorHandle before = reinterpret_cast<CursorHandle>(P.current);
    P.showCount += show ? 1 : -1;
    if (P.showCount <= 0) MsEraseCursor();
    else MsSetMoved();
    return before;
}

int CursorForceShow(int show) {
    P.showCount = show ? 1 : 0;
    if (!show) MsEraseCursor();
    else MsSetMoved();
    return P.showCount;
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(P),
};

}  // namespace

const PlatformModuleReset DosPointerStateRecords = PLATFORM_MODULE(Records, "pointer");
