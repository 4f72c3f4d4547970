#include "tools/tiles/tile_markers.h"

#include <cmath>

#include "tools/tiles/tile_iso_kit.h"
#include "tools/ui/art_random.h"

namespace {

// Overlays are read row for row with the structure they cover, from its top:
// they must be at least as tall as the lower structures of their side.
int OverlayHeight(int side) {
    return kTileHeight * side + 28;
}

// A little figure for the attack pictures: an Angel (white, haloed, winged)
// or a Demon (red, horned, with a pitchfork), standing at (x, y).
void Attacker(IsoCanvas* canvas, double x, double y, bool angel, bool swing) {
    const int ix = int(std::lround(x)), iy = int(std::lround(y));
    if (angel) {
        const Pt wing[3] = {{x - 1, y - 9}, {x - 7, y - 12}, {x - 5, y - 5}};
        FillPolygon(canvas, wing, 3, 34);
        FillRect(canvas, ix - 2, iy - 9, 5, 9, 32);
        FillEllipse(canvas, x + 0.5, y - 11, 2.5, 2.5, 240);
        FillEllipse(canvas, x + 0.5, y - 15, 3, 1, kGlowCycle);
        FillRect(canvas, ix + 3, iy - (swing ? 14 : 9), 1, 6, 233);  // a golden harp-string whip
    } else {
        FillRect(canvas, ix - 2, iy - 9, 5, 9, 66);
        FillEllipse(canvas, x + 0.5, y - 11, 2.5, 2.5, 65);
        FillRect(canvas, ix - 2, iy - 15, 1, 3, 70);
        FillRect(canvas, ix + 2, iy - 15, 1, 3, 70);
        FillRect(canvas, ix + 4, iy - (swing ? 16 : 12), 1, 12, 46);  // the pitchfork
        FillRect(canvas, ix + 3, iy - (swing ? 16 : 12), 3, 1, 46);
    }
}

}  // namespace

void DrawLostSoulMarker(int param, int, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(1, 16 + 30);
    const Pt c = Project(canvas, 0.5, 0.5, 0);
    uint8_t body = 0, edge = 0;
    if (param < 7) {
        const Ramp r = KindRamp(param);
        body = r[1];
        edge = r[5];
    } else if (param == 7) {
        body = Terrain(kKarma, 4);
        edge = Terrain(kKarma, 1);
    } else {
        body = 72;
        edge = 77;
    }
    // A lost little ghost with a question mark over its head.
    FillEllipse(&canvas, c.x, c.y - 2, 6, 2, Terrain(kStone, 0));
    FillEllipse(&canvas, c.x, c.y - 16, 7, 8, edge);
    FillEllipse(&canvas, c.x, c.y - 16, 5.5, 6.5, body);
    FillRect(&canvas, int(c.x) - 7, int(c.y) - 16, 14, 9, edge);
    FillRect(&canvas, int(c.x) - 5, int(c.y) - 16, 10, 8, body);
    for (int i = 0; i < 3; ++i) FillRect(&canvas, int(c.x) - 6 + 5 * i, int(c.y) - 7, 2, 2, edge);
    FillRect(&canvas, int(c.x) - 3, int(c.y) - 18, 2, 2, 47);
    FillRect(&canvas, int(c.x) + 2, int(c.y) - 18, 2, 2, 47);
    // The question mark.
    FillRect(&canvas, int(c.x) - 2, int(c.y) - 34, 5, 2, edge);
    FillRect(&canvas, int(c.x) + 2, int(c.y) - 33, 2, 3, edge);
    FillRect(&canvas, int(c.x), int(c.y) - 30, 2, 3, edge);
    FillRect(&canvas, int(c.x), int(c.y) - 26, 2, 2, edge);
    *picture = FinishCanvas(&canvas);
}

void DrawTrackedSoulMarker(int, int, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(1, 16 + 34);
    const Pt c = Project(canvas, 0.5, 0.5, 0);
    // A ring on the ground and a shimmering arrow pointing down at it.
    FillEllipse(&canvas, c.x, c.y, 9, 4.5, 233);
    FillEllipse(&canvas, c.x, c.y, 6, 2.5, 0);
    for (int row = 0; row < 10; ++row) {
        const int half = 10 - row;
        FillRect(&canvas, int(c.x) - half + 1, int(c.y) - 18 + row, 2 * half - 1, 1, uint8_t(kSoulCycle + row % 4));
    }
    FillRect(&canvas, int(c.x) - 3, int(c.y) - 32, 6, 14, 232);
    FillRect(&canvas, int(c.x) - 2, int(c.y) - 31, 4, 12, uint8_t(kSoulCycle));
    *picture = FinishCanvas(&canvas);
}

void DrawDamageOverlay(int param, int index, TilePicture* picture) {
    const int side = param + index + 1;
    IsoCanvas canvas = MakeCanvas(side, OverlayHeight(side));
    // Splats of guano over the roofs and walls: within the footprint's
    // diamond raised to roof height, where the structure's body lies.
    const int splats = 5 * side * side;
    int placed = 0;
    for (uint32_t i = 0; placed < splats && i < 4096; ++i) {
        const uint32_t h = Scramble(i * 977u + uint32_t(side) * 31u);
        const int x = 3 + int(h % uint32_t(canvas.picture.width - 6));
        const int y = int((h >> 12) % uint32_t(canvas.picture.height));
        if (!InFootprint(canvas, x, y + 20)) continue;
        FillEllipse(&canvas, x, y, 2 + (h >> 24) % 2, 1.5, (h >> 20) % 3 ? 32 : 34);
        FillRect(&canvas, x, y + 1, 1, 2 + int((h >> 26) % 3), 35);
        ++placed;
    }
    *picture = FinishCanvas(&canvas);
}

void DrawAlertOverlay(int param, int index, TilePicture* picture) {
    const int side = param + index + 1;
    IsoCanvas canvas = MakeCanvas(side, OverlayHeight(side));
    // A no-road sign floating over the middle of the structure; everything
    // else of the overlay is clear, which dims the structure under it.
    const double cx = kTileHalfWidth * side, cy = 12;
    FillEllipse(&canvas, cx, cy, 9, 9, 66);
    FillEllipse(&canvas, cx, cy, 6.5, 6.5, 32);
    FillRect(&canvas, int(cx) - 2, int(cy) - 5, 4, 11, Terrain(kHellRoad, 1));  // the road
    FillRect(&canvas, int(cx), int(cy) - 4, 1, 2, 32);
    FillRect(&canvas, int(cx), int(cy) + 1, 1, 2, 32);
    for (int i = -6; i <= 6; ++i) {  // the bar across it
        FillRect(&canvas, int(cx) + i, int(cy) + i - 1, 2, 3, 66);
    }
    *picture = FinishCanvas(&canvas);
}

void DrawTapOverlay(int, int, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(1, 32);
    // Glowing cracks of karma energy across the rock (rocks are 32 rows tall).
    const int cracks[][4] = {{10, 14, 15, 20}, {15, 20, 13, 25}, {18, 12, 22, 18}, {22, 18, 20, 23}, {12, 22, 17, 26}};
    int i = 0;
    for (const auto& c : cracks) DrawLine(&canvas, c[0], c[1], c[2], c[3], uint8_t(kKarmaCycle + i++ % 4));
    *picture = FinishCanvas(&canvas);
}

void DrawAttack(int param, int index, TilePicture* picture) {
    const bool angels = (param / 16) == kHell;  // Hell is attacked by idle Angels
    const int side = param % 16;
    const double n = side;
    IsoCanvas canvas = MakeCanvas(side, kTileHeight * side + 24);
    if (index == 0) {
        // Underlay: a scuffle of dust and attackers behind the structure.
        for (int i = 0; i < side + 1; ++i) {
            const double t = (i + 0.5) / (side + 1) * n;
            const Pt a = Project(canvas, t, 0.25, 0), b = Project(canvas, 0.25, t, 0);
            FillBall(&canvas, a.x, a.y - 3, 4, {38, 40, 42, 44});
            Attacker(&canvas, b.x, b.y, angels, i % 2 == 0);
        }
    } else {
        // Overlay: attackers along the front edges.
        for (int i = 0; i < side + 1; ++i) {
            const double t = (i + 0.5) / (side + 1) * n;
            const Pt a = Project(canvas, t, n - 0.2, 0), b = Project(canvas, n - 0.2, t, 0);
            Attacker(&canvas, a.x, a.y, angels, i % 2 == 1);
            Attacker(&canvas, b.x, b.y, angels, i % 2 == 0);
        }
    }
    *picture = FinishCanvas(&canvas);
}

void DrawBuildingViewMarker(int param, int, TilePicture* picture) {
    const int side = param % 16;
    IsoCanvas canvas = MakeCanvas(side, kTileHeight * side);
    const double n = side;
    const uint8_t colour = param / 16 == kHeaven ? Terrain(kHeavenRoad, 4) : Terrain(kLava, 3);
    FillFootprint(&canvas, [&](double u, double v) -> uint8_t {
        const double edge = std::fmin(std::fmin(u, v), std::fmin(n - u, n - v));
        return edge < 0.1 ? colour : 0;
    });
    *picture = FinishCanvas(&canvas);
}

void DrawBlank(int, int, TilePicture* picture) { *picture = MakeTilePicture(1, kTileHeight); }
