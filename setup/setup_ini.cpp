// The setup's INI access by file name, its message box and its directory
// changes.
#include <cstdio>
#include <cstring>

#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/file.h"
#include "platform/ini/ini.h"
#include "setup/setup.h"
#include "setup/setup_reset.h"

namespace {

// The platform's INI path, put back after a read or write of another file.
struct IniSwap {
    char saved[sizeof IniPath];
    explicit IniSwap(const char* path) {
        std::memcpy(saved, IniPath, sizeof saved);
        std::snprintf(IniPath, sizeof IniPath, "%s", path);
    }
    ~IniSwap() { std::memcpy(IniPath, saved, sizeof saved); }
};

char Value[256];

}  // namespace

const char* IniGetFrom(const char*, const char* file, const char* key) {
    IniSwap swap(file);
    return IniGetString(Value, sizeof Value, key) ? Value : nullptr;
}

int IniSetIn(const char* directory, const char* file, const char* key, const char* value) {
    char path[sizeof IniPath];
    if (!SetupJoin(path, sizeof path, directory, file)) return 0;
    IniSwap swap(path);
    return IniSetString(value, key);
}

int SetupJoin(char* out, int capacity, const char* directory, const char* name) {
    const size_t n = std::strlen(directory);
    const char* separator = n > 0 && directory[n - 1] == '\\' ? "" : "\\";
    const int written = std::snprintf(out, size_t(capacity), "%s%s%s", directory, separator, name);
    return written >= 0 && written < capacity ? 1 : 0;
}

int SetupBox(const char* title, const char* text, const char* labels) {
    Setup.boxTitle = title;
    Setup.boxText = text;
    Setup.boxes++;
    return DlgMessageBox(-1, -1, title, text, labels, 0);
}

int SetupChangeDir(const char* path) { return FiChangeDir(path); }

// The module's record on the setup's reset list (setup/setup_reset.h): the
// last value read.
namespace {

const PlatformStateRecord SetupIniRecords[] = {
    PLATFORM_RECORD(Value),
};

}  // namespace

const PlatformModuleReset SetupIniStateRecords = PLATFORM_MODULE(SetupIniRecords, "setup ini");
