// The Planetview's globes: the per-sector colour tables of the display
// mode, the projection table, drawing, the hit test, the highlight of the
// selection and the ticks that rotate and blink it.
#include <cstdlib>

#include "platform/base/byte_order.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "platform/windows/window.h"
#include "sim/numbers/numbers.h"
#include "sim/planet/land_mask.h"
#include "sim/planet/planet_sector.h"
#include "windows/planetview/influence_panel.h"
#include "windows/planetview/planetview.h"

// Nine colours for the sin/virtue mode. SinBalanceColour reads index 4 minus the scaled magnitude
// for a positive balance and 4 plus it for a negative one. The scaled magnitude is at least 1, so
// a non-zero balance never reads index 4.
const uint8_t SinRamp[9] = {34, 35, 36, 37, 39, 41, 42, 44, 45};

namespace {

// Gives 28900 entries. PlanetProjectionLoad requires the resource to be exactly four bytes per
// entry.
constexpr int ProjectionEntries = GlobeSize * GlobeSize;
// Rect fields are x1, x2, y1, y2, all inclusive. The front disc covers x 17..186 and y 31..200,
// and the back disc covers x 217..386 on the same rows.
constexpr Rect FrontGlobeRect = {FrontGlobeX, FrontGlobeX + GlobeSize - 1, GlobeY, GlobeY + GlobeSize - 1};
constexpr Rect BackGlobeRect = {BackGlobeX, BackGlobeX + GlobeSize - 1, GlobeY, GlobeY + GlobeSize - 1};

bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

// The C++ % operator keeps the sign of a negative value, so span is added back. For example,
// Wrap(-7, 640) gives 633, so any int maps into 0..span-1.
int Wrap(int value, int span) {
    value %= span;
    return value < 0 ? value + span : value;
}

// Each entry packs texture u in its low 16 bits and v in its high 16 bits. An entry of 0 marks a
// point outside the disc. The table must be loaded before this is called.
uint32_t Entry(int row, int column) { return PlanetviewData.PlanetProjection[row * GlobeSize + column]; }

Surface* WindowSurface() {
    Window* w = PlanetviewData.window;
    return w != nullptr ? w->surface : nullptr;
}

// One pixel of a globe: front (back 0) or back (1), at projection (k, r).
void DrawGlobePixel(Surface* s, int back, int k, int r) {
    // A zero entry means this point of the square lies outside the disc, so the pixel is left as
    // it is.
    const uint32_t e = Entry(r, k);
    if (e == 0) return;
    const int eu = int(e & 0xFFFF), ev = int(e >> 16);
    const int u = Wrap(eu + PlanetviewData.GlobeOffsetX, TextureWidth);
    int x, v;
    if (back == 0) {
        x = FrontGlobeX + k;
        v = Wrap(ev + PlanetviewData.GlobeOffsetY, TextureHeight);
    } else {
        x = BackGlobeX + k;
        // The back globe subtracts the vertical offset, so a vertical rotation turns the two
        // hemispheres in opposite screen directions.
        v = Wrap(ev - PlanetviewData.GlobeOffsetY, TextureHeight);
    }
    // The back globe samples half a texture width (320 texels) further round. For example, entry u
    // 100 with offset 0 shows texel 100 on the front and 420 on the back.
    const int uu = back == 0 ? u : Wrap(u + TextureWidth / 2, TextureWidth);
    const int y = GlobeY + r;
    if (x < s->width && y < s->height) s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)] = PlanetTexelColour(uu, v);
}

// The bounding box of the marker colour on one globe; x1 0 when none.
Rect FindMarker(Surface* s, int left) {
    // The scan runs top row first, so the first hit already has the smallest y. For that reason y1
    // is never updated below. x1 0 can mean "none" because every disc pixel has x of at least 17.
    Rect box = {0, 0, 0, 0};
    bool found = false;
    for (int r = 0; r < GlobeSize; ++r) {
        for (int k = 0; k < GlobeSize; ++k) {
            if (Entry(r, k) == 0) continue;
            const int x = left + k, y = GlobeY + r;
            if (s->pixels[size_t(y) * size_t(s->pitch) + size_t(x)] != PlanetMarkerColour) continue;
            if (!found) {
                box = {x, x, y, y};
                found = true;
            }
            if (x < box.x1) box.x1 = x;
            if (x > box.x2) box.x2 = x;
            if (y > box.y2) box.y2 = y;
        }
    }
    return box;
}

}  // namespace

// ---------------------------------------------------------------- buffers

int PlanetProjectionLoad() {
    PlanetviewState& p = PlanetviewData;
    // The table is loaded once and kept; later calls only report success.
    if (p.PlanetProjection != nullptr) return 1;
    // A projection of another size, or one whose entries leave the 320 x 320
    // window of the texture, is refused: the globes would read off the tables.
    if (RcGetResourceSize(PlanetProjectionResource) != uint32_t(ProjectionEntries) * 4) return 0;
    auto* bytes = static_cast<uint8_t*>(RcLoadResource(PlanetProjectionResource));
    if (bytes == nullptr) return 0;
    auto* table = static_cast<uint32_t*>(HeMalloc(ProjectionEntries * sizeof(uint32_t)));
    bool good = table != nullptr;
    for (int i = 0; good && i < ProjectionEntries; ++i) {
        // Entries are read as little-endian whatever the host order is.
        const uint32_t e = ReadLe32(bytes + 4 * i);
        if (e != 0 && ((e & 0xFFFF) >= 320 || (e >> 16) >= 320)) good = false;
        table[i] = e;
    }
    // The resource buffer is released on every path after the loop, including when the table could
    // not be allocated.
    HeFree(bytes);
    if (!good) {
        if (table != nullptr) HeFree(table);
        return 0;
    }
    p.PlanetProjection = table;
    return 1;
}

// Nothing is allocated here; only a zero size counts as failure.
int PlanetMaskAlloc(uint32_t size) { return size != 0 ? 1 : 0; }

void PlanetMaskFree() {}

Surface* PlanetColourSurfaceCreate() {
    // The 64 x 32 land-colour surface is made on the first call and returned unchanged afterwards.
    if (PlanetviewData.PlanetLandColours == nullptr) PlanetviewData.PlanetLandColours = DiCreateSurface(PlanetColumns, PlanetRows);
    return PlanetviewData.PlanetLandColours;
}

// ---------------------------------------------------------------- colours

uint8_t SinBalanceColour(int b) {
    // A balance of exactly zero gets the neutral colour, not a ramp entry.
    if (b == 0) return PlanetNeutralColour;
    const int s = int(ScaleClamped(uint32_t(std::abs(b)), 127, 3)) + 1;
    return b > 0 ? SinRamp[4 - s] : SinRamp[4 + s];
}

uint8_t PlanetTenetShare(int x, int y) {
    PlanetSector& s = PlanetSectors[x][y];
    // A selected tenet outside 1..9 falls back to the first tenet.
    const int tenet = PlanetviewData.SelectedTenet >= 1 && PlanetviewData.SelectedTenet <= 9 ? PlanetviewData.SelectedTenet : 1;
    // With the first tenet selected and the influence panel's NAAA state pressed, the inverse of
    // the AAAA share is shown. For example, AAAA 200 shows as 55.
    if (tenet == 1 && InfluenceNaaaPressed()) return uint8_t(255 - s.AAAA);
    return SectorTenet(s, tenet - 1);
}

uint8_t PlanetSectorColour(int x, int y, int mode) {
    const PlanetSector& s = PlanetSectors[x][y];
    // Data modes colour only populated sectors. Empty sectors, terrain mode and unknown mode
    // values such as 3 fall through to the terrain colours below.
    if (mode != PlanetModeTerrain && s.population != 0) {
        switch (mode) {
        case PlanetModePopulation: return uint8_t(72 + ScaleClamped(s.population, PlanetMaxSectorPopulation(), 7));
        case PlanetModeTechnology: {
            const int gap = int(HighestTechLevel) - int(s.tech);
            // The gap is clamped to 0..7 and subtracted from 87. A sector three levels behind
            // gives 84; one at or above the highest level gives 87; one eight or more behind gives
            // 80.
            return uint8_t(87 - (gap < 0 ? 0 : gap > 7 ? 7 : gap));
        }
        case PlanetModeSinVirtue: {
            // A sin kind outside 1..7 uses the first balance.
            const int kind = PlanetviewData.SelectedSinKind >= 1 && PlanetviewData.SelectedSinKind <= 7
                                 ? PlanetviewData.SelectedSinKind - 1 : 0;
            return SinBalanceColour(s.balance[kind]);
        }
        case PlanetModeTenets: return uint8_t(80 + ScaleClamped(PlanetTenetShare(x, y), 255, 7));
        default: break;
        }
    }
    switch (s.terrain) {
    // Land with mountains counts down from 103. For example, mountain 2 gives colour 101.
    case TerrainLand: return s.mountain == 0 ? uint8_t(PlanetLandColour) : uint8_t(103 - s.mountain);
    case TerrainOcean: return PlanetOceanColour;
    case TerrainArctic: return PlanetArcticColour;
    default: return PlanetOtherColour;
    }
}

void PlanetSetSectorColours(int x, int y, uint8_t colour) {
    Surface* land = PlanetviewData.PlanetLandColours;
    // The land-colour surface may not exist yet. The sea table below is still written.
    if (land != nullptr) land->pixels[size_t(y) * size_t(land->pitch) + size_t(x)] = colour;
    const PlanetSector& s = PlanetSectors[x][y];
    uint8_t sea = colour;
    // In terrain mode, or for an empty sector, texels outside the land mask show inland land as
    // land colour and coast or edge sectors as ocean. In a data mode, a populated sector takes the
    // data colour in both tables, so the whole sector is tinted.
    if (PlanetviewData.PlanetviewMode == PlanetModeTerrain || s.population == 0) {
        sea = s.terrain == TerrainLand && PlanetIsCoastOrEdge(x, y) == 0 ? uint8_t(PlanetLandColour)
                                                                          : uint8_t(PlanetOceanColour);
    }
    PlanetviewData.PlanetSeaColours[x][y] = sea;
}

void PlanetRecolourAll(int mode) {
    for (int x = 0; x < PlanetColumns; ++x) {
        for (int y = 0; y < PlanetRows; ++y) PlanetSetSectorColours(x, y, PlanetSectorColour(x, y, mode));
    }
}

void PlanetRecolourSector(int x, int y) {
    // Coordinates off the 64 x 32 grid are ignored. PlanetSectorColour and PlanetSetSectorColours
    // themselves index without checks.
    if (x < 0 || x >= PlanetColumns || y < 0 || y >= PlanetRows) return;
    PlanetSetSectorColours(x, y, PlanetSectorColour(x, y, PlanetviewData.PlanetviewMode));
}

uint8_t PlanetTexelColour(int u, int v) {
    // Each sector is a MaskCellSide-square block of the 640 x 320 texture.
    const int x = u / MaskCellSide, y = v / MaskCellSide;
    Surface* land = PlanetviewData.PlanetLandColours;
    // Texels inside the simulation's land mask take the land-colour surface. Every other texel,
    // and every texel before that surface exists, takes the sea table.
    if (land != nullptr && MaskTestPixel(PlanetLandMask, u, v, MaskWidth) != 0) {
        return land->pixels[size_t(y) * size_t(land->pitch) + size_t(x)];
    }
    return PlanetviewData.PlanetSeaColours[x][y];
}

// ---------------------------------------------------------------- drawing

void PlanetviewDrawGlobes() {
    Surface* s = WindowSurface();
    // This only writes the window surface. Callers must invalidate the globe rectangles themselves
    // for the change to show.
    if (s == nullptr || PlanetviewData.PlanetProjection == nullptr) return;
    for (int r = 0; r < GlobeSize; ++r) {
        for (int k = 0; k < GlobeSize; ++k) {
            DrawGlobePixel(s, 0, k, r);
            DrawGlobePixel(s, 1, k, r);
        }
    }
}

void PlanetviewDrawGlobeRect(const Rect& rect) {
    Surface* s = WindowSurface();
    // x1 0 is the "no rectangle" value that HighlightRect uses.
    if (s == nullptr || PlanetviewData.PlanetProjection == nullptr || rect.x1 == 0) return;
    // The globe is picked by the left edge alone. A rectangle is expected to lie within a single
    // disc.
    const int back = rect.x1 < BackGlobeX ? 0 : 1;
    const int left = back == 0 ? FrontGlobeX : BackGlobeX;
    for (int y = rect.y1; y <= rect.y2; ++y) {
        for (int x = rect.x1; x <= rect.x2; ++x) {
            const int k = x - left, r = y - GlobeY;
            // Points outside the 170 x 170 projection square are skipped.
            if (k < 0 || k >= GlobeSize || r < 0 || r >= GlobeSize) continue;
            DrawGlobePixel(s, back, k, r);
        }
    }
}

void PlanetviewInvalidateGlobes() {
    if (PlanetviewData.window == nullptr) return;
    WnInvalidate(PlanetviewData.window, &FrontGlobeRect);
    WnInvalidate(PlanetviewData.window, &BackGlobeRect);
}

int PlanetviewHitTest(int32_t x, int32_t y, int* sectorX, int* sectorY) {
    if (PlanetviewData.PlanetProjection == nullptr) return 0;
    int u, v;
    // The same mapping as DrawGlobePixel, so a click selects the sector drawn under the pointer.
    if (Inside(FrontGlobeRect, x, y)) {
        const uint32_t e = Entry(y - GlobeY, x - FrontGlobeX);
        if (e == 0) return 0;
        u = int(e & 0xFFFF);
        v = int(e >> 16) + PlanetviewData.GlobeOffsetY;
    } else if (Inside(BackGlobeRect, x, y)) {
        const uint32_t e = Entry(y - GlobeY, x - BackGlobeX);
        if (e == 0) return 0;
        u = int(e & 0xFFFF) + TextureWidth / 2;
        v = int(e >> 16) - PlanetviewData.GlobeOffsetY;
    } else {
        return 0;
    }
    // For example, u 10 with offset -30 wraps to 620.
    u = Wrap(u + PlanetviewData.GlobeOffsetX, TextureWidth);
    v = Wrap(v, TextureHeight);
    // Either output pointer may be null when only the yes/no answer is wanted.
    if (sectorX != nullptr) *sectorX = u / MaskCellSide;
    if (sectorY != nullptr) *sectorY = v / MaskCellSide;
    return 1;
}

void PlanetviewLocateSelection() {
    PlanetviewState& p = PlanetviewData;
    Surface* s = WindowSurface();
    // SelectedX and SelectedY index the sea table without checks, so they must lie within 0..63
    // and 0..31.
    const int x = int(p.SelectedX), y = int(p.SelectedY);
    if (s == nullptr || p.PlanetProjection == nullptr || p.PlanetLandColours == nullptr) return;
    PlanetSetSectorColours(x, y, PlanetMarkerColour);
    // PlanetSetSectorColours may have replaced the sea entry by the terrain rule. This forces
    // off-mask texels to the marker colour too.
    p.PlanetSeaColours[x][y] = PlanetMarkerColour;
    PlanetviewDrawGlobes();
    Rect box = FindMarker(s, FrontGlobeX);
    // The front globe is searched first. HighlightRect keeps x1 0 when neither disc shows the
    // marker.
    if (box.x1 == 0) box = FindMarker(s, BackGlobeX);
    p.HighlightRect = box;
    PlanetRecolourSector(x, y);
    // Both globes were drawn with the marker: put the sector back on both.
    const Rect front = FrontGlobeRect, back = BackGlobeRect;
    PlanetviewDrawGlobeRect(front);
    PlanetviewDrawGlobeRect(back);
}

int32_t WrapOffset(int32_t value, int32_t span) {
    // Only one correction is made, so the result stays within -(span-1)..span-1 only while each
    // step is smaller than span. For example, 642 becomes 2 and -645 becomes -5. Negative offsets
    // remain valid because Wrap handles them when drawing.
    if (value < -(span - 1)) value += span;
    if (value >= span) value -= span;
    return value;
}

// The area encloses both disc rectangles (x 17..386, y 31..200) with a margin of five pixels on
// each side.
int PlanetviewIsGlobeArea(int32_t x, int32_t y) { return x >= 12 && x <= 391 && y >= 26 && y <= 205 ? 1 : 0; }

// ---------------------------------------------------------------- ticks

void PlanetviewRotateTick() {
    PlanetviewState& p = PlanetviewData;
    if (p.window == nullptr || p.PlanetviewShown == 0 || p.GlobeRotation.active == 0) return;
    // Each tick moves the offset by 7 texels per unit of dx and dy. A dx of -1 moves it by -7.
    p.GlobeOffsetX = WrapOffset(p.GlobeOffsetX + RotateStep * p.GlobeRotation.dx, TextureWidth);
    p.GlobeOffsetY = WrapOffset(p.GlobeOffsetY + RotateStep * p.GlobeRotation.dy, TextureHeight);
    PlanetviewDrawGlobes();
    PlanetviewInvalidateGlobes();
}

void PlanetviewBlinkTick() {
    PlanetviewState& p = PlanetviewData;
    // Blinking pauses while the globes rotate, or while the window is hidden or collapsed.
    if (p.window == nullptr || p.GlobeRotation.active != 0 || !WnIsVisible(p.window) || WnIsMinimised(p.window)) return;
    const uint32_t now = TmGetMilliseconds();
    // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps.
    // Each 500 ms phase makes a full blink last one second.
    if (now - p.BlinkTime < BlinkMs) return;
    p.BlinkTime = now;
    p.BlinkPhase ^= 1;
    const int x = int(p.SelectedX), y = int(p.SelectedY);
    if (p.BlinkPhase != 0) {
        // Technology and tenet modes blink in colour 11; the other modes blink in colour 12.
        const bool data = p.PlanetviewMode == PlanetModeTechnology || p.PlanetviewMode == PlanetModeTenets;
        const uint8_t c = data ? uint8_t(PlanetBlinkDataColour) : uint8_t(PlanetBlinkColour);
        PlanetSetSectorColours(x, y, c);
        p.PlanetSeaColours[x][y] = c;
    } else {
        // The off phase restores the sector's normal colour for the current mode.
        PlanetRecolourSector(x, y);
    }
    // Only the box found by PlanetviewLocateSelection is redrawn. With x1 0, nothing is drawn or
    // invalidated.
    PlanetviewDrawGlobeRect(p.HighlightRect);
    if (p.HighlightRect.x1 != 0) WnInvalidate(p.window, &p.HighlightRect);
}
