// File streams: thin wrappers over the standard library, except that a read
// which comes up short is a device error the user may retry or give up on.
#include "platform/app/platform_reset.h"
#include "platform/app/sysbox.h"
#include "platform/base/byte_order.h"
#include "platform/display/display.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

#include <cstdint>

int32_t FileIoError;
int32_t FileWriteError;

int FiInitialize() {
    FileIoError = 0;
    FileWriteError = 0;
    FiFindClose();
    return 0;
}
int FiShutdown() {
    FiFindClose();
    return 0;
}
int FiSuspend() { return 0; }
int FiResume() { return 0; }

FileHandle FiOpen(const char* path, int mode) {
    static const char* const modes[] = {nullptr, "rb", "wb", "rb+"};
    if (!path || mode < 1 || mode > 3)
        return nullptr;
    return FileSystem.open(path, modes[mode]);
}

void FiClose(FileHandle handle) {
    if (handle)
        std::fclose(handle);
}

int FiCloseChecked(FileHandle handle) {
    if (!handle)
        return -1;
    const bool flushed = std::fflush(handle) == 0 && std::ferror(handle) == 0;
    const bool closed = std::fclose(handle) == 0;
    return flushed && closed ? 0 : -1;
}

int FiCommit(FileHandle handle) {
    if (!handle || std::fflush(handle) != 0 || std::ferror(handle))
        return -1;
    return FileSystem.commitFile(handle) == 0 ? 0 : -1;
}

int FiCommitFolder(const char* folder) {
    if (!folder || !*folder)
        return -1;
    return FileSystem.commitFolder(folder) == 0 ? 0 : -1;
}

int FiSeek(FileHandle handle, int32_t offset, int origin) {
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return -1;
    return std::fseek(handle, offset, origins[origin]);
}

int32_t FiTell(FileHandle handle) {
    const long position = std::ftell(handle);
    return position < 0 || position > INT32_MAX ? -1 : int32_t(position);
}

int32_t FiLength(FileHandle handle) {
    const long position = std::ftell(handle);
    if (position < 0 || std::fseek(handle, 0, SEEK_END) != 0)
        return -1;
    const long length = std::ftell(handle);
    std::fseek(handle, position, SEEK_SET);
    // A length past what the 32-bit result holds is refused, never cut to
    // its low bits (a file of 4 GB and a few bytes would read as a few bytes).
    return length < 0 || length > INT32_MAX ? -1 : int32_t(length);
}

uint32_t FiRead(void* buffer, uint32_t size, FileHandle handle) {
    if (size == 0)
        return 0;
    // A retry reads the same bytes again: without going back, the good bytes
    // of the failed attempt would be overwritten by the ones after them.
    long start = std::ftell(handle);
    for (;;) {
        // One pending window event, so the window stays responsive during long loads.
        DiDispatchOneEvent();
        FileIoError = 0;
        size_t count = std::fread(buffer, 1, size, handle);
        if (count == size && !FileIoError)
            return uint32_t(count);
        int answer = SysMessageBox("File I/O Error",
                                   "An error occurred while trying to read a file\nWould you like to "
                                   "retry or cancel the operation?",
                                   SbRetry | SbCancel);
        if (answer == SbCancel)
            FatalError("File I/O Error", "An error occurred while trying to read from a file.\n", 1);
        if (answer != SbRetry)
            return uint32_t(count);
        std::clearerr(handle);
        if (start >= 0)
            std::fseek(handle, start, SEEK_SET);
    }
}

uint32_t FiWrite(const void* buffer, uint32_t size, FileHandle handle) {
    size_t count = std::fwrite(buffer, 1, size, handle);
    if (count < size)
        FileWriteError = 1;
    return uint32_t(count);
}

char* FiGets(char* buffer, int capacity, FileHandle handle) {
    return std::fgets(buffer, capacity, handle);
}

int FiGetc(FileHandle handle) { return std::fgetc(handle); }

int FiPutc(int character, FileHandle handle) { return std::fputc(character, handle); }

uint32_t FiRead32(FileHandle handle) {
    uint8_t bytes[4] = {};
    FiRead(bytes, 4, handle);
    return ReadLe32(bytes);
}

uint32_t FiRead16(FileHandle handle) {
    uint8_t bytes[2] = {};
    FiRead(bytes, 2, handle);
    return ReadLe16(bytes);
}

uint32_t FiWrite32(uint32_t value, FileHandle handle) {
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                        uint8_t(value >> 24)};
    return FiWrite(bytes, 4, handle);
}

uint32_t FiWrite16(uint32_t value, FileHandle handle) {
    uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    return FiWrite(bytes, 2, handle);
}

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(FileIoError),
    PLATFORM_RECORD(FileWriteError),
};

}  // namespace

const PlatformModuleReset FileStateRecords = PLATFORM_MODULE(Records, "files");
