// Files and directories: delete, rename, create and remove, the one
// directory search of the system, and the current drive and directory.
//
// Several routines change into a directory and act on plain names there.
// When that change fails they act on nothing: a name that happens to exist
// in whatever directory is current must never be deleted or renamed instead.
#include <cctype>
#include "platform/app/platform_reset.h"
#include <cstring>

#include "platform/files/file.h"
#include "platform/files/file_path.h"
#include "platform/files/file_system.h"

namespace {

enum { DirectoryCapacity = 1024 };

struct SavedDirectory {
    char path[DirectoryCapacity];
    bool valid;
};

SavedDirectory Remember() {
    SavedDirectory saved;
    saved.valid = FileSystem.getCurrentDir(saved.path, DirectoryCapacity) >= 0;
    return saved;
}

void Restore(const SavedDirectory& saved) {
    if (saved.valid)
        FileSystem.changeDir(saved.path);
}

int DriveNumber(char letter) { return std::toupper(static_cast<unsigned char>(letter)) - 'A' + 1; }

// Makes drive + directory (parts from FiSplitPath) current; 0 or -1.
int EnterDirectory(const char* drive, const char* directory) {
    if (!*directory)
        return *drive ? (FileSystem.changeDrive(DriveNumber(drive[0])) == 0 ? 0 : -1) : 0;
    char target[FiMaxPath];
    std::strcpy(target, drive);
    std::strncat(target, directory, FiMaxPath - 1 - std::strlen(target));
    // "C:\dir\" names the directory "C:\dir"; a lone root keeps its slash.
    size_t length = std::strlen(target);
    if (length > std::strlen(drive) + 1)
        FiStripTrailingSlash(target);
    return FileSystem.changeDir(target) == 0 ? 0 : -1;
}

// The directory search of FiFindFirst / FiFindNext.
struct Search {
    intptr_t handle;
    FileFindEntry entry;
    bool firstHeld;   // the first entry is still to be returned
};
Search search;

}  // namespace

int FiDeleteFile(const char* path) {
    if (!path)
        return -1;
    char drive[FiMaxDrive], directory[FiMaxDir], name[FiMaxName], extension[FiMaxExt];
    FiSplitPath(path, drive, directory, name, extension);
    char file[FiMaxPath];
    FiMakePathName(file, nullptr, nullptr, name, extension);

    SavedDirectory saved = Remember();
    int result = -1;
    if (EnterDirectory(drive, directory) == 0)
        result = FileSystem.removeFile(file) == 0 ? 0 : -1;
    Restore(saved);
    return result;
}

int FiRenameFile(const char* oldPath, const char* newPath) {
    if (!oldPath || !newPath)
        return -1;
    // The old path's directory is not used: the file is renamed within the
    // directory of the new path.
    char oldName[FiMaxName], oldExtension[FiMaxExt];
    FiSplitPath(oldPath, nullptr, nullptr, oldName, oldExtension);
    char drive[FiMaxDrive], directory[FiMaxDir], newName[FiMaxName], newExtension[FiMaxExt];
    FiSplitPath(newPath, drive, directory, newName, newExtension);
    char from[FiMaxPath], to[FiMaxPath];
    FiMakePathName(from, nullptr, nullptr, oldName, oldExtension);
    FiMakePathName(to, nullptr, nullptr, newName, newExtension);

    SavedDirectory saved = Remember();
    int result = -1;
    if (EnterDirectory(drive, directory) == 0)
        result = FileSystem.renameFile(from, to) == 0 ? 0 : -1;
    Restore(saved);
    return result;
}

int FiMakePath(const char* path) {
    if (!path || !*path)
        return 0;
    char work[FiMaxPath];
    if (std::strlen(path) >= sizeof work)
        return 0;
    std::strcpy(work, path);

    size_t start = 0;
    if (FiIsSeparator(work[0]) && FiIsSeparator(work[1]))
        start = 2;
    if (FiHasDrive(work + start))
        start += FiIsSeparator(work[start + 2]) ? 3 : 2;

    int result = 1;
    size_t i = start;
    while (work[i]) {
        size_t end = i;
        while (work[end] && !FiIsSeparator(work[end]))
            end++;
        if (end > i) {   // an empty component ("\\" in the middle) creates nothing
            char kept = work[end];
            work[end] = 0;
            result = FileSystem.makeDir(work) >= 0 ? 1 : 0;
            work[end] = kept;
        }
        i = work[end] ? end + 1 : end;
    }
    return result;
}

void FiDeleteFiles(const char* directory, const char* pattern) {
    if (!pattern)
        return;
    SavedDirectory saved = Remember();
    if (directory && *directory && FileSystem.changeDir(directory) != 0) {
        Restore(saved);
        return;
    }
    FileFindEntry entry;
    intptr_t handle = FileSystem.findFirst(pattern, &entry);
    if (handle) {
        do {
            if (!entry.isDirectory)
                FileSystem.removeFile(entry.name);   // a file that cannot go is skipped
        } while (FileSystem.findNext(handle, &entry));
    }
    Restore(saved);
    if (handle)
        FileSystem.findClose(handle);
}

int FiCopyFile(const char* source, const char* destination) {
    if (!source || !destination)
        return 0;
    return FileSystem.copyFile(source, destination);
}

int FiRemoveDirectory(const char* path) {
    if (!path)
        return 0;
    return FileSystem.removeDir(path) == 0 ? 1 : 0;
}

int FiRemoveDirectoryChain(const char* path) {
    if (!path)
        return 0;
    char work[FiMaxPath];
    if (std::strlen(path) >= sizeof work)
        return 0;
    std::strcpy(work, path);
    if (std::strlen(work) > FiRootLength(work))
        FiStripTrailingSlash(work);

    SavedDirectory saved = Remember();
    if (FileSystem.changeDir(work) != 0) {
        Restore(saved);
        return 0;
    }
    // For C:\A\B: from within C:\A remove B, then from within C:\ remove A.
    for (;;) {
        char* cut = nullptr;
        for (char* p = work; *p; p++)
            if (FiIsSeparator(*p))
                cut = p;
        if (!cut)
            break;
        *cut = 0;
        if (FileSystem.changeDir("..") != 0)
            break;
        FileSystem.removeDir(cut + 1);
    }
    return 1;
}

int FiFindFirst(const char* directory, const char* pattern) {
    FiFindClose();
    if (!pattern)
        return 0;
    SavedDirectory saved = Remember();
    if (directory && *directory && FileSystem.changeDir(directory) != 0) {
        Restore(saved);
        return 0;
    }
    search.handle = FileSystem.findFirst(pattern, &search.entry);
    Restore(saved);
    search.firstHeld = search.handle != 0;
    return search.handle ? 1 : 0;
}

char* FiFindNext() {
    if (!search.handle)
        return nullptr;
    if (search.firstHeld) {
        search.firstHeld = false;
        return search.entry.name;
    }
    if (FileSystem.findNext(search.handle, &search.entry))
        return search.entry.name;
    FiFindClose();
    return nullptr;
}

void FiFindClose() {
    if (search.handle)
        FileSystem.findClose(search.handle);
    search.handle = 0;
    search.firstHeld = false;
}

int FiChangeDrive(int drive) {
    if (drive < 0 || drive > 26)
        return -1;
    return FileSystem.changeDrive(drive) == 0 ? 0 : -1;
}

int FiChangeDir(const char* path) {
    if (!path)
        return -1;
    if (FiHasDrive(path)) {
        if (FileSystem.changeDrive(DriveNumber(path[0])) != 0)
            return -1;
        if (!path[2])
            return 0;
    }
    return FileSystem.changeDir(path) == 0 ? 0 : -1;
}

void FiGetCurrentDir(char* buffer, int capacity) {
    if (!buffer || capacity <= 0)
        return;
    char current[DirectoryCapacity];
    if (FileSystem.getCurrentDir(current, DirectoryCapacity) < 0)
        current[0] = 0;
    FiStripTrailingSlash(current);   // the root of C: comes back as "C:"
    std::strncpy(buffer, current, size_t(capacity - 1));
    buffer[capacity - 1] = 0;
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(search),
};

}  // namespace

const PlatformModuleReset FileSearchStateRecords = PLATFORM_MODULE(Records, "file search");
