// Spawn-and-wait: a program started by name with at most 9 words, as the
// run-time's spawn does it. The name is looked up as DOS does (in the
// current directory when it has no path, with .COM, .EXE and .BAT tried
// when it has no extension):
// - a batch file runs line by line, each line a program of its own;
// - a program installed in-process under its base name (PcInstallProgram)
//   runs in place, as the sound set-up's stand-in does;
// - a stand-in image of one of this system's programs (a file that begins
//   with PcStandInTag and the program's name) starts that native program
//   from the programs' folder;
// - a native executable starts as itself (programs of this system carry no
//   DOS extension on the host, so a name ending in .EXE, .COM or .BAT also
//   finds the file without it);
// - anything else (a placeholder of a program this system does not have)
//   does not start: -1.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "dospc/pc_internal.h"
#include "host/host.h"

namespace {

const int kMaxWords = 9;
const int kMaxBatchDepth = 4;   // a batch that calls itself stops here
const int kLineBytes = 256;
const size_t kStandInBytes = 512;   // where an image's tag may stand (its DOS stub)

struct Spawn {
    PcSpawnHook hook = nullptr;
    std::string programFolder;   // native; empty: stand-ins do not start
};
Spawn g;

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(uint8_t(c)));
    return text;
}

std::string Extension(const std::string& name) {
    const size_t slash = name.find_last_of("\\/:");
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return Upper(name.substr(dot));
}

bool IsFile(const std::string& path) {
    FILE* file = HostFileOpen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// The program's file on the disks, or empty.
std::string Locate(const std::string& name) {
    if (!Extension(name).empty()) return IsFile(name) ? name : "";
    for (const char* ext : {".COM", ".EXE", ".BAT"})
        if (IsFile(name + ext)) return name + ext;
    return "";
}

// The native program a stand-in image names ("" when the file is none).
std::string StandInProgram(const std::string& path) {
    FILE* file = HostFileOpen(path.c_str(), "rb");
    if (!file) return "";
    char head[kStandInBytes + 1] = {};
    const size_t got = std::fread(head, 1, kStandInBytes, file);
    std::fclose(file);
    const size_t tag = std::strlen(PcStandInTag);
    for (size_t at = 0; at + tag < got; at++) {
        if (std::memcmp(head + at, PcStandInTag, tag) != 0) continue;
        std::string name;
        for (size_t i = at + tag; i < got && (std::isalnum(uint8_t(head[i])) || head[i] == '_'); i++) name += head[i];
        return name;
    }
    return "";
}

struct Installed {
    std::string name;   // upper case
    PcProgramFn program;
};
Installed Programs[8];

std::string BaseName(const std::string& path) {
    const size_t cut = path.find_last_of("\\/:");
    return Upper(cut == std::string::npos ? path : path.substr(cut + 1));
}

int RunLines(const std::string& path, int depth);

int Start(const char* const* words, int depth) {
    const char* argv[kMaxWords + 1] = {};
    for (int i = 0; i < kMaxWords && words[i]; i++) argv[i] = words[i];
    const std::string name = words[0];
    const std::string found = Locate(name);
    if (!found.empty() && Extension(found) == ".BAT") return RunLines(found, depth + 1);
    if (g.hook) {
        char current[260] = "";
        HostGetCurrentDir(current, sizeof current);
        return g.hook(argv, current);
    }
    int count = 0;
    while (count < kMaxWords && argv[count]) count++;
    for (const Installed& p : Programs)
        if (p.program && p.name == BaseName(name)) return p.program(count, argv);
    if (!found.empty()) {
        const std::string standIn = StandInProgram(found);
        if (!standIn.empty()) {
            if (g.programFolder.empty()) return -1;
            argv[0] = found.c_str();   // the program sees its DOS path
            return HostRunProgram((std::string(1, PcProgramDrive) + ":\\" + standIn).c_str(), argv);
        }
    }
    int status = HostRunProgram(name.c_str(), argv);
    const std::string ext = Extension(name);
    if (status < 0 && (ext == ".EXE" || ext == ".COM" || ext == ".BAT"))
        status = HostRunProgram(name.substr(0, name.size() - 4).c_str(), argv);
    return status;
}

// A batch file's lines: blank lines, REM and labels are skipped, a leading
// '@' is dropped, ECHO prints; every other line starts a program. The
// status is the last program's.
int RunLines(const std::string& path, int depth) {
    if (depth > kMaxBatchDepth) return -1;
    FILE* file = HostFileOpen(path.c_str(), "rb");
    if (!file) return -1;
    int status = 0;
    char line[kLineBytes];
    while (std::fgets(line, sizeof line, file)) {
        char* p = line;
        while (*p == ' ' || *p == '\t' || *p == '@') p++;
        const std::string upper = Upper(p);
        if (upper.rfind("ECHO", 0) == 0) {
            if (upper.rfind("ECHO OFF", 0) != 0 && upper.rfind("ECHO ON", 0) != 0) PcPrint(p + (p[4] ? 5 : 4));
            continue;
        }
        if (upper.rfind("REM", 0) == 0 || *p == ':') continue;
        const char* words[kMaxWords + 1] = {};
        int count = 0;
        for (char* w = std::strtok(p, " \t\r\n"); w && count < kMaxWords; w = std::strtok(nullptr, " \t\r\n"))
            words[count++] = w;
        if (count == 0) continue;
        status = Start(words, depth);
    }
    std::fclose(file);
    return status;
}

}  // namespace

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
    return Start(words, 0);
}

void PcSetSpawnHook(PcSpawnHook hook) { g.hook = hook; }
void PcSetProgramFolder(const char* nativeFolder) {
    g.programFolder = nativeFolder ? nativeFolder : "";
    HostMapDrive(PcProgramDrive, nativeFolder && nativeFolder[0] ? nativeFolder : nullptr);
}
void PcSpawnReset() {
    if (!g.programFolder.empty()) HostMapDrive(PcProgramDrive, nullptr);
    g = Spawn{};
    for (Installed& p : Programs) p = Installed{};
}

// The programs' records on the PC's table: its reset unmaps the program folder's drive.
namespace {

const PcStateRecord SpawnRecords[] = {
    PC_RECORD(g),
    PC_RECORD(Programs),
};

}  // namespace

const PcPartReset PcSpawnPart = PC_PART("spawn", [](uint32_t) { PcSpawnReset(); }, SpawnRecords, 1);
