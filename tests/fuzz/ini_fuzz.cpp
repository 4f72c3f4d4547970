// The INI reader and writer on any file. The input's first line is a key,
// its second a value, the rest the INI file. Reading with buffers of every
// size and replacing or appending the key must never fault; the writer
// leaves no temporary file behind and, when it reports no change, the file
// is as it was.
#include <dirent.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ini/ini.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

std::string Line(const uint8_t*& p, const uint8_t* end) {
    std::string out;
    while (p < end && *p != '\n' && out.size() < 64) {
        if (*p) out += char(*p);
        ++p;
    }
    if (p < end && *p == '\n') ++p;
    return out;
}

std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TemporaryLeft() {
    bool left = false;
    if (DIR* d = opendir(fuzz::Folder().c_str())) {
        while (dirent* e = readdir(d)) left |= std::strncmp(e->d_name, "tempname.", 9) == 0;
        closedir(d);
    }
    return left;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const std::string key = Line(p, end);
    const std::string value = Line(p, end);
    fuzz::ResetHost();
    const std::string path = fuzz::PathOf("fuzz.ini");
    fuzz::WriteFile(path, p, size_t(end - p));
    std::snprintf(IniPath, sizeof IniPath, "%s", path.c_str());

    char buffer[300];
    for (int capacity : {0, 1, 2, 3, 16, 255, 256, 257, 300}) IniGetString(buffer, capacity, key.c_str());
    IniGetString(nullptr, 0, key.c_str());
    for (const char* known : {"CD Path", "Resource file", "Heap size", "Resolution", ""})
        IniGetString(nullptr, 0, known);

    const std::string before = ReadBack(path);
    const int changed = IniSetString(value.c_str(), key.c_str());
    if (TemporaryLeft()) std::abort();
    if (!changed && ReadBack(path) != before) std::abort();
    IniGetString(buffer, sizeof buffer, key.c_str());
    return 0;
}
