// A save stopped part-way, as a kill stops it, for the tests of both
// builds: every file operation of a save (SaveFiles) is a step, counted, and
// the program ends before the step chosen: nothing after it runs, and what
// the open streams held unwritten is lost.
#pragma once

#include <stdio_ext.h>

#include <cstdio>
#include <set>

#include "host/host.h"
#include "shell/savegame/save_game.h"

namespace savestop {

enum { StopStatus = 86 };   // the status a stopped run ends with

struct Stepper {
    SaveFileOps real{};
    int count = 0;
    int stopAt = 0;   // 0: no stop
    std::set<FileHandle> open;
};
inline Stepper& Steps() {
    static Stepper s;
    return s;
}

inline void Step() {
    Stepper& s = Steps();
    if (++s.count != s.stopAt) return;
    // A killed program's streams go with what they held unwritten.
    for (FileHandle f : s.open) {
        __fpurge(f);
        std::fclose(f);
    }
    s.open.clear();
    SaveFilesReset();
    HostExit(StopStatus);
}
inline FileHandle StepOpen(const char* path, int mode) {
    Step();
    FileHandle f = Steps().real.open(path, mode);
    if (f != nullptr) Steps().open.insert(f);
    return f;
}
inline uint32_t StepWrite(const void* buffer, uint32_t size, FileHandle file) {
    Step();
    return Steps().real.write(buffer, size, file);
}
inline int StepClose(FileHandle file) {
    Step();
    Steps().open.erase(file);
    return Steps().real.close(file);
}
inline int StepRename(const char* from, const char* to) {
    Step();
    return Steps().real.rename(from, to);
}
inline int StepRemove(const char* path) {
    Step();
    return Steps().real.remove(path);
}

// From here on the save's file operations count, and the program ends
// before step `stopAt` (0: never).
inline void CountSteps(int stopAt) {
    SaveFilesReset();
    Steps() = Stepper{};
    Steps().real = SaveFiles;
    Steps().stopAt = stopAt;
    SaveFiles = {StepOpen, StepWrite, StepClose, StepRename, StepRemove};
}
// The steps taken since CountSteps; the platform's operations back.
inline int StopCounting() {
    SaveFilesReset();
    return Steps().count;
}

}  // namespace savestop
