// A generated world drawn with the game's own tile sets, for the main view's
// frame tests and benchmark: the harness's growing world (a new game's world
// built on with the real building routine) run for 100 years, then the heap,
// the resource manager and the 29 tile sets loaded from the resource file the
// build writes (bin/VNTRL.000).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/headless.h"
#include "host/host.h"
#include "platform/app/application.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "sim/world/realm.h"
#include "tests/sim/harness/sim_harness.h"
#include "view/tile_set_loading.h"
#include "view/tile_sets.h"

enum { GrownWorldYears = 100 };

// Builds the world into the simulation's tables (the harness stopped again
// afterwards); "" when it ran its years and both realms are busy.
inline std::string GrowWorld() {
    static SimHarness harness;   // the harness's view stays valid with the world
    HarnessStart(harness, 50000000);
    HarnessBuildGrowingWorld(harness);
    harness.keepRecords = false;
    for (int year = 0; year < GrownWorldYears; ++year) {
        if (!HarnessRunYear(1)) {
            HarnessStop();
            return "a year did not end";
        }
    }
    HarnessStop();
    if (HellRealm.TotalSouls <= 1000 || HeavenRealm.TotalSouls <= 1000) return "a realm is nearly empty";
    return "";
}

// The heap and the resource manager over the build's resource file, and the
// game's 29 tile sets loaded from it; all put back when it goes, so that
// whatever runs next starts the platform afresh. The world's tables are
// left as they are.
class GameTileSets {
public:
    // binDir: the folder holding the built VNTRL.000.
    explicit GameTileSets(const std::string& binDir) { error_ = Start(binDir); }
    ~GameTileSets() {
        if (loaded_) TsShutdown();
        RcShutdown();
        HeShutdown();
        if (!folder_.empty()) {
            std::remove((folder_ + "/sets.ini").c_str());
            rmdir(folder_.c_str());
        }
    }
    // "" when the sets are loaded, otherwise what went wrong.
    const std::string& error() const { return error_; }

private:
    std::string Start(const std::string& binDir) {
        HlReset();
        const std::string file = binDir + "/VNTRL.000";
        if (access(file.c_str(), R_OK) != 0) return "no resource file at " + file + " (build the resources target)";
        char pattern[] = "/tmp/vntrl-game-sets-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (dir == nullptr) return "no temporary directory";
        folder_ = dir;
        HostMapDrive('R', binDir.c_str());
        HostMapDrive('T', folder_.c_str());
        if (FILE* f = std::fopen((folder_ + "/sets.ini").c_str(), "wb")) {
            std::fputs("Heap size = 65536\r\nCD Path = R:\\VNTRL.000\r\nResource file = T:\\none.000\r\n", f);
            std::fclose(f);
        }
        std::strcpy(IniPath, "T:\\sets.ini");
        if (HeInitialize() != 0 || RcInitialize() != 0) return "the heap or the resource manager did not start";
        if (LoadTileSets() != 0) return "the tile sets did not load from " + file;
        loaded_ = true;
        return "";
    }

    std::string folder_, error_;
    bool loaded_ = false;
};
