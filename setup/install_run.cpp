// Install: the path checks, the free-space test, the copy and the INI files
// the game and the setup read afterwards.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "dos/zib.h"
#include "dospc/pc.h"
#include "platform/app/application.h"
#include "platform/app/sysbox.h"
#include "platform/files/file.h"
#include "platform/input/mouse.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text_entry.h"
#include "platform/windows/window.h"
#include "setup/installer.h"
#include "setup/setup_look.h"

namespace {

const char* const ErrorTitle = "Error Installing Vantrel";

const InstallPair Programs[] = {
    {"VNTRLDOS.EXE", "VNTRLDOS.EXE", nullptr}, {"VNTRLRUN.INI", "VNTRLRUN.INI", nullptr},
    {"QUAVR.EXE", "QUAVR.EXE", nullptr},       {"KRELDSK.EXE", "KRELDSK.EXE", nullptr},
    {"VNTRLRUN.BAT", "VNTRLRUN.BAT", nullptr}, {"UVCONFIG.EXE", "UVCONFIG.EXE", nullptr},
    {"README.TXT", "README.TXT", nullptr},
};
const InstallPair Data[] = {
    {nullptr, nullptr, nullptr}, {"MEDIUM.000", "VNTRL.000", nullptr}, {"FULL.000", "VNTRL.000", nullptr}};
// The setup's own files: an attempt that does not complete takes them away
// again (a player's earlier file waits under the aside name meanwhile).
const InstallPair FirstInstall[] = {
    {"INSTALL.BAT", "INSTALL.BAT", "INSTALL.BA~"}, {"VNTRLINS.EXE", "VNTRLINS.EXE", "VNTRLINS.EX~"},
    {"INSTALL.INI", "INSTALL.INI", "INSTALL.IN~"}, {"DOS4GW.EXE", "DOS4GW.EXE", "DOS4GW.EX~"},
};
const char* const SizeNames[] = {"Small", "Medium", "Full"};

// An installed INI file as it was before the copy, which may bring the CD's
// over it (or delete a partial one): a copy that fails or is stopped puts
// it back whole, so the installation keeps its own settings.
enum { KeptBytes = 16384 };
struct KeptFile {
    const char* name;
    int32_t length;   // -1: nothing kept (no file, unreadable or too long)
    char text[KeptBytes];
};
// Off the setup reset list: the names are constants and every install run
// keeps both files afresh (Keep sets the length first) before it reads them
// (Installer.iniFilesKept says whether this attempt has).
KeptFile KeptGameIni = {"VNTRLRUN.INI", -1, {}};
KeptFile KeptSetupIni = {"INSTALL.INI", -1, {}};

// How an installation attempt ended.
enum InstallResult {
    InstallComplete,
    InstallNoSpace,      // refused for space: nothing copied or deleted
    InstallCopyFailed,   // a file could not be written whole
    InstallStopped,      // a request to end stopped the copy
    InstallIniFailed,    // an INI file could not take the installation's keys
};

uint32_t FileSize(const char* path) {
    FileHandle file = FiOpen(path, 1);
    if (!file) return 0;
    const int32_t length = FiLength(file);
    FiClose(file);
    return length > 0 ? uint32_t(length) : 0;
}

// The same directory, whatever the case and a trailing backslash.
bool SameDirectory(const char* a, const char* b) {
    size_t na = std::strlen(a), nb = std::strlen(b);
    while (na > 0 && a[na - 1] == '\\') na--;
    while (nb > 0 && b[nb - 1] == '\\') nb--;
    if (na != nb) return false;
    for (size_t i = 0; i < na; i++)
        if (std::toupper(uint8_t(a[i])) != std::toupper(uint8_t(b[i]))) return false;
    return true;
}

const char* const FolderRefusal =
    "There was an error trying to create the directory you specified. Check the path you entered and/or enter a "
    "new path.";

// The path checks on the field's text. A path that passes becomes the
// install path as DOS names it (the folder the files go to is the one the
// INI files record), and its missing levels are made.
bool PathRefused() {
    if (!PathComponentsShort(Setup.installPath)) {
        SetupBox(ErrorTitle,
                 "The path you have specified contains sub-directories that are longer than eight characters. "
                 "Please check the path you entered and make sure that all sub-directories are less than or "
                 "equal to eight characters.",
                 "OK\0");
        return true;
    }
    // A folder DOS cannot name, or one whose files it cannot name, is
    // refused before anything is made or copied.
    char folder[SetupPathSize];
    if (!PathIsAbsolute(Setup.installPath) || !InstallPathNormal(Setup.installPath, folder, sizeof folder)) {
        SetupBox(ErrorTitle, FolderRefusal, "OK\0");
        return true;
    }
    std::snprintf(Setup.installPath, sizeof Setup.installPath, "%s", folder);
    if (Installer.pathField)
        WnSendMessage(Installer.pathField, Installer.pathField, MsgTeSetText, reinterpret_cast<intptr_t>(folder), 0);
    // Only a hard disk takes an installation: not the CD, not a letter no
    // disk answers to.
    if (!InstallDriveWritable(folder)) {
        SetupBox(ErrorTitle, FolderRefusal, "OK\0");
        return true;
    }
    // Installing into the folder the files come from would truncate them.
    if (SameDirectory(folder, Setup.sourceDirectory)) {
        SetupBox(ErrorTitle,
                 "The path you have chosen is the directory Vantrel is installed from. Please type a new path "
                 "on your hard drive.",
                 "OK\0");
        return true;
    }
    if (!InstallFolderMake(folder)) {
        SetupBox(ErrorTitle, FolderRefusal, "OK\0");
        return true;
    }
    return false;
}

// The installed VNTRL.000 is replaced by this install, so its bytes count
// as free; it is deleted only once the test has passed.
bool EnoughSpace(const char* oldData) {
    const uint32_t required = RequiredSpace();
    const uint32_t free = FreeSpace(Setup.installPath);
    if (uint64_t(free) + FileSize(oldData) >= required) return true;
    DrawSpace(required, free);
    return false;
}

// Read plainly: a keep that fails only means nothing is put back (the
// platform's read would offer the player a retry and dispatch events).
void Keep(KeptFile& kept) {
    char path[SetupPathSize + 16];
    kept.length = -1;
    if (!SetupJoin(path, sizeof path, Setup.installPath, kept.name)) return;
    FileHandle file = FiOpen(path, 1);
    if (!file) return;
    const int32_t length = FiLength(file);
    if (length >= 0 && length <= KeptBytes && std::fread(kept.text, 1, size_t(length), file) == size_t(length))
        kept.length = length;
    FiClose(file);
}

// 1 when the kept text is the file's again.
int PutBack(const KeptFile& kept) {
    if (kept.length < 0) return 0;
    char path[SetupPathSize + 16];
    if (!SetupJoin(path, sizeof path, Setup.installPath, kept.name)) return 0;
    FileHandle file = FiOpen(path, 2);
    if (!file) return 0;
    const bool written = FiWrite(kept.text, uint32_t(kept.length), file) == uint32_t(kept.length);
    return FiCloseChecked(file) == 0 && written ? 1 : 0;
}

void KeepIniFiles() {
    Keep(KeptGameIni);
    Keep(KeptSetupIni);
    Installer.iniFilesKept = 1;
}

// The installed INI files put back as they were before the copy; a game
// INI that could not be kept says at least again what was installed. A
// setup's INI the copy wrote is back as it was already (the first
// installation's files are put back by name), and is not written again.
void RestoreKept() {
    if (!Installer.iniFilesKept) return;
    if (!PutBack(KeptGameIni) && Installer.installedSize >= 0)
        IniSetIn(Setup.installPath, "vntrlrun.ini", "Installation", SizeNames[Installer.installedSize]);
    if (!InstallFirstFileWritten(KeptSetupIni.name)) PutBack(KeptSetupIni);
}

// The attempt is over: what it made is kept (complete) or given up.
void CloseAttempt(bool complete) {
    if (complete) {
        InstallFirstFilesKeep();
        InstallFolderKeep();
    } else {
        InstallFirstFilesUnmake();
        RestoreKept();
        InstallFolderUnmake();
    }
    Installer.iniFilesKept = 0;
    Installer.attemptOpen = 0;
}

// The exit handler: a program that ends with an attempt open (at a box, or
// stopped mid-copy) leaves no installation recorded that is not complete,
// no setup's own file it wrote (a setup without its INI cannot start), and
// no folder the attempt made and left empty.
void AbandonAttempt() {
    if (Installer.attemptOpen) CloseAttempt(false);
}

void OpenAttempt() {
    if (!Installer.attemptHandlerSet) {
        ZibAtExit(AbandonAttempt);
        Installer.attemptHandlerSet = 1;
    }
    Installer.attemptOpen = 1;
    // Nothing of the setup's own written by this attempt yet.
    std::memset(Installer.firstWritten, 0, sizeof Installer.firstWritten);
    std::memset(Installer.firstMovedAside, 0, sizeof Installer.firstMovedAside);
}

CopyOutcome CopyAll() {
    FileListBuild(Installer.chosenSize);
    CursorShow(0);
    ProgressOpen(RequiredSpace());
    for (int n; (n = CopyStep()) != -1;) ProgressDraw(n);
    ProgressClose();
    DrawSpace(RequiredSpace(), FreeSpace(Setup.installPath));
    CursorShow(1);
    return CopyOutcome(Installer.copyOutcome);
}

// 1 when the install folder holds a file of that name.
bool InstalledFileThere(const char* name) {
    char path[SetupPathSize + 16];
    if (!SetupJoin(path, sizeof path, Setup.installPath, name)) return false;
    FileHandle file = FiOpen(path, 1);
    if (!file) return false;
    FiClose(file);
    return true;
}

// The installation's keys; the name of the file that could not take one,
// or null when all were written. The game's INI is the installation; the
// setup's own is written when it is there (a copy the player cancelled may
// have left it out, and the installation still completes).
const char* WriteInstallation() {
    const char* path = Setup.installPath;
    const struct {
        const char* file;
        const char* key;
        const char* value;
    } keys[] = {
        {"vntrlrun.ini", "CD Path", Setup.cdPath},
        {"vntrlrun.ini", "Save games", path},
        {"install.ini", "CD Path", Setup.cdPath},
        {"install.ini", "Install path", path},
        {"vntrlrun.ini", "Installation", SizeNames[Installer.chosenSize]},
    };
    const bool setupIni = InstalledFileThere("install.ini");
    for (const auto& k : keys) {
        if (!setupIni && std::strcmp(k.file, "install.ini") == 0) continue;
        if (IniSetIn(path, k.file, k.key, k.value) != 1) return k.file;
    }
    return nullptr;
}

// The installation's new size: the old data goes (its space counts as
// free), the files are copied, and the installation's keys written.
InstallResult CopyAndRecord(const char** failedFile) {
    char oldData[SetupPathSize + 16];
    SetupJoin(oldData, sizeof oldData, Setup.installPath, "VNTRL.000");
    if (!EnoughSpace(oldData)) return InstallNoSpace;
    FiDeleteFile(oldData);
    KeepIniFiles();
    switch (CopyAll()) {
    case CopyFailed: return InstallCopyFailed;
    case CopyStopped: return InstallStopped;
    case CopyDone: case CopyCancelled: break;   // a Cancel still completes, as it always has
    }
    SetupChangeDir(Setup.installPath);
    *failedFile = WriteInstallation();
    return *failedFile ? InstallIniFailed : InstallComplete;
}

// What the player is told of an installation that did not complete; the
// folder and the INI files are as they were before by then.
void TellWhyNotInstalled(InstallResult result, const char* failedFile) {
    static char text[256];   // kept: the setup remembers what it told the player
    const char* title = ErrorTitle;
    if (result == InstallNoSpace) {
        std::snprintf(text, sizeof text, "%s",
                      "The path you have chosen to install to doesn't have enough free hard disk space. Please clear "
                      "out some space or type a new path on a different hard drive and try again.");
    } else if (result == InstallCopyFailed) {
        title = "Vantrel file error";
        std::snprintf(text, sizeof text,
                      "The file %s could not be written to the directory you chose. The installation is not "
                      "complete: check the drive and try again.",
                      Installer.failedName);
    } else {
        char upper[16] = {};
        for (int i = 0; failedFile[i] && i < 15; i++) upper[i] = char(std::toupper(uint8_t(failedFile[i])));
        std::snprintf(text, sizeof text,
                      "The settings could not be written to %s in the directory you chose. The installation is not "
                      "complete: check the drive and try again.",
                      upper);
    }
    SetupBox(title, text, "OK\0");
}

void EnterInstalledMode() {
    if (Setup.cdMode && Setup.buttonCount >= 3) {
        BtSetText(Setup.buttons[0], "Change current &Installation", SetupFont, SetupLabelColours, 1);
        BtEnable(Setup.buttons[2], 1);
        BtDraw(Setup.buttons[2], 3);
    }
}

}  // namespace

void FileListBuild(int size) {
    int n = 0;
    for (const InstallPair& p : Programs) Installer.pairs[n++] = p;
    if (size == SizeMedium || size == SizeFull) Installer.pairs[n++] = Data[size];
    if (!Setup.installed)
        for (const InstallPair& p : FirstInstall) Installer.pairs[n++] = p;
    Installer.pairCount = n;
}

uint32_t RequiredSpace() {
    uint64_t total = 0;
    for (int i = 0; i < Installer.pairCount; i++) {
        char path[SetupPathSize + 16];
        SetupJoin(path, sizeof path, Setup.sourceDirectory, Installer.pairs[i].source);
        total += FileSize(path);
    }
    return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(total);
}

uint32_t FreeSpace(const char* path) {
    const char* colon = std::strchr(path, ':');
    if (!colon || colon == path) return 0;
    const int letter = std::toupper(uint8_t(colon[-1]));
    if (letter < 'A' || letter > 'Z') return 0;
    PcRegs r = {};
    r.eax = 0x3600;
    r.edx = uint32_t(letter - 'A' + 1);
    if (PcInt(0x21, &r) != 0 || (r.eax & 0xFFFF) == 0xFFFF) return 0;   // no such drive
    return (r.eax & 0xFFFF) * (r.ebx & 0xFFFF) * (r.ecx & 0xFFFF);
}

int PathComponentsShort(const char* path) {
    int length = 0;
    for (const char* p = path; ; p++) {
        if (*p == '\\' || *p == 0) {
            if (length > 8) return 0;
            length = 0;
            if (*p == 0) return 1;
        } else {
            length++;
        }
    }
}

int PathIsAbsolute(const char* path) {
    if (path[0] == '\\' && path[1] == '\\') return 1;
    return std::isalpha(uint8_t(path[0])) && path[1] == ':' && path[2] == '\\' ? 1 : 0;
}

void RunSoundSetup() {
    char here[SetupPathSize];
    FiGetCurrentDir(here, sizeof here);
    SetupChangeDir(Setup.installPath);
    RunProgram("quavr.exe", 0);
    SetupChangeDir(here);
}

void InstallRun() {
    int width = 0, height = 0;
    if (std::sscanf(Installer.resolution, "%dx%d", &width, &height) == 2 && (width > 640 || height > 480)) {
        const int answer = SetupBox("Warning",
                                    "You have chosen a resolution that does not work with some monitors. Are you "
                                    "sure you want to choose this video resolution?",
                                    "OK\0Hell no\0");
        if (answer == 2) return;
    }
    if (PathRefused()) return;
    OpenAttempt();
    SetupChangeDir(Setup.sourceDirectory);
    // The same size copies nothing: only the resolution is written.
    const bool sizeChanges = Installer.chosenSize != Installer.installedSize;
    const char* failedFile = nullptr;
    InstallResult result = sizeChanges ? CopyAndRecord(&failedFile) : InstallComplete;
    if (result == InstallComplete && !IniSetIn(Setup.installPath, "vntrlrun.ini", "Resolution", Installer.resolution)) {
        failedFile = "vntrlrun.ini";
        result = InstallIniFailed;
    }
    CloseAttempt(result == InstallComplete);
    // A request to end stopped the copy: the installation stays as it was
    // (nothing records it as complete, so the next run copies again) and
    // the program ends here rather than at the first box it would open.
    if (result == InstallStopped) {
        SysEndOnTermination();
        return;
    }
    if (result != InstallComplete) {
        if (!PcTerminationRequested()) TellWhyNotInstalled(result, failedFile);
        return;
    }
    if (sizeChanges) Installer.installedSize = Installer.chosenSize;
    if (!Setup.installed) {
        const int answer = SetupBox("Choose Sound Card Settings",
                                    "Install will now run a Sound Card Installation Utility. You can use the "
                                    "Auto-detect feature if you don't know what your sound settings are. If you do "
                                    "not wish to configure your sound card now, press cancel.",
                                    "OK\0Cancel\0");
        if (answer == 1) RunSoundSetup();
    }
    EnterInstalledMode();
    SetupBox("Install Vantrel", "Installation Complete. To play Vantrel, quit the installer and type 'VNTRLRUN'",
             "OK\0");
    MenuShow();
    WnShow(Installer.dialog, 0);
    Setup.cdMode = 0;
    Setup.installed = 1;
    SetupChangeDir(Setup.installPath);
}
