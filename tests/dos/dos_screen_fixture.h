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
    int Start(const std::vector<std::pair<std::string, std::string>>& settings, int* status = nullptr) {
        dir_.Write("test.ini", IniText(settings));
        std::memset(IniPath, 0, sizeof IniPath);
        std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
        if (!heap_) heap_ = HeInitialize() == 0;
        int ended = 0;
        const int trapped = HlRunTrapped([](void*) { DiInitialize(); }, nullptr, &ended);
        if (status) *status = ended;
        return trapped ? 0 : 1;
    }
    // Video memory as the card holds it, after what was written through the
    // windows went back to it.
    static const uint8_t* Vram() {
        PcVbeFlushWindows();
        return PcVram();
    }
    TempDir dir_;
    bool heap_ = false;
};
