// Hell's roads stand out at the view's default zoom: the view shows a tile
// at a quarter of its size by taking every fourth pixel of every fourth row,
// and the pixels it takes of a road piece must clearly differ from the dark
// void around undeveloped land and from Hell's red-brown ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/palette/palette_plan.h"
#include "tools/tiles/tile_iso_kit.h"
#include "tools/tiles/tile_roads_track.h"

namespace {

constexpr int kDefaultZoomShift = 2;
constexpr uint8_t kViewVoid = 19;

double Luminance(const Rgb& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(HellRoads, StandOutAtTheDefaultZoom) {
    Rgb palette[kPaletteSize];
    BuildPaletteColours(palette);
    const struct {
        const char* name;
        uint8_t colour;
    } grounds[] = {{"the void of undeveloped land", kViewVoid}, {"Hell's ground", Terrain(kHellGround, 2)}};
    for (int piece : {0, 7, 10}) {   // straight along x, along y, the crossing
        SCOPED_TRACE(piece);
        TilePicture picture;
        DrawRoad(kHell * 3 + 0, piece, &picture);
        int shown = 0;
        double contrast[2] = {0, 0};
        const int step = 1 << kDefaultZoomShift;
        for (int y = 0; y < picture.height; y += step) {
            for (int x = 0; x < picture.width; x += step) {
                const uint8_t p = picture.At(x, y);
                if (p == 0) continue;
                ++shown;
                for (int g = 0; g < 2; ++g) contrast[g] += Contrast(palette[p], palette[grounds[g].colour]);
            }
        }
        EXPECT_GE(shown, 6) << "road pixels left at a quarter size";
        if (shown == 0) continue;
        for (int g = 0; g < 2; ++g) {
            EXPECT_GE(contrast[g] / shown, 2.0) << "against " << grounds[g].name;
        }
    }
}

}  // namespace
