#include "shell/savegame/save_slots.h"

#include <cstdio>
#include <cstring>

#include "platform/app/application.h"
#include "platform/files/file.h"
#include "platform/ini/ini.h"
#include "platform/resources/resource.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_recovery.h"
#include "shell/seams/shell_seams.h"

uint8_t SaveKind = SaveFileGame;

namespace {

struct Folder {
    bool read = false;
    bool present = false;
    char path[SaveFolderCapacity + 1] = {};
};
Folder SaveFolderSetting;
Folder CdFolderSetting;

// "CD Path" names the resource file: its drive and directory (everything
// up to the last separator), without one trailing separator. A value that
// ends in a separator names that folder; one without loses its last part.
void CdFolderOf(char* path) {
    size_t cut = 0;
    for (size_t i = 0; path[i] != 0; ++i) {
        if (path[i] == '\\' || path[i] == '/') cut = i + 1;
    }
    if (cut == 0 && path[0] != 0 && path[1] == ':') cut = 2;   // "C:name"
    path[cut] = 0;
    if (cut > 0 && (path[cut - 1] == '\\' || path[cut - 1] == '/')) path[cut - 1] = 0;
}

// The two folders the INI file names, and what a missing line does.
enum SettingFolder { SaveGamesFolder, CdPathFolder };
enum WhenMissing { BoxWhenMissing, QuietWhenMissing };

const char* FolderOf(SettingFolder which, WhenMissing missing = BoxWhenMissing) {
    Folder& f = which == CdPathFolder ? CdFolderSetting : SaveFolderSetting;
    const char* key = which == CdPathFolder ? "CD Path" : "Save games";
    if (!f.read) {
        f.read = true;
        f.present = IniGetString(f.path, sizeof f.path, key) != nullptr;
        if (f.present && which == CdPathFolder) CdFolderOf(f.path);
    }
    if (!f.present) {
        if (missing == BoxWhenMissing) FileErrorBox(FileErrorMissingSetting, key);
        return nullptr;
    }
    return f.path;
}

// The host's separator: a native folder ("/...") takes '/', a drive-letter
// one '\\'.
char SeparatorFor(const char* folder) { return folder[0] == '/' ? '/' : '\\'; }

bool SlotPathIn(const char* folder, std::string* path, int32_t slot) {
    if (folder == nullptr) return false;
    char name[32];
    if (SaveKind == SaveFileScenario) {
        std::snprintf(name, sizeof name, "vscen%03u.vsc", static_cast<unsigned>(slot));
    } else {
        std::snprintf(name, sizeof name, "vgame%03u.vnf", static_cast<unsigned>(slot));
    }
    *path = folder;
    if (path->empty() || (path->back() != '\\' && path->back() != '/')) *path += SeparatorFor(folder);
    *path += name;
    return true;
}

bool ReadResource(uint32_t id, std::vector<uint8_t>* bytes) {
    const uint32_t size = RcGetResourceSize(id);
    if (size == 0 || size > SaveFileLargest) return false;
    FileHandle f = RcOpenResource(id);
    if (f == nullptr) return false;
    bytes->resize(size);
    const bool whole = FiRead(bytes->data(), size, f) == size;
    RcCloseResource(f);
    return whole;
}

}  // namespace

const char* SaveFolder() { return FolderOf(SaveGamesFolder); }

bool SaveSlotPath(std::string* path, int32_t slot) { return SlotPathIn(SaveFolder(), path, slot); }

bool SaveSlotPathIfSet(std::string* path, int32_t slot) {
    return SlotPathIn(FolderOf(SaveGamesFolder, QuietWhenMissing), path, slot);
}

bool CdSlotPath(std::string* path, int32_t slot) {
    return SlotPathIn(FolderOf(CdPathFolder), path, slot);
}

void FileErrorBox(int kind, const char* text) {
    std::string message;
    if (kind == FileErrorMissingSetting) {
        message = std::string("Missing INI profile string:  \"") + text + "\"";
    } else if (kind == FileErrorCannotDelete) {
        message = std::string("Unable to delete file:\n  ") + text;
    } else {
        message = std::string("Unable to open file:\n  ") + text;
    }
    ShellQuestions.ask("*** ERROR ***", message.c_str(), "&OK\0");
}

void NotASaveGameBox() {
    ShellQuestions.ask("Uh-oh...", "The game you attempted to open is not a valid Vantrel save game.", "&Bummer\0");
}

WholeFile ReadWholeFile(const char* path, std::vector<uint8_t>* bytes) {
    FileHandle f = FiOpen(path, 1);
    if (f == nullptr) return WholeFileNotOpened;
    // The length is known before anything is read, so no read comes up short
    // (a short read would ask the player to retry or end the program). A
    // length that cannot be told (past 2 GB) is too long as well.
    const int32_t length = FiLength(f);
    bool whole = length >= 0 && static_cast<uint32_t>(length) <= SaveFileLargest;
    if (whole) {
        bytes->resize(static_cast<size_t>(length));
        whole = length == 0 || FiRead(bytes->data(), static_cast<uint32_t>(length), f) == uint32_t(length);
    }
    FiClose(f);
    return whole ? WholeFileRead : WholeFileNotASave;
}

namespace {

bool Opens(const std::string& path) {
    FileHandle f = FiOpen(path.c_str(), 1);
    if (f == nullptr) return false;
    FiClose(f);
    return true;
}

// A file read for a slot; one that does not open has its box here.
SlotRead ReadFileOfSlot(const char* path, std::vector<uint8_t>* bytes) {
    switch (ReadWholeFile(path, bytes)) {
    case WholeFileRead: return SlotReadWhole;
    case WholeFileNotASave: return SlotNotASave;
    case WholeFileNotOpened: break;
    }
    FileErrorBox(FileErrorCannotOpen, path);
    return SlotNotOpened;
}

}  // namespace

SlotRead ReadSlotBytes(int32_t slot, std::vector<uint8_t>* bytes) {
    if (slot == CommandLineSlot) return ReadFileOfSlot(DocumentPath, bytes);
    if (slot >= ResourceSlotFirst) {
        // A lesson's game the resource file lacks fails quietly; asking for
        // its size first keeps the resource manager's fatal box away.
        if (RcGetResourceSize(static_cast<uint32_t>(slot)) == 0) return SlotNotInResources;
        if (ReadResource(static_cast<uint32_t>(slot), bytes)) return SlotReadWhole;
        FileErrorBox(FileErrorCannotOpen, "internal file");
        return SlotNotOpened;
    }
    std::string path;
    if (!SaveSlotPath(&path, slot)) return SlotNotOpened;
    RecoverSlotFile(path);
    // A scenario that is not in the save folder comes from the CD folder.
    if (SaveKind == SaveFileScenario && !Opens(path)) {
        if (!CdSlotPath(&path, slot)) return SlotNotOpened;
    }
    return ReadFileOfSlot(path.c_str(), bytes);
}

void SaveSlotsReset() {
    SaveListReset();
    SaveFolderSetting = Folder{};
    CdFolderSetting = Folder{};
    SaveKind = SaveFileGame;
}

namespace {
const PlatformStateRecord SaveSlotsRecords[] = {
    PLATFORM_RECORD_RESET(SaveFolderSetting, SaveSlotsReset),
    PLATFORM_RECORD_RESET(CdFolderSetting, SaveSlotsReset),
};
}  // namespace
const PlatformModuleReset SaveSlotsStateRecords = PLATFORM_MODULE(SaveSlotsRecords, "save slots");
