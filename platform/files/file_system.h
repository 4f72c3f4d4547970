// The system's files as the file services reach them, one table per
// platform edge: the desktop's are the host's own calls, the DOS edge's go
// through DOS (int 21h), where a disk's device error meets the game's
// critical-error handler. Paths are the system's (drive letters or native).
#pragma once

#include <cstdint>
#include <cstdio>

// One entry of a directory search.
struct FileFindEntry {
    char name[260];
    int isDirectory;
    uint32_t size;
};

struct FileSystemCalls {
    FILE* (*open)(const char* path, const char* mode);   // "rb", "wb", "rb+"; null on failure
    int (*changeDrive)(int drive);                       // 1 = A; 0 or -1
    int (*changeDir)(const char* path);                  // 0 or -1 (the drive too when given)
    int (*getCurrentDir)(char* out, int capacity);       // "C:\DIR"; its length, or -1
    int (*removeFile)(const char* path);                 // 0 or -1
    int (*renameFile)(const char* from, const char* to); // 0 or -1; fails when `to` exists
    int (*makeDir)(const char* path);                    // 0 made, 1 already a directory, -1 failed
    int (*removeDir)(const char* path);                  // 0 or -1
    int (*copyFile)(const char* from, const char* to);   // 1 or 0; replaces `to`
    // A search with '*' and '?' (directories come too, "." and ".." never):
    // a handle and the first entry, or 0 when nothing matched.
    intptr_t (*findFirst)(const char* pattern, FileFindEntry* out);
    int (*findNext)(intptr_t search, FileFindEntry* out);   // 1, or 0 at the end
    void (*findClose)(intptr_t search);
    // A stream's bytes on the disk: flushed, then committed to the device.
    // 0, or -1 when they may not be there (a full disk, a device error).
    int (*commitFile)(FILE* file);
    // The names made, renamed and removed in a folder on the disk: 0 or -1.
    int (*commitFolder)(const char* folder);
};

// Defined by each edge.
extern const FileSystemCalls FileSystem;
