// The DOS programs' launch guard and switches.
#include "dos/launch.h"

#include <string>
#include <vector>

#include "tests/dospc/pc_fixture.h"

namespace {

// Tests for the launch guard, the switch scan and the notice, each read back from the simulated
// PC's text screen or from UniVbeRequest. SetUp turns the stdout copy off, puts the screen in text
// mode 03h (which clears it) and clears UniVbeRequest. Screen then reads all 25 rows. The cases
// show the guard refusing only an exact upper-case shipped name started with no other words. They
// also show the last /B switch deciding the request.
class DosLaunch : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        PcSetStdoutCopy(0);
        PcRegs r = {};
        r.eax = 0x0003;   // the text screen, cleared
        PcInt(0x10, &r);
        UniVbeRequest = 0;
    }
    static std::string Screen() {
        std::string all;
        for (int row = 0; row < 25; row++) {
            char line[81];
            PcTextRow(row, line);
            std::string s(line);
            // An all-blank row gives npos, and npos + 1 wraps to 0, so the whole row is erased and
            // the row adds just "|".
            s.erase(s.find_last_not_of(' ') + 1);
            // The "|" ends each row, so a searched phrase can't match across two rows.
            all += s + "|";
        }
        return all;
    }
};

TEST_F(DosLaunch, ABareStartUnderAShippedNameIsRefusedWithItsNotice) {
    struct Case {
        std::vector<const char*> words;
        int refused;
        const char* batch;
    };
    const Case cases[] = {
        {{"C:\\VNTRL\\VNTRLDOS.EXE"}, 1, "'VNTRLRUN.BAT'"},
        {{"VNTRLINS.EXE"}, 1, "'INSTALL.BAT'"},
        {{"C:\\VNTRL\\vntrldos.exe"}, 0, nullptr},
        {{"C:\\VNTRL\\VNTRLDOS.EXE", "/BU"}, 0, nullptr},
        {{"C:\\VNTRL\\GAME.EXE"}, 0, nullptr},
        {{"C:\\VNTRLDOS.EXE\\OTHER.EXE"}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        // Clearing the screen for each case keeps the previous case's notice from satisfying or
        // spoiling this case's search.
        PcRegs r = {};
        r.eax = 0x0003;
        PcInt(0x10, &r);
        std::vector<char*> argv;
        for (const char* w : c.words) argv.push_back(const_cast<char*>(w));
        EXPECT_EQ(DosLaunchGuard(int(argv.size()), argv.data()), c.refused);
        const std::string screen = Screen();
        if (c.batch) {
            EXPECT_NE(screen.find("Whoa! Hold on just a minute there."), std::string::npos) << screen;
            EXPECT_NE(screen.find(c.batch), std::string::npos) << screen;
        } else {
            EXPECT_EQ(screen.find("Whoa"), std::string::npos) << screen;
        }
    }
}

TEST_F(DosLaunch, TheBSwitchesSetAndClearTheUniVbeRequest) {
    struct Case {
        std::vector<const char*> words;
        int request;
    };
    // /BU and /BV in either case with / or - set and clear the request, and the later one wins.
    // /BX, /U and a bare BU change nothing.
    const Case cases[] = {
        {{"/BU"}, 1}, {{"/bu"}, 1}, {{"-bU"}, 1}, {{"/BV"}, 0}, {{"/BU", "/BV"}, 0}, {{"/BV", "-Bu"}, 1},
        {{"/BX"}, 0}, {{"/U"}, 0},  {{"BU"}, 0},  {{}, 0},      {{"/BU", "/BX"}, 1}, {{"/Bu", "GAME.INI"}, 1},
    };
    for (const Case& c : cases) {
        UniVbeRequest = 0;
        std::vector<char*> argv = {const_cast<char*>("VNTRLDOS.EXE")};
        for (const char* w : c.words) argv.push_back(const_cast<char*>(w));
        DosScanSwitches(int(argv.size()), argv.data());
        EXPECT_EQ(UniVbeRequest, c.request) << (c.words.empty() ? "" : c.words[0]);
    }
}

TEST_F(DosLaunch, ANoticeReturnsItsTextsLength) {
    // "12 apples" is 9 characters; the title "T" is not counted in the result.
    EXPECT_EQ(DosNotice("T", "%d apples", 12), 9);
    EXPECT_NE(Screen().find("12 apples"), std::string::npos);
}

}  // namespace
