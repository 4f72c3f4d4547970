// The tools' tests' view of the built resource file: the headless host
// with bin/VNTRL.000 as both the CD and the local file, and the heap, the
// resource manager and the fonts started, so that the fonts and the palette
// load through the platform's own code.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/headless.h"
#include "tests/drive_path.h"

#include "platform/fonts/font.h"
#include "platform/fonts/font_surface.h"
#include "platform/heap/heap.h"
#include "platform/app/application.h"
#include "platform/resources/resource.h"
#include "tests/tools/built_resource_file.h"

namespace {

// The headless host with the built resource file as both the CD and the
// local file, the heap, the resource manager and the fonts started.
// (Self-contained, so that the batched tools' tests can share it.)
class BuiltResources : public ::testing::Test {
protected:
    void SetUp() override {
        HlReset();
        HlSetFailureHook([](const char* what) { ADD_FAILURE() << "host: " << what; });
        const std::string file = BuiltResourceFilePath();
        ASSERT_EQ(access(file.c_str(), R_OK), 0) << file << " is missing: build the resources target";
        char pattern[] = "/tmp/vntrl-fonts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        const std::string drive = DrivePathOf(file);
        std::ofstream(folder_ + "/test.ini", std::ios::binary)
            << "CD Path = " << drive << "\r\nResource file = " << drive << "\r\n";
        std::strncpy(IniPath, DrivePathOf(folder_ + "/test.ini").c_str(), sizeof IniPath - 1);
        ASSERT_EQ(HeInitialize(), 0);
        ASSERT_EQ(RcInitialize(), 0);
        ASSERT_EQ(FtInitialize(), 0);
    }
    void TearDown() override {
        FtShutdown();
        RcShutdown();
        HeShutdown();
        HlSetIdleHook(nullptr, nullptr);
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    struct GlyphBox {
        int width, height, xOffset, yOffset;
        bool ink;
    };
    // The glyph of a code in the current font, measured by drawing it.
    static GlyphBox Measure(int code) {
        std::vector<uint8_t> pixels(64 * 64, 0);
        Surface s{64, 64, 64, pixels.data(), 0};
        FtSetColours(0, 1, 3, 201, 202, 203);
        const int advance = FtDrawCharOn(&s, code, 20, 20, nullptr, 0);
        int top = 99, bottom = -99;
        bool ink = false;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const uint8_t v = pixels[size_t(y * 64 + x)];
                if (!v) continue;
                EXPECT_EQ(v, 201) << "glyph " << code << " draws in slot 1 only";
                ink = true;
                top = std::min(top, y - 20);
                bottom = std::max(bottom, y - 20);
            }
        }
        return GlyphBox{advance, bottom - top + 1, 0, top, ink};
    }

    std::string folder_;
};

}  // namespace
