// The setup's own files of a first installation, written so that an attempt
// that does not complete leaves no setup in the folder without its INI file:
// the files it wrote go again, and the player's files of those names, moved
// aside before the copy wrote over them, come back.
#include <cstring>

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "setup/installer.h"

namespace {

enum { NamePathSize = SetupPathSize + 16 };

// A file (not a folder) of that path is there.
bool FileThere(const char* path) {
    FileFindEntry entry = {};
    const intptr_t search = FileSystem.findFirst(path, &entry);
    if (!search) return false;
    FileSystem.findClose(search);
    return !entry.isDirectory;
}

// The pair's destination and aside paths in the install folder.
bool PairPaths(int index, char* path, char* aside) {
    const InstallPair& pair = Installer.pairs[index];
    return pair.aside && SetupJoin(path, NamePathSize, Setup.installPath, pair.destination) &&
           SetupJoin(aside, NamePathSize, Setup.installPath, pair.aside);
}

}  // namespace

int InstallFirstFileClear(int index) {
    if (index < 0 || index >= InstallMaxPairs) return 0;
    char path[NamePathSize], aside[NamePathSize];
    if (!PairPaths(index, path, aside)) return 0;
    if (FileThere(path)) {
        if (FiRenameFile(path, aside) != 0) return 0;
        Installer.firstMovedAside[index] = 1;
    }
    Installer.firstWritten[index] = 1;
    return 1;
}

void InstallFirstFilesUnmake() {
    // An end in the middle of a file leaves it open: it goes all the same.
    if (Installer.destination) FiClose(Installer.destination);
    Installer.destination = nullptr;
    for (int i = 0; i < InstallMaxPairs; i++) {
        char path[NamePathSize], aside[NamePathSize];
        if (!Installer.firstWritten[i] || !PairPaths(i, path, aside)) continue;
        FiDeleteFile(path);
        if (Installer.firstMovedAside[i]) FiRenameFile(aside, path);
    }
}

void InstallFirstFilesKeep() {
    for (int i = 0; i < InstallMaxPairs; i++) {
        char path[NamePathSize], aside[NamePathSize];
        if (Installer.firstMovedAside[i] && PairPaths(i, path, aside)) FiDeleteFile(aside);
    }
}

int InstallFirstFileWritten(const char* name) {
    for (int i = 0; i < InstallMaxPairs; i++)
        if (Installer.firstWritten[i] && Installer.pairs[i].aside &&
            std::strcmp(Installer.pairs[i].destination, name) == 0)
            return 1;
    return 0;
}
