#include "tools/tiles/tile_roads_track.h"

#include <cmath>

#include "tools/tiles/tile_iso_kit.h"

namespace {

enum Link { kLinkBackX = 1, kLinkFrontX = 2, kLinkBackY = 4, kLinkFrontY = 8 };

// True when (u, v) lies on a band of half-width w that runs from the tile's
// centre out through each linked edge (and beyond it, so that a band meets
// the band of the next tile without a seam).
bool OnBands(int links, double u, double v, double w) {
    const bool acrossV = std::fabs(v - 0.5) <= w, acrossU = std::fabs(u - 0.5) <= w;
    if (acrossU && acrossV) return true;
    if (acrossV && (links & kLinkBackX) && u <= 0.5) return true;
    if (acrossV && (links & kLinkFrontX) && u >= 0.5) return true;
    if (acrossU && (links & kLinkBackY) && v <= 0.5) return true;
    if (acrossU && (links & kLinkFrontY) && v >= 0.5) return true;
    return false;
}

// Distance along the band's own direction, for dashes and flowing colours:
// u on bands along x, v on bands along y.
double AlongBand(double u, double v) {
    return std::fabs(v - 0.5) < std::fabs(u - 0.5) ? u : v;
}

constexpr double kRoadHalfWidth = 0.24;
constexpr double kCurb = 0.06;

}  // namespace

int RoadPieceLinks(int piece) {
    static const int kLinks[11] = {
        kLinkBackX | kLinkFrontX,                             // 0: straight along x (also a lone road)
        kLinkBackX | kLinkBackY,                              // 1
        kLinkFrontX | kLinkBackY,                             // 2
        kLinkBackX | kLinkFrontX | kLinkBackY,                // 3
        kLinkBackX | kLinkFrontY,                             // 4
        kLinkFrontX | kLinkFrontY,                            // 5
        kLinkBackX | kLinkFrontX | kLinkFrontY,               // 6
        kLinkBackY | kLinkFrontY,                             // 7: straight along y
        kLinkBackX | kLinkBackY | kLinkFrontY,                // 8
        kLinkFrontX | kLinkBackY | kLinkFrontY,               // 9
        kLinkBackX | kLinkFrontX | kLinkBackY | kLinkFrontY,  // 10: crossing
    };
    return piece >= 0 && piece < 11 ? kLinks[piece] : kLinks[0];
}

void DrawRoad(int param, int index, TilePicture* picture) {
    const int realm = param / 3, traffic = param % 3;
    const int links = RoadPieceLinks(index % 11);
    const TerrainColumn column = realm == kHell ? kHellRoad : kHeavenRoad;
    // Hell: pale ash-grey basalt flags between kerbs of glowing embers, so
    // that the road stands out from the dark void and the red-brown ground
    // even when the view shows a tile at a quarter of its size (mid basalt
    // is as dark as the ground there). Heaven: gold stone.
    const bool hell = realm == kHell;
    const uint8_t surface = Terrain(column, hell ? 4 : 3);
    const uint8_t curb = hell ? Terrain(kLava, 3) : Terrain(column, 1);
    const uint8_t seam = Terrain(column, hell ? 3 : 2);
    const uint8_t dash = hell ? Terrain(kLava, 4) : Terrain(column, 4);
    IsoCanvas canvas = MakeCanvas(1, kTileHeight);
    FillFootprint(&canvas, [&](double u, double v) -> uint8_t {
        if (!OnBands(links, u, v, kRoadHalfWidth)) return 0;
        if (!OnBands(links, u - kCurb, v, kRoadHalfWidth) || !OnBands(links, u + kCurb, v, kRoadHalfWidth) ||
            !OnBands(links, u, v - kCurb, kRoadHalfWidth) || !OnBands(links, u, v + kCurb, kRoadHalfWidth)) {
            return curb;
        }
        const double along = AlongBand(u, v);
        // Paving stones: a seam across the band every quarter tile.
        if (Frac(along * 4 + 0.5) < 0.12) return seam;
        if (traffic >= 1) {
            // Travelling souls: a few shimmering dots, more on a jammed road.
            const double lane = std::fabs(v - 0.5) < std::fabs(u - 0.5) ? v : u;
            const double step = traffic == 1 ? 2 : 4;
            if (std::fabs(lane - 0.4) < 0.05 && Frac(along * step) < 0.2)
                return uint8_t(kSoulCycle + int(along * 8) % 4);
            if (traffic == 2 && std::fabs(lane - 0.6) < 0.05 && Frac(along * step + 0.5) < 0.2) {
                return uint8_t(kSoulCycle + int(along * 8 + 2) % 4);
            }
            if (std::fabs(lane - 0.5) < 0.03 && Frac(along * 4) < 0.5) return dash;
        }
        return surface;
    });
    *picture = FinishCanvas(&canvas);
}

void DrawTrack(int, int index, TilePicture* picture) {
    const int links = RoadPieceLinks(index);
    IsoCanvas canvas = MakeCanvas(1, kTileHeight);
    FillFootprint(&canvas, [&](double u, double v) -> uint8_t {
        const bool bed = OnBands(links, u, v, 0.2);
        if (!bed) return 0;
        const double along = AlongBand(u, v);
        const double across = std::fabs(v - 0.5) < std::fabs(u - 0.5) ? v : u;
        const bool centre = std::fabs(u - 0.5) <= 0.2 && std::fabs(v - 0.5) <= 0.2;
        // Rails on both sides, a stream of karma energy between them.
        if (std::fabs(std::fabs(across - 0.5) - 0.13) < 0.035 && !centre) return Terrain(kKarma, 4);
        if (std::fabs(across - 0.5) < 0.03 && !centre) return uint8_t(kKarmaCycle + int(along * 8) % 4);
        if (centre) {
            const double du = u - 0.5, dv = v - 0.5;
            return (du * du + dv * dv < 0.02) ? uint8_t(kKarmaCycle + 1) : Terrain(kKarma, 2);
        }
        // Sleepers across the bed.
        return Frac(along * 5) < 0.45 ? Terrain(kKarma, 1) : 0;
    });
    *picture = FinishCanvas(&canvas);
}

void DrawTrackAnchor(int param, int, TilePicture* picture) {
    IsoCanvas canvas = MakeCanvas(1, 56);
    const bool heaven = param == kHeaven;
    const Shade base = heaven ? TerrainShade(kHeavenGround, 4) : TerrainShade(kHellRoad, 2);
    Box(&canvas, 0.2, 0.2, 0.8, 0.8, 0, 5, base);
    const Shade pylon = TerrainShade(kKarma, heaven ? 4 : 3);
    Box(&canvas, 0.36, 0.36, 0.64, 0.64, 5, 34, pylon);
    Box(&canvas, 0.28, 0.28, 0.72, 0.72, 34, 38, TerrainShade(kKarma, 2));
    const Pt top = Project(canvas, 0.5, 0.5, 38);
    FillEllipse(&canvas, top.x, top.y - 4, 5, 4, kKarmaCycle);
    FillEllipse(&canvas, top.x, top.y - 4, 2.5, 2, uint8_t(kKarmaCycle + 2));
    *picture = FinishCanvas(&canvas);
}
