// The INI reader and writer.
#include "platform/ini/ini.h"
#include "platform/app/platform_reset.h"

#include <cstring>

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/files/file.h"

namespace {

enum { SharedSize = 256, WriterLine = 1024, TemporaryNames = 999 };

char shared[SharedSize];

bool Matches(const char* line, const char* key) {
    return std::strncmp(line, key, std::strlen(key)) == 0;
}

bool Exists(const char* path) {
    if (HostIsDirectory(path))
        return true;
    FILE* file = HostFileOpen(path, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The n-th temporary name in the INI file's directory (or the current one).
void TemporaryName(char* out, const char* directory, int n) {
    if (*directory)
        std::snprintf(out, FiMaxPath, "%s\\tempname.%03d", directory, n);
    else
        std::snprintf(out, FiMaxPath, "tempname.%03d", n);
}

// The first temporary name from `first` on that names nothing yet; -1 when
// all are taken.
int FreeTemporaryName(char* out, const char* directory, int first) {
    for (int n = first; n < TemporaryNames; n++) {
        TemporaryName(out, directory, n);
        if (!Exists(out))
            return n;
    }
    return -1;
}

bool WriteText(const char* text, FileHandle file) {
    uint32_t length = uint32_t(std::strlen(text));
    return FiWrite(text, length, file) == length;
}

// Copies the INI file to `out`, giving every line that starts with the key
// and holds an '=' the new value. False when a write failed.
bool CopyWithNewValue(FileHandle in, FileHandle out, const char* key, const char* value) {
    char line[WriterLine];
    bool dropRest = false;   // the rest of a rewritten line that was longer than a piece
    while (FiGets(line, WriterLine, in)) {
        size_t length = std::strlen(line);
        bool endsLine = length > 0 && line[length - 1] == '\n';
        if (dropRest) {
            dropRest = !endsLine;
            continue;
        }
        char* equals = Matches(line, key) ? std::strchr(line, '=') : nullptr;
        if (equals) {
            uint32_t head = uint32_t(equals + 1 - line);
            if (FiWrite(line, head, out) != head || !WriteText(" ", out) || !WriteText(value, out) ||
                !WriteText("\n", out))
                return false;
            dropRest = !endsLine;
        } else if (FiWrite(line, uint32_t(length), out) != length) {
            return false;
        }
    }
    return true;
}

int ReplaceValue(const char* value, const char* key) {
    char drive[FiMaxDrive], directoryPart[FiMaxDir], directory[FiMaxPath];
    FiSplitPath(IniPath, drive, directoryPart, nullptr, nullptr);
    FiMakePathName(directory, drive, directoryPart, nullptr, nullptr);
    FiStripTrailingSlash(directory);

    FileHandle in = FiOpen(IniPath, 1);
    if (!in)
        return 0;
    // An existing file of a temporary name may be somebody's data: skip it.
    char temporary[FiMaxPath];
    FileHandle out = nullptr;
    int n = -1;
    while (!out) {
        n = FreeTemporaryName(temporary, directory, n + 1);
        if (n < 0) {
            FiClose(in);
            return 0;
        }
        out = FiOpen(temporary, 2);
    }

    bool written = CopyWithNewValue(in, out, key, value);
    FiClose(in);
    // A short write or a failed close: the file may not hold it all.
    written = FiCloseChecked(out) == 0 && written;
    if (!written) {
        FiDeleteFile(temporary);
        return 0;
    }

    // The old file steps aside under a free name until the new one has taken
    // its place, so that a failed rename never leaves the program without
    // its settings.
    char aside[FiMaxPath];
    if (FreeTemporaryName(aside, directory, n + 1) < 0 || FiRenameFile(IniPath, aside) != 0) {
        FiDeleteFile(temporary);
        return 0;
    }
    if (FiRenameFile(temporary, IniPath) != 0) {
        FiRenameFile(aside, IniPath);
        FiDeleteFile(temporary);
        return 0;
    }
    FiDeleteFile(aside);
    return 1;
}

int AppendKey(const char* value, const char* key) {
    FileHandle file = FiOpen(IniPath, 3);
    if (!file)
        return 0;
    bool written = FiSeek(file, 0, 2) == 0 && WriteText("\n", file) && WriteText(key, file) &&
                   WriteText(" = ", file) && WriteText(value, file) && WriteText("\n", file);
    written = FiCloseChecked(file) == 0 && written;
    return written ? 1 : 0;
}

}  // namespace

char* IniGetString(char* buffer, int size, const char* key) {
    if (!key)
        return nullptr;
    FileHandle file = FiOpen(IniPath, 1);
    if (!file)
        return nullptr;
    if (!buffer) {
        buffer = shared;
        if (size < 1 || size > SharedSize)
            size = SharedSize;
    }
    if (size < 2) {   // a one-byte piece would never move through the file
        FiClose(file);
        return nullptr;
    }
    for (;;) {
        if (!FiGets(buffer, size, file)) {
            FiClose(file);
            return nullptr;
        }
        if (Matches(buffer, key))
            break;
    }
    FiClose(file);

    char* equals = std::strchr(buffer, '=');
    if (!equals)
        return nullptr;
    char* value = equals + 1;
    while (*value == ' ')
        value++;
    std::memmove(buffer, value, std::strlen(value) + 1);
    if (char* end = std::strchr(buffer, '\r'))
        *end = 0;
    else if (char* end = std::strchr(buffer, '\n'))
        *end = 0;
    return buffer;
}

int IniSetString(const char* value, const char* key) {
    if (!value || !key)
        return 0;
    if (IniGetString(nullptr, 0, key))
        return ReplaceValue(value, key);
    return AppendKey(value, key);
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(shared),
};

}  // namespace

const PlatformModuleReset IniStateRecords = PLATFORM_MODULE(Records, "INI");
