// The display's start-up checks: colour depth, memory, forced resolution.
#include <cstring>
#include <string>

#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "tests/platform/win32/display_test_support.h"

namespace {

class DisplayStartTest : public DisplayTest {
protected:
    // Runs DiInitialize with a trap for the program's end.
    int StartTrapped(const std::vector<std::pair<std::string, std::string>>& settings, int* status) {
        UseIni(settings);
        HeInitialize();
        started_ = true;
        return HlRunTrapped([](void*) { DiInitialize(); }, nullptr, status);
    }
};

TEST_F(DisplayStartTest, ColourDepthOfTheDisplayPassesQuietly) {
    for (const char* depth : {"8", "dont care", "DONT CARE", "Dont Care"}) {
        SCOPED_TRACE(depth);
        HlReset();
        HlSetFailureHook(FailOnHostExpectation);
        Start({{"Color depth", depth}, {"Resolution", "640x480"}});
        EXPECT_EQ(HlBoxCount(), 0);
        Stop();
    }
}

TEST_F(DisplayStartTest, AnotherColourDepthAsksAndOkGoesOn) {
    HlScriptBox(HostAnswerOk);
    int status = -1;
    EXPECT_EQ(StartTrapped({{"Color depth", "16"}, {"Resolution", "640x480"}}, &status), 0);
    ASSERT_EQ(HlBoxCount(), 1);
    HlBoxRecord box = HlBox(0);
    EXPECT_STREQ(box.title, "Vantrel Display Warning");
    EXPECT_EQ(box.style, HostBoxOkCancel);
    EXPECT_NE(std::strstr(box.text, "color depth of 65536 colors."), nullptr);
    EXPECT_NE(std::strstr(box.text, "switch to 65536 color mode"), nullptr);
    EXPECT_EQ(HlWindow().windows, 1);
}

TEST_F(DisplayStartTest, AnotherColourDepthAndCancelEndsTheProgram) {
    HlScriptBox(HostAnswerCancel);
    int status = -1;
    EXPECT_EQ(StartTrapped({{"Color depth", "24"}}, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(HlWindow().windows, 0);
    started_ = false;
}

// Hostile "Color depth" values: the box's two numbers are 2 to the power of
// the value read (the digits up to the first other character; none read as
// 0), worked out in 64 bits, and a value whose power does not fit them shows
// the value as read.
TEST_F(DisplayStartTest, AnyColourDepthValueAsksWithTheNumberItMeans) {
    const std::string digits(200, '9');
    struct Case {
        std::string value;
        const char* shown;   // the colours in the box; null: no box (the display's own 8)
    };
    const Case cases[] = {
        {"8", nullptr},          {"8 bits", nullptr},         {"+8", nullptr},      {" 8", nullptr},
        {"0", "1"},              {"", "1"},                   {"abc", "1"},         {"x8", "1"},
        {"16", "65536"},         {"24", "16777216"},          {"30", "1073741824"}, {"31", "2147483648"},
        {"32", "4294967296"},    {"33", "8589934592"},        {"48", "281474976710656"},
        {"63", "9223372036854775808"},                        {"64", "64"},         {"65", "65"},
        {"99999", "99999"},      {"-1", "-1"},                {"-99999 colours", "-99999"},
        {"4294967304", "4294967304"},                         {"99999999999999999999999", "99999999999999999999999"},
        {digits, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Color depth = " + c.value.substr(0, 40));
        HlReset();
        HlSetFailureHook(FailOnHostExpectation);
        const bool asks = c.shown != nullptr || c.value == digits;
        if (asks) HlScriptBox(HostAnswerOk);
        Start({{"Color depth", c.value}, {"Resolution", "640x480"}});
        ASSERT_EQ(HlBoxCount(), asks ? 1 : 0);
        if (asks) {
            // A value too long for the box is shown as far as it fits.
            const std::string colours = c.shown ? c.shown : digits.substr(0, 63);
            const std::string text = HlBox(0).text;
            EXPECT_NE(text.find("color depth of " + colours + " colors.\n"), std::string::npos) << text;
            EXPECT_NE(text.find("switch to " + colours + " color mode"), std::string::npos) << text;
        }
        EXPECT_EQ(HlWindow().windows, 1);
        Stop();
    }
}

TEST_F(DisplayStartTest, LowMemoryWarnsOnceAndGoesOn) {
    struct Case {
        HostMemoryStatus memory;
        const char* text;   // the start of the warning, or null for none
    };
    const uint64_t MB = 1 << 20;
    const Case cases[] = {
        {{4 * MB, 512 * MB, 5 * MB, 1024 * MB}, "Your machine is running low"},
        {{4 * MB, 6 * MB, 500 * MB, 1024 * MB}, "Your machine has less free memory"},
        {{2 * MB, 6 * MB, 2 * MB, 1024 * MB}, "Your machine is running low"},
        {{256 * MB, 512 * MB, 256 * MB, 1024 * MB}, nullptr},
    };
    for (const Case& c : cases) {
        HlReset();
        HlSetFailureHook(FailOnHostExpectation);
        HlSetMemoryStatus(&c.memory);
        if (c.text) HlScriptBox(HostAnswerOk);
        Start({{"Resolution", "640x480"}});
        ASSERT_EQ(HlBoxCount(), c.text ? 1 : 0);
        if (c.text) {
            EXPECT_STREQ(HlBox(0).title, "LODEX Low memory warning");
            EXPECT_EQ(std::strncmp(HlBox(0).text, c.text, std::strlen(c.text)), 0) << HlBox(0).text;
        }
        Stop();
    }
}

TEST_F(DisplayStartTest, AForcedResolutionMustBeADisplayMode) {
    Start({{"Force display settings", "ON"}, {"Resolution", "800x600"}});
    EXPECT_EQ(ScreenWidth, 800);
    Stop();

    // "on" is not "ON": nothing is forced.
    Start({{"Force display settings", "on"}, {"Resolution", "700x500"}});
    EXPECT_EQ(ScreenWidth, 700);
    Stop();

    HlScriptBox(HostAnswerOk);
    int status = 0;
    EXPECT_EQ(StartTrapped({{"Force display settings", "ON"}, {"Resolution", "700x500"}}, &status), 1);
    EXPECT_NE(status, 0);
    ASSERT_EQ(HlBoxCount(), 1);
    EXPECT_STREQ(HlBox(0).title, "LODEX ERROR DiInitialize");
    EXPECT_NE(std::strstr(HlBox(0).text, "The resolution you have selected (700x500) is invalid\n"), nullptr);
    started_ = false;
}

// "Screen output" reaches the host in the main window's spec; a value that
// is not one of the three words, or none, leaves the automatic choice.
TEST_F(DisplayStartTest, ScreenOutputChoosesTheWindowsPresentPath) {
    struct Case {
        const char* value;   // null: no such line
        int path;
    };
    const Case cases[] = {
        {nullptr, HostPresentAutomatic},      {"AUTOMATIC", HostPresentAutomatic},
        {"renderer", HostPresentRenderer},    {"RENDERER", HostPresentRenderer},
        {"Surface", HostPresentSurface},      {"SURFACE  ", HostPresentSurface},
        {"surfaces", HostPresentAutomatic},   {"GL", HostPresentAutomatic},
        {"", HostPresentAutomatic},           {"2", HostPresentAutomatic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        HlReset();
        std::vector<std::pair<std::string, std::string>> settings = {{"Resolution", "640x480"}};
        if (c.value) settings.push_back({"Screen output", c.value});
        Start(settings);
        EXPECT_EQ(HlWindow().windows, 1);
        EXPECT_EQ(HlWindow().spec.present, c.path);
        Stop();
    }
}

}  // namespace
