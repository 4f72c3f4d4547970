// Writes the sound engine's seed images into the directory given: loops,
// markers, hooked jumps, stream tails and every sample format, each with a
// few settings of the word the fuzz target reads its choices from.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/quavr/qvrs_builder.h"

namespace {

// True only when every byte went out and the close also succeeded, since a buffered write error
// can first show up at fclose.
bool Save(const std::string& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Deterministic sample bytes around 128. The term i*13%90 runs from 0 to 89, so the values stay in
// 83..172. For example, i=1 gives 128+13-45=96, and i=7 gives 91%90=1, so 84.
Bytes Wave(size_t n) {
    Bytes out(n);
    for (size_t i = 0; i < n; i++) out[i] = static_cast<uint8_t>(128 + (i * 13 % 90) - 45);
    return out;
}

std::vector<Bytes> Images() {
    std::vector<Bytes> images;
    // Each row is passed whole as Format's three arguments. Every row yields two images, a plain
    // region and a looping one, so this table gives twelve of the sixteen images.
    const uint32_t formats[][3] = {{8, 22050, 1}, {8, 11025, 2}, {12, 22050, 1}, {12, 8000, 2}, {16, 44100, 2}, {16, 22050, 1}};
    for (const auto& f : formats) {
        images.push_back(QvrsBuilder().Format(f[0], f[1], f[2]).Region(Wave(3000)).Stop().Build());
        images.push_back(QvrsBuilder().Format(f[0], f[1], f[2]).Region(Wave(1200)).Text("loop").Jump(0, 0, 20)
                             .Audio(Wave(600)).Stop().Build());
    }
    images.push_back(QvrsBuilder().Format(8, 22050, 1).Text("a").Text("b").Region(Wave(900)).Jump(0, 3, 0)
                         .Region(Wave(400)).Jump(900, 0, 0).Region(Wave(300)).Stop().Build());
    images.push_back(QvrsBuilder().Format(16, 22050, 2).Region(Wave(8000)).Jump(12000, 0, 100).Audio(Wave(4000))
                         .Region(Wave(8000)).Jump(0, 0, 100).Audio(Wave(9000)).Stop().Build());
    images.push_back(QvrsBuilder().Format(8, 22050, 1).Region(Wave(500)).Format(16, 22050, 2).Region(Wave(800))
                         .Format(12, 11025, 1).Region(Wave(600)).Stop().Build());
    images.push_back(QvrsBuilder().Format(8, 22050, 1).PadMapTo(400).Region(Wave(700)).Stop().Build());
    return images;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quavr_fuzz_seeds <folder>\n");
        return 2;
    }
    // Stored at byte 4 of each image, where the fuzz target takes its control word from. For
    // example, 0x1000011B sets bits 0, 1, 3, 4 and 8, so it starts from memory and stream, arms
    // both triggers and switches at slice 12; its top nibble 1 makes marker actions stop the
    // sound.
    const uint32_t controls[] = {0x00000001, 0x00000002, 0x00000003, 0x1000011B, 0x30000112, 0x4000401A, 0x00002903,
                                 0x20000141, 0x00006A06};
    int written = 0;
    std::vector<Bytes> images = Images();
    for (size_t i = 0; i < images.size(); i++)
        for (size_t c = 0; c < sizeof controls / sizeof controls[0]; c += 1 + i % 3) {
            Bytes image = images[i];
            SetBigEndian32(image, 4, controls[c]);
            // The pair (i, c) makes each name unique, so no seed overwrites another.
            std::string path = std::string(argv[1]) + "/image" + std::to_string(i) + "_" + std::to_string(c);
            if (!Save(path, image)) {
                std::fprintf(stderr, "quavr_fuzz_seeds: cannot write %s\n", path.c_str());
                return 1;
            }
            written++;
        }
    std::printf("quavr_fuzz_seeds: %d seeds\n", written);
    return 0;
}
