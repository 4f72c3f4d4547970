// The platform's reset lists as the tests read them: every record of the
// portable platform's list and the edge's list (the edge the test program
// links), a snapshot of their bytes, and the scan of the sources that finds
// every module's state, so each reset test derives its check from the lists.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/platform_reset.h"
#include "tests/reset_records.h"

// One record of a list and the file (below the source tree) of its module.
struct ListedRecord {
    const PlatformStateRecord* record;
    std::string file;
};

// The module's file below the source tree (the compiler names it as the
// build gave it: absolute, or from the build folder).
inline std::string ModuleFile(const PlatformModuleReset& m) {
    namespace fs = std::filesystem;
    fs::path file = m.file;
    if (file.is_relative()) file = fs::path(VNTRL_BINARY_DIR) / file;
    return fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(VNTRL_SOURCE_DIR)).generic_string();
}

inline void AppendListed(std::vector<ListedRecord>& out, const PlatformModuleReset* const* modules, int count) {
    for (int m = 0; m < count; ++m) {
        for (int i = 0; i < modules[m]->count; ++i) out.push_back({&modules[m]->records[i], ModuleFile(*modules[m])});
    }
}

// The portable platform's records, then the edge's.
inline std::vector<ListedRecord> PlatformListed() {
    std::vector<ListedRecord> out;
    AppendListed(out, PlatformModuleResets, PlatformModuleResetCount);
    AppendListed(out, EdgeModuleResets, EdgeModuleResetCount);
    return out;
}

// The edge's records alone.
inline std::vector<ListedRecord> EdgeListed() {
    std::vector<ListedRecord> out;
    AppendListed(out, EdgeModuleResets, EdgeModuleResetCount);
    return out;
}

inline std::vector<std::vector<unsigned char>> RecordBytes(const std::vector<ListedRecord>& records) {
    std::vector<std::vector<unsigned char>> out;
    for (const ListedRecord& r : records) {
        const unsigned char* b = static_cast<const unsigned char*>(r.record->state);
        out.emplace_back(b, b + r.record->size);
    }
    return out;
}

// Every record scribbled over (0xA5), the lists' reset run (PlatformReset,
// or the library's own for the layers above): each is found back
// as the first reset left it and as the process held it before main
// (`atProcessStart`, taken by a static initializer of the test file).
inline void ExpectEveryRecordBackAtItsStart(const std::vector<ListedRecord>& records,
                                            const std::vector<std::vector<unsigned char>>& atProcessStart,
                                            void (*reset)() = PlatformReset) {
    reset();   // what a test before this one left behind
    const std::vector<std::vector<unsigned char>> start = RecordBytes(records);
    for (const ListedRecord& r : records) std::memset(r.record->state, 0xA5, r.record->size);
    reset();
    for (size_t i = 0; i < records.size(); ++i) {
        const PlatformStateRecord& r = *records[i].record;
        EXPECT_EQ(0, std::memcmp(start[i].data(), r.state, r.size)) << r.record << " keeps a value the reset did not put back";
        EXPECT_EQ(0, std::memcmp(atProcessStart[i].data(), r.state, r.size))
            << records[i].file << ": " << r.record << " comes back to other values than a fresh process holds";
    }
}

// ----------------------------------------------------------- the source scan

// Every declared variable is on the lists, named by its own file's module,
// or kept off with a reason; every record the folders' sources reset or give
// a fresh value by assignment is on the lists (but those of the folders
// `notOurs`, libraries with state of their own).
inline void ExpectEveryStateListed(const std::vector<ListedRecord>& records, const std::vector<DeclaredState>& declared,
                                   const std::vector<std::string>& folders, const std::vector<std::string>& notOurs) {
    std::set<std::pair<std::string, std::string>> listedInFile;
    std::set<std::string> listed;
    for (const ListedRecord& r : records) {
        listedInFile.insert({r.file, r.record->record});
        listed.insert(r.record->record);
    }
    for (const DeclaredState& d : declared) {
        if (d.keptOff) continue;
        EXPECT_EQ(listedInFile.count({d.file, d.name}), 1u)
            << d.file << ": " << d.name << " is neither on its module's list nor kept off with a reason";
    }
    for (const std::string& folder : folders) {
        std::set<std::string> reset = RecordsResetIn(folder);
        const std::set<std::string> assigned = RecordsAssignedFreshIn(folder);
        reset.insert(assigned.begin(), assigned.end());
        for (const std::string& other : notOurs) {
            for (const std::string& name : RecordsResetIn(other)) reset.erase(name);
            for (const std::string& name : RecordsAssignedFreshIn(other)) reset.erase(name);
        }
        for (const std::string& name : reset) {
            EXPECT_EQ(listed.count(name), 1u) << folder << ": " << name << " is reset but not on the list";
        }
    }
}
