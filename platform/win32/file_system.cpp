// The desktop's files: the host's own calls.
#include <cstring>

#include "host/host.h"
#include "platform/files/file_system.h"

namespace {

// The last byte is forced to 0, so a name that fills the field still ends.
void Entry(const HostFindData& from, FileFindEntry* out) {
    std::memcpy(out->name, from.name, sizeof out->name);
    out->name[sizeof out->name - 1] = 0;
    out->isDirectory = from.isDirectory;
    out->size = from.size;
}

// Returns the host's search handle, or 0 when none started; out is filled only when a handle came
// back.
intptr_t FindFirst(const char* pattern, FileFindEntry* out) {
    HostFindData data;
    const intptr_t search = HostFindFirst(pattern, &data);
    if (search) Entry(data, out);
    return search;
}

int FindNext(intptr_t search, FileFindEntry* out) {
    HostFindData data;
    if (!HostFindNext(search, &data)) return 0;
    Entry(data, out);
    return 1;
}

}  // namespace

// Listed in FileSystemCalls' member order; only the two find calls are wrapped, to convert
// entries.
const FileSystemCalls FileSystem = {
    HostFileOpen,   HostChangeDrive, HostChangeDir, HostGetCurrentDir, HostRemoveFile, HostRenameFile,
    HostMakeDir,    HostRemoveDir,   HostCopyFile,  FindFirst,         FindNext,       HostFindClose,
    HostCommitFile, HostCommitFolder,
};
