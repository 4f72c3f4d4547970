// Shared by the window manager's tests: the whole platform started on the
// headless host (640x480 game screen) from a resource file holding the
// collapse button's bitmap, windows whose procedure records what it is sent
// and paints in one colour, and a frame painted independently of the window
// manager's piece lists to compare the screen against.
#pragma once

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/draw/draw.h"
#include "platform/windows/window.h"
#include "platform/windows/window_internal.h"
#include "tests/platform/win32/platform_test_support.h"

namespace wintest {

// An 8-bit BMP of width x height whose pixel (x, y) is pixel(x, y).
template <typename PixelFn>
std::string BmpBytes(int width, int height, PixelFn pixel) {
    const uint32_t pitch = uint32_t(width + 3) & ~3u;
    std::string out;
    Put16(out, 0x4D42);
    Put32(out, 14 + 40 + 4 + pitch * uint32_t(height));
    Put32(out, 0);
    Put32(out, 14 + 40 + 4);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);
    Put32(out, pitch * uint32_t(height));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 1);   // one colour listed; the indices are what matters here
    Put32(out, 0);
    Put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (uint32_t x = 0; x < pitch; ++x) out += char(int(x) < width ? pixel(int(x), y) : 0);
    }
    return out;
}

// The collapse button: 24 x 12, normal frame colour 200, pressed frame 201.
constexpr int kButtonBitmapWidth = 24, kButtonBitmapHeight = 12;
constexpr int kButtonNormal = 200, kButtonPressed = 201;

inline std::string CollapseBitmap() {
    return BmpBytes(kButtonBitmapWidth, kButtonBitmapHeight,
                    [](int x, int) { return x < kButtonBitmapWidth / 2 ? kButtonNormal : kButtonPressed; });
}

struct Logged {
    Window* window;
    int32_t message;
    intptr_t p1, p2;
};

// What the test windows were sent, in order.
inline std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
}
inline std::map<Window*, std::string>& Names() {
    static std::map<Window*, std::string> names;
    return names;
}
inline std::string NameOf(Window* window) {
    auto found = Names().find(window);
    return found == Names().end() ? (window ? "?" : "0") : found->second;
}

// Messages of a kind, as "name:message:p1:p2" lines; paints are left out
// unless asked for.
inline std::vector<std::string> Sent(const std::vector<int32_t>& messages) {
    std::vector<std::string> out;
    for (const Logged& l : Log()) {
        bool wanted = messages.empty();
        for (int32_t m : messages) wanted = wanted || m == l.message;
        if (!wanted) continue;
        out.push_back(NameOf(l.window) + ":" + std::to_string(l.message) + ":" + std::to_string(l.p1) + ":" +
                      std::to_string(l.p2));
    }
    return out;
}

inline int CountOf(Window* window, int32_t message) {
    int n = 0;
    for (const Logged& l : Log()) n += l.window == window && l.message == message;
    return n;
}

inline intptr_t LoggingProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    Log().push_back(Logged{window, message, p1, p2});
    return WnDefaultProc(window, message, p1, p2);
}

// The whole presented frame as indices, row after row.
inline std::vector<uint8_t> ScreenFrame() {
    int width = 0, height = 0, pitch = 0;
    const uint8_t* pixels = HlFrame(&width, &height, &pitch);
    std::vector<uint8_t> out;
    for (int y = 0; pixels && y < height; ++y) out.insert(out.end(), pixels + y * pitch, pixels + y * pitch + width);
    return out;
}

// The screen rectangle of a window.
inline Rect ScreenRectOf(Window* window) {
    Rect r = {0, window->rect.x2 - window->rect.x1, 0, window->rect.y2 - window->rect.y1};
    WnToScreenRect(window, &r);
    return r;
}

inline void FillScreenWith(uint8_t value) {
    int pitch = 0;
    uint8_t* pixels = HostScreenPixels(&pitch);
    for (int y = 0; pixels && y < ScreenHeight; ++y) std::memset(pixels + y * pitch, value, size_t(ScreenWidth));
}

// The whole platform on a fresh headless host, as the program starts it.
class WindowTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlatform({{WnCollapseBitmap, CollapseBitmap()}}));
        Pump(3);   // let the start-up's own host events pass
        Log().clear();
    }
    // Starts the whole platform from a resource file holding the resources
    // (id, bytes), with an empty log.
    void StartPlatform(const std::vector<std::pair<uint32_t, std::string>>& resources) {
        Log().clear();
        Names().clear();
        dir_.Write("VNTRL.000", ResourceFileBytes(resources));
        dir_.Write("test.ini", IniText({{"CD Path", dir_.DrivePath("VNTRL.000")},
                                        {"Resource file", dir_.DrivePath("none.000")},
                                        {"Heap size", "8192"},
                                        {"Resolution", "640x480"},
                                        {"Sound", "NONE"}}));
        std::strncpy(IniPath, dir_.DrivePath("test.ini").c_str(), sizeof IniPath - 1);
        ASSERT_EQ(SysInitialize(), 0);
        ASSERT_NE(DesktopWindow, nullptr);
        Names()[DesktopWindow] = "desktop";
    }
    void TearDown() override {
        SysShutdown();
        Log().clear();
        Names().clear();
        HeadlessTest::TearDown();
    }

    // A window filled with one colour; hidden unless shown.
    Window* Make(const char* name, Window* parent, Rect rect, int colour, uint32_t flags = 0, int words = 0,
                 bool show = true) {
        Window* w = WnCreate(parent, &rect, LoggingProc, flags, words);
        EXPECT_NE(w, nullptr) << name;
        if (!w) return nullptr;
        Names()[w] = name;
        if (w->surface) GrFillRect(w->surface, 0, 0, w->surface->width, w->surface->height, colour);
        if (show) WnShow(w, 1);
        return w;
    }

    void Pump(int steps) {
        for (int i = 0; i < steps; ++i) PumpMessages();
    }
    // Pumps until the host queue is empty, then a few steps more.
    void Settle() {
        for (int i = 0; i < 100 && HlQueueLength() > 0; ++i) PumpMessages();
        Pump(2);
    }

    std::vector<std::string> Order(Window* parent) {
        std::vector<std::string> names;
        for (Window* w = parent->firstChild; w; w = w->next) names.push_back(NameOf(w));
        return names;
    }

    static std::vector<uint8_t> Frame() { return ScreenFrame(); }
    static void FillScreen(uint8_t value) { FillScreenWith(value); }

    TempDir dir_;
};

// The screen as the tree says it must look, found pixel by pixel without
// piece lists: the visible, painted window with a surface and the lowest
// number whose rectangle holds the pixel (inside every collapsed ancestor's
// strip) shows its surface there; elsewhere the background stays.
inline void OracleWalk(Window* window, int32_t ox, int32_t oy, Rect bound, std::vector<int>* owner,
                       std::vector<Window*>* windows) {
    if (!(window->flags & WfVisible)) return;
    Rect screen = {window->rect.x1 + ox, window->rect.x2 + ox, window->rect.y1 + oy, window->rect.y2 + oy};
    Rect childBound = bound;
    if (window->collapsed) {
        childBound = Rect{std::max(bound.x1, screen.x1), std::min(bound.x2, screen.x2), std::max(bound.y1, screen.y1),
                          std::min(bound.y2, screen.y2)};
    }
    for (Window* c = window->firstChild; c; c = c->next) OracleWalk(c, screen.x1, screen.y1, childBound, owner, windows);
    if ((window->flags & WfNotPainted) || window == DesktopWindow) return;
    const int index = int(windows->size());
    windows->push_back(window);
    for (int32_t y = std::max({screen.y1, bound.y1, 0}); y <= std::min({screen.y2, bound.y2, ScreenHeight - 1}); ++y) {
        for (int32_t x = std::max({screen.x1, bound.x1, 0}); x <= std::min({screen.x2, bound.x2, ScreenWidth - 1}); ++x) {
            int& o = (*owner)[size_t(y) * size_t(ScreenWidth) + size_t(x)];
            if (o < 0 || (*windows)[size_t(o)]->number > window->number) o = index;
        }
    }
}

inline std::vector<uint8_t> OracleFrame(uint8_t background) {
    std::vector<int> owner(size_t(ScreenWidth) * size_t(ScreenHeight), -1);
    std::vector<Window*> windows;
    OracleWalk(DesktopWindow, 0, 0, Rect{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, &owner, &windows);
    std::vector<uint8_t> frame(owner.size(), background);
    for (int32_t y = 0; y < ScreenHeight; ++y) {
        for (int32_t x = 0; x < ScreenWidth; ++x) {
            int o = owner[size_t(y) * size_t(ScreenWidth) + size_t(x)];
            if (o < 0) continue;
            Window* w = windows[size_t(o)];
            int32_t lx = x, ly = y;
            WnToWindowPoint(w, &lx, &ly);
            if (!w->surface || lx < 0 || ly < 0 || lx >= w->surface->width || ly >= w->surface->height) continue;
            frame[size_t(y) * size_t(ScreenWidth) + size_t(x)] = w->surface->pixels[ly * w->surface->pitch + lx];
        }
    }
    return frame;
}

}  // namespace wintest
