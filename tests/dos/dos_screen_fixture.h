// The DOS display driver started on a fresh simulated PC: an INI file of
// the test's settings, the platform heap, and DiInitialize with a trap for
// the program's end (a fatal error ends the program).
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dos/display.h"
#include "dos/system.h"
#include "dospc/pc_internal.h"
#include "platform/app/application.h"
#include "platform/app/platform_reset.h"
#include "platform/heap/heap.h"
#include "tests/dospc/pc_fixture.h"
#include "tests/platform/win32/platform_test_support.h"
#include "tests/text_screen_rows.h"

class DosScreenTest : public PcTest {
protected:
    void SetUp() override {
        PcTest::SetUp();
        PlatformReset();   // the platform's records as the program's load holds them
    }
    void TearDown() override {
        DiSetPointerHooks(nullptr);
        if (heap_) HeShutdown();
        PcTest::TearDown();
    }
    // Writes the INI file, starts the heap and the display; returns 1 when
    // the display started, 0 when the program ended (status in *status).
    // A fatal error holds its text screen until a key: the player answers
    // it (HeldScreenAnswers counts the answers).
    int Start(const std::vector<std::pair<std::string, std::string>>& settings, int* status = nullptr) {
        dir_.Write("test.ini", IniText(settings));
        std::memset(IniPath, 0, sizeof IniPath);
        std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
        if (!heap_) heap_ = HeInitialize() == 0;
        int ended = 0;
        const int trapped = RunAnsweringHeldScreens([](void*) { DiInitialize(); }, nullptr, &ended);
        if (status) *status = ended;
        return trapped ? 0 : 1;
    }
    // HlRunTrapped, with a player who presses Space whenever the program
    // waits for its user (a fatal error's text screen) after `idles` idles.
    static int RunAnsweringHeldScreens(void (*body)(void*), void* user, int* status, int idles = 3) {
        HeldScreenAnswers = 0;
        HeldScreenIdles = 0;
        HeldScreenPatience = idles;
        HlSetIdleHook(
            [](void*) {
                HlAdvance(10);
                if (++HeldScreenIdles < HeldScreenPatience) return;
                HeldScreenIdles = 0;
                HeldScreenAnswers++;
                HlPressKey(0x20);
            },
            nullptr);
        const int trapped = HlRunTrapped(body, user, status);
        HlSetIdleHook(nullptr, nullptr);
        return trapped;
    }
    static inline int HeldScreenAnswers = 0, HeldScreenIdles = 0, HeldScreenPatience = 3;
    // Video memory as the card holds it, after what was written through the
    // windows went back to it.
    static const uint8_t* Vram() {
        PcVbeFlushWindows();
        return PcVram();
    }
    TempDir dir_;
    bool heap_ = false;
};
