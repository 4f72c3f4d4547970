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
#include <vector>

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

// ----------------------------------------------------------- the source scan

struct DeclaredState {
    std::string file;   // below the source tree
    std::string name;
    bool keptOff;       // the comment heading its block says why it is off the list
};

// Every variable the sources of `folder` (below the source tree; not its
// subfolders named in `skipped`) declare at file level: column 0, not
// const (a pointer to const is a variable), pointers to functions too; and
// whether the comment above says it is kept off the list (`keptOff`, the
// words each library's comment begins with).
inline std::vector<DeclaredState> FileLevelVariables(const std::string& folder, const std::set<std::string>& skipped,
                                                     const std::string& keptOff = "Off the platform's reset list") {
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
                if (lines[j - 1].find(keptOff) != std::string::npos) kept = true;
            }
            out.push_back({folder + "/" + relative, m[1], kept});
        }
    }
    return out;
}

// For the libraries whose list names each record once, without its file (the
// view's, the advisors', the shell's, the sound's and the simulation's):
// every declared variable is on `listed` (the list's record names) or kept off
// with a reason.
inline std::vector<std::string> DeclaredButNotListed(const std::set<std::string>& listed,
                                                     const std::vector<DeclaredState>& declared) {
    std::vector<std::string> missing;
    for (const DeclaredState& d : declared) {
        if (!d.keptOff && !listed.count(d.name)) missing.push_back(d.file + ": " + d.name);
    }
    return missing;
}
