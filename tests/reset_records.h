// The state records a library's sources reset (every "ResetRecord(Name)" or
// "ResetRecordAndPadding(Name)",
// and records given a fresh value by assignment), for each library's reset
// test to find on that library's own list: a module whose record is
// missing from the list fails there.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

// Every capture of `pattern`'s first group in the folder's sources.
inline std::set<std::string> NamesFoundIn(const std::string& folder, const std::regex& pattern) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VNTRL_SOURCE_DIR) + "/" + folder)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), pattern), end; m != end; ++m) names.insert((*m)[1]);
    }
    return names;
}

inline std::set<std::string> RecordsResetIn(const std::string& folder) {
    return NamesFoundIn(folder, std::regex(R"((?:ResetRecord|ResetRecordAndPadding)\((\w+)\))"));
}

// The module records a library's sources give a fresh value by assignment
// ("Files = FilesState{};"): module state too.
inline std::set<std::string> RecordsAssignedFreshIn(const std::string& folder) {
    return NamesFoundIn(folder, std::regex(R"((?:^|[^.\w>])([A-Z]\w*) = [A-Z]\w*\{\};)"));
}
