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

struct Installed {
    std::string name;   // upper case
    PcProgramFn program;
};
Installed Programs[8];

std::string Upper(const std::string& text) {
    std::string out;
    for (char c : text) out += char(std::toupper(uint8_t(c)));
    return out;
}

std::string BaseName(const std::string& path) {
    const size_t cut = path.find_last_of("\\/:");
    return Upper(cut == std::string::npos ? path : path.substr(cut + 1));
}

}  // namespace

void PcSpawnReset() {
    for (Installed& p : Programs) p = Installed{};
}

int PcInstallProgram(const char* name, PcProgramFn program) {
    if (!name || !*name) return -1;
    Installed* free = nullptr;
    for (Installed& p : Programs) {
        if (p.program && p.name == Upper(name)) {
            p.program = program;
            return 0;
        }
        if (!p.program && !free) free = &p;
    }
    if (!program) return 0;
    if (!free) return -1;
    *free = {Upper(name), program};
    return 0;
}

int PcSpawnWait(const char* const* words) {
    if (!words || !words[0] || !words[0][0]) return -1;
    const char* argv[kMaxWords + 1] = {};
    int count = 0;
    for (int i = 0; i < kMaxWords && words[i]; i++) argv[count++] = words[i];
    const std::string name = words[0];
    for (const Installed& p : Programs)
        if (p.program && p.name == BaseName(name)) return p.program(count, argv);
    int status = HostRunProgram(name.c_str(), argv);
    if (status < 0 && HasDosExtension(name)) status = HostRunProgram(name.substr(0, name.size() - 4).c_str(), argv);
    return status;
}
