// The DOS game's sound services on the simulated PC, started from a folder
// that holds the built QUAVR.EXE and QUAVR.INI (or not): the loaded
// engine's record, the sound device's driver, the buffer-info callback,
// silence without an engine, and the support routines' memory given back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "dos/support_library.h"
#include "dos/zib.h"
#include "dospc/pc.h"
#include "dospc/pc_control.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/app/platform_reset.h"
#include "platform/files/file.h"
#include "platform/heap/heap.h"
#include "platform/trevlox/source/cmprsmgr.h"
#include "platform/trevlox/source/codecmgr.h"
#include "platform/trevlox/source/trevlox_config.h"
#include "quavr/dos/dos_sound_services.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/lib_config.h"
#include "quavr/sound_services.h"
#include "tests/dos/library_block_watch.h"
#include "tests/drive_path.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

namespace fs = std::filesystem;
const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";

class DosSound : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code error;
        if (fs::file_size(Bin + "/QUAVR.EXE", error) == 0 || error) GTEST_SKIP() << "no QUAVR.EXE";
        HlReset();
        PcReset();
        fs::copy_file(Bin + "/QUAVR.EXE", dir_.File("QUAVR.EXE"));
        fs::copy_file(Bin + "/QUAVR.INI", dir_.File("QUAVR.INI"));
        FiGetCurrentDir(previous_, sizeof previous_);
        FiChangeDir(dir_.DrivePath().c_str());   // the game's folder: the path list is "."
        UseIni({});
        ASSERT_EQ(HeInitialize(), 0);
        heap_ = true;
    }
    void TearDown() override {
        DosSoShutdown();
        // As the platform's stop does: the layers the services pushed end
        // with the memory routines that gave them their records.
        DosEndSupportLibraryLayers();
        if (heap_) HeShutdown();
        if (previous_[0]) FiChangeDir(previous_);
        PcReset();
        HlReset();
    }
    void UseIni(const std::vector<std::pair<std::string, std::string>>& settings) {
        dir_.Write("test.ini", IniText(settings));
        std::memset(IniPath, 0, sizeof IniPath);
        std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
    }
    TempDir dir_;
    char previous_[260] = {};
    bool heap_ = false;
};

TEST_F(DosSound, TheLoadedEngineStartsOnTheDriverOfThePcsSoundDevice) {
    const uint32_t before = HeapBytesUsed;
    PcOut(0x43, 0x34);   // mode 2 at the BIOS rate
    PcOut(0x40, 0);
    PcOut(0x40, 0);
    ASSERT_EQ(DosSoIntialize(), 0);
    // The engine's rate once it started: mode 3, divisor 19886.
    EXPECT_EQ(PcPitMode(), 3);
    EXPECT_EQ(PcPitDivisor(), 19886u);
    EXPECT_EQ(DosSoundStarted.loadResult, 0);
    EXPECT_EQ(DosSoundStarted.engineResult, 48);
    EXPECT_EQ(SoundInitData.commandFunc, &QvCommand);
    EXPECT_NE(SoundInitData.waveCall, nullptr);
    EXPECT_NE(SoundInitData.driverRecordB, nullptr);
    EXPECT_EQ(SoundInitData.driverA, 0);
    EXPECT_TRUE(PcSoundIsOpen());   // the engine opened driver B
    EXPECT_EQ(SoundInitData.bufInfoFunc, &DosBufferInfo);
    EXPECT_EQ(QvSetGroupVolume(0, -1), 127);   // the wrappers reach the engine
    DosSoShutdown();
    EXPECT_FALSE(PcSoundIsOpen());
    EXPECT_EQ(HeapBytesUsed, before);   // buffers, modules and container tables given back
    EXPECT_EQ(QvSetGroupVolume(0, -1), -1);
}

// A run that stopped without the services' stop leaves the loader's locked
// blocks behind (the platform's start has emptied their heap): the next
// start begins from the reset list and loads the engine all the same.
TEST_F(DosSound, AStartAfterARunLeftUnstoppedLoadsTheEngine) {
    for (int m = 0; m < QuavrDosModuleResetCount; ++m) {
        for (int i = 0; i < QuavrDosModuleResets[m]->count; ++i) {
            std::memset(QuavrDosModuleResets[m]->records[i].state, 0xA5, QuavrDosModuleResets[m]->records[i].size);
        }
    }
    ASSERT_EQ(DosSoIntialize(), 0);
    EXPECT_EQ(DosSoundStarted.loadResult, 0);
    EXPECT_EQ(DosSoundStarted.engineResult, 48);
}

TEST_F(DosSound, TheBufferInfoGivesTheVoiceRecordForZeroAndTwo) {
    EXPECT_EQ(DosBufferInfo(0), &VoiceStreamInfo);
    EXPECT_EQ(DosBufferInfo(1), &MusicStreamInfo);
    EXPECT_EQ(DosBufferInfo(2), &VoiceStreamInfo);
    EXPECT_EQ(DosBufferInfo(7), reinterpret_cast<StreamBufferInfo*>(7));
}

TEST_F(DosSound, WithoutAnEngineTheGameIsSilentAndNothingBreaks) {
    const struct {
        const char* remove;
        int32_t load;
    } cases[] = {{"QUAVR.INI", 1}, {"QUAVR.EXE", 5}};
    for (const auto& c : cases) {
        fs::remove(dir_.File(c.remove));
        ASSERT_EQ(DosSoIntialize(), 0) << c.remove;
        EXPECT_EQ(DosSoundStarted.loadResult, c.load) << c.remove;
        EXPECT_EQ(DosSoundStarted.engineResult, -1) << c.remove;
        EXPECT_EQ(SoundInitData.commandFunc, nullptr) << c.remove;
        EXPECT_FALSE(PcSoundIsOpen()) << c.remove;
        EXPECT_EQ(QvStartSound(5, 1), -1);
        EXPECT_EQ(QvStartStream(5, 1, 1), 0);
        EXPECT_EQ(SoPlaySound(5, 1), 1);
        EXPECT_EQ(SoGetSoundParam(5, QvParamPlayCount), -1);
        EXPECT_EQ(SoService(), 0);
        DosSoShutdown();
    }
}

TEST_F(DosSound, SoundNoneLoadsNothing) {
    UseIni({{"Sound", "none"}});
    ASSERT_EQ(DosSoIntialize(), 0);
    EXPECT_EQ(DosSoundStarted.loadResult, -1);
    EXPECT_EQ(SoundInitData.commandFunc, nullptr);
}

// The support routines' release gives memory back to the heap: streaming
// frees as often as it allocates.
TEST_F(DosSound, TheSupportRoutinesFreeThroughTheHeap) {
    ASSERT_EQ(DosSoIntialize(), 0);
    const uint32_t before = HeapBytesUsed;
    for (int i = 0; i < 3; i++) {
        void* block = ZibMalloc(50000);
        ASSERT_NE(block, nullptr);
        EXPECT_GT(HeapBytesUsed, before);
        ZibFree(block);
        EXPECT_EQ(HeapBytesUsed, before);
    }
}

// Configured as the DOS programs configure it, the library keeps the
// compression layer's records and buffers in the platform heap. The
// services' stop leaves the layers to the platform, which ends them before
// the heap that holds them, on its stop and on a start that fails after
// they were pushed: every block they held goes back to the running heap,
// and none is left for the program's exit handler to end in a heap that is
// gone.
int32_t LayerPushedAtStart = -1;

int PushLayersAndFail() {
    LibPushFileLayers(1, 0);   // as the services' start pushes them
    LayerPushedAtStart = cmpInitialized;
    return -1;
}

TEST_F(DosSound, ThePlatformEndsTheLayersBeforeTheHeapOnItsStopAndOnAFailedStart) {
    HeShutdown();   // the platform's start makes its own heap
    heap_ = false;
    const std::string resources = DrivePathOf(Bin + "/VNTRL.000");
    UseIni({{"CD Path", resources}, {"Resource file", resources}});
    const struct {
        const char* what;
        int (*soundStart)();
        int started;
    } cases[] = {
        {"the platform's stop", DosSoIntialize, 0},
        {"a start that fails with the layers pushed", PushLayersAndFail, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DosConfigureSupportLibrary();
        WatchLibraryBlocks();
        static Application game;
        game = Application{};
        game.sound = DosSoundServiceEntries();
        game.sound.initialize = c.soundStart;
        AppSetApplication(&game);
        LayerPushedAtStart = -1;
        ASSERT_EQ(SysInitialize(), c.started);
        if (c.started == 0) {
            EXPECT_EQ(cmpInitialized, 1) << "the services pushed the compression layer";
            EXPECT_NE(readBuffer, nullptr);
            SysShutdown();
        } else {
            EXPECT_EQ(LayerPushedAtStart, 1);
        }
        EXPECT_EQ(cmpInitialized, 0);
        EXPECT_EQ(readBuffer, nullptr);
        EXPECT_GT(LibraryBlocks.handedOut, 0);   // the layers' records and buffers
        EXPECT_EQ(LibraryBlocks.takenBack, LibraryBlocks.handedOut);
        EXPECT_EQ(LibraryBlocks.notTakenBack, 0) << "the layers ended after the heap";
        AppSetApplication(nullptr);
        ZibReset();
        TrevloxConfigure(nullptr);
    }
}

}  // namespace
