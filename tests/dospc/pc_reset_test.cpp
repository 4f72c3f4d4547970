// PcReset puts every part of the PC at power-on from one table (PcParts):
// each record a part's reset does not read is scribbled over and found
// again as the first reset left it; the parts whose reset first gives back
// what they hold (the memory's block, open files, the sound device's queue,
// the programs and their folder) are found empty of what a program
// left in them. Every file-level variable of dospc/ is on the table,
// named by its own file's part, or says at its declaration why not.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dospc/pc.h"
#include "dospc/pc_internal.h"
#include "tests/reset_records.h"

namespace {

struct Listed {
    const PcPartReset* part;
    const PcStateRecord* record;
};

std::vector<Listed> PcListed() {
    std::vector<Listed> out;
    for (int p = 0; p < PcPartCount; ++p) {
        for (int i = 0; i < PcParts[p]->count; ++i) out.push_back({PcParts[p], &PcParts[p]->records[i]});
    }
    return out;
}

std::vector<std::vector<unsigned char>> Bytes(const std::vector<Listed>& records) {
    std::vector<std::vector<unsigned char>> out;
    for (const Listed& r : records) {
        const unsigned char* b = static_cast<const unsigned char*>(r.record->state);
        out.emplace_back(b, b + r.record->size);
    }
    return out;
}

// The part's file below the source tree.
std::string FileOf(const PcPartReset& part) {
    namespace fs = std::filesystem;
    fs::path file = part.file;
    if (file.is_relative()) file = fs::path(VNTRL_BINARY_DIR) / file;
    return fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(VNTRL_SOURCE_DIR)).generic_string();
}

int Program(int, const char* const*) { return 0; }
void Hook() {}

TEST(PcResetTest, EveryRecordOnTheTableComesBackToPowerOn) {
    const std::vector<Listed> records = PcListed();
    ASSERT_GE(records.size(), 15u);
    PcReset();
    const std::vector<std::vector<unsigned char>> start = Bytes(records);
    int scribbled = 0;
    for (const Listed& r : records) {
        if (r.part->holds) continue;
        std::memset(r.record->state, 0xA5, r.record->size);
        ++scribbled;
    }
    ASSERT_GE(scribbled, 10);
    PcReset();
    const std::vector<std::vector<unsigned char>> after = Bytes(records);
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].part->holds) continue;
        EXPECT_EQ(start[i], after[i]) << records[i].part->part << ": " << records[i].record->record
                                      << " keeps a value PcReset did not put back";
    }
}

// The parts that hold something are not scribbled (their reset reads them):
// what a program left there is gone all the same.
TEST(PcResetTest, WhatAProgramLeftInThePartsThatHoldIsGone) {
    PcReset();
    const char* names[] = {"A.EXE", "B.EXE", "C.EXE", "D.EXE", "E.EXE", "F.EXE", "G.EXE", "H.EXE"};
    for (const char* name : names) ASSERT_EQ(PcInstallProgram(name, Program), 0);
    ASSERT_EQ(PcInstallProgram("FULL.EXE", Program), -1);   // eight at most
    PcSetExitHook(Hook);
    PcReset();
    for (const char* name : names) EXPECT_EQ(PcInstallProgram(name, Program), 0) << name;
    EXPECT_EQ(PcSetExitHook(nullptr), nullptr);
    PcReset();
}

TEST(PcResetTest, EachRecordIsNamedOnce) {
    std::set<const void*> seen;
    for (const Listed& r : PcListed()) EXPECT_TRUE(seen.insert(r.record->state).second) << r.record->record;
}

TEST(PcResetTest, EveryPartsStateIsOnTheTableOrSaysWhyNot) {
    const std::vector<DeclaredState> declared = FileLevelVariables("dospc", {}, "Off the PC's reset table");
    // The scan sees every part's record (a guard against a scan that finds nothing).
    ASSERT_GE(declared.size(), 15u);
    std::set<std::pair<std::string, std::string>> listed;
    for (const Listed& r : PcListed()) listed.insert({FileOf(*r.part), r.record->record});
    for (const DeclaredState& d : declared) {
        if (d.keptOff) continue;
        EXPECT_EQ(listed.count({d.file, d.name}), 1u)
            << d.file << ": " << d.name << " is neither on the PC's table nor kept off with a reason";
    }
}

}  // namespace
