// The install folder as DOS names it: "." and ".." worked out, each name a
// DOS name, the whole short enough that every file in it can be named, on a
// hard disk DOS can write; and the folder's missing levels made, noted so
// that a refused installation takes them away again.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "dospc/pc.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "setup/installer.h"
#include "setup/setup_reset.h"

namespace {

// Characters DOS refuses in a file or directory name.
const char* const Refused = "\"*+,/:;<=>?[\\]| ";

// The levels this attempt made, deepest last; each its path's length in
// MadePath (the levels share the one path).
char MadePath[SetupPathSize];
int32_t MadeLengths[InstallFolderLongest];
int32_t MadeCount;

// One name of a path: "NAME" or "NAME.EXT" with 1 to 8 and 1 to 3
// characters DOS takes.
bool DosName(const char* name, size_t length) {
    size_t base = 0, extension = 0;
    bool dot = false;
    for (size_t i = 0; i < length; i++) {
        const uint8_t c = uint8_t(name[i]);
        if (c == '.') {
            if (dot) return false;
            dot = true;
            continue;
        }
        if (c < 0x20 || c == 0x7F || std::strchr(Refused, c)) return false;
        (dot ? extension : base)++;
    }
    return base >= 1 && base <= 8 && extension <= 3 && (!dot || extension >= 1);
}

}  // namespace

int InstallPathNormal(const char* typed, char* out, int capacity) {
    if (!typed || !out || capacity < 1) return 0;
    out[0] = 0;
    char path[InstallFolderLongest + 1];
    size_t at = 0;   // the root's length in path
    const char* rest;
    if (std::isalpha(uint8_t(typed[0])) && typed[1] == ':' && typed[2] == '\\') {
        path[0] = char(std::toupper(uint8_t(typed[0])));
        path[1] = ':';
        path[2] = '\\';
        at = 3;
        rest = typed + 3;
    } else if (typed[0] == '\\' && typed[1] == '\\') {
        // A network path: its server and share are its root.
        path[0] = path[1] = '\\';
        at = 2;
        rest = typed + 2;
        for (int part = 0; part < 2; part++) {
            const char* end = std::strchr(rest, '\\');
            const size_t n = end ? size_t(end - rest) : std::strlen(rest);
            if (!DosName(rest, n) || at + n + 1 > InstallFolderLongest) return 0;
            if (part == 1) path[at++] = '\\';
            for (size_t i = 0; i < n; i++) path[at++] = char(std::toupper(uint8_t(rest[i])));
            rest += n;
            if (part == 0) {
                if (*rest != '\\') return 0;
                rest++;
            }
        }
        if (*rest == '\\') rest++;
    } else {
        return 0;
    }
    const size_t root = at;
    // Names are appended behind the root, each after a separator unless
    // the root already ends in one.
    const bool rootEnds = path[root - 1] == '\\';
    for (;;) {
        const char* end = std::strchr(rest, '\\');
        const size_t n = end ? size_t(end - rest) : std::strlen(rest);
        if (n == 0) {
            if (end) return 0;   // "\\" inside the path names nothing
            break;
        }
        if (n == 1 && rest[0] == '.') {
            // this folder
        } else if (n == 2 && rest[0] == '.' && rest[1] == '.') {
            // DOS stays at the root when asked to go above it.
            while (at > root && path[at - 1] != '\\') at--;
            if (at > root) at--;
        } else {
            if (!DosName(rest, n)) return 0;
            const size_t separator = (at == root && rootEnds) ? 0 : 1;
            if (at + separator + n > InstallFolderLongest) return 0;
            if (separator) path[at++] = '\\';
            for (size_t i = 0; i < n; i++) path[at++] = char(std::toupper(uint8_t(rest[i])));
        }
        if (!end) break;
        rest = end + 1;
        if (!*rest) break;   // one trailing separator
    }
    path[at] = 0;
    if (int(at) >= capacity) return 0;
    std::memcpy(out, path, at + 1);
    return 1;
}

int InstallFolderMake(const char* path) {
    MadeCount = 0;
    MadePath[0] = 0;
    const size_t length = std::strlen(path);
    if (length >= sizeof MadePath) return 0;
    std::memcpy(MadePath, path, length + 1);
    // The levels below the root, each made when missing.
    size_t start = 0;
    if (MadePath[0] == '\\' && MadePath[1] == '\\') {
        start = 2;
        for (int part = 0; part < 2 && MadePath[start]; part++) {
            while (MadePath[start] && MadePath[start] != '\\') start++;
            if (MadePath[start] == '\\') start++;
        }
    } else if (length >= 3 && MadePath[1] == ':') {
        start = 3;
    }
    for (size_t i = start; i <= length; i++) {
        if (i < length && MadePath[i] != '\\') continue;
        if (i == start) continue;
        const char kept = MadePath[i];
        MadePath[i] = 0;
        const int made = FileSystem.makeDir(MadePath);
        MadePath[i] = kept;
        if (made < 0) {
            InstallFolderUnmake();
            return 0;
        }
        if (made == 0 && MadeCount < InstallFolderLongest) MadeLengths[MadeCount++] = int32_t(i);
    }
    return 1;
}

void InstallFolderUnmake() {
    // Deepest first; a level that holds anything stays (removing it fails).
    while (MadeCount > 0) {
        const int32_t n = MadeLengths[--MadeCount];
        const char kept = MadePath[n];
        MadePath[n] = 0;
        FiRemoveDirectory(MadePath);
        MadePath[n] = kept;
    }
}

void InstallFolderKeep() { MadeCount = 0; }

int InstallDriveWritable(const char* path) {
    if (!(std::isalpha(uint8_t(path[0])) && path[1] == ':')) return 1;
    // DOS's removable-media question (IOCTL 4408h): a hard disk answers 1;
    // a letter no disk answers to is refused, and so is the CD, whose
    // extensions refuse the question.
    PcRegs r = {};
    r.eax = 0x4408;
    r.ebx = uint32_t(std::toupper(uint8_t(path[0])) - 'A' + 1);
    return PcInt(0x21, &r) == 0 && !(r.flags & PcCarry) && (r.eax & 0xFFFF) == 1 ? 1 : 0;
}

// The module's records on the setup's reset list (setup/setup_reset.h):
// the levels the last attempt made.
namespace {

const PlatformStateRecord InstallPathRecords[] = {
    PLATFORM_RECORD(MadePath),
    PLATFORM_RECORD(MadeLengths),
    PLATFORM_RECORD(MadeCount),
};

}  // namespace

const PlatformModuleReset SetupInstallPathStateRecords = PLATFORM_MODULE(InstallPathRecords, "install path");
