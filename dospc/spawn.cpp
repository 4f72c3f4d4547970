// Spawn-and-wait: a program of this system started by name with at most 9
// words. Programs of this system carry no DOS extension on the host, so a
// name ending in .EXE, .COM or .BAT also finds the file without it.
#include <cctype>
#include <cstring>
#include <string>

#include "dospc/pc_internal.h"
#include "host/host.h"

namespace {

const int kMaxWords = 9;

bool HasDosExtension(const std::string& name) {
    if (name.size() < 4 || name[name.size() - 4] != '.') return false;
    std::string ext;
    for (size_t i = name.size() - 3; i < name.size(); i++) ext += char(std::toupper(uint8_t(name[i])));
    return ext == "EXE" || ext == "COM" || ext == "BAT";
}

}  // namespace

int PcSpawnWait(const char* const* words) {
    if (!words || !words[0] || !words[0][0]) return -1;
    const char* argv[kMaxWords + 1] = {};
    for (int i = 0; i < kMaxWords && words[i]; i++) argv[i] = words[i];
    const std::string name = words[0];
    int status = HostRunProgram(name.c_str(), argv);
    if (status < 0 && HasDosExtension(name)) status = HostRunProgram(name.substr(0, name.size() - 4).c_str(), argv);
    return status;
}
