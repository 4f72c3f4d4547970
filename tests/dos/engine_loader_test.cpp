// QvLoadEngine: the driver choice of QUAVR.INI, the words of the DOS
// InitData record, the results of every failure, the built QUAVR.EXE and
// QUAVR.INI, the module registry and the sound set-up stand-in.
#include <cstring>
#include <filesystem>
#include <map>

#include "dos/sound/sound_device_driver.h"
#include "dos/sound/sound_setup.h"
#include "host/host.h"
#include "platform/base/byte_order.h"
#include "tests/dos/sound_loader_fixture.h"
#include "tests/text_screen_rows.h"
#include "tests/file_bytes.h"
#include "tests/file_size_limit.h"

namespace {

const std::string Bin = std::string(VNTRL_BINARY_DIR) + "/bin";

class QvEngineLoad : public SoundLoaderTest {
protected:
    int32_t Load(const char* ini = "QUAVR.INI") {
        return QvLoadEngine(dir_.path().c_str(), "QUAVR.EXE", ini, TestAllocate, TestFree);
    }
    void WriteIni(const std::string& a, const std::string& b, const std::vector<std::string>& records) {
        dir_.Write("QUAVR.INI", AsText(WriteQuavrIni(a, b, records)));
    }
    static uint32_t W(int word) { return QvDosInitData[word]; }

    // The folder's files and their bytes (AFolder for a folder in it).
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            files[e.path().filename().string()] = e.is_directory() ? AFolder : FileBytes(e.path().string());
        return files;
    }
    // The folder holds just these files, written afresh.
    void Lay(const std::map<std::string, std::string>& files) const {
        for (const auto& [name, bytes] : Files()) std::filesystem::remove_all(dir_.File(name));
        for (const auto& [name, bytes] : files) {
            if (bytes == AFolder)
                std::filesystem::create_directory(dir_.File(name));
            else
                dir_.Write(name, bytes);
        }
    }
    static inline const std::string AFolder = "<a folder>";
    // QUAVR.EXE run on the PC as the DOS setup runs it, on a clear text
    // screen: its status, and the screen's rows after it as a player reads
    // them, one after the other (a long line goes on in the next row where
    // a word ended).
    struct SetupRun {
        int status = -1;
        std::string screen;
    };
    static SetupRun RunSoundSetup(const std::string& program) {
        Call(0x10, 0x0003);
        const char* words[] = {program.c_str(), nullptr};
        SetupRun run;
        run.status = PcSpawnWait(words);
        run.screen = TextScreenAsRead();
        return run;
    }
};

std::string SetupIni() {
    unsigned char ini[QvSoundSetupIniBytes];
    QvSoundSetupIni(ini, sizeof ini);
    return std::string(reinterpret_cast<char*>(ini), sizeof ini);
}

const std::vector<QuavrEntry> Modules = {{"QUAVR.ENG", TaggedModule("QVEN")},
                                         {"QVSD.DRV", TaggedModule("QVWB")},
                                         {"CARD.DRV", TaggedModule("CARD")}};

TEST_F(QvEngineLoad, TheIniChoosesTheDriversAndTheWordsNameThem) {
    struct Case {
        const char* what;
        std::string a, b;
        std::vector<std::string> records;
        bool driverA, driverB;
    };
    const Case cases[] = {
        {"driver B", "", "QVSD.DRV", {"QVSD.DRV"}, false, true},
        {"both", "CARD.DRV", "QVSD.DRV", {"OTHER.DRV", "CARD.DRV", "QVSD.DRV"}, true, true},
        {"an unknown driver", "", "NOPE.DRV", {"QVSD.DRV"}, false, false},
        {"named by no record", "CARD.DRV", "QVSD.DRV", {}, false, false},
        {"twice", "", "QVSD.DRV", {"QVSD.DRV", "QVSD.DRV"}, false, true},
    };
    WriteContainer(Modules);
    for (const Case& c : cases) {
        WriteIni(c.a, c.b, c.records);
        Memory = LoaderMemory{};
        EXPECT_EQ(Load(), QvLoadOk) << c.what;
        EXPECT_NE(W(QvDosWordCommand), 0u) << c.what;
        EXPECT_EQ(W(QvDosWordDriverA) != 0, c.driverA) << c.what;
        EXPECT_EQ(W(QvDosWordDriverRecordA) != 0, c.driverA) << c.what;
        EXPECT_EQ(W(QvDosWordWaveDriver) != 0, c.driverB) << c.what;
        EXPECT_EQ(W(QvDosWordDriverRecordB) != 0, c.driverB) << c.what;
        for (int w = 0; w < QvDosInitWords; w++)
            if (w < QvDosWordCommand || w > QvDosWordDriverRecordB) { EXPECT_EQ(W(w), 0u) << c.what << " word " << w; }
        // Each module is what its word says: its tag, and its own address after it.
        const uint8_t* engine = PcPointer(W(QvDosWordCommand), 8);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(engine), 4), "QVEN") << c.what;
        if (c.driverB) {
            const uint8_t* b = PcPointer(W(QvDosWordWaveDriver), 8);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), 4), "QVWB") << c.what;
            EXPECT_STREQ(reinterpret_cast<const char*>(PcPointer(W(QvDosWordDriverRecordB), 46)), "QVSD.DRV");
        }
        if (c.driverA) {
            const uint8_t* a = PcPointer(W(QvDosWordDriverA), 8);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(a), 4), "CARD") << c.what;
        }
        QvUnloadEngine();
        EXPECT_TRUE(Memory.live.empty()) << c.what;
    }
}

TEST_F(QvEngineLoad, EveryFailureHasItsResult) {
    WriteContainer(Modules);
    EXPECT_EQ(Load(), QvLoadNoIni);   // no QUAVR.INI
    EXPECT_EQ(W(QvDosWordCommand), 0u);
    EXPECT_EQ(Load(QvContainerOnly), QvLoadOk);   // the container alone
    EXPECT_EQ(W(QvDosWordCommand), 0u);
    EXPECT_TRUE(QvContainerIsOpen());

    WriteIni("MISSING.DRV", "", {"MISSING.DRV"});
    EXPECT_EQ(Load(), QvLoadNoDriverA);
    EXPECT_NE(W(QvDosWordCommand), 0u);   // the engine stays
    WriteIni("", "MISSING.DRV", {"MISSING.DRV"});
    EXPECT_EQ(Load(), QvLoadNoDriverB);
    WriteContainer({{"QVSD.DRV", TaggedModule("QVWB")}});
    EXPECT_EQ(Load(), QvLoadNoEngine);
    EXPECT_EQ(W(QvDosWordCommand), 0u);
    std::filesystem::remove(dir_.File("QUAVR.EXE"));
    EXPECT_EQ(Load(), QvLoadNoContainer);
    QvUnloadEngine();
    EXPECT_TRUE(Memory.live.empty());
}

TEST_F(QvEngineLoad, ABadIniLoadsNothing) {
    WriteContainer(Modules);
    struct Case {
        const char* what;
        void (*spoil)(Bytes*);
    };
    const Case cases[] = {
        {"short header", [](Bytes* b) { b->resize(20); }},
        {"count past the records", [](Bytes* b) { (*b)[28] = 2; }},
        {"huge count", [](Bytes* b) { (*b)[31] = 0x80; }},
        {"name A without its end", [](Bytes* b) { std::memset(b->data(), 'A', 14); }},
        {"name B without its end", [](Bytes* b) { std::memset(b->data() + 14, 'B', 14); }},
        {"record name without its end", [](Bytes* b) { std::memset(b->data() + 32, 'R', 46); }},
    };
    for (const Case& c : cases) {
        Bytes ini = WriteQuavrIni("", "QVSD.DRV", {"QVSD.DRV"});
        c.spoil(&ini);
        dir_.Write("QUAVR.INI", AsText(ini));
        Memory = LoaderMemory{};
        EXPECT_EQ(Load(), QvLoadNoIni) << c.what;
        EXPECT_EQ(W(QvDosWordCommand), 0u) << c.what;
        EXPECT_EQ(Memory.live.size(), 2u) << c.what;   // the container's directory and open states only
    }
}

TEST_F(QvEngineLoad, AnIniNameWithADirectorySkipsThePathList) {
    WriteContainer(Modules);
    TempDir elsewhere;
    elsewhere.Write("CHOICE.INI", AsText(WriteQuavrIni("", "QVSD.DRV", {"QVSD.DRV"})));
    EXPECT_EQ(Load(elsewhere.File("CHOICE.INI").c_str()), QvLoadOk);
    EXPECT_NE(W(QvDosWordWaveDriver), 0u);
    dir_.Write("CHOICE.INI", AsText(WriteQuavrIni("", "QVSD.DRV", {"QVSD.DRV"})));
    EXPECT_EQ(Load("CHOICE.INI"), QvLoadOk);
    EXPECT_EQ(Load("X:\\NOWHERE\\CHOICE.INI"), QvLoadNoIni);
}

// The files the build puts beside the DOS game.
TEST_F(QvEngineLoad, TheBuiltContainerLoadsTheEngineAndTheSoundDevicesDriver) {
    std::error_code error;
    if (std::filesystem::file_size(Bin + "/QUAVR.EXE", error) == 0 || error) GTEST_SKIP() << "no QUAVR.EXE";
    ASSERT_EQ(QvLoadEngine(Bin.c_str(), "QUAVR.EXE", "QUAVR.INI", TestAllocate, TestFree), QvLoadOk);
    const uint32_t engine = W(QvDosWordCommand), driver = W(QvDosWordWaveDriver);
    ASSERT_NE(engine, 0u);
    ASSERT_NE(driver, 0u);
    EXPECT_EQ(W(QvDosWordDriverA), 0u);   // no driver A is shipped
    // Their first words after the tags: their own addresses, fixed up.
    EXPECT_EQ(ReadLe32(PcPointer(engine + 4, 4)), engine);
    EXPECT_EQ(ReadLe32(PcPointer(driver + 4, 4)), driver);
    const char* name = reinterpret_cast<const char*>(PcPointer(ReadLe32(PcPointer(engine + 8, 4)), 16));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name, 5), "Quavr");
    // The registry: each word stands for its routine, and only for its own kind.
    int routine = 0;
    ASSERT_EQ(QvRegisterModule(QvEngineTag, &routine), 0);
    EXPECT_EQ(QvResolveModule(engine, QvEngineTag), &routine);
    EXPECT_EQ(QvResolveModule(driver, QvWaveDriverBTag), &QvSoundDeviceDriver);
    EXPECT_EQ(QvResolveModule(driver, QvEngineTag), nullptr);
    EXPECT_EQ(QvResolveModule(engine, QvWaveDriverBTag), nullptr);
    EXPECT_EQ(QvResolveModule(0, QvEngineTag), nullptr);
    EXPECT_EQ(QvResolveModule(0xFFFFFFF0u, QvEngineTag), nullptr);
    QvRegisterModule(QvEngineTag, nullptr);
    EXPECT_EQ(QvResolveModule(engine, QvEngineTag), nullptr);
    QvUnloadEngine();
    EXPECT_TRUE(Memory.live.empty());
}

TEST_F(QvEngineLoad, RunningQuavrExeWritesTheIniThatChoosesTheSoundDevice) {
    QvInstallSoundSetup();
    const std::string program = dir_.DrivePath("quavr.exe");
    const char* words[] = {program.c_str(), nullptr};
    EXPECT_EQ(PcSpawnWait(words), 0);
    std::error_code error;
    ASSERT_EQ(std::filesystem::file_size(dir_.File("QUAVR.INI"), error), uint64_t(QvSoundSetupIniBytes));
    unsigned char ini[QvSoundSetupIniBytes];
    QvSoundSetupIni(ini, sizeof ini);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ini), sizeof ini), AsText(WriteQuavrIni("", "QVSD.DRV", {"QVSD.DRV"})));
    bool said = false;
    for (int row = 0; row < 25; row++) {
        char text[81];
        PcTextRow(row, text);
        said = said || std::strstr(text, "QVSD.DRV") != nullptr;
    }
    EXPECT_TRUE(said);
    // The game then loads its driver with it.
    WriteContainer(Modules);
    EXPECT_EQ(Load(), QvLoadOk);
    EXPECT_NE(W(QvDosWordWaveDriver), 0u);
    // A folder that cannot be written: the set-up says so and fails.
    const std::string nowhere = "C:\\nonexistent-folder\\QUAVR.EXE";
    const char* more[] = {nowhere.c_str(), nullptr};
    EXPECT_EQ(PcSpawnWait(more), 1);
}

// The set-up's lines are on the PC's screen, in the host window, while it
// runs: they stay up for a while (or until a key), so they can be read.
struct SetupWatch {
    int idles = 0;
    int keyAt = 0;    // 0: nobody presses a key
    int seenAt = 0;   // the first idle with the lines in the window
};
SetupWatch setupWatch;

TEST_F(QvEngineLoad, TheSoundSetUpsLinesStayOnThePcsScreen) {
    QvInstallSoundSetup();
    const std::string program = dir_.DrivePath("quavr.exe");
    const char* words[] = {program.c_str(), nullptr};
    for (int keyAt : {0, 30}) {
        SCOPED_TRACE(keyAt ? "a key" : "no key");
        setupWatch = SetupWatch{};
        setupWatch.keyAt = keyAt;
        HlSetIdleHook(
            [](void*) {
                HlAdvance(10);
                ++setupWatch.idles;
                int width = 0, height = 0, pitch = 0;
                const uint8_t* frame = HlFrame(&width, &height, &pitch);
                bool said = false;
                for (int r = 0; r < 25; r++) {
                    char row[81];
                    PcTextRow(r, row);
                    said = said || std::strstr(row, "QVSD.DRV") != nullptr;
                }
                if (!setupWatch.seenAt && frame && width == 640 && height == 400 && said)
                    setupWatch.seenAt = setupWatch.idles;
                if (setupWatch.idles == setupWatch.keyAt) HlPressKey(0x0D);
            },
            nullptr);
        EXPECT_EQ(PcSpawnWait(words), 0);
        HlSetIdleHook(nullptr, nullptr);
        EXPECT_GT(setupWatch.seenAt, 0);   // shown at the first frame after the lines came
        EXPECT_LE(setupWatch.seenAt, 2);
        if (keyAt) {
            EXPECT_EQ(setupWatch.idles, keyAt);
        } else {
            EXPECT_GE(setupWatch.idles, int(QvSoundSetupShownMs / 10));   // up for its whole time
        }
    }
}

// A set-up that cannot write its new QUAVR.INI (a disk so full that no file
// grows, no folder to write in, or a folder where the old file would step
// aside) fails with 1 and says on the PC's screen
// that the settings were not written and why: an old QUAVR.INI stays byte
// for byte, also when a set-up stopped between its renames left it aside,
// and nothing of the set-up's is left beside it.
TEST_F(QvEngineLoad, TheSoundSetUpThatCannotWriteKeepsTheOldIniAndSaysSo) {
    const std::string old = "old settings of another card, longer than the new ones: " + std::string(40, 'x');
    using Folder = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        Folder before;
        bool full;
        const char* folder;   // where the program is, in the test's folder
        Folder after;
        const char* why;
        const char* then;
    };
    const Case cases[] = {
        {"an old QUAVR.INI, a full disk", {{"QUAVR.INI", old}}, true, "", {{"QUAVR.INI", old}},
         "the disk is full or cannot be written to", "The old settings are kept."},
        {"no QUAVR.INI, a full disk", {}, true, "", {}, "the disk is full or cannot be written to",
         "Without them the game stays silent."},
        {"the old one aside, a full disk", {{"QUAVR.BAK", old}, {"QUAVR.TMP", "half"}}, true, "",
         {{"QUAVR.INI", old}}, "the disk is full or cannot be written to", "The old settings are kept."},
        {"no folder", {{"QUAVR.INI", old}}, false, "no-such-folder\\", {{"QUAVR.INI", old}},
         "its folder cannot be written to", "Without them the game stays silent."},
        {"no room to step aside", {{"QUAVR.INI", old}, {"QUAVR.BAK", AFolder}}, false, "",
         {{"QUAVR.INI", old}, {"QUAVR.BAK", AFolder}}, "the old file cannot be replaced", "The old settings are kept."},
    };
    QvInstallSoundSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay(c.before);
        SetupRun run;
        {
            std::unique_ptr<FileSizeLimit> full(c.full ? new FileSizeLimit(0) : nullptr);
            run = RunSoundSetup(dir_.DrivePath() + "\\" + c.folder + "QUAVR.EXE");
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Files(), c.after);
        EXPECT_NE(run.screen.find("Settings not written to "), std::string::npos) << run.screen;
        EXPECT_NE(run.screen.find(std::string("QUAVR.INI: ") + c.why + "."), std::string::npos) << run.screen;
        EXPECT_NE(run.screen.find(c.then), std::string::npos) << run.screen;
        EXPECT_EQ(run.screen.find("Settings written"), std::string::npos) << run.screen;
    }
}

// A set-up that can write replaces the old QUAVR.INI, whatever a set-up
// stopped part-way left, and leaves nothing beside it: the new file is on
// the disk before it takes the name, and the name on the disk after. Run
// from its own folder, as the setup runs it, it says so with its plain name.
TEST_F(QvEngineLoad, TheSoundSetUpReplacesTheOldIniAndLeavesNothingBeside) {
    const std::string old = "old settings";
    using Folder = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        Folder before;
        bool fromItsFolder;
    };
    const Case cases[] = {
        {"an old QUAVR.INI", {{"QUAVR.INI", old}}, false},
        {"the same from its folder", {{"QUAVR.INI", old}}, true},
        {"stopped between the renames", {{"QUAVR.BAK", old}, {"QUAVR.TMP", SetupIni()}}, false},
        {"stopped after them", {{"QUAVR.INI", SetupIni()}, {"QUAVR.BAK", old}}, false},
        {"stopped in the write", {{"QUAVR.INI", old}, {"QUAVR.TMP", "half"}}, true},
    };
    QvInstallSoundSetup();
    char here[260] = "";
    HostGetCurrentDir(here, sizeof here);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay(c.before);
        const int fileCommits = HlFileCommits(), folderCommits = HlFolderCommits();
        if (c.fromItsFolder) { ASSERT_EQ(HostChangeDir(dir_.DrivePath().c_str()), 0); }
        const SetupRun run = RunSoundSetup(c.fromItsFolder ? "quavr.exe" : dir_.DrivePath("QUAVR.EXE"));
        HostChangeDir(here);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(Files(), (Folder{{"QUAVR.INI", SetupIni()}}));
        EXPECT_GT(HlFileCommits(), fileCommits);
        EXPECT_GT(HlFolderCommits(), folderCommits);
        const std::string said = c.fromItsFolder ? "Settings written to QUAVR.INI." : "QUAVR.INI.";
        EXPECT_NE(run.screen.find(said), std::string::npos) << run.screen;
        EXPECT_NE(run.screen.find("Wave driver: the sound device of this PC (QVSD.DRV), 22050 Hz."), std::string::npos);
    }
}

}  // namespace
