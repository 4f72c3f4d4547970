// The disks of the DOS programs run in a host window: beside the programs
// lie the CD (the folder "cd", the read-only drive D:) and the hard disk
// (the folder "dosdisk", drive C:). A program started inside the hard
// disk's folder (as a child of the PC's spawn starts in its parent's
// current directory) runs from there, as a program installed on C:.
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/host.h"

namespace {

std::string NativeOf(const char* drivePath) {
    char native[1024];
    if (HostNativePath(drivePath, native, sizeof native) < 0) return "";
    return native;
}

std::string Parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// DOS finds a program by its name in any case.
bool SameName(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A file of the program's name in the folder.
bool ProgramIn(const std::string& folder, const char* programName) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (SameName(it->path().filename().string(), programName) && it->is_regular_file(error)) return true;
    return false;
}

}  // namespace

int PcMountProgramDisks(const char* programName, int startOnCd, char* programPath, int capacity) {
    char module[1024], current[1024];
    if (HostModulePath(module, sizeof module) < 0 || HostGetCurrentDir(current, sizeof current) < 0) return 0;
    const std::string folder = Parent(NativeOf(module));
    std::string here = NativeOf(current);
    if (folder.empty()) return 0;
    PcSetProgramFolder(folder.c_str());
    const std::string disk = folder + "/" + PcHardDiskFolder, cd = folder + "/" + PcCdFolder;
    while (here.size() > 1 && here.back() == '/') here.pop_back();
    const bool inside = here == disk || here.rfind(disk + "/", 0) == 0;
    if (!inside && !startOnCd) return 0;
    // Installed there, or not at all: DOS runs no program from a folder that
    // does not hold it (a stopped installation may have left none).
    if (inside && !ProgramIn(here, programName)) return -1;
    HostMakeDir(disk.c_str());
    PcMapDrive('D', cd.c_str(), 1);
    PcMapDrive('C', disk.c_str(), 0);
    // DOS reports the free space of the host's disk under the folder.
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(disk, error);
    if (!error) PcSetFreeSpace(3, space.available);
    std::string dos = inside ? "C:\\" : "D:\\";
    if (inside && here.size() > disk.size()) {
        for (char c : here.substr(disk.size() + 1)) dos += c == '/' ? '\\' : c;
    }
    if (HostChangeDir(dos.c_str()) != 0) return 0;
    if (dos.back() != '\\') dos += '\\';
    dos += programName;
    if (int(dos.size()) >= capacity) return 0;
    std::memcpy(programPath, dos.c_str(), dos.size() + 1);
    return 1;
}
