// A whole file read into memory in large pieces. The tests read resource
// files of some hundred megabytes; a read character by character takes
// seconds over one (minutes in the sanitizer build).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The file's bytes; empty when it cannot be opened.
inline std::string FileBytes(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    // The size, where the file has one, saves the growing; a pipe or a
    // special file is read to its end all the same.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) bytes.reserve(size_t(size));
        std::rewind(file);
    }
    char piece[1 << 16];
    for (size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;) bytes.append(piece, got);
    std::fclose(file);
    return bytes;
}

inline std::vector<uint8_t> FileByteVector(const std::string& path) {
    const std::string bytes = FileBytes(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
