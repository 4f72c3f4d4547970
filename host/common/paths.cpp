// Drive-letter paths over the native file system. The host keeps its own
// current drive and a current directory per drive, as the desktop system
// does, and never changes the process's working directory.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "host/common/host_common.h"

namespace {

typedef std::vector<std::string> Parts;

struct Drive {
    bool mapped = false;
    std::string root;   // native directory, no final '/' except for "/" itself
    Parts cwd;          // current directory below the root, names as they exist
};

struct PathState {
    bool ready = false;
    Drive drives[26];
    int current = 2;   // 0 = A:
};

PathState g;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Applies the components of `text` to `parts`: "." stays, ".." climbs (never
// above the root), empty components between separators are skipped.
void ApplyComponents(const char* text, Parts* parts) {
    while (*text) {
        while (IsSeparator(*text)) text++;
        const char* start = text;
        while (*text && !IsSeparator(*text)) text++;
        std::string name(start, text - start);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!parts->empty()) parts->pop_back();
        } else {
            parts->push_back(name);
        }
    }
}

// The drive whose root holds the native components, and the components
// below that root. Longest root wins; -1 when no mapped drive holds them.
int DriveForNative(const Parts& native, Parts* below) {
    int best = -1;
    size_t bestDepth = 0;
    for (int i = 0; i < 26; i++) {
        if (!g.drives[i].mapped) continue;
        Parts root;
        ApplyComponents(g.drives[i].root.c_str(), &root);
        if (root.size() > native.size() || (best >= 0 && root.size() <= bestDepth)) continue;
        bool inside = true;
        for (size_t k = 0; k < root.size() && inside; k++) inside = root[k] == native[k];
        if (inside) {
            best = i;
            bestDepth = root.size();
        }
    }
    if (best >= 0) below->assign(native.begin() + bestDepth, native.end());
    return best;
}

void Init() {
    if (g.ready) return;
    g = PathState{};
    g.ready = true;
    g.drives[2].mapped = true;
    g.drives[2].root = "/";
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) ApplyComponents(cwd, &g.drives[2].cwd);
}

// The name of `name` inside the native directory `dir`: the name itself when
// it exists, else an entry that matches it without regard to case, else the
// name as written (so that it can be created).
std::string FindEntry(const std::string& dir, const std::string& name) {
    std::string exact = dir + (dir.back() == '/' ? "" : "/") + name;
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) return name;
    std::string found = name;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (strcasecmp(e->d_name, name.c_str()) == 0) {
                found = e->d_name;
                break;
            }
        }
        closedir(d);
    }
    return found;
}

struct Resolved {
    int drive;
    Parts parts;
    std::string native;
};

bool Resolve(const char* path, Resolved* r) {
    Init();
    if (!path) return false;
    if (path[0] == '/') {
        Parts native;
        ApplyComponents(path, &native);
        r->drive = DriveForNative(native, &r->parts);
        if (r->drive < 0) return false;
    } else {
        const char* rest = path;
        r->drive = g.current;
        if (isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
            r->drive = toupper(static_cast<unsigned char>(path[0])) - 'A';
            rest = path + 2;
        }
        if (!g.drives[r->drive].mapped) return false;
        r->parts = IsSeparator(rest[0]) ? Parts() : g.drives[r->drive].cwd;
        ApplyComponents(rest, &r->parts);
    }
    r->native = g.drives[r->drive].root;
    for (std::string& part : r->parts) {
        part = FindEntry(r->native, part);
        if (r->native.back() != '/') r->native += '/';
        r->native += part;
    }
    return true;
}

int CopyOut(const std::string& text, char* out, int capacity) {
    if (!out || capacity <= 0 || text.size() + 1 > static_cast<size_t>(capacity)) return -1;
    memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

std::string DrivePath(int drive, const Parts& parts) {
    std::string text = std::string(1, static_cast<char>('A' + drive)) + ":";
    if (parts.empty()) return text + "\\";
    for (const std::string& part : parts) text += "\\" + part;
    return text;
}

}  // namespace

void HostFilesReset() {
    g.ready = false;
    Init();
    HostResetCommitCounts();
}

bool HostResolveNative(const char* path, std::string* native) {
    Resolved r;
    if (!Resolve(path, &r)) return false;
    *native = r.native;
    return true;
}

int HostNativeToDrivePath(const char* native, char* out, int capacity) {
    Init();
    if (!native || native[0] != '/') return -1;
    Parts parts, below;
    ApplyComponents(native, &parts);
    int drive = DriveForNative(parts, &below);
    if (drive < 0) return -1;
    return CopyOut(DrivePath(drive, below), out, capacity);
}

void HostMapDrive(char letter, const char* nativeRoot) {
    Init();
    if (!isalpha(static_cast<unsigned char>(letter))) return;
    int drive = toupper(static_cast<unsigned char>(letter)) - 'A';
    g.drives[drive] = Drive{};
    if (!nativeRoot) {
        // Losing the current drive falls back to C:, so relative paths still resolve.
        if (drive == g.current) g.current = 2;
        return;
    }
    std::string root = nativeRoot;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    g.drives[drive].mapped = !root.empty();
    g.drives[drive].root = root;
}

int HostNativePath(const char* path, char* out, int capacity) {
    Resolved r;
    if (!Resolve(path, &r)) return -1;
    return CopyOut(r.native, out, capacity);
}

int HostChangeDrive(int drive) {
    Init();
    if (drive < 1 || drive > 26 || !g.drives[drive - 1].mapped) return -1;
    g.current = drive - 1;
    return 0;
}

int HostCurrentDrive() {
    Init();
    return g.current + 1;
}

int HostChangeDir(const char* path) {
    Resolved r;
    struct stat st;
    if (!Resolve(path, &r) || stat(r.native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    g.drives[r.drive].cwd = r.parts;
    g.current = r.drive;
    return 0;
}

int HostGetCurrentDir(char* out, int capacity) {
    Init();
    return CopyOut(DrivePath(g.current, g.drives[g.current].cwd), out, capacity);
}

std::string HostJoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        // The shell splits at blanks outside double quotes: a name with a
        // blank (or nothing at all) is quoted so that it stays one word.
        if (argument.empty() || argument.find_first_of(" \t") != std::string::npos)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return line;
}
