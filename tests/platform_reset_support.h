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

// Every record scribbled over (0xA5), PlatformReset run: each is found back
// as the first reset left it and as the process held it before main
// (`atProcessStart`, taken by a static initializer of the test file).
inline void ExpectEveryRecordBackAtItsStart(const std::vector<ListedRecord>& records,
                                            const std::vector<std::vector<unsigned char>>& atProcessStart) {
    PlatformReset();   // what a test before this one left behind
    const std::vector<std::vector<unsigned char>> start = RecordBytes(records);
    for (const ListedRecord& r : records) std::memset(r.record->state, 0xA5, r.record->size);
    PlatformReset();
    for (size_t i = 0; i < records.size(); ++i) {
        const PlatformStateRecord& r = *records[i].record;
        EXPECT_EQ(0, std::memcmp(start[i].data(), r.state, r.size)) << r.record << " keeps a value PlatformReset did not put back";
        EXPECT_EQ(0, std::memcmp(atProcessStart[i].data(), r.state, r.size))
            << records[i].file << ": " << r.record << " comes back to other values than a fresh process holds";
    }
}

// ----------------------------------------------------------- the source scan

struct DeclaredState {
    std::string file;   // below the source tree
    std::string name;
    bool keptOff;       // the comment heading its block says why it is off the list
};

// Every variable the sources of `folder` (below the source tree; not its
// subfolders named in `skipped`) declare at file level: column 0, not
// const (a pointer to const is a variable), pointers to functions too; and
// whether the comment above says it is kept off the list.
inline std::vector<DeclaredState> FileLevelVariables(const std::string& folder, const std::set<std::string>& skipped) {
    const std::string root = std::string(VNTRL_SOURCE_DIR) + "/" + folder;
    const std::regex variable(
        R"(^(?:static )?(?:std::\w+<[^>]*>|[A-Za-z_][\w:]*)[\s\*&]+(\w+)\s*(?:\[[^\]]*\]\s*)*(?:=[^;(]*|\{[^;]*\})?;.*$)");
    const std::regex pointerToFunction(R"(^[A-Za-z_][\w:\s\*]*\(\*(\w+)\)\([^)]*\)\s*(?:=[^;]*)?;.*$)");
    const std::regex pointerToConst(R"(^(?:static )?const [A-Za-z_][\w:]*\s*\*\s*(\w+)\s*(?:=[^;(]*)?;.*$)");
    const std::regex notAVariable(R"(^(const|constexpr|static_assert|using|return|namespace|struct|class|enum|typedef|template|extern|#|//|\}))");
    std::vector<DeclaredState> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (skipped.count(relative.substr(0, relative.find('/')))) continue;
        std::ifstream in(entry.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.empty()) continue;
            std::smatch m;
            if (!std::regex_match(line, m, pointerToConst)) {
                if (std::regex_search(line, notAVariable)) continue;
                if (!std::regex_match(line, m, variable) && !std::regex_match(line, m, pointerToFunction)) continue;
            }
            bool kept = false;
            // The comment may head a block of declarations (up to a blank line).
            for (size_t j = i; j > 0 && !lines[j - 1].empty(); --j) {
                if (lines[j - 1].find("Off the platform's reset list") != std::string::npos) kept = true;
            }
            out.push_back({folder + "/" + relative, m[1], kept});
        }
    }
    return out;
}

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
