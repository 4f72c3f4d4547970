// The pie charts' raster kit on plain surfaces: the trim of pie 1's angles,
// a thin slice painted by radii and a wider one flood-filled with its inner
// half joined, a pie of one slice, a small pie to the pixel, the circle test
// on its rim, and a flood fill that stays on its surface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graph_raster.h"

namespace {

// A surface of `fill` whose rows are wider than it (pitch) and whose
// padding holds a sentinel, so that a write off the surface shows.
struct TestSurface {
    std::vector<uint8_t> bytes;
    Surface s;
    uint8_t sentinel;
    TestSurface(int w, int h, uint8_t fill, int pad = 5, uint8_t guard = 0xEE)
        : bytes(size_t((w + pad) * (h + 2)), guard), sentinel(guard) {
        // A guard row above the surface too.
        s = {w, h, w + pad, bytes.data() + (w + pad), 0};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) Ref(x, y) = fill;
        }
    }
    uint8_t& Ref(int x, int y) { return bytes[size_t((y + 1) * s.pitch + x)]; }
    uint8_t At(int x, int y) const { return bytes[size_t((y + 1) * s.pitch + x)]; }
    int Count(uint8_t colour) const {
        int n = 0;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) n += At(x, y) == colour;
        }
        return n;
    }
    int PaddingTouched() const {
        int n = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const int x = int(i % size_t(s.pitch)), y = int(i / size_t(s.pitch)) - 1;
            if (x >= s.width || y < 0 || y >= s.height) n += bytes[i] != sentinel;
        }
        return n;
    }
};

class GraphRasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int a = 0; a < GraphAngleCount; ++a) {
            GraphSine[a] = GraphSineOf(a);
            GraphCosine[a] = GraphCosineOf(a);
        }
    }
};

// The angle of a pixel from the centre, 0..360, y upwards.
double AngleOf(int x, int y, int cx, int cy) {
    const double a = std::atan2(double(cy - y), double(x - cx)) * 180.0 / 3.14159265358979323846;
    return a < 0 ? a + 360.0 : a;
}

TEST_F(GraphRasterTest, TheTablesHoldTheRoundedSineAndCosine) {
    EXPECT_EQ(GraphSineOf(0), 0);
    EXPECT_EQ(GraphSineOf(30), 500000);
    EXPECT_EQ(GraphSineOf(90), 1000000);
    EXPECT_EQ(GraphSineOf(180), 0);
    EXPECT_EQ(GraphSineOf(270), -1000000);
    EXPECT_EQ(GraphCosineOf(60), 500000);
    EXPECT_EQ(GraphSineOf(45), 707107);
    EXPECT_EQ(GraphCosineOf(135), -707107);
}

TEST_F(GraphRasterTest, PieOneGivesUpDegreesHohoFirstThenOpraThenHaha) {
    const struct {
        uint32_t parts[4];
        uint32_t total;
        int angles[4];
    } cases[] = {
        // Parts given as degrees of 360: each share is exactly the part.
        {{121, 121, 121, 0}, 360, {120, 120, 120, 0}},
        {{121, 120, 120, 0}, 360, {121, 119, 120, 0}},
        {{121, 121, 120, 0}, 360, {121, 120, 119, 0}},
        {{122, 0, 240, 0}, 360, {121, 0, 239, 0}},   // HOHO at 0 is skipped
        {{90, 90, 90, 90}, 360, {90, 90, 90, 90}},
        {{1, 0, 0, 0}, 1, {360, 0, 0, 0}},            // all HAHA: one slice
        {{0, 0, 0, 5}, 5, {0, 0, 0, 360}},
        // Three thirds of 1000 souls each round to 120.
        {{333, 333, 334, 0}, 1000, {120, 120, 120, 0}},
    };
    for (const auto& c : cases) {
        int angles[4];
        TenetPieAngles(c.parts, c.total, angles);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(angles[i], c.angles[i]) << c.parts[0] << " " << c.parts[1] << " " << i;
    }
}

// The pixels of the slice's colour and how far round they reach.
struct SliceSeen {
    int pixels = 0;
    double lowest = 360, highest = 0;   // angles, the first slice starting at 0
};
SliceSeen LookAtSlice(const TestSurface& t, int cx, int cy, uint8_t colour) {
    SliceSeen seen;
    for (int y = 0; y < t.s.height; ++y) {
        for (int x = 0; x < t.s.width; ++x) {
            if (t.At(x, y) != colour) continue;
            ++seen.pixels;
            // Near the centre a pixel's angle is too coarse to tell.
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 25) continue;
            double a = AngleOf(x, y, cx, cy);
            if (a > 300) a -= 360;   // just below the axis counts as negative
            seen.lowest = std::min(seen.lowest, a);
            seen.highest = std::max(seen.highest, a);
        }
    }
    return seen;
}

TEST_F(GraphRasterTest, AThinSliceIsPaintedByRadiiAndAWiderOneIsFilledToTheCentre) {
    const int cx = 60, cy = 60, r = 50;
    const int colours[2] = {12, 123};
    {
        TestSurface t(121, 121, 19);
        const int angles[2] = {5, 355};
        DrawPie(&t.s, cx, cy, r, 88, 2, angles, colours);
        const SliceSeen seen = LookAtSlice(t, cx, cy, 12);
        // Five radii of about 52 points each, overlapping near the centre.
        EXPECT_GT(seen.pixels, 100);
        EXPECT_LT(seen.pixels, 5 * 53);
        EXPECT_GE(seen.lowest, -1.5);
        EXPECT_LE(seen.highest, 5.5);
        // The rest of the disc is the other slice; no background is left inside.
        int background = 0;
        for (int y = 0; y < 121; ++y) {
            for (int x = 0; x < 121; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < (r - 1) * (r - 1)) background += t.At(x, y) == 19;
            }
        }
        EXPECT_EQ(background, 0);
        EXPECT_EQ(t.PaddingTouched(), 0);
    }
    {
        TestSurface t(121, 121, 19);
        const int angles[2] = {15, 345};
        DrawPie(&t.s, cx, cy, r, 88, 2, angles, colours);
        const SliceSeen seen = LookAtSlice(t, cx, cy, 12);
        // About a 24th of the disc.
        const double area = 3.14159265358979323846 * r * r * 15.0 / 360.0;
        EXPECT_GT(seen.pixels, int(area * 0.8));
        EXPECT_LT(seen.pixels, int(area * 1.4));
        EXPECT_GE(seen.lowest, -1.5);
        EXPECT_LE(seen.highest, 16.5);
        // The narrow part near the centre is joined, not left to the other slice.
        for (int d = 3; d <= 20; ++d) {
            const int x = cx + int(std::lround(d * std::cos(7.0 * 3.14159265358979323846 / 180.0)));
            const int y = cy - int(std::lround(d * std::sin(7.0 * 3.14159265358979323846 / 180.0)));
            EXPECT_EQ(t.At(x, y), 12) << "radius " << d;
        }
    }
}

TEST_F(GraphRasterTest, APieOfOneSliceIsOneColourAndItsOutlineIsPaintedOver) {
    TestSurface t(121, 121, 19);
    const int angles[4] = {360, 0, 0, 0};
    const int colours[4] = {12, 123, 88, 11};
    DrawPie(&t.s, 60, 60, 50, 88, 4, angles, colours);
    EXPECT_EQ(t.Count(123) + t.Count(88) + t.Count(11), 0);
    int inside = 0, other = 0;
    for (int y = 0; y < 121; ++y) {
        for (int x = 0; x < 121; ++x) {
            const int d = (x - 60) * (x - 60) + (y - 60) * (y - 60);
            if (d < 49 * 49) {
                ++inside;
                other += t.At(x, y) != 12;
            }
        }
    }
    EXPECT_GT(inside, 7000);
    EXPECT_EQ(other, 0);
}

TEST_F(GraphRasterTest, ASmallPieToThePixel) {
    TestSurface t(21, 21, 19);
    const int angles[2] = {90, 270};
    const int colours[2] = {1, 2};
    DrawPie(&t.s, 10, 10, 9, 8, 2, angles, colours);
    // Slice 1 (0..89 degrees) is the upper right quarter with both its edge
    // radii (the centre's row and column); slice 2 fills the rest; the
    // outline went back to the background.
    const char* const expected[21] = {
        ".....................",
        ".....................",
        "........22111........",
        "......222211111......",
        ".....22222111111.....",
        "....2222221111111....",
        "...222222211111111...",
        "...222222211111111...",
        "..22222222111111111..",
        "..22222222111111111..",
        "..22222222111111111..",
        "..22222222222222222..",
        "..22222222222222222..",
        "...222222222222222...",
        "...222222222222222...",
        "....2222222222222....",
        ".....22222222222.....",
        "......222222222......",
        "........22222........",
        ".....................",
        ".....................",
    };
    std::string got, want;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 21; ++x) {
            const uint8_t c = t.At(x, y);
            got += c == 19 ? '.' : char('0' + c);
        }
        got += '\n';
        want += std::string(expected[y]) + '\n';
    }
    EXPECT_EQ(got, want);
}

TEST_F(GraphRasterTest, PointInCircleCountsTheRimInAndOneStepBeyondOut) {
    const struct {
        int x, y;
        bool in;
    } points[] = {
        {100, 100, true}, {150, 100, true},  {50, 100, true},  {100, 50, true},  {100, 150, true},
        {151, 100, false}, {49, 100, false}, {100, 151, false}, {150, 101, false}, {136, 136, false},
        {135, 135, true}, {-2000000000, 100, false}, {100, 2000000000, false},
    };
    for (const auto& p : points) EXPECT_EQ(PointInCircle(100, 100, 50, p.x, p.y), p.in) << p.x << "," << p.y;
    EXPECT_TRUE(PointInCircle(0, 0, 0, 0, 0));
    EXPECT_FALSE(PointInCircle(0, 0, 0, 1, 0));
}

TEST_F(GraphRasterTest, AFloodFillStaysOnItsSurface) {
    // An open surface whose padding and guard rows hold the target colour
    // too: the fill reaches every pixel and none beyond.
    TestSurface open(10, 10, 19, 5, 19);
    FloodFill(&open.s, 4, 4, 19, 12);
    EXPECT_EQ(open.Count(12), 100);
    EXPECT_EQ(open.PaddingTouched(), 0);
    // Seeds off the surface, or a fill of a colour with itself, draw nothing.
    for (const auto& seed : {std::pair<int, int>{-1, 5}, {10, 0}, {3, -1}, {3, 10}, {70000, 3}}) {
        TestSurface t(10, 10, 19, 5, 19);
        FloodFill(&t.s, seed.first, seed.second, 19, 12);
        EXPECT_EQ(t.Count(12), 0) << seed.first << "," << seed.second;
        EXPECT_EQ(t.PaddingTouched(), 0);
    }
    TestSurface same(10, 10, 19);
    FloodFill(&same.s, 4, 4, 19, 19);
    EXPECT_EQ(same.Count(19), 100);
    // A line splits the surface: only the seed's side is filled.
    TestSurface split(10, 10, 19);
    for (int y = 0; y < 10; ++y) split.Ref(5, y) = 88;
    FloodFill(&split.s, 1, 1, 19, 12);
    EXPECT_EQ(split.Count(12), 50);
    EXPECT_EQ(split.At(7, 7), 19);
}

TEST_F(GraphRasterTest, TheRecordedLineIncludesBothEndsAndOnlyWhatItDrew) {
    TestSurface t(20, 20, 19);
    GraphPointList points = {};
    const int n = DrawLineRecorded(&t.s, 2, 12, 3, 3, 5, &points);
    EXPECT_EQ(n, points.count);
    EXPECT_EQ(t.At(2, 3), 5);
    EXPECT_EQ(t.At(12, 3), 5);
    EXPECT_EQ(t.At(13, 3), 19);
    EXPECT_EQ(points.points[0].x, 2);
    EXPECT_EQ(points.points[n - 1].x, 12);
    // Half off the surface: the points beyond the edge are not recorded.
    GraphPointList cut = {};
    const int drawn = DrawLineRecorded(&t.s, 15, 25, 8, 8, 5, &cut);
    EXPECT_EQ(drawn, cut.count);
    for (int i = 0; i < cut.count; ++i) EXPECT_LT(cut.points[i].x, 20);
    EXPECT_EQ(t.PaddingTouched(), 0);
}

}  // namespace
