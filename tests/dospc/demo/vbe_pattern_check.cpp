// Checks a screenshot of the demonstration: the window's rectangle, as a
// binary PPM picture (the smoke tests' xwd_colours cuts it from the virtual
// X server's framebuffer), must show exactly the pattern the demonstration
// drew through the banked window.
// Usage: vbe_pattern_check PICTURE.ppm
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/dospc/demo/vbe_pattern.h"

namespace {

int Fail(const char* why) {
    std::fprintf(stderr, "vbe_pattern_check: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: vbe_pattern_check PICTURE.ppm");
    std::ifstream in(argv[1], std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255) return Fail("not a binary PPM picture");
    if (width != VbePatternWidth || height != VbePatternHeight) return Fail("the window is not 640 x 480");
    const std::vector<uint8_t> rgb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (rgb.size() < size_t(width) * height * 3) return Fail("the picture is cut short");
    long wrong = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
            uint8_t six[3];
            VbePatternColour(VbePatternIndex(x, y), six);
            for (int c = 0; c < 3; c++) {
                if (p[c] != VbePatternEight(six[c])) {
                    wrong++;
                    break;
                }
            }
        }
    }
    if (wrong) {
        std::fprintf(stderr, "vbe_pattern_check: %ld of %d pixels differ from the pattern\n", wrong, width * height);
        return 1;
    }
    std::printf("the window shows the pattern in all %d pixels\n", width * height);
    return 0;
}
