// Path utilities: splitting and joining drive-letter paths, and cutting
// them back to their directory.
#include <cctype>
#include <cstring>

#include "platform/files/file.h"
#include "platform/files/file_path.h"

// Both slash kinds count, so paths written either way split and join alike.
bool FiIsSeparator(char c) { return c == '\\' || c == '/'; }

// Only a letter followed by a colon is a drive, so "1:" and ":" are not, and a null path has none.
bool FiHasDrive(const char* path) {
    return path && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Copies at most count characters of text into out (capacity characters,
// terminator included); a null out is skipped.
static void CopyPart(char* out, int capacity, const char* text, size_t count) {
    if (!out)
        return;
    // The capacity must be at least 1. With FiMaxDir 256, a 300-character directory keeps its
    // first 255.
    if (count > size_t(capacity - 1))
        count = size_t(capacity - 1);
    std::memcpy(out, text, count);
    out[count] = 0;
}

// "C:\GAMES\SAVE.DAT" gives "C:", "\GAMES\", "SAVE" and ".DAT". The dot is sought only in the file
// part, so "\A.B\C" has no extension, and "A.B.C" gives name "A.B" with ".C".
void FiSplitPath(const char* path, char* drive, char* directory, char* name, char* extension) {
    if (!path)
        path = "";
    const char* rest = path;
    if (FiHasDrive(path)) {
        CopyPart(drive, FiMaxDrive, path, 2);
        rest = path + 2;
    } else {
        CopyPart(drive, FiMaxDrive, "", 0);
    }

    const char* file = rest;
    // The file part starts just past the last separator; with none it starts at rest, and the
    // directory is empty.
    for (const char* p = rest; *p; p++)
        if (FiIsSeparator(*p))
            file = p + 1;
    CopyPart(directory, FiMaxDir, rest, size_t(file - rest));

    const char* dot = std::strrchr(file, '.');
    if (!dot)
        dot = file + std::strlen(file);
    CopyPart(name, FiMaxName, file, size_t(dot - file));
    CopyPart(extension, FiMaxExt, dot, std::strlen(dot));
}

// ("C", "\GAMES", "SAVE", "DAT") gives "C:\GAMES\SAVE.DAT". Only the drive's first letter is
// taken, so "C" and "C:" both give "C:". A backslash or dot is added only when the part lacks it.
void FiMakePathName(char* path, const char* drive, const char* directory, const char* name,
                    const char* extension) {
    size_t length = 0;
    auto add = [&](const char* text, size_t count) {
        // The cut leaves room for the terminator within FiMaxPath, so later parts of an overlong
        // path are dropped.
        if (count > size_t(FiMaxPath - 1) - length)
            count = size_t(FiMaxPath - 1) - length;
        std::memcpy(path + length, text, count);
        length += count;
        path[length] = 0;
    };
    path[0] = 0;
    if (drive && *drive) {
        add(drive, 1);
        add(":", 1);
    }
    if (directory && *directory) {
        size_t count = std::strlen(directory);
        add(directory, count);
        if (!FiIsSeparator(directory[count - 1]))
            add("\\", 1);
    }
    if (name && *name)
        add(name, std::strlen(name));
    if (extension && *extension) {
        if (extension[0] != '.')
            add(".", 1);
        add(extension, std::strlen(extension));
    }
}

// Only one separator goes: "C:\" becomes "C:", and "A\\" becomes "A\".
void FiStripTrailingSlash(char* path) {
    size_t length = std::strlen(path);
    if (length > 0 && FiIsSeparator(path[length - 1]))
        path[length - 1] = 0;
}

size_t FiRootLength(const char* path) {
    if (FiIsSeparator(path[0]) && FiIsSeparator(path[1]))
        return 2;                                   // "\\server\share..."
    if (FiHasDrive(path))
        return FiIsSeparator(path[2]) ? 3 : 2;      // "C:\" or "C:"
    return FiIsSeparator(path[0]) ? 1 : 0;          // a native "/..." or a relative path
}

// "C:\A\B" becomes "C:\A", and "C:\A" becomes "C:\" because the search starts after the root. A
// relative "FILE" becomes "". The result points at the new terminator.
char* FiCutToDirectory(char* path) {
    size_t root = FiRootLength(path);
    char* cut = path + root;
    for (char* p = path + root; *p; p++)
        if (FiIsSeparator(*p))
            cut = p;
    *cut = 0;
    return cut;
}
