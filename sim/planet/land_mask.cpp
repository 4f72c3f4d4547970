/*
 * Draws the planet's land mask at one bit per texel, each sector a square cell of MaskCellSide
 * texels. A land sector's 9-bit neighbour code picks an outline through OutlineOf. A listed code
 * draws that outline's lines, some roughened with random jitter, then flood-fills from its seed;
 * any other land code fills the whole cell. The pixel routines bound every write by the mask's
 * width and Height, so shapes may run past its edges. Rough lines draw from the shared random
 * generator, so drawing the mask advances it.
 */
#include "sim/planet/land_mask.h"

#include <cstring>
#include <vector>

#include "sim/numbers/random.h"
#include "sim/planet/planet_sector.h"
#include "sim/state_record.h"

PlanetMaskState PlanetMask;

namespace {

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }
int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
int Abs(int v) { return v < 0 ? -v : v; }

// A line of an outline in cell coordinates.
struct OutlineLine {
    // Endpoints are texel offsets inside the cell; a nonzero rough draws the line jittered and
    // doubled.
    uint8_t ua, va, ub, vb;
    uint8_t rough;
};

// A coastline outline: the neighbour codes that take it, its lines in
// drawing order and the point its fill starts from.
struct Outline {
    uint16_t codes[8];
    uint8_t codeCount;
    OutlineLine lines[6];
    uint8_t lineCount;
    uint8_t seedU, seedV;
};

// Each row holds its codes, their count, its lines, the line count and the fill's seed point; only
// the counted slots are read.
const Outline Outlines[] = {
    {{18, 19, 22, 23, 87, 278, 279, 343}, 8, {{0, 0, 2, 7, 1}, {2, 7, 7, 7, 1}, {7, 7, 9, 0, 1}, {0, 0, 9, 0, 0}}, 4, 4, 1},
    {{25, 29, 88, 89, 93, 344, 345}, 7, {{0, 0, 7, 2, 1}, {7, 2, 7, 7, 1}, {7, 7, 0, 9, 1}, {0, 0, 0, 9, 0}}, 4, 1, 4},
    {{27}, 1, {{5, 0, 5, 5, 1}, {5, 5, 0, 5, 1}, {5, 0, 0, 0, 0}, {0, 0, 0, 5, 0}}, 4, 1, 1},
    {{31, 287}, 2, {{0, 5, 5, 5, 1}, {5, 5, 9, 0, 1}, {0, 5, 0, 0, 0}, {9, 0, 0, 0, 0}}, 4, 1, 1},
    {{52, 53, 304, 308, 368}, 5, {{9, 0, 2, 2, 1}, {2, 2, 2, 7, 1}, {9, 9, 2, 7, 1}, {9, 0, 9, 9, 0}}, 4, 8, 4},
    {{54}, 1, {{5, 0, 5, 5, 1}, {5, 5, 9, 5, 1}, {5, 0, 9, 0, 0}, {9, 0, 9, 5, 0}}, 4, 8, 1},
    {{55, 119}, 2, {{0, 0, 5, 5, 1}, {5, 5, 9, 5, 1}, {0, 0, 9, 0, 0}, {9, 5, 9, 0, 0}}, 4, 8, 1},
    {{59, 319}, 2, {{0, 5, 5, 5, 1}, {5, 5, 9, 9, 1}, {9, 9, 9, 0, 0}, {0, 5, 0, 0, 0}, {9, 0, 0, 0, 0}}, 5, 8, 1},
    {{63}, 1, {{0, 5, 9, 5, 1}, {0, 5, 0, 0, 0}, {9, 5, 9, 0, 0}, {0, 0, 9, 0, 0}}, 4, 1, 1},
    {{91}, 1, {{5, 0, 5, 5, 1}, {5, 5, 0, 9, 1}, {0, 9, 0, 0, 0}, {5, 0, 0, 0, 0}}, 4, 1, 1},
    {{94, 95, 351}, 3, {{9, 0, 0, 9, 1}, {9, 0, 0, 0, 0}, {0, 9, 0, 0, 0}}, 3, 1, 1},
    {{126, 127}, 2, {{0, 9, 5, 5, 1}, {5, 5, 9, 5, 1}, {9, 5, 9, 0, 0}, {0, 9, 0, 0, 0}, {9, 0, 0, 0, 0}}, 5, 8, 1},
    {{144, 208, 400, 464, 465, 468, 469}, 7, {{0, 9, 2, 2, 1}, {2, 2, 7, 2, 1}, {9, 9, 7, 2, 1}, {0, 9, 9, 9, 0}}, 4, 4, 8},
    {{151, 466, 467, 470, 471}, 5, {{1, 0, 1, 9, 1}, {8, 0, 8, 9, 1}, {1, 9, 8, 9, 0}, {1, 0, 8, 0, 0}}, 4, 6, 8},
    {{155, 475}, 2, {{5, 0, 5, 5, 1}, {5, 5, 9, 9, 1}, {9, 9, 0, 9, 0}, {5, 0, 0, 0, 0}, {0, 9, 0, 0, 0}}, 5, 1, 8},
    {{159, 218, 223}, 3, {{9, 0, 5, 5, 1}, {5, 5, 5, 9, 1}, {5, 9, 0, 9, 0}, {9, 0, 0, 0, 0}, {0, 9, 0, 0, 0}}, 5, 1, 8},
    {{182, 502}, 2, {{5, 0, 5, 5, 1}, {5, 5, 0, 9, 1}, {0, 9, 9, 9, 0}, {5, 0, 9, 0, 0}, {9, 9, 9, 0, 0}}, 5, 8, 8},
    {{216, 220}, 2, {{0, 5, 5, 5, 1}, {5, 5, 5, 9, 1}, {0, 5, 0, 9, 0}, {0, 9, 5, 9, 0}}, 4, 1, 8},
    {{217}, 1, {{0, 0, 5, 5, 1}, {5, 5, 5, 9, 1}, {5, 9, 0, 9, 0}, {0, 0, 0, 9, 0}}, 4, 1, 8},
    {{219}, 1, {{5, 0, 5, 9, 1}, {5, 0, 0, 0, 0}, {5, 9, 0, 9, 0}, {0, 0, 0, 9, 0}}, 4, 1, 1},
    {{247, 503}, 2, {{0, 0, 5, 2, 0}, {5, 2, 5, 7, 0}, {5, 7, 0, 9, 0}, {0, 0, 9, 0, 0}, {9, 0, 9, 9, 0}, {0, 9, 9, 9, 0}}, 6, 5, 8},
    {{248, 252, 508}, 3, {{0, 5, 5, 5, 1}, {5, 5, 9, 0, 1}, {9, 0, 9, 9, 0}, {0, 5, 0, 9, 0}, {9, 9, 0, 9, 0}}, 5, 8, 8},
    {{306, 311, 375}, 3, {{0, 0, 9, 9, 1}, {0, 0, 9, 0, 0}, {9, 9, 9, 0, 0}}, 3, 8, 1},
    {{310, 374}, 2, {{5, 0, 5, 5, 1}, {5, 5, 9, 9, 1}, {9, 9, 9, 0, 0}, {5, 0, 9, 0, 0}}, 4, 8, 1},
    {{379, 383}, 2, {{0, 9, 2, 5, 0}, {2, 5, 7, 5, 0}, {7, 5, 9, 9, 0}, {0, 0, 0, 9, 0}, {0, 0, 9, 0, 0}, {9, 9, 9, 0, 0}}, 6, 1, 1},
    {{432}, 1, {{5, 5, 5, 9, 1}, {5, 5, 9, 5, 1}, {9, 5, 9, 9, 0}, {5, 9, 9, 9, 0}}, 4, 8, 8},
    {{434, 439}, 2, {{0, 0, 5, 5, 1}, {5, 5, 5, 9, 1}, {5, 9, 9, 9, 0}, {0, 0, 9, 0, 0}, {9, 9, 9, 0, 0}}, 5, 8, 8},
    {{436, 437}, 2, {{9, 0, 5, 5, 1}, {5, 5, 5, 9, 1}, {9, 0, 9, 9, 0}, {5, 9, 9, 9, 0}}, 4, 8, 8},
    {{438}, 1, {{5, 0, 5, 9, 1}, {5, 0, 9, 0, 0}, {5, 9, 9, 9, 0}, {9, 0, 9, 9, 0}}, 4, 8, 1},
    {{445, 509}, 2, {{0, 0, 2, 5, 0}, {2, 5, 7, 5, 0}, {7, 5, 9, 0, 0}, {0, 0, 0, 9, 0}, {0, 9, 9, 9, 0}, {9, 9, 9, 0, 0}}, 6, 1, 8},
    {{472, 476}, 2, {{0, 5, 5, 5, 1}, {5, 5, 9, 9, 1}, {0, 5, 0, 9, 0}, {9, 9, 0, 9, 0}}, 4, 1, 8},
    {{473, 477}, 2, {{0, 0, 9, 9, 1}, {0, 0, 0, 9, 0}, {9, 9, 0, 9, 0}}, 3, 1, 8},
    {{479}, 1, {{9, 0, 5, 2, 0}, {5, 2, 5, 7, 0}, {5, 7, 9, 9, 0}, {0, 0, 9, 0, 0}, {0, 0, 0, 9, 0}, {0, 9, 9, 9, 0}}, 6, 4, 8},
    {{496}, 1, {{0, 9, 5, 5, 1}, {5, 5, 9, 5, 1}, {0, 9, 9, 9, 0}, {9, 5, 9, 9, 0}}, 4, 8, 8},
    {{500, 501}, 2, {{9, 0, 0, 9, 1}, {9, 0, 9, 9, 0}, {0, 9, 9, 9, 0}}, 3, 8, 8},
    {{504}, 1, {{0, 5, 9, 5, 1}, {0, 5, 0, 9, 0}, {0, 9, 9, 9, 0}, {9, 5, 9, 9, 0}}, 4, 1, 8},
    {{505}, 1, {{0, 0, 5, 5, 1}, {5, 5, 9, 5, 1}, {9, 5, 9, 9, 0}, {0, 0, 0, 9, 0}, {9, 9, 0, 9, 0}}, 5, 8, 8},
};
const int OutlineCount = sizeof Outlines / sizeof Outlines[0];
static_assert(OutlineCount == 37, "one outline per coastline shape");

// The outline of each of the 512 codes, -1 for a whole cell.
struct OutlineIndex {
    // There are 512 entries, one per 9-bit neighbour code; a code listed under two outlines would
    // take the later one.
    int8_t of[512];
    OutlineIndex() {
        std::memset(of, -1, sizeof of);
        for (int i = 0; i < OutlineCount; ++i) {
            for (int c = 0; c < Outlines[i].codeCount; ++c) of[Outlines[i].codes[c]] = static_cast<int8_t>(i);
        }
    }
};
int OutlineOf(int code) {
    // Built once, on the first call; a code outside 0..511 is treated as a whole cell.
    static const OutlineIndex index;
    return code >= 0 && code < 512 ? index.of[code] : -1;
}

// The number of whole rows that the mask's bytes, less one, hold at this width. A width of 0 or
// less gives 0, which makes every pixel call a no-op.
int Height(int width) { return width > 0 ? (PlanetLandMaskSize - 1) * 8 / width : 0; }

// The next jitter: a step of at most one, within -1..1.
int NextJitter(int j) { return RandomRange(j - 1 > -1 ? j - 1 : -1, j + 1 < 1 ? j + 1 : 1); }

}  // namespace

void BitSet8(uint8_t* byte, int bit) { *byte = static_cast<uint8_t>(*byte | (1u << bit)); }

int BitTest8(const uint8_t* byte, int bit) { return (*byte >> bit) & 1; }

void MaskSetPixel(uint8_t* mask, int u, int v, int width) {
    // Points off the mask are dropped, so callers may draw past its edges.
    if (u < 0 || v < 0 || u >= width || v >= Height(width)) return;
    const int texel = v * width + u;
    BitSet8(&mask[texel / 8], 7 - (u & 7));
}

int MaskTestPixel(const uint8_t* mask, int u, int v, int width) {
    if (u < 0 || v < 0 || u >= width || v >= Height(width)) return 0;
    const int texel = v * width + u;
    return BitTest8(&mask[texel / 8], 7 - (u & 7));
}

void MaskFillRun(uint8_t* mask, int u, int v, int length, int width) {
    for (int i = 0; i < length; ++i) MaskSetPixel(mask, u + i, v, width);
}

void MaskFillRect(uint8_t* mask, int u, int v, int w, int h, int width) {
    for (int row = v; row < v + h; ++row) MaskFillRun(mask, u, row, w, width);
}

void MaskDrawLine(uint8_t* mask, int ua, int va, int ub, int vb, int rough, int width) {
    const int du = ub - ua, dv = vb - va;
    const int su = Sign(du), sv = Sign(dv);
    const int adu = Abs(du), adv = Abs(dv);
    const int lastU = width - 1, lastV = Height(width) - 1;
    int j = 0, e = 0, u = ua, v = va;
    // Steps along the longer axis one texel at a time, and e gathers the shorter delta, moving the
    // other coordinate one step each time it reaches the longer. From (0,0) to (2,7) this sets
    // (0,0..3), (1,4..6) and (2,7).
    if (adu < adv) {
        for (int i = 0; i <= adv; ++i) {
            const int p = Clamp(u + j, 0, lastU);
            MaskSetPixel(mask, p, v, width);
            // A rough line shifts each texel across the line by the jitter j and also sets the
            // next texel over. On a line straight along the axis the sign is 0, so that second
            // texel is the same one.
            if (rough) {
                MaskSetPixel(mask, Clamp(p + su, 0, lastU), v, width);
                j = NextJitter(j);
            }
            e += adu;
            if (e >= adv) {
                e -= adv;
                u += su;
            }
            v += sv;
        }
    } else {
        for (int i = 0; i <= adu; ++i) {
            const int p = Clamp(v + j, 0, lastV);
            MaskSetPixel(mask, u, p, width);
            if (rough) {
                MaskSetPixel(mask, u, Clamp(p + sv, 0, lastV), width);
                j = NextJitter(j);
            }
            e += adv;
            if (e >= adu) {
                e -= adu;
                v += sv;
            }
            u += su;
        }
    }
}

void MaskFillTriangle(uint8_t* mask, MaskPoint a, MaskPoint b, MaskPoint c, int width) {
    MaskDrawLine(mask, a.u, a.v, b.u, b.v, 1, width);
    MaskDrawLine(mask, a.u, a.v, c.u, c.v, 0, width);
    MaskDrawLine(mask, b.u, b.v, c.u, c.v, 0, width);
    // The seed is c moved one texel diagonally: (-1,+1) when b and c both lie right of a, (+1,-1)
    // when only b does, (-1,-1) when c is at or right of a, else (+1,+1).
    int s, t;
    if (b.u > a.u && c.u > a.u) {
        s = -1, t = 1;
    } else if (b.u > a.u) {
        s = 1, t = -1;
    } else if (c.u >= a.u) {
        s = -1, t = -1;
    } else {
        s = 1, t = 1;
    }
    MaskFloodFill(mask, c.u + s, c.v + t, width);
}

void MaskFloodFill(uint8_t* mask, int u, int v, int width) {
    const int height = Height(width);
    // A seed off the mask or on a set texel fills nothing. The fill stops only at set texels and
    // spreads in four directions, so a gap in an outline lets it run on into neighbouring cells.
    if (u < 0 || v < 0 || u >= width || v >= height || MaskTestPixel(mask, u, v, width)) return;
    // A span fill on an explicit stack: a leaking outline can meet regions
    // of many thousand texels.
    std::vector<MaskPoint> stack;
    stack.push_back({u, v});
    while (!stack.empty()) {
        const MaskPoint p = stack.back();
        stack.pop_back();
        // A point may have been filled by another span after it was pushed.
        if (MaskTestPixel(mask, p.u, p.v, width)) continue;
        int left = p.u, right = p.u;
        while (left > 0 && !MaskTestPixel(mask, left - 1, p.v, width)) --left;
        while (right < width - 1 && !MaskTestPixel(mask, right + 1, p.v, width)) ++right;
        for (int x = left; x <= right; ++x) MaskSetPixel(mask, x, p.v, width);
        // Above and below the run, the first clear texel of each clear stretch is pushed, one seed
        // per stretch.
        for (int row : {p.v - 1, p.v + 1}) {
            if (row < 0 || row >= height) continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool clear = !MaskTestPixel(mask, x, row, width);
                if (clear && !inRun) stack.push_back({x, row});
                inRun = clear;
            }
        }
    }
}

int PlanetNeighbourCode(int x, int y) {
    const PlanetSector& s = PlanetSectors[x][y];
    if (s.terrain == TerrainOcean) return 0;
    // A land sector with mountains for which PlanetIsCoastOrEdge gives 0 is matched by mountain
    // land; any other sector is matched by neighbours of its own terrain.
    const bool inlandMountain = s.terrain == TerrainLand && s.mountain > 0 && PlanetIsCoastOrEdge(x, y) == 0;
    int code = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int ny = y + dy;
            // Columns wrap around. A neighbour row off the top or bottom reads the sector itself,
            // so sectors on the first and last rows see matches there.
            int nx = (x + dx + PlanetColumns) % PlanetColumns;
            if (ny < 0 || ny >= PlanetRows) {
                ny = y;
                nx = x;
            }
            const PlanetSector& n = PlanetSectors[nx][ny];
            const bool match = inlandMountain ? n.terrain == TerrainLand && n.mountain > 0 : n.terrain == s.terrain;
            // Bit (dy + 1) * 3 + (dx + 1): bit 4 is the sector itself, which always matches. A
            // sector matched only by itself and its east neighbour gives 16 + 32 = 48.
            if (match) code |= 1 << ((dy + 1) * 3 + (dx + 1));
        }
    }
    return code;
}

void PlanetMaskDrawSector(uint8_t* mask, int x, int y, int width) {
    // An ocean sector leaves its cell as it is, since nothing here clears texels.
    if (PlanetSectors[x][y].terrain == TerrainOcean) return;
    const int u0 = x * MaskCellSide, v0 = y * MaskCellSide;
    const int outline = OutlineOf(PlanetNeighbourCode(x, y));
    // A code without an outline fills the whole cell.
    if (outline < 0) {
        MaskFillRect(mask, u0, v0, MaskCellSide, MaskCellSide, width);
        return;
    }
    const Outline& o = Outlines[outline];
    for (int i = 0; i < o.lineCount; ++i) {
        const OutlineLine& l = o.lines[i];
        MaskDrawLine(mask, u0 + l.ua, v0 + l.va, u0 + l.ub, v0 + l.vb, l.rough, width);
    }
    // The fill runs after every line is drawn, so it stops at the complete outline.
    MaskFloodFill(mask, u0 + o.seedU, v0 + o.seedV, width);
}

void ClearMaskCell(int x, int y) {
    for (int v = y * MaskCellSide; v < (y + 1) * MaskCellSide; ++v) {
        for (int u = x * MaskCellSide; u < (x + 1) * MaskCellSide; ++u) {
            // Clears bit 7 - (u & 7) of each texel's byte, the same packing MaskSetPixel uses, and
            // leaves the bits of neighbouring cells as they were.
            PlanetLandMask[(v * MaskWidth + u) / 8] &= static_cast<uint8_t>(~(1u << (7 - (u & 7))));
        }
    }
}

// Sets bits only, row by row from the top. Land already in the mask stays, and rough lines take
// their random draws in this order, so a rebuild moves the generator.
void PlanetMaskRebuild() {
    for (int y = 0; y < PlanetRows; ++y) {
        for (int x = 0; x < PlanetColumns; ++x) PlanetMaskDrawSector(PlanetLandMask, x, y, MaskWidth);
    }
}

void PlanetMaskClear() { std::memset(PlanetLandMask, 0, sizeof PlanetLandMask); }

void PlanetMaskReset() { ResetRecord(PlanetMask); }
