// The resource file the build writes (bin/VNTRL.000), read back for the tools'
// tests as the resource manager reads it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "tools/formats/resource_file_writer.h"

inline std::string BuiltResourceFilePath() { return std::string(VNTRL_BINARY_DIR) + "/bin/VNTRL.000"; }

// The inline resources of a resource file by id; false when the file is
// missing or malformed (then `resources` holds the entries read before the fault).
inline bool ReadResourceFile(const std::string& path, std::map<uint32_t, Bytes>* resources) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // The file holds every sound (about 100 MB): read in one piece.
    Bytes data;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) data.resize(static_cast<size_t>(size));
        std::rewind(file);
        if (std::fread(data.data(), 1, data.size(), file) != data.size()) data.clear();
    }
    std::fclose(file);
    if (data.size() < 36 || GetU32(&data[0]) != ChunkTag("JIFF") || GetU32(&data[8]) != ChunkTag("HEAD")) return false;
    const uint32_t count = GetU32(&data[16]);
    if (DataAreaAt(count) > data.size()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = uint64_t(GetU32(&data[kIndexOffsetsAt + 4 * i])) + DataAreaAt(count);
        if (at + 24 > data.size() || GetU32(&data[at]) != ChunkTag("RESC") || GetU32(&data[at + 8]) != 2) return false;
        const uint32_t length = GetU32(&data[at + 12]);
        if (length < 16 || at + 8 + length > data.size()) return false;
        const uint32_t id = GetU32(&data[IndexIdsAt(count) + 4 * i]);
        if (resources->count(id)) return false;   // each id once
        (*resources)[id] = Bytes(data.begin() + at + 24, data.begin() + at + 8 + length);
    }
    return true;
}
