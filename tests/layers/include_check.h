// The layers' directions as the include check reads them: the build's table
// (cmake/layers.txt) and the #include lines of a source tree held against it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// Each row of the table: a top folder and the top folders it may use. The
// `program` row is what a program's entry file may use beyond its folder's.
struct LayerTable {
    std::map<std::string, std::set<std::string>> uses;
};

// Reads the table; false (with the reason in `error`) on a line that is no
// row, a folder with two rows, or a file that cannot be read.
bool ReadLayerTable(const std::filesystem::path& file, LayerTable& table, std::string& error);

struct IncludeViolation {
    std::string file;      // below the tree's root
    std::string include;   // as written
};

// Every include, quoted or angle-bracketed, of the sources of the table's
// folders below `root` that names a folder the file's row does not allow.
std::vector<IncludeViolation> CheckIncludes(const std::filesystem::path& root, const LayerTable& table);
