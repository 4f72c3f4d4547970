// Counts the distinct colours of a rectangle of an X window dump (the
// virtual X server's framebuffer file, 24 or 32 bits per pixel) and writes
// the rectangle as a binary PPM picture for a person to look at.
// Usage: xwd_colours DUMP X Y WIDTH HEIGHT [PICTURE.ppm]
// Prints the count; exits 1 when the dump cannot be read or the rectangle
// lies outside it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

uint32_t Big32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

int Fail(const char* why) {
    std::fprintf(stderr, "xwd_colours: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return Fail("usage: xwd_colours DUMP X Y WIDTH HEIGHT [PICTURE.ppm]");
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 100) return Fail("no dump");
    // The header's fields, each a big-endian 32-bit word.
    const uint32_t headerSize = Big32(d, 0), width = Big32(d, 16), height = Big32(d, 20);
    const uint32_t byteOrder = Big32(d, 28), bitsPerPixel = Big32(d, 44), bytesPerLine = Big32(d, 48);
    const uint32_t colourCount = Big32(d, 76);
    if (bitsPerPixel != 32) return Fail("only 32 bits per pixel are read");
    const long x0 = std::atol(argv[2]), y0 = std::atol(argv[3]), w = std::atol(argv[4]), h = std::atol(argv[5]);
    if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || uint64_t(x0 + w) > width || uint64_t(y0 + h) > height) {
        return Fail("the rectangle lies outside the dump");
    }
    const uint64_t pixels = uint64_t(headerSize) + uint64_t(colourCount) * 12;
    if (pixels + uint64_t(bytesPerLine) * height > d.size()) return Fail("the dump is cut short");

    std::set<uint32_t> colours;
    std::string picture = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (long y = y0; y < y0 + h; ++y) {
        for (long x = x0; x < x0 + w; ++x) {
            const size_t at = size_t(pixels + uint64_t(y) * bytesPerLine + uint64_t(x) * 4);
            // Least significant byte first: blue, green, red.
            const uint8_t r = byteOrder == 0 ? d[at + 2] : d[at + 1];
            const uint8_t g = byteOrder == 0 ? d[at + 1] : d[at + 2];
            const uint8_t b = byteOrder == 0 ? d[at] : d[at + 3];
            colours.insert(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
            picture += char(r);
            picture += char(g);
            picture += char(b);
        }
    }
    if (argc > 6) std::ofstream(argv[6], std::ios::binary) << picture;
    std::printf("%zu\n", colours.size());
    return 0;
}
