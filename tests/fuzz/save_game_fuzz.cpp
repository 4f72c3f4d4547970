// The saved-game reader on files the game could meet: a saved game is one
// fixed layout of about 600 KB, so an input is not a whole file but a short
// list of changes to one of four kept files of the same small busy world
// (written by this game and by three older versions). The changed file is
// parsed into a copy of the world; a file the reader refuses must leave the
// world exactly as it was (every record the file fills byte for byte as
// before). A file it accepts becomes the world.
//
// Built twice: save_game_fuzz stops there, so the reader is fuzzed at its
// own speed (a few milliseconds an input); save_year_fuzz
// (SAVE_FUZZ_YEAR=1) then runs the loaded world's simulated year and
// repaints the view whole, so that a value the reader lets through but the
// game cannot use is found, at the cost of a year an input.
//
// Kept files instead of whole inputs: libFuzzer copies and mutates every
// input, and at 600 KB that copy alone cost more than the reader; a change
// that inserts or erases bytes in a whole file shifts everything after it,
// so the reader would refuse nearly every input at its end.
//
// Every input starts from the same state: the changes are undone after the
// parse, and after an accepted file the starting world's records, the
// simulation's other records, the random generator and the clock are put
// back, so an input that crashes does so again when it is run alone.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "host/headless.h"
#include "shell/savegame/save_image.h"
#include "sim/world/saved_records.h"
#include "sim/numbers/random.h"
#include "sim/roads/road_pass.h"
#include "sim/souls/arrivals.h"
#include "sim/world/game_tables.h"
#include "sim/world/tool_credits.h"
#include "sim/world/zone_catalogue.h"
#include "tests/shell/savegame/save_test_support.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/view_fixture.h"
#include "view/map_view.h"
#include "view/view_draw.h"
#include "platform/windows/window.h"

#ifndef SAVE_FUZZ_YEAR
#define SAVE_FUZZ_YEAR 0
#endif

namespace {

constexpr bool SaveFuzzYear = SAVE_FUZZ_YEAR != 0;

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

// The kept files, and the changes an input makes to one of them.
struct KeptFiles {
    std::vector<uint8_t> files[4];
};
KeptFiles* Kept;

// An input: one byte choosing the file (its two low bits) and whether the
// file is cut short (its top bit; then three bytes of the new length, taken
// modulo the file's), then changes while bytes are left: three bytes of
// offset (modulo the file's length), one of count (1 to 16) and the bytes
// written there from that offset on (fewer when the input ends first).
// What a change overwrote is logged, so the file is put back after the
// parse whatever the input did.
struct Overwritten {
    uint32_t at;
    uint8_t was;
};
std::vector<Overwritten>* Undo;

uint32_t Le24(const uint8_t* p) { return p[0] | p[1] << 8 | uint32_t(p[2]) << 16; }

// Applies the input to its kept file; returns the file and its length.
std::vector<uint8_t>& Apply(const uint8_t* data, size_t size, size_t* length) {
    std::vector<uint8_t>& file = Kept->files[size > 0 ? data[0] & 3 : 0];
    *length = file.size();
    size_t at = 1;
    if (size > 0 && (data[0] & 0x80) != 0 && size >= 4) {
        *length = Le24(data + 1) % file.size();
        at = 4;
    }
    while (at + 4 <= size) {
        const uint32_t offset = Le24(data + at) % file.size();
        const size_t count = 1 + data[at + 3] % 16;
        at += 4;
        for (size_t i = 0; i < count && at < size && offset + i < file.size(); ++i, ++at) {
            Undo->push_back({uint32_t(offset + i), file[offset + i]});
            file[offset + i] = data[at];
        }
    }
    return file;
}

void PutBackFile(std::vector<uint8_t>& file) {
    // Backwards, so a byte changed twice gets its first value back.
    for (size_t i = Undo->size(); i-- > 0;) file[(*Undo)[i].at] = (*Undo)[i].was;
    Undo->clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartWorld();
    Start = StageLiveRecords();
    Stage = StageLiveRecords();
    StartUnsaved = std::make_unique<Unsaved>(Unsaved::Take());
    Screen = new Canvas;
    Kept = new KeptFiles;
    Kept->files[0] = savetest::GameImage();
    const uint16_t older[] = {7000, 7150, 7220};
    for (int i = 0; i < 3; ++i) Kept->files[1 + i] = savetest::WriteFileAt(older[i]);
    Undo = new std::vector<Overwritten>;
    if (Start == nullptr || Stage == nullptr) std::abort();
    // Each kept file is read whole as it stands, or the target proves nothing.
    for (const std::vector<uint8_t>& file : Kept->files) {
        *Stage = *Start;
        if (ParseSaveImage(file.data(), file.size(), *Stage).outcome != SaveParse::Read) std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t length = 0;
    std::vector<uint8_t>& file = Apply(data, size, &length);
    // The live world is the starting one here, so this is the stage a load
    // starts from: a copy of the live records.
    *Stage = *Start;
    const SaveParseResult read = ParseSaveImage(file.data(), length, *Stage);
    PutBackFile(file);
    if (read.outcome != SaveParse::Read) {
        // Refused: nothing of the world changed.
        if (!SameRecords(LiveRecords(), Start->Records())) std::abort();
        return 0;
    }
    CommitStage(*Stage);
    if (SaveFuzzYear) {
        // The game's year on the loaded world, then the whole view
        // repainted. A year is 156 steps whatever the world holds; one that
        // has not ended in 20000 has stalled, and the game with it.
        if (!HarnessRunYear(1, 20000)) std::abort();
        RepaintView();
    }
    // Back to the starting world for the next input.
    CommitStage(*Start);
    if (!SameRecords(LiveRecords(), Start->Records())) std::abort();
    StartUnsaved->PutBack();
    return 0;
}
