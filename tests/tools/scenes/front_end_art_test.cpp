// The builder's front-end art as the game uses it: the opening moving for
// as long as its music plays, the looping animations A and B (last frame equal to the first, the banner's band unchanged from
// frame to frame and every later frame a delta), B tall enough for the
// banner strip, the button strip and its frame, the palettes keeping the
// game's interface colours and the identity remap of the start-up Load
// dialog.
#include <gtest/gtest.h>

#include "sim/seams/sound_ids.h"
#include "tools/palette/palette_plan.h"
#include "tools/scenes/flic_writer.h"
#include "tools/scenes/front_end_art.h"
#include "tools/sound/music_composer.h"

namespace {

// The chunk types of every frame record of an encoded FLC.
std::vector<std::vector<uint16_t>> ChunkTypes(const Bytes& flic) {
    std::vector<std::vector<uint16_t>> out;
    size_t at = GetU32(flic.data() + 80);
    for (size_t f = 0; f < GetU16(flic.data() + 6); ++f) {
        std::vector<uint16_t> types;
        const uint32_t size = GetU32(flic.data() + at);
        size_t chunk = at + kFlicFrameHeaderSize;
        for (uint32_t c = 0; c < GetU16(flic.data() + at + 6); ++c) {
            types.push_back(GetU16(flic.data() + chunk + 4));
            chunk += GetU32(flic.data() + chunk);
        }
        out.push_back(types);
        at += size;
    }
    return out;
}

TEST(FrontEndArt, TheCinematicsLoopsKeepTheBannersBandStill) {
    const int bandTop = 305, bandBottom = 305 + kBannerHeight;   // the strip at B.y + 305
    for (uint32_t id : {kCinematicHeaven, kCinematicHell}) {
        const auto frames = FrontEndFrames(id);
        ASSERT_EQ(frames.size(), size_t(kCinematicLoopFrames)) << id;
        EXPECT_EQ(frames.back(), frames.front()) << id << ": the last frame leads back to frame 2";
        EXPECT_NE(frames[1], frames[0]) << id << ": it moves";
        for (size_t f = 1; f < frames.size(); ++f) {
            for (int y = bandTop; y < bandBottom; ++y) {
                const size_t row = size_t(y) * kCinematicWidth;
                ASSERT_TRUE(std::equal(frames[f].begin() + long(row), frames[f].begin() + long(row + kCinematicWidth),
                                       frames[0].begin() + long(row)))
                    << id << " frame " << f << " row " << y;
            }
        }
        Bytes flic;
        ASSERT_EQ(GenerateFrontEndAnimation(id, &flic), 0);
        const auto types = ChunkTypes(flic);
        ASSERT_EQ(types.size(), frames.size());
        EXPECT_EQ(types[0], (std::vector<uint16_t>{kFlicColor256, kFlicByteRun}));
        for (size_t f = 1; f < types.size(); ++f) EXPECT_EQ(types[f], std::vector<uint16_t>{kFlicDeltaFlc}) << f;
    }
    EXPECT_LE(kBannerHeight, 175);
    EXPECT_LE(bandBottom, kCinematicHeight);
    EXPECT_LE(kBannerWidth, (kCinematicWidth - 14) & ~3);
}

TEST(FrontEndArt, TheOpeningMovesForAsLongAsItsMusicPlays) {
    // The game decodes a frame of the first tile every pass of two thirds of
    // the frame delay, for all frames but the last, and holds the opening
    // until the music (its notes, the last chord's two held beats and about
    // two seconds of its echo) has ended.
    const MusicPiece* music = nullptr;
    for (int i = 0; i < kMusicPieceCount; ++i) {
        if (kMusicPieces[i].id == SndOpeningMusic) music = &kMusicPieces[i];
    }
    ASSERT_NE(music, nullptr);
    const uint32_t tempo = kMusicMoods[music->mood].tempo;
    const uint32_t musicMs = (PieceTicks(*music) + 2 * kTicksPerBeat) * 60000 / (kTicksPerBeat * tempo) + 2000;
    const uint32_t passMs = kOpeningFrameMs * 1000 / 1500;
    EXPECT_GE(uint32_t(kOpeningFrames - 1) * passMs, musicMs);
    EXPECT_LE(uint32_t(kOpeningFrames - 1) * passMs, musicMs + 3000) << "not much longer than the music";
    // Every frame differs from the one before, all through.
    const auto frames = FrontEndFrames(kOpeningAnimation);
    ASSERT_EQ(frames.size(), size_t(kOpeningFrames));
    for (size_t f = 1; f < frames.size(); ++f) EXPECT_NE(frames[f], frames[f - 1]) << "frame " << f;
    // Deltas keep the resource small: well under 16 KB a frame.
    Bytes flic;
    ASSERT_EQ(GenerateFrontEndAnimation(kOpeningAnimation, &flic), 0);
    EXPECT_LT(flic.size(), size_t(kOpeningFrames) * 16384);
    EXPECT_EQ(GetU32(flic.data() + 16), kOpeningFrameMs);
}

TEST(FrontEndArt, AnimationsHaveTheirSizesAndUseOnlyTheGamesEntries) {
    const struct {
        uint32_t id;
        int width, height, frames;
    } cases[] = {
        {kOpeningAnimation, 320, 200, kOpeningFrames},
        {kCinematicHeaven, 640, 480, kCinematicLoopFrames},
        {kCinematicHell, 640, 480, kCinematicLoopFrames},
        {kCinematicStrike, 640, 480, kStrikeFrames},
    };
    for (const auto& c : cases) {
        Bytes flic;
        ASSERT_EQ(GenerateFrontEndAnimation(c.id, &flic), 0) << c.id;
        EXPECT_EQ(GetU16(flic.data() + 4), kFlicTypeFlc);
        EXPECT_EQ(GetU16(flic.data() + 6), c.frames) << c.id;
        EXPECT_EQ(GetU16(flic.data() + 8), c.width) << c.id;
        EXPECT_EQ(GetU16(flic.data() + 10), c.height) << c.id;
        for (const auto& frame : FrontEndFrames(c.id)) {
            for (uint8_t p : frame) ASSERT_TRUE(p >= 16 && p <= 245) << c.id << ": entry " << int(p);
        }
    }
    Bytes none;
    EXPECT_EQ(GenerateFrontEndAnimation(5102, &none), -1);
}

TEST(FrontEndArt, BitmapsHaveTheSizesTheTitleAndTheCinematicUse) {
    const struct {
        uint32_t id;
        int width, height;
    } cases[] = {
        {kTitlePicture, 640, 480},
        {kTitleButtonStrip, 326, 44},    // two frames of 163 x 44
        {kTitleButtonFrame, 199, 66},    // a button plus 18 and 11 on each side
        {kCinematicBanner, kBannerWidth, kBannerHeight},
    };
    for (const auto& c : cases) {
        IndexedImage image;
        ASSERT_TRUE(DrawFrontEndBitmap(c.id, &image)) << c.id;
        EXPECT_EQ(image.width, c.width) << c.id;
        EXPECT_EQ(image.height, c.height) << c.id;
    }
    // The button strip: the normal face on the left, the pressed one on the
    // right, unlike it over most of the face.
    IndexedImage strip;
    ASSERT_TRUE(DrawFrontEndBitmap(kTitleButtonStrip, &strip));
    ASSERT_EQ(strip.width, 2 * kTitleButtonWidth);
    int differ = 0;
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < kTitleButtonWidth; ++x) {
            const size_t row = size_t(y) * size_t(strip.width);
            differ += strip.pixels[row + size_t(x)] != strip.pixels[row + size_t(x + kTitleButtonWidth)];
        }
    }
    EXPECT_GT(differ, kTitleButtonWidth * kTitleButtonHeight / 2);
    // The frame is transparent over the button and within 640 pixels of
    // the third button's left edge (468 - 18).
    IndexedImage frame;
    ASSERT_TRUE(DrawFrontEndBitmap(kTitleButtonFrame, &frame));
    for (int y = kButtonFrameTop; y < kButtonFrameTop + kTitleButtonHeight; ++y) {
        for (int x = kButtonFrameLeft; x < kButtonFrameLeft + kTitleButtonWidth; ++x) {
            ASSERT_EQ(frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)], 0) << x << "," << y;
        }
    }
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 640 - 450; x < frame.width; ++x) {
            EXPECT_EQ(frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)], 0) << "off screen at " << x;
        }
    }
    // The banner is transparent around its letters and has letters.
    IndexedImage banner;
    ASSERT_TRUE(DrawFrontEndBitmap(kCinematicBanner, &banner));
    int letters = 0;
    for (uint8_t p : banner.pixels) letters += p != 0;
    EXPECT_GT(letters, banner.width * banner.height / 8);
    EXPECT_LT(letters, banner.width * banner.height / 2);
    EXPECT_EQ(banner.pixels[0], 0);
}

TEST(FrontEndArt, PalettesKeepTheInterfaceAndTheRemapIsTheIdentity) {
    const Bytes game = BuildPaletteResource();
    for (uint32_t id : {kFrontEndPaletteOpening, kFrontEndPaletteTitle, kFrontEndPaletteCinematic}) {
        Bytes palette;
        ASSERT_EQ(GenerateFrontEndPalette(id, &palette), 0);
        ASSERT_EQ(palette.size(), kPaletteResourceSize);
        // The message box, the dialogs, the buttons and the fonts draw in
        // entries 16..31 and 32..47: the same colours as in the game.
        for (int entry = 16; entry <= 47; ++entry) {
            for (int c = 0; c < 3; ++c) EXPECT_EQ(palette[size_t(entry) * 4 + size_t(c)], game[size_t(entry) * 4 + size_t(c)]);
        }
    }
    Bytes remap;
    ASSERT_EQ(GenerateStartLoadRemap(kStartLoadRemap, &remap), 0);
    ASSERT_EQ(remap.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(remap[size_t(i)], i);
}

}  // namespace
