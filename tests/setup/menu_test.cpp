// The setup's menu on the simulated PC: its two modes, hot keys, arrow
// keys, the readme and the programs it starts.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/idle_pump.h"
#include "platform/display/palette_effects.h"
#include "tests/file_size_limit.h"
#include "tests/text_screen_rows.h"
#include "tests/setup/setup_fixture.h"

namespace setuptest {
namespace {

enum { VkUp = 0x26, VkDown = 0x28, VkReturn = 13, VkEscape = 27, VkF8 = 0x77 };

std::string Label(int n) { return WnGetTextBuffer(::Setup.buttons[n - 1]); }
bool Disabled(int n) { return (WnGetWord(::Setup.buttons[n - 1], BtWordState) & BtStateDisabled) != 0; }

class SetupMenu : public SetupTest {};

TEST_F(SetupMenu, AllThreeDataFilesMeanCdModeAndOneMissingMeansInstalled) {
    const struct {
        const char* missing;
        int cdMode;
        const char* first;
        bool soundDisabled;
    } cases[] = {
        {nullptr, 1, "&Install Vantrel to your Hard Drive", true},
        {"MEDIUM.000", 0, "Change Current &Installation", false},
        {"FULL.000", 0, "Change Current &Installation", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing ? c.missing : "none missing");
        if (c.missing) fs::rename(cd / c.missing, root / c.missing);
        script = Script{};
        WaitMenu();
        Check([&] {
            EXPECT_EQ(::Setup.cdMode, c.cdMode);
            EXPECT_EQ(::Setup.installed, 1 - c.cdMode);
            ASSERT_EQ(::Setup.buttonCount, 5);
            EXPECT_EQ(Label(1), c.first);
            EXPECT_EQ(Label(2), "&Read the Silly Readme File");
            EXPECT_EQ(Label(5), "&Quit (The Only Sane Thing to Do)");
            EXPECT_EQ(Disabled(3), c.soundDisabled);
            const int ids[] = {100, 102, 104, 105, 103};
            for (int n = 1; n <= 5; n++) EXPECT_EQ(WnGetWord(::Setup.buttons[n - 1], BtWordId), ids[n - 1]);
            // Button n at x 39, from y = n x (h + 15) + 8.
            const int h = ::Setup.buttons[0]->rect.y2 - ::Setup.buttons[0]->rect.y1 + 1;
            EXPECT_EQ(::Setup.buttons[1]->rect.x1, 39);
            EXPECT_EQ(::Setup.buttons[1]->rect.y1, 2 * (h + 15) + 8);
        });
        EXPECT_EQ(Run(), 0);
        if (c.missing) fs::rename(root / c.missing, cd / c.missing);
    }
}

TEST_F(SetupMenu, QuitComesFromQOrEscOrF8AndPDoesNothing) {
    const struct {
        const char* text;   // typed, or null: the key
        int vk;
        bool quits;
    } cases[] = {
        {"q", 0, true}, {"Q", 0, true}, {nullptr, VkEscape, true}, {nullptr, VkF8, true},
        {"p", 0, false}, {"x", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "key");
        script = Script{};
        script.mayEndEarly = true;
        WaitMenu();
        if (c.text) Type(c.text);
        else Key(c.vk);
        auto passes = std::make_shared<int>(0);
        script.steps.push_back([passes] { return ++*passes > 20; });
        Check([] {
            EXPECT_EQ(::Setup.boxes, 0);
            EXPECT_TRUE(WnIsShown(::Setup.menu));
        });
        EXPECT_EQ(Run(), 0);
        // A quit ends the setup right after the key: the steps after it never run.
        EXPECT_EQ(script.next, c.quits ? 2u : 4u);
    }
}

// The menu left alone, the player's idle leaving the clock alone: over ten
// seconds of the clock the setup's loop passes (pumps) no more often than
// its frames are due (once each SysIdleFrameMs, and at each step of its
// palette's cycling), giving the processor away at nearly every pass.
// A loop that spins never moves the clock: the count gives up.
TEST_F(SetupMenu, TheMenuLeftAlonePassesOnlyAsOftenAsItsFramesAreDue) {
    constexpr uint32_t kSpanMs = 10000;
    constexpr int kGiveUp = 20000;
    static uint32_t start, span;
    static int passes, sleeps;
    passes = 0;
    WaitMenu();
    script.steps.push_back([this] {
        script.clockStill = true;
        start = HlTime();
        sleeps = HlSleepCount();
        return true;
    });
    script.steps.push_back([this] {
        ++passes;
        if (HlTime() - start < kSpanMs && passes < kGiveUp) return false;
        span = HlTime() - start;
        sleeps = HlSleepCount() - sleeps;
        script.clockStill = false;
        return true;
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_LT(passes, kGiveUp) << "the menu's loop spun: the clock at " << span << " ms";
    EXPECT_GE(span, kSpanMs);
    EXPECT_LE(passes, int(span / SysIdleFrameMs) + int(span / (PfStepMs + 1)) + 3) << "over " << span << " ms";
    EXPECT_GE(sleeps, passes - 2) << "an idle pass gives the processor away";
}

TEST_F(SetupMenu, ArrowsSkipTheDisabledButtonAndStopAtTheEnds) {
    std::vector<int> seen;
    WaitMenu();
    const int keys[] = {VkDown, VkDown, VkDown, VkDown, VkUp, VkUp, VkUp, VkUp};
    for (int key : keys) {
        Key(key);
        auto passes = std::make_shared<int>(0);
        script.steps.push_back([passes] { return ++*passes > 10; });
        Check([&] {
            seen.push_back(::Setup.focused);
            EXPECT_EQ(::Setup.highlighted, ::Setup.focused);
            EXPECT_NE(WnGetWord(::Setup.buttons[::Setup.focused - 1], BtWordState) & BtStateHighlighted, 0);
        });
    }
    // Enter activates the focused button: Install's dialog opens.
    Key(VkReturn);
    script.steps.push_back([] { return Installer.dialog && WnIsShown(Installer.dialog); });
    Check([] { EXPECT_FALSE(WnIsShown(::Setup.menu)); });
    Key(VkEscape);
    WaitMenu();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 5, 5, 4, 2, 1, 1}));
}

TEST_F(SetupMenu, TheReadmeIsReadOnceAndAMissingOneIsTriedAgain) {
    const fs::path readme = cd / "README.TXT";
    fs::rename(readme, root / "README.TXT");
    WaitMenu();
    Type("r");
    script.steps.push_back([] { return ::Setup.boxes == 1 && !DlgIsOpen(); });
    Check([&] {
        EXPECT_TRUE(WnIsShown(::Setup.menu));
        EXPECT_EQ(::Setup.readmeText, nullptr);
        fs::rename(root / "README.TXT", readme);
    });
    Type("r");
    script.steps.push_back([] { return ::Setup.readme && WnIsShown(::Setup.readme); });
    auto first = std::make_shared<const char*>(nullptr);
    Check([&, first] {
        ASSERT_NE(::Setup.readmeText, nullptr);
        EXPECT_EQ(std::string(::Setup.readmeText), ReadFile(readme));
        EXPECT_FALSE(WnIsShown(::Setup.menu));
        *first = ::Setup.readmeText;
        WriteFile(readme, "changed on the CD");   // a second opening does not read it again
    });
    Key(VkEscape);
    WaitMenu();
    Type("r");
    script.steps.push_back([] { return WnIsShown(::Setup.readme); });
    Check([first] { EXPECT_EQ(::Setup.readmeText, *first); });
    Key(VkEscape);
    WaitMenu();
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(script.titles.size(), 1u);
    EXPECT_EQ(script.titles[0], "Error loading readme file");
    EXPECT_EQ(script.texts[0], "For some strange reason, the readme file seems to have vanished!");
}

struct Spawned {
    std::vector<std::string> command, directory;
};
Spawned spawned;

int RecordSpawn(const char* const* words, const char* current) {
    spawned.command.push_back(words[0]);
    spawned.directory.push_back(current);
    return 0;
}

TEST_F(SetupMenu, SoundSetupAndBootDiskRunInTheirDirectoriesAndTheDirectoryComesBack) {
    fs::rename(cd / "MEDIUM.000", root / "MEDIUM.000");   // installed mode: the sound button is enabled
    fs::create_directories(disk / "VNTRL");
    spawned = Spawned{};
    std::vector<std::string> after;
    WaitMenu();
    Check([] { PcSetSpawnHook(RecordSpawn); });
    for (const char* key : {"c", "b"}) {
        Type(key);
        const size_t count = key[0] == 'c' ? 1 : 2;
        script.steps.push_back([count] { return spawned.command.size() == count; });
        Check([&] {
            char here[260];
            HostGetCurrentDir(here, sizeof here);
            after.push_back(here);
        });
    }
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(spawned.command, (std::vector<std::string>{"quavr.exe", "kreldsk.exe"}));
    EXPECT_EQ(spawned.directory, (std::vector<std::string>{"C:\\VNTRL", "D:\\"}));
    EXPECT_EQ(after, (std::vector<std::string>{"D:\\", "D:\\"}));
}

// The sound set-up the menu starts, run on a disk so full that no file
// grows: its status and the PC's text screen as it ends.
struct SoundSetUpRun {
    int runs = 0, status = -1;
    std::string screen;
};
SoundSetUpRun soundRun;

int RunOnAFullDisk(const char* const* words, const char*) {
    PcSetSpawnHook(nullptr);
    {
        FileSizeLimit full(0);
        soundRun.status = PcSpawnWait(words);
    }
    PcSetSpawnHook(RunOnAFullDisk);
    soundRun.runs++;
    soundRun.screen = TextScreenAsRead();
    return soundRun.status;
}

// "Configure Sound Hardware" on a full disk: the installation's QUAVR.INI
// stays byte for byte with nothing beside it, and the PC's screen says
// that the settings were not written and that the old ones are kept.
TEST_F(SetupMenu, TheSoundSetUpOnAFullDiskKeepsTheOldSettingsAndSaysSo) {
    fs::rename(cd / "MEDIUM.000", root / "MEDIUM.000");   // installed mode: the sound button is enabled
    const fs::path folder = disk / "VNTRL";
    fs::create_directories(folder);
    const std::string old = "the settings of the card chosen before";
    WriteFile(folder / "QUAVR.INI", old);
    soundRun = SoundSetUpRun{};
    WaitMenu();
    Check([] { PcSetSpawnHook(RunOnAFullDisk); });
    Type("c");
    script.steps.push_back([] { return soundRun.runs == 1; });
    WaitMenu();
    EXPECT_EQ(Run(), 0);
    PcSetSpawnHook(nullptr);
    EXPECT_EQ(soundRun.status, 1);
    EXPECT_NE(soundRun.screen.find("Settings not written to QUAVR.INI: the disk is full or cannot be written to."),
              std::string::npos)
        << soundRun.screen;
    EXPECT_NE(soundRun.screen.find("The old settings are kept."), std::string::npos) << soundRun.screen;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"QUAVR.INI"});
    EXPECT_EQ(ReadFile(folder / "QUAVR.INI"), old);
}

// The screen's pixels of a window's rectangle (screen rows of palette
// indices).
std::vector<uint8_t> ScreenArea(Window* window) {
    Rect r = {0, window->rect.x2 - window->rect.x1, 0, window->rect.y2 - window->rect.y1};
    WnToScreenRect(window, &r);
    int width = 0, height = 0, pitch = 0;
    const uint8_t* pixels = HlFrame(&width, &height, &pitch);
    std::vector<uint8_t> out;
    if (!pixels) return out;
    for (int y = std::max(r.y1, 0); y <= std::min(r.y2, height - 1); y++)
        for (int x = std::max(r.x1, 0); x <= std::min(r.x2, width - 1); x++) out.push_back(pixels[y * pitch + x]);
    return out;
}

// After the sound set-up or the boot-disk maker returns, its button shows
// up again: the screen holds what the menu's own surfaces hold.
TEST_F(SetupMenu, AButtonShowsUpAgainWhenItsProgramReturns) {
    fs::rename(cd / "MEDIUM.000", root / "MEDIUM.000");   // installed mode: the sound button is enabled
    fs::create_directories(disk / "VNTRL");
    spawned = Spawned{};
    std::vector<std::vector<uint8_t>> shown, repainted;
    auto settle = [this] {
        auto passes = std::make_shared<int>(0);
        script.steps.push_back([passes] { return ++*passes > 10; });
    };
    WaitMenu();
    Check([] { PcSetSpawnHook(RecordSpawn); });
    const struct {
        const char* key;
        int button;
    } presses[] = {{"c", 3}, {"b", 4}};
    for (const auto& p : presses) {
        Type(p.key);
        const size_t count = p.key[0] == 'c' ? 1 : 2;
        script.steps.push_back([count] { return spawned.command.size() == count; });
        settle();
        Check([&, p] { shown.push_back(ScreenArea(::Setup.buttons[p.button - 1])); });
        Check([] { WnRedrawRect(nullptr); });   // the screen from the windows' surfaces
        settle();
        Check([&, p] { repainted.push_back(ScreenArea(::Setup.buttons[p.button - 1])); });
    }
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(repainted.size(), 2u);
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(presses[i].key);
        EXPECT_FALSE(shown[i].empty());
        EXPECT_EQ(shown[i], repainted[i]) << "the screen still shows the button pressed";
    }
}

}  // namespace
}  // namespace setuptest
