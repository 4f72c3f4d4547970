#include "shell/savegame/save_recovery.h"

#include <cstdint>

#include "shell/savegame/save_format.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_list.h"
#include "shell/savegame/save_slots.h"

namespace {

bool Exists(const std::string& path) {
    FileHandle file = SaveFiles.open(path.c_str(), 1);
    if (file == nullptr) return false;
    SaveFiles.close(file);
    return true;
}

}  // namespace

std::string SaveFileBeside(const std::string& path, const char* extension) {
    const size_t dot = path.find_last_of('.');
    const size_t separator = path.find_last_of("\\/");
    const bool named = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    return path.substr(0, named ? dot : path.size()) + extension;
}

bool RecoverSlotFile(const std::string& path) {
    const std::string kept = SaveFileBeside(path, ".bak");
    bool right = true;
    if (Exists(kept)) {
        if (Exists(path)) {
            // Stopped after the new file took the slot's name: the old one goes.
            right = SaveFiles.remove(kept.c_str()) == 0;
        } else {
            // Stopped between the renames: the old save, whole, takes its
            // place again.
            right = SaveFiles.rename(kept.c_str(), path.c_str()) == 0;
        }
    }
    // A stopped save's new file that never went in goes (a save writes its
    // own afresh).
    if (right) SaveFiles.remove(SaveFileBeside(path, ".tmp").c_str());
    return right;
}

void RecoverSaveFolder() {
    const uint8_t kind = SaveKind;
    for (uint8_t k : {SaveFileGame, SaveFileScenario}) {
        SaveKind = k;
        for (int32_t slot = 0; slot <= ThumbnailTutorialSlot; ++slot) {
            if (slot == SaveListSlots) slot = ThumbnailTutorialSlot;   // 0 to 99, and the lessons' 200
            std::string path;
            if (!SaveSlotPathIfSet(&path, slot)) {
                SaveKind = kind;
                return;
            }
            RecoverSlotFile(path);
        }
    }
    SaveKind = kind;
}
