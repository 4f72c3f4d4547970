// What the fuzz targets of the platform's readers share. Each input runs on
// the headless host under its exit trap, so a fatal box ends that input and
// not the fuzzer; the boxes are answered by nobody and kept by nobody. The
// reader under test gets its bytes from a scratch folder in memory-backed
// storage, wrapped in a resource file where the reader loads by id.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>

#include "host/headless.h"
#include "platform/files/file.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/app/application.h"

namespace fuzz {

// The scratch folder, made once per process and removed when it ends (its
// name outlives every destructor, so the removal at exit can still read it).
inline const std::string& Folder() {
    static char made[64];
    static const std::string folder = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::snprintf(made, sizeof made, "%s/vntrl-fuzz-%d", base, int(getpid()));
        if (mkdir(made, 0700) != 0) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return std::string(made);
    }();
    return folder;
}

inline std::string PathOf(const std::string& name) { return Folder() + "/" + name; }

inline void WriteFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    WriteFile(path, bytes.data(), bytes.size());
}

// The host at its start, with boxes that nobody answers.
inline void ResetHost() {
    HlReset();
    HlSetFailureHook([](const char*) {});
}

// Runs f under the host's exit trap: true when it returned, false when it
// ended the program (a fatal box).
template <typename F>
bool Trapped(F&& f) {
    using Fn = std::remove_reference_t<F>;
    int status = 0;
    return HlRunTrapped([](void* user) { (*static_cast<Fn*>(user))(); }, &f, &status) == 0;
}

inline void PutLe32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// A resource file that holds `data` as inline resource `id`.
inline std::string OneResourceFile(uint32_t id, const uint8_t* data, size_t size) {
    std::string out;
    PutLe32(out, 0x4A494646);   // "JIFF"
    PutLe32(out, 0);
    PutLe32(out, 0x48454144);   // "HEAD"
    PutLe32(out, 0);
    PutLe32(out, 1);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);   // the entry at the start of the data area
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, id);
    PutLe32(out, 0x52455343);   // "RESC"
    PutLe32(out, 0);
    PutLe32(out, 2);
    PutLe32(out, uint32_t(size + 16));
    PutLe32(out, 0);
    PutLe32(out, 0);
    out.append(reinterpret_cast<const char*>(data), size);
    return out;
}

// Writes the resource file and an INI naming it, then starts the file
// services and the resource manager over the heap, which lives from one
// input to the next (made again only when an input left blocks behind).
// False when the start ended the program. StopResources follows in both
// cases.
inline bool StartResources(const std::string& resourceFile) {
    static bool ready = false;
    ResetHost();
    const std::string iniPath = PathOf("fuzz.ini");
    std::snprintf(IniPath, sizeof IniPath, "%s", iniPath.c_str());
    const std::string cd = PathOf("cd.000");
    if (!ready) {
        WriteFile(iniPath, "CD Path = " + cd + "\r\nResource file = " + PathOf("none.000") + "\r\n");
        // The platform is shut down once, with nothing started: a fatal box
        // then ends only the input, with no shutdown of a platform that runs
        // in pieces here.
        SysShutdown();
        if (HeInitialize() != 0) std::abort();
        ready = true;
    }
    PlatformState = 0;
    WriteFile(cd, resourceFile);
    return Trapped([] {
        if (FiInitialize() != 0 || RcInitialize() != 0) std::abort();
    });
}

// For targets that start the host, the heap and the file services once and
// restart only the resource manager for each input: the scratch folder as
// drive S: (a path on it resolves in one step instead of one for each folder
// above it), an INI naming S:\cd.000 as the resource file and an empty local
// file (a missing one would be searched for at every start), then the heap,
// the file services and the resource manager over `resourceFile`.
inline void StartResourcesOnce(const std::string& resourceFile) {
    ResetHost();
    HostMapDrive('S', Folder().c_str());
    const std::string iniPath = PathOf("fuzz.ini");
    std::snprintf(IniPath, sizeof IniPath, "%s", iniPath.c_str());
    WriteFile(iniPath, "CD Path = S:\\cd.000\r\nResource file = S:\\local.000\r\n");
    WriteFile(PathOf("local.000"), "");
    WriteFile(PathOf("cd.000"), resourceFile);
    if (HeInitialize() != 0 || FiInitialize() != 0 || RcInitialize() != 0) std::abort();
}

// The resource manager restarted over a new resource file.
inline void RestartResources(const std::string& resourceFile) {
    RcShutdown();
    WriteFile(PathOf("cd.000"), resourceFile);
    if (RcInitialize() != 0) std::abort();
}

// Stops what StartResources started; a heap that an input left blocks in is
// made anew.
inline void StopResources() {
    RcShutdown();
    FiShutdown();
    if (HeapBytesUsed != 0) {
        HeShutdown();
        if (HeInitialize() != 0) std::abort();
    }
}

}  // namespace fuzz
