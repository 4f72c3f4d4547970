// Writes block-compressed ("COMP") files with the library's own encoders:
// the data is cut into blocks of 2^blockShift bytes and each block is packed
// with the codec chosen for it. A block that a codec cannot make smaller (or
// whose size the codec refuses) is stored with the copy codec.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CompBlockInfo {
    uint32_t offset;
    uint32_t packedSize;
    int32_t codecId;
};

// codecs holds one codec id for every block, or one for all of them.
// Returns 0 and the file image, or -1 with a reason (empty data, a block
// shift above 13, an unknown codec id, a codec list of the wrong length).
int CompPack(const uint8_t* data, uint32_t size, uint32_t blockShift,
             const std::vector<int32_t>& codecs, std::vector<uint8_t>* image,
             std::string* error = nullptr);

// The block table of an image made by CompPack (for the tests and reports).
std::vector<CompBlockInfo> CompBlocks(const std::vector<uint8_t>& image);
