#include "tools/tiles/tile_terrain.h"

#include <cmath>
#include <utility>

#include "tools/tiles/tile_iso_kit.h"
#include "tools/ui/art_random.h"

namespace {

// Rock pictures share one height, so the tapped-rock overlay (which the
// renderer aligns with a rock's rows from the top) fits every rock.
constexpr int kRockHeight = 32;

// The back edges of a tile (toward x - 1 and y - 1): with every land tile
// drawing its own two, the grid closes around every tile.
bool OnBackEdge(const IsoCanvas& canvas, int x, int y) {
    const int r = y - int(canvas.groundTop);
    if (r < 1 || r > 8) return false;
    const int left = kTileHalfWidth - 2 * r, right = kTileHalfWidth + 2 * r - 1;
    return x == left || x == left + 1 || x == right || x == right - 1;
}

// Plain lava: a dark flow with brighter crusts and streaks of moving lava.
// Every term is periodic over one tile, so pieces join whatever lies beside them.
uint8_t LavaAt(double u, double v) {
    const double crust = std::sin(6.2831853 * (u + 2 * v)) + std::sin(6.2831853 * (2 * u - v) + 1.3);
    if (Frac(u - 2 * v + 0.1) < 0.09) return uint8_t(kLavaCycle + int(Frac(u + v) * 6) % 6);
    if (crust > 1.1) return Terrain(kLava, 3);
    if (crust > 0.2) return Terrain(kLava, 2);
    if (crust < -1.3) return Terrain(kLava, 0);
    return Terrain(kLava, 1);
}

// Plain water of Heaven: calm blue crossed by long, gentle ripples and a few
// glints that shimmer with the water's cycling colours.
uint8_t WaterAt(double u, double v) {
    const double wave = Frac(u + 2 * v + 0.1 * std::sin(6.2831853 * (2 * u - v)));
    if (Frac(3 * u - v + 0.2) < 0.05 && Frac(u + v) < 0.5) return uint8_t(kHeavenWaterCycle + int(Frac(u) * 6) % 6);
    if (wave < 0.1) return Terrain(kWater, 4);
    if (wave < 0.22 || (wave > 0.5 && wave < 0.56)) return Terrain(kWater, 3);
    return Terrain(kWater, 2);
}

// A small mark in the middle of a plain piece tells the four variants apart
// without touching the edges.
uint8_t VariantMark(int realm, int variant, double u, double v) {
    const double du = u - 0.5, dv = v - 0.5;
    const double d = std::sqrt(du * du + dv * dv);
    if (realm == kHell) {
        switch (variant) {
        case 1: return d < 0.12 ? Terrain(kLava, 4) : (d < 0.17 ? Terrain(kLava, 0) : 0);  // a bubble
        case 2: return (d < 0.2 && d > 0.13) ? Terrain(kLava, 3) : 0;                      // a ring
        case 3: return (std::fabs(du + dv) < 0.05 && d < 0.25) ? Terrain(kLava, 4) : 0;    // a crack
        default: return 0;
        }
    }
    switch (variant) {
    case 1: return (d < 0.1) ? Terrain(kWater, 4) : 0;              // a glint
    case 2: return (d < 0.2 && d > 0.15) ? Terrain(kWater, 4) : 0;  // a ring
    case 3: return (std::fabs(du) < 0.18 && std::fabs(dv) < 0.06) ? uint8_t(kHeavenWaterCycle + 2) : 0;
    default: return 0;
    }
}

// Shore bits by the side the land lies on (facing north): 1 up-left (u = 0),
// 2 down-right (u = 1), 4 up-right (v = 0), 8 down-left (v = 1).
double ShoreDistance(int mask, double u, double v) {
    double d = 2;
    if (mask & 1) d = std::min(d, u);
    if (mask & 2) d = std::min(d, 1 - u);
    if (mask & 4) d = std::min(d, v);
    if (mask & 8) d = std::min(d, 1 - v);
    return d;
}

void DrawShore(int realm, int mask, IsoCanvas* canvas) {
    constexpr double kBank = 0.26, kLip = 0.33;
    FillFootprint(canvas, [&](double u, double v) -> uint8_t {
        const double d = ShoreDistance(mask, u, v);
        // A slight wobble keeps the bank from looking ruled; it repeats per tile.
        const double edge = kBank + 0.03 * std::sin(6.2831853 * 2 * (u + v));
        if (realm == kHell) {
            if (d < edge - 0.1) return Terrain(kHellGround, 2);
            if (d < edge) return Terrain(kHellGround, 1);
            if (d < edge + 0.05) return Terrain(kLava, 4);
            if (d < kLip + 0.04) return Terrain(kLava, 3);
            return LavaAt(u, v);
        }
        if (d < edge - 0.1) return Terrain(kHeavenGround, 4);
        if (d < edge) return Terrain(kHeavenGround, 3);
        if (d < edge + 0.05) return Terrain(kWater, 4);
        if (d < kLip + 0.04) return Terrain(kWater, 3);
        return WaterAt(u, v);
    });
}

}  // namespace

void DrawLand(int param, int, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(1, kTileHeight);
    switch (param) {
    case 0:  // the grid: thin stone lines along the two back edges, the void showing through
        for (int y = 0; y < kTileHeight; ++y) {
            for (int x = 0; x < kTileWidth; ++x) {
                if (InFootprint(canvas, x, y) && OnBackEdge(canvas, x, y)) Plot(&canvas, x, y, Terrain(kStone, 1));
            }
        }
        break;
    case 1: break;  // nothing at all
    case 2:         // frozen over: ice with white cracks
        FillFootprint(&canvas, [](double u, double v) -> uint8_t {
            if (std::fabs(Frac(u + 0.5 * v) - 0.5) < 0.04 || std::fabs(Frac(v - 0.3 * u) - 0.35) < 0.03) {
                return 120;
            }
            return (Frac(2 * u + v) < 0.5) ? 121 : 122;
        });
        break;
    default:  // the Blues: deep blue, with drooping ripples
        FillFootprint(&canvas, [](double u, double v) -> uint8_t {
            const double w = std::sin(6.2831853 * (u + v)) * 0.08;
            if (std::fabs(Frac(v - u * 0.5 + w) - 0.5) < 0.06) return 124;
            return (Frac(u * 2) < 0.5) ? 126 : 125;
        });
        break;
    }
    *picture = FinishCanvas(&canvas);
}

void DrawSnowperson(int, int, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(2, 96);
    FillFootprint(&canvas, [](double u, double v) -> uint8_t {
        const double du = u - 1, dv = v - 1;
        if (du * du + dv * dv < 0.5) return 120;  // a drift of snow
        return (Frac(u + v) < 0.5) ? 121 : 122;   // ice all round
    });
    const Shade snow = {120, 32, 122, 123};
    const Pt base = Project(canvas, 1, 1, 0);
    FillBall(&canvas, base.x, base.y - 14, 15, snow);
    FillBall(&canvas, base.x, base.y - 36, 11, snow);
    FillBall(&canvas, base.x, base.y - 54, 8, snow);
    // Coal eyes and buttons, a carrot nose, a hat and a scarf.
    FillRect(&canvas, int(base.x) - 4, int(base.y) - 57, 2, 2, 46);
    FillRect(&canvas, int(base.x) + 2, int(base.y) - 57, 2, 2, 46);
    FillRect(&canvas, int(base.x) - 1, int(base.y) - 40, 2, 2, 46);
    FillRect(&canvas, int(base.x) - 1, int(base.y) - 33, 2, 2, 46);
    FillRect(&canvas, int(base.x) - 1, int(base.y) - 26, 2, 2, 46);
    const Pt nose[3] = {{base.x, base.y - 54}, {base.x + 8, base.y - 52}, {base.x, base.y - 51}};
    FillPolygon(&canvas, nose, 3, 82);
    FillRect(&canvas, int(base.x) - 9, int(base.y) - 47, 18, 3, 66);  // scarf
    FillRect(&canvas, int(base.x) + 3, int(base.y) - 45, 3, 8, 67);
    FillRect(&canvas, int(base.x) - 8, int(base.y) - 63, 16, 2, 46);  // hat brim
    FillRect(&canvas, int(base.x) - 5, int(base.y) - 74, 10, 11, 47);
    FillRect(&canvas, int(base.x) - 5, int(base.y) - 66, 10, 2, 66);
    // Twig arms.
    DrawLine(&canvas, int(base.x) - 10, int(base.y) - 36, int(base.x) - 22, int(base.y) - 44, 103);
    DrawLine(&canvas, int(base.x) + 10, int(base.y) - 36, int(base.x) + 21, int(base.y) - 46, 103);
    *picture = FinishCanvas(&canvas);
}

void DrawWater(int param, int index, TilePicture* picture) {
    const int realm = param & 1;
    const bool shore = param >= 2;
    IsoCanvas canvas = MakeCanvas(1, kTileHeight);
    if (shore) {
        DrawShore(realm, index + 1, &canvas);
    } else {
        FillFootprint(&canvas, [&](double u, double v) -> uint8_t {
            const uint8_t mark = VariantMark(realm, index, u, v);
            if (mark) return mark;
            return realm == kHell ? LavaAt(u, v) : WaterAt(u, v);
        });
    }
    *picture = FinishCanvas(&canvas);
}

void DrawSurf(int, int index, TilePicture* picture) {
    const int species = 52 + index;
    IsoCanvas canvas = MakeCanvas(2, 64);
    // The wave runs across the block; its crest sits further forward on some
    // blocks than on others, so a trail of blocks reads as one rolling wave.
    const double crest = 1.2 + 0.35 * ((species * 7) % 5);
    FillFootprint(&canvas, [&](double u, double v) -> uint8_t {
        const double s = u + v;
        if (std::fabs(s - crest) < 0.14) return 120;
        if (std::fabs(s - crest) < 0.3) return Terrain(kWater, 4);
        if (Frac(2 * s + 0.25 * u) < 0.12) return uint8_t(kHeavenWaterCycle + int(Frac(u + v) * 6) % 6);
        return s < crest ? Terrain(kWater, 3) : Terrain(kWater, 2);
    });
    // Foam curling up along the crest.
    for (double t = 0.15; t < 1.95; t += 0.3) {
        const double u = crest / 2 + (t - 1) * 0.7, v = crest - u;
        if (u < 0.1 || v < 0.1 || u > 1.9 || v > 1.9) continue;
        const Pt p = Project(canvas, u, v, 0);
        FillBall(&canvas, p.x, p.y - 5, 5 + 2 * std::fabs(std::sin(t * 3)), {120, 32, 121, 122});
    }
    if (species == 54 || species == 59 || species == 64) {
        // The lead blocks carry a surfer: board, legs, body, arms, head.
        const Pt c = Project(canvas, crest / 2, crest / 2, 0);
        FillEllipse(&canvas, c.x, c.y - 8, 12, 3, 78);
        FillRect(&canvas, int(c.x) - 3, int(c.y) - 20, 2, 12, 122);
        FillRect(&canvas, int(c.x) + 2, int(c.y) - 20, 2, 12, 122);
        FillRect(&canvas, int(c.x) - 4, int(c.y) - 32, 9, 12, 66);
        FillRect(&canvas, int(c.x) - 10, int(c.y) - 31, 6, 2, 240);
        FillRect(&canvas, int(c.x) + 5, int(c.y) - 33, 6, 2, 240);
        FillBall(&canvas, c.x + 0.5, c.y - 36, 4, {239, 240, 242, 243});
        FillRect(&canvas, int(c.x) - 3, int(c.y) - 41, 7, 2, 244);
    }
    *picture = FinishCanvas(&canvas);
}

void DrawRock(int, int index, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(1, kRockHeight);
    // One to three chunky, faceted boulders; sizes and places follow the index.
    const int boulders = 1 + int(Scramble(uint32_t(index) + 11) % 3);
    struct Boulder {
        double u, v, size, height;
    } list[3];
    for (int b = 0; b < boulders; ++b) {
        const uint32_t h = Scramble(uint32_t(index * 7 + b * 131 + 5));
        const double size = boulders == 1 ? 0.62 : (b == 0 ? 0.5 : 0.32 + 0.04 * double(h % 3));
        const double room = 0.9 - size;
        list[b] = {0.05 + room * double(h % 100) / 100.0, 0.05 + room * double((h >> 8) % 100) / 100.0, size,
                   5.0 + 14.0 * size + double((h >> 16) % 4)};
    }
    // Back to front: smaller u + v first.
    for (int i = 0; i < boulders; ++i) {
        for (int j = i + 1; j < boulders; ++j) {
            if (list[j].u + list[j].v < list[i].u + list[i].v) std::swap(list[i], list[j]);
        }
    }
    for (int b = 0; b < boulders; ++b) {
        const Boulder& r = list[b];
        const Shade stone = TerrainShade(kStone, 3 + (index + b) % 2);
        Box(&canvas, r.u, r.v, r.u + r.size, r.v + r.size, 0, r.height, stone);
        Roof(&canvas, r.u, r.v, r.u + r.size, r.v + r.size, r.height, 3 + 8 * r.size, 0,
             {Terrain(kStone, 4), stone.top, stone.right, stone.edge});
    }
    *picture = FinishCanvas(&canvas);
}
