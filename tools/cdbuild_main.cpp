// cdbuild <resource file> <default INI> <folder>
// Writes the CD folder the DOS setup installs from (tools/cd/cd_folder.h).
#include <cstdio>
#include <string>

#include "tools/cd/cd_folder.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: cdbuild <resource file> <default INI> <folder>\n");
        return 2;
    }
    std::string error;
    if (WriteCdFolder(argv[1], argv[2], argv[3], &error) != 0) {
        std::fprintf(stderr, "cdbuild: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
