// The engine container QUAVR.EXE: its directory header, the build-stamp
// window it serves, its directory of entries, and the entry operations
// that read the engine and its drivers out of it (or plain files when no
// container is open). Also the path search the container and QUAVR.INI
// are found by.
#pragma once

#include <cstdint>

#include "platform/files/file.h"
#include "platform/sound/loaded_engine.h"

enum {
    QvHeaderBytes = 56,
    QvEntryBytes = 20,
    QvOpenStateBytes = 8,
    QvStampChars = 20,
    QvMaxEntries = 4096,     // more is no container of ours
    QvPathListChars = 256,
};

// "15:12:21 Nov 06 1995": the build this game is.
extern const char QvClientStamp[];

// The value of a stamp "HH:MM:SS Mon DD YYYY": days x 86400 + seconds, so
// that a late hour never reaches into the next day. A text without ':' at
// 2 and 5 and blanks at 8, 12 and 15 is 0; an unknown month counts as
// January.
uint64_t QvStampValue(const char* text);

// Reads what the file holds of `size` bytes from its position: a short
// count at the end is no read error (the platform's FiRead would ask).
uint32_t QvReadFile(FileHandle file, void* buffer, uint32_t size);

// Cuts a ';' list at its first ';' (made a NUL) and returns the rest, or
// null when there is no ';'.
char* SplitPathList(char* text);
// Opens `name` through the path list: the entries after an optional prefix
// up to '=', each joined with the name; without a list the name itself.
FileHandle QvPathSearch(const char* pathList, const char* name);

// 0, or 5 (not found), 6 (no memory), 7 (client older than the oldest
// stamp), 8 (newer than the newest), 9 (a bad container). A failure leaves
// no container open.
int32_t QvOpenContainer(const char* clientStamp, const char* pathList, const char* name, QvLoaderAlloc allocate,
                        QvLoaderFree release);
void QvCloseContainer();
int QvContainerIsOpen();
uint32_t QvContainerEntryCount();

// The directory index a name finds: the last 8 characters of its base and
// the first 3 of its extension, drive and directory dropped, letters in
// any case; a base beginning with '*' matches every entry. -1 for none.
int32_t QvFindEntry(const char* name);

// Entry operations: a handle is the entry's index + 1 (plain files have
// handles of their own when no container is open); -1 for none.
int32_t QvEntryOpen(const char* name, int32_t flags);
void QvEntryClose(int32_t handle);
// origin 0 sets, 1 adds, 2 sets to offset + the entry's size: 0 or -1.
int32_t QvEntrySeek(int32_t handle, int32_t offset, int32_t origin);
// The bytes read; reads are not held to the entry's size.
uint32_t QvEntryRead(int32_t handle, void* buffer, uint32_t size);
