/*
 * Writes a file through a temporary sibling that is renamed over the target only after writing,
 * flushing and closing have all succeeded. On any failure the temporary is removed and the target
 * stays as it was. CheckFileReplaceable runs the same create-and-close steps without writing, so a
 * caller can learn early whether the later write can start.
 */
#include "tools/formats/file_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// errno after a failed call, never 0 (a short write need not set it).
int Errno() {
    return errno != 0 ? errno : EIO;
}

// Writes all bytes and closes the file; 0 on success, else the errno value.
int WriteAndClose(FILE* file, const Bytes& bytes) {
    int failure = 0;
    // fwrite is skipped for empty bytes, so an empty vector still produces a zero-length file.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) failure = Errno();
    if (std::fflush(file) != 0 && failure == 0) failure = Errno();
    if (std::fclose(file) != 0 && failure == 0) failure = Errno();
    return failure;
}

// The process id keeps two builds that write the same target from sharing a temporary: "out.bin"
// in process 1234 becomes "out.bin.part1234".
std::string TemporaryName(const std::string& path) { return path + ".part" + std::to_string(static_cast<long>(getpid())); }

}  // namespace

int CheckFileReplaceable(const std::string& path, std::string* error) {
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        *error = "cannot replace " + path + ": it is a directory";
        return -1;
    }
    const std::string temp = TemporaryName(path);
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        *error = "cannot create " + temp + ": " + std::strerror(errno);
        return -1;
    }
    const bool closed = std::fclose(file) == 0;
    // Taken before std::remove, which may change errno.
    const int failure = Errno();
    std::remove(temp.c_str());
    if (!closed) {
        *error = "cannot close " + temp + ": " + std::strerror(failure);
        return -1;
    }
    return 0;
}

int WriteFileReplacing(const std::string& path, const Bytes& bytes, std::string* error) {
    const std::string temp = TemporaryName(path);
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        *error = "cannot create " + temp + ": " + std::strerror(errno);
        return -1;
    }
    // WriteAndClose has closed the file in every case, so only the temporary needs removing.
    if (int failure = WriteAndClose(file, bytes)) {
        std::remove(temp.c_str());
        *error = "cannot write " + temp + ": " + std::strerror(failure);
        return -1;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved before std::remove can overwrite errno.
        int failure = errno;
        std::remove(temp.c_str());
        *error = "cannot replace " + path + ": " + std::strerror(failure);
        return -1;
    }
    return 0;
}
