// The bundling layer: files kept inside bundle files. A bundle is one open
// stream with a table of contents sorted by name and extension; a file in it
// is read by seeking the bundle's stream to the entry's offset plus the
// file's position. At most two bundles are mounted; while none is, every
// operation passes straight to the layer below.
//
// Bundle file, numbers big-endian:
//   0   "QB83"                      12  creation time and date, 20 chars
//   4   offset of the directory         ("%T %b %d %Y", not terminated)
//   8   number of directory entries
// Directory entry, 20 bytes: name (8, NUL-padded), extension (3), type byte,
// offset of the data, size of the data.
//
// A bundle is mounted only when its directory holds 1 to 65,535 entries and
// lies inside the file, every entry's data lies inside the file and the file
// is no larger than a 32-bit signed position reaches. A seek to a position
// before the file's start or beyond that reach is refused (-1).
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/trevlox/source/cbresfm.h"

enum {
    BundleSignature = 0x51423833,   // "QB83"
    BundleMountCount = 2,
    BundleHeaderBytes = 32,         // as stored: 12 bytes of numbers and 20 of date
    BundleEntryBytes = 20,
    BundleMaxEntries = 65535,       // a handle holds the entry number in 16 bits
};

struct BundleHeader {
    uint32_t signature;
    uint32_t directoryOffset;
    uint32_t entryCount;
    char date[20];
};

struct BundleEntry {
    char name[8];
    char extension[3];
    uint8_t type;
    uint32_t offset;
    uint32_t size;
};

struct BundleFileState {
    uint32_t inUse;
    int32_t position;
};

struct MountedBundle {
    FILE* bunFile;
    BundleFileState* files;
    BundleHeader* bhp;
    BundleEntry* tocData;
};

// What the directory search fills.
struct BndFindRecord {
    CbHandle handle;
    int32_t bundle;
    uint32_t size;
    char name[13];   // NAME.EXT
    // The search in progress.
    char base[9];
    char extension[4];
    int32_t nextBundle;
    int32_t nextEntry;
};

extern FileLayer BundlingLayer;
extern MountedBundle fileSystem[BundleMountCount];
extern int32_t numBunFiles;
extern int32_t bundleInitialized;

int32_t BndInitialize();
void BndTerminate();
int32_t BndAddBundle(const char* path, int32_t slot);   // 1 / 0
int32_t BndAddFile(const char* path);                   // 1 / 0
int32_t BndFind(const char* name);                      // (bundle << 16) + entry, or -1
CbHandle BndOpen(const char* name, const char* mode);
int32_t BndClose(CbHandle handle);
uint32_t BndRead(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle);
uint32_t BndReadNotify(void* buffer, uint32_t itemSize, uint32_t count, CbHandle handle,
                       CbReadCallback callback);
int32_t BndSeek(CbHandle handle, int32_t offset, int32_t origin);
int32_t BndTell(CbHandle handle);
int32_t BndGetPos(CbHandle handle, int32_t* position);
int32_t BndFindFirst(const char* pattern, int32_t attributes, BndFindRecord* record);   // 0 found, 1 none
int32_t BndFindNext(BndFindRecord* record);                                           // 0 found, 1 none

// The file format's readers and writers (1 on success, 0 on failure).
int32_t BndReadHeader(FILE* file, BundleHeader* header);
int32_t BndWriteHeader(FILE* file, const BundleHeader* header);   // stamps the current time
int32_t BndReadEntry(FILE* file, BundleEntry* entry);
int32_t BndWriteEntry(FILE* file, const BundleEntry* entry);
// Directory order: name, then extension, letters compared without case.
int BndCompareEntries(const BundleEntry& a, const BundleEntry& b);
