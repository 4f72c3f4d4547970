// Writes bundle files ("QB83") with the library's own header and entry
// writers: the header, the files' data one after the other, then the
// directory sorted by name and extension.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BundleInput {
    std::string name;             // NAME.EXT: up to 8 and 3 characters
    std::vector<uint8_t> data;
    uint8_t type = 0;
};

// 0, or -1 with a reason (a name that does not fit, the same name twice, no
// files, the file could not be written).
int BundleWrite(const std::string& path, const std::vector<BundleInput>& files,
                std::string* error = nullptr);
