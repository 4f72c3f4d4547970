// The DOS build's half of the comparison of the two builds: DosMain on the
// headless simulated PC plays the shared play after the desktop build's
// run (ctest's fixture) and must see what the desktop saw: the world's hash
// at each year's end, the frames pixel for pixel, the same save file, and
// the desktop's save loading into the same world as its own. It records
// what it saw for the desktop build to load its save.
#include <gtest/gtest.h>

#include <string>

#include "dos/mouse.h"
#include "dos/system.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "tests/drive_path.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_edges/edge_script.h"

namespace {

const Application PlayApplication = {EdgePlayMain};

// The DOS clock counts the timer's ticks, which the PC delivers at its
// delivery points: one brings it up to the host's clock.
void DeliverTicks() { PcService(); }

// The pixels that differ between two frames outside `skip`, with the box
// around them, and those that differ inside it.
struct Difference {
    size_t count = 0, inside = 0;
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
};
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, const Rect& skip) {
    Difference d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int x = int(i % size_t(width)), y = int(i / size_t(width));
        if (x >= skip.x1 && x <= skip.x2 && y >= skip.y1 && y <= skip.y2) {
            ++d.inside;
            continue;
        }
        ++d.count;
        d.x1 = std::min(d.x1, x), d.y1 = std::min(d.y1, y), d.x2 = std::max(d.x2, x), d.y2 = std::max(d.y2, y);
    }
    return d;
}

TEST(EdgeDos, PlaysAsTheDesktopBuildDidAndLoadsItsSave) {
    EdgeRecord desktop;
    ASSERT_TRUE(EdgeReadRecord("desktop", &desktop)) << "the desktop build's play runs first";
    ASSERT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    PcReset();
    AppSetApplication(&PlayApplication);
    static std::string program;
    program = DrivePathOf(GeneratedBin() + "/vntrldos");
    static char* argv[] = {program.data(), nullptr};
    static int result = -1;
    EdgeRecord dos;
    const EdgeRun run = {"dos", DeliverTicks, PointerDrawnRect, EdgeSavePath("desktop")};
    EdgeBeginPlay(&run, &dos);
    int status = -1;
    const int exited = HlRunTrapped([](void*) { result = DosMain(1, argv); }, nullptr, &status);
    EdgeEndPlay();
    AppSetApplication(nullptr);
    EXPECT_EQ(exited, 0) << "ended through exit with status " << status;
    EXPECT_EQ(result, 0) << "the play did not reach its end";
    EXPECT_EQ(PcVideoMode(), 3) << "the text mode is back";
    PcReset();
    ASSERT_TRUE(EdgeWriteRecord("dos", dos));

    // The player's building, then the world year by year.
    EXPECT_EQ(dos.roadCharge, desktop.roadCharge);
    EXPECT_EQ(dos.zonedLots, desktop.zonedLots);
    ASSERT_EQ(dos.yearHashes.size(), desktop.yearHashes.size());
    for (size_t y = 0; y < dos.yearHashes.size(); ++y) EXPECT_EQ(dos.yearHashes[y], desktop.yearHashes[y]) << "year " << y + 1;
    // The frames: the same game drawn the same way, pixel for pixel, but
    // for the pointer. The DOS driver draws its pointer into the screen
    // (save-under, over the game's pixels) while the desktop's is the
    // host's own, drawn outside the frame: inside the pointer's rectangle
    // the frames differ where the arrow's pixels are.
    ASSERT_EQ(dos.width, desktop.width);
    ASSERT_EQ(dos.height, desktop.height);
    ASSERT_EQ(dos.frames.size(), desktop.frames.size());
    ASSERT_EQ(dos.pointers.size(), dos.frames.size());
    for (size_t f = 0; f < dos.frames.size(); ++f) {
        const Rect& pointer = dos.pointers[f];
        EXPECT_EQ(pointer.x2 - pointer.x1, PointerSide - 1) << "frame " << f << ": the pointer is drawn";
        const Difference d = Compare(dos.frames[f], desktop.frames[f], dos.width, pointer);
        EXPECT_EQ(d.count, 0u) << "frame " << f << " differs within (" << d.x1 << "," << d.y1 << ")-(" << d.x2 << ","
                               << d.y2 << "); see edge-compare/dos and edge-compare/desktop";
        EXPECT_GT(d.inside, 20u) << "frame " << f << ": the arrow's pixels";
    }
    // The save: the same bytes but for the moment it was made; loaded, the
    // same world as on the desktop, and the desktop's save the same again.
    EXPECT_EQ(dos.savedHash, desktop.savedHash);
    EXPECT_EQ(dos.savedYear, desktop.savedYear);
    const std::vector<uint8_t> dosSave = EdgeSaveWithoutStamp(EdgeSavePath("dos"));
    EXPECT_GT(dosSave.size(), 1000u);
    EXPECT_TRUE(dosSave == EdgeSaveWithoutStamp(EdgeSavePath("desktop"))) << "the two builds' saves differ";
    EXPECT_EQ(dos.loadedYear, desktop.loadedYear);
    EXPECT_EQ(dos.loadedHash, desktop.loadedHash);
    EXPECT_NE(dos.otherLoadedHash, 0u) << "the desktop's save did not load";
    EXPECT_EQ(dos.otherLoadedYear, desktop.savedYear);
    EXPECT_EQ(dos.otherLoadedHash, desktop.loadedHash);
}

}  // namespace
