// quavr_files <folder>: writes QUAVR.EXE and QUAVR.INI, the DOS game's
// sound engine container and its driver choice, into the folder.
#include <cstdio>
#include <string>

#include "tools/formats/file_output.h"
#include "tools/sound/quavr_modules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quavr_files <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::string error;
    if (WriteFileReplacing(folder + "/QUAVR.EXE", BuildQuavrExe(), &error) != 0 ||
        WriteFileReplacing(folder + "/QUAVR.INI", BuildQuavrIni(), &error) != 0) {
        std::fprintf(stderr, "quavr_files: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
