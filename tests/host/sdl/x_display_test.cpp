// The SDL host's own X connection and process list, which the box's helper
// and the box tests share: a display or screen that is not there gives no
// connection (never a root read past the server's list of screens), a shown
// window is found by its title, and a child is listed while it lives and
// not once it is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_processes.h"
#include "host/sdl/sdl_x_display.h"
#include "tests/host/sdl/x_box_keys.h"

namespace {

// The display the tests run on, with the screen number taken off.
std::string DisplayWithoutScreen() {
    const char* display = std::getenv("DISPLAY");
    std::string name = display ? display : "";
    const size_t colon = name.rfind(':');
    const size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? name : name.substr(0, dot);
}

TEST(SdlXDisplay, AScreenOrADisplayThatIsNotThereGivesNoConnection) {
    const std::string display = DisplayWithoutScreen();
    ASSERT_FALSE(display.empty()) << "runs on a (virtual) X display";
    const struct {
        std::string name;
        bool connects;
    } cases[] = {
        {display + ".0", true},
        {display + ".7", false},   // the server has one screen
        {":65000", false},         // no server there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const xcb_screen_t* screen = nullptr;
        xcb_connection_t* x = SdlXConnect(c.name.c_str(), &screen);
        EXPECT_EQ(x != nullptr, c.connects);
        if (!x) continue;
        EXPECT_NE(screen->root, 0u);
        xcb_disconnect(x);
    }
    // The box tests' wait on such a screen answers "not reached".
    EXPECT_EQ(WaitForBox((display + ".7").c_str(), "Vantrel no such box", 1, 50), 0);
}

TEST(SdlXDisplay, AShownWindowIsFoundByItsTitleAndAHiddenOneOnlyWhenAskedFor) {
    ASSERT_TRUE(SdlVideoReady()) << SDL_GetError();
    HostWindowSpec spec = {};
    spec.clientWidth = 32;
    spec.clientHeight = 24;
    spec.style = HostWindowFramed;
    spec.title = "Vantrel found by title";
    const int window = HostCreateWindow(&spec);
    ASSERT_GT(window, 0);
    ASSERT_EQ(WaitForBox(nullptr, spec.title, 0, 0), 1) << "not shown before it is shown";
    const xcb_screen_t* screen = nullptr;
    xcb_connection_t* x = SdlXConnect(nullptr, &screen);
    ASSERT_NE(x, nullptr);
    EXPECT_NE(SdlXFindTitled(x, screen->root, spec.title, 3, false), 0u);
    EXPECT_EQ(SdlXFindTitled(x, screen->root, spec.title, 3, true), 0u);
    HostShowWindow(window, HostShowNormal);
    EXPECT_EQ(WaitForBox(nullptr, spec.title, 1, 10000), 1);
    EXPECT_NE(SdlXFindTitled(x, screen->root, spec.title, 3, true), 0u);
    EXPECT_EQ(SdlXFindTitled(x, screen->root, "Vantrel no such title", 3, false), 0u);
    xcb_disconnect(x);
    HostDestroyWindow(window);
    EXPECT_EQ(WaitForBox(nullptr, spec.title, 0, 10000), 1);
}

TEST(SdlProcesses, AChildIsListedWhileItLivesAndAZombieUntilItsParentWaits) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pause();
        _exit(0);
    }
    EXPECT_EQ(SdlChildProcesses(getpid()).count(child), 1u);
    EXPECT_EQ(SdlChildProcesses(child).size(), 0u);
    char state = 0;
    pid_t parent = 0;
    ASSERT_TRUE(SdlProcessStat(child, &state, &parent));
    EXPECT_EQ(parent, getpid());
    kill(child, SIGKILL);
    // Killed but not waited for: a zombie, still this process's child.
    for (int i = 0; i < 1000 && state != 'Z'; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(SdlProcessStat(child, &state, nullptr));
    }
    EXPECT_EQ(state, 'Z');
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(SdlProcessStat(child, &state, &parent));
    EXPECT_EQ(SdlChildProcesses(getpid()).count(child), 0u);
}

}  // namespace
