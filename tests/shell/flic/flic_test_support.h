// Shared by the FLIC player's tests: the platform on the headless host with
// a local resource file of animations made by the builder's own encoder,
// small movies whose frames differ in known ways, and targets with a guard
// colour around what the animation may touch.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "shell/flic/flic_player.h"
#include "tests/shell/shell_test_support.h"
#include "tools/formats/resource_file_writer.h"
#include "tools/palette/palette_plan.h"
#include "tools/scenes/flic_writer.h"

namespace flictest {

constexpr uint8_t kGuard = 7;   // a system colour no animation here draws

// A frame of w x h whose pixels follow a pattern of the frame number: bands,
// a moving block and a diagonal, all in 10..245.
inline std::vector<uint8_t> Pattern(int w, int h, int n) {
    std::vector<uint8_t> p(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t c = uint8_t(32 + (y / 8) % 16);
            if (x >= 10 + 7 * n && x < 40 + 7 * n && y >= 20 && y < 50) c = uint8_t(64 + n % 8);
            if ((x + y + 3 * n) % 37 == 0) c = uint8_t(120 + (x % 8));
            if (x % 5 == 0 && y % 3 == n % 3) c = uint8_t(200 + (x + n) % 40);
            p[size_t(y) * size_t(w) + size_t(x)] = c;
        }
    }
    return p;
}

inline void GamePalette(Rgb colours[256]) { BuildPaletteColours(colours); }

// A palette unlike the game's, so that setting it shows.
inline void OddPalette(Rgb colours[256], bool sixBitExact) {
    for (int i = 0; i < 256; ++i) {
        Rgb c = {uint8_t(255 - i), uint8_t((i * 7) & 255), uint8_t((i * 13 + 40) & 255)};
        if (sixBitExact) c = {uint8_t(c.r & 0xFC), uint8_t(c.g & 0xFC), uint8_t(c.b & 0xFC)};
        colours[i] = c;
    }
}

// A target buffer of pitch x height filled with the guard colour.
struct Canvas {
    int32_t pitch = 0, height = 0;
    std::vector<uint8_t> pixels;
    FlicTarget target = {};
    Canvas(int32_t p, int32_t h) : pitch(p), height(h), pixels(size_t(p) * size_t(h), kGuard) {
        target = FlicTarget{nullptr, pixels.data(), pitch, height, 1000};
    }
    uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(pitch) + size_t(x)]; }
};

// The platform with a local resource file of the given resources (the game
// is not started).
class FlicTest : public shelltest::ShellTest {
protected:
    void SetUp() override { HeadlessTest::SetUp(); }
    void TearDown() override {
        FlicPlayerReset();
        ShellTest::TearDown();
    }
    // Starts the platform over these resources; false on failure.
    bool Start(const std::map<uint32_t, Bytes>& resources) {
        ResourceFileWriter writer;
        for (const auto& [id, data] : resources) {
            if (RfwAddInline(&writer, id, data) != 0) return false;
        }
        const Bytes file = RfwBuild(writer);
        return StartPlatform(std::string(file.begin(), file.end()));
    }
};

}  // namespace flictest
