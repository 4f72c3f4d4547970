#include "view/tile_blit.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/palette_effects.h"
#include "platform/window.h"
#include "sim/world_model.h"
#include "view/tile_sets.h"
#include "view/view_draw_internal.h"
#include "view/view_seams.h"

namespace {

enum {
    SetLand = 1, SetRock = 10, SetPattern = 15, SetZoneMarkers = 28,
    HiddenStructureTile = 92, HiddenKarmaTile = 2, RockDamageTile = 37, ZoneMarkerLast = 25,
    LimboBar = 48, LimboFill = 72,
};
constexpr uint32_t StippleTenth = 429496729u;   // 2^32 / 10 without its fraction

// The zoom a slice is drawn at (the building view draws one step smaller).
struct DrawZoom {
    int shift, magnify;
    int HalfWidth() const { return (16 >> shift) << magnify; }
    int HalfHeight() const { return (8 >> shift) << magnify; }
};

// An overlay slice drawn along with the image: decoded a row at a time into
// its own buffer (key colour where it has no pixel).
struct Overlay {
    bool active = false;
    const uint8_t* row = nullptr;
    const uint8_t* colourMap = nullptr;
    int rows = 0;
    int rowIndex = 0;
    uint8_t pixels[TileFullWidth];
};

// What the cell asks of the slice's pixels.
struct Effects {
    bool any = false;
    bool limbo = false;
    int barFrame = 1, fillShade = 255;
    bool alertTint = false;        // bit 1: table 1
    Overlay alert, damage;
    const uint8_t* frozen = nullptr;   // table 0 (Hell) or 4 (Heaven)
    const uint8_t* special = nullptr;  // table 5: alerted special building
    int density = 0;
    uint8_t key = 0;
};

// Decodes one row of a slice: colours through the colour map, opaque[] 1
// where the row has a pixel. Returns the next row.
const uint8_t* DecodeRow(const uint8_t* row, const uint8_t* colourMap, uint8_t* colours, uint8_t* opaque,
                         uint8_t fill) {
    std::memset(colours, fill, TileFullWidth);
    if (opaque != nullptr) std::memset(opaque, 0, TileFullWidth);
    const uint8_t* p = row + 1;
    const uint8_t* end = p + row[0];
    int x = 0;
    while (p < end) {
        const uint8_t code = *p++;
        const int n = code & 63;
        if ((code & 192) == 64) {
            for (int i = 0; i < n; ++i) colours[x + i] = colourMap[p[i]];
            if (opaque != nullptr) std::memset(opaque + x, 1, n);
            p += n;
        } else if ((code & 192) == 128) {
            std::memset(colours + x, colourMap[*p], n);
            if (opaque != nullptr) std::memset(opaque + x, 1, n);
            ++p;
        }
        x += n;
    }
    return end;
}

const uint8_t* SkipRows(const uint8_t* row, int rows) {
    while (rows-- > 0) row += 1 + row[0];
    return row;
}

void StartOverlay(Overlay* overlay, int set, int tile, int slice) {
    overlay->active = false;
    TileEntryInfo info;
    if (!TsGetEntry(set, tile, &info) || info.format != 1) return;
    const uint8_t* data = TsSliceData(info, slice);
    if (data == nullptr) return;
    overlay->active = true;
    overlay->row = data;
    overlay->colourMap = info.colourMap;
    overlay->rows = info.height;
    overlay->rowIndex = 0;
}

// The overlay's source row `row` into its buffer.
void OverlayRow(Overlay* overlay, int row, uint8_t key) {
    if (row >= overlay->rows) {
        std::memset(overlay->pixels, key, TileFullWidth);
        return;
    }
    overlay->row = SkipRows(overlay->row, row - overlay->rowIndex);
    overlay->rowIndex = row;
    DecodeRow(overlay->row, overlay->colourMap, overlay->pixels, nullptr, key);
}

inline uint32_t RotateLeft3(uint32_t v) { return (v << 3) | (v >> 29); }

// One pixel through the effects; false when nothing is written.
inline bool ApplyEffects(Effects& fx, int sourceX, uint8_t* c, uint32_t* word) {
    uint8_t v = *c;
    if (fx.limbo) {
        if (v < 11) {
            v = v >= fx.barFrame ? LimboBar : 0;
        } else if (v >= 246) {
            v = v >= fx.fillShade ? LimboFill : 0;
        }
    }
    if (fx.alert.active) {
        const uint8_t o = fx.alert.pixels[sourceX];
        v = o == fx.key ? RemapTables[1][v] : o;
    } else if (fx.alertTint) {
        v = RemapTables[1][v];
    }
    if (fx.damage.active) {
        const uint8_t o = fx.damage.pixels[sourceX];
        if (o != fx.key) v = o;
    }
    if (fx.frozen != nullptr) v = fx.frozen[v];
    if (fx.special != nullptr) v = fx.special[v];
    if (v == 0) return false;
    if (fx.density > 0) {
        *word = RotateLeft3(*word);
        if (!(static_cast<uint32_t>(fx.density) * StippleTenth > *word)) return false;
    }
    *c = v;
    return true;
}

struct ClipBox {
    int32_t x1, y1, x2, y2;   // x2, y2 exclusive
};

ClipBox DrawClip(const Surface* surface, const MapView* view) {
    ClipBox c = {view->drawX, view->drawY, view->drawX + view->drawW, view->drawY + view->drawH};
    if (c.x1 < 0) c.x1 = 0;
    if (c.y1 < 0) c.y1 = 0;
    if (c.x2 > surface->width) c.x2 = surface->width;
    if (c.y2 > surface->height) c.y2 = surface->height;
    return c;
}

// Draws slice s of a format-1 entry with its top-left diamond corner
// position (sx, sy), clipped to the view's draw area.
void DrawSlice(Surface* surface, const MapView* view, DrawZoom zoom, const TileEntryInfo& info, int s, int32_t sx,
               int32_t sy, Effects& fx, int alertTile, int damageTile) {
    if (info.format != 1) return;
    const uint8_t* source = TsSliceData(info, s);
    if (source == nullptr) return;
    const int n = info.side;
    const int hw = zoom.HalfWidth();
    const int hh = zoom.HalfHeight();
    const int32_t y0 = sy + (16 >> zoom.shift) - ((info.anchor >> zoom.shift) << zoom.magnify) + std::abs(s - n) * hh;
    const int sliceWidth = s == n ? TileFullWidth : TileHalfWidth;
    const int outW = (sliceWidth << zoom.magnify) >> zoom.shift;
    const int outH = (info.height << zoom.magnify) >> zoom.shift;
    const bool mirrored = (view->xSign >= 1) != (view->ySign >= 1);
    int32_t x0 = sx;
    if (sliceWidth == TileHalfWidth && (mirrored ? s < n : s > n)) x0 += hw;

    const ClipBox clip = DrawClip(surface, view);
    const int l = clip.x1 > x0 ? clip.x1 - x0 : 0;
    const int r = x0 + outW > clip.x2 ? x0 + outW - clip.x2 : 0;
    const int t = clip.y1 > y0 ? clip.y1 - y0 : 0;
    const int b = y0 + outH > clip.y2 ? y0 + outH - clip.y2 : 0;
    if (l + r >= outW || t + b >= outH) return;

    if (alertTile > 0) StartOverlay(&fx.alert, SetRock, alertTile, s);
    if (damageTile > 0) StartOverlay(&fx.damage, SetRock, damageTile, s);
    const bool effects = fx.any || fx.alert.active || fx.damage.active;

    uint8_t colours[TileFullWidth];
    uint8_t opaque[TileFullWidth];
    const uint8_t* row = source;
    int rowIndex = 0;
    const int firstVisible = mirrored ? r : l;   // in source output order
    const int lastRow = outH - b;
    for (int j = t; j < lastRow;) {
        const int sourceRow = (j << zoom.shift) >> zoom.magnify;
        const int rowsOut = zoom.magnify ? ((sourceRow + 1) << 1) - j : 1;
        const int jEnd = j + rowsOut < lastRow ? j + rowsOut : lastRow;
        row = SkipRows(row, sourceRow - rowIndex);
        rowIndex = sourceRow;
        DecodeRow(row, info.colourMap, colours, opaque, 0);
        uint32_t word = 0;
        if (effects) {
            const int firstSource = (firstVisible << zoom.shift) >> zoom.magnify;
            for (Overlay* o : {&fx.alert, &fx.damage}) {
                if (!o->active) continue;
                OverlayRow(o, sourceRow, fx.key);
                if (o->pixels[firstSource] == 1) o->active = false;   // switched off for the rest
            }
            if (fx.density > 0) {
                if (++StippleCursor >= StippleWordCount) StippleCursor = 0;
                word = StippleWords[StippleCursor];
            }
        }
        // Source output index i lands at x0 + i, or x0 + outW - 1 - i mirrored.
        for (int i = firstVisible; i < outW - (mirrored ? l : r); ++i) {
            const int sourceX = (i << zoom.shift) >> zoom.magnify;
            if (!opaque[sourceX]) continue;
            uint8_t c = colours[sourceX];
            if (effects && !ApplyEffects(fx, sourceX, &c, &word)) continue;
            const int32_t dx = mirrored ? x0 + outW - 1 - i : x0 + i;
            for (int jj = j; jj < jEnd; ++jj) surface->pixels[(y0 + jj) * surface->pitch + dx] = c;
        }
        j = jEnd;
    }
}

int ZoneMarkerTile(int side, int species) {
    int kind = species / 13;
    if (kind > 7) kind = 7;
    const int tile = (side - 1) * 8 + kind + 1;
    return tile < ZoneMarkerLast ? tile : ZoneMarkerLast;
}

// The map position of a cell pointer: in the view's grid or one of the
// three planes; false for a cell word that lives elsewhere.
bool CellPosition(const MapView* view, const MapCell* cell, int* x, int* y) {
    const MapCell* grids[4] = {view->cells, HellCells, KarmaCells, HeavenCells};
    for (const MapCell* grid : grids) {
        if (grid != nullptr && cell >= grid && cell < grid + MapTiles) {
            const long index = cell - grid;
            *x = static_cast<int>(index % MapSize);
            *y = static_cast<int>(index / MapSize);
            return true;
        }
    }
    return false;
}

// The owner of a part at (x, y) of the grid the cell lies in.
const MapCell* OwnerCell(const MapCell* cell, int x, int y, int* ox, int* oy) {
    const int species = static_cast<int>((*cell & CellSpeciesMask) >> CellSpeciesShift);
    const int px = x - (species & 7);
    const int py = y + ((species >> 4) & 7);
    if (!OnMap(px, py)) return nullptr;
    *ox = px;
    *oy = py;
    return cell + (py - y) * MapSize + (px - x);
}

inline int GenusOf(MapCell word) { return static_cast<int>(word >> CellGenusShift); }
inline int SpeciesOf(MapCell word) { return static_cast<int>((word & CellSpeciesMask) >> CellSpeciesShift); }
inline int SliceOf(MapCell word) { return static_cast<int>((word & CellSliceMask) >> CellSliceShift); }

bool BuildingViewApplies(int genus, int tile, int plane) {
    if (plane == PlaneKarma) return false;
    switch (genus) {
        case GenusLand: case GenusWater: case GenusPort: case GenusRock: case GenusRoad: case GenusTrack:
        case GenusKStation: case GenusPortal:
            return false;
        default: break;
    }
    if (genus >= 20 && genus <= 29) return false;
    const bool emptyLot = (genus == GenusHellZone || genus == GenusHeavenZone) && tile < 93 && (tile - 1) % 13 == 0;
    return !emptyLot;
}

BlitResult Blit(Window* window, MapView* view, int x, int y, int32_t sx, int32_t sy, const MapCell* cell, int genus,
                int tile, int slice, int density, int force) {
    BlitResult result = {0, 0, 0, static_cast<uint8_t>(x), y};
    const int plane = view->plane;
    const bool realm = plane == PlaneHell || plane == PlaneHeaven;
    const uint8_t flags = static_cast<uint8_t>(view->planeFlags);
    bool attack = false;
    bool fromCell = false;
    bool drawOwn = true;
    int mapX = -1, mapY = -1, ownerX = -1, ownerY = -1;
    int g = genus, t = tile, s = slice;
    MapCell word = 0;

    if (cell != nullptr) {
        word = *cell;
        fromCell = true;
        const bool located = CellPosition(view, cell, &mapX, &mapY);
        ownerX = mapX;
        ownerY = mapY;
        if ((word & CellUnderAttack) && plane != PlaneKarma) attack = true;
        MapCell owner = word;
        if (GenusOf(word) == GenusPart) {
            int ox, oy;
            const MapCell* found = located ? OwnerCell(cell, mapX, mapY, &ox, &oy) : nullptr;
            if (found != nullptr) {
                owner = *found;
                ownerX = ox;
                ownerY = oy;
            } else {
                owner = 0;   // a part that leads nowhere draws nothing
            }
        }
        if (word & CellHidden) {
            if (realm) {
                s = SliceOf(word);
                const int og = GenusOf(owner);
                if (og == GenusHellZone || og == GenusHeavenZone) {
                    g = SetZoneMarkers;
                    t = ZoneMarkerTile(ZoneBuildingSize(SpeciesOf(owner)), SpeciesOf(owner));
                } else {
                    g = SetPattern;
                    t = HiddenStructureTile;
                    s = 1;
                }
            } else {
                g = SetLand;
                t = HiddenKarmaTile;
                s = 1;
            }
        } else if (slice != 0) {
            g = GenusOf(word);
            t = SpeciesOf(word) + 1;
            force = 1;
        } else {
            s = SliceOf(word);
            g = GenusOf(owner);
            t = SpeciesOf(owner) + 1;
        }
        if (g == GenusLand && t == 1 && !(flags & PlaneGridShown)) t = 2;
        if ((word & CellMark) && !force) drawOwn = false;
    }
    if (!(flags & PlaneBuildingsShown) && (g == GenusHellZone || g == GenusHeavenZone)) {
        t = ZoneMarkerTile(ZoneBuildingSize(t - 1), t - 1);
        g = SetZoneMarkers;
    }
    result.genus = static_cast<uint8_t>(g);
    result.tile = static_cast<uint8_t>(t);
    result.slice = static_cast<uint8_t>(s);

    Surface* surface = window != nullptr ? window->surface : nullptr;
    if (surface == nullptr || surface->pixels == nullptr) return result;
    TileEntryInfo info;
    if (!TsGetEntry(g, t, &info)) return result;
    const int n = info.side;
    if (s <= 0 || s >= 2 * n) return result;
    if (view->redrawActorX >= 0 && !force && x >= ViewRedrawBack.x && y >= ViewRedrawBack.y) {
        const bool inMask = g < 32 && ((static_cast<uint32_t>(view->redrawGenusMask) >> g) & 1u);
        if (!inMask) return result;
    }

    Effects fx;
    fx.key = view->keyColour;
    int alertTile = 0, damageTile = 0;
    if (fromCell && g == GenusLimbo && ownerX >= 0) {
        fx.limbo = true;
        fx.barFrame = ViewLimboGauges.barFrame(ownerX, ownerY, t - 1);
        fx.fillShade = ViewLimboGauges.fillShade(ownerX, ownerY, t - 1);
    }
    if (fromCell && realm) {
        if (word & CellFrozen) fx.frozen = RemapTables[plane == PlaneHell ? 0 : 4];
        if (word & CellAlert) {
            fx.alertTint = true;
            if (g == GenusSpecial) {
                fx.special = RemapTables[5];
            } else if (n < 5) {
                alertTile = n + 30;
            }
        }
        if ((word & CellDamaged) && n < 5) damageTile = g == GenusRock ? RockDamageTile : n + 26;
    }
    fx.density = density;
    fx.any = fx.limbo || fx.alertTint || fx.frozen != nullptr || fx.special != nullptr || density > 0;

    DrawZoom zoom = {static_cast<int>(view->zoomShift), static_cast<int>(view->magnify)};
    const bool buildingView = view->buildingViewToggle && BuildingViewApplies(g, t, plane);
    const int attackBase = plane == PlaneHell ? 37 : 45;

    if (attack) Blit(window, view, x, y, sx, sy, nullptr, SetRock, attackBase + 2 * n, s, 0, force);
    if (drawOwn) {
        if (buildingView) {
            DrawZoom small = zoom.magnify ? DrawZoom{zoom.shift, 0} : DrawZoom{zoom.shift + 1, 0};
            const bool northOrSouth = (view->xSign >= 1) == (view->ySign >= 1);
            const int d = northOrSouth ? n - s : s - n;
            const int32_t bx = sx + (d + 1) * small.HalfWidth();
            const int32_t by =
                sy - (2 * n - std::abs(n - s) - small.shift + static_cast<int>(view->magnify)) * small.HalfHeight();
            DrawSlice(surface, view, small, info, s, bx, by, fx, alertTile, damageTile);
        } else {
            DrawSlice(surface, view, zoom, info, s, sx, sy, fx, alertTile, damageTile);
        }
    }
    if (attack) Blit(window, view, x, y, sx, sy, nullptr, SetRock, attackBase + 2 * n + 1, s, 0, force);
    if (buildingView && n < 5) {
        Blit(window, view, x, y, sx, sy, nullptr, SetLand, (plane == PlaneHell ? 25 : 21) + n, s, 0, force);
    }
    return result;
}

void DrawTileCentred(Window* window, MapView* view, int32_t cx, int32_t cy, int set, int tile, int zoomShift,
                     const MapCell* cell) {
    if (view == nullptr) return;
    const int8_t xSign = view->xSign, ySign = view->ySign;
    const uint32_t shift = view->zoomShift;
    view->xSign = 1;
    view->ySign = 1;
    view->zoomShift = static_cast<uint32_t>(zoomShift);
    const int g = cell != nullptr ? GenusOf(*cell) : set;
    const int t = cell != nullptr ? SpeciesOf(*cell) + 1 : tile;
    TileEntryInfo info;
    if (TsGetEntry(g, t, &info)) {
        const int hw = ViewScale(view, 16);
        const int hh = ViewScale(view, 8);
        const int n = info.side;
        const int32_t startX = cx - n * hw;
        const int32_t startY = cy - (n + 1) * hh + (((info.anchor >> 1) >> zoomShift) << view->magnify);
        for (int s = 1; s <= 2 * n - 1; ++s) {
            const int32_t y = startY + (s <= n ? s - 1 : 2 * n - 1 - s) * hh;
            Blit(window, view, 0, 0, startX + (s - 1) * hw, y, cell, g, t, s, 0, 1);
        }
    }
    view->xSign = xSign;
    view->ySign = ySign;
    view->zoomShift = shift;
}

}  // namespace

BlitResult MvBlitTile(Window* window, MapView* view, int x, int y, int32_t sx, int32_t sy, const MapCell* cell,
                      int genus, int tile, int slice, int density, int force) {
    if (view == nullptr) return BlitResult{0, 0, 0, static_cast<uint8_t>(x), y};
    return Blit(window, view, x, y, sx, sy, cell, genus, tile, slice, density, force);
}

void MvDrawTileAt(Window* window, MapView* view, int set, int tile, int zoomShift, const MapCell* cell) {
    MvDrawTileOffset(window, view, 0, 0, set, tile, zoomShift, cell);
}

void MvDrawTileOffset(Window* window, MapView* view, int32_t dx, int32_t dy, int set, int tile, int zoomShift,
                      const MapCell* cell) {
    if (view == nullptr) return;
    DrawTileCentred(window, view, view->drawX + (view->drawW >> 1) + dx, view->drawY + (view->drawH >> 1) + dy, set,
                    tile, zoomShift, cell);
}
