#include "tests/e2e_edges/edge_script.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/input/mouse.h"
#include "platform/timer/timer.h"
#include "shell/main_loop/frame_update.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "shell/savegame/save_game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/shell_seams.h"
#include "sim/actions/road_line.h"
#include "sim/actions/zoning.h"
#include "sim/numbers/random.h"
#include "sim/world/world_model.h"
#include "sim/year/scheduler.h"
#include "tests/e2e/e2e_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/harness/world_hash.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_set_loading.h"
#include "windows/shared/window_services.h"

namespace {

const EdgeRun* Run = nullptr;
EdgeRecord* Record = nullptr;

const uint32_t PassMs = 50;   // three ticks of the DOS timer
enum { OwnSlot = 0, OtherSlot = 1 };
const uint32_t ArrowCursorId = 125;   // the game's arrow

std::string EdgeFolder(const char* edge) { return EdgeCompareFolder() + "/" + edge; }
std::string SaveFolderOf(const char* edge) { return EdgeFolder(edge) + "/saves"; }

// The clock moved on to the next multiple of 50 ms that it reaches on a
// tick of its own, so that both edges start their passes on the same grid.
void AlignClock() {
    const uint32_t start = TmGetMilliseconds();
    for (int i = 0; i < 1000; ++i) {
        HlAdvance(1);
        Run->catchUp();
        const uint32_t now = TmGetMilliseconds();
        if (now != start && now % PassMs == 0) return;
    }
}

// One pass of the loop as the play drives it on both edges.
void Pass() {
    HlAdvance(PassMs);
    Run->catchUp();
    HarnessStep(1);
    FrameUpdate();
    PumpMessages();
}

bool PlayYear() {
    const uint32_t year = GameYear;
    for (int i = 0; i < 100000; ++i) {
        Pass();
        if (GameYear != year) return true;
    }
    return false;
}

void TakeFrame() {
    Record->frames.push_back(ScreenFrame());
    Rect pointer = {0, -1, 0, -1};
    if (!Run->pointerRect(&pointer)) pointer = Rect{0, -1, 0, -1};
    Record->pointers.push_back(pointer);
    Record->width = ScreenWidth;
    Record->height = ScreenHeight;
    // For a person to look at, in the palette on the screen now.
    const std::string name = "frame-" + std::to_string(Record->frames.size() - 1) + ".png";
    WritePng(EdgeFolder(Run->name) + "/" + name, Record->frames.back(), ScreenWidth, ScreenHeight);
}

// A slot loaded into the main view: the world's hash and year after it,
// 0 when it did not load.
uint64_t LoadSlot(int32_t slot, uint32_t* year) {
    if (LoadIntoMainView(slot) != 1) return 0;
    *year = GameYear;
    return WorldHashFieldByField();
}

// A save of the other edge, copied into a slot of this one and loaded.
uint64_t LoadOtherSave(const std::string& path, uint32_t* year) {
    std::string slot;
    if (!SaveSlotPath(&slot, OtherSlot)) return 0;
    std::error_code error;
    std::filesystem::copy_file(path, slot, std::filesystem::copy_options::overwrite_existing, error);
    return error ? 0 : LoadSlot(OtherSlot, year);
}

bool Play() {
    SimHarness h;
    HarnessStartOnHost(h, 50000000);
    HarnessBuildGrowingWorld(h);
    if (StartMainView() != 0) {
        HarnessStop();
        return false;
    }
    h.window = MainWindow;
    h.stepView = &MainView;
    GameSpeed = 1;
    // The building site in the middle of the screen; the player's own road
    // and zones beside it, through the tools' actions.
    CentreViewOnTile(PlaneHeaven, 45, 50);
    Record->roadCharge = RoadLineExecute(MainWindow, &MainView, 50, 38, 70, 38);
    Record->zonedLots = ZoneExecute(MainWindow, &MainView, 50, 39, 70, 41, 0);
    AlignClock();
    Pass();
    TakeFrame();
    for (int year = 0; year < EdgeYears; ++year) {
        if (!PlayYear()) break;
        Record->yearHashes.push_back(WorldHashFieldByField());
        TakeFrame();
    }
    // Saved, then loaded again; then the other edge's save.
    UseSaveFolder(SaveFolderOf(Run->name), EdgeFolder(Run->name) + "/edge.ini");
    std::error_code ignored;
    std::filesystem::create_directories(SaveFolderOf(Run->name), ignored);
    Record->savedYear = GameYear;
    Record->savedHash = WorldHashFieldByField();
    const bool saved = SaveFromMainView(OwnSlot, "Edge years") == 1;
    if (saved) Record->loadedHash = LoadSlot(OwnSlot, &Record->loadedYear);
    if (!Run->otherSave.empty()) Record->otherLoadedHash = LoadOtherSave(Run->otherSave, &Record->otherLoadedYear);
    HarnessStop();
    return saved && Record->yearHashes.size() == size_t(EdgeYears);
}

}  // namespace

std::string EdgeCompareFolder() { return std::string(VNTRL_BINARY_DIR) + "/edge-compare"; }

std::string EdgeSavePath(const char* edge) { return SaveFolderOf(edge) + "/vgame000.vnf"; }

int EdgePlayMain(int, char**) {
    if (!SetGamePalette() || !OpenMainWindow()) return -1;
    FrameUpdateReset();
    // The game's arrow over the world.
    const CursorHandle arrow = CursorLoad(ArrowCursorId);
    const CursorHandle before = CursorSet(arrow);
    const bool played = Play();
    CursorSet(before);
    CursorDestroy(arrow);
    FreeTileSets();
    CloseMainWindow();
    return played ? 0 : -1;
}

void EdgeBeginPlay(const EdgeRun* run, EdgeRecord* record) {
    Run = run;
    Record = record;
    *record = EdgeRecord{};
    std::error_code ignored;
    std::filesystem::remove_all(EdgeFolder(run->name), ignored);
    std::filesystem::create_directories(EdgeFolder(run->name), ignored);
    RandomSetSeed(17);
    ShellSeamsReset();
}

void EdgeEndPlay() {
    ShellSeamsReset();
    WindowServicesReset();
    SaveSlotsReset();
}

bool EdgeWriteRecord(const char* edge, const EdgeRecord& r) {
    std::ofstream out(EdgeFolder(edge) + "/record.txt");
    out << "size " << r.width << " " << r.height << "\n";
    for (uint64_t h : r.yearHashes) out << "year " << h << "\n";
    out << "saved " << r.savedYear << " " << r.savedHash << "\n";
    out << "loaded " << r.loadedYear << " " << r.loadedHash << "\n";
    out << "other " << r.otherLoadedYear << " " << r.otherLoadedHash << "\n";
    out << "built " << r.roadCharge << " " << r.zonedLots << "\n";
    out << "frames " << r.frames.size() << "\n";
    for (size_t i = 0; i < r.frames.size(); ++i) {
        const std::string name = "frame-" + std::to_string(i);
        std::ofstream raw(EdgeFolder(edge) + "/" + name + ".raw", std::ios::binary);
        raw.write(reinterpret_cast<const char*>(r.frames[i].data()), std::streamsize(r.frames[i].size()));
        if (!raw) return false;
    }
    return bool(out);
}

bool EdgeReadRecord(const char* edge, EdgeRecord* r) {
    *r = EdgeRecord{};
    std::ifstream in(EdgeFolder(edge) + "/record.txt");
    std::string word;
    size_t frames = 0;
    while (in >> word) {
        uint64_t hash = 0;
        if (word == "size") {
            in >> r->width >> r->height;
        } else if (word == "year" && r->yearHashes.size() < size_t(EdgeYears) && in >> hash) {
            r->yearHashes.push_back(hash);
        } else if (word == "saved") {
            in >> r->savedYear >> r->savedHash;
        } else if (word == "loaded") {
            in >> r->loadedYear >> r->loadedHash;
        } else if (word == "other") {
            in >> r->otherLoadedYear >> r->otherLoadedHash;
        } else if (word == "built") {
            in >> r->roadCharge >> r->zonedLots;
        } else if (word == "frames") {
            in >> frames;
        } else {
            return false;   // not a record of this play
        }
    }
    // Each frame exactly width x height, at most one per year and the start.
    if (r->width <= 0 || r->height <= 0 || r->width > 4096 || r->height > 4096 || frames > size_t(EdgeYears) + 1) return false;
    for (size_t i = 0; i < frames; ++i) {
        std::ifstream raw(EdgeFolder(edge) + "/frame-" + std::to_string(i) + ".raw", std::ios::binary);
        std::vector<uint8_t> frame((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
        if (frame.size() != size_t(r->width) * size_t(r->height)) return false;
        r->frames.push_back(std::move(frame));
    }
    return true;
}

std::vector<uint8_t> EdgeSaveWithoutStamp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature and version (8 bytes) and the header byte come first.
    for (size_t i = 9; i < 13 && i < bytes.size(); ++i) bytes[i] = 0;
    return bytes;
}
