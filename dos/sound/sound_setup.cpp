#include "dos/sound/sound_setup.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "dos/dos_calls.h"
#include "dos/sound/engine_loader.h"
#include "dos/text_screen.h"
#include "dospc/pc.h"
#include "platform/files/file.h"

namespace {

// QUAVR.INI and the two names beside it that a replacement uses: the new
// file is written whole as QUAVR.TMP, and the old one waits as QUAVR.BAK
// while the new one takes its name (a rename never replaces a file).
struct IniNames {
    std::string ini, temporary, aside, folder;
};

// The folder a prefix names, for its commit: "." for the current one; a
// root (C:\ or \) or a drive's current folder (C:) as it is.
std::string FolderOf(const std::string& prefix) {
    const size_t n = prefix.size();
    if (n == 0) return ".";
    const bool root = n == 1 || prefix.back() == ':' || (n == 3 && prefix[1] == ':');
    return root ? prefix : prefix.substr(0, n - 1);
}

IniNames NamesBeside(const std::string& program) {
    const size_t cut = program.find_last_of("\\/:");
    const std::string prefix = cut == std::string::npos ? std::string() : program.substr(0, cut + 1);
    return IniNames{prefix + "QUAVR.INI", prefix + "QUAVR.TMP", prefix + "QUAVR.BAK", FolderOf(prefix)};
}

// A set-up stopped part-way is put right before this one writes. Stopped
// between its renames, the old file (whole) takes its name again; stopped
// after them, the old file goes. When it cannot be put right, QUAVR.BAK stays
// and the old file cannot step aside: the replacement then fails, the old
// file kept.
void PutRightAStoppedSetup(const IniNames& names) {
    if (!DosFileExists(names.aside.c_str())) return;
    if (DosFileExists(names.ini.c_str()))
        FiDeleteFile(names.aside.c_str());
    else
        FiRenameFile(names.aside.c_str(), names.ini.c_str());
}

enum SetupWrite { SetupWritten, SetupCannotCreate, SetupCannotWrite, SetupCannotReplace };

// The new bytes, every write, the commit and the close checked.
SetupWrite WriteTemporary(const IniNames& names, const unsigned char* bytes, uint32_t size) {
    FileHandle file = FiOpen(names.temporary.c_str(), 2);
    if (!file) return SetupCannotCreate;
    FileWriteError = 0;
    const bool written = FiWrite(bytes, size, file) == size && FileWriteError == 0;
    const bool committed = written && FiCommit(file) == 0;
    const bool closed = FiCloseChecked(file) == 0;
    return written && committed && closed ? SetupWritten : SetupCannotWrite;
}

// The new file takes QUAVR.INI's name; the old one goes only once the new
// one's name is on the disk. On a failure the old file is back in its place.
SetupWrite TakeTheName(const IniNames& names) {
    const bool hadOld = FiRenameFile(names.ini.c_str(), names.aside.c_str()) == 0;
    if (FiRenameFile(names.temporary.c_str(), names.ini.c_str()) != 0) {
        if (hadOld) FiRenameFile(names.aside.c_str(), names.ini.c_str());
        return SetupCannotReplace;
    }
    if (FiCommitFolder(names.folder.c_str()) != 0) {
        FiRenameFile(names.ini.c_str(), names.temporary.c_str());
        if (hadOld) FiRenameFile(names.aside.c_str(), names.ini.c_str());
        return SetupCannotWrite;
    }
    if (hadOld) FiDeleteFile(names.aside.c_str());
    return SetupWritten;
}

SetupWrite ReplaceIni(const IniNames& names, const unsigned char* bytes, uint32_t size) {
    SetupWrite result = WriteTemporary(names, bytes, size);
    if (result == SetupWritten) result = TakeTheName(names);
    if (result != SetupWritten) FiDeleteFile(names.temporary.c_str());
    return result;
}

const char* WhyNotWritten(SetupWrite result) {
    switch (result) {
    case SetupCannotCreate: return "its folder cannot be written to";
    case SetupCannotReplace: return "the old file cannot be replaced";
    default: return "the disk is full or cannot be written to";
    }
}

}  // namespace

void QvSoundSetupIni(unsigned char* out, unsigned bytes) {
    std::memset(out, 0, bytes);
    if (bytes < QvSoundSetupIniBytes) return;
    std::strcpy(reinterpret_cast<char*>(out + QvIniNameBytes), QvSoundDeviceModuleName);
    out[28] = 1;   // one driver record
    std::strcpy(reinterpret_cast<char*>(out + QvIniHeaderBytes), QvSoundDeviceModuleName);
}

int QvSoundSetupMain(int count, const char* const* words) {
    const IniNames names = NamesBeside(count > 0 && words[0] ? words[0] : "");
    unsigned char ini[QvSoundSetupIniBytes];
    QvSoundSetupIni(ini, sizeof ini);
    PcPrintWrapped("Quavr sound set-up\r\n");
    PutRightAStoppedSetup(names);
    const bool hadOld = DosFileExists(names.ini.c_str());
    const SetupWrite result = ReplaceIni(names, ini, sizeof ini);
    if (result != SetupWritten) {
        PcPrintWrapped(("Settings not written to " + names.ini + ": " + WhyNotWritten(result) + ".\r\n").c_str());
        PcPrintWrapped(hadOld ? "The old settings are kept.\r\n" : "Without them the game stays silent.\r\n");
        DosHoldTextScreen(QvSoundSetupShownMs);
        return 1;
    }
    PcPrintWrapped("Wave driver: the sound device of this PC (QVSD.DRV), 22050 Hz.\r\n");
    PcPrintWrapped(("Settings written to " + names.ini + ".\r\n").c_str());
    // On the screen long enough to be read, or until a key.
    DosHoldTextScreen(QvSoundSetupShownMs);
    return 0;
}

void QvInstallSoundSetup() { PcInstallProgram("QUAVR.EXE", QvSoundSetupMain); }
