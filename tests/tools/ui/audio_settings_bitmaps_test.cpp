// The Audio Settings window's pictures: sizes that hold the window's switches
// and sliders where the window places them, a switch whose "on" frame is lit,
// colours of the game's own palette entries, BMPs the resource manager reads.
#include <gtest/gtest.h>

#include "tools/formats/bmp_writer.h"
#include "tools/palette/palette_plan.h"
#include "tools/ui/audio_settings_bitmaps.h"

namespace {

uint8_t At(const IndexedImage& image, int x, int y) { return image.pixels[size_t(y) * size_t(image.width) + size_t(x)]; }

TEST(AudioSettingsBitmaps, SizesColoursAndTheBmpForm) {
    const struct {
        uint32_t id;
        int width, height;
    } expected[] = {{kAudioSettingsBitmap, kAudioSettingsWidth, kAudioSettingsHeight},
                    {kAudioSwitchBitmap, 2 * kAudioSwitchFrameWidth, kAudioSwitchFrameHeight}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        IndexedImage image;
        ASSERT_TRUE(DrawAudioSettingsBitmap(e.id, &image));
        EXPECT_EQ(image.width, e.width);
        EXPECT_EQ(image.height, e.height);
        for (uint8_t c : image.pixels) {
            EXPECT_GE(c, kProgramFirst);
            EXPECT_LE(c, kProgramLast);
        }
        Bytes bmp;
        ASSERT_EQ(GenerateAudioSettingsBitmap(e.id, &bmp), 0);
        ASSERT_GE(bmp.size(), kBmpHeadersSize);
        EXPECT_EQ(GetU32(&bmp[18]), uint32_t(e.width));
        EXPECT_EQ(GetU32(&bmp[22]), uint32_t(e.height));
    }
    IndexedImage none;
    EXPECT_FALSE(DrawAudioSettingsBitmap(4002, &none));
}

TEST(AudioSettingsBitmaps, TheWindowHoldsItsControlsInsideTheFrame) {
    IndexedImage image;
    ASSERT_TRUE(DrawAudioSettingsBitmap(kAudioSettingsBitmap, &image));
    // The lowest switch and the sliders' right end lie inside the rim.
    EXPECT_LE(154 + kAudioSwitchFrameHeight, kAudioSettingsHeight - 4);
    EXPECT_LT(230, kAudioSettingsWidth - 4);
    // Where a switch and a slider sit, the background shows (nothing drawn over it).
    for (int top : {40, 78, 116, 154}) {
        EXPECT_EQ(At(image, 23 + 7, top + 7), 19) << top;
        EXPECT_EQ(At(image, 120, top), 19) << top;
    }
    // The labels' row above the first slider is background too.
    EXPECT_EQ(At(image, 60, 28), 19);
}

TEST(AudioSettingsBitmaps, TheSwitchLightsWhenOn) {
    IndexedImage image;
    ASSERT_TRUE(DrawAudioSettingsBitmap(kAudioSwitchBitmap, &image));
    const int centre = kAudioSwitchFrameWidth / 2;
    EXPECT_NE(At(image, centre, centre), At(image, kAudioSwitchFrameWidth + centre, centre));
    int differ = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < kAudioSwitchFrameWidth; ++x) differ += At(image, x, y) != At(image, kAudioSwitchFrameWidth + x, y);
    }
    EXPECT_GT(differ, 40);
}

}  // namespace
