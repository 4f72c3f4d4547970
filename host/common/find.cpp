// Directory search with the desktop system's wildcards. The entries are read
// at once and sorted by name without regard to case, so every listing comes
// out in the same order; "." and ".." are never returned.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "host/common/host_common.h"

namespace {

// Holds every matching entry, read and sorted once by HostFindFirst; next is the index of the
// entry HostFindNext hands out next. The handle is this object's address, freed by HostFindClose.
struct Search {
    std::vector<HostFindData> entries;
    size_t next = 0;
};

// Recursive match: '?' takes any one character, a run of '*' acts as one and tries each remaining
// tail of the name, shortest first, and letters compare without regard to case. Example: "A*.TXT"
// against "a.txt" tries "" for the star, then ".TXT" matches ".txt".
bool MatchFrom(const char* p, const char* n) {
    for (; *p; p++, n++) {
        if (*p == '*') {
            while (p[1] == '*') p++;
            for (const char* rest = n;; rest++) {
                if (MatchFrom(p + 1, rest)) return true;
                if (!*rest) return false;
            }
        }
        if (!*n) return false;
        if (*p != '?' && tolower(static_cast<unsigned char>(*p)) != tolower(static_cast<unsigned char>(*n)))
            return false;
    }
    return *n == 0;
}

}  // namespace

// A pattern ending in ".*" also matches a name with no dot at all by its stem, so "README.*" finds
// "readme".
bool HostWildcardMatch(const char* pattern, const char* name) {
    if (MatchFrom(pattern, name)) return true;
    size_t len = strlen(pattern);
    if (len >= 2 && strcmp(pattern + len - 2, ".*") == 0 && !strchr(name, '.')) {
        std::string stem(pattern, len - 2);
        return MatchFrom(stem.c_str(), name);
    }
    return false;
}

intptr_t HostFindFirst(const char* pattern, HostFindData* out) {
    if (!pattern || !out) return 0;
    // Split into the directory and the name pattern: after the last separator,
    // or after "X:" when a drive-relative pattern has none.
    const char* name = pattern;
    for (const char* p = pattern; *p; p++)
        if (*p == '\\' || *p == '/') name = p + 1;
    // "C:*.BAT" has no separator, so the directory becomes "C:" and the name pattern "*.BAT".
    if (name == pattern && isalpha(static_cast<unsigned char>(pattern[0])) && pattern[1] == ':') name = pattern + 2;
    std::string dir(pattern, name - pattern);
    std::string native;
    // A pattern ending in a separator has no name to match and finds nothing.
    if (!*name || !HostResolveNative(dir.c_str(), &native)) return 0;

    Search* search = new Search;
    if (DIR* d = opendir(native.c_str())) {
        while (dirent* e = readdir(d)) {
            if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
            // Names too long for out->name are skipped, never cut short.
            if (strlen(e->d_name) >= sizeof(out->name) || !HostWildcardMatch(name, e->d_name)) continue;
            HostFindData found = {};
            strcpy(found.name, e->d_name);
            struct stat st;
            std::string full = native + (native.back() == '/' ? "" : "/") + e->d_name;
            if (stat(full.c_str(), &st) == 0) {
                found.isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
                // A failed stat leaves the entry as a file of size 0; sizes past 32 bits clamp to
                // 0xFFFFFFFF.
                found.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
            }
            search->entries.push_back(found);
        }
        closedir(d);
    }
    std::sort(search->entries.begin(), search->entries.end(),
              [](const HostFindData& a, const HostFindData& b) { return strcasecmp(a.name, b.name) < 0; });
    // The first entry is delivered through HostFindNext, so an empty or unreadable directory frees
    // the search and returns 0.
    if (!HostFindNext(reinterpret_cast<intptr_t>(search), out)) {
        delete search;
        return 0;
    }
    return reinterpret_cast<intptr_t>(search);
}

int HostFindNext(intptr_t handle, HostFindData* out) {
    Search* search = reinterpret_cast<Search*>(handle);
    if (!search || !out || search->next >= search->entries.size()) return 0;
    *out = search->entries[search->next++];
    return 1;
}

void HostFindClose(intptr_t handle) { delete reinterpret_cast<Search*>(handle); }
