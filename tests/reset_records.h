// The state records a library's sources reset (every "ResetRecord(Name)"),
// for each library's reset test to find on that library's own list: a
// module whose record is missing from the list fails there.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

inline std::set<std::string> RecordsResetIn(const std::string& folder) {
    std::set<std::string> names;
    const std::regex call(R"(ResetRecord\((\w+)\))");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VNTRL_SOURCE_DIR) + "/" + folder)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) names.insert((*m)[1]);
    }
    return names;
}
