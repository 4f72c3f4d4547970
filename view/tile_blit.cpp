#include "view/tile_blit.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/display/palette_effects.h"
#include "platform/windows/window.h"
#include "sim/souls/gates_limbos.h"
#include "sim/world/world_model.h"
#include "view/tile_images.h"
#include "view/tile_sets.h"
#include "view/tinted_colours.h"
#include "view/view_draw_internal.h"

namespace {

enum {
    SetLand = 1, SetRock = 10, SetPattern = 15, SetZoneMarkers = 28,
    HiddenStructureTile = 92, HiddenKarmaTile = 2, RockDamageTile = 37, ZoneMarkerLast = 25,
    LimboBar = 48, LimboFill = 72,
};
// Cell bits that take a cell off the blitter's plain path.
constexpr uint32_t PlainCellExcluded =
    CellHidden | CellMark | CellUnderAttack | CellFrozen | CellAlert | CellDamaged;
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
    const SliceImage* slice = nullptr;
    uint8_t pixels[TileFullWidth];
};

// What the cell asks of the slice's pixels.
struct Effects {
    bool limbo = false;
    int barFrame = 1, fillShade = 255;
    bool alertTint = false;        // bit 1: table 1
    int alertTile = 0, damageTile = 0;
    Overlay alert, damage;
    const uint8_t* frozen = nullptr;   // table 0 (Hell) or 4 (Heaven)
    const uint8_t* special = nullptr;  // table 5: alerted special building
    int density = 0;
    uint8_t key = 0;
};

// Copies a run of at most 32 pixels without a library call: two copies of
// a power-of-two size, the second ending at the run's end (where they
// overlap, the same source bytes land on the same places).
inline void CopyRun(uint8_t* dst, const uint8_t* src, int n) {
    if (n >= 16) {
        std::memcpy(dst, src, 16);
        std::memcpy(dst + n - 16, src + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 8, src + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 4, src + n - 4, 4);
    } else {
        dst[0] = src[0];
        dst[n - 1] = src[n - 1];
        dst[n >> 1] = src[n >> 1];
    }
}

constexpr uint8_t Ones[TileFullWidth] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// A row of a slice into colours[] and opaque[] (1 where the row has a pixel).
// The loader keeps every span within TileFullWidth.
void DecodeRow(const SliceImage& slice, int row, uint8_t* colours, uint8_t* opaque, uint8_t fill) {
    std::memset(colours, fill, TileFullWidth);
    if (opaque != nullptr) std::memset(opaque, 0, TileFullWidth);
    for (uint32_t k = slice.rows[row]; k < slice.rows[row + 1]; ++k) {
        const ImageSpan& span = slice.spans[k];
        if (span.length == 0) continue;
        CopyRun(colours + span.start, slice.pixels + span.pixels, span.length);
        if (opaque != nullptr) CopyRun(opaque + span.start, Ones, span.length);
    }
}

void StartOverlay(Overlay* overlay, int tile, int slice) {
    overlay->active = false;
    const TileImage* image = TsImage(SetRock, tile);
    if (image == nullptr || image->slices == nullptr || slice < 1 || slice > image->sliceCount) return;
    overlay->active = true;
    overlay->slice = &image->slices[slice - 1];
}

// The overlay's source row `row` into its buffer.
void OverlayRow(Overlay* overlay, int row, uint8_t key) {
    if (row >= overlay->slice->height) {
        std::memset(overlay->pixels, key, TileFullWidth);
        return;
    }
    DecodeRow(*overlay->slice, row, overlay->pixels, nullptr, key);
}

inline uint32_t RotateLeft(uint32_t v, unsigned by) {
    by &= 31u;
    return by == 0 ? v : (v << by) | (v >> (32u - by));
}

// The effects that change a colour whatever lies over it, as tables: what
// the Limbo gauge makes of the picture's colour, with the alert tint after
// it (tinted) or without (plain), and what the frozen and special tints make
// of the colour the overlays leave.
// A table is made only where no existing one serves (most slices have at
// most one of these effects).
struct ColourSteps {
    const uint8_t *plain, *tinted, *after;
    uint8_t made[3][256];
};

struct IdentityTable {
    uint8_t colours[256];
};
constexpr IdentityTable MakeIdentity() {
    IdentityTable t = {};
    for (int c = 0; c < 256; ++c) t.colours[c] = static_cast<uint8_t>(c);
    return t;
}
constexpr IdentityTable Identity = MakeIdentity();

void MakeColourSteps(const Effects& fx, ColourSteps* steps) {
    steps->plain = Identity.colours;
    steps->tinted = RemapTables[1];
    if (fx.limbo) {
        uint8_t* plain = steps->made[0];
        uint8_t* tinted = steps->made[1];
        for (int c = 0; c < 256; ++c) {
            uint8_t v = static_cast<uint8_t>(c);
            if (v < 11) {
                v = v >= fx.barFrame ? LimboBar : 0;
            } else if (v >= 246) {
                v = v >= fx.fillShade ? LimboFill : 0;
            }
            plain[c] = v;
            tinted[c] = RemapTables[1][v];
        }
        steps->plain = plain;
        steps->tinted = tinted;
    }
    if (fx.frozen != nullptr && fx.special != nullptr) {
        uint8_t* after = steps->made[2];
        for (int c = 0; c < 256; ++c) after[c] = fx.special[fx.frozen[c]];
        steps->after = after;
    } else {
        steps->after = fx.frozen != nullptr ? fx.frozen : fx.special != nullptr ? fx.special : Identity.colours;
    }
}

// One pixel through the effects, in their order: the Limbo gauge, the alert
// overlay where it has a pixel (elsewhere the alert tint), the damage overlay
// where it has one, the frozen and special tints; false when nothing is
// written. `first` is the step table of the row (tinted while an alert
// overlay or tint is on). The stipple word of the pixel in output column
// `column` of the image is the row's word rotated left by 3 for each column
// up to and including it.
inline bool ApplyEffects(const Effects& fx, const uint8_t* first, const uint8_t* after, int sourceX, int column,
                         uint8_t* c, uint32_t rowWord) {
    uint8_t v = first[*c];
    if (fx.alert.active) {
        const uint8_t o = fx.alert.pixels[sourceX];
        if (o != fx.key) v = o;
    }
    if (fx.damage.active) {
        const uint8_t o = fx.damage.pixels[sourceX];
        if (o != fx.key) v = o;
    }
    v = after[v];
    if (v == 0) return false;
    if (fx.density > 0) {
        const uint32_t word = RotateLeft(rowWord, 3u * static_cast<unsigned>(column + 1));
        if (!(static_cast<uint32_t>(fx.density) * StippleTenth > word)) return false;
    }
    *c = v;
    return true;
}

// Where a slice lands and how much of it the draw area cuts away.
struct Placement {
    int32_t x0, y0;        // the image box's top-left
    int outW, outH;
    int l, r, t, b;        // clipped pixels at each side
    bool mirrored;
};

// The view's draw area within the surface.
BlitArea AreaOf(const Surface* surface, const MapView* view) {
    BlitArea a;
    a.x1 = view->drawX > 0 ? view->drawX : 0;
    a.y1 = view->drawY > 0 ? view->drawY : 0;
    a.x2 = view->drawX + view->drawW < surface->width ? view->drawX + view->drawW : surface->width;
    a.y2 = view->drawY + view->drawH < surface->height ? view->drawY + view->drawH : surface->height;
    a.mirrored = (view->xSign >= 1) != (view->ySign >= 1);
    return a;
}

// FullSize: the zoom is known to be full size, so its shifts fold away.
template <bool FullSize>
bool Place(const BlitArea& area, DrawZoom zoom, const TileImage& image, int s, int32_t sx, int32_t sy,
           Placement* p) {
    if (FullSize) zoom = {0, 0};
    const int n = image.side;
    const int hw = zoom.HalfWidth();
    const int hh = zoom.HalfHeight();
    p->y0 = sy + (16 >> zoom.shift) - ((image.anchor >> zoom.shift) << zoom.magnify) + (s > n ? s - n : n - s) * hh;
    const int sliceWidth = s == n ? TileFullWidth : TileHalfWidth;
    p->outW = (sliceWidth << zoom.magnify) >> zoom.shift;
    p->outH = (image.height << zoom.magnify) >> zoom.shift;
    p->mirrored = area.mirrored;
    p->x0 = sx;
    if (sliceWidth == TileHalfWidth && (p->mirrored ? s < n : s > n)) p->x0 += hw;

    p->l = area.x1 > p->x0 ? area.x1 - p->x0 : 0;
    p->r = p->x0 + p->outW > area.x2 ? p->x0 + p->outW - area.x2 : 0;
    p->t = area.y1 > p->y0 ? area.y1 - p->y0 : 0;
    p->b = p->y0 + p->outH > area.y2 ? p->y0 + p->outH - area.y2 : 0;
    return p->l + p->r < p->outW && p->t + p->b < p->outH;
}

// The pieces of one size of a whole slice at full size (see CopyPiece);
// `at` is the surface address of the image box's top-left (mirrored: just
// past its top-right). Returns the first piece of the next size.
template <int Size, bool Mirrored>
const CopyPiece* CopyPiecesOfSize(uint8_t* at, intptr_t pitch, const uint8_t* pixels, const CopyPiece* piece,
                                  uint32_t count) {
    if (Mirrored) at -= Size;
    for (const CopyPiece* end = piece + count; piece < end; ++piece) {
        uint8_t colours[Size];
        std::memcpy(colours, pixels + (Mirrored ? piece->mirroredSource : piece->source), Size);
        const intptr_t column = Mirrored ? -static_cast<intptr_t>(piece->column) : piece->column;
        std::memcpy(at + piece->row * pitch + column, colours, Size);
    }
    return piece;
}

// Full size, the whole slice inside the area: its pieces, size by size,
// with the slice's own colours (or a tinted copy of them, `colours` and
// `mirrored` in place of ownColours and ownMirrored).
template <bool Mirrored>
void CopyWholeSlice(Surface* surface, const SliceImage& slice, const Placement& p, const uint8_t* colours,
                    const uint8_t* mirrored) {
    const uint8_t* pixels = Mirrored ? mirrored : colours;
    const intptr_t pitch = surface->pitch;
    uint8_t* at = surface->pixels + static_cast<intptr_t>(p.y0) * pitch + (Mirrored ? p.x0 + p.outW : p.x0);
    const CopyPiece* piece = slice.pieces;
    piece = CopyPiecesOfSize<1, Mirrored>(at, pitch, pixels, piece, slice.pieceCount[0]);
    piece = CopyPiecesOfSize<2, Mirrored>(at, pitch, pixels, piece, slice.pieceCount[1]);
    piece = CopyPiecesOfSize<4, Mirrored>(at, pitch, pixels, piece, slice.pieceCount[2]);
    piece = CopyPiecesOfSize<8, Mirrored>(at, pitch, pixels, piece, slice.pieceCount[3]);
    CopyPiecesOfSize<16, Mirrored>(at, pitch, pixels, piece, slice.pieceCount[4]);
}

// CopyWholeSlice in the placement's orientation.
void CopyWholeSliceAsPlaced(Surface* surface, const SliceImage& slice, const Placement& p, const uint8_t* colours,
                            const uint8_t* mirrored) {
    if (p.mirrored) {
        CopyWholeSlice<true>(surface, slice, p, colours, mirrored);
    } else {
        CopyWholeSlice<false>(surface, slice, p, colours, mirrored);
    }
}

// Full size, the slice's width wholly inside the area: every span of the
// visible rows lands as it is (mirrored, on its mirror place with its
// mirrored colours). The spans are walked without the rows: empty rows, as
// the tops of tall pictures have many, cost nothing.
template <bool Mirrored>
void CopyWholeRows(Surface* surface, const SliceImage& slice, const Placement& p) {
    const uint8_t* pixels = Mirrored ? slice.mirrored : slice.pixels;
    const intptr_t pitch = surface->pitch;
    const intptr_t base = static_cast<intptr_t>(p.y0) * pitch + (Mirrored ? p.x0 + p.outW : p.x0);
    const ImageSpan* span = slice.spans + slice.rows[p.t];
    const ImageSpan* end = slice.spans + slice.rows[p.outH - p.b];
    for (; span < end; ++span) {
        const intptr_t a = base + span->row * pitch + (Mirrored ? -span->start - span->length : span->start);
        CopyRun(surface->pixels + a, pixels + span->pixels, span->length);
    }
}

// Full size: each span of the visible rows cut to [left, right), given to
// `draw` as its row's start, its first and end columns and its first
// source pixel. A span's column c lands at x0 + c (mirrored
// x0 + width - 1 - c).
template <bool Mirrored, typename Draw>
void ForEachVisibleSpan(Surface* surface, const SliceImage& slice, const Placement& p, int32_t left, int32_t right,
                        Draw draw) {
    const uint8_t* pixels = Mirrored ? slice.mirrored : slice.pixels;
    const intptr_t pitch = surface->pitch;
    const ImageSpan* span = slice.spans + slice.rows[p.t];
    const ImageSpan* end = slice.spans + slice.rows[p.outH - p.b];
    for (; span < end; ++span) {
        int32_t a = Mirrored ? p.x0 + p.outW - span->start - span->length : p.x0 + span->start;
        int32_t e = a + span->length;
        const uint8_t* from = pixels + span->pixels;
        if (a < left) {
            from += left - a;
            a = left;
        }
        if (e > right) e = right;
        if (a < e) draw(surface->pixels + static_cast<intptr_t>(p.y0 + span->row) * pitch, a, e, from);
    }
}

// Full size, cut at the sides: only each span's part in [left, right) is drawn.
template <bool Mirrored>
void CopyCutRows(Surface* surface, const SliceImage& slice, const Placement& p, int32_t left, int32_t right) {
    ForEachVisibleSpan<Mirrored>(surface, slice, p, left, right,
                                 [](uint8_t* row, int32_t a, int32_t e, const uint8_t* from) {
                                     CopyRun(row + a, from, e - a);
                                 });
}

// The plain path: spans copied as they are, at any zoom.
void CopySlice(Surface* surface, DrawZoom zoom, const SliceImage& slice, const Placement& p) {
    const int32_t left = p.x0 + p.l, right = p.x0 + p.outW - p.r;   // visible columns [left, right)
    if (zoom.shift == 0 && zoom.magnify == 0) {
        if (p.l == 0 && p.r == 0 && p.t == 0 && p.b == 0 && slice.pieces != nullptr) {
            CopyWholeSliceAsPlaced(surface, slice, p, slice.ownColours, slice.ownMirrored);
        } else if (p.l == 0 && p.r == 0) {
            if (p.mirrored) {
                CopyWholeRows<true>(surface, slice, p);
            } else {
                CopyWholeRows<false>(surface, slice, p);
            }
        } else if (p.mirrored) {
            CopyCutRows<true>(surface, slice, p, left, right);
        } else {
            CopyCutRows<false>(surface, slice, p, left, right);
        }
        return;
    }
    uint8_t* dst = surface->pixels + static_cast<intptr_t>(p.y0 + p.t) * surface->pitch;
    // Output columns i (counted in the picture's own order) that are visible.
    const int iFirst = p.mirrored ? p.x0 + p.outW - right : left - p.x0;
    const int iEnd = p.mirrored ? p.x0 + p.outW - left : right - p.x0;
    for (int j = p.t; j < p.outH - p.b; ++j, dst += surface->pitch) {
        const int row = (j << zoom.shift) >> zoom.magnify;
        const ImageSpan* span = slice.spans + slice.rows[row];
        const ImageSpan* end = slice.spans + slice.rows[row + 1];
        for (; span < end; ++span) {
            const uint8_t* from = slice.pixels + span->pixels;
            if (zoom.magnify) {
                // Source column c becomes output columns 2c and 2c + 1.
                int i0 = span->start << 1, i1 = (span->start + span->length) << 1;
                if (i0 < iFirst) i0 = iFirst;
                if (i1 > iEnd) i1 = iEnd;
                if (p.mirrored) {
                    uint8_t* out = dst + p.x0 + p.outW - 1;
                    for (int i = i0; i < i1; ++i) out[-i] = from[(i >> 1) - span->start];
                } else {
                    uint8_t* out = dst + p.x0;
                    for (int i = i0; i < i1; ++i) out[i] = from[(i >> 1) - span->start];
                }
            } else {
                // Output column i shows source column i << shift.
                const int step = 1 << zoom.shift;
                int i0 = (span->start + step - 1) >> zoom.shift;
                int i1 = (span->start + span->length + step - 1) >> zoom.shift;
                if (i0 < iFirst) i0 = iFirst;
                if (i1 > iEnd) i1 = iEnd;
                const uint8_t* source = from - span->start;
                if (p.mirrored) {
                    uint8_t* out = dst + p.x0 + p.outW - 1;
                    for (int i = i0; i < i1; ++i) out[-i] = source[i << zoom.shift];
                } else {
                    uint8_t* out = dst + p.x0;
                    for (int i = i0; i < i1; ++i) out[i] = source[i << zoom.shift];
                }
            }
        }
    }
}

// The stipple cursor after a picture of outH output rows whose top row took
// the word after `base`, whatever of it was drawn.
void PassStippleRows(const Effects& fx, DrawZoom zoom, int outH, uint32_t base) {
    if (fx.density <= 0) return;
    const uint32_t rows = static_cast<uint32_t>((outH + (1 << zoom.magnify) - 1) >> zoom.magnify);
    StippleCursor = (base + rows) % StippleWordCount;
}

// Full size, effects that are only colour tables (the frozen, alert and
// special tints, no overlay, gauge or stipple): the tables joined into one,
// and the visible part of each span taken through it; a colour that comes
// out 0 is not drawn, as on the pixel-by-pixel path.
template <bool Mirrored>
void TintRows(Surface* surface, const SliceImage& slice, const Placement& p, const uint8_t* table) {
    ForEachVisibleSpan<Mirrored>(surface, slice, p, p.x0 + p.l, p.x0 + p.outW - p.r,
                                 [table](uint8_t* row, int32_t a, int32_t e, const uint8_t* from) {
                                     for (int32_t x = a; x < e; ++x, ++from) {
                                         const uint8_t v = table[*from];
                                         if (v != 0) row[x] = v;
                                     }
                                 });
}

// True (and the slice drawn) when the effects are colour tables alone at
// full size.
bool TintSlice(Surface* surface, DrawZoom zoom, const SliceImage& slice, const Placement& p, const Effects& fx) {
    if (zoom.shift != 0 || zoom.magnify != 0) return false;
    if (fx.limbo || fx.alert.active || fx.damage.active || fx.density > 0) return false;
    // One table is used as it is; none, two or three are joined.
    const uint8_t* tables[3] = {nullptr, nullptr, nullptr};
    int count = 0;
    if (fx.alertTint) tables[count++] = RemapTables[1];
    if (fx.frozen != nullptr) tables[count++] = fx.frozen;
    if (fx.special != nullptr) tables[count++] = fx.special;
    uint8_t joined[256];
    const uint8_t* table = tables[0];
    if (count != 1) {
        for (int c = 0; c < 256; ++c) {
            uint8_t v = static_cast<uint8_t>(c);
            for (int k = 0; k < count; ++k) v = tables[k][v];
            joined[c] = v;
        }
        table = joined;
    }
    // A whole slice takes a tinted copy of its colours, kept for the next
    // repaints.
    const bool whole = p.l == 0 && p.r == 0 && p.t == 0 && p.b == 0;
    if (const uint8_t* tinted = whole ? TintedColours(slice, table) : nullptr) {
        CopyWholeSliceAsPlaced(surface, slice, p, tinted, tinted + slice.colourCount);
    } else if (p.mirrored) {
        TintRows<true>(surface, slice, p, table);
    } else {
        TintRows<false>(surface, slice, p, table);
    }
    return true;
}

// The path with effects: each pixel through the tints, overlays, gauges and
// stipple, in the order the cell asks for them.
//
// The stipple takes one word of StippleWords per output row (per source row
// when magnified), the next after StippleCursor for the image's top row, and
// leaves the cursor after the image's last row. Rows and columns are counted
// from the image's own top and left, so a pixel is stippled alike however
// much of the image the draw area cuts away: a repaint of part of a
// cross-faded cell matches a repaint of all of it.
void EffectSlice(Surface* surface, DrawZoom zoom, const SliceImage& slice, const Placement& p, Effects& fx, int s) {
    const uint32_t stippleBase = StippleCursor;
    if (fx.alertTile > 0) StartOverlay(&fx.alert, fx.alertTile, s);
    if (fx.damageTile > 0) StartOverlay(&fx.damage, fx.damageTile, s);
    if (TintSlice(surface, zoom, slice, p, fx)) return;
    ColourSteps steps;
    MakeColourSteps(fx, &steps);
    uint8_t colours[TileFullWidth];
    uint8_t opaque[TileFullWidth];
    const int firstVisible = p.mirrored ? p.r : p.l;   // in source output order
    const int endVisible = p.outW - (p.mirrored ? p.l : p.r);
    for (int j = p.t; j < p.outH - p.b;) {
        const int row = (j << zoom.shift) >> zoom.magnify;
        // Magnified, the two output rows of a source row share their pixels.
        const int jEnd = zoom.magnify && ((row + 1) << 1) - j == 2 && j + 2 <= p.outH - p.b ? j + 2 : j + 1;
        DecodeRow(slice, row, colours, opaque, 0);
        const int firstSource = (firstVisible << zoom.shift) >> zoom.magnify;
        for (Overlay* o : {&fx.alert, &fx.damage}) {
            if (!o->active) continue;
            OverlayRow(o, row, fx.key);
            if (o->pixels[firstSource] == 1) o->active = false;   // switched off for the rest
        }
        uint32_t word = 0;
        if (fx.density > 0) {
            word = StippleWords[(stippleBase + 1u + static_cast<uint32_t>(j >> zoom.magnify)) % StippleWordCount];
        }
        const uint8_t* first = fx.alert.active || fx.alertTint ? steps.tinted : steps.plain;
        const uint8_t* after = steps.after;
        for (int i = firstVisible; i < endVisible; ++i) {
            const int sourceX = (i << zoom.shift) >> zoom.magnify;
            if (!opaque[sourceX]) continue;
            uint8_t c = colours[sourceX];
            if (!ApplyEffects(fx, first, after, sourceX, i, &c, word)) continue;
            const int32_t x = p.mirrored ? p.x0 + p.outW - 1 - i : p.x0 + i;
            for (int jj = j; jj < jEnd; ++jj) surface->pixels[static_cast<intptr_t>(p.y0 + jj) * surface->pitch + x] = c;
        }
        j = jEnd;
    }
    PassStippleRows(fx, zoom, p.outH, stippleBase);
}

// Draws slice s of an entry with its diamond's left edge and top at (sx, sy),
// clipped to the view's draw area; fx null takes the plain path.
void DrawSlice(Surface* surface, const BlitArea& area, DrawZoom zoom, const TileImage& image, int s, int32_t sx,
               int32_t sy, Effects* fx) {
    if (image.slices == nullptr || s < 1 || s > image.sliceCount) return;
    Placement p;
    const bool fullSize = zoom.shift == 0 && zoom.magnify == 0;
    if (!(fullSize ? Place<true>(area, zoom, image, s, sx, sy, &p) : Place<false>(area, zoom, image, s, sx, sy, &p))) {
        if (fx != nullptr) PassStippleRows(*fx, zoom, p.outH, StippleCursor);
        return;
    }
    const SliceImage& slice = image.slices[s - 1];
    if (fx == nullptr) {
        CopySlice(surface, zoom, slice, p);
    } else {
        EffectSlice(surface, zoom, slice, p, *fx, s);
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

// The owner word of a part at (x, y) of the grid the cell lies in (0 for a
// link that leaves the map), and the owner's position.
MapCell OwnerWord(const MapCell* cell, bool located, int x, int y, int* ox, int* oy) {
    if (!located || !CellWordOwner(*cell, x, y, ox, oy)) return 0;
    return *(cell + (*oy - y) * MapSize + (*ox - x));
}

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

// The common cell: a picture of its own (not a part or a Limbo), no
// effects, marks or hiding, not a zone marker: its set, tile and slice in
// *result; false when the cell needs the general path.
inline bool PlainCell(MapCell w, uint8_t flags, BlitResult* result) {
    const int og = GenusOf(w);
    const int os = SliceOf(w);
    const bool zoneMarker = !(flags & PlaneBuildingsShown) && (og == GenusHellZone || og == GenusHeavenZone);
    if ((w & PlainCellExcluded) || os == 0 || og == GenusPart || og == GenusLimbo || zoneMarker) return false;
    int ot = SpeciesOf(w) + 1;
    if (og == GenusLand && ot == 1 && !(flags & PlaneGridShown)) ot = 2;
    result->genus = static_cast<uint8_t>(og);
    result->tile = static_cast<uint8_t>(ot);
    result->slice = static_cast<uint8_t>(os);
    return true;
}

// A plain cell's slice drawn as it is, without the general path's bookkeeping.
inline void DrawPlainCell(Surface* surface, const BlitArea& area, DrawZoom zoom, const BlitResult& what, int32_t sx,
                          int32_t sy) {
    const TileImage* image = TsImage(what.genus, what.tile);
    if (image == nullptr || what.slice >= 2 * image->side) return;
    DrawSlice(surface, area, zoom, *image, what.slice, sx, sy, nullptr);
}

// DrawPlainCell at full size in a pass's non-empty area, most cells settled
// here without DrawSlice's calls: a cell too far below the area for the
// tallest picture of its set is passed over before its picture is looked
// up, a picture wholly outside the area is passed over and one wholly
// inside copied from its pieces.
void DrawPlainCellFullSize(const BlitPass& pass, const BlitResult& what, int32_t sx, int32_t sy) {
    if (sy + TsFullSizeTop(what.genus) >= pass.area.y2) return;
    const TileImage* image = TsImage(what.genus, what.tile);
    const int s = what.slice;
    if (image == nullptr || s >= 2 * image->side || image->slices == nullptr || s < 1 || s > image->sliceCount) return;
    Placement p;
    if (!Place<true>(pass.area, DrawZoom{0, 0}, *image, s, sx, sy, &p)) return;
    const SliceImage& slice = image->slices[s - 1];
    if (p.l == 0 && p.r == 0 && p.t == 0 && p.b == 0 && slice.pieces != nullptr) {
        CopyWholeSliceAsPlaced(pass.surface, slice, p, slice.ownColours, slice.ownMirrored);
    } else {
        CopySlice(pass.surface, DrawZoom{0, 0}, slice, p);
    }
}

// A plain cell (no building view, no actor-box filter either) drawn with the
// view read afresh; false when the cell needs the general path.
bool PlainBlit(Window* window, MapView* view, int32_t sx, int32_t sy, const MapCell* cell, BlitResult* result) {
    if (view->buildingViewToggle || view->redrawActorX >= 0) return false;
    if (!PlainCell(*cell, static_cast<uint8_t>(view->planeFlags), result)) return false;
    Surface* surface = window != nullptr ? window->surface : nullptr;
    if (surface == nullptr || surface->pixels == nullptr) return true;
    const DrawZoom zoom = {static_cast<int>(view->zoomShift), static_cast<int>(view->magnify)};
    DrawPlainCell(surface, AreaOf(surface, view), zoom, *result, sx, sy);
    return true;
}

BlitResult Blit(Window* window, MapView* view, int x, int y, int32_t sx, int32_t sy, const MapCell* cell, int genus,
                int tile, int slice, int density, int force) {
    BlitResult result = {0, 0, 0, static_cast<uint8_t>(x), y};
    const int plane = view->plane;
    const bool realm = IsRealmPlane(plane);
    const uint8_t flags = static_cast<uint8_t>(view->planeFlags);
    bool drawOwn = true;
    int ownerX = -1, ownerY = -1;
    int g = genus, t = tile, s = slice;
    MapCell word = 0;

    if (cell != nullptr) {
        word = *cell;
        // Most cells are the inner parts of structures: slice 0, nothing to
        // draw and nothing to remember.
        if (!(word & (CellHidden | CellMark)) && slice == 0 && SliceOf(word) == 0) return result;
        // The map position is needed to follow a part and for a Limbo's gauges.
        int mx = -1, my = -1;
        const int ownGenus = GenusOf(word);
        const bool located = (ownGenus == GenusPart || ownGenus == GenusLimbo) && CellPosition(view, cell, &mx, &my);
        ownerX = mx;
        ownerY = my;
        MapCell owner = word;
        if (ownGenus == GenusPart) owner = OwnerWord(cell, located, mx, my, &ownerX, &ownerY);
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
    const TileImage* image = TsImage(g, t);
    if (image == nullptr) return result;
    const int n = image->side;
    if (s <= 0 || s >= 2 * n) return result;
    if (view->redrawActorX >= 0 && !force && x >= ViewRedrawBack.x && y >= ViewRedrawBack.y) {
        const bool inMask = g < 32 && ((static_cast<uint32_t>(view->redrawGenusMask) >> g) & 1u);
        if (!inMask) return result;
    }

    const bool attack = cell != nullptr && (word & CellUnderAttack) && plane != PlaneKarma;
    const bool limbo = cell != nullptr && g == GenusLimbo && ownerX >= 0;
    const bool tinted = cell != nullptr && realm && (word & (CellFrozen | CellAlert | CellDamaged));
    Effects effects;
    Effects* fx = nullptr;
    if (limbo || tinted || density > 0) {
        fx = &effects;
        fx->key = view->keyColour;
        fx->density = density;
        if (limbo) {
            fx->limbo = true;
            fx->barFrame = LimboBarFrame(ownerX, ownerY, t - 1);
            fx->fillShade = LimboFillShade(ownerX, ownerY, t - 1);
        }
        if (tinted) {
            if (word & CellFrozen) fx->frozen = RemapTables[plane == PlaneHell ? 0 : 4];
            if (word & CellAlert) {
                fx->alertTint = true;
                if (g == GenusSpecial) {
                    fx->special = RemapTables[5];
                } else if (n < 5) {
                    fx->alertTile = n + 30;
                }
            }
            if ((word & CellDamaged) && n < 5) fx->damageTile = g == GenusRock ? RockDamageTile : n + 26;
        }
    }

    const DrawZoom zoom = {static_cast<int>(view->zoomShift), static_cast<int>(view->magnify)};
    const bool buildingView = view->buildingViewToggle && BuildingViewApplies(g, t, plane);
    const int attackBase = plane == PlaneHell ? 37 : 45;

    if (attack) Blit(window, view, x, y, sx, sy, nullptr, SetRock, attackBase + 2 * n, s, 0, force);
    if (drawOwn) {
        if (buildingView) {
            const DrawZoom small = zoom.magnify ? DrawZoom{zoom.shift, 0} : DrawZoom{zoom.shift + 1, 0};
            const bool northOrSouth = (view->xSign >= 1) == (view->ySign >= 1);
            const int d = northOrSouth ? n - s : s - n;
            const int32_t bx = sx + (d + 1) * small.HalfWidth();
            const int32_t by =
                sy - (2 * n - std::abs(n - s) - small.shift + static_cast<int>(view->magnify)) * small.HalfHeight();
            DrawSlice(surface, AreaOf(surface, view), small, *image, s, bx, by, fx);
        } else {
            DrawSlice(surface, AreaOf(surface, view), zoom, *image, s, sx, sy, fx);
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
    if (const TileImage* image = TsImage(g, t)) {
        const int hw = ViewScale(view, 16);
        const int hh = ViewScale(view, 8);
        const int n = image->side;
        const int32_t startX = cx - n * hw;
        const int32_t startY = cy - (n + 1) * hh + (((image->anchor >> 1) >> zoomShift) << view->magnify);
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
    if (cell != nullptr && slice == 0 && density == 0) {
        BlitResult result = {0, 0, 0, static_cast<uint8_t>(x), y};
        if (PlainBlit(window, view, sx, sy, cell, &result)) return result;
    }
    return Blit(window, view, x, y, sx, sy, cell, genus, tile, slice, density, force);
}

void MvBlitPassStart(BlitPass* pass, Window* window, const MapView* view) {
    *pass = {};
    if (window == nullptr || view == nullptr) return;
    pass->surface = window->surface;
    pass->zoomShift = static_cast<int>(view->zoomShift);
    pass->magnify = static_cast<int>(view->magnify);
    pass->planeFlags = static_cast<uint8_t>(view->planeFlags);
    if (pass->surface == nullptr || pass->surface->pixels == nullptr) return;
    pass->area = AreaOf(pass->surface, view);
    // An empty area is left to the general path (which draws nothing).
    const bool area = pass->area.x1 < pass->area.x2 && pass->area.y1 < pass->area.y2;
    pass->plainCells = area && !view->buildingViewToggle && view->redrawActorX < 0;
}

bool MvBlitPlainCell(const BlitPass& pass, int32_t sx, int32_t sy, MapCell word) {
    BlitResult what;
    if (!pass.plainCells || !PlainCell(word, pass.planeFlags, &what)) return false;
    if (pass.zoomShift == 0 && pass.magnify == 0) {
        DrawPlainCellFullSize(pass, what, sx, sy);
    } else {
        DrawPlainCell(pass.surface, pass.area, DrawZoom{pass.zoomShift, pass.magnify}, what, sx, sy);
    }
    return true;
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
