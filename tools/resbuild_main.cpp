// resbuild --out <resource file> --ini <ini file> [--jobs <n>] [--lessons <folder>]
// Generates every registered resource into the resource file, adds the
// lesson worlds from the folder (when given) and writes the default INI that
// points at it. Each file is written whole or not at all.
// The sounds render in up to n child processes at once (default: one per
// core); the bytes are the same for every n.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/host.h"
#include "tools/builder/default_ini.h"
#include "tools/builder/resource_registry.h"
#include "tools/formats/file_output.h"
#include "tools/formats/resource_file_writer.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "resbuild: %s\n", message.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr, "usage: resbuild --out <resource file> --ini <ini file> [--jobs <n>] [--lessons <folder>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A file past `ulimit -f` is a failed write that names the file, not an end by SIGXFSZ.
    HostFailWritesPastSizeLimit();
    std::string outPath, iniPath, jobsText, lessonFolder;
    for (int i = 1; i < argc; ++i) {
        std::string* target = nullptr;
        if (std::strcmp(argv[i], "--out") == 0) target = &outPath;
        if (std::strcmp(argv[i], "--ini") == 0) target = &iniPath;
        if (std::strcmp(argv[i], "--jobs") == 0) target = &jobsText;
        if (std::strcmp(argv[i], "--lessons") == 0) target = &lessonFolder;
        if (!target || i + 1 >= argc) return Usage();
        *target = argv[++i];
    }
    if (outPath.empty() || iniPath.empty()) return Usage();
    int jobs = 0;
    if (!jobsText.empty()) {
        char* end = nullptr;
        const long n = std::strtol(jobsText.c_str(), &end, 10);
        if (*end != 0 || n < 1 || n > 256) return Usage();
        jobs = static_cast<int>(n);
    }

    std::string error;
    // The sounds take seconds to render: find out first whether the files can be written.
    if (CheckFileReplaceable(outPath, &error) != 0 || CheckFileReplaceable(iniPath, &error) != 0) return Fail(error);
    ResourceFileWriter writer;
    if (!lessonFolder.empty() && AddLessonWorldFiles(&writer, lessonFolder, &error) != 0) return Fail(error);
    if (BuildRegisteredResources(&writer, &error, jobs) != 0) return Fail(error);
    if (WriteFileReplacing(outPath, RfwBuild(writer), &error) != 0) return Fail(error);

    std::error_code code;
    const std::string resourcePath = std::filesystem::absolute(outPath, code).lexically_normal().string();
    if (code) return Fail("cannot make " + outPath + " absolute: " + code.message());
    const std::string saveFolder = DefaultSaveFolder();
    if (saveFolder.empty()) return Fail("neither XDG_DATA_HOME nor HOME names a directory for saved games");
    // Saved games are written into this folder; make it so that the first save works.
    std::filesystem::create_directories(saveFolder, code);
    if (code) {
        std::fprintf(stderr, "resbuild: warning: cannot create %s: %s\n", saveFolder.c_str(),
                     code.message().c_str());
    }

    Bytes ini;
    if (BuildDefaultIni(resourcePath, saveFolder, &ini, &error) != 0) return Fail(error);
    if (WriteFileReplacing(iniPath, ini, &error) != 0) return Fail(error);
    std::printf("resbuild: wrote %d resources to %s and the settings to %s\n", static_cast<int>(writer.entries.size()),
                outPath.c_str(), iniPath.c_str());
    // The lesson worlds are made by lesson_build, not by this program: a file
    // without them plays every lesson's world as missing.
    if (lessonFolder.empty())
        std::fprintf(stderr, "resbuild: warning: no --lessons folder, so the file holds no lesson worlds and the "
                             "Tutorial menu's lessons cannot start (the build's folder is build/generated/lessons)\n");
    return 0;
}
