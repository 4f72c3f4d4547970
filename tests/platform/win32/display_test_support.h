// A fixture that starts the heap and the display on the headless host with
// an INI file of the test's choosing.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "tests/platform/win32/platform_test_support.h"

class DisplayTest : public HeadlessTest {
protected:
    void TearDown() override {
        if (started_) DiShutdown();
        HeShutdown();
        HeadlessTest::TearDown();
    }
    // Writes the INI file and makes it the one the platform reads.
    void UseIni(const std::vector<std::pair<std::string, std::string>>& settings) {
        dir_.Write("test.ini", IniText(settings));
        std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
    }
    void Start(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        UseIni(settings);
        HeInitialize();
        ASSERT_EQ(DiInitialize(), 0);
        started_ = true;
    }
    void Stop() {
        if (started_) DiShutdown();
        started_ = false;
        HeShutdown();
    }

    TempDir dir_;
    bool started_ = false;
};
