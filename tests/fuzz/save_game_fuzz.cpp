// The saved-game reader on any file: the input is the whole file. It is
// parsed into a copy of a small busy world; a file the reader refuses must
// leave the world exactly as it was (its saved image unchanged). A file it
// accepts becomes the world, which then runs one simulated year and is
// repainted whole, so that a value the reader lets through but the game
// cannot use is found here.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shell/savegame/save_image.h"
#include "shell/savegame/save_records.h"
#include "tests/sim/harness/sim_harness.h"
#include "tests/sim/view_fixture.h"
#include "view/map_view.h"
#include "view/view_draw.h"
#include "platform/window.h"

namespace {

SimHarness Run;
std::vector<uint8_t> Start;   // the saved image of the world every input starts from

std::vector<uint8_t> Image() {
    SaveHeader header;
    return BuildSaveImage(header);
}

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartWorld();
    Start = Image();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<SaveStage> stage = StageLiveRecords();
    if (stage == nullptr) std::abort();
    const SaveParseResult read = ParseSaveImage(data, size, *stage);
    if (read.outcome != SaveParse::Read) {
        // Refused: nothing of the world changed.
        if (Image() != Start) std::abort();
        return 0;
    }
    CommitStage(*stage);
    stage.reset();
    // The game's year on the loaded world, then the whole view repainted.
    HarnessRunYear(1, 20000);
    Canvas canvas;
    MainView = TestView(1, 0, TileOrientation.xSign, TileOrientation.ySign);
    MainWindow = &canvas.window;
    for (int plane : {PlaneHell, PlaneKarma, PlaneHeaven}) SelectPlane(&MainView, plane);
    RedrawViewRect(&canvas.window, ScrollX, ScrollY, 0, 0, 320, 200);
    MainWindow = nullptr;
    // Back to the starting world (what its file holds) for the next input.
    stage = StageLiveRecords();
    if (ParseSaveImage(Start.data(), Start.size(), *stage).outcome != SaveParse::Read) std::abort();
    CommitStage(*stage);
    return 0;
}
