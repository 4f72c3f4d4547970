// The resource manager: the indexes of the local and the CD resource file,
// the lookup of an id (local first) and the opening of its entry.
//
// Resource file: "JIFF" word, a word, "HEAD" word, a word, N, 8 bytes, N
// entry offsets, 8 bytes, N ids, then the entries; an entry offset counts
// from the end of the index (36 + 8 N). Entry: "RESC" word, a word, type
// (1 remote, 2 inline), L (bytes from the type on), then the remote file's
// name (L - 8 bytes) or 8 bytes and the resource's L - 16 bytes.
#include "platform/resources/resource.h"
#include "platform/app/platform_reset.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "platform/app/sysbox.h"
#include "platform/base/byte_order.h"
#include "platform/heap/heap.h"
#include "platform/ini/ini.h"

namespace {

constexpr uint32_t FileTag = 0x4A494646;    // "JIFF"
constexpr uint32_t IndexTag = 0x48454144;   // "HEAD"
constexpr uint32_t EntryTag = 0x52455343;   // "RESC"
constexpr uint32_t IndexHeader = 36;        // bytes of the index besides the two arrays
constexpr uint32_t EntryHeader = 16;        // tag, word, type, L
constexpr uint32_t RemoteNameSize = 256;
constexpr const char* FileName = "VNTRL.000";

enum { CdPathSize = 512, LocalPathSize = 256 };

struct ResourceIndex {
    uint32_t* ids;
    uint32_t* offsets;
    uint32_t count;
};

char cdPath[CdPathSize];
char localPath[LocalPathSize];
ResourceIndex cdIndex;
ResourceIndex localIndex;
char remoteName[RemoteNameSize + 1];   // room for a terminator after a full field

void FreeIndex(ResourceIndex& index) {
    HeFree(index.ids);
    HeFree(index.offsets);
    index = ResourceIndex{};
}

uint32_t Lookup(const ResourceIndex& index, uint32_t id) {
    if (!index.ids || !index.offsets)
        return 0;
    for (uint32_t i = 0; i < index.count; i++) {
        if (index.ids[i] == id) {
            uint64_t offset = uint64_t(index.offsets[i]) + 8 * uint64_t(index.count) + IndexHeader;
            // An offset past 4 GB lies beyond any file we read: the entry
            // check then refuses it.
            return offset > UINT32_MAX ? UINT32_MAX : uint32_t(offset);
        }
    }
    return 0;
}

// Reads count little-endian words into words.
void ReadWords(uint32_t* words, uint32_t count, FileHandle file) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(words);
    FiRead(bytes, count * 4, file);
    for (uint32_t i = 0; i < count; i++)
        words[i] = ReadLe32(bytes + 4 * i);
}

// Why an entry could not be opened.
enum EntryStatus {
    EntryOpen,
    EntryUnknownId,
    EntryFileMissing,
    EntryBadOffset,
    EntryBadLength,
    EntryBadName,
    EntryRemoteMissing,
    EntryBadType,
};

struct Entry {
    FileHandle file;     // set when EntryOpen
    const char* path;    // the resource file tried
    uint32_t type;
    uint32_t length;     // L
};

// Finds the entry of id and opens it: an inline entry's file is left at the
// resource's first byte, a remote entry's own file at its start. On any
// failure nothing stays open.
EntryStatus OpenEntry(uint32_t id, Entry* entry, bool cdOnly = false) {
    *entry = Entry{};
    uint32_t offset = cdOnly ? 0 : Lookup(localIndex, id);
    entry->path = localPath;
    if (!offset) {
        offset = Lookup(cdIndex, id);
        entry->path = cdPath;
    }
    if (!offset)
        return EntryUnknownId;

    FileHandle file = FiOpen(entry->path, 1);
    if (!file)
        return EntryFileMissing;
    // Each check comes before the read it protects, so a bad file never
    // reaches the retry box of a short read.
    int32_t fileLength = FiLength(file);
    if (fileLength < 0 || uint64_t(offset) + EntryHeader > uint64_t(fileLength) ||
        FiSeek(file, int32_t(offset), 0) != 0 || FiRead32(file) != EntryTag) {
        FiClose(file);
        return EntryBadOffset;
    }
    FiRead32(file);
    entry->type = FiRead32(file);
    entry->length = FiRead32(file);
    uint64_t end = uint64_t(offset) + 8 + entry->length;

    if (entry->type == 1) {
        uint32_t nameLength = entry->length - 8;
        if (entry->length < 9 || nameLength > RemoteNameSize) {
            FiClose(file);
            return EntryBadName;
        }
        if (end > uint64_t(fileLength)) {
            FiClose(file);
            return EntryBadLength;
        }
        std::memset(remoteName, 0, sizeof remoteName);
        FiRead(remoteName, nameLength, file);
        FiClose(file);
        entry->file = FiOpen(remoteName, 1);
        return entry->file ? EntryOpen : EntryRemoteMissing;
    }
    if (entry->type == 2) {
        if (entry->length < EntryHeader || end > uint64_t(fileLength)) {
            FiClose(file);
            return EntryBadLength;
        }
        FiSeek(file, 8, 1);
        entry->file = file;
        return EntryOpen;
    }
    FiClose(file);
    return EntryBadType;
}

bool IsResourceFileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; p++)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    if (name == path)
        return false;   // only the part after a backslash names the file
    for (const char* f = FileName; *f || *name; f++, name++)
        if (std::toupper(static_cast<unsigned char>(*f)) !=
            std::toupper(static_cast<unsigned char>(*name)))
            return false;
    return true;
}

// The resource file inside a folder: joined with the separator the folder's
// path uses itself (a native path's '/', a DOS path's backslash, which a
// path without one takes too), and none added after one that ends it.
int InFolder(const char* folder, char* out, size_t capacity) {
    const char* last = std::strrchr(folder, '/');
    const char* back = std::strrchr(folder, '\\');
    const char separator = last != nullptr && (back == nullptr || last > back) ? '/' : '\\';
    const size_t length = std::strlen(folder);
    const bool ends = length > 0 && (folder[length - 1] == '/' || folder[length - 1] == '\\');
    return ends ? std::snprintf(out, capacity, "%s%s", folder, FileName)
                : std::snprintf(out, capacity, "%s%c%s", folder, separator, FileName);
}

// The resource file a folder or file path names; false when it does not fit.
bool ResourceFilePath(const char* path, char* out, size_t capacity) {
    int written = IsResourceFileName(path) ? std::snprintf(out, capacity, "%s", path)
                                           : InFolder(path, out, capacity);
    return written >= 0 && size_t(written) < capacity;
}

// What reading a resource file's index found.
enum IndexStatus {
    IndexLoaded,
    IndexMissing,    // no file of that name
    IndexFolder,     // the name is a folder's
    IndexNotAFile,   // something of that name that does not open as a file
    IndexForeign,    // without the file and index tags
    IndexDamaged,    // no resources, or an index that does not fit the file
    IndexEntryDamaged,   // an entry that is not whole within the file
};

// True when the entry at `start` lies whole within a file of `length`
// bytes: its tag, a known type and a length L that fits (a remote entry's
// name field holds 1 to 256 bytes, an inline entry at least its header).
bool EntryIsWhole(FileHandle file, uint64_t start, uint64_t length) {
    if (start + EntryHeader > length || FiSeek(file, int32_t(start), 0) != 0)
        return false;
    uint8_t header[EntryHeader];
    FiRead(header, EntryHeader, file);
    const uint32_t type = ReadLe32(header + 8);
    const uint64_t l = ReadLe32(header + 12);
    if (ReadLe32(header) != EntryTag || start + 8 + l > length)
        return false;
    if (type == 1)
        return l >= 9 && l - 8 <= RemoteNameSize;
    return type == 2 && l >= EntryHeader;
}

// True when something of that name exists, whatever it is.
bool PathExists(const char* path) {
    HostFindData found;
    intptr_t search = HostFindFirst(path, &found);
    if (!search)
        return false;
    const char* name = path;
    for (const char* p = path; *p; p++)
        if (*p == '\\' || *p == '/' || (p == path + 1 && *p == ':'))
            name = p + 1;
    bool exists = false;
    do {
        exists = strcasecmp(found.name, name) == 0;   // a wildcard in the name matches only itself
    } while (!exists && HostFindNext(search, &found));
    HostFindClose(search);
    return exists;
}

// Reads the index of one resource file into `index` (which it owns on
// success). The index must list at least one resource, both arrays must lie
// within the file and so must every entry they point to: a file cut short
// anywhere is refused here, before anything reads from it. A wild count is
// refused before anything is allocated. `badId` gets the id of the first
// entry that is not whole.
IndexStatus LoadIndex(const char* path, ResourceIndex* index, uint32_t* badId = nullptr) {
    FileHandle file = FiOpen(path, 1);
    if (!file) {
        if (HostIsDirectory(path))
            return IndexFolder;
        return PathExists(path) ? IndexNotAFile : IndexMissing;
    }
    int32_t length = FiLength(file);
    if (length < 4 || FiRead32(file) != FileTag) {
        FiClose(file);
        return IndexForeign;
    }
    // The file tag is there: whatever else is wrong is damage.
    if (length < int32_t(IndexHeader)) {
        FiClose(file);
        return IndexDamaged;
    }
    FiRead32(file);
    if (FiRead32(file) != IndexTag) {
        FiClose(file);
        return IndexForeign;
    }
    FiRead32(file);
    uint32_t n = FiRead32(file);
    uint64_t dataStart = IndexHeader + 8 * uint64_t(n);
    if (n == 0 || dataStart > uint64_t(length)) {
        FiClose(file);
        return IndexDamaged;
    }
    uint32_t* newOffsets = static_cast<uint32_t*>(HeMalloc(4 * n));
    uint32_t* newIds = static_cast<uint32_t*>(HeMalloc(4 * n));
    if (!newOffsets || !newIds) {
        FiClose(file);
        HeFree(newOffsets);
        HeFree(newIds);
        FatalError("HILEVEL ERROR RcInitialize", "Unable to allocate index.\n", 1);
        return IndexDamaged;
    }
    FiSeek(file, 8, 1);
    ReadWords(newOffsets, n, file);
    FiSeek(file, 8, 1);
    ReadWords(newIds, n, file);
    for (uint32_t i = 0; i < n; i++) {
        if (!EntryIsWhole(file, dataStart + newOffsets[i], uint64_t(length))) {
            FiClose(file);
            if (badId)
                *badId = newIds[i];
            HeFree(newOffsets);
            HeFree(newIds);
            return IndexEntryDamaged;
        }
    }
    FiClose(file);
    *index = ResourceIndex{newIds, newOffsets, n};
    return IndexLoaded;
}

// The box that ends the program for a damaged resource file, naming it.
void RefuseDamage(IndexStatus status, const char* path, uint32_t badId) {
    if (status == IndexEntryDamaged)
        FatalError("HILEVEL ERROR RcInitialize",
                   "The resource file %s is damaged: the entry of resource ID %u is cut short or broken.\n", 1,
                   path, unsigned(badId));
    else
        FatalError("HILEVEL ERROR RcInitialize", "The index of the resource file %s is damaged.\n", 1, path);
}

}  // namespace

int RcInitialize() {
    cdPath[0] = 0;
    localPath[0] = 0;
    cdIndex = ResourceIndex{};
    localIndex = ResourceIndex{};
    remoteName[0] = 0;

    if (!IniGetString(cdPath, CdPathSize, "CD Path") ||
        !IniGetString(localPath, LocalPathSize, "Resource file")) {
        FatalError("HILEVEL ERROR RcInitialize",
                   "Cannot locate the resource file path in the INI file", 1);
        return -1;
    }
    // Only a file that is not there asks for the CD; a file that is there
    // but cannot serve is named with what is wrong with it.
    uint32_t badId = 0;
    const IndexStatus cd = LoadIndex(cdPath, &cdIndex, &badId);
    switch (cd) {
        case IndexLoaded:
            break;
        case IndexMissing:
            FatalError("Where oh where is the Vantrel CD",
                       "Please insert the Vantrel CD in your CD Drive and try again.\n", 1);
            return -1;
        case IndexFolder: {
            char example[CdPathSize + 16];
            InFolder(cdPath, example, sizeof example);
            FatalError("HILEVEL ERROR RcInitialize",
                       "The CD Path %s is a folder. It must name the resource file itself, for example %s.\n", 1,
                       cdPath, example);
            return -1;
        }
        case IndexNotAFile:
            FatalError("HILEVEL ERROR RcInitialize",
                       "The CD Path %s is not a file that can be read. It must name the resource file %s "
                       "itself.\n",
                       1, cdPath, FileName);
            return -1;
        case IndexForeign:
            FatalError("HILEVEL ERROR RcInitialize", "The file %s is not a resource file.\n", 1, cdPath);
            return -1;
        case IndexDamaged:
        case IndexEntryDamaged:
            RefuseDamage(cd, cdPath, badId);
            return -1;
    }
    // The local file is optional: one that is not there or is no resource
    // file leaves everything to the CD; a damaged one is refused like the
    // CD's, since it would be searched first.
    const IndexStatus local = LoadIndex(localPath, &localIndex, &badId);
    if (local == IndexDamaged || local == IndexEntryDamaged) {
        FreeIndex(cdIndex);
        RefuseDamage(local, localPath, badId);
        return -1;
    }
    if (local != IndexLoaded)
        localIndex = ResourceIndex{};
    return 0;
}

int RcShutdown() {
    FreeIndex(cdIndex);
    FreeIndex(localIndex);
    return 0;
}

int RcLoadIndex(const char* path, uint32_t** ids, uint32_t** offsets, uint32_t* count) {
    if (!path || !ids || !offsets || !count)
        return 0;
    ResourceIndex index;
    if (LoadIndex(path, &index) != IndexLoaded)
        return 0;
    *ids = index.ids;
    *offsets = index.offsets;
    *count = index.count;
    return 1;
}

uint32_t RcLookupLocal(uint32_t id) { return Lookup(localIndex, id); }
uint32_t RcLookupCd(uint32_t id) { return Lookup(cdIndex, id); }

FileHandle RcOpenResource(uint32_t id) {
    Entry entry;
    switch (OpenEntry(id, &entry)) {
        case EntryOpen:
            return entry.file;
        case EntryUnknownId:
            if (localIndex.ids)
                FatalError("HILEVEL ERROR RcLoadResource", "Unable to locate resource ID %d in %s or %s", 1,
                           int(id), localPath, cdPath);
            else
                FatalError("HILEVEL ERROR RcLoadResource", "Unable to locate resource ID %d in %s", 1, int(id),
                           cdPath);
            break;
        case EntryFileMissing:
            FatalError("HILEVEL ERROR RcLoadResource", "Unable to open resource file %s", 1,
                       entry.path);
            break;
        case EntryBadOffset:
            FatalError("HILEVEL ERROR RcLoadResource", "ID %d has invalid offset in resource file %s.",
                       1, int(id), entry.path);
            break;
        case EntryBadLength:
            FatalError("HILEVEL ERROR RcOpenResource",
                       "ID %d has an entry length (%u) that does not fit resource file %s.\n", 1,
                       int(id), entry.length, entry.path);
            break;
        case EntryBadName:
            FatalError("HILEVEL ERROR RcOpenResource",
                       "ID %d names a remote file in %lld bytes; 1 to 256 are allowed.\n", 1,
                       int(id), (long long)entry.length - 8);
            break;
        case EntryRemoteMissing:
            FatalError("HILEVEL ERROR RcOpenResource", "Unable to open remote file %s\n", 1,
                       remoteName);
            break;
        case EntryBadType:
            FatalError("HILEVEL ERROR RcOpenResource", "Resource type %d is invalid.\n", 1,
                       int(entry.type));
            break;
    }
    return nullptr;
}

void RcCloseResource(FileHandle handle) { FiClose(handle); }

namespace {

uint32_t EntrySize(uint32_t id, bool cdOnly) {
    Entry entry;
    EntryStatus status = OpenEntry(id, &entry, cdOnly);
    if (status == EntryBadType)
        return entry.length;
    if (status != EntryOpen)
        return 0;
    uint32_t size = entry.type == 1 ? uint32_t(FiLength(entry.file)) : entry.length - EntryHeader;
    FiClose(entry.file);
    return size;
}

}  // namespace

uint32_t RcGetResourceSize(uint32_t id) { return EntrySize(id, false); }

uint32_t RcGetCdResourceSize(uint32_t id) { return EntrySize(id, true); }

void* RcLoadResource(uint32_t id) {
    FileHandle file = RcOpenResource(id);
    uint32_t size = RcGetResourceSize(id);
    void* block = HeMalloc(size);
    if (!block) {
        FiClose(file);
        FatalError("HILEVEL ERROR RcLoadResource", "Unable to allocate heap space for resource ID %d",
                   1, int(id));
        return nullptr;
    }
    FiRead(block, size, file);
    FiClose(file);
    return block;
}

int RcSetLocalResourceFile(const char* path) {
    FreeIndex(localIndex);
    if (!path)
        return 1;
    char file[LocalPathSize];
    if (!ResourceFilePath(path, file, sizeof file)) {
        localPath[0] = 0;
        return 0;
    }
    std::strcpy(localPath, file);
    return RcLoadIndex(localPath, &localIndex.ids, &localIndex.offsets, &localIndex.count);
}

void RcSetCdPath(const char* path) {
    if (!path)
        return;
    char file[CdPathSize];
    if (!ResourceFilePath(path, file, sizeof file))
        return;
    std::strcpy(cdPath, file);
    FreeIndex(cdIndex);
    RcLoadIndex(cdPath, &cdIndex.ids, &cdIndex.offsets, &cdIndex.count);
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(cdPath),
    PLATFORM_RECORD(localPath),
    PLATFORM_RECORD(cdIndex),
    PLATFORM_RECORD(localIndex),
    PLATFORM_RECORD(remoteName),
};

}  // namespace

const PlatformModuleReset ResourceStateRecords = PLATFORM_MODULE(Records, "resources");
