/*
 * Splits a buffer into blocks of 2^blockShift bytes and encodes each with its codec through the
 * codec manager. A block is stored plainly when encoding does not shrink it. The image holds four
 * big-endian header words (signature, block count, shift, last block's length), one four-word
 * table entry per block, then the packed blocks. CompBlocks reads that table back.
 */
#include "tools/formats/comp_writer.h"

#include <cstring>

#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/codecmgr.h"

static void PutBig32(std::vector<uint8_t>* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

static uint32_t GetBig32(const std::vector<uint8_t>& bytes, size_t at) {
    return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

static int Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return -1;
}

int CompPack(const uint8_t* data, uint32_t size, uint32_t blockShift,
             const std::vector<int32_t>& codecs, std::vector<uint8_t>* image, std::string* error) {
    if (size == 0) return Fail(error, "nothing to compress");
    if (blockShift > CmpMaxShift) return Fail(error, "blocks of more than 8192 bytes");
    uint32_t blockSize = 1u << blockShift;
    // Example: 10000 bytes with shift 12 make 3 blocks of 4096, 4096 and 1808 bytes; 1808 is also
    // the length written in the header.
    uint32_t blocks = (size + blockSize - 1) / blockSize;
    if (codecs.size() != 1 && codecs.size() != blocks) return Fail(error, "one codec per block, or one for all");
    // The encoders work in the codec manager's buffers.
    if (!codec_saveBuffer) {
        CodecInitialize();
        CodecRegisterAll();
    }
    for (int32_t id : codecs)
        if (!CodecFind(id)) return Fail(error, "unknown codec id");

    std::vector<uint8_t> packed;
    std::vector<CompBlockInfo> table;
    uint32_t dataStart = CmpHeaderSize + CmpTableEntrySize * blocks;
    // Static, so these buffers are shared by every call.
    static uint8_t source[CodecBlockSize];
    static uint8_t output[CodecBlockSize];
    for (uint32_t i = 0; i < blocks; i++) {
        uint32_t length = i + 1 == blocks ? size - i * blockSize : blockSize;
        std::memcpy(source, data + static_cast<size_t>(i) * blockSize, length);
        int32_t id = codecs.size() == 1 ? codecs[0] : codecs[i];
        int32_t result = CodecFind(id)(CodecOpEncode, output, source, static_cast<int32_t>(length));
        // A failed encode, or one no smaller than its input, is replaced by a plain copy under
        // CodecIdCopy.
        if (result <= 0 || static_cast<uint32_t>(result) >= length) {
            id = CodecIdCopy;
            std::memcpy(output, source, length);
            result = static_cast<int32_t>(length);
        }
        // Offsets count from the image start: the header and table size plus the bytes packed so
        // far.
        table.push_back({dataStart + static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(result), id});
        packed.insert(packed.end(), output, output + result);
    }

    image->clear();
    PutBig32(image, CmpSignature);
    PutBig32(image, blocks);
    PutBig32(image, blockShift);
    PutBig32(image, size - (blocks - 1) * blockSize);
    for (const CompBlockInfo& block : table) {
        PutBig32(image, block.offset);
        PutBig32(image, block.packedSize);
        PutBig32(image, static_cast<uint32_t>(block.codecId));
        PutBig32(image, 0);
    }
    image->insert(image->end(), packed.begin(), packed.end());
    return 0;
}

std::vector<CompBlockInfo> CompBlocks(const std::vector<uint8_t>& image) {
    std::vector<CompBlockInfo> table;
    // Returns an empty table for a short image or a wrong signature. It stops at the first entry
    // that does not fit, so a cut image gives a partial table.
    if (image.size() < CmpHeaderSize || GetBig32(image, 0) != CmpSignature) return table;
    uint32_t blocks = GetBig32(image, 4);
    for (uint32_t i = 0; i < blocks && CmpHeaderSize + (i + 1) * CmpTableEntrySize <= image.size(); i++) {
        size_t at = CmpHeaderSize + static_cast<size_t>(i) * CmpTableEntrySize;
        table.push_back({GetBig32(image, at), GetBig32(image, at + 4), static_cast<int32_t>(GetBig32(image, at + 8))});
    }
    return table;
}
