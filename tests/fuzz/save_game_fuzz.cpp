// The saved-game reader on any file: the input is the whole file. It is
// parsed into a copy of a small busy world; a file the reader refuses must
// leave the world exactly as it was (every record the file fills byte for
// byte as before). A file it accepts becomes the world, which then runs one
// simulated year and is repainted whole, so that a value the reader lets
// through but the game cannot use is found here.
//
// Every input starts from the same state: after an accepted file the
// starting world's records, the simulation's other records, the random
// generator and the clock are put back, so an input that crashes does so
// again when it is run alone.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "host/headless.h"
#include "shell/savegame/save_image.h"
#include "shell/savegame/save_records.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_pass.h"
#include "sim/souls/arrivals.h"
#include "sim/world/game_tables.h"
#include "sim/world/tool_credits.h"
#include "sim/world/zone_catalogue.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/view_fixture.h"
#include "view/map_view.h"
#include "view/view_draw.h"
#include "platform/window.h"

namespace {

SimHarness Run;

// The records compared and put back are plain data, so a byte compare is an
// exact proof that nothing changed.
template <typename Record>
bool SameBytes(const Record* a, const Record* b) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return std::memcmp(a, b, sizeof(Record)) == 0;
}

// Every record a saved game fills, live against the starting world's copy.
// SavedRecords is a row of pointers; a record added there must be added here.
static_assert(sizeof(SavedRecords) == 26 * sizeof(void*), "a saved record is missing from the compare");
bool SameRecords(const SavedRecords& a, const SavedRecords& b) {
    return SameBytes(a.world, b.world) && SameBytes(a.realms, b.realms) && SameBytes(a.planet, b.planet) &&
           SameBytes(a.influences, b.influences) && SameBytes(a.mask, b.mask) &&
           SameBytes(a.tileAnimations, b.tileAnimations) && SameBytes(a.actors, b.actors) &&
           SameBytes(a.actorSteps, b.actorSteps) && SameBytes(a.badThings, b.badThings) &&
           SameBytes(a.segments, b.segments) && SameBytes(a.walk, b.walk) && SameBytes(a.deposits, b.deposits) &&
           SameBytes(a.judgement, b.judgement) && SameBytes(a.outflow, b.outflow) && SameBytes(a.track, b.track) &&
           SameBytes(a.trains, b.trains) && SameBytes(a.scalars, b.scalars) && SameBytes(a.scheduler, b.scheduler) &&
           SameBytes(a.accounts, b.accounts) && SameBytes(a.realmPass, b.realmPass) &&
           SameBytes(a.zoneGrowth, b.zoneGrowth) && SameBytes(a.history, b.history) &&
           SameBytes(a.tracked, b.tracked) && SameBytes(a.scenario, b.scenario) && SameBytes(a.kept, b.kept) &&
           SameBytes(a.toolCredits, b.toolCredits);
}

// What a year changes besides the saved records, kept from the start.
struct Unsaved {
    ArrivalsState arrivals;
    ZoneCatalogueState catalogues;
    GameTablesState tables;
    RoadPassState roadPass;
    RandomState random;
    int32_t scrollX, scrollY;
    uint32_t clock;
    uint32_t lastTick;

    static Unsaved Take() {
        return {Arrivals, ZoneCatalogues, GameTables, RoadPassVars, Random,
                ScrollX,  ScrollY,        HlTime(),    Run.lastTick};
    }
    void PutBack() const {
        Arrivals = arrivals;
        ZoneCatalogues = catalogues;
        GameTables = tables;
        RoadPassVars = roadPass;
        Random = random;
        ScrollX = scrollX;
        ScrollY = scrollY;
        HlSetTime(clock);
        Run.lastTick = lastTick;
    }
};

// The starting world (its saved records and the rest), and the one stage
// every input is read into: both made once, as the records come to about a
// megabyte.
std::unique_ptr<SaveStage> Start;
std::unique_ptr<Unsaved> StartUnsaved;
std::unique_ptr<SaveStage> Stage;

// The world every input starts from: the growing world after one year.
void StartWorld() {
    HarnessStart(Run, 50000000);
    Run.keepRecords = false;
    HarnessBuildGrowingWorld(Run);
    if (!HarnessRunYear(1)) std::abort();
}

// A canvas the size of a small screen, outside the window tree.
struct Canvas {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(320 * 200);
    Surface surface = {320, 200, 320, nullptr, 0};
    Window window = {};
    Canvas() {
        surface.pixels = pixels.data();
        window.surface = &surface;
        window.rect = {0, 319, 0, 199};
        window.clientRect = {0, 319, 0, 199};
    }
};
Canvas* Screen;

// The whole view repainted (the repaint draws the three planes in turn).
void RepaintView() {
    MainView = TestView(1, 0, TileOrientation.xSign, TileOrientation.ySign);
    MainWindow = &Screen->window;
    SelectPlane(&MainView, PlaneHeaven);
    RedrawViewRect(&Screen->window, ScrollX, ScrollY, 0, 0, 320, 200);
    MainWindow = nullptr;
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// A saved game is one fixed layout of about 600 KB: a mutation that inserts
// or erases bytes shifts everything after it, and the reader refuses the
// file at its end, so the game's year would almost never run. Seven
// mutations in eight therefore change a few bytes in place (a window of up
// to 16 mutated by libFuzzer's own mutators, the length kept), a quarter of
// those near the end of the file, where the realms' scalars, the planet,
// the graphs and the tracked souls lie after the planes; the eighth is
// libFuzzer's own mutation of the whole file.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand draw(seed);
    enum { Window = 16 };
    if (size < 8 * Window || draw() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const size_t window = 1 + draw() % Window;
    const size_t from = draw() % 4 == 0 ? size - size / 8 : 0;
    const size_t at = from + draw() % (size - from - window + 1);
    uint8_t piece[Window];
    std::memcpy(piece, data + at, window);
    const size_t changed = LLVMFuzzerMutate(piece, window, window);
    std::memcpy(data + at, piece, changed);   // a shorter result changes only its first bytes
    return size;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartWorld();
    Start = StageLiveRecords();
    Stage = StageLiveRecords();
    StartUnsaved = std::make_unique<Unsaved>(Unsaved::Take());
    Screen = new Canvas;
    if (Start == nullptr || Stage == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The live world is the starting one here, so this is the stage a load
    // starts from: a copy of the live records.
    *Stage = *Start;
    const SaveParseResult read = ParseSaveImage(data, size, *Stage);
    if (read.outcome != SaveParse::Read) {
        // Refused: nothing of the world changed.
        if (!SameRecords(LiveRecords(), Start->Records())) std::abort();
        return 0;
    }
    CommitStage(*Stage);
    // The game's year on the loaded world, then the whole view repainted. A
    // year is 156 steps whatever the world holds; one that has not ended in
    // 20000 has stalled, and the game with it.
    if (!HarnessRunYear(1, 20000)) std::abort();
    RepaintView();
    // Back to the starting world for the next input.
    CommitStage(*Start);
    if (!SameRecords(LiveRecords(), Start->Records())) std::abort();
    StartUnsaved->PutBack();
    return 0;
}
