// The kinds of data the LZ decoder sees, as blocks packed the way the
// compression layer packs a file: 8192-byte blocks (the last one shorter),
// each through the codec of its kind. Synthetic kinds are made here; the
// others are the resources of the built resource file, a kind's blocks taken
// evenly over all its resources up to a cap. Shared by the LZ benchmark and
// the test that the decoder's output on real data stays the same.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/lz.h"
#include "tests/tools/built_resource_file.h"
#include "tools/builder/resource_kind.h"

enum LzDataKind {
    kLzText,            // synthetic: words
    kLzSample12,        // synthetic: 12-bit sample pairs after the byte delta
    kLzSparseMap,       // synthetic: mostly zero map bytes
    kLzRealSample12,    // the built sounds as 12-bit sample pairs, Sample12 codec
    kLzRealSound16,     // the built sounds as they are (16-bit), Delta2 codec
    kLzRealAnimation,   // FLIC and costume resources, LZ codec
    kLzRealBitmap,      // BMP resources, LZ codec
    kLzRealTileset,     // tile sets, LZ codec
    kLzRealOther,       // palettes, cursors, fonts, text, raw data, LZ codec
    kLzKindCount
};

inline const char* LzDataKindName(int kind) {
    static const char* const names[kLzKindCount] = {"text",          "sample12",     "sparse_map",
                                                    "real_sample12", "real_sound16", "real_animation",
                                                    "real_bitmap",   "real_tileset", "real_other"};
    return kind >= 0 && kind < kLzKindCount ? names[kind] : "?";
}

struct LzPackedBlock {
    int32_t codecId = CodecIdLz;
    std::vector<uint8_t> stream;     // what LzDecompress reads
    std::vector<uint8_t> original;   // what the codec gives back
};

struct LzBlockSet {
    std::vector<LzPackedBlock> blocks;
    uint64_t originalBytes = 0, packedBytes = 0;
    std::string error;   // not empty when the data could not be had
};

constexpr uint32_t kLzBlockBytes = CodecBlockSize;
constexpr uint32_t kLzMaxBlocks = 128;   // 1 MB of output a kind at most

inline std::vector<uint8_t> LzSyntheticData(int kind) {
    std::vector<uint8_t> data(size_t(kLzBlockBytes) * kLzMaxBlocks);
    std::mt19937 random(17);
    const char* words[] = {"souls ", "travel ", "the ", "roads ", "to ", "zones ", "of ", "virtue ", "and ", "sin "};
    size_t at = 0;
    while (at < data.size()) {
        if (kind == kLzText) {
            const char* word = words[random() % 10];
            for (const char* c = word; *c && at < data.size(); c++) data[at++] = static_cast<uint8_t>(*c);
        } else if (kind == kLzSample12) {
            size_t k = at / 3;
            uint32_t e = static_cast<uint32_t>(2048 + 1400 * std::sin(k * 0.01) + (random() % 3));
            uint32_t o = static_cast<uint32_t>(2048 + 1400 * std::sin(k * 0.01 + 0.005) + (random() % 3));
            uint8_t triple[3] = {static_cast<uint8_t>(e), static_cast<uint8_t>((e >> 8) | ((o >> 8) << 4)),
                                 static_cast<uint8_t>(o)};
            for (uint8_t b : triple)
                if (at < data.size()) data[at++] = b;
        } else {
            data[at++] = (random() % 16 == 0) ? static_cast<uint8_t>(random() % 6) : 0;
        }
    }
    if (kind == kLzSample12)
        for (size_t i = data.size(); i-- > 3;) data[i] = static_cast<uint8_t>(data[i] - data[i - 3]);
    return data;
}

// 16-bit little-endian samples as 12-bit pairs in three bytes (the layout
// the Sample12At0 codec takes); the image's few header words go along.
inline Bytes LzTwelveBitPairs(const Bytes& sound) {
    Bytes out;
    out.reserve(sound.size() * 3 / 4 + 3);
    for (size_t i = 0; i + 4 <= sound.size(); i += 4) {
        const uint32_t e = (uint32_t(int16_t(sound[i] | (sound[i + 1] << 8))) + 32768u) >> 4 & 0xFFF;
        const uint32_t o = (uint32_t(int16_t(sound[i + 2] | (sound[i + 3] << 8))) + 32768u) >> 4 & 0xFFF;
        out.push_back(static_cast<uint8_t>(e));
        out.push_back(static_cast<uint8_t>((e >> 8) | ((o >> 8) << 4)));
        out.push_back(static_cast<uint8_t>(o));
    }
    return out;
}

// Packs one block; a block the codec cannot make smaller is stored, so it
// is not decoded and is left out.
inline void LzAddBlock(LzBlockSet* set, int32_t codecId, const uint8_t* data, uint32_t size) {
    if (!codec_saveBuffer) {
        CodecInitialize();
        CodecRegisterAll();
    }
    static uint8_t source[CodecBlockSize], output[CodecBlockSize];
    std::memcpy(source, data, size);
    const int32_t n = CodecFind(codecId)(CodecOpEncode, output, source, static_cast<int32_t>(size));
    if (n <= 0 || static_cast<uint32_t>(n) >= size) return;
    LzPackedBlock block;
    block.codecId = codecId;
    block.stream.assign(output, output + n);
    block.original.assign(data, data + size);
    set->originalBytes += size;
    set->packedBytes += static_cast<uint64_t>(n);
    set->blocks.push_back(std::move(block));
}

// The resources of the built file, read once (the sounds make it ~100 MB).
inline const std::map<uint32_t, Bytes>* LzBuiltResources(std::string* error) {
    static std::map<uint32_t, Bytes> resources;
    static int state = 0;   // 0 unread, 1 read, -1 failed
    if (state == 0) state = ReadResourceFile(BuiltResourceFilePath(), &resources) ? 1 : -1;
    if (state < 0) {
        *error = "cannot read " + BuiltResourceFilePath() + " (build the resources target)";
        return nullptr;
    }
    return &resources;
}

inline bool LzKindTakes(int kind, const Bytes& data) {
    const uint8_t* p = data.data();
    switch (kind) {
    case kLzRealSample12:
    case kLzRealSound16: return ResourceKindMatches(kKindSound, p, data.size());
    case kLzRealAnimation: return ResourceKindMatches(kKindAnimation, p, data.size());
    case kLzRealBitmap: return ResourceKindMatches(kKindBitmap, p, data.size());
    case kLzRealTileset: return ResourceKindMatches(kKindTileset, p, data.size());
    default:
        return !ResourceKindMatches(kKindSound, p, data.size()) &&
               !ResourceKindMatches(kKindAnimation, p, data.size()) &&
               !ResourceKindMatches(kKindBitmap, p, data.size()) &&
               !ResourceKindMatches(kKindTileset, p, data.size());
    }
}

inline LzBlockSet LzMakeBlocks(int kind) {
    LzBlockSet set;
    if (kind < kLzRealSample12) {
        const std::vector<uint8_t> data = LzSyntheticData(kind);
        for (size_t at = 0; at < data.size(); at += kLzBlockBytes) LzAddBlock(&set, CodecIdLz, &data[at], kLzBlockBytes);
        if (set.blocks.empty()) set.error = "nothing packed";
        return set;
    }
    const std::map<uint32_t, Bytes>* resources = LzBuiltResources(&set.error);
    if (!resources) return set;
    // Every block of the kind's resources (in id order), then an even pick;
    // a sound becomes 12-bit pairs only when one of its blocks is picked.
    std::vector<std::pair<const Bytes*, size_t>> all;
    for (const auto& [id, data] : *resources) {
        if (!LzKindTakes(kind, data)) continue;
        const size_t size = kind == kLzRealSample12 ? data.size() / 4 * 3 : data.size();
        for (size_t at = 0; at < size; at += kLzBlockBytes) all.push_back({&data, at});
    }
    const int32_t codec = kind == kLzRealSample12 ? CodecIdSample12At0
                          : kind == kLzRealSound16 ? CodecIdDelta2
                                                   : CodecIdLz;
    const size_t picks = all.size() < kLzMaxBlocks ? all.size() : kLzMaxBlocks;
    const Bytes* convertedFrom = nullptr;
    Bytes converted;
    for (size_t i = 0; i < picks; i++) {
        const auto& [resource, at] = all[i * all.size() / picks];
        const Bytes* bytes = resource;
        if (kind == kLzRealSample12) {
            if (convertedFrom != resource) converted = LzTwelveBitPairs(*resource);
            convertedFrom = resource;
            bytes = &converted;
        }
        const size_t rest = bytes->size() - at;
        LzAddBlock(&set, codec, bytes->data() + at, static_cast<uint32_t>(rest < kLzBlockBytes ? rest : kLzBlockBytes));
    }
    if (set.blocks.empty()) set.error = std::string("no packed block of kind ") + LzDataKindName(kind);
    return set;
}
