// The display's start-up checks: colour depth, memory, forced resolution.
#include <cstring>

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
