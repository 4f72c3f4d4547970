#include "shell/savegame/save_game.h"

#include <stdio_ext.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/announcements/announcement_end.h"
#include "shell/main_loop/game.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_format.h"
#include "shell/savegame/save_image.h"
#include "shell/savegame/save_recovery.h"
#include "sim/world/saved_records.h"
#include "shell/savegame/save_slots.h"
#include "shell/savegame/thumbnail.h"
#include "shell/seams/shell_routines.h"
#include "shell/seams/shell_seams.h"
#include "sim/planet/planet_state_block.h"
#include "sim/planet/planet_world.h"
#include "sim/seams/seams.h"
#include "sim/world/saved_world.h"
#include "sim/world/zone_catalogue.h"
#include "view/map_view.h"
#include "view/tools/layers.h"

uint16_t SaveVersionRead = 0;

namespace {

// Closing a file written is where a full disk shows itself (the last
// buffered bytes are written then), and the file's bytes go to the disk
// first, so that once it takes the slot's name a power cut cannot leave the
// slot holding less than the whole save. A file only read is just closed.
int CommitAndClose(FileHandle file) {
    const bool committed = __fwritable(file) == 0 || FiCommit(file) == 0;
    return FiCloseChecked(file) == 0 && committed ? 0 : -1;
}

constexpr SaveFileOps PlatformFileOps = {FiOpen, FiWrite, CommitAndClose, FiRenameFile, FiDeleteFile};

// The folder that holds a file ("C:" for a file at the root).
std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    const bool root = cut == 0 || (cut == 2 && path[1] == ':');
    return path.substr(0, root ? cut + 1 : cut);
}

// The new file takes the slot's place; the old save goes only once the new
// one is in, its name on the disk. False, with the old save where it was,
// when that fails. A rename never replaces a file, so the old save waits
// aside as ".bak" in between: a save stopped there is put right by
// RecoverSlotFile before the slot is next used. A ".bak" still there (one
// that could not be put right) is kept: the old file cannot move aside then,
// and the save fails.
bool ReplaceSlotFile(const std::string& temporary, const std::string& slot) {
    const std::string kept = SaveFileBeside(slot, ".bak");
    const bool hadOld = SaveFiles.rename(slot.c_str(), kept.c_str()) == 0;
    if (SaveFiles.rename(temporary.c_str(), slot.c_str()) != 0) {
        if (hadOld) SaveFiles.rename(kept.c_str(), slot.c_str());
        return false;
    }
    // The folder's new names on the disk before the old save goes; when they
    // cannot be, the new file steps aside again and the old one comes back.
    if (FiCommitFolder(FolderOf(slot).c_str()) != 0) {
        SaveFiles.rename(slot.c_str(), temporary.c_str());
        if (hadOld) SaveFiles.rename(kept.c_str(), slot.c_str());
        return false;
    }
    if (hadOld) SaveFiles.remove(kept.c_str());
    return true;
}

// Writes the image to the temporary file, every write and the close checked.
// 0 written, -1 not opened, -2 a write or the close failed.
int WriteTemporary(const std::string& temporary, const std::vector<uint8_t>& image) {
    FileHandle file = SaveFiles.open(temporary.c_str(), 2);
    if (file == nullptr) {
        // The save folder and every folder above it, then once more.
        if (const char* folder = SaveFolder()) FiMakePath(folder);
        file = SaveFiles.open(temporary.c_str(), 2);
    }
    if (file == nullptr) return -1;
    FileWriteError = 0;
    const uint32_t size = static_cast<uint32_t>(image.size());
    const bool written = SaveFiles.write(image.data(), size, file) == size && FileWriteError == 0;
    const bool closed = SaveFiles.close(file) == 0;
    return written && closed ? 0 : -2;
}

void ShowBox(const char* title, const char* text, const char* labels) { ShellQuestions.ask(title, text, labels); }

// The tutorial's slots keep one pixel of value 1.
void TakeThumbnail(int32_t slot, SaveHeader* header) {
    if (slot >= ThumbnailTutorialSlot) return;
    header->thumbnailWidth = ThumbnailWidth;
    header->thumbnailHeight = ThumbnailHeight;
    header->thumbnail = MainViewThumbnail();
}

// Steps 7 to 10 of a load, once the world is in place.
void AfterLoad(MapView* view, uint32_t badThingsBefore) {
    PlanetStateLoaded();
    RecountAfterLoad();
    // The view faces the way the world's pieces are laid.
    if (view == &MainView) {
        SetMainViewSigns(TileOrientation.xSign, TileOrientation.ySign);
    } else if (view != nullptr) {
        view->xSign = TileOrientation.xSign;
        view->ySign = TileOrientation.ySign;
    }
    // Layers hidden before the load are hidden again; the realms' catalogues
    // and special sites follow the loaded planes.
    static const struct {
        int plane, layerButton;
    } planes[] = {{PlaneKarma, LayerKarmaButton}, {PlaneHeaven, LayerHeavenButton}, {PlaneHell, LayerHellButton}};
    for (const auto& p : planes) {
        SelectPlane(view, p.plane);
        if ((PlaneFlagsOf(p.plane) & PlaneBuildingsShown) == 0) ToggleLayer(p.layerButton, 1);
        if (p.plane != PlaneKarma) UpdateZoneCapacityScale(1);
    }
    RecountBuiltSpecials();

    PlanetAfterLoad();
    if (MainWindow != nullptr) WnSendMessage(MainWindow, MainWindow, MsgRedrawMainView, 0, 0);
    SendMenuCommand(CmdPause);

    ModalBusy = 0;
    StatusPanelDirty = 1;
    RefreshViewsAfterLoad();
    WorldLoaded(SaveKind == SaveFileScenario);
    SaveKind = SaveFileGame;
    SetBusyCursor(0);

    const bool on = BadThingsOption != 0;
    if (on != (badThingsBefore != 0)) {
        ShowBox("FYI...",
                on ? "You've loaded up a game with the Bad Things toggled on."
                   : "You've loaded up a game with the Bad Things toggled off.",
                "&OK\0");
        MnSetChecked(MenuItem(CmdNoBadThings), on ? 0 : 1);
    }
}

int LoadImage(MapView* view, const uint8_t* data, size_t size, uint32_t badThingsBefore) {
    std::unique_ptr<SaveStage> stage = StageLiveRecords();
    const SaveParseResult read = stage != nullptr ? ParseSaveImage(data, size, *stage)
                                                  : SaveParseResult{SaveParse::Damaged, 0, "no memory"};
    SaveVersionRead = read.version;
    if (read.outcome != SaveParse::Read) {
        // The world in memory stays as it was.
        SaveKind = SaveFileGame;
        SetBusyCursor(0);
        NotASaveGameBox();
        return 0;
    }
    // The world an announcement may still be showing goes: the announcement
    // ends with it, before the new world is drawn under the main window's
    // own procedure.
    EndAnnouncementWithWorld();
    CommitStage(*stage);
    stage.reset();
    AfterLoad(view, badThingsBefore);
    return 1;
}

}  // namespace

// Off the shell reset list: the files' operations tests replace
// (SaveFilesReset puts the platform's back).
SaveFileOps SaveFiles = PlatformFileOps;

void SaveFilesReset() { SaveFiles = PlatformFileOps; }

int SaveWriteGame(MapView*, int headerByte, int32_t slot, const char* name) {
    if (name == nullptr) return 0;
    std::string path;
    if (!SaveSlotPath(&path, slot)) return 0;
    const uint8_t modified = BeginWorldSave();
    SetBusyCursor(1);

    SaveHeader header;
    header.headerByte = static_cast<uint8_t>(headerByte);
    header.stamp = SaveStampNow();
    header.name = name;
    TakeThumbnail(slot, &header);
    const std::vector<uint8_t> image = BuildSaveImage(header);

    // A save stopped part-way into this slot before is put right first, so
    // that its old file is never lost.
    RecoverSlotFile(path);
    const std::string temporary = SaveFileBeside(path, ".tmp");
    const int written = WriteTemporary(temporary, image);
    if (written == -1) {
        SetBusyCursor(0);
        FileErrorBox(FileErrorCannotOpen, path.c_str());
        WorldSaveFailed(modified);
        return 0;
    }
    const bool saved = written == 0 && ReplaceSlotFile(temporary, path);
    ModalBusy = 0;
    SaveKind = SaveFileGame;
    SetBusyCursor(0);
    if (!saved) {
        SaveFiles.remove(temporary.c_str());
        ShowBox("What the...",
                "Vantrel was unable to save your game.  Check to be sure that you have enough disk space "
                "available and try again.",
                "&Yowza\0");
        WorldSaveFailed(modified);
        return 0;
    }
    return 1;
}

int LoadReadGame(MapView* view, int32_t slot) {
    SetBusyCursor(1);
    const uint32_t badThingsBefore = BadThingsOption;
    SimAudio.stopMusic();
    std::vector<uint8_t> bytes;
    const SlotRead read = ReadSlotBytes(slot, &bytes);
    if (read != SlotReadWhole) {
        SaveKind = SaveFileGame;
        SetBusyCursor(0);
        // A file too long to be a saved game is refused with the pointer
        // back, as one that is not a saved game by its contents.
        if (read == SlotNotASave) NotASaveGameBox();
        return 0;
    }
    return LoadImage(view, bytes.data(), bytes.size(), badThingsBefore);
}

int LoadGameImage(MapView* view, const uint8_t* data, size_t size) {
    SetBusyCursor(1);
    return LoadImage(view, data, size, BadThingsOption);
}

int LoadIntoMainView(int32_t slot) { return LoadReadGame(&MainView, slot); }
int SaveFromMainView(int32_t slot, const char* name) { return SaveWriteGame(&MainView, 1, slot, name); }
int32_t ScenarioPosition() { return ScenarioCommandPosition; }

// The version of the last save read.
namespace {
const PlatformStateRecord SaveGameRecords[] = {PLATFORM_RECORD(SaveVersionRead)};
}  // namespace
const PlatformModuleReset SaveGameStateRecords = PLATFORM_MODULE(SaveGameRecords, "save game");
