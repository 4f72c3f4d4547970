// The sound services on the headless host: a resource file of small QVRS
// sounds in a temporary drive, the heap, the resources, the timer and the
// services started from an INI text, the audio sink capturing what the
// wave-out driver plays.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/app/application.h"
#include "platform/app/lib_hooks.h"
#include "platform/heap/heap.h"
#include "platform/resources/resource.h"
#include "platform/timer/timer.h"
#include "quavr/engine/host_wrappers.h"
#include "quavr/lib_config.h"
#include "quavr/sound_services.h"
#include "tests/platform/trevlox/trevlox_test_support.h"
#include "tools/formats/resource_file_writer.h"
#include "tools/sound/qvrs_writer.h"

constexpr int32_t TestEffect = 0x10001;      // a quarter second at a constant level
constexpr int32_t TestLongEffect = 0x10002;  // loops until stopped
constexpr int32_t TestMusic = 0x10005;       // two seconds of stereo, ends
constexpr int32_t TestOtherMusic = 0x10006;
constexpr int32_t TestMissing = 0x10009;     // not in the file
constexpr int TestEffectLevel = 6000;
constexpr int32_t TestIdBase = SoundIdBase;

// A sound of `seconds` at a constant level (a looping one jumps back).
inline Bytes TestSoundImage(double seconds, int16_t level, uint32_t channels, bool loops) {
    QvrsWriter w;
    QvrsSetFormat(&w, 16, 22050, channels);
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 22050) * channels, level);
    QvrsAddRegion(&w, samples.data(), samples.size());
    if (loops) QvrsAddJump(&w, 0, 0, 0);
    QvrsAddStop(&w);
    Bytes image;
    std::string error;
    EXPECT_EQ(0, QvrsBuild(w, 0, &image, &error)) << error;
    return image;
}

// The settings record and the C File Layer as the program starts.
inline void RestoreLibraryStart() {
    LibSettingsRecord.configured = 0;
    LibSettingsRecord.alertHook = WinAlertHook;
    LibSettingsRecord.diagnosticsLevel = 3;
    CFileLayer.open = CFileOpen;
    CFileLayer.close = CFileClose;
    CFileLayer.read = CFileRead;
    CFileLayer.seek = CFileSeek;
    CFileLayer.tell = CFileTell;
}

// Stream records of the compression layer in use.
inline int OpenStreams() {
    int open = 0;
    for (int i = 0; i < CmpFileCount; i++) open += fileList[i].inUse ? 1 : 0;
    return open;
}

class SoundServicesTest : public TrevloxTest {
protected:
    const std::string ResourceKeys = "CD Path = T:\\cd.000\r\nResource file = T:\\local.000\r\n";
    void SetUp() override {
        TrevloxTest::SetUp();
        numModules = 0;
        RestoreLibraryStart();
        std::memset(PlatformHooks, 0, sizeof PlatformHooks);
        topLayer = nullptr;
        HlSetFailureHook(FailOnHostExpectation);
        HostMapDrive('T', dir_.path().c_str());
        ASSERT_EQ(0, HostChangeDir("T:\\"));
        std::strcpy(IniPath, "T:\\test.ini");
        ResourceFileWriter file;
        RfwAddInline(&file, TestEffect, TestSoundImage(0.25, TestEffectLevel, 1, false));
        RfwAddInline(&file, TestLongEffect, TestSoundImage(0.5, 3000, 1, true));
        RfwAddInline(&file, TestMusic, TestSoundImage(2.0, 2000, 2, false));
        RfwAddInline(&file, TestOtherMusic, TestSoundImage(2.0, -2000, 2, false));
        AddSounds(&file);
        Write("cd.000", RfwBuild(file));
        Write("test.ini", BytesOf(ResourceKeys));
        ASSERT_EQ(0, HeInitialize());
        ASSERT_EQ(0, RcInitialize());
        TmResetSlots();
        ASSERT_EQ(0, TmInitialize());
        HlAudioCapture(1);
    }
    void TearDown() override {
        SoShutdown();
        TmShutdown();
        RcShutdown();
        HeShutdown();
        RestoreLibraryStart();
        TrevloxTest::TearDown();
    }
    // More sounds for the resource file.
    virtual void AddSounds(ResourceFileWriter*) {}
    // Starts the services with these INI lines after the resource keys.
    void Start(const std::string& lines = "") {
        Write("test.ini", BytesOf(ResourceKeys + lines));
        ASSERT_EQ(0, SoIntialize());
    }
    // Moves the clock in steps of one frame of the game's loop, the
    // services' hook running after each, as the pump runs it.
    void Run(uint32_t ms, uint32_t step = 16) {
        for (uint32_t t = 0; t < ms; t += step) {
            HlAdvance(step);
            SoService();
        }
    }
    // The captured samples (16-bit stereo) from frame `from` on.
    static std::vector<int16_t> Played(size_t fromFrame = 0) {
        uint32_t bytes = 0;
        const uint8_t* data = HlAudioCaptured(&bytes);
        std::vector<int16_t> out;
        for (size_t i = fromFrame * 4; i + 1 < bytes; i += 2)
            out.push_back(static_cast<int16_t>(data[i] | (data[i + 1] << 8)));
        return out;
    }
    static int Peak(const std::vector<int16_t>& samples) {
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
    static size_t FramesCaptured() {
        uint32_t bytes = 0;
        HlAudioCaptured(&bytes);
        return bytes / 4;
    }
};
