// The DOS game's files through DOS (int 21h): open, create, read, write,
// seek and close under a stdio stream, commit, delete, rename, directories,
// the current drive and directory, and find first / next. A disk's device error
// meets the game's critical-error handler inside these calls, which then
// fail (error 53h) as the handler answered.
//
// Paths, find records and data pass through one transfer area of the
// program's, given its linear address once (a DOS extender's transfer
// buffer), so no call leaves an address behind.
#include <sys/types.h>

#include <cctype>
#include <cstdint>
#include <cstring>

#include "dos/dos_resets.h"
#include "dospc/pc.h"
#include "platform/files/file_system.h"

namespace {

enum : uint32_t { PathBytes = 260, ChunkBytes = 0x8000, RecordBytes = 64, Searches = 8 };

// The find record's fields (DOS's layout in the transfer area).
enum : uint32_t { RecordAttribute = 0x15, RecordSize = 0x1A, RecordName = 0x1E };
enum : uint8_t { AttributeDirectory = 0x10 };

struct TransferArea {
    char path[PathBytes];
    char other[PathBytes];
    uint8_t records[Searches][RecordBytes];
    uint8_t data[ChunkBytes];
};
TransferArea Area;
bool SearchTaken[Searches];

// The open streams and their DOS handles: a commit names the handle.
enum { StreamSlots = 32 };
struct OpenStream {
    FILE* stream;
    int handle;
};
OpenStream Streams[StreamSlots];

// The linear address of a place in the transfer area (its alias is the same
// one on every call, and made again after the machine was reset).
uint32_t Linear(const void* at) {
    const uint32_t area = PcDataAddress(&Area, sizeof Area);
    if (area == PcNoAddress) return PcNoAddress;
    return area + uint32_t(static_cast<const uint8_t*>(at) - reinterpret_cast<const uint8_t*>(&Area));
}

bool Call(PcRegs* r) {
    PcInt(0x21, r);
    return !(r->flags & PcCarry);
}

// A path into the transfer area; false when it does not fit.
bool Put(char* slot, const char* path) {
    if (!path || std::strlen(path) >= PathBytes) return false;
    std::strcpy(slot, path);
    return true;
}

int PathCall(uint32_t eax, const char* path) {
    if (!Put(Area.path, path)) return -1;
    PcRegs r = {};
    r.eax = eax;
    r.edx = Linear(Area.path);
    return Call(&r) ? 0 : -1;
}

int OpenHandle(const char* path, bool create, int access) {
    if (!Put(Area.path, path)) return -1;
    PcRegs r = {};
    r.eax = create ? 0x3C00 : 0x3D00u | uint32_t(access);
    r.edx = Linear(Area.path);
    return Call(&r) ? int(r.eax & 0xFFFF) : -1;
}

int CloseHandle(int handle) {
    PcRegs r = {};
    r.eax = 0x3E00;
    r.ebx = uint32_t(handle);
    return Call(&r) ? 0 : -1;
}

// Reads or writes through the transfer area a chunk at a time: the bytes
// moved, or -1 when DOS failed before any moved.
ssize_t Transfer(int handle, bool write, uint8_t* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const uint32_t n = uint32_t(size - done < size_t(ChunkBytes) ? size - done : size_t(ChunkBytes));
        if (write) std::memcpy(Area.data, bytes + done, n);
        PcRegs r = {};
        r.eax = write ? 0x4000 : 0x3F00;
        r.ebx = uint32_t(handle);
        r.ecx = n;
        r.edx = Linear(Area.data);
        if (!Call(&r)) return done ? ssize_t(done) : -1;
        const uint32_t moved = r.eax & 0xFFFF;
        if (moved > n) return -1;   // more than asked: the answer is not to be trusted
        if (!write) std::memcpy(bytes + done, Area.data, moved);
        done += moved;
        if (moved < n) break;   // the end of the file, or a full disk
    }
    return ssize_t(done);
}

// The stream's calls (the cookie is the DOS handle).
ssize_t StreamRead(void* cookie, char* buffer, size_t size) {
    return Transfer(int(intptr_t(cookie)), false, reinterpret_cast<uint8_t*>(buffer), size);
}

ssize_t StreamWrite(void* cookie, const char* buffer, size_t size) {
    const ssize_t n = Transfer(int(intptr_t(cookie)), true, reinterpret_cast<uint8_t*>(const_cast<char*>(buffer)), size);
    return n < 0 ? 0 : n;   // stdio takes a short write as the error it is
}

int StreamSeek(void* cookie, off64_t* offset, int whence) {
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    if (*offset < INT32_MIN || *offset > INT32_MAX) return -1;
    const uint32_t distance = uint32_t(int32_t(*offset));
    PcRegs r = {};
    r.eax = 0x4200u | uint32_t(whence == SEEK_SET ? 0 : whence == SEEK_CUR ? 1 : 2);
    r.ebx = uint32_t(intptr_t(cookie));
    r.ecx = distance >> 16;
    r.edx = distance & 0xFFFF;
    if (!Call(&r)) return -1;
    *offset = off64_t((r.edx & 0xFFFF) << 16 | (r.eax & 0xFFFF));
    return 0;
}

int StreamClose(void* cookie) {
    const int handle = int(intptr_t(cookie));
    for (OpenStream& s : Streams)
        if (s.stream && s.handle == handle) s = OpenStream{};
    return CloseHandle(handle);
}

FILE* Open(const char* path, const char* mode) {
    if (!mode) return nullptr;
    const bool create = std::strcmp(mode, "wb") == 0;
    const bool update = std::strcmp(mode, "rb+") == 0;
    if (!create && !update && std::strcmp(mode, "rb") != 0) return nullptr;
    const int handle = OpenHandle(path, create, update ? 2 : 0);
    if (handle < 0) return nullptr;
    const cookie_io_functions_t calls = {StreamRead, StreamWrite, StreamSeek, StreamClose};
    FILE* stream = fopencookie(reinterpret_cast<void*>(intptr_t(handle)), create ? "wb" : update ? "rb+" : "rb", calls);
    if (!stream) {
        CloseHandle(handle);
        return nullptr;
    }
    for (OpenStream& s : Streams) {
        if (s.stream) continue;
        s = {stream, handle};
        break;
    }
    return stream;
}

// The stream's bytes through DOS, then DOS's commit of its handle (68h),
// which writes them and the file's entry to the disk.
int CommitFile(FILE* stream) {
    if (!stream || std::fflush(stream) != 0) return -1;
    for (const OpenStream& s : Streams) {
        if (s.stream != stream) continue;
        PcRegs r = {};
        r.eax = 0x6800;
        r.ebx = uint32_t(s.handle);
        return Call(&r) ? 0 : -1;
    }
    return -1;   // not a stream of ours: nothing can say it is on the disk
}

// DOS's disk reset (0Dh) writes every changed entry of the disks; the PC
// sets the carry when that failed.
int CommitFolder(const char*) {
    PcRegs r = {};
    r.eax = 0x0D00;
    return Call(&r) ? 0 : -1;
}

int CurrentDrive() {
    PcRegs r = {};
    r.eax = 0x1900;
    PcInt(0x21, &r);
    return int(r.eax & 0xFF) + 1;
}

int ChangeDrive(int drive) {
    if (drive < 1 || drive > 26) return -1;
    PcRegs r = {};
    r.eax = 0x0E00;
    r.edx = uint32_t(drive - 1);
    PcInt(0x21, &r);
    return CurrentDrive() == drive ? 0 : -1;
}

int ChangeDir(const char* path) {
    if (!path) return -1;
    if (path[0] && path[1] == ':') {
        if (ChangeDrive(std::toupper(uint8_t(path[0])) - 'A' + 1) != 0) return -1;
        if (!path[2]) return 0;
    }
    return PathCall(0x3B00, path);
}

int GetCurrentDir(char* out, int capacity) {
    if (!out || capacity < 4) return -1;
    const int drive = CurrentDrive();
    std::memset(Area.path, 0, 65);
    PcRegs r = {};
    r.eax = 0x4700;
    r.esi = Linear(Area.path);
    if (!Call(&r)) return -1;
    Area.path[64] = 0;
    const int length = std::snprintf(out, size_t(capacity), "%c:\\%s", char('A' + drive - 1), Area.path);
    return length < capacity ? length : -1;
}

int RemoveFile(const char* path) { return PathCall(0x4100, path); }
int RemoveDir(const char* path) { return PathCall(0x3A00, path); }

int RenameFile(const char* from, const char* to) {
    if (!Put(Area.path, from) || !Put(Area.other, to)) return -1;
    PcRegs r = {};
    r.eax = 0x5600;
    r.edx = Linear(Area.path);
    r.edi = Linear(Area.other);
    return Call(&r) ? 0 : -1;
}

int MakeDir(const char* path) {
    if (PathCall(0x3900, path) == 0) return 0;
    if (!Put(Area.path, path)) return -1;
    PcRegs r = {};
    r.eax = 0x4300;   // its attributes: a directory already there
    r.edx = Linear(Area.path);
    return Call(&r) && (r.ecx & AttributeDirectory) ? 1 : -1;
}

int CopyFile(const char* from, const char* to) {
    FILE* in = Open(from, "rb");
    if (!in) return 0;
    FILE* out = Open(to, "wb");
    if (!out) {
        std::fclose(in);
        return 0;
    }
    static char buffer[4096];
    bool ok = true;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        if (std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    ok = ok && !std::ferror(in);
    std::fclose(in);
    return std::fclose(out) == 0 && ok ? 1 : 0;
}

// The entry in a search's record; "." and ".." are passed over.
bool Entry(int search, FileFindEntry* out) {
    const uint8_t* record = Area.records[search];
    char name[14] = {};
    std::memcpy(name, record + RecordName, 13);
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    std::strcpy(out->name, name);
    out->isDirectory = (record[RecordAttribute] & AttributeDirectory) != 0;
    out->size = uint32_t(record[RecordSize]) | uint32_t(record[RecordSize + 1]) << 8 |
                uint32_t(record[RecordSize + 2]) << 16 | uint32_t(record[RecordSize + 3]) << 24;
    return true;
}

// DOS's next entry of a search into its record; false at the end.
bool Step(int search, bool first, const char* pattern) {
    PcRegs dta = {};
    dta.eax = 0x1A00;
    dta.edx = Linear(Area.records[search]);
    PcInt(0x21, &dta);
    PcRegs r = {};
    if (first) {
        if (!Put(Area.path, pattern)) return false;
        r.eax = 0x4E00;
        r.ecx = AttributeDirectory;
        r.edx = Linear(Area.path);
    } else {
        r.eax = 0x4F00;
    }
    return Call(&r);
}

int FindNext(intptr_t handle, FileFindEntry* out) {
    const intptr_t search = handle - 1;
    if (search < 0 || search >= Searches || !SearchTaken[search]) return 0;
    while (Step(int(search), false, nullptr))
        if (Entry(int(search), out)) return 1;
    return 0;
}

void FindClose(intptr_t handle) {
    if (handle >= 1 && handle <= Searches) SearchTaken[handle - 1] = false;
}

intptr_t FindFirst(const char* pattern, FileFindEntry* out) {
    int search = 0;
    while (search < int(Searches) && SearchTaken[search]) search++;
    if (search == int(Searches) || !Step(search, true, pattern)) return 0;
    SearchTaken[search] = true;
    if (Entry(search, out) || FindNext(search + 1, out)) return search + 1;
    SearchTaken[search] = false;
    return 0;
}

}  // namespace

const FileSystemCalls FileSystem = {
    Open,    ChangeDrive, ChangeDir, GetCurrentDir, RemoveFile, RenameFile,
    MakeDir, RemoveDir,   CopyFile,  FindFirst,     FindNext,   FindClose,
    CommitFile, CommitFolder,
};

// The module's records on the edge's reset list: a restarted platform has no
// search open, an empty transfer area and no stream noted.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(Area),
    PLATFORM_RECORD(SearchTaken),
    PLATFORM_RECORD(Streams),
};

}  // namespace

const PlatformModuleReset DosFileSystemStateRecords = PLATFORM_MODULE(Records, "file system");
