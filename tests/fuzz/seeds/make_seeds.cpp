// Writes the seed corpora of the fuzz targets into the directory given:
// lz/, codec/ and comp/, from hand-made streams and from files packed with
// the library's own encoders.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/lz.h"
#include "tools/comp_writer.h"
#include "tools/file_output.h"

namespace {

bool Save(const std::string& path, const Bytes& bytes) {
    std::string error;
    if (WriteFileReplacing(path, bytes, &error) == 0) return true;
    std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
    return false;
}

// Sample-like data: a wave of 12-bit samples packed in pairs.
Bytes Wave(size_t size) {
    Bytes out;
    for (int k = 0; out.size() < size; k++) {
        uint32_t e = static_cast<uint32_t>(2048 + 1500 * std::sin(k * 0.05));
        uint32_t o = static_cast<uint32_t>(2048 + 1500 * std::sin(k * 0.05 + 0.02));
        out.push_back(static_cast<uint8_t>(e));
        out.push_back(static_cast<uint8_t>((e >> 8) | ((o >> 8) << 4)));
        out.push_back(static_cast<uint8_t>(o));
    }
    out.resize(size);
    return out;
}

Bytes Text(size_t size) {
    const char* words = "souls travel the roads to the zones their fate requires; ";
    Bytes out;
    for (size_t i = 0; i < size; i++) out.push_back(static_cast<uint8_t>(words[i % 57]));
    return out;
}

}  // namespace

int main(int count, char** vector) {
    if (count != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <directory>\n");
        return 2;
    }
    std::string root = vector[1];
    bool good = true;
    std::vector<Bytes> streams = {
        {0x05, 0x00, 'A', 0x00, 0x00, 0x00},
        {0xB3, 0x00, 'A', 'B', 0xFE, 0x00, 0x00, 0x00},
        {0x57, 0x00, 'A', 'B', 'C', 0xFD, 0xFF, 0x00, 0x00, 0x00},
        {0x15, 0x00, 'A', 0xFF, 0xF0, 0xFF, 0x00, 0x00, 0x00},
    };
    Bytes sixteen = {0xFF, 0xFF};
    for (int i = 0; i < 15; i++) sixteen.push_back(static_cast<uint8_t>('a' + i));
    sixteen.insert(sixteen.end(), {0x02, 0x00, 'p', 0x00, 0x00, 0x00});
    streams.push_back(sixteen);
    for (const Bytes& source : {Text(700), Wave(900)}) {
        Bytes packed(source.size());
        int32_t n = LzCompress(packed.data(), source.data(), static_cast<uint32_t>(source.size()));
        if (n > 0 && n < static_cast<int32_t>(source.size())) streams.push_back(Bytes(packed.begin(), packed.begin() + n));
    }
    for (size_t i = 0; i < streams.size(); i++) {
        good &= Save(root + "/lz/seed" + std::to_string(i), streams[i]);
        for (uint8_t codec : {1, 2, 3}) {
            Bytes withCodec = streams[i];
            withCodec.insert(withCodec.begin(), codec);
            good &= Save(root + "/codec/seed" + std::to_string(i) + "_" + std::to_string(codec), withCodec);
        }
    }

    // Compressed files: every codec, small blocks and the largest ones.
    struct Plan {
        Bytes data;
        uint32_t shift;
        std::vector<int32_t> codecs;
    };
    std::vector<Plan> plans = {
        {Text(1000), 8, {1}}, {Text(1000), 9, {2}}, {Text(600), 7, {3}}, {Text(300), 13, {0}},
        {Wave(8192 + 500), 13, {4, 1}}, {Wave(8192 + 500), 13, {5, 2}}, {Wave(8192 + 500), 13, {6, 3}},
        {Wave(8192), 13, {10}}, {Wave(8192), 13, {11}}, {Wave(8192), 13, {12}},
    };
    for (size_t i = 0; i < plans.size(); i++) {
        Bytes image;
        if (CompPack(plans[i].data.data(), static_cast<uint32_t>(plans[i].data.size()), plans[i].shift,
                     plans[i].codecs, &image) != 0) {
            good = false;
            continue;
        }
        good &= Save(root + "/comp/seed" + std::to_string(i), image);
        // The 12-bit blocks alone, for the codec target.
        if (plans[i].codecs[0] >= 4) {
            for (const CompBlockInfo& block : CompBlocks(image)) {
                Bytes withCodec = {static_cast<uint8_t>(block.codecId == 0 ? 0 : (block.codecId < 10 ? block.codecId : block.codecId - 3))};
                withCodec.insert(withCodec.end(), image.begin() + block.offset, image.begin() + block.offset + block.packedSize);
                good &= Save(root + "/codec/comp" + std::to_string(i) + "_" + std::to_string(block.offset), withCodec);
            }
        }
    }
    Bytes plain = Text(100);
    good &= Save(root + "/comp/plain", plain);
    if (!good) std::fprintf(stderr, "fuzz_seeds: could not write every seed under %s\n", root.c_str());
    return good ? 0 : 1;
}
