#include "shell/savegame/save_list.h"

#include <cstring>

#include "platform/files/file.h"
#include "shell/main_loop/shell_reset.h"
#include "shell/savegame/save_image.h"
#include "shell/savegame/save_recovery.h"
#include "shell/savegame/save_slots.h"
#include "sim/state_record.h"

SaveListCache SaveListInfo = {};
bool SaveListSettingMissing = false;

namespace {

// The start of a file, enough for its header: at most `most` bytes, the
// length known before the read so that no read comes up short. False when
// it does not open.
bool ReadFileStart(const std::string& path, size_t most, std::vector<uint8_t>* bytes) {
    FileHandle f = FiOpen(path.c_str(), 1);
    if (f == nullptr) return false;
    // A file whose length cannot be told (too long to be a save) is there
    // all the same: it is listed as damaged files are, with nothing read.
    const int32_t length = FiLength(f);
    const uint32_t n = length < 0 ? 0 : static_cast<uint32_t>(static_cast<size_t>(length) < most ? size_t(length) : most);
    bytes->resize(n);
    const bool read = n == 0 || FiRead(bytes->data(), n, f) == n;
    FiClose(f);
    return read;
}

// A header: the signature, version, byte, stamp, year, a name of at most
// 255 kept characters (longer ones read on) and the difficulty.
constexpr size_t HeaderBytesAtMost = 64 * 1024;

bool FileExists(const std::string& path) {
    FileHandle f = FiOpen(path.c_str(), 1);
    if (f == nullptr) return false;
    FiClose(f);
    return true;
}

}  // namespace

int ScanSaveList(std::vector<SaveListLine>* lines) {
    SaveListReset();
    SaveListSettingMissing = false;
    lines->clear();
    int newest = -1;
    uint32_t newestStamp = 0;
    for (int32_t slot = 0; slot < SaveListSlots; ++slot) {
        std::string path;
        if (!SaveSlotPath(&path, slot)) {
            SaveListSettingMissing = true;
            return -1;
        }
        RecoverSlotFile(path);   // a save stopped part-way leaves its slot listed
        std::vector<uint8_t> bytes;
        bool read = ReadFileStart(path, HeaderBytesAtMost, &bytes);
        if (!read && SaveKind == SaveFileScenario) {
            if (!CdSlotPath(&path, slot)) {
                SaveListSettingMissing = true;
                return -1;
            }
            read = ReadFileStart(path, HeaderBytesAtMost, &bytes);
        }
        if (!read) continue;
        SaveSummary summary;
        // A file too short for its header, or without the signature, is
        // listed with what could be read (an empty name, year 0).
        if (!ReadSaveSummary(bytes.data(), bytes.size(), &summary)) {
            summary = SaveSummary{};
            summary.difficulty = 1;
        }
        const int line = static_cast<int>(lines->size());
        if (newest < 0 || summary.stamp >= newestStamp) {
            newest = line;
            newestStamp = summary.stamp;
        }
        SaveListInfo.year[line] = summary.year;
        SaveListInfo.difficulty[line] = static_cast<uint8_t>(summary.difficulty);
        lines->push_back({slot, summary.name});
    }
    return newest;
}

int FirstFreeGameSlot() {
    const uint8_t kind = SaveKind;
    SaveKind = SaveFileGame;
    int free = -1;
    for (int32_t slot = 0; slot < SaveListSlots && free < 0; ++slot) {
        std::string path;
        if (!SaveSlotPath(&path, slot)) break;
        RecoverSlotFile(path);
        if (!FileExists(path)) free = slot;
    }
    SaveKind = kind;
    return free;
}

void SaveListRemoveLine(int line) {
    if (line < 0 || line >= SaveListSlots) return;
    for (int i = line; i + 1 < SaveListSlots; ++i) {
        SaveListInfo.year[i] = SaveListInfo.year[i + 1];
        SaveListInfo.difficulty[i] = SaveListInfo.difficulty[i + 1];
    }
    SaveListInfo.year[SaveListSlots - 1] = 0;
    SaveListInfo.difficulty[SaveListSlots - 1] = 0;
}

void SaveListReset() { ResetRecord(SaveListInfo); }

namespace {
const PlatformStateRecord SaveListRecords[] = {PLATFORM_RECORD(SaveListSettingMissing)};
}  // namespace
const PlatformModuleReset SaveListStateRecords = PLATFORM_MODULE(SaveListRecords, "save list");
