// The support libraries as the DOS programs set them up: the bundle and
// compression library in its DOS form, its memory from the platform heap
// through the support routines, its texts silent without an output table,
// and the library's exit handler, run when the program ends, ending the
// pushed layers and a running measurement.
#include "dos/support_library.h"

#include <string>

#include "dos/zib.h"
#include "platform/heap/heap.h"
#include "platform/kestel/source/module.h"
#include "platform/trevlox/source/cbresfm.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/trevlox_config.h"
#include "tests/dos/dos_screen_fixture.h"

namespace {

class DosSupportLibrary : public DosScreenTest {
protected:
    void SetUp() override {
        DosScreenTest::SetUp();
        Start({});   // the heap (and the display)
        PcSetStdoutCopy(0);
    }
    void TearDown() override {
        ModuleShutdownAll("trevlox:");   // nothing of the heap stays with the library
        ZibProf_Stop();
        ZibReset();
        TrevloxConfigure(nullptr);
        DosScreenTest::TearDown();
    }
};

TEST_F(DosSupportLibrary, TheLibraryTakesItsDosFormAndTheHeapsMemory) {
    DosConfigureSupportLibrary();
    EXPECT_EQ(TrevloxConfig.dosBuild, 1);
    // Its memory: the platform heap's, through the support routines.
    const uint32_t before = HeapBytesUsed;
    void* block = TrevloxAlloc(1000, __FILE__, __LINE__);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(HeapBytesUsed, before + 1008 + HeapHeaderSize);
    TrevloxFree(block, __FILE__, __LINE__);
    EXPECT_EQ(HeapBytesUsed, before);
    // Pushed, the compression layer keeps 100 codec slots, its records in the heap.
    CbInitialize();
    EXPECT_EQ(CbPushLayer(&CompressionLayer), 1);
    EXPECT_EQ(codecSlotCount, int32_t(CodecSlotsDos));
    EXPECT_GT(HeapBytesUsed, before + 2 * CodecBlockSize);
    // No output table: its traces and errors say nothing and leave nothing.
    TrevloxTrace("a trace %d", 1);
    TrevloxError("an error %d", 2);
    EXPECT_STREQ(ZibMessage(), "");
    // The message flusher and the library's exit handler.
    EXPECT_EQ(ZibAtExitCount(), 2);
}

// The library's fatal report ends the program (the support routines' way),
// with a failed status.
TEST_F(DosSupportLibrary, AFatalReportEndsTheProgram) {
    DosConfigureSupportLibrary();
    int status = -1;
    EXPECT_EQ(HlRunTrapped([](void*) { TrevloxFatal("EncodeMap: Unknown class type %d\n", 9); }, nullptr, &status), 1);
    EXPECT_EQ(status, 1);
}

// At the program's end the handler ends the pushed layers, giving their
// memory back, and stops the clock chip's measurement: its interrupt
// masked again and the count stopped.
TEST_F(DosSupportLibrary, TheExitHandlerEndsTheLayersAndTheMeasurement) {
    DosConfigureSupportLibrary();
    const uint32_t before = HeapBytesUsed;
    CbInitialize();
    CbPushLayer(&CompressionLayer);
    ASSERT_EQ(cmpInitialized, 1);
    ASSERT_EQ(ZibProf_Start(0), 1);
    ASSERT_EQ(PcIn(0xA1) & 1, 0);   // IRQ 8 counting
    int status = -1;
    EXPECT_EQ(HlRunTrapped([](void*) { PcExit(0); }, nullptr, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(cmpInitialized, 0);
    EXPECT_EQ(readBuffer, nullptr);
    EXPECT_EQ(CodecFind(1), nullptr);
    EXPECT_EQ(HeapBytesUsed, before);
    EXPECT_EQ(PcIn(0xA1) & 1, 1);   // masked again
    EXPECT_EQ(ZibProf_Stop(), 0u);  // nothing runs any more
}

// Each program starts the support routines afresh: an earlier run's
// handlers are gone, so a run after many never meets the table's limit.
TEST_F(DosSupportLibrary, EachProgramStartsWithAFreshTable) {
    for (int run = 0; run < 40; run++) DosConfigureSupportLibrary();
    EXPECT_EQ(ZibAtExitCount(), 2);
}

}  // namespace
