// The SDL host in a real (virtual) X display: the scaled screen through the
// palette, pointer mapping, key translation, window events, the periodic
// thread and the instance lock. Runs under Xvfb with the software renderer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "host/sdl/sdl_host.h"
#include "tests/host/key_events_text.h"
#include "tests/host/sdl/x_box_keys.h"
#include "tests/host/sdl/x_picture.h"

#include <thread>

namespace {

HostWindowSpec Spec(int width, int height, int style) {
    HostWindowSpec spec = {};
    spec.clientWidth = width;
    spec.clientHeight = height;
    spec.style = style;
    spec.title = "Vantrel test";
    return spec;
}

class SdlHost : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SdlVideoReady()) << SDL_GetError(); }
    void TearDown() override {
        if (id_) HostDestroyWindow(id_);
        HostEvent e;
        while (HostPollEvent(&e)) {
        }
    }
    void Open(int width, int height, int style = HostWindowFramed) {
        HostWindowSpec spec = Spec(width, height, style);
        id_ = HostCreateWindow(&spec);
        ASSERT_GT(id_, 0);
        HostShowWindow(id_, HostShowNormal);
    }
    // Takes the window's events (its showing, sizing, exposure) for a few
    // moments, rendering what changed, so that the X server shows it.
    static void Settle() {
        HostEvent e;
        for (int i = 0; i < 5; i++) {
            while (HostPollEvent(&e)) {
            }
            SdlRenderIfDirty();
            SDL_Delay(10);
        }
    }
    // The colour on the window at the centre of a game pixel.
    HostRgb OnWindow(int gx, int gy) {
        Settle();   // renders what changed
        int wx, wy;
        SdlGameToWindow(gx, gy, &wx, &wy);
        int w = 0, h = 0, left = 0, top = 0;
        std::vector<uint8_t> picture = XPicture(SdlCurrentWindow(), &w, &h, &left, &top);
        wx -= left, wy -= top;
        if (picture.empty() || wx < 0 || wy < 0 || wx >= w || wy >= h) return HostRgb{1, 2, 3};
        const uint8_t* bgrx = &picture[(size_t(wy) * w + wx) * 4];
        return HostRgb{bgrx[2], bgrx[1], bgrx[0]};
    }
    // Queues SDL events and returns the host events they become.
    std::vector<HostEvent> Through(const std::vector<SDL_Event>& events) {
        HostEvent e;
        while (HostPollEvent(&e)) {
        }
        for (SDL_Event ev : events) SDL_PushEvent(&ev);
        std::vector<HostEvent> out;
        while (HostPollEvent(&e)) out.push_back(e);
        return out;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod) {
        SDL_Event e = {};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Text(const char* text) {
        SDL_Event e = {};
        e.type = SDL_TEXTINPUT;
        snprintf(e.text.text, sizeof e.text.text, "%s", text);
        return e;
    }
    SDL_Event Motion(int x, int y) {
        SDL_Event e = {};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(SdlCurrentWindow());
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    int id_ = 0;
};

bool Same(HostRgb a, HostRgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(SdlHost, ScreenIsScaledByTheLargestWholeFactor) {
    Open(64, 40);
    int scale = SdlScale();
    EXPECT_GE(scale, 2);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_LE(64 * scale, usable.w);
    EXPECT_GT(64 * (scale + 1), usable.w) << "one more step would fit";
    int w, h;
    SDL_GetWindowSize(SdlCurrentWindow(), &w, &h);
    EXPECT_EQ(w, 64 * scale);
    EXPECT_EQ(h, 40 * scale);
}

TEST(SdlScale, WholeFactorsThatFitTheRoom) {
    const struct {
        int width, height, roomW, roomH, scale;
    } cases[] = {
        {640, 480, 1016, 741, 1}, {320, 200, 1016, 741, 3}, {64, 40, 1016, 741, 15},
        {1, 1, 1016, 741, 741},   // fits: the screen fills the room
        {2000, 2000, 1016, 741, 1}, {640, 480, 0, 0, 1}, {640, 480, -20, -30, 1}, {0, 0, 100, 100, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlFitScale(c.width, c.height, c.roomW, c.roomH), c.scale)
            << c.width << "x" << c.height << " in " << c.roomW << "x" << c.roomH;
}

// The window opens at the largest whole multiple of the game screen that
// fits the desktop: a 640 x 480 screen is doubled on a 1280 x 1024 desktop
// although a frame as wide as the desktop would not fit beside it.
TEST(SdlScale, AWindowTakesTheLargestMultipleThatFitsTheDesktop) {
    const struct {
        int width, height, style;
        SdlDesktop desktop;
        int scale;
    } cases[] = {
        {640, 480, HostWindowFramed, {1280, 1024, 1280, 1024}, 2},
        {640, 480, HostWindowFramed, {1280, 1024, 1280, 996}, 2},    // a panel above
        {640, 480, HostWindowFramed, {1280, 960, 1280, 960}, 1},     // no room for the caption
        {640, 480, HostWindowFramed, {1920, 1080, 1920, 1053}, 2},
        {640, 480, HostWindowFramed, {2560, 1440, 2560, 1440}, 2},
        {640, 480, HostWindowFramed, {3840, 2160, 3840, 2160}, 4},
        {640, 480, HostWindowFramed, {1024, 768, 1024, 768}, 1},
        {800, 600, HostWindowFramed, {1280, 1024, 1280, 1024}, 1},
        {640, 480, HostWindowPopup, {1280, 960, 1280, 960}, 2},      // a popup fills the whole desktop
        {640, 480, HostWindowFramed, {0, 0, 0, 0}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlWindowScale(c.width, c.height, c.style, c.desktop), c.scale)
            << c.width << "x" << c.height << " style " << c.style << " on " << c.desktop.width << "x"
            << c.desktop.height << " (usable " << c.desktop.usableWidth << "x" << c.desktop.usableHeight << ")";
}

// The system box answers the keyboard as a person expects: it takes the
// focus from the game's window (shown, or hidden as a fatal error hides it),
// Return chooses its first button and Escape its Escape button (OK alone).
TEST_F(SdlHost, TheSystemBoxTakesTheFocusAndAnswersReturnAndEscape) {
    Open(64, 40);
    const struct {
        int style;
        const char* key;
        bool hideWindow;
        int answer;
    } cases[] = {
        {HostBoxOk, "Return", false, HostAnswerOk},   {HostBoxOk, "Escape", true, HostAnswerOk},
        {HostBoxOk, "Return", true, HostAnswerOk},    {HostBoxYesNo, "Return", false, HostAnswerYes},
        {HostBoxYesNo, "Escape", false, HostAnswerNo},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on style " + std::to_string(c.style));
        HostShowWindow(id_, c.hideWindow ? HostShowHide : HostShowNormal);
        const std::string title = "Vantrel box " + std::to_string(++n);
        int focused = -1;
        std::atomic<bool> started{false};
        std::thread person([&] {
            started = true;
            focused = PressKeyOnBox(title.c_str(), c.key, 10000);
        });
        // A thread's start allocates outside the fork guard: the box (a fork)
        // waits until the person is there.
        while (!started) SDL_Delay(1);
        const int answer = HostMessageBox(title.c_str(), "A box with buttons.", c.style);
        person.join();
        EXPECT_EQ(focused, 1) << "the box never had the keyboard focus";
        EXPECT_EQ(answer, c.answer);
    }
}

// A fatal error's text with a long line (a CD Path that leads nowhere):
// the lines handed to the box fit the desktop, broken at spaces and the
// path at its backslashes, and the box is shown whole on the screen, with
// the game's window there (hidden, as a fatal error hides it) or not yet.
TEST_F(SdlHost, ALongLineIsBrokenSoThatTheBoxFitsTheDesktop) {
    std::string path = "C:\\";
    for (int i = 0; i < 12; i++) path += "Games Collection " + std::to_string(i) + "\\";
    const std::string text = "Unable to open the resource file " + path + "VNTRL.000\n" +
                             "Check the CD Path in the INI file; the resource file named there must exist.\n";
    for (int width : {640, 1024, 1920}) {
        SCOPED_TRACE(width);
        const std::string shown = SdlBoxText(text.c_str(), width);
        std::string joined, line;
        for (size_t at = 0; at <= shown.size(); at++) {
            if (at < shown.size() && shown[at] != '\n') {
                line += shown[at];
                continue;
            }
            EXPECT_LE(int(line.size()) * SdlBoxCharWidth + SdlBoxMargin, width) << line;
            joined += line;
            line.clear();
            if (at == shown.size()) break;
            // The text's own line end, a break where it had a space, or a
            // path broken after a backslash.
            const char next = text[joined.size()];
            if (next == ' ' || next == '\n') {
                joined += next;
            } else {
                EXPECT_EQ(joined.back(), '\\') << "a word broken elsewhere: " << joined;
            }
        }
        EXPECT_EQ(joined, text);
    }
    int desktopW, desktopH;
    HostDesktopSize(&desktopW, &desktopH);
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "the game's window hidden" : "no window");
        if (window) {
            Open(64, 40);
            HostShowWindow(id_, HostShowHide);
        }
        const std::string title = std::string("Vantrel long box ") + (window ? "1" : "2");
        BoxPlace place;
        int focused = -1;
        std::atomic<bool> started{false};
        std::thread person([&] {
            started = true;
            focused = PressKeyOnBox(title.c_str(), "Return", 10000, &place);
        });
        while (!started) SDL_Delay(1);
        EXPECT_EQ(HostMessageBox(title.c_str(), text.c_str(), HostBoxOk), HostAnswerOk);
        person.join();
        ASSERT_EQ(focused, 1);
        EXPECT_GT(place.width, 0);
        EXPECT_GE(place.x, 0) << "cut on the left";
        EXPECT_LE(place.x + place.width, desktopW) << "cut on the right";
        if (id_) HostDestroyWindow(id_);
        id_ = 0;
    }
}

TEST(SdlScale, ACursorIsNeverLargerThanTheDisplayCanShow) {
    const struct {
        int width, height, scale, displayW, displayH, cursorScale;
    } cases[] = {
        {32, 32, 1, 1024, 768, 1},   {32, 32, 3, 1024, 768, 3}, {32, 32, 741, 1024, 768, 8},
        {32, 32, 741, 200, 150, 4},  {32, 20, 741, 1024, 768, 8}, {300, 300, 2, 1024, 768, 1},
        {32, 32, 741, 0, 0, 8},      {0, 0, 5, 1024, 768, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlCursorScale(c.width, c.height, c.scale, c.displayW, c.displayH), c.cursorScale)
            << c.width << "x" << c.height << " at " << c.scale << " on " << c.displayW << "x" << c.displayH;
}

// Resolution = 1x1: the one-pixel screen fills the room, and the cursor
// stays the size a display can show instead of 741 times its own.
TEST_F(SdlHost, AOnePixelScreenKeepsItsCursorShowable) {
    Open(1, 1);
    int desktopW, desktopH;
    HostDesktopSize(&desktopW, &desktopH);
    int w, h;
    SDL_GetWindowSize(SdlCurrentWindow(), &w, &h);
    EXPECT_LE(w, desktopW);
    EXPECT_LE(h, desktopH);
    std::vector<uint32_t> arrow(32 * 32, 0xFFFFFFFFu);
    intptr_t cursor = HostCreateCursor(32, 32, arrow.data(), 1, 1);
    ASSERT_NE(cursor, 0);
    HostSetCursor(cursor);
    int cw, ch;
    SdlCursorShownSize(cursor, &cw, &ch);
    EXPECT_GT(cw, 0);
    EXPECT_LE(cw, SdlCursorMaxSide);
    EXPECT_LE(ch, SdlCursorMaxSide);
    EXPECT_EQ(cw % 32, 0) << "a whole factor of the picture";
    HostSetCursor(0);
    HostDestroyCursor(cursor);
}

TEST_F(SdlHost, PaletteChangesRecolourTheWholeScreen) {
    Open(64, 40);
    int pitch;
    uint8_t* pixels = HostScreenPixels(&pitch);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pitch, 64);
    HostRgb grey = {10, 20, 30};
    HostSetPalette(100, 1, &grey);
    pixels[2 * pitch + 3] = 100;
    pixels[39 * pitch + 63] = 255;
    HostPresent(0, 0, 63, 39);
    EXPECT_TRUE(Same(OnWindow(3, 2), grey));
    EXPECT_TRUE(Same(OnWindow(63, 39), HostRgb{255, 255, 255}));
    EXPECT_TRUE(Same(OnWindow(0, 0), HostRgb{0, 0, 0}));
    HostRgb red = {200, 0, 0};
    HostSetPalette(100, 1, &red);   // no present: the palette alone recolours
    EXPECT_TRUE(Same(OnWindow(3, 2), red));
    pixels[0] = 100;   // drawn but not presented: not shown yet
    EXPECT_TRUE(Same(OnWindow(0, 0), HostRgb{0, 0, 0}));
    HostPresent(0, 0, 0, 0);
    EXPECT_TRUE(Same(OnWindow(0, 0), red));
}

// Both present paths show the very same window pixels, whatever the scale,
// the palette and the part presented, down to the black around the screen
// and a screen larger than the desktop; the surface path uses no renderer.
TEST_F(SdlHost, BothPresentPathsShowTheSamePixels) {
    int desktopW, desktopH;
    HostDesktopSize(&desktopW, &desktopH);
    struct Case {
        int width, height, style;
    };
    const Case cases[] = {
        {64, 40, HostWindowFramed},
        {301, 199, HostWindowPopup},
        {desktopW, desktopH, HostWindowPopup},
        {desktopW + 7, desktopH + 5, HostWindowPopup},   // larger than the desktop: cut on every side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<uint8_t> pictures[2][2];
        const int paths[2] = {HostPresentRenderer, HostPresentSurface};
        for (int p = 0; p < 2; p++) {
            HostWindowSpec spec = Spec(c.width, c.height, c.style);
            spec.present = paths[p];
            id_ = HostCreateWindow(&spec);
            ASSERT_GT(id_, 0);
            EXPECT_EQ(SDL_GetRenderer(SdlCurrentWindow()) != nullptr, paths[p] == HostPresentRenderer);
            HostShowWindow(id_, HostShowNormal);
            HostRgb colours[256];
            for (int i = 0; i < 256; i++) colours[i] = HostRgb{uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13 + 5)};
            HostSetPalette(0, 256, colours);
            int pitch;
            uint8_t* pixels = HostScreenPixels(&pitch);
            for (int y = 0; y < c.height; y++)
                for (int x = 0; x < c.width; x++) pixels[y * pitch + x] = uint8_t(x * 3 + y * 5 + (x * y) % 7);
            HostPresent(0, 0, c.width - 1, c.height - 1);
            Settle();
            pictures[p][0] = XPicture(SdlCurrentWindow());
            // A small change presented alone, then a palette change alone.
            for (int y = 1; y < 4; y++)
                for (int x = c.width - 5; x < c.width; x++) pixels[y * pitch + x] = 200;
            HostPresent(c.width - 5, 1, c.width - 1, 3);
            Settle();
            HostRgb green = {0, 250, 0};
            HostSetPalette(200, 1, &green);
            Settle();
            pictures[p][1] = XPicture(SdlCurrentWindow());
            HostDestroyWindow(id_);
            id_ = 0;
        }
        for (int step = 0; step < 2; step++) {
            ASSERT_FALSE(pictures[0][step].empty());
            EXPECT_TRUE(pictures[0][step] == pictures[1][step]) << "step " << step;
        }
        EXPECT_FALSE(pictures[0][0] == pictures[0][1]) << "the later change shows";
    }
}

TEST_F(SdlHost, PopupCoveringTheDesktopIsFullScreen) {
    int desktopW, desktopH;
    HostDesktopSize(&desktopW, &desktopH);
    Open(desktopW, desktopH, HostWindowPopup);
    EXPECT_EQ(SdlScale(), 1);
    EXPECT_TRUE(SDL_GetWindowFlags(SdlCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_TRUE(SDL_GetWindowFlags(SdlCurrentWindow()) & SDL_WINDOW_BORDERLESS);
}

TEST_F(SdlHost, PointerPositionsMapToGamePixels) {
    Open(64, 40);
    int s = SdlScale();
    SDL_Event down = {};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = SDL_GetWindowID(SdlCurrentWindow());
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 10 * s;
    down.button.y = 5 * s + s - 1;
    std::vector<HostEvent> out = Through({Motion(3 * s + s - 1, 0), Motion(-1, 40 * s), down});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, HostEvMouseMove);
    EXPECT_EQ(out[0].x, 3);
    EXPECT_EQ(out[1].x, -1) << "left of the screen stays left of it";
    EXPECT_EQ(out[1].y, 40);
    EXPECT_EQ(out[2].type, HostEvButtonDown);
    EXPECT_EQ(out[2].button, 2);
    EXPECT_EQ(out[2].x, 10);
    EXPECT_EQ(out[2].y, 5);
}

TEST_F(SdlHost, KeysBecomeVirtualKeysAndCharacters) {
    Open(64, 40);
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        const char* expected;
    } cases[] = {
        {"Shift+A",
         {Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT), Text("A"),
          Key(SDL_KEYUP, SDLK_a, KMOD_LSHIFT), Key(SDL_KEYUP, SDLK_LSHIFT, 0)},
         "D16 D65 C65 U65 U16"},
        {"Ctrl+C", {Key(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL), Key(SDL_KEYUP, SDLK_c, KMOD_LCTRL)}, "D67 C3 U67"},
        {"Alt+F4", {Key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT), Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT),
                    Key(SDL_KEYUP, SDLK_F4, KMOD_LALT), Key(SDL_KEYUP, SDLK_LALT, 0)},
         "SD18 SD115 SU115 SU18"},
        {"Return", {Key(SDL_KEYDOWN, SDLK_RETURN, 0)}, "D13 C13"},
        {"Escape", {Key(SDL_KEYDOWN, SDLK_ESCAPE, 0)}, "D27 C27"},
        {"Backspace", {Key(SDL_KEYDOWN, SDLK_BACKSPACE, 0)}, "D8 C8"},
        {"minus", {Key(SDL_KEYDOWN, SDLK_MINUS, 0), Text("-")}, "D189 C45"},
        {"pad 5", {Key(SDL_KEYDOWN, SDLK_KP_5, KMOD_NUM), Text("5")}, "D101 C53"},
        {"pad 8 without Num Lock", {Key(SDL_KEYDOWN, SDLK_KP_8, 0)}, "D38"},
        {"F12", {Key(SDL_KEYDOWN, SDLK_F12, 0)}, "D123"},
        {"Latin-1 text", {Text("\xc3\xa9\xe2\x82\xac")}, "C233"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyEventsText(Through(c.events)), c.expected) << c.what;
}

TEST_F(SdlHost, WindowEventsAndQuit) {
    Open(64, 40);
    Uint32 id = SDL_GetWindowID(SdlCurrentWindow());
    auto window = [id](Uint8 what) {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = what;
        return e;
    };
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    std::vector<HostEvent> out = Through({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED),
                                          window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
                                          window(SDL_WINDOWEVENT_CLOSE), quit, window(SDL_WINDOWEVENT_EXPOSED)});
    const int types[] = {HostEvDeactivate, HostEvActivate, HostEvMinimise, HostEvRestore,
                         HostEvClose,      HostEvClose,    HostEvPaint};
    std::vector<HostEvent> relevant;
    for (const HostEvent& e : out)   // the window manager may add its own focus events
        if (relevant.size() < 7 && e.type == types[relevant.size()]) relevant.push_back(e);
    ASSERT_EQ(relevant.size(), 7u) << KeyEventsText(out);
    EXPECT_EQ(relevant[6].x2, 63);
    EXPECT_EQ(relevant[6].y2, 39);
    HostPostQuit(4);
    HostEvent e;
    ASSERT_EQ(HostPollEvent(&e), 1);
    EXPECT_EQ(e.type, HostEvQuit);
    EXPECT_EQ(e.x, 4);
}

std::atomic<int> periodicCalls;
void CountCall() { periodicCalls++; }
void StopFromInside() {
    periodicCalls++;
    HostStopPeriodic();
}

TEST(SdlTimer, PeriodicCallbackRunsOnItsThreadUntilStopped) {
    periodicCalls = 0;
    ASSERT_EQ(HostStartPeriodic(5, CountCall), 0);
    EXPECT_EQ(HostStartPeriodic(5, CountCall), -1);
    for (int i = 0; i < 200 && periodicCalls < 5; i++) HostSleep(10);
    HostStopPeriodic();
    int seen = periodicCalls;
    EXPECT_GE(seen, 5);
    HostSleep(30);
    EXPECT_EQ(periodicCalls, seen) << "no call after the stop";

    periodicCalls = 0;
    ASSERT_EQ(HostStartPeriodic(5, StopFromInside), 0);
    for (int i = 0; i < 200 && periodicCalls < 1; i++) HostSleep(10);
    HostSleep(30);
    EXPECT_EQ(periodicCalls, 1);
    ASSERT_EQ(HostStartPeriodic(5, CountCall), 0) << "a stopped timer can start again";
    HostStopPeriodic();
}

TEST(SdlProcess, InstanceLockAndModulePath) {
    std::string name = "test-" + std::to_string(getpid());
    EXPECT_EQ(HostClaimInstance(name.c_str()), 0);
    EXPECT_EQ(HostClaimInstance(name.c_str()), 1) << "the lock is held";
    EXPECT_EQ(HostClaimInstance((name + "b").c_str()), 0);
    char path[4096];
    ASSERT_GT(HostModulePath(path, sizeof path), 0);
    std::string module = path;
    EXPECT_EQ(module.substr(0, 3), "C:\\");
    EXPECT_NE(module.find("\\test_host_sdl"), std::string::npos) << module;
    const char* dir = getenv("XDG_RUNTIME_DIR");
    std::string lock = std::string(dir && *dir ? dir : "/tmp") + "/vntrl-" + std::to_string(getuid()) + "-";
    unlink((lock + name + ".lock").c_str());
    unlink((lock + name + "b.lock").c_str());
}

}  // namespace

namespace {

// The careful answer, as Escape gives it: a Retry would ask again for a read
// that can only fail again, for ever.
TEST(SdlBox, WithoutADisplayTheBoxIsPrintedAndTakesTheEscapeButton) {
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    const struct {
        int style, answer;
    } cases[] = {{HostBoxOk, HostAnswerOk},
                 {HostBoxRetryCancel, HostAnswerCancel},
                 {HostBoxYesNoCancel, HostAnswerCancel},
                 {HostBoxYesNo, HostAnswerNo},
                 {HostBoxOkCancel, HostAnswerCancel}};
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(HostMessageBox("File I/O Error", "An error occurred", c.style), c.answer);
        std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("File I/O Error\nAn error occurred"), std::string::npos) << printed;
    }
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
