// The main view's full repaint of a generated world (the harness's growing
// world after 100 years, the game's own tile sets): every frame, in both
// realms, at every zoom, in every orientation and at several scroll
// positions, hashes to the value recorded when the drawing was known good.
// Any pixel the drawing code moves, drops or recolours changes a hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/display/display.h"
#include "tests/view/grown_world_support.h"
#include "tests/view/view_test_support.h"
#include "view/camera.h"
#include "view/view_draw.h"

namespace {

constexpr int Width = 640, Height = 480;
constexpr uint8_t Background = 19;

// FNV-1a over the visible pixels, row by row.
uint64_t FrameHash(const TestCanvas& canvas) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < canvas.surface.height; ++y) {
        for (int x = 0; x < canvas.surface.width; ++x) {
            h ^= canvas.At(x, y);
            h *= 1099511628211ull;
        }
    }
    return h;
}

struct Spot {
    int xSign, ySign;   // the orientation
    int x, y;           // the tile centred
};
// North on the building site, then the other orientations further out.
const Spot Spots[] = {{1, 1, 55, 50}, {1, -1, 35, 65}, {-1, -1, 70, 35}, {-1, 1, 50, 50}};
const int Zooms[][2] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}};   // (shift, magnify)
const int Realms[] = {PlaneHell, PlaneHeaven};

// Realm-major, then zoom, then spot.
const uint64_t Golden[2][5][4] = {
    {
        {0xc63b3eca52f857b7ull, 0xa8525017e777011full, 0x24ee005ed0b6ea2bull, 0x0fd1ced30daabf0bull},
        {0x45b4e51458c3a90eull, 0xcc9e6b5b4c3c9256ull, 0x9cfdcbfc5bac4830ull, 0x027961d689373396ull},
        {0x44f0fb5091c02c50ull, 0xea00bf59f3ba8819ull, 0x3b4b2a75ce25f317ull, 0x2c889cfb23ab31c8ull},
        {0xb5ec0db9dd60b5e2ull, 0x0b5ae41afb50a9daull, 0x9ed87750d0706f1aull, 0xa80da77a2af74977ull},
        {0x3d418b40aefe691full, 0x10a7ebbe24617422ull, 0x84440b4c864ee689ull, 0x5fc5cc19b2f9977dull},
    },
    {
        {0xf5fee9f12eb7c745ull, 0x09142a6850eed8dfull, 0xcd235430b56ccd6bull, 0x9c1cea3224e8c74eull},
        {0xbef2a0c43bb291f9ull, 0xc34bd5f81503220cull, 0x96e02e1bb7cd0c31ull, 0xa24c2b574bc82cd7ull},
        {0xbb916b576d678b4cull, 0x4c083b298bb16133ull, 0x08d02b85c2db4784ull, 0x72801af75f4139daull},
        {0x638fd5b835f4fd3cull, 0x5e8eba8638eef474ull, 0x1fa1fd0a7d1bc2c8ull, 0x24081e95f15c7b38ull},
        {0x3d418b40aefe691full, 0x10a7ebbe24617422ull, 0x84440b4c864ee689ull, 0x5fc5cc19b2f9977dull},
    },
};

TEST(GrownWorldFrames, EveryFrameMatchesItsRecordedHash) {
    ASSERT_EQ(GrowWorld(), "");
    GameTileSets sets(std::string(VNTRL_BINARY_DIR) + "/bin");
    ASSERT_EQ(sets.error(), "");
    TestCanvas canvas(Width, Height);
    ScreenWidth = Width;
    ScreenHeight = Height;
    MainWindow = nullptr;
    bool record = std::getenv("VNTRL_RECORD_FRAMES") != nullptr;
    for (int r = 0; r < 2; ++r) {
        for (int z = 0; z < 5; ++z) {
            for (int s = 0; s < 4; ++s) {
                const Spot& spot = Spots[s];
                MainView = TestView(Zooms[z][0], Zooms[z][1], spot.xSign, spot.ySign);
                CentreViewOnTile(Realms[r], spot.x, spot.y);
                canvas.Fill(0);
                RedrawViewRect(&canvas.window, ScrollX, ScrollY, 0, 0, Width, Height);
                int drawn = 0;
                for (uint8_t p : canvas.pixels) drawn += p != Background;
                EXPECT_GT(drawn, Width * Height / 20) << "realm " << r << " zoom " << z << " spot " << s;
                const uint64_t hash = FrameHash(canvas);
                if (record) std::printf("0x%016llxull,\n", static_cast<unsigned long long>(hash));
                EXPECT_EQ(hash, Golden[r][z][s]) << "realm " << r << " zoom " << z << " spot " << s;
            }
        }
    }
}

}  // namespace
