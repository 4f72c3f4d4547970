// The program's paths and command line, the application record: the same
// on both edges (the desktop shell and the DOS start-up).
#include "platform/edge/arguments.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/edge/edge_resets.h"
#include "platform/files/file.h"

int32_t PlatformState = 0;

// Off the platform's reset list: the program's paths, set by the edge's
// entry before it starts the platform (the program's directory, the command
// line's scan, the INI file's default).
char IniPath[256];
char DocumentPath[1024];
char ProgramPath[256];

namespace {

// Off the platform's reset list: handed over by the program before the
// start, and the command line's scan made before it.
const Application* CurrentApplication = nullptr;
char IniArgument[256];   // the ".INI" word of the command line, or empty

// True when the word names a file that exists (relative words from the
// program directory, made current before the scan). Such a word is a file
// whatever it starts with: a native absolute path starts with '/'.
bool NamesExistingFile(const char* word) {
    FileHandle file = FiOpen(word, 1);
    if (!file) return false;
    FiClose(file);
    return true;
}

// The help switch: a slash or hyphen followed by a question mark. It is the
// only switch; every other word is read as a file name.
bool IsHelpSwitch(const char* word) { return (word[0] == '/' || word[0] == '-') && word[1] == '?'; }

// A file name too long for its buffer is refused whole, never cut (a cut
// name could name another file), and the player is told why, with the
// name's start and end; the edge says what happens without it.
void RefuseLongName(const char* word, size_t capacity, int iniFile) {
    const size_t length = std::strlen(word);
    enum { Head = 40, Tail = 16 };
    char text[256];
    std::snprintf(text, sizeof text,
                  "A file name on the command line is too long: %zu characters, where at most %zu are taken.\n"
                  "  %.*s...%s\n",
                  length, capacity - 1, int(Head), word, word + (length > Tail ? length - Tail : 0));
    SysRefuseArgument(text, iniFile);
}

// The word's extension (from its last '.') is `extension`, compared without
// regard to case as the player may type it; the word itself is not changed.
bool HasExtension(const char* word, const char* extension) {
    const char* dot = std::strrchr(word, '.');
    return dot != nullptr && strcasecmp(dot, extension) == 0;
}

}  // namespace

// Copies text into a buffer of the given size only when it fits whole.
bool ArgCopyWhole(char* destination, size_t capacity, const char* text) {
    size_t length = std::strlen(text);
    if (length >= capacity) return false;
    std::memcpy(destination, text, length + 1);
    return true;
}

const char* ArgFileName(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

void AppSetApplication(const Application* application) {
    CurrentApplication = application;
    PlatformSound = application != nullptr ? application->sound : SoundEntries{};
}
const Application* AppGetApplication() { return CurrentApplication; }

int ChangeToProgramDirectory(const char* programPath) {
    char drive[260] = "";
    char directory[260] = "";
    FiSplitPath(programPath, drive, directory, nullptr, nullptr);
    if (drive[0] != 0) {
        char letter = drive[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        FiChangeDrive(letter - 'A' + 1);
    }
    return FiChangeDir(directory);
}

void SplitCommandLine(int* count, char** vector, char* commandLine) {
    int n = 0;
    vector[n++] = ProgramPath;
    char* p = commandLine;
    while (p && *p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == 0) break;
        // A double quote opens or closes a quoted part and is dropped; blanks
        // inside one belong to the word, so a name with blanks stays whole.
        // The word is written back over itself, never longer than it was.
        char* word = p;
        char* out = p;
        bool quoted = false;
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '"') {
                quoted = !quoted;
                ++p;
                continue;
            }
            *out++ = *p++;
        }
        const bool more = *p != 0;
        *out = 0;
        if (more) ++p;
        if (n < ShellArgumentCapacity) vector[n++] = word;  // further words are ignored
    }
    *count = n;
}

void ScanArguments(int count, char** vector) {
    IniArgument[0] = 0;
    DocumentPath[0] = 0;
    for (int i = 1; i < count; ++i) {
        char* word = vector[i];
        if (IsHelpSwitch(word) && !NamesExistingFile(word)) HostExit(0);
        // The name is kept as typed: on the host, "a.vnf" and "a.VNF" are
        // two files. A word too long for its buffer is refused rather than cut.
        if (HasExtension(word, ".INI")) {
            if (!ArgCopyWhole(IniArgument, sizeof IniArgument, word)) RefuseLongName(word, sizeof IniArgument, 1);
        } else if (HasExtension(word, ".VNF") || HasExtension(word, ".VSC")) {
            if (!ArgCopyWhole(DocumentPath, sizeof DocumentPath, word)) RefuseLongName(word, sizeof DocumentPath, 0);
        }
    }
}

void SetDefaultIniPath() {
    if (IniArgument[0] != 0) {
        std::strcpy(IniPath, IniArgument);
        return;
    }
    // The program's base name with ".ini", relative to the program directory.
    const char* name = ArgFileName(ProgramPath);
    size_t length = std::strlen(name);
    if (const char* dot = std::strrchr(name, '.')) length = static_cast<size_t>(dot - name);
    if (length > sizeof IniPath - 5) length = sizeof IniPath - 5;
    std::memcpy(IniPath, name, length);
    std::strcpy(IniPath + length, ".ini");
}

// The module's records on the edge's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(PlatformState),
};

}  // namespace

const PlatformModuleReset ArgumentsStateRecords = PLATFORM_MODULE(Records, "program state");
