// The DOS file services the display driver's UniVBE step needs (int 21h
// with paths as linear addresses).
#pragma once

int DosCreateFile(const char* path);          // a handle, or -1
int DosOpenFile(const char* path);            // read only; a handle, or -1
int DosCloseFile(int handle);
int DosReadFile(int handle, void* buffer, int bytes);          // bytes read, or -1
int DosWriteFile(int handle, const void* buffer, int bytes);   // bytes written, or -1
int DosDeleteFile(const char* path);          // 0 / -1
int DosRenameFile(const char* from, const char* to);   // 0 / -1
int DosFileExists(const char* path);          // 1 / 0
int DosCopyFile(const char* from, const char* to);     // 0 / -1
int DosBootDrive();                           // 1 = A
// The current drive and directory as "C:\DIR" (capacity at least 68), and back.
void DosGetCurrentDirectory(char* out, int capacity);
int DosSetCurrentDirectory(const char* path);
