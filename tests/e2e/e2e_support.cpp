/*
 * Support for the end-to-end tests, in three groups. Each test gets its own program folder below a
 * folder for this process, holding a copy of the generated INI whose save folder points inside it.
 * Step builders make the steps of a ScriptedPlayer, and PlayScriptStep runs them from the host's
 * idle hook, trying at most one step per idle. Pixel helpers copy the host frame or the main
 * window's client area and write either one out as a PNG.
 */
#include "tests/e2e/e2e_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/dialogs/dialog.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/display/palette_effects.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game.h"
#include "shell/savegame/save_slots.h"
#include "shell/seams/game_wiring.h"
#include "sim/year/scheduler.h"
#include "tests/drive_path.h"
#include "tests/platform/win32/platform_test_support.h"
#include "sim/world/view_record.h"
#include "view/camera.h"
#include "view/map_view.h"
#include "view/tile_blit.h"

namespace {

// The procedure for the test's own main window hands every message to WnDefaultProc.
intptr_t PassOnProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(window, message, p1, p2);
}

}  // namespace

std::string GeneratedBin() { return std::string(VNTRL_BINARY_DIR) + "/bin"; }

namespace {

// The folders of this process's tests, gone when the process ends.
std::string ProcessFolder() { return std::string(VNTRL_BINARY_DIR) + "/test-programs/" + std::to_string(getpid()); }

// Registered with atexit by the first MakeOwnProgramFolder call. Errors are ignored, so a folder
// that is already gone does no harm.
void RemoveProcessFolder() {
    std::error_code error;
    std::filesystem::remove_all(ProcessFolder(), error);
}

// The folder a test plays from: tests run side by side (the same test too,
// alone and in a process of many), so none may share a save slot or an INI
// with another, nor write into the player's own saves that the generated
// INI names.
std::string OwnProgramFolder() {
    // Outside a running test there is no test info, and every such caller shares the folder
    // "outside-a-test".
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    // A '/' in a suite or test name would otherwise start a deeper folder.
    for (char& c : name) {
        if (c == '/') c = '-';
    }
    return ProcessFolder() + "/" + name;
}

// The generated INI copied into `folder`, its "Save games" naming
// folder/saves. Emptied at the test's first start, so every test begins as
// a new player would; later starts in the same test keep what the earlier
// ones saved.
bool MakeOwnProgramFolder(const std::string& folder) {
    // The set lives for the whole process. A folder is wiped only when it is first inserted, so a
    // second start within the same test keeps its saves.
    static std::set<std::string> made;
    std::error_code error;
    if (made.empty()) std::atexit(RemoveProcessFolder);
    if (made.insert(folder).second) std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder + "/saves", error);
    if (error) return false;
    std::ifstream in(GeneratedBin() + "/vntrl.ini");
    std::string text;
    // Every "Save games" line of the generated INI is dropped, and one naming folder/saves is
    // added. A missing INI leaves the text empty and fails the call.
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Save games", 0) != 0) text += line + "\n";
    }
    if (text.empty()) return false;
    text += "Save games = " + folder + "/saves\n";
    std::ofstream out(folder + "/vntrl.ini");
    out << text;
    return bool(out);
}

}  // namespace

bool UseGeneratedResources() {
    std::error_code error;
    // On error file_size sets error and returns a value that is not zero, so both tests are
    // needed.
    if (std::filesystem::file_size(GeneratedBin() + "/VNTRL.000", error) == 0 || error) return false;
    const std::string folder = OwnProgramFolder();
    if (!MakeOwnProgramFolder(folder)) return false;
    HlReset();
    HlSetFailureHook(FailOnHostExpectation);
    HlSetModulePath(DrivePathOf(folder + "/vntrl").c_str());
    return true;
}

// Copies the INI now named by IniPath into iniCopy with its save folder replaced, then points
// IniPath at the copy. snprintf cuts a path too long for IniPath.
void UseSaveFolder(const std::string& folder, const std::string& iniCopy) {
    std::ifstream in(IniPath);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Save games", 0) != 0) text += line + "\n";
    }
    text += "Save games = " + folder + "\n";
    std::ofstream(iniCopy) << text;
    std::snprintf(IniPath, sizeof IniPath, "%s", iniCopy.c_str());
    SaveSlotsReset();
}

// Returns false while no box is open, so a step built on it is tried again on the next idle.
bool AnswerOpenBox(const char* keys) {
    if (!DlgIsOpen()) return false;
    HlType(keys);
    return true;
}

// done is checked before anything else. Every third call types the next single key, and moves on
// only if a box took it. With keys "yn", 'y' goes on call 3 if a box is open; otherwise the next
// try is call 6.
std::function<bool()> AnswerBoxesUntil(std::string keys, std::function<bool()> done) {
    return [keys, done, next = size_t(0), count = 0]() mutable {
        if (done()) return true;
        if (++count % 3 == 0 && next < keys.size() && AnswerOpenBox(keys.substr(next, 1).c_str())) ++next;
        return false;
    };
}

// With idles 20, calls 1 to 19 return false and call 20 runs then. An idles of 1 or less runs it
// on the first call.
std::function<bool()> Settle(std::function<void()> then, int idles) {
    return [then, idles, count = 0]() mutable {
        if (++count < idles) return false;
        then();
        return true;
    };
}

// The start time is taken on the first call, not when the step is built. The unsigned difference
// still counts up if the clock wraps.
std::function<bool()> WaitGameTime(uint32_t ms, std::function<void()> then) {
    return [ms, then, start = uint32_t(0), started = false]() mutable {
        if (!started) start = HlTime(), started = true;
        HlAdvance(10);
        if (HlTime() - start < ms) return false;
        then();
        return true;
    };
}

// With vx = vy = 0 the point is ScrollX + client x1 + 100·hw across, and the scaled PlaneTopHeaven
// + ScrollY + hh down, before WnToScreenPoint.
Point HeavenTile(int x, int y) {
    const int32_t hw = ViewScale(&MainView, 16), hh = ViewScale(&MainView, 8);
    int vx = 0, vy = 0;
    MapToViewOrder(&MainView, x, y, &vx, &vy);
    Point p = {ScrollX + MainWindow->clientRect.x1 + hw * (100 + vx - vy),
               ViewScale(&MainView, PlaneTopHeaven) + ScrollY + hh * (vx + vy) + hh};
    WnToScreenPoint(MainWindow, &p.x, &p.y);
    return p;
}

// The rect starts at 0 in the window's own coordinates. With x2 − x1 = 99 the middle is 49 past
// the screen left edge.
Point CentreOf(Window* w) {
    Rect r = {0, w->rect.x2 - w->rect.x1, 0, w->rect.y2 - w->rect.y1};
    WnToScreenRect(w, &r);
    return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
}

// Answers 'n' when GameModified is set and 'y' otherwise. It returns false until a box is open.
bool ConfirmQuit() { return AnswerOpenBox(GameModified ? "n" : "y"); }

// Both corners are inclusive, and frame rows are ScreenWidth apart, so r must lie inside a
// full-screen frame.
int CountColour(const std::vector<uint8_t>& frame, Rect r, int colour) {
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) n += frame[size_t(y) * size_t(ScreenWidth) + size_t(x)] == colour;
    }
    return n;
}

// The resource buffer is freed once it has been parsed and the palette once it has been set.
// Either failing returns false.
bool SetGamePalette() {
    const uint32_t size = RcGetResourceSize(33);
    void* data = RcLoadResource(33);
    if (!data) return false;
    PaletteEntry* palette = PfLoadPaletteWithCycles(nullptr, data, size);
    HeFree(data);
    if (!palette) return false;
    DiSetPalette(palette, 10, 236);
    HeFree(palette);
    return true;
}

// The bounds are inclusive, so the window covers the whole screen.
bool OpenMainWindow() {
    Rect screen = {0, ScreenWidth - 1, 0, ScreenHeight - 1};
    MainWindow = WnCreateTop(&screen, PassOnProc, 0);
    if (MainWindow == nullptr) return false;
    WnShow(MainWindow, 1);
    return true;
}

void CloseMainWindow() {
    WnDestroy(MainWindow);
    MainWindow = nullptr;
}

// The surface rows are pitch apart, and the copy keeps only the inclusive client columns. A client
// 0..319 gives rows of 320 bytes, the width WriteClientPicture passes.
std::vector<uint8_t> MainClientPixels() {
    const Surface* s = MainWindow->surface;
    const Rect& c = MainWindow->clientRect;
    std::vector<uint8_t> out;
    for (int y = c.y1; y <= c.y2; ++y) {
        out.insert(out.end(), s->pixels + size_t(y) * size_t(s->pitch) + size_t(c.x1),
                   s->pixels + size_t(y) * size_t(s->pitch) + size_t(c.x2) + 1);
    }
    return out;
}

namespace {

// <folder>/<name>.png under the build folder, the folder made when missing.
std::string PicturePath(const std::string& folder, const std::string& name) {
    const std::string dir = std::string(VNTRL_BINARY_DIR) + "/" + folder;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir + "/" + name + ".png";
}

}  // namespace

bool WriteClientPicture(const std::string& folder, const std::string& name, const std::vector<uint8_t>& pixels) {
    const Rect& c = MainWindow->clientRect;
    return WritePng(PicturePath(folder, name), pixels, c.x2 - c.x1 + 1, c.y2 - c.y1 + 1);
}

// The host's row padding is dropped. A missing frame gives an empty vector.
std::vector<uint8_t> ScreenFrame() {
    int w = 0, h = 0, pitch = 0;
    const uint8_t* frame = HlFrame(&w, &h, &pitch);
    std::vector<uint8_t> out;
    if (frame == nullptr) return out;
    for (int y = 0; y < h; ++y) out.insert(out.end(), frame + size_t(y) * size_t(pitch), frame + size_t(y) * size_t(pitch) + w);
    return out;
}

// frame must hold ScreenWidth × ScreenHeight bytes, as ScreenFrame gives.
bool WriteScreenPicture(const std::string& folder, const std::string& name, const std::vector<uint8_t>& frame) {
    return WritePng(PicturePath(folder, name), frame, ScreenWidth, ScreenHeight);
}

bool WriteScreenPicture(const std::string& folder, const std::string& name) {
    return WriteScreenPicture(folder, name, ScreenFrame());
}

// Idles are counted even after the last step. Passing maxIdles ends the run with HostExit(99), so
// a script stuck on a step still stops.
void PlayScriptStep(void* player) {
    ScriptedPlayer& p = *static_cast<ScriptedPlayer*>(player);
    ++p.idles;
    if (p.next < p.steps.size() && p.steps[p.next]()) ++p.next;
    if (p.idles > p.maxIdles) HostExit(99);
}

std::function<bool()> PressStep(int vk) {
    return [vk] {
        HlPressKey(vk);
        return true;
    };
}

// Only the pointer is kept, so text must outlive the step.
std::function<bool()> TypeStep(const char* text) {
    return [text] {
        HlType(text);
        return true;
    };
}

void WireViewAndPanelHooks() {
    const char* const names[] = {
        "SimMapPaint.",
        "SimWindows.drawStatusPanel",
        "SimWindows.followStatusPanel",
        "SimWindows.drawYear",
        "SimWindows.drawSinWeightBars",
        "SimTools.holdDragPreview",
        "SimTools.resetDragState",
        "SimTools.pressToolButton",
        "SimWorld.resetShownCost",
    };
    // The count comes from the array, so adding a name needs no other change.
    WireGameSeamsNamed(names, static_cast<int>(sizeof names / sizeof names[0]));
}
