/*
 * Decodes run-length cels into an 8-bit target. CelDrawRle checks the target and palette, then
 * takes the unscaled path when both scales are 255, and otherwise the scaled path, which keeps or
 * drops each column and row by comparing a scale-table entry with the scale. Both paths read
 * pixels column by column through RunReader, mirror the columns when the direction is right to
 * left, treat colour 0 as transparent and map other colours through the pen's palette. Both grow
 * the pen's dirty box by the cel's full extent before clipping, so a cel wholly off the target
 * still grows it.
 */
#include "advisors/costume/cel_codec.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/types.h"

namespace {

// An index outside the table is a dropped row or column.
int ScaleEntry(int64_t index) { return index >= 0 && index < 768 ? CelScaleTable[int(index)] : 255; }

// Reads the runs pixel by pixel.
struct RunReader {
    const uint8_t* data;
    uint32_t size;
    uint32_t at = 0;
    int shift, mask;
    int colour = 0;
    uint32_t left = 0;

    // Loads the next run when the current one is used up; false when the
    // data ends.
    bool Fill() {
        while (left == 0) {
            if (at >= size) return false;
            const uint8_t b = data[at++];
            colour = b >> shift;
            left = b & mask;
            if (left == 0) {
                if (at >= size) return false;
                left = data[at++];
            }
        }
        return true;
    }

    // The next pixel's colour index, or -1 when the data ends.
    int Next() {
        if (!Fill()) return -1;
        --left;
        return colour;
    }
};

// 32 colours split a byte into colour b >> 3 and count b & 7, and 64 colours into b >> 2 and b &
// 3; any other colour count uses the 16-colour split (4 and 15).
RunReader Reader(const CelRecord& cel, uint32_t colourCount) {
    RunReader r{cel.data, cel.size, 0, 4, 15};
    if (colourCount == 32) {
        r.shift = 3;
        r.mask = 7;
    } else if (colourCount == 64) {
        r.shift = 2;
        r.mask = 3;
    } else {
        r.shift = 4;
        r.mask = 15;
    }
    return r;
}

// Colour 0 is transparent, and pixels outside the target are dropped one by one.
void Plot(const CelTarget& t, const CelPen& pen, int64_t x, int64_t y, int colour) {
    if (colour == 0 || x < 0 || x >= t.pitch || y < 0 || y >= t.height) return;
    t.pixels[y * t.pitch + x] = pen.palette[colour];
}

// The anchor X is the origin plus the offset, or minus it when right to left, and a mirrored cel
// extends leftwards from X. Example: origin 100, offset 10, width 20: left to right covers columns
// 110 to 129; right to left has X 90 and covers 90 down to 71.
void DrawUnscaled(const CelTarget& t, int32_t px, int32_t py, const CelRecord& cel, const CelPen& pen,
                  int32_t ox, int32_t oy) {
    const int64_t w = cel.width, h = cel.height;
    const bool ltr = pen.direction != 0;
    const int64_t X = ltr ? int64_t(ox) + px : int64_t(ox) - px;
    const int64_t Y = int64_t(oy) + py;
    const int64_t left = ltr ? X : X - w, right = ltr ? X + w : X;
    // The box is grown one past the right and bottom ends, and before the emptiness and clipping
    // checks.
    CelGrowBox(pen.dirty, int32_t(left), int32_t(right + 1), int32_t(Y), int32_t(Y + h + 1));
    if (w <= 0 || h <= 0) return;
    if (Y >= t.height || Y + h < 1) return;
    const int64_t first = ltr ? X : X - w + 1, last = ltr ? X + w - 1 : X;
    if (last < 0 || first >= t.pitch) return;
    RunReader runs = Reader(cel, pen.colourCount);
    const int step = ltr ? 1 : -1;
    for (int64_t c = 0; c < w; ++c) {
        const int64_t tx = X + step * c;
        // Past the far edge nothing more can show.
        if ((ltr && tx >= t.pitch) || (!ltr && tx < 0)) return;
        const bool visible = tx >= 0 && tx < t.pitch;
        // Run by run down the column; rows outside the target are consumed.
        for (int64_t r = 0; r < h;) {
            if (!runs.Fill()) return;
            const int64_t span = std::min<int64_t>(runs.left, h - r);
            if (visible && runs.colour != 0) {
                const int64_t top = std::max<int64_t>(Y + r, 0), bottom = std::min<int64_t>(Y + r + span, t.height);
                const uint8_t value = pen.palette[runs.colour];
                for (int64_t y = top; y < bottom; ++y) t.pixels[y * t.pitch + tx] = value;
            }
            runs.left -= uint32_t(span);
            r += span;
        }
    }
}

void DrawScaled(const CelTarget& t, int32_t px, int32_t py, const CelRecord& cel, const CelPen& pen,
                int32_t ox, int32_t oy, int sx, int sy) {
    const bool ltr = pen.direction != 0;
    const int step = ltr ? 1 : -1;
    // The origin moves by the kept entries between the offset and the anchor.
    const int64_t d = std::llabs(int64_t(px)), e = std::llabs(int64_t(py));
    const int s = px < 0 ? 1 : -1, u = py < 0 ? 1 : -1;
    int64_t X = ox, Y = oy;
    for (int64_t i = 0; i < d && i < 768; ++i) {
        const int64_t index = ltr ? CelScaleAnchor - d + i : CelScaleAnchor + d - i;
        if (ScaleEntry(index) < sx) X += ltr ? -s : s;
    }
    for (int64_t i = 0; i < e && i < 768; ++i)
        if (ScaleEntry(CelScaleAnchor - e + i) < sy) Y += -u;
    const int64_t columnStart = ltr ? CelScaleAnchor - d : CelScaleAnchor + d;
    const int64_t rowStart = CelScaleAnchor - e;
    int64_t keptColumns = 0, keptRows = 0;
    // Kept columns and rows give the scaled extent used for the dirty box.
    for (int64_t c = 0; c < cel.width; ++c)
        if (ScaleEntry(columnStart + step * c) < sx) ++keptColumns;
    for (int64_t r = 0; r < cel.height; ++r)
        if (ScaleEntry(rowStart + r) < sy) ++keptRows;
    const int64_t left = ltr ? X : X - keptColumns, right = ltr ? X + keptColumns : X;
    CelGrowBox(pen.dirty, int32_t(left), int32_t(right + 1), int32_t(Y), int32_t(Y + keptRows + 1));
    if (cel.width <= 0 || cel.height <= 0) return;
    RunReader runs = Reader(cel, pen.colourCount);
    int64_t tx = X;
    for (int64_t c = 0; c < cel.width; ++c) {
        // A dropped column is consumed without drawing.
        const bool kept = ScaleEntry(columnStart + step * c) < sx;
        int64_t ty = Y;
        for (int64_t r = 0; r < cel.height; ++r) {
            const int colour = runs.Next();
            if (colour < 0) return;
            if (ScaleEntry(rowStart + r) < sy) {
                if (kept) Plot(t, pen, tx, ty, colour);
                ++ty;
            }
        }
        if (kept) {
            tx += step;
            // The target column advances only after a kept column, and drawing stops past the far
            // edge.
            if ((ltr && tx >= t.pitch) || (!ltr && tx < 0)) return;
        }
    }
}

}  // namespace

void CelGrowBox(Rect* box, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    if (box == nullptr) return;
    if (x1 < box->x1) box->x1 = x1;
    if (y1 < box->y1) box->y1 = y1;
    if (x2 > box->x2) box->x2 = x2;
    if (y2 > box->y2) box->y2 = y2;
}

void CelDrawRle(const CelTarget& target, int32_t x, int32_t y, const CelRecord& cel, const CelPen& pen,
                int32_t originX, int32_t originY, int sx, int sy) {
    // An unusable target or a missing palette draws nothing and leaves the dirty box as it was.
    if (target.pixels == nullptr || target.pitch <= 0 || target.height <= 0 || pen.palette == nullptr) return;
    if (sx >= CelNotScaled && sy >= CelNotScaled)
        DrawUnscaled(target, x, y, cel, pen, originX, originY);
    else
        DrawScaled(target, x, y, cel, pen, originX, originY, sx, sy);
}
