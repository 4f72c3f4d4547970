// The started platform with the generated resource file, a main window, the
// advisors' window, the control panel and plain windows standing in for the
// game's other windows; a clock that runs 5 ms at every idle; the game's
// saves and loads recorded and answered as each test wants.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "advisors/advisors_reset.h"
#include "advisors/advisors_seams.h"
#include "advisors/anim_channels.h"
#include "advisors/helpers/helpers_window.h"
#include "advisors/tutorial/autopilot.h"
#include "advisors/tutorial/tutorial.h"
#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/windows/window.h"
#include "tests/advisors/generated_cd.h"
#include "tests/platform/win32/platform_test_support.h"
#include "view/map_view.h"
#include "view/tools/control_panel.h"
#include "view/view_reset.h"

namespace tutorialtest {

// One record per test, replaced in SetUp; the hooks below fill it and read their answers from it,
// so a test sets answers or callbacks before starting a lesson.
struct Record {
    std::vector<int32_t> loads, saves;
    // By the code, loadAnswer answers a load of LessonTempSlot and worldAnswer answers a load of
    // any other slot.
    int loadAnswer = 1, saveAnswer = 1, worldAnswer = 1;   // for slot 200 / the save / the lesson world
    std::function<void(int32_t)> onLoad;                     // runs inside a load
    std::vector<std::string> boxes;                          // "title|text"
    int frames = 0, steps = 0;
    std::function<void()> onFrame;
};
// A function-local static lets the plain function-pointer hooks reach the record without captures.
inline Record& R() {
    static Record r;
    return r;
}

// Indexed by lesson window row; SetUp clears it and refills it each time, since the inline array
// outlives a test.
inline Window* Stand[LessonWindowRows] = {};

inline int SaveGame(int32_t slot, const char*) {
    R().saves.push_back(slot);
    return R().saveAnswer;
}
// The slot is pushed before onLoad runs, so a callback counting loads already sees its own load.
inline int LoadGame(int32_t slot) {
    R().loads.push_back(slot);
    if (R().onLoad) R().onLoad(slot);
    return slot == LessonTempSlot ? R().loadAnswer : R().worldAnswer;
}
inline Window* GameWindow(int row) { return row >= 0 && row < LessonWindowRows ? Stand[row] : nullptr; }
// Counted before onFrame runs, so the callback sees this frame's number: frames % 4 == 0 holds on
// frames 4, 8 and 12.
inline void Frame() {
    ++R().frames;
    if (R().onFrame) R().onFrame();
}
inline void Step() { ++R().steps; }
inline int Box(const char* title, const char* text, const char*) {
    R().boxes.push_back(std::string(title) + "|" + text);
    return 1;
}
inline int FakeSpeak(int, const Rect*, const char*, uint32_t, int32_t) { return 0; }
inline int FakeWait(int) { return 0; }
// Each idle pass moves the clock 5 ms; tests swap this hook for their own counters.
inline void Tick(void*) { HlAdvance(5); }

inline intptr_t PlainProc(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    return WnDefaultProc(window, message, p1, p2);
}

class TutorialTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The resource file holds a single entry.
        ASSERT_TRUE(UseGeneratedCd(dir_, ResourceFileBytes({{99999, "unused"}}))) << "no generated resource file";
        AdvisorsReset();
        AdvisorsSeamsReset();
        ViewReset();
        R() = Record{};
        app_ = Application{};
        app_.autopilotEnable = AutopilotEnable;
        AppSetApplication(&app_);
        ASSERT_EQ(SysInitialize(), 0);
        ASSERT_EQ(AnInitialize(), 0);
        // Inclusive bounds as x1, x2, y1, y2: a 640 by 480 main window.
        Rect r = {0, 639, 0, 479};
        MainWindow = WnCreate(DesktopWindow, &r, PlainProc, 0, 0);
        ASSERT_NE(MainWindow, nullptr);
        WnShow(MainWindow, 1);
        ASSERT_EQ(BuildControlPanel(MainWindow), 0);
        WnShow(ControlPanel.Panel, 1);
        ASSERT_NE(CreateHelpersWindow(), nullptr);
        Helpers.speak = FakeSpeak;
        Helpers.waitSpeech = FakeWait;
        for (Window*& w : Stand) w = nullptr;
        const int rows[] = {LrGraphview, LrMicroview, LrMapview, LrPlanetview, LrMacromanager};
        int k = 0;
        for (int row : rows) {
            // Window k spans x 40+20k to 139+20k and y 60+10k to 119+10k, 100 by 60 pixels; the
            // fifth, k = 4, spans x 120 to 219 and y 100 to 159.
            Rect place = {40 + 20 * k, 139 + 20 * k, 60 + 10 * k, 119 + 10 * k};
            Stand[row] = WnCreate(MainWindow, &place, PlainProc, 0x800000, 0);
            ASSERT_NE(Stand[row], nullptr);
            ++k;
        }
        // These two rows point at the real panel and advisors' window, not plain ones.
        Stand[LrControlPanel] = ControlPanel.Panel;
        Stand[LrHelpers] = Helpers.HelpersWindow;
        AdvisorsHooks.saveGame = SaveGame;
        AdvisorsHooks.loadGame = LoadGame;
        AdvisorsHooks.gameWindow = GameWindow;
        AdvisorsHooks.frameUpdate = Frame;
        AdvisorsHooks.simStep = Step;
        Tutorial.box = Box;
        HlSetIdleHook(Tick, nullptr);
    }
    void TearDown() override {
        // The idle hook goes first so no later idle pass advances the clock during shutdown.
        HlSetIdleHook(nullptr, nullptr);
        // Switched off only when still on.
        if (Autopilot.AutopilotOn != 0) AutopilotEnable(0);
        AnShutdown();
        SysShutdown();
        AdvisorsReset();
        AdvisorsSeamsReset();
        ViewReset();
        MainWindow = nullptr;
        AppSetApplication(nullptr);
        HeadlessTest::TearDown();
    }
public:
    // The player's Escape, as the input service takes it.
    static void PressEscape() {
        // Character 27 is Escape; up to four pumps let the input service take it, stopping as soon
        // as the autopilot is off.
        HlChar(27);
        for (int i = 0; i < 4 && Autopilot.AutopilotOn != 0; ++i) PumpMessages();
    }
protected:
    TempDir dir_;
    Application app_;
};

}  // namespace tutorialtest
