// DOS's files on the host's mapped drives: drives and directories, file
// handles, find-first/next into the disk transfer area, read-only drives
// (a CD) and the hard-error hook: a device error injected on a drive calls
// the program's int 24h handler, whose answer decides the call (3 = fail:
// error 53h).
//
// What a call reports is what the host's disk did: a write tells the bytes
// that reached the host's file (fewer than asked on a full disk, as DOS
// does), a close or a commit that failed is an error. Nothing is held back
// in a buffer of the host's: a handle's bytes go straight to its file, the
// commit (68h) puts them on the device, and the disk reset (0Dh) the
// entries of the folders changed since the last one.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "dospc/pc_internal.h"
#include "dospc/pc_layouts.h"
#include "host/host.h"

namespace {

const int kDrives = 26;
const int kHandles = 20;
const int kSearches = 16;
const uint32_t kSearchMagic = 0x4653;   // "SF" in the find record: one of our searches

const int kChangedFolders = 8;   // folders whose entries wait for the disk reset

enum DosError : uint16_t {
    ErrFunction = 0x01, ErrFileNotFound = 0x02, ErrPathNotFound = 0x03, ErrTooManyOpen = 0x04,
    ErrAccessDenied = 0x05, ErrBadHandle = 0x06, ErrBadDrive = 0x0F, ErrNoMoreFiles = 0x12,
    ErrWriteFault = 0x1D, ErrReadFault = 0x1E, ErrFailOnHardError = 0x53,
};

struct Search {
    intptr_t handle;
    int drive;
    bool directories;
    uint32_t serial;
};

struct Files {
    bool readOnly[kDrives + 1] = {};
    int errorCode[kDrives + 1] = {};
    int errorCount[kDrives + 1] = {};
    int hardErrorCalls = 0;
    PcHardErrorFn hardError = nullptr;
    FILE* handles[kHandles] = {};
    int handleDrive[kHandles] = {};
    uint32_t dta = 0x80;   // the default transfer area in the low memory
    Search searches[kSearches] = {};
    uint32_t serial = 0;
    // Native folders whose entries changed since the last disk reset, their
    // drives, and whether one written to the disk early (the list being
    // full) failed.
    std::string changed[kChangedFolders];
    int changedDrive[kChangedFolders] = {};
    int changedCount = 0;
    bool commitFailed = false;
};

Files g;

void SetLow16(uint32_t* r, uint16_t v) { *r = (*r & 0xFFFF0000u) | v; }

// A NUL-terminated text at a linear address, at most 259 characters.
bool ReadText(uint32_t at, char* out, int capacity) {
    for (int i = 0; i < capacity; i++) {
        const uint8_t* p = PcPointer(at + uint32_t(i), 1);
        if (!p) return false;
        out[i] = char(*p);
        if (*p == 0) return true;
    }
    return false;
}

int DriveOf(const char* path) {
    if (path[0] && path[1] == ':') return std::toupper(uint8_t(path[0])) - 'A' + 1;
    return HostCurrentDrive();
}

// Runs the hard-error hook for an injected device error: true when the
// call goes on (no error, or "ignore"), false when it fails (error set).
bool DiskReady(PcRegs* regs, int drive, bool write) {
    if (drive < 1 || drive > kDrives) return true;
    while (g.errorCount[drive] > 0) {
        g.errorCount[drive]--;
        g.hardErrorCalls++;
        const uint32_t deviceError = uint32_t(write ? 1 : 0) << 8 | uint32_t(drive - 1);
        const int answer = g.hardError ? g.hardError(deviceError, uint32_t(g.errorCode[drive]), 0) : 3;
        if (answer == 0) return true;
        if (answer == 1) continue;
        if (answer == 2) PcExit(3);
        PcSetError(regs, ErrFailOnHardError);
        return false;
    }
    return true;
}

bool WriteRefused(PcRegs* regs, int drive) {
    if (drive < 1 || drive > kDrives || !g.readOnly[drive]) return false;
    PcSetError(regs, ErrAccessDenied);
    return true;
}

// The path at DS:EDX of a call on a disk: read, its drive past the hard-error
// hook and, for a write, past a read-only drive. False when the call ends
// here (its error set).
bool TakePath(PcRegs* regs, bool real, bool write, char path[260], int* drive) {
    if (!ReadText(PcRegsAddress(regs, regs->ds, regs->edx, real), path, 260)) {
        PcSetError(regs, ErrPathNotFound);
        return false;
    }
    *drive = DriveOf(path);
    if (!DiskReady(regs, *drive, write)) return false;
    return !(write && WriteRefused(regs, *drive));
}

// The folder holding a path's entry, noted for the next disk reset. The
// oldest noted folder goes to the disk now when the list is full.
void NoteChanged(const char* path, int drive) {
    char native[1024];
    if (HostNativePath(path, native, sizeof native) < 0) return;
    std::string folder = native;
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return;
    folder.resize(slash == 0 ? 1 : slash);
    for (int i = 0; i < g.changedCount; i++)
        if (g.changed[i] == folder) return;
    if (g.changedCount == kChangedFolders) {
        if (HostCommitFolder(g.changed[0].c_str()) != 0) g.commitFailed = true;
        for (int i = 1; i < kChangedFolders; i++) {
            g.changed[i - 1] = g.changed[i];
            g.changedDrive[i - 1] = g.changedDrive[i];
        }
        g.changedCount--;
    }
    g.changedDrive[g.changedCount] = drive;
    g.changed[g.changedCount++] = folder;
}

// The disk reset: every changed folder's entries to the disk, each a write
// of its drive (a device error there meets the hard-error handler); false
// when one of them (now or earlier) could not be written.
bool CommitChangedFolders(PcRegs* regs) {
    bool committed = !g.commitFailed;
    for (int i = 0; i < g.changedCount; i++) {
        if (!DiskReady(regs, g.changedDrive[i], true) || HostCommitFolder(g.changed[i].c_str()) != 0)
            committed = false;
        g.changed[i].clear();
    }
    g.changedCount = 0;
    g.commitFailed = false;
    return committed;
}

// Moves bytes between a handle's host file and the program's memory, as
// many as the host takes or gives: the count moved, or -1 when the host
// failed before any moved for another reason than a full disk.
int64_t MoveBytes(FILE* file, uint8_t* buffer, uint32_t bytes, bool write) {
    const int fd = fileno(file);
    uint32_t done = 0;
    while (done < bytes) {
        const ssize_t n = write ? ::write(fd, buffer + done, bytes - done) : ::read(fd, buffer + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A full disk, or a file as long as the host lets it grow: the
            // bytes written so far are the answer, as DOS gives it.
            const bool full = write && (errno == ENOSPC || errno == EFBIG || errno == EDQUOT);
            return done > 0 || full ? int64_t(done) : -1;
        }
        if (n == 0) break;   // the end of the file
        done += uint32_t(n);
    }
    return int64_t(done);
}

int FreeHandle() {
    for (int h = 5; h < kHandles; h++)
        if (!g.handles[h]) return h;
    return -1;
}

FILE* Handle(PcRegs* regs) {
    const uint16_t h = uint16_t(regs->ebx);
    return h < kHandles ? g.handles[h] : nullptr;
}

// A host name as DOS shows it: upper case 8.3, or false when it has no
// such form.
bool ShortName(const char* name, char out[13]) {
    const char* dot = std::strchr(name, '.');
    const size_t base = dot ? size_t(dot - name) : std::strlen(name);
    const size_t ext = dot ? std::strlen(dot + 1) : 0;
    if (base == 0 || base > 8 || ext > 3 || (dot && std::strchr(dot + 1, '.'))) return false;
    for (size_t i = 0; name[i]; i++) out[i] = char(std::toupper(uint8_t(name[i])));
    out[std::strlen(name)] = 0;
    return true;
}

// Fills the find record with the next entry of the search that passes the
// attributes; false at the end (the search is closed).
bool NextEntry(Search* s, HostFindData* first) {
    HostFindData data;
    bool have = first != nullptr;
    if (have) data = *first;
    for (;;) {
        if (!have && !HostFindNext(s->handle, &data)) break;
        have = false;
        char name[13];
        if (data.isDirectory && !s->directories) continue;
        if (!ShortName(data.name, name)) continue;
        uint8_t* record = PcPointer(g.dta, PcFrLength);
        if (!record) break;
        std::memset(record + PcFrAttribute, 0, PcFrLength - PcFrAttribute);
        record[PcFrAttribute] = uint8_t(data.isDirectory ? PcAttrDirectory : PcAttrArchive) |
                                uint8_t(g.readOnly[s->drive] ? PcAttrReadOnly : 0);
        PcPoke32(g.dta + PcFrSize, data.size);
        std::memcpy(record + PcFrName, name, std::strlen(name) + 1);
        return true;
    }
    HostFindClose(s->handle);
    s->handle = 0;
    return false;
}

void FindFirst(PcRegs* regs, bool real) {
    char pattern[260];
    int drive;
    if (!TakePath(regs, real, false, pattern, &drive)) return;
    if (!PcPointer(g.dta, PcFrLength)) {
        PcSetError(regs, ErrFunction);
        return;
    }
    // The oldest search gives way when all are taken.
    int slot = 0;
    for (int i = 0; i < kSearches; i++) {
        if (!g.searches[i].handle) {
            slot = i;
            break;
        }
        if (g.searches[i].serial < g.searches[slot].serial) slot = i;
    }
    Search& s = g.searches[slot];
    if (s.handle) HostFindClose(s.handle);
    HostFindData data;
    s = {HostFindFirst(pattern, &data), drive, (regs->ecx & PcAttrDirectory) != 0, ++g.serial};
    PcPoke16(g.dta + PcFrSearch, uint16_t(kSearchMagic));
    PcPoke16(g.dta + PcFrSearch + 2, uint16_t(slot));
    PcPoke32(g.dta + PcFrSearch + 4, s.serial);
    if (!s.handle || !NextEntry(&s, &data)) {
        s.handle = 0;
        PcSetError(regs, ErrNoMoreFiles);
        return;
    }
    PcClearCarry(regs);
}

void FindNext(PcRegs* regs) {
    const uint16_t slot = PcPeek16(g.dta + PcFrSearch + 2);
    if (PcPeek16(g.dta + PcFrSearch) != kSearchMagic || slot >= kSearches ||
        g.searches[slot].serial != PcPeek32(g.dta + PcFrSearch + 4) || !g.searches[slot].handle) {
        PcSetError(regs, ErrNoMoreFiles);
        return;
    }
    if (!DiskReady(regs, g.searches[slot].drive, false)) return;
    if (!NextEntry(&g.searches[slot], nullptr)) {
        PcSetError(regs, ErrNoMoreFiles);
        return;
    }
    PcClearCarry(regs);
}

void Open(PcRegs* regs, bool real, bool create) {
    const int access = regs->eax & 3;
    char path[260];
    int drive;
    if (!TakePath(regs, real, create || access != 0, path, &drive)) return;
    const int h = FreeHandle();
    if (h < 0) {
        PcSetError(regs, ErrTooManyOpen);
        return;
    }
    FILE* file = HostFileOpen(path, create ? "w+b" : access == 0 ? "rb" : "r+b");
    if (!file) {
        PcSetError(regs, create ? ErrPathNotFound : ErrFileNotFound);
        return;
    }
    if (create) NoteChanged(path, drive);
    g.handles[h] = file;
    g.handleDrive[h] = drive;
    SetLow16(&regs->eax, uint16_t(h));
    PcClearCarry(regs);
}

void ReadWrite(PcRegs* regs, bool real, bool write) {
    const uint16_t h = uint16_t(regs->ebx);
    const uint32_t bytes = uint16_t(regs->ecx);
    const uint32_t at = PcRegsAddress(regs, regs->ds, regs->edx, real);
    uint8_t* buffer = PcPointer(at, bytes);
    if (!buffer && bytes) {
        PcSetError(regs, ErrAccessDenied);
        return;
    }
    if (write && (h == 1 || h == 2)) {   // standard output and error: the text screen
        char text[257];
        for (uint32_t done = 0; done < bytes;) {
            const uint32_t n = bytes - done < 256 ? bytes - done : 256;
            std::memcpy(text, buffer + done, n);
            text[n] = 0;
            PcPrint(text);
            done += n;
        }
        SetLow16(&regs->eax, uint16_t(bytes));
        PcClearCarry(regs);
        return;
    }
    FILE* file = Handle(regs);
    if (!file) {
        PcSetError(regs, ErrBadHandle);
        return;
    }
    if (!DiskReady(regs, g.handleDrive[h], write)) return;
    if (write && WriteRefused(regs, g.handleDrive[h])) return;
    const int64_t done = MoveBytes(file, buffer, bytes, write);
    if (done < 0) {
        PcSetError(regs, write ? ErrWriteFault : ErrReadFault);
        return;
    }
    SetLow16(&regs->eax, uint16_t(done));
    PcClearCarry(regs);
}

// Seek BX by CX:DX from AL (0 start, 1 here, 2 end): DX:AX. DOS tells a
// position in 32 bits: one past them (a host file longer than a DOS disk
// holds) fails, the pointer left where it was, rather than come back as its
// low 32 bits.
void Seek(PcRegs* regs) {
    FILE* file = Handle(regs);
    if (!file) {
        PcSetError(regs, ErrBadHandle);
        return;
    }
    const int fd = fileno(file);
    const int32_t offset = int32_t(uint32_t(uint16_t(regs->ecx)) << 16 | uint16_t(regs->edx));
    const int origin = regs->eax & 0xFF;
    const off_t before = lseek(fd, 0, SEEK_CUR);
    const off_t moved = origin > 2 ? -1 : lseek(fd, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
    if (moved < 0 || uint64_t(moved) > UINT32_MAX) {
        if (moved >= 0) lseek(fd, before, SEEK_SET);
        PcSetError(regs, ErrFunction);
        return;
    }
    const uint32_t position = uint32_t(moved);
    SetLow16(&regs->eax, uint16_t(position));
    SetLow16(&regs->edx, uint16_t(position >> 16));
    PcClearCarry(regs);
}

// Close (3Eh) and commit (68h) of handle BX. A close that failed is an
// error (the handle is given back all the same); a commit puts the file's
// bytes on the host's device, and one that failed is an error too.
void CloseOrCommit(PcRegs* regs, bool close) {
    const uint16_t h = uint16_t(regs->ebx);
    if (h >= kHandles || !g.handles[h]) {
        PcSetError(regs, ErrBadHandle);
        return;
    }
    if (close) {
        const bool closed = std::fclose(g.handles[h]) == 0;
        g.handles[h] = nullptr;
        if (!closed) PcSetError(regs, ErrWriteFault);
        else PcClearCarry(regs);
        return;
    }
    if (!DiskReady(regs, g.handleDrive[h], true)) return;
    if (HostCommitFile(g.handles[h]) != 0) PcSetError(regs, ErrWriteFault);
    else PcClearCarry(regs);
}

// IOCTL 4408h: is drive BL (0 = current) removable? AX = 1 for a hard
// disk. A drive that is not there is error 0Fh; the CD, a drive of the CD
// extensions, answers as those do: error 01h.
void DriveKind(PcRegs* regs) {
    int drive = int(regs->ebx & 0xFF);
    if (drive == 0) drive = HostCurrentDrive();
    if (!PcDriveExists(drive)) {
        PcSetError(regs, ErrBadDrive);
        return;
    }
    if (g.readOnly[drive]) {
        PcSetError(regs, ErrFunction);
        return;
    }
    SetLow16(&regs->eax, 1);
    PcClearCarry(regs);
}

// Services that take one path (DS:EDX) and change nothing or one entry.
void PathCall(PcRegs* regs, bool real, int service) {
    const bool write = service != 0x3B && !(service == 0x43 && (regs->eax & 0xFF) == 0);
    char path[260];
    int drive;
    if (!TakePath(regs, real, write, path, &drive)) return;
    int result = -1;
    uint16_t error = ErrPathNotFound;
    switch (service) {
    case 0x39: result = HostMakeDir(path) == 0 ? 0 : -1; error = ErrAccessDenied; break;
    case 0x3A: result = HostRemoveDir(path); error = ErrAccessDenied; break;
    case 0x3B: result = HostChangeDir(path); break;
    case 0x41: result = HostRemoveFile(path); error = ErrFileNotFound; break;
    case 0x43: {   // attributes: only "read-only" on a CD and "directory" are known
        if (HostIsDirectory(path)) {
            SetLow16(&regs->ecx, PcAttrDirectory);
            result = 0;
        } else if (FILE* f = HostFileOpen(path, "rb")) {
            std::fclose(f);
            SetLow16(&regs->ecx, uint16_t(PcAttrArchive | (g.readOnly[drive] ? PcAttrReadOnly : 0)));
            result = 0;
        }
        error = ErrFileNotFound;
        break;
    }
    case 0x56: {
        char to[260];
        if (!ReadText(PcRegsAddress(regs, regs->es, regs->edi, real), to, sizeof to)) break;
        if (WriteRefused(regs, DriveOf(to))) return;
        result = HostRenameFile(path, to);
        error = ErrAccessDenied;
        break;
    }
    }
    if (result != 0) {
        PcSetError(regs, error);
        return;
    }
    if (service != 0x3B && service != 0x43) NoteChanged(path, drive);
    if (service == 0x56) {
        char to[260];
        if (ReadText(PcRegsAddress(regs, regs->es, regs->edi, real), to, sizeof to)) NoteChanged(to, DriveOf(to));
    }
    PcClearCarry(regs);
}

}  // namespace

void PcFilesReset() {
    for (FILE*& file : g.handles)
        if (file) std::fclose(file);
    for (Search& s : g.searches)
        if (s.handle) HostFindClose(s.handle);
    g = Files{};
}

void PcMapDrive(char letter, const char* nativeRoot, int readOnly) {
    const int drive = std::toupper(uint8_t(letter)) - 'A' + 1;
    if (drive < 1 || drive > kDrives) return;
    HostMapDrive(char('A' + drive - 1), nativeRoot);
    g.readOnly[drive] = nativeRoot && readOnly;
}

void PcInjectDiskError(int drive, int errorCode, int count) {
    if (drive < 1 || drive > kDrives) return;
    g.errorCode[drive] = errorCode;
    g.errorCount[drive] = count;
}

int PcHardErrorCalls() { return g.hardErrorCalls; }
void PcSetHardErrorHandler(PcHardErrorFn handler) { g.hardError = handler; }
int PcCurrentDrive() { return HostCurrentDrive(); }

int PcDriveExists(int drive) {
    char root[4] = {char('A' + drive - 1), ':', '\\', 0};
    char native[512];
    return drive >= 1 && drive <= kDrives && HostNativePath(root, native, sizeof native) >= 0 ? 1 : 0;
}

int PcDosFiles(PcRegs* regs, bool real) {
    const int service = (regs->eax >> 8) & 0xFF;
    switch (service) {
    case 0x0D:   // disk reset: the changed entries to the disks (the carry: one failed)
        if (CommitChangedFolders(regs)) PcClearCarry(regs);
        else PcSetError(regs, ErrWriteFault);
        return 0;
    case 0x0E:   // select drive DL (0 = A): AL = drives
        HostChangeDrive(int(regs->edx & 0xFF) + 1);
        regs->eax = (regs->eax & 0xFFFFFF00u) | kDrives;
        return 0;
    case 0x19:
        regs->eax = (regs->eax & 0xFFFFFF00u) | uint8_t(HostCurrentDrive() - 1);
        return 0;
    case 0x1A: g.dta = PcRegsAddress(regs, regs->ds, regs->edx, real); return 0;
    case 0x2F:
        regs->ebx = real ? g.dta & 0xF : g.dta;
        regs->es = real ? uint16_t(g.dta >> 4) : 0x10;
        return 0;
    case 0x39: case 0x3A: case 0x3B: case 0x41: case 0x43: case 0x56:
        PathCall(regs, real, service);
        return 0;
    case 0x3C: Open(regs, real, true); return 0;
    case 0x3D: Open(regs, real, false); return 0;
    case 0x3E: CloseOrCommit(regs, true); return 0;
    case 0x3F: ReadWrite(regs, real, false); return 0;
    case 0x40: ReadWrite(regs, real, true); return 0;
    case 0x42: Seek(regs); return 0;
    case 0x44:
        if ((regs->eax & 0xFF) == 0x08) DriveKind(regs);
        else PcSetError(regs, ErrFunction);
        return 0;
    case 0x47: {   // current directory of drive DL (0 = current) into DS:ESI, 64 bytes
        char current[260];
        const int drive = int(regs->edx & 0xFF);
        const int was = HostCurrentDrive();
        if (drive != 0 && HostChangeDrive(drive) != 0) {
            PcSetError(regs, ErrBadDrive);
            return 0;
        }
        const int length = HostGetCurrentDir(current, sizeof current);
        HostChangeDrive(was);
        uint8_t* out = PcPointer(PcRegsAddress(regs, regs->ds, regs->esi, real), 64);
        if (length < 3 || !out || length - 3 >= 64) {
            PcSetError(regs, ErrBadDrive);
            return 0;
        }
        std::memcpy(out, current + 3, size_t(length - 3) + 1);   // no drive, no leading '\'
        PcClearCarry(regs);
        return 0;
    }
    case 0x4E: FindFirst(regs, real); return 0;
    case 0x4F: FindNext(regs); return 0;
    case 0x68: CloseOrCommit(regs, false); return 0;
    }
    return -1;
}

// The files' record on the PC's table: its reset closes what is open.
namespace {

const PcStateRecord FilesRecords[] = {
    PC_RECORD(g),
};

}  // namespace

const PcPartReset PcFilesPart = PC_PART("files", [](uint32_t) { PcFilesReset(); }, FilesRecords, 1);
