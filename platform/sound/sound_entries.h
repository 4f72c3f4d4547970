// The sound services as the platform reaches them. The platform starts and
// stops them with its modules, keeps them streaming during long repaints,
// and pauses them around a program it runs, but it does not link them: the
// program hands their five entries over in its Application record
// (platform/app/application.h) before the platform starts. An entry left null
// does nothing and reports success, so a program without sound runs silent.
#pragma once

typedef int (*ModuleEntry)();

struct SoundEntries {
    ModuleEntry initialize = nullptr;
    ModuleEntry shutdown = nullptr;
    ModuleEntry pause = nullptr;
    ModuleEntry resume = nullptr;
    ModuleEntry service = nullptr;
};

// The entries in force; AppSetApplication copies the application's.
extern SoundEntries PlatformSound;

// Each calls its entry when one is installed; 0 otherwise.
int SysSoundInitialize();
int SysSoundShutdown();
int SysSoundPause();
int SysSoundResume();
int SysSoundService();
