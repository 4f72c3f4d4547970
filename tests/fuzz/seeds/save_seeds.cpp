// Seeds of the saved-game reader: the growing world after two years as the
// game writes it, and as files of three older versions write it.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/shell/savegame/save_test_support.h"
#include "tests/sim/harness/sim_harness.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace

int main(int count, char** vector) {
    if (count != 2) {
        std::fprintf(stderr, "usage: save_fuzz_seeds <folder>\n");
        return 2;
    }
    const std::string folder = vector[1];
    SimHarness run;
    HarnessStart(run, 50000000);
    run.keepRecords = false;
    HarnessBuildGrowingWorld(run);
    for (int year = 0; year < 2; ++year) {
        if (!HarnessRunYear(1)) return 1;
    }
    bool good = Save(folder + "/game.vnf", savetest::GameImage());
    for (uint16_t version : {7000, 7150, 7220}) {
        good = Save(folder + "/v" + std::to_string(version) + ".vnf", savetest::WriteFileAt(version)) && good;
    }
    HarnessStop();
    return good ? 0 : 1;
}
