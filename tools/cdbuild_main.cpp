// cdbuild <resource file> <default INI> <folder> [scenario files...]
// Writes the CD folder the DOS setup installs from (tools/cd/cd_folder.h).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/cd/cd_folder.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: cdbuild <resource file> <default INI> <folder> [scenario files...]\n");
        return 2;
    }
    const std::vector<std::string> scenarios(argv + 4, argv + argc);
    std::string error;
    if (WriteCdFolder(argv[1], argv[2], argv[3], scenarios, &error) != 0) {
        std::fprintf(stderr, "cdbuild: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
