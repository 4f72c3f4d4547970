// TrevloxReset puts the file library's records back to their start: each
// record on the library's list is scribbled over and found again as the
// first reset left it and as the process held it before any test ran. The
// layer stack's start (CbInitialize) runs the list. Every file-level
// variable of the library is on the list or says at its declaration why not.
#include <gtest/gtest.h>

#include <vector>

#include "platform/trevlox/source/bndlemgr.h"
#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/trevlox_reset.h"
#include "tests/kestel_reset_support.h"

namespace {

std::vector<KestelListed> TrevloxRecords() { return KestelListedOf(TrevloxModuleResets, TrevloxModuleResetCount); }

const std::vector<std::vector<unsigned char>> AtProcessStart = RecordBytes(TrevloxRecords());

TEST(TrevloxResetTest, EveryRecordOnTheListComesBackToItsStart) {
    const std::vector<KestelListed> records = TrevloxRecords();
    ASSERT_EQ(records.size(), 20u);
    ExpectEveryRecordBackAtItsStart(records, AtProcessStart, TrevloxReset);
    EXPECT_EQ(numFileListEntries, CmpFileCount);   // fresh records are not all zeros
    EXPECT_EQ(codecSlotCount, CodecSlotsDesktop);
}

// The layer stack's start runs the list: what a run left is gone.
TEST(TrevloxResetTest, TheLayerStacksStartRunsTheList) {
    const std::vector<KestelListed> records = TrevloxRecords();
    for (const KestelListed& r : records) std::memset(r.record->state, 0xA5, r.record->size);
    CbInitialize();
    EXPECT_EQ(topLayer, &CFileLayer);   // the start's own choice
    EXPECT_EQ(numBunFiles, 0);
    EXPECT_EQ(bundleInitialized, 0);
    EXPECT_EQ(codecSlotCount, CodecSlotsDesktop);
    EXPECT_EQ(numFileListEntries, CmpFileCount);
}

TEST(TrevloxResetTest, EachRecordIsNamedOnce) { ExpectEachRecordNamedOnce(TrevloxRecords()); }

TEST(TrevloxResetTest, EveryStateOfTheLibraryIsOnTheListOrSaysWhyNot) {
    const std::vector<DeclaredState> declared =
        FileLevelVariables("platform/trevlox", {}, "Off the trevlox reset list");
    // the twenty listed; the bundles, the compression layer's four, the
    // codec table and its two buffers, the preload directory and the host's
    // settings kept off (the layers' declarations span lines: not seen)
    ASSERT_EQ(declared.size(), 30u);
    ExpectEveryStateListed(TrevloxRecords(), declared, "platform/trevlox");
}

}  // namespace
