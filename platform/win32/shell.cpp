// The program's start-up: single instance, program directory, command line,
// INI path, platform start, the game, and shutdown.
#include "platform/app/application.h"

#include <cstring>
#include <string>

#include "host/host.h"
#include "platform/display/display.h"
#include "platform/files/file.h"

int32_t PlatformState = 0;
char IniPath[256];
char DocumentPath[1024];
char ProgramPath[256];

namespace {

// The shell's own record, cleared at every entry to WinMain.
struct ShellState {
    intptr_t instance;
    intptr_t previousInstance;
    char* commandLine;
    int showMode;
    int exitCode;
    char iniArgument[256];
    char windowClassName[256];
};
ShellState Shell;

const Application* CurrentApplication = nullptr;

// Copies text into a buffer of the given size only when it fits whole.
bool CopyWhole(char* destination, size_t capacity, const char* text) {
    size_t length = std::strlen(text);
    if (length >= capacity) return false;
    std::memcpy(destination, text, length + 1);
    return true;
}

const char* FileNameOf(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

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

void ClearDisplayWords() {
    ScreenWidth = ScreenHeight = 0;
    DesktopWidth = DesktopHeight = 0;
}

}  // namespace

void AppSetApplication(const Application* application) {
    CurrentApplication = application;
    PlatformSound = application != nullptr ? application->sound : SoundEntries{};
}
const Application* AppGetApplication() { return CurrentApplication; }

int CheckSingleInstance() {
    // The program's own name first, then the fixed name every copy shares.
    if (HostClaimInstance(Shell.windowClassName)) return 1;
    if (HostClaimInstance("VNTRL.EXE")) return 1;
    return 0;
}

int RegisterMainWindowClass() {
    // The host keeps one top-level window and needs no class or marker
    // window; the class name already serves as the single-instance claim.
    return 0;
}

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
    Shell.iniArgument[0] = 0;
    DocumentPath[0] = 0;
    for (int i = 1; i < count; ++i) {
        char* word = vector[i];
        if (IsHelpSwitch(word) && !NamesExistingFile(word)) HostExit(0);
        char* dot = std::strrchr(word, '.');
        if (!dot) continue;
        for (char* c = dot; *c; ++c) {
            if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
        }
        // A word too long for its buffer is refused rather than cut.
        if (std::strcmp(dot, ".INI") == 0) {
            CopyWhole(Shell.iniArgument, sizeof Shell.iniArgument, word);
        } else if (std::strcmp(dot, ".VNF") == 0 || std::strcmp(dot, ".VSC") == 0) {
            CopyWhole(DocumentPath, sizeof DocumentPath, word);
        }
    }
}

void SetDefaultIniPath() {
    if (Shell.iniArgument[0] != 0) {
        std::strcpy(IniPath, Shell.iniArgument);
        return;
    }
    // The program's base name with ".ini", relative to the program directory.
    const char* name = FileNameOf(ProgramPath);
    size_t length = std::strlen(name);
    if (const char* dot = std::strrchr(name, '.')) length = static_cast<size_t>(dot - name);
    if (length > sizeof IniPath - 5) length = sizeof IniPath - 5;
    std::memcpy(IniPath, name, length);
    std::strcpy(IniPath + length, ".ini");
}

int WinMain(intptr_t instance, intptr_t previousInstance, char* commandLine, int showMode) {
    std::memset(&Shell, 0, sizeof Shell);
    ClearDisplayWords();
    PlatformState = 0;
    IniPath[0] = 0;
    DocumentPath[0] = 0;
    ProgramPath[0] = 0;
    Shell.instance = instance;
    Shell.previousInstance = previousInstance;
    Shell.commandLine = commandLine;
    Shell.showMode = showMode;
    Shell.exitCode = 0;

    // A program path that does not fit would leave us without a directory,
    // an INI file or an instance name: a failed start.
    if (HostModulePath(ProgramPath, sizeof ProgramPath) < 0) return 1;
    CopyWhole(Shell.windowClassName, sizeof Shell.windowClassName, FileNameOf(ProgramPath));

    if (CheckSingleInstance()) return 0;
    RegisterMainWindowClass();
    ChangeToProgramDirectory(ProgramPath);

    int count = 0;
    char* vector[ShellArgumentCapacity];
    SplitCommandLine(&count, vector, Shell.commandLine);
    ScanArguments(count, vector);
    SetDefaultIniPath();

    // A start that fails ends with a non-zero status, so scripts can tell.
    if (SysInitialize() != 0) return 1;

    int result = 0;
    if (CurrentApplication && CurrentApplication->main) result = CurrentApplication->main(count, vector);
    HostPostQuit(0);
    SysShutdown();
    // A game that could not start has said why; its exit status says so too.
    return result != 0 ? 1 : Shell.exitCode;
}

void SysEndOnTermination() {
    // Not yet up: the first pump step after the start-up ends it. Shutting
    // down already: that shutdown finishes on its own.
    if (PlatformState != 1) return;
    // Nothing is saved: a save only happens when the player asks. A save in
    // progress writes a temporary file and puts it in place without a pump
    // step, so it has finished by now; one ended earlier (in its dialog or
    // a box) leaves the slot's old file as it was.
    SysShutdown();
    HostExit(0);
}

int PlatformMain(const Application* application) {
    AppSetApplication(application);
    HostCatchTermination();
    // WinMain cuts the command line in place, so it gets its own copy, which
    // lives as long as the argument vector pointing into it.
    std::string commandLine = HostCommandLine();
    return WinMain(0, 0, commandLine.data(), HostShowNormal);
}
