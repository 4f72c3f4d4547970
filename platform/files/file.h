// File services: standard-library streams with a retry policy for short
// reads, and the directory and path utilities of the whole system.
//
// Paths use the desktop conventions of the host layer (host/host.h): an
// optional drive letter, backslashes ('/' is accepted too).
#pragma once

#include <cstdint>
#include <cstdio>

typedef FILE* FileHandle;

// Buffer sizes the path routines assume for their parts (terminator
// included); longer parts are cut to fit.
enum {
    FiMaxPath = 260,
    FiMaxDrive = 3,
    FiMaxDir = 256,
    FiMaxName = 256,
    FiMaxExt = 256,
};

extern int32_t FileIoError;     // set by a device-error handler during a read
extern int32_t FileWriteError;  // set to 1 by a short FiWrite; never cleared here

int FiInitialize();
int FiShutdown();
int FiSuspend();
int FiResume();

FileHandle FiOpen(const char* path, int mode);   // 1 "rb", 2 "wb", 3 "rb+"
void FiClose(FileHandle handle);
// Closes a stream written to, its last bytes flushed first: 0, or -1 when a
// write of them or the close failed (the file may not hold them all).
int FiCloseChecked(FileHandle handle);
// The stream's bytes on the disk, flushed and committed, so that a power
// cut after it finds them there: 0, or -1 when they may not be.
int FiCommit(FileHandle handle);
// The folder's entries (names made, renamed, removed) on the disk: 0 or -1.
int FiCommitFolder(const char* folder);
int FiSeek(FileHandle handle, int32_t offset, int origin);   // 0 on success
int32_t FiTell(FileHandle handle);   // -1 when it cannot be told or does not fit
// The file's length in bytes, the position kept; -1 when it cannot be told
// or does not fit the result (2 GB and more).
int32_t FiLength(FileHandle handle);
uint32_t FiRead(void* buffer, uint32_t size, FileHandle handle);
uint32_t FiWrite(const void* buffer, uint32_t size, FileHandle handle);
char* FiGets(char* buffer, int capacity, FileHandle handle);
int FiGetc(FileHandle handle);
int FiPutc(int character, FileHandle handle);
uint32_t FiRead32(FileHandle handle);
uint32_t FiRead16(FileHandle handle);
uint32_t FiWrite32(uint32_t value, FileHandle handle);
uint32_t FiWrite16(uint32_t value, FileHandle handle);

int FiDeleteFile(const char* path);
int FiRenameFile(const char* oldPath, const char* newPath);
int FiMakePath(const char* path);
void FiDeleteFiles(const char* directory, const char* pattern);
int FiCopyFile(const char* source, const char* destination);
int FiRemoveDirectory(const char* path);
// 1 when the chain was walked; 0 when the path could not be entered (then
// nothing is removed).
int FiRemoveDirectoryChain(const char* path);
int FiFindFirst(const char* directory, const char* pattern);
char* FiFindNext();
void FiFindClose();

int FiChangeDrive(int drive);
int FiChangeDir(const char* path);
void FiGetCurrentDir(char* buffer, int capacity);
// Out parts may be null; otherwise they hold FiMaxDrive, FiMaxDir, FiMaxName
// and FiMaxExt characters. The directory keeps its final backslash and the
// extension its dot.
void FiSplitPath(const char* path, char* drive, char* directory, char* name, char* extension);
// `path` holds FiMaxPath characters.
void FiMakePathName(char* path, const char* drive, const char* directory, const char* name,
                    const char* extension);
void FiStripTrailingSlash(char* path);
char* FiCutToDirectory(char* path);
