// Seeds of the saved-game reader: the growing world after two years as the
// game writes it, and as files of three older versions write it. Given a
// second folder, the seeds of the save list there: the same files cut after
// their header and thumbnail, which is all the list and the preview read.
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

// A header and a whole thumbnail (104 x 78) with room to spare.
constexpr size_t ListSeedBytes = 8600;

}  // namespace

int main(int count, char** vector) {
    if (count != 2 && count != 3) {
        std::fprintf(stderr, "usage: save_fuzz_seeds <folder> [<save list folder>]\n");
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
    const std::string list = count == 3 ? vector[2] : "";
    auto save = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        bool saved = Save(folder + "/" + name, bytes);
        if (!list.empty()) {
            const size_t cut = bytes.size() < ListSeedBytes ? bytes.size() : ListSeedBytes;
            saved = Save(list + "/" + name, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut))) && saved;
        }
        return saved;
    };
    bool good = save("game.vnf", savetest::GameImage());
    for (uint16_t version : {7000, 7150, 7220}) {
        good = save("v" + std::to_string(version) + ".vnf", savetest::WriteFileAt(version)) && good;
    }
    HarnessStop();
    return good ? 0 : 1;
}
