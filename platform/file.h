// File services: standard-library streams with a retry policy for short
// reads, and the directory and path utilities of the whole system.
#pragma once

#include <cstdint>
#include <cstdio>

typedef FILE* FileHandle;

extern int32_t FileIoError;     // set by a device-error handler during a read
extern int32_t FileWriteError;  // set to 1 by a short FiWrite; never cleared here

int FiInitialize();
int FiShutdown();
int FiSuspend();
int FiResume();

FileHandle FiOpen(const char* path, int mode);   // 1 "rb", 2 "wb", 3 "rb+"
void FiClose(FileHandle handle);
int FiSeek(FileHandle handle, int32_t offset, int origin);   // 0 on success
int32_t FiTell(FileHandle handle);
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
int FiRemoveDirectoryChain(const char* path);
int FiFindFirst(const char* directory, const char* pattern);
char* FiFindNext();
void FiFindClose();

int FiChangeDrive(int drive);
int FiChangeDir(const char* path);
void FiGetCurrentDir(char* buffer, int capacity);
void FiSplitPath(const char* path, char* drive, char* directory, char* name, char* extension);
void FiMakePathName(char* path, const char* drive, const char* directory, const char* name,
                    const char* extension);
void FiStripTrailingSlash(char* path);
char* FiCutToDirectory(char* path);
