// Seeds of the saved-game targets, whose inputs are changes to kept files
// (tests/fuzz/save_game_fuzz.cpp): each kept file as it stands, each cut
// after its header, and the game's file claiming a newer version. Given a
// second folder, the seeds of the save list there: the growing world after
// two years as the game and three older versions write it, cut after the
// header and thumbnail, which is all the list and the preview read.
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
    bool good = true;
    for (uint8_t file = 0; file < 4; ++file) {
        const std::string n = std::to_string(file);
        good = Save(folder + "/kept" + n, {file}) && good;
        good = Save(folder + "/cut" + n, {uint8_t(0x80 | file), 40, 0, 0}) && good;
    }
    // "7300" becomes "7301" at offset 4.
    good = Save(folder + "/newer", {0, 4, 0, 0, 3, '7', '3', '0', '1'}) && good;
    if (count == 2) return good ? 0 : 1;

    const std::string list = vector[2];
    SimHarness run;
    HarnessStart(run, 50000000);
    run.keepRecords = false;
    HarnessBuildGrowingWorld(run);
    for (int year = 0; year < 2; ++year) {
        if (!HarnessRunYear(1)) return 1;
    }
    auto save = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        const size_t cut = bytes.size() < ListSeedBytes ? bytes.size() : ListSeedBytes;
        return Save(list + "/" + name, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
    };
    good = save("game.vnf", savetest::GameImage()) && good;
    for (uint16_t version : {7000, 7150, 7220}) {
        good = save("v" + std::to_string(version) + ".vnf", savetest::WriteFileAt(version)) && good;
    }
    HarnessStop();
    return good ? 0 : 1;
}
