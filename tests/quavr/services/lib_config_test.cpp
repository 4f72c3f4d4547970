// The sound services' configuration of the libraries: the settings record,
// the desktop host hooks, the pushed layers, and sound resources read
// through the compression layer over the resource file.
#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/app/lib_hooks.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "quavr/lib_config.h"
#include "quavr/sound_services.h"
#include "tests/platform/trevlox/trevlox_test_support.h"
#include "tools/formats/comp_writer.h"
#include "tools/formats/resource_file_writer.h"

namespace {

// Swallows host failure reports so that an alert with no scripted answer does not fail the test.
void IgnoreHostFailure(const char*) {}

std::vector<void (*)()> Registered;
// Stands in for the record's exit registrar (installed in SetUp), keeping each handler in
// Registered, which SetUp clears, so tests can see what LibConfigure registers.
int RecordRegistration(void (*handler)()) {
    Registered.push_back(handler);
    return 0;
}

// The record and the C File Layer as the program starts, taken before any
// test changes them.
const LibSettings& DefaultSettings() {
    // The copy is made on the first call; SetUp makes that call before it writes to the record.
    static const LibSettings settings = LibSettingsRecord;
    return settings;
}
const FileLayer& PristineCLayer() {
    static const FileLayer layer = CFileLayer;
    return layer;
}

class LibConfig : public TrevloxTest {
protected:
    // Each test starts from the program's record with only the exit registrar replaced, an empty
    // hook table, an untouched C File Layer and no layer stack; drive T is the temporary
    // directory, and the INI file is read from there.
    void SetUp() override {
        TrevloxTest::SetUp();
        numModules = 0;
        LibSettingsRecord = DefaultSettings();
        LibSettingsRecord.exitRegistrar = RecordRegistration;
        Registered.clear();
        std::memset(PlatformHooks, 0, sizeof PlatformHooks);
        CFileLayer = PristineCLayer();
        topLayer = nullptr;
        HostMapDrive('T', dir_.path().c_str());
        ASSERT_EQ(0, HostChangeDir("T:\\"));
        std::strcpy(IniPath, "T:\\test.ini");
        ASSERT_EQ(0, HeInitialize());   // the stream buffers
    }
    // SoShutdown runs before the heap goes, and the C File Layer is restored because the sound's
    // start replaces its open.
    void TearDown() override {
        SoShutdown();
        HeShutdown();
        CFileLayer = PristineCLayer();
        TrevloxTest::TearDown();
    }
    void WriteIni(const std::string& text) { Write("test.ini", BytesOf(text)); }
};

TEST_F(LibConfig, TheRecordStartsAsTheDesktopProgramsConfiguration) {
    const LibSettings& s = DefaultSettings();
    EXPECT_EQ(WinAlertHook, s.alertHook);
    EXPECT_EQ(WinPrintHook, s.printHook);
    EXPECT_NE(nullptr, s.exitRegistrar);
    EXPECT_EQ(nullptr, s.dumpPrinter);
    EXPECT_EQ(255, s.fatalErrorCode);
    EXPECT_EQ(3, s.diagnosticsLevel);
    EXPECT_EQ(nullptr, s.alertHandler);
    EXPECT_EQ(1, s.useMemModule);
    EXPECT_EQ(std::malloc, s.memAlloc);
    EXPECT_EQ(std::free, s.memFree);
    EXPECT_EQ(0, s.memFills);
    EXPECT_EQ(1, s.readOnlyAllowed);
    EXPECT_EQ(0, s.memPools);
    for (int32_t count : s.poolCounts) EXPECT_EQ(0, count);
    EXPECT_EQ(0, s.configured);
}

// LibConfigure copies the record into Diagnostics and KtMemory, fills the null alert handler with
// DiagDefaultAlert, registers KtExitHandler and counts two modules; a second call after the record
// changes leaves the level at 2 and registers nothing more.
TEST_F(LibConfig, ConfigureHandsTheRecordOverOnce) {
    LibSettingsRecord.diagnosticsLevel = 2;
    LibSettingsRecord.fatalErrorCode = 9;
    EXPECT_EQ(0, LibIsConfigured());
    LibConfigure();
    EXPECT_EQ(1, LibIsConfigured());
    EXPECT_EQ((std::vector<void (*)()>{KtExitHandler}), Registered);
    EXPECT_EQ(2, Diagnostics.diagnosticsLevel);
    EXPECT_EQ(9, Diagnostics.fatalErrorCode);
    EXPECT_EQ(DiagDefaultAlert, Diagnostics.alertHandler);
    EXPECT_EQ(WinAlertHook, Diagnostics.alertHook);
    EXPECT_EQ(1, KtMemory.useMemModule);
    EXPECT_EQ(2, numModules);
    LibSettingsRecord.diagnosticsLevel = 3;
    LibConfigure();
    EXPECT_EQ(2, Diagnostics.diagnosticsLevel);
    EXPECT_EQ(1u, Registered.size());
}

// Each call rebuilds the stack from the bottom: compression alone lies over the C layer, both put
// bundling between them, and bundling alone is on top yet returns 0 since no bundle is mounted.
TEST_F(LibConfig, PushFileLayersBuildsTheAskedStack) {
    EXPECT_EQ(1, LibPushFileLayers(0, 0));   // the module count of the C File Layer's registration
    EXPECT_EQ(&CFileLayer, topLayer);
    EXPECT_EQ(1, LibPushFileLayers(1, 0));
    EXPECT_EQ(&CompressionLayer, topLayer);
    EXPECT_EQ(&CFileLayer, CompressionLayer.next);
    EXPECT_EQ(1, LibPushFileLayers(1, 1));
    EXPECT_EQ(&CompressionLayer, topLayer);
    EXPECT_EQ(&BundlingLayer, CompressionLayer.next);
    EXPECT_EQ(&CFileLayer, BundlingLayer.next);
    EXPECT_EQ(0, LibPushFileLayers(0, 1));   // no bundle mounted
    EXPECT_EQ(&BundlingLayer, topLayer);
}

// The last argument picks Yes/No (1) or OK (0); Yes and OK answer 1, No answers 0. Titles are cut
// to 79 characters and texts to 255.
TEST_F(LibConfig, AlertHookShowsASystemBox) {
    HlScriptBox(HostAnswerYes);
    EXPECT_EQ(1, WinAlertHook(1, "WARNING!", "go on?", 1));
    HlScriptBox(HostAnswerNo);
    EXPECT_EQ(0, WinAlertHook(1, "WARNING!", "go on?", 1));
    HlScriptBox(HostAnswerOk);
    std::string longTitle(100, 't'), longText(400, 'x');
    EXPECT_EQ(1, WinAlertHook(2, longTitle.c_str(), longText.c_str(), 0));
    ASSERT_EQ(3, HlBoxCount());
    EXPECT_STREQ("WARNING!", HlBox(0).title);
    EXPECT_STREQ("go on?", HlBox(0).text);
    EXPECT_EQ(HostBoxYesNo, HlBox(0).style);
    EXPECT_EQ(std::string(79, 't'), HlBox(2).title);
    EXPECT_EQ(std::string(255, 'x'), HlBox(2).text);
    EXPECT_EQ(HostBoxOk, HlBox(2).style);
}

// With no scripted answer the hook returns 0 and posts a quit event to the host.
TEST_F(LibConfig, AlertThatCannotBeShownEndsTheProgramsLoop) {
    HlSetFailureHook(IgnoreHostFailure);
    EXPECT_EQ(0, WinAlertHook(0, "NOTE", "nobody answers", 0));
    HostEvent event{};
    ASSERT_EQ(1, HostPollEvent(&event));
    EXPECT_EQ(HostEvQuit, event.type);
}

TEST_F(LibConfig, PrintHookShowsADebugMessage) {
    HlScriptBox(HostAnswerOk);
    // The print hook returns the message length, five for "hello".
    EXPECT_EQ(5, WinPrintHook("hello"));
    ASSERT_EQ(1, HlBoxCount());
    EXPECT_STREQ("Debug message", HlBox(0).title);
    EXPECT_STREQ("hello", HlBox(0).text);
}

// The value is matched without regard to case; each pass rewrites the INI, SoIntialize still
// succeeds, and nothing is configured, pushed or hooked.
TEST_F(LibConfig, SoundNoneLeavesTheLibrariesUnconfigured) {
    for (const char* value : {"NONE", "none", "NoNe"}) {
        WriteIni(std::string("Sound = ") + value + "\r\n");
        EXPECT_EQ(0, SoIntialize());
        EXPECT_EQ(0, LibIsConfigured()) << value;
        EXPECT_EQ(nullptr, topLayer);
        EXPECT_EQ(CFileOpen, CFileLayer.open);
        for (const PlatformHook& hook : PlatformHooks) EXPECT_EQ(0, hook.owner);
    }
}

// With sound on, diagnostics run at level -1 behind a silent alert hook, the compression layer
// sits over a C layer whose open is replaced while readNotify and getPos stay, and the modules
// start in this order. The platform hook in slot 0 is owned by SoIntialize's address and freed
// again by SoShutdown.
TEST_F(LibConfig, SoundStartConfiguresTheLibrariesAndRegistersItsHook) {
    WriteIni("Sound = Quavr\r\n");
    EXPECT_EQ(0, SoIntialize());
    EXPECT_EQ(1, LibIsConfigured());
    EXPECT_EQ(-1, Diagnostics.diagnosticsLevel);
    EXPECT_EQ(255, Diagnostics.fatalErrorCode);
    EXPECT_NE(WinAlertHook, Diagnostics.alertHook);
    EXPECT_EQ(0, Diagnostics.alertHook(2, "t", "x", 1));   // shows nothing, answers no
    EXPECT_EQ(0, HlBoxCount());
    EXPECT_EQ(WinPrintHook, Diagnostics.printHook);
    EXPECT_EQ(&CompressionLayer, topLayer);
    EXPECT_EQ(&CFileLayer, CompressionLayer.next);
    EXPECT_NE(CFileOpen, CFileLayer.open);
    EXPECT_EQ(CFileReadNotify, CFileLayer.readNotify);
    EXPECT_EQ(CFileGetPos, CFileLayer.getPos);
    std::vector<std::string> names;
    for (int i = 0; i < numModules; i++) names.push_back(ModuleTable[i].name);
    std::vector<std::string> expected = {"kestel:source:diagn",    "kestel:source:mem",
                                         "trevlox:source:cbresfm", "trevlox:source:cmprsmgr",
                                         "trevlox:source:preload", "trevlox:source:codecmgr",
                                         // the engine, started over the wave-out driver
                                         "Quavr:files", "Quavr:groups", "Quavr:fades", "Quavr:triggers",
                                         "Quavr:wavedrvs:win32:waveapi", "Quavr:wave:mixer",
                                         "Quavr:wave:dispatch", "Quavr:wave:streamer", "Quavr:wave:tracks",
                                         "Quavr:wave:wave", "Quavr:time", "Quavr:commands"};
    EXPECT_EQ(expected, names);
    const PlatformHook& hook = PlatformHooks[0];
    EXPECT_EQ(reinterpret_cast<intptr_t>(&SoIntialize), hook.owner);
    EXPECT_EQ(SoShutdown, hook.shutdown);
    EXPECT_EQ(SoPause, hook.suspend);
    EXPECT_EQ(SoResume, hook.resume);
    ASSERT_NE(nullptr, hook.service);
    EXPECT_EQ(0, hook.service());
    // A fatal report of the libraries now asks the silent hook, which says no.
    EXPECT_EQ(-1, RunExpectingExit([] { DiagFatal("ignored"); }));
    EXPECT_EQ(0, SoShutdown());
    EXPECT_EQ(0, PlatformHooks[0].owner);
}

// Without a Sound key the libraries are configured as for Quavr.
TEST_F(LibConfig, AMissingSoundKeyLeavesSoundOn) {
    WriteIni("Heap size = 4096\r\n");
    EXPECT_EQ(0, SoIntialize());
    EXPECT_EQ(1, LibIsConfigured());
}

// ---------------------------------------------------------------- through the resource file

class SoundResources : public LibConfig {
protected:
    void SetUp() override {
        LibConfig::SetUp();
        WriteIni("CD Path = T:\\cd.000\r\nResource file = T:\\local.000\r\n");
        // The libraries first: the writer below packs with their codecs.
        ASSERT_EQ(0, SoIntialize());
        // Values are cut to eight bits; neighbouring bytes repeat in runs of five, and the pattern
        // changes every 512 bytes.
        for (size_t i = 0; i < data_.size(); i++) data_[i] = static_cast<uint8_t>((i / 5) ^ (i >> 9));
        std::vector<uint8_t> image;
        ASSERT_EQ(0, CompPack(data_.data(), static_cast<uint32_t>(data_.size()), 13, {1, 3, 2}, &image));
        ByteVector broken = CompFile(3, 8, {{BytesOf("ABCDEFGH"), 0, 100000}});
        ResourceFileWriter file;
        RfwAddInline(&file, 0x10001, BytesOf("a plain sound resource"));
        RfwAddInline(&file, 0x10005, image);
        // A compressed image that the test below shows CbOpen refusing.
        RfwAddInline(&file, 0x10006, broken);
        RfwAddInline(&file, 0x10007, BytesOf("the last one"));
        // Written under the CD Path name; the local resource file is never created.
        Write("cd.000", RfwBuild(file));
        ASSERT_EQ(0, RcInitialize());
    }
    // The base class shuts the sound and heap down before the resources go.
    void TearDown() override {
        LibConfig::TearDown();
        RcShutdown();
    }
    // Resource ids are passed to CbOpen as integers cast to the name pointer.
    static const char* Id(uint32_t id) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(id)); }

    std::vector<uint8_t> data_ = std::vector<uint8_t>(20000);
};

TEST_F(SoundResources, CompressedResourceReadsAsPlain) {
    CbHandle handle = CbOpen(Id(0x10005), "rb");
    ASSERT_NE(0, handle);
    CmpFile* record = CmpRecord(handle);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(1, record->compressed);
    EXPECT_GT(record->base, 36);   // where the resource starts in the file
    // The record's size is the unpacked length, not the stored one.
    EXPECT_EQ(20000u, record->size);
    EXPECT_EQ(data_, ReadRest(handle));
    EXPECT_EQ(0, CbSeek(handle, -1, CbSeekEnd));
    EXPECT_EQ(20000, CbTell(handle));
    CbSeek(handle, 8190, CbSeekSet);
    uint8_t piece[4];
    // CbRead returns the number of whole items read, here one item of four bytes.
    EXPECT_EQ(1u, CbRead(piece, 4, 1, handle));
    EXPECT_EQ(0, std::memcmp(piece, data_.data() + 8190, 4));
    EXPECT_EQ(0, CbClose(handle));
}

TEST_F(SoundResources, PlainResourcePassesThrough) {
    CbHandle handle = CbOpen(Id(0x10001), "rb");
    ASSERT_NE(0, handle);
    EXPECT_EQ(0, CmpRecord(handle)->compressed);
    char text[23] = {0};
    // With an item size of 1 the count equals the bytes read.
    EXPECT_EQ(22u, CbRead(text, 1, 22, handle));   // the bottom layer counts bytes
    EXPECT_STREQ("a plain sound resource", text);
    CbClose(handle);
}

TEST_F(SoundResources, BrokenCompressedResourceIsRefused) {
    EXPECT_EQ(0, CbOpen(Id(0x10006), "rb"));
    // A refused open leaves no stream record of the compression layer in use.
    for (int i = 0; i < CmpFileCount; i++) EXPECT_EQ(0, fileList[i].inUse);
}

}  // namespace
