// DOS file services through int 21h on the simulated PC.
#include "dos/dos_calls.h"

#include <cstdio>
#include <cstring>

#include "dospc/pc.h"

namespace {

// Passes the string with its terminating zero (strlen + 1 bytes), so DOS finds where the path ends
// at the returned linear address.
uint32_t Text(const char* text) { return PcDataAddress(text, uint32_t(std::strlen(text) + 1)); }

// DOS sets the carry flag when an int 21h service fails, so a clear carry is the only success
// test.
bool Call(PcRegs* r) {
    PcInt(0x21, r);
    return !(r->flags & PcCarry);
}

// For services that take one path in DX and report nothing but success or failure: 0 or -1.
int PathCall(uint32_t eax, const char* path) {
    PcRegs r = {};
    r.eax = eax;
    r.edx = Text(path);
    return Call(&r) ? 0 : -1;
}

}  // namespace

int DosCreateFile(const char* path) {
    PcRegs r = {};
    r.eax = 0x3C00;
    r.edx = Text(path);
    // The new handle comes back in AX's low 16 bits.
    return Call(&r) ? int(r.eax & 0xFFFF) : -1;
}

// AL = 0 opens the file for reading only.
int DosOpenFile(const char* path) {
    PcRegs r = {};
    r.eax = 0x3D00;
    r.edx = Text(path);
    return Call(&r) ? int(r.eax & 0xFFFF) : -1;
}

int DosCloseFile(int handle) {
    PcRegs r = {};
    r.eax = 0x3E00;
    r.ebx = uint32_t(handle);
    return Call(&r) ? 0 : -1;
}

namespace {

// A count of zero or less returns 0 without calling DOS. On success the count moved comes from AX,
// and a read may return fewer bytes than asked at the end of the file.
int Transfer(uint32_t service, int handle, const void* buffer, int bytes) {
    if (bytes <= 0) return 0;
    PcRegs r = {};
    r.eax = service;
    r.ebx = uint32_t(handle);
    r.ecx = uint32_t(bytes);
    r.edx = PcDataAddress(buffer, uint32_t(bytes));
    return Call(&r) ? int(r.eax & 0xFFFF) : -1;
}

}  // namespace

int DosReadFile(int handle, void* buffer, int bytes) { return Transfer(0x3F00, handle, buffer, bytes); }
int DosWriteFile(int handle, const void* buffer, int bytes) { return Transfer(0x4000, handle, buffer, bytes); }

int DosDeleteFile(const char* path) { return PathCall(0x4100, path); }

int DosRenameFile(const char* from, const char* to) {
    PcRegs r = {};
    r.eax = 0x5600;
    r.edx = Text(from);
    r.edi = Text(to);
    return Call(&r) ? 0 : -1;
}

// Service 4300h reads the attributes, so a directory also counts as existing.
int DosFileExists(const char* path) { return PathCall(0x4300, path) == 0 ? 1 : 0; }

// Both handles are closed on every way out. A read of 0 ends the copy normally, while a short
// write (a full disk) fails it.
int DosCopyFile(const char* from, const char* to) {
    const int in = DosOpenFile(from);
    if (in < 0) return -1;
    const int out = DosCreateFile(to);
    if (out < 0) {
        DosCloseFile(in);
        return -1;
    }
    static char buffer[4096];
    int result = 0;
    for (;;) {
        const int n = DosReadFile(in, buffer, sizeof buffer);
        if (n < 0) result = -1;
        if (n <= 0) break;
        if (DosWriteFile(out, buffer, n) != n) {
            result = -1;
            break;
        }
    }
    DosCloseFile(in);
    DosCloseFile(out);
    return result;
}

int DosBootDrive() {
    PcRegs r = {};
    r.eax = 0x3305;
    PcInt(0x21, &r);
    return int(r.edx & 0xFF);
}

// Service 19h gives the drive with 0 = A. Service 47h fills up to 64 bytes without the drive or
// the leading backslash, so drive 2 and "GAMES" give "C:\GAMES". The zeroed buffer leaves "C:\"
// when 47h fails.
void DosGetCurrentDirectory(char* out, int capacity) {
    PcRegs r = {};
    r.eax = 0x1900;
    PcInt(0x21, &r);
    const char letter = char('A' + (r.eax & 0xFF));
    static char directory[68];
    std::memset(directory, 0, sizeof directory);
    PcRegs d = {};
    d.eax = 0x4700;
    d.esi = PcDataAddress(directory, 64);
    Call(&d);
    std::snprintf(out, size_t(capacity), "%c:\\%s", letter, directory);
}

int DosSetCurrentDirectory(const char* path) {
    // A drive prefix first changes the current drive: & ~0x20 upper-cases the letter, so 'c'
    // becomes 'C' and then 2 (DL 0 = A), before 3Bh changes the directory.
    if (path[0] && path[1] == ':') {
        PcRegs r = {};
        r.eax = 0x0E00;
        r.edx = uint32_t((path[0] & ~0x20) - 'A');
        PcInt(0x21, &r);
    }
    return PathCall(0x3B00, path);
}
