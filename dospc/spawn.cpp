// Spawn-and-wait: a program started by name with at most 9 words, as the
// run-time's spawn does it. The name is looked up as DOS does (in the
// current directory when it has no path, with .COM, .EXE and .BAT tried
// when it has no extension):
// - a batch file runs line by line, each line a program of its own;
// - a program installed in-process under its base name (PcInstallProgram)
//   runs in place, as the sound set-up's stand-in does;
// - a stand-in image of one of this system's DOS programs (a file that
//   begins with PcStandInTag and the program's name, one of OurPrograms)
//   starts that native program from the programs' folder;
// - anything else does not start: -1. That covers a placeholder of a
//   program this system does not have, and any file of the host's: a name
//   on a simulated disk or a CD folder never starts a host program, so no
//   file there can run what it likes on the host.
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

// The programs a stand-in image may name: this system's DOS programs, as
// they are called in the programs' folder.
const char* const OurPrograms[] = {"vntrldos", "vntrlins"};

bool IsOurProgram(const std::string& name) {
    for (const char* ours : OurPrograms)
        if (name == ours) return true;
    return false;
}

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

// A program that is no batch file, found at `found` (empty when the name
// is on no disk).
int StartProgram(const char* const* words, const std::string& found) {
    const char* argv[kMaxWords + 1] = {};
    int count = 0;
    for (; count < kMaxWords && words[count]; count++) argv[count] = words[count];
    if (g.hook) {
        char current[260] = "";
        HostGetCurrentDir(current, sizeof current);
        return g.hook(argv, current);
    }
    const std::string base = BaseName(words[0]);
    for (const Installed& p : Programs)
        if (p.program && p.name == base) return p.program(count, argv);
    if (found.empty()) return -1;
    const std::string standIn = StandInProgram(found);
    if (!IsOurProgram(standIn) || g.programFolder.empty()) return -1;
    argv[0] = found.c_str();   // the program sees its DOS path
    return HostRunProgram((g.programFolder + "/" + standIn).c_str(), argv);
}

// One line of a batch file into `line`; false at the end of the file. A
// line longer than the buffer keeps its start: the rest is dropped, never
// read as a line of its own.
bool ReadLine(FILE* file, char (&line)[kLineBytes]) {
    if (!std::fgets(line, sizeof line, file)) return false;
    const size_t length = std::strlen(line);
    if (length + 1 == sizeof line && line[length - 1] != '\n') {
        int c;
        do c = std::fgetc(file);
        while (c != EOF && c != '\n');
    }
    return true;
}

// A line's words (at most kMaxWords) cut in place at blanks, tabs and line ends.
int SplitWords(char* p, const char* (&words)[kMaxWords + 1]) {
    int count = 0;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
        if (!*p || count == kMaxWords) break;
        words[count++] = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') p++;
        if (!*p) break;
        *p++ = 0;
    }
    words[count] = nullptr;
    return count;
}

// A batch file's lines: blank lines, REM and labels are skipped, a leading
// '@' is dropped, ECHO prints; every other line starts a program. A line
// that names another batch file goes on in that file, as DOS does: the rest
// of this one does not run. The status is the last program's; -1 when the
// batch files chain deeper than kMaxBatchDepth (a batch that starts itself).
int RunBatch(std::string path, int depth) {
    int status = 0;
    for (;; depth++) {
        if (depth > kMaxBatchDepth) return -1;
        FILE* file = HostFileOpen(path.c_str(), "rb");
        if (!file) return -1;
        std::string next;
        char line[kLineBytes];
        while (next.empty() && ReadLine(file, line)) {
            char* p = line;
            while (*p == ' ' || *p == '\t' || *p == '@') p++;
            const std::string upper = Upper(p);
            if (upper.rfind("ECHO", 0) == 0) {
                if (upper.rfind("ECHO OFF", 0) != 0 && upper.rfind("ECHO ON", 0) != 0) PcPrint(p + (p[4] ? 5 : 4));
                continue;
            }
            if (upper.rfind("REM", 0) == 0 || *p == ':') continue;
            const char* words[kMaxWords + 1] = {};
            if (SplitWords(p, words) == 0) continue;
            const std::string found = Locate(words[0]);
            if (!found.empty() && Extension(found) == ".BAT") next = found;
            else status = StartProgram(words, found);
        }
        std::fclose(file);
        if (next.empty()) return status;
        path = next;
    }
}

int Start(const char* const* words) {
    const std::string found = Locate(words[0]);
    if (!found.empty() && Extension(found) == ".BAT") return RunBatch(found, 1);
    return StartProgram(words, found);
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
    return Start(words);
}

void PcSetSpawnHook(PcSpawnHook hook) { g.hook = hook; }
// The folder is a native path the spawn alone uses, never a drive: a DOS
// program cannot open, list or write what lies there.
void PcSetProgramFolder(const char* nativeFolder) { g.programFolder = nativeFolder ? nativeFolder : ""; }
void PcSpawnReset() {
    g = Spawn{};
    for (Installed& p : Programs) p = Installed{};
}

// The programs' records on the PC's table: its reset forgets the programs and their folder.
namespace {

const PcStateRecord SpawnRecords[] = {
    PC_RECORD(g),
    PC_RECORD(Programs),
};

}  // namespace

const PcPartReset PcSpawnPart = PC_PART("spawn", [](uint32_t) { PcSpawnReset(); }, SpawnRecords, 1);
