// The desktop build's half of the comparison of the two builds: it plays
// the shared play and records its year hashes, frames and save for the DOS
// build's run (ctest runs this first), and, once that run has recorded
// its own, loads the DOS build's save.
#include <gtest/gtest.h>

#include <set>

#include "platform/app/application.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e_edges/edge_script.h"

namespace {

const Application PlayApplication = {EdgePlayMain};

void NoCatchUp() {}   // the desktop's clock is the host's
int NoPointer(Rect*) { return 0; }   // the host draws the desktop's pointer, outside the frame

EdgeRecord PlayOnTheDesktop(const char* name, const std::string& otherSave) {
    EdgeRecord record;
    EXPECT_TRUE(UseGeneratedResources()) << "no generated resource file in " << GeneratedBin();
    const EdgeRun run = {name, NoCatchUp, NoPointer, otherSave};
    EdgeBeginPlay(&run, &record);
    const TrappedRun trapped = RunTrapped(&PlayApplication);
    EdgeEndPlay();
    EXPECT_EQ(trapped.exited, 0) << "ended through HostExit with " << trapped.status;
    EXPECT_EQ(trapped.result, 0) << "the play did not reach its end";
    return record;
}

TEST(EdgeDesktop, PlaysTheYearsSavesAndLoadsAndRecordsWhatItSaw) {
    const EdgeRecord record = PlayOnTheDesktop("desktop", "");
    EXPECT_EQ(record.roadCharge, 21u * 100u) << "a new road of 21 tiles";
    EXPECT_EQ(record.zonedLots, 63) << "21 x 3 lots beside it";
    ASSERT_EQ(record.yearHashes.size(), size_t(EdgeYears));
    // The world moves on every year.
    EXPECT_EQ(std::set<uint64_t>(record.yearHashes.begin(), record.yearHashes.end()).size(), size_t(EdgeYears));
    ASSERT_EQ(record.frames.size(), size_t(EdgeYears) + 1);
    EXPECT_EQ(record.loadedYear, record.savedYear);
    EXPECT_NE(record.loadedHash, 0u);
    ASSERT_TRUE(EdgeWriteRecord("desktop", record));
}

// After the DOS build's run: its save loads here and gives the world that
// the desktop's own save gave.
TEST(EdgeDesktop, LoadsTheDosBuildsSave) {
    EdgeRecord desktop, dos;
    ASSERT_TRUE(EdgeReadRecord("desktop", &desktop)) << "the desktop's play runs first";
    ASSERT_TRUE(EdgeReadRecord("dos", &dos)) << "the DOS build's play runs first";
    const EdgeRecord again = PlayOnTheDesktop("desktop-again", EdgeSavePath("dos"));
    EXPECT_EQ(again.yearHashes, desktop.yearHashes) << "the desktop's play is the same every time";
    EXPECT_EQ(again.otherLoadedYear, dos.savedYear);
    EXPECT_NE(again.otherLoadedHash, 0u) << "the DOS save did not load";
    EXPECT_EQ(again.otherLoadedHash, dos.loadedHash);
    EXPECT_EQ(again.otherLoadedHash, desktop.loadedHash);
}

}  // namespace
