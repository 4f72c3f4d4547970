// The support library's and the file library's reset lists as their tests
// read them (the lists' types are the support library's own, below the
// platform's): every record of a list, a snapshot of their bytes, and the
// check that each comes back to its start, so each test derives its check
// from the list.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/kestel/source/kestel_reset.h"
#include "tests/reset_records.h"

// One record of a list and the file (below the source tree) of its module.
struct KestelListed {
    const KestelStateRecord* record;
    std::string file;
};

inline std::vector<KestelListed> KestelListedOf(const KestelModuleReset* const* modules, int count) {
    namespace fs = std::filesystem;
    std::vector<KestelListed> out;
    for (int m = 0; m < count; ++m) {
        fs::path file = modules[m]->file;
        if (file.is_relative()) file = fs::path(VNTRL_BINARY_DIR) / file;
        const std::string relative =
            fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(VNTRL_SOURCE_DIR)).generic_string();
        for (int i = 0; i < modules[m]->count; ++i) out.push_back({&modules[m]->records[i], relative});
    }
    return out;
}

inline std::vector<std::vector<unsigned char>> RecordBytes(const std::vector<KestelListed>& records) {
    std::vector<std::vector<unsigned char>> out;
    for (const KestelListed& r : records) {
        const unsigned char* b = static_cast<const unsigned char*>(r.record->state);
        out.emplace_back(b, b + r.record->size);
    }
    return out;
}

// Every record scribbled over (0xA5), the library's reset run: each is
// found back as the first reset left it and as the process held it before
// main (`atProcessStart`, taken by a static initializer of the test file).
inline void ExpectEveryRecordBackAtItsStart(const std::vector<KestelListed>& records,
                                            const std::vector<std::vector<unsigned char>>& atProcessStart,
                                            void (*reset)()) {
    reset();   // what a test before this one left behind
    const std::vector<std::vector<unsigned char>> start = RecordBytes(records);
    for (const KestelListed& r : records) std::memset(r.record->state, 0xA5, r.record->size);
    reset();
    for (size_t i = 0; i < records.size(); ++i) {
        const KestelStateRecord& r = *records[i].record;
        EXPECT_EQ(0, std::memcmp(start[i].data(), r.state, r.size)) << r.record << " keeps a value the reset did not put back";
        EXPECT_EQ(0, std::memcmp(atProcessStart[i].data(), r.state, r.size))
            << records[i].file << ": " << r.record << " comes back to other values than a fresh process holds";
    }
}

// Each record named once (by its address).
inline void ExpectEachRecordNamedOnce(const std::vector<KestelListed>& records) {
    std::set<const void*> seen;
    for (const KestelListed& r : records) EXPECT_TRUE(seen.insert(r.record->state).second) << r.record->record;
}

// Every declared variable is on the list, named by its own file's module, or
// kept off with a reason; every record the folder's sources reset or give a
// fresh value by assignment is on the list or kept off with a reason.
inline void ExpectEveryStateListed(const std::vector<KestelListed>& records, const std::vector<DeclaredState>& declared,
                                   const std::string& folder) {
    std::set<std::pair<std::string, std::string>> listedInFile;
    std::set<std::string> listed, keptOff;
    for (const KestelListed& r : records) {
        listedInFile.insert({r.file, r.record->record});
        listed.insert(r.record->record);
    }
    for (const DeclaredState& d : declared) {
        if (d.keptOff) {
            keptOff.insert(d.name);
            continue;
        }
        EXPECT_EQ(listedInFile.count({d.file, d.name}), 1u)
            << d.file << ": " << d.name << " is neither on its module's list nor kept off with a reason";
    }
    std::set<std::string> reset = RecordsResetIn(folder);
    const std::set<std::string> assigned = RecordsAssignedFreshIn(folder);
    reset.insert(assigned.begin(), assigned.end());
    for (const std::string& name : reset) {
        if (keptOff.count(name)) continue;
        EXPECT_EQ(listed.count(name), 1u) << folder << ": " << name << " is reset but not on the list";
    }
}
