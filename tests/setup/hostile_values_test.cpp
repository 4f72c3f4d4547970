// The setup's outside input at its worst: readme files of every hostile
// shape in the viewer, and hostile values of "Installation", "Resolution"
// and "Install path" in the INI files it reads. Each opens what it opens on
// sane defaults, refuses what cannot be installed, and nothing crashes.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/text_view.h"
#include "tests/setup/setup_fixture.h"

namespace setuptest {
namespace {

class HostileInput : public SetupTest {
public:
    // The step added here returns false on its first `passes` calls and true on the next one. The
    // counter sits in a shared_ptr so that every copy of the lambda counts on the same int.
    void Settle(int passes = 10) {
        auto n = std::make_shared<int>(0);
        script.steps.push_back([n, passes] { return ++*n > passes; });
    }
};

// Builds whole copies of `piece` until it has at least `bytes` bytes, then cuts the last copy
// short. For example, Repeat("ab", 5) grows to "ababab" and ends as "ababa".
std::string Repeat(const std::string& piece, size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += piece;
    out.resize(bytes);
    return out;
}

TEST_F(HostileInput, TheReadmeViewerShowsAnyFileCutToItsBuffer) {
    std::string binary;
    // At i = 73 the value 73 * 7 + 1 = 512 wraps to a NUL byte, so for the "binary" case the
    // viewer's text is expected to stop at the first 73 bytes, well before the NUL appended after
    // the loop.
    for (int i = 0; i < 4096; i++) binary += char(i * 7 + 1);   // every byte but a NUL early on
    const struct {
        const char* what;
        std::string bytes;
        bool directory;   // a folder of the readme's name
    } cases[] = {
        {"empty", "", false},
        {"binary", binary + std::string(1, '\0') + "after the NUL", false},
        {"one line longer than the buffer", Repeat("x", SetupReadmeBytes + 70000), false},
        {"only line ends", Repeat("\n", SetupReadmeBytes + 1000), false},
        {"carriage returns and tabs", Repeat("\r\t\r\r\t word ", 50000), false},
        {"exactly the buffer", Repeat("Vantrel ", SetupReadmeBytes), false},
        {"a folder", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing at README.TXT, so a folder or file left by the previous
        // case cannot be read instead.
        fs::remove_all(cd / "README.TXT");
        if (c.directory) fs::create_directories(cd / "README.TXT");
        else WriteFile(cd / "README.TXT", c.bytes);
        // A fresh Script empties the recorded titles and steps, so each case's expectations see
        // only its own boxes.
        script = Script{};
        std::string held = "not read";
        bool shown = false;
        WaitMenu();
        Type("r");
        // This waits for either outcome: the viewer is shown, or a box came up instead, which is
        // what happens in the folder case.
        script.steps.push_back([] { return (::Setup.readme && WnIsShown(::Setup.readme)) || ::Setup.boxes > 0; });
        Settle();
        Check([&] {
            shown = ::Setup.readme && WnIsShown(::Setup.readme);
            if (::Setup.readmeText) held = ::Setup.readmeText;
        });
        Key(27);
        WaitMenu();
        EXPECT_EQ(Run(), 0);
        if (c.directory) {
            // No text to show: the viewer says the file is not there.
            EXPECT_EQ(script.titles, (std::vector<std::string>{"Error loading readme file"}));
            EXPECT_FALSE(shown);
            continue;
        }
        EXPECT_TRUE(script.titles.empty());
        EXPECT_TRUE(shown);
        // The expected text is the file cut to SetupReadmeBytes and then cut again at its first
        // NUL. In the "exactly the buffer" case nothing is cut; in the "one line longer" case
        // 70000 bytes go.
        const std::string cut = c.bytes.substr(0, std::min<size_t>(c.bytes.size(), SetupReadmeBytes));
        EXPECT_EQ(held, cut.substr(0, cut.find('\0')));
    }
}

TEST_F(HostileInput, HostileIniValuesOpenTheInstallerOnItsDefaults) {
    const std::string longValue(400, 'W');
    const struct {
        const char* key;
        std::string value;
        int size;                 // the size radio pressed
        const char* resolution;   // the resolution chosen
    } cases[] = {
        {"Installation", "", SizeSmall, "640x480"},
        {"Installation", "medium", SizeMedium, "640x480"},
        {"Installation", "MEDIUMX", SizeSmall, "640x480"},
        {"Installation", "FULL\x7f", SizeSmall, "640x480"},
        {"Installation", "\x01\x02\x03\xff", SizeSmall, "640x480"},
        {"Installation", longValue, SizeSmall, "640x480"},
        {"Resolution", "800x600", SizeSmall, "800x600"},
        {"Resolution", "99999999999x99999999999", SizeSmall, "640x480"},
        {"Resolution", "4294968096x4294967896", SizeSmall, "640x480"},   // 800x600 plus 2^32 each
        {"Resolution", "-800x-600", SizeSmall, "640x480"},
        {"Resolution", "1600x1200", SizeSmall, "640x480"},
        {"Resolution", "x600", SizeSmall, "640x480"},
        {"Resolution", "800x", SizeSmall, "640x480"},
        {"Resolution", "%s%n%s%n", SizeSmall, "640x480"},
        {"Resolution", "max", SizeSmall, "640x480"},
        {"Resolution", longValue, SizeSmall, "640x480"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.substr(0, 40));
        const std::string ini = "CD Path = D:\\VNTRL.000\r\nResource file = VNTRL.000\r\nHeap size = 16384\r\n";
        // The hostile key goes after the three fixed lines, so it is the file's last entry and
        // ends with CRLF like the rest.
        WriteFile(cd / "VNTRLRUN.INI", ini + c.key + " = " + c.value + "\r\n");
        script = Script{};
        // -9 matches no size constant, so a dialog with no size radio pressed fails the comparison
        // with c.size.
        int size = -9;
        std::string resolution;
        WaitMenu();
        Type("i");
        script.steps.push_back([] { return Installer.dialog && WnIsShown(Installer.dialog) && !DlgIsOpen(); });
        Check([&] {
            // If more than one radio reports pressed, the highest index wins, and the test then
            // compares that one.
            for (int i = 0; i < 3; i++)
                if (BtGetState(Installer.sizeRadios[i])) size = i;
            resolution = Installer.resolution;
        });
        Key(27);
        WaitMenu();
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(resolution, c.resolution);
        EXPECT_TRUE(script.titles.empty());
    }
}

TEST_F(HostileInput, AHostileInstallPathIsShownAndRefused) {
    const struct {
        std::string value;
        const char* refusal;   // the start of the box's text
    } cases[] = {
        {std::string(400, 'A'), "The path you have specified contains sub-directories"},
        {"C:\\" + Repeat("ABCDEFGH\\", 390), "There was an error trying to create the directory"},
        {"C:\\GA*M?E", "There was an error trying to create the directory"},
        {"\x01\x02\x03\xff", "There was an error trying to create the directory"},
        {"", "There was an error trying to create the directory"},
        {"C:\\VNTRL\\\\..\\..", "There was an error trying to create the directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 40));
        const std::string ini = "CD Path = D:\\VNTRL.000\r\nResource file = VNTRL.000\r\nHeap size = 16384\r\n";
        WriteFile(cd / "INSTALL.INI", ini + "Install path = " + c.value + "\r\n");
        // The disk is emptied for each case, so the is_empty check at the end proves that this
        // case's refused install made nothing.
        fs::remove_all(disk);
        fs::create_directories(disk);
        script = Script{};
        std::string field;
        WaitMenu();
        Type("i");
        script.steps.push_back([] { return Installer.dialog && WnIsShown(Installer.dialog) && !DlgIsOpen(); });
        Check([&] { field = Installer.pathField->text; });
        // The box count is taken inside the step, just before the click, so the following step
        // waits for a box raised by Install itself rather than one from earlier.
        auto before = std::make_shared<int>(0);
        script.steps.push_back([before] {
            *before = ::Setup.boxes;
            WnPostEvent(Installer.dialog, Installer.installButton, MsgButtonClicked, 116, 0);
            return true;
        });
        script.steps.push_back([before] { return ::Setup.boxes > *before && !DlgIsOpen(); });
        EXPECT_EQ(Run(), 0);
        // What the INI reader and the field hold: the value's start, cut
        // where the reader's line ends.
        EXPECT_LE(field.size(), 255u);
        // The field must be a prefix of the value. For 400 'A's, that means at most 255 'A's, cut
        // where the reader's line ends.
        EXPECT_EQ(field, c.value.substr(0, field.size()));
        // This check is needed because an empty field would pass the prefix test for any value. It
        // ties an empty field to an empty INI value only.
        EXPECT_EQ(field.empty(), c.value.empty());
        ASSERT_EQ(script.titles, (std::vector<std::string>{"Error Installing Vantrel"}));
        // rfind with position 0 returns 0 only when the text starts with the refusal, so this
        // checks the opening words of the box and not just any mention of them.
        EXPECT_EQ(script.texts[0].rfind(c.refusal, 0), 0u) << script.texts[0];
        EXPECT_TRUE(fs::is_empty(disk));
    }
}

}  // namespace
}  // namespace setuptest
