/*
 * Checks that each folder of a source tree includes only from folders its layer table allows.
 * ReadLayerTable turns rows of the form "folder: used folders" into table.uses. CheckIncludes then
 * walks each listed folder under the root, reads the #include lines of every source file, resolves
 * the top folder each include reaches and records any folder that file may not use. A folder may
 * always include from itself, and files ending in "_main.cpp" also get the "program" row's
 * folders. An include that reaches nothing in the tree, such as a system header, passes.
 */
#include "include_check.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// This row only adds folders for program entry points; no folder of that name is scanned.
const char ProgramRow[] = "program";

// Spaces, tabs and carriage returns come off both ends; an all-blank line gives "".
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A program's entry point starts the platform on a host of its choice.
bool IsProgramMain(const fs::path& file) {
    const std::string name = file.filename().string();
    // The name must be longer than the suffix, so a file named just "_main.cpp" does not count.
    return name.size() > 9 && name.compare(name.size() - 9, 9, "_main.cpp") == 0;
}

// The extension is compared exactly, so ".CPP" is not a source.
bool IsSource(const fs::path& file) {
    static const std::set<std::string> extensions = {".c",   ".cc",  ".cpp", ".cxx", ".h",
                                                     ".hh",  ".hpp", ".hxx", ".inc", ".ipp"};
    return extensions.count(file.extension().string()) != 0;
}

struct Include {
    std::string path;
    bool quoted;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    // Captures the opening delimiter and the path, which ends at the first closing quote or angle
    // bracket; spaces are allowed before and after the "#".
    static const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, include)) found.push_back({m[2], m[1] == "\""});
    }
    return found;
}

// The first component of the path, e.g. "host" for "host/sdl/x.h"; an empty path gives "".
std::string FirstPart(const fs::path& path) { return path.empty() ? "" : path.begin()->string(); }

// The top folder of the tree an include reaches, "" for one outside it (the
// system's and libraries' headers). The tree's root is the include path; a
// quoted include looks beside the including file first, and a path that
// starts with "." is taken from there.
std::string IncludedFolder(const fs::path& root, const fs::path& file, const Include& include,
                           const std::set<std::string>& folders) {
    const fs::path name = fs::path(include.path).lexically_normal();
    const bool dotted = include.path.rfind("./", 0) == 0 || include.path.rfind("../", 0) == 0;
    const fs::path beside = (file.parent_path() / include.path).lexically_normal();
    fs::path reached = name;
    // For root/host/sdl/a.cpp including "../common/b.h", beside is root/host/common/b.h, made
    // relative as host/common/b.h, so the top is "host". Otherwise the include is read from the
    // root, so "platform/x.h" gives "platform".
    if (dotted || (include.quoted && fs::is_regular_file(beside))) reached = beside.lexically_relative(root);
    const std::string top = FirstPart(reached);
    // Returned as is, so the caller sees a folder the file is not allowed.
    if (top == "..") return top;   // out of the tree by a relative path: never a sound include
    return folders.count(top) ? top : "";
}

}  // namespace

bool ReadLayerTable(const fs::path& file, LayerTable& table, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    static const std::regex row(R"(^([a-z0-9_]+):(.*)$)");
    // The table is cleared first; after an error it holds the rows read before the failing line.
    table = {};
    std::string line;
    int number = 0;
    std::smatch m;
    while (std::getline(in, line)) {
        ++number;
        // Everything from the first '#' on is a comment.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        // A row is a lowercase folder name, a colon and a list split on whitespace: "host:
        // platform common" sets uses["host"] to {"platform", "common"}. An empty list is allowed.
        if (!std::regex_match(line, m, row)) {
            error = file.string() + ":" + std::to_string(number) + ": not a row: " + line;
            return false;
        }
        const std::string folder = m[1];
        // A folder's second row is an error, reported with its line number.
        if (table.uses.count(folder)) {
            error = file.string() + ":" + std::to_string(number) + ": a second row for " + folder;
            return false;
        }
        std::set<std::string>& uses = table.uses[folder];
        std::istringstream words(m[2].str());
        for (std::string word; words >> word;) uses.insert(word);
    }
    return true;
}

std::vector<IncludeViolation> CheckIncludes(const fs::path& given, const LayerTable& table) {
    const fs::path root = given.lexically_normal();
    // The folders an include can name: the table's and the tree's own.
    std::set<std::string> folders;
    // Besides the table's rows, every directory under the root counts, so an include into a folder
    // the table does not name still reaches the tree and is reported.
    for (const auto& [folder, uses] : table.uses) folders.insert(folder);
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    }
    const auto program = table.uses.find(ProgramRow);

    std::vector<IncludeViolation> violations;
    for (const auto& [layer, uses] : table.uses) {
        const fs::path folder = root / layer;
        // The program row and any row whose folder does not exist under the root are skipped.
        if (layer == ProgramRow || !fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() || !IsSource(file)) continue;
            std::set<std::string> allowed = uses;
            allowed.insert(layer);
            if (IsProgramMain(file) && program != table.uses.end()) {
                allowed.insert(program->second.begin(), program->second.end());
            }
            for (const Include& include : IncludesOf(file)) {
                const std::string top = IncludedFolder(root, file, include, folders);
                if (top.empty() || allowed.count(top)) continue;
                // Each violation gives the file's path relative to the root and the include as
                // written.
                violations.push_back({file.lexically_relative(root).string(), include.path});
            }
        }
    }
    return violations;
}
