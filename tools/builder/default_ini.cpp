#include "tools/builder/default_ini.h"

#include <cstdlib>

namespace {

struct IniLine {
    const char* key;
    std::string value;
    size_t readerBuffer;   // the buffer its reader passes, terminator included
};

// The reader takes a line in one piece of at most buffer - 1 characters.
bool FitsReader(const IniLine& line) {
    const size_t length = std::string(line.key).size() + 3 + line.value.size();
    return length + 1 <= line.readerBuffer && line.value.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

std::string DefaultSaveFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/vntrl/saves";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/vntrl/saves";
    return "";
}

int BuildDefaultIni(const std::string& resourcePath, const std::string& saveFolder, Bytes* out,
                    std::string* error) {
    // Keys are matched as line prefixes and the first match wins, so no key
    // here begins with another key.
    const IniLine lines[] = {
        {"CD Path", resourcePath, 512},
        {"Resource file", resourcePath, 256},
        {"Heap size", std::to_string(kDefaultHeapKilobytes), 256},
        {"Resolution", "640x480", 256},
        {"Window name", "Vantrel", 1024},
        {"Color depth", "8", 256},
        {"Save games", saveFolder, 2048},
        {"Sound", "ON", 256},
        // The front end reads its speed flags here instead of timing the
        // display (0: full-screen opening, real fades).
        {"Video Settings", "0", 80},
    };
    std::string text;
    for (const IniLine& line : lines) {
        if (line.value.empty() || !FitsReader(line)) {
            *error = std::string("the value of \"") + line.key + "\" is empty or too long for the INI reader: " +
                     line.value;
            return -1;
        }
        text += std::string(line.key) + " = " + line.value + "\n";
    }
    out->assign(text.begin(), text.end());
    return 0;
}
