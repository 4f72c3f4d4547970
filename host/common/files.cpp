// Files and directories by drive-letter path, with the desktop system's
// results: a rename never replaces, a copy does, and only a regular file is a
// file (a directory, FIFO or device never opens as one).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/common/host_common.h"

namespace {

bool StatPath(const std::string& native, struct stat* st) { return stat(native.c_str(), st) == 0; }

// The commits asked for since the reset, for tests (HlFileCommits).
struct Commits {
    int files = 0, folders = 0;
};
Commits commits;

}  // namespace

void HostResetCommitCounts() { commits = Commits{}; }
int HostFileCommitCount() { return commits.files; }
int HostFolderCommitCount() { return commits.folders; }

FILE* HostFileOpen(const char* path, const char* mode) {
    std::string native;
    if (!mode || !HostResolveNative(path, &native)) return nullptr;
    const bool update = std::strchr(mode, '+') != nullptr;
    int flags = update ? O_RDWR : O_WRONLY;
    switch (mode[0]) {
    case 'r': flags = update ? O_RDWR : O_RDONLY; break;
    case 'w': flags |= O_CREAT | O_TRUNC; break;
    case 'a': flags |= O_CREAT | O_APPEND; break;
    default: return nullptr;
    }
    // Only regular files are files: a directory, a FIFO or a device is
    // refused, and is never opened (even a moment's open of a FIFO makes
    // this process a reader that a writer may meet). Opening does not wait,
    // so one swapped in after the look cannot hold the program; the check is
    // made again on what was opened.
    struct stat st;
    if (stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
    int fd = open(native.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, mode);
    if (!file) close(fd);
    return file;
}

int HostRemoveFile(const char* path) {
    std::string native;
    if (!HostResolveNative(path, &native)) return -1;
    return unlink(native.c_str()) == 0 ? 0 : -1;
}

int HostRenameFile(const char* from, const char* to) {
    std::string source, target;
    struct stat st;
    if (!HostResolveNative(from, &source) || !HostResolveNative(to, &target)) return -1;
    if (lstat(target.c_str(), &st) == 0) return -1;
    return rename(source.c_str(), target.c_str()) == 0 ? 0 : -1;
}

int HostMakeDir(const char* path) {
    std::string native;
    struct stat st;
    if (!HostResolveNative(path, &native)) return -1;
    if (StatPath(native, &st) && S_ISDIR(st.st_mode)) return 1;
    return mkdir(native.c_str(), 0777) == 0 ? 0 : -1;
}

int HostRemoveDir(const char* path) {
    std::string native;
    if (!HostResolveNative(path, &native)) return -1;
    return rmdir(native.c_str()) == 0 ? 0 : -1;
}

int HostCopyFile(const char* from, const char* to) {
    std::string source, target;
    struct stat in, out;
    if (!HostResolveNative(from, &source) || !HostResolveNative(to, &target)) return 0;
    if (!StatPath(source, &in) || !S_ISREG(in.st_mode)) return 0;   // only a regular file is copied
    // Copying a file onto itself would truncate it before reading it.
    if (StatPath(target, &out) && out.st_dev == in.st_dev && out.st_ino == in.st_ino) return 0;
    FILE* src = fopen(source.c_str(), "rb");
    if (!src) return 0;
    FILE* dst = fopen(target.c_str(), "wb");
    if (!dst) {
        fclose(src);
        return 0;
    }
    char buffer[65536];
    bool ok = true;
    size_t n;
    while (ok && (n = fread(buffer, 1, sizeof buffer, src)) > 0) ok = fwrite(buffer, 1, n, dst) == n;
    ok = ok && !ferror(src);
    fclose(src);
    ok = fclose(dst) == 0 && ok;
    return ok ? 1 : 0;
}

int HostIsDirectory(const char* path) {
    std::string native;
    struct stat st;
    return HostResolveNative(path, &native) && StatPath(native, &st) && S_ISDIR(st.st_mode) ? 1 : 0;
}

int HostCommitFile(FILE* file) {
    if (!file) return -1;
    commits.files++;
    if (fflush(file) != 0 || ferror(file)) return -1;
    const int fd = fileno(file);
    return fd >= 0 && fsync(fd) == 0 ? 0 : -1;
}

int HostCommitFolder(const char* path) {
    std::string native;
    if (!HostResolveNative(path, &native)) return -1;
    commits.folders++;
    const int fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced ? 0 : -1;
}
