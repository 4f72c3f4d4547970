/*
 * Finds a container file through a path list and checks its header: the magic and a build-stamp
 * window that the client stamp must fall inside. It then copies the directory into memory from the
 * caller's allocator, with entry offsets turned into absolute file positions. Per-entry state is
 * two little-endian words: a closed flag, then a read position. All of this lives in the one
 * shared `C`, so a new open closes the old one first, and `Fail` tears everything down on both
 * failure and close. With no container open, the same entry calls fall back to up to eight plain
 * files in slots of their own.
 */
#include "dos/sound/container.h"

#include <cctype>
#include <cstring>

#include "dos/dos_resets.h"
#include "platform/base/byte_order.h"

const char QvClientStamp[] = "15:12:21 Nov 06 1995";

namespace {

// Plain handles start at 0x10000, and entry handles are index + 1 up to QvMaxEntries (4096). The
// two ranges can never meet, so `PlainFile` and `OpenEntry` can each test any handle.
enum { PlainFileSlots = 8, PlainHandleBase = 0x10000 };

struct ContainerState {
    int open;                 // entry operations read the container
    FileHandle file;
    uint32_t fileLength;
    uint32_t headerPosition;
    uint32_t count;
    // The linear addresses are what the release callback takes back; the host pointers are where
    // this code reads and writes the same blocks.
    uint32_t directory;       // linear addresses of the tables, and their host memory
    uint32_t openState;
    uint8_t* directoryHost;
    uint8_t* openStateHost;
    QvLoaderAlloc allocate;
    QvLoaderFree release;
    FileHandle plain[PlainFileSlots];   // entry operations on plain files
};
ContainerState C;

// Little-endian store, e.g. 0x12345678 becomes 78 56 34 12.
void PutLe32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; i++) bytes[i] = uint8_t(value >> (8 * i));
}

int Lower(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// 8 (or 3) characters compared as the directory holds them: letters in any
// case, ending at the first NUL.
bool SameName(const uint8_t* field, const char* name, int length) {
    for (int i = 0; i < length; i++) {
        const int a = Lower(field[i]), b = Lower(static_cast<uint8_t>(name[i]));
        if (a != b) return false;
        if (a == 0) return true;
    }
    return true;
}

uint8_t* Entry(uint32_t index) { return C.directoryHost + index * QvEntryBytes; }
uint8_t* State(uint32_t index) { return C.openStateHost + index * QvOpenStateBytes; }

// The position must fit FiSeek's signed 32-bit offset. A short read counts as failure.
bool ReadAt(FileHandle file, uint32_t position, void* buffer, uint32_t size) {
    if (position > 0x7FFFFFFFu) return false;
    return FiSeek(file, static_cast<int32_t>(position), 0) == 0 && QvReadFile(file, buffer, size) == size;
}

// Calls release only for a nonzero address, then zeroes both words, so calling this twice is
// harmless.
void Release(uint32_t* linear, uint8_t** host) {
    if (*linear && C.release) C.release(*linear);
    *linear = 0;
    *host = nullptr;
}

// Undoes everything an open may have set up and passes `result` through, so callers can `return
// Fail(code)`. The plain-file slots and the stored allocator are left alone.
int32_t Fail(int32_t result) {
    Release(&C.directory, &C.directoryHost);
    Release(&C.openState, &C.openStateHost);
    if (C.file) FiClose(C.file);
    C.file = nullptr;
    C.open = 0;
    C.count = 0;
    return result;
}

// An unknown month counts as 0, the same as "Jan".
int Month(const char* text) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; m++)
        if (std::strncmp(text, names[m], 3) == 0) return m;
    return 0;
}

// Stops at the first non-digit and keeps the digits so far: "06" gives 6, " 6" gives 0.
int Number(const char* text, int digits) {
    int value = 0;
    for (int i = 0; i < digits; i++) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return value;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

// Clamps the request to what remains. With length 100, position 90 and size 32, it reads 10. A
// negative position, or one past the end, reads nothing.
uint32_t QvReadFile(FileHandle file, void* buffer, uint32_t size) {
    const int32_t at = FiTell(file), length = FiLength(file);
    if (at < 0 || length < at) return 0;
    const uint32_t left = uint32_t(length - at);
    return FiRead(buffer, size < left ? size : left, file);
}

// Months count as 31 days and years as 372 (12 x 31), so later stamps give larger values even
// though the calendar is not exact. For example, "00:00:01 Feb 01 1994" gives days = 1 x 31 + 1 =
// 32, and the value is 32 x 86400 + 1. A NUL anywhere in the first 20 characters makes the stamp
// 0.
uint64_t QvStampValue(const char* t) {
    for (int i = 0; i < QvStampChars; i++)
        if (t[i] == 0) return 0;
    if (t[2] != ':' || t[5] != ':' || t[8] != ' ' || t[12] != ' ' || t[15] != ' ') return 0;
    const int64_t days = int64_t(Month(t + 9)) * 31 + Number(t + 13, 2) + (int64_t(Number(t + 16, 4)) - 1994) * 372;
    const int64_t seconds = int64_t(Number(t, 2)) * 3600 + Number(t + 3, 2) * 60 + Number(t + 6, 2);
    return static_cast<uint64_t>(days * 86400 + seconds);
}

char* SplitPathList(char* text) {
    char* semicolon = text ? std::strchr(text, ';') : nullptr;
    if (!semicolon) return nullptr;
    *semicolon = 0;
    return semicolon + 1;
}

FileHandle QvPathSearch(const char* pathList, const char* name) {
    if (!pathList || !*pathList) return FiOpen(name, 1);
    // Works on a copy of at most 256 characters, because splitting writes NULs and must not touch
    // the caller's string.
    char list[QvPathListChars + 1];
    std::strncpy(list, pathList, QvPathListChars);
    list[QvPathListChars] = 0;
    char* entry = std::strchr(list, '=');
    entry = entry ? entry + 1 : list;
    while (entry) {
        char* rest = SplitPathList(entry);
        char path[QvPathListChars * 2 + 16];
        const size_t length = std::strlen(entry);
        const bool separated = length > 0 && (entry[length - 1] == '\\' || entry[length - 1] == '/');
        // Room for the entry, a separator, the name and a NUL. Entries too long for `path` are
        // skipped rather than cut.
        if (length + std::strlen(name) + 2 < sizeof path) {
            std::strcpy(path, entry);
            if (!separated) std::strcat(path, "\\");
            std::strcat(path, name);
            if (FileHandle file = FiOpen(path, 1)) return file;
        }
        entry = rest;
    }
    return nullptr;
}

int32_t QvOpenContainer(const char* clientStamp, const char* pathList, const char* name, QvLoaderAlloc allocate,
                        QvLoaderFree release) {
    // Any container already open is released first, through the callback it was opened with.
    QvCloseContainer();
    C.allocate = allocate;
    C.release = release;
    C.file = QvPathSearch(pathList, name);
    if (!C.file) return Fail(QvLoadNoContainer);
    const int32_t length = FiLength(C.file);
    C.fileLength = length > 0 ? static_cast<uint32_t>(length) : 0;

    // The header: its own block while it is read, as the tables below.
    uint8_t* headerHost = nullptr;
    // The header gets its own block only while it is read. It is copied into `h` and released at
    // once, so the checks below use local memory.
    const uint32_t header = allocate ? allocate(QvHeaderBytes, &headerHost) : 0;
    if (!header || !headerHost) return Fail(QvLoadNoMemory);
    uint8_t word[2];
    // The 16-bit word at file offset 18 counts 16-byte paragraphs, and the header sits there: a
    // word of 0x0040 puts it at 1024.
    const bool read = ReadAt(C.file, 18, word, 2) &&
                      ReadAt(C.file, uint32_t(ReadLe16(word)) * 16, headerHost, QvHeaderBytes);
    C.headerPosition = uint32_t(ReadLe16(word)) * 16;
    uint8_t h[QvHeaderBytes];
    if (read) std::memcpy(h, headerHost, QvHeaderBytes);
    release(header);
    if (!read || std::memcmp(h, "UAVR", 4) != 0) return Fail(QvLoadBadContainer);

    // The two 20-character stamps sit at 16 and 36 of the header; the extra zeroed byte terminates
    // each. The client must lie between oldest and newest, both ends included.
    char newest[QvStampChars + 1] = {}, oldest[QvStampChars + 1] = {};
    std::memcpy(newest, h + 16, QvStampChars);
    std::memcpy(oldest, h + 36, QvStampChars);
    const uint64_t client = QvStampValue(clientStamp);
    if (client > QvStampValue(newest)) return Fail(QvLoadClientTooNew);
    if (client < QvStampValue(oldest)) return Fail(QvLoadClientTooOld);

    // The directory: every entry inside the file.
    const uint32_t directoryOffset = ReadLe32(h + 8);
    const uint32_t count = ReadLe32(h + 12);
    const uint64_t directoryAt = uint64_t(C.headerPosition) + directoryOffset;
    // Checked in 64 bits so a huge offset or count cannot wrap past the file length. The largest
    // directory is 4096 x 20 = 81920 bytes.
    if (count > QvMaxEntries || directoryAt + uint64_t(count) * QvEntryBytes > C.fileLength)
        return Fail(QvLoadBadContainer);
    if (count > 0) {
        C.directory = allocate(count * QvEntryBytes, &C.directoryHost);
        if (!C.directory || !C.directoryHost) return Fail(QvLoadNoMemory);
        if (!ReadAt(C.file, static_cast<uint32_t>(directoryAt), C.directoryHost, count * QvEntryBytes))
            return Fail(QvLoadBadContainer);
        // The offset at +12 is relative to the header. It is rewritten as an absolute file
        // position so reads can seek straight to it, and it must fit the file together with the
        // size at +16.
        for (uint32_t i = 0; i < count; i++) {
            uint8_t* e = Entry(i);
            const uint64_t at = uint64_t(ReadLe32(e + 12)) + C.headerPosition;
            if (at + ReadLe32(e + 16) > C.fileLength) return Fail(QvLoadBadContainer);
            PutLe32(e + 12, static_cast<uint32_t>(at));
        }
        C.openState = allocate(count * QvOpenStateBytes, &C.openStateHost);
        if (!C.openState || !C.openStateHost) return Fail(QvLoadNoMemory);
        // Every entry starts closed (word 0 = 1) at position 0.
        for (uint32_t i = 0; i < count; i++) {
            PutLe32(State(i), 1);   // closed
            PutLe32(State(i) + 4, 0);
        }
    }
    // Set only after every step succeeded, so a failure above leaves `open` and `count` at 0.
    C.count = count;
    C.open = 1;
    return QvLoadOk;
}

void QvCloseContainer() {
    Fail(0);
    C.headerPosition = 0;
    C.fileLength = 0;
}

int QvContainerIsOpen() { return C.open; }
uint32_t QvContainerEntryCount() { return C.count; }

// Drive and directory are dropped and only the last 8 characters of the base are kept. For
// example, "C:\DRV\LONGNAMEDRV.DRV" keeps "GNAMEDRV" with extension "DRV". With no dot, the
// extension is empty and matches only a field starting with NUL. The first match in directory
// order wins.
int32_t QvFindEntry(const char* name) {
    if (!name || !C.open) return -1;
    const char* start = name;
    for (const char* p = name; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') start = p + 1;
    char base[9] = {}, extension[4] = {};
    const char* dot = std::strchr(start, '.');
    const size_t baseLength = dot ? size_t(dot - start) : std::strlen(start);
    const size_t keep = baseLength > 8 ? 8 : baseLength;
    std::memcpy(base, start + baseLength - keep, keep);
    if (dot) std::strncpy(extension, dot + 1, 3);
    for (uint32_t i = 0; i < C.count; i++) {
        const uint8_t* e = Entry(i);
        if ((base[0] == '*' || SameName(e, base, 8)) && SameName(e + 8, extension, 3)) return int32_t(i);
    }
    return -1;
}

// The flags are not used. Opening an entry that is already open resets its position to 0, because
// its handle is always index + 1 and there is one position per entry. When FiOpen fails, the slot
// stays free and -1 is returned.
int32_t QvEntryOpen(const char* name, int32_t) {
    if (!C.open) {
        for (int i = 0; i < PlainFileSlots; i++) {
            if (C.plain[i]) continue;
            C.plain[i] = name ? FiOpen(name, 1) : nullptr;
            return C.plain[i] ? PlainHandleBase + i : -1;
        }
        return -1;
    }
    const int32_t index = QvFindEntry(name);
    if (index < 0) return -1;
    PutLe32(State(index), 0);
    PutLe32(State(index) + 4, 0);
    return index + 1;
}

namespace {

// The open entry of a handle, or -1.
int32_t OpenEntry(int32_t handle) {
    // Valid only for handles 1 to count whose state word 0 is 0 (open).
    if (!C.open || handle < 1 || uint32_t(handle) > C.count) return -1;
    return ReadLe32(State(handle - 1)) == 0 ? handle - 1 : -1;
}

// Handle 0x10003 is slot 3. An empty slot gives null, so the handle falls through to `OpenEntry`,
// which rejects it as above `count`.
FileHandle PlainFile(int32_t handle) {
    const int32_t i = handle - PlainHandleBase;
    return i >= 0 && i < PlainFileSlots ? C.plain[i] : nullptr;
}

}  // namespace

void QvEntryClose(int32_t handle) {
    if (FileHandle file = PlainFile(handle)) {
        FiClose(file);
        C.plain[handle - PlainHandleBase] = nullptr;
        return;
    }
    const int32_t index = OpenEntry(handle);
    // A closed entry keeps its position, but `OpenEntry` refuses it until it is opened again.
    if (index >= 0) PutLe32(State(index), 1);
}

int32_t QvEntrySeek(int32_t handle, int32_t offset, int32_t origin) {
    if (FileHandle file = PlainFile(handle)) return FiSeek(file, offset, origin) == 0 ? 0 : -1;
    const int32_t index = OpenEntry(handle);
    if (index < 0 || origin < 0 || origin > 2) return -1;
    // The arithmetic is unsigned and wraps, so a negative offset moves backwards: position 100
    // with offset -20 and origin 1 gives 80. No bound is applied here.
    uint32_t position = static_cast<uint32_t>(offset);
    if (origin == 1) position += ReadLe32(State(index) + 4);
    if (origin == 2) position += ReadLe32(Entry(index) + 16);
    PutLe32(State(index) + 4, position);
    return 0;
}

uint32_t QvEntryRead(int32_t handle, void* buffer, uint32_t size) {
    if (FileHandle file = PlainFile(handle)) return QvReadFile(file, buffer, size);
    const int32_t index = OpenEntry(handle);
    if (index < 0 || !buffer) return 0;
    const uint32_t position = ReadLe32(State(index) + 4);
    // The entry start was made absolute at open, so start 5000 and position 12 seek to 5012. The
    // position then advances only by the bytes actually read.
    const uint64_t at = uint64_t(ReadLe32(Entry(index) + 12)) + position;
    if (at > 0x7FFFFFFFu || FiSeek(C.file, static_cast<int32_t>(at), 0) != 0) return 0;
    const uint32_t read = QvReadFile(C.file, buffer, size);
    PutLe32(State(index) + 4, position + read);
    return read;
}

// The module's records on the edge's reset list: no container or entry open.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(C),
};

}  // namespace

const PlatformModuleReset DosSoundContainerStateRecords = PLATFORM_MODULE(Records, "sound container");
