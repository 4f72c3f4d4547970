// The builder's FLIC encoder and the art of the About box and the planet
// disaster report: the chunk types the encoder picks, the ten disaster
// animations as the report's player reads them from the file (every frame's
// chunk data within the 51,000-byte frame buffer, every pixel one of the
// game's entries 10..245), the credits pictures and the window faces.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/tools/built_resource_file.h"
#include "tools/scenes/credits_pictures.h"
#include "tools/scenes/disaster_animations.h"
#include "tools/scenes/flic_writer.h"
#include "tools/ui/info_window_bitmaps.h"

namespace {

// The chunk types of every frame record of an encoded animation.
std::vector<std::vector<uint16_t>> ChunkTypes(const Bytes& flic) {
    std::vector<std::vector<uint16_t>> out;
    // An FLC header stores the first frame's offset at byte 80; FLI frames begin right after the
    // fixed header. The frame count is the 16-bit word at byte 6.
    size_t at = GetU16(flic.data() + 4) == kFlicTypeFlc ? GetU32(flic.data() + 80) : kFlicHeaderSize;
    for (size_t f = 0; f < GetU16(flic.data() + 6); ++f) {
        std::vector<uint16_t> types;
        // Each frame record starts with its own total size, so adding it moves to the next frame.
        // Its chunk count is at +6, and each chunk begins with a 32-bit size and then its 16-bit
        // type, which is how the chunk loop steps through them. A frame with no chunks yields an
        // empty vector.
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

std::vector<uint8_t> Filled(int w, int h, uint8_t c) { return std::vector<uint8_t>(size_t(w) * size_t(h), c); }

TEST(FlicEncoder, ItPicksTheSmallestChunkForEachFrame) {
    const int w = 40, h = 20;
    std::vector<uint8_t> noise(size_t(w) * h), moved = Filled(w, h, 40);
    // 10 + x % 236 keeps every value within 10..245, and the index formula makes neighbouring
    // pixels seldom equal, so run-length coding cannot beat a raw copy.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(10 + (i * 7919 + i / 3 * 31) % 236);
    // Differs from the flat frame of 40 by one pixel, at x 7, y 5.
    moved[5 * w + 7] = 90;
    // An empty list means the frame repeats the one before it. The first frame carries a
    // 256-colour palette chunk in FLC and a 64-colour one in FLI, and an all-zero frame is written
    // as a black chunk.
    const struct {
        FlicFormat format;
        std::vector<std::vector<uint8_t>> frames;
        std::vector<std::vector<uint16_t>> want;
    } cases[] = {
        // A flat first frame runs; an unchanged one has no chunks; one pixel changed is a delta.
        {FlicFormat::Flc,
         {Filled(w, h, 40), Filled(w, h, 40), moved, Filled(w, h, 0)},
         {{kFlicColor256, kFlicByteRun}, {}, {kFlicDeltaFlc}, {kFlicBlack}}},
        {FlicFormat::Fli,
         {Filled(w, h, 40), moved, moved, Filled(w, h, 40)},
         {{kFlicColor64, kFlicByteRun}, {kFlicDeltaFli}, {}, {kFlicDeltaFli}}},
        // Pixels that never repeat are cheaper raw than in runs.
        {FlicFormat::Flc, {noise, Filled(w, h, 40)}, {{kFlicColor256, kFlicCopy}, {kFlicByteRun}}},
        {FlicFormat::Fli, {Filled(w, h, 0)}, {{kFlicColor64, kFlicBlack}}},
    };
    for (const auto& c : cases) {
        FlicMovie movie;
        movie.format = c.format;
        movie.width = w;
        movie.height = h;
        movie.delay = 5;
        movie.frames = c.frames;
        // The palette chunk of the first frame is written from these colours.
        BuildPaletteColours(movie.colours);
        Bytes flic;
        std::string error;
        ASSERT_EQ(FlicEncode(movie, &flic, &error), 0) << error;
        // The first 32-bit word of the file must equal its whole length.
        EXPECT_EQ(GetU32(flic.data()), flic.size());
        EXPECT_EQ(ChunkTypes(flic), c.want);
    }
    // With no frames, and then with a 4 × 3 frame in a 4 × 4 movie, the encoder must fail with -1.
    FlicMovie wrong;
    wrong.width = 4;
    wrong.height = 4;
    std::string error;
    Bytes out;
    EXPECT_EQ(FlicEncode(wrong, &out, &error), -1) << "no frames";
    wrong.frames = {Filled(4, 3, 40)};
    EXPECT_EQ(FlicEncode(wrong, &out, &error), -1) << "a frame of the wrong size";
}

TEST(DisasterAnimations, EveryFrameFitsThePlayersBufferAndUsesTheGamesColours) {
    std::map<uint32_t, Bytes> built;
    // These checks read the resources from the built file, as the report's player would, rather
    // than re-encoding them.
    ASSERT_TRUE(ReadResourceFile(BuiltResourceFilePath(), &built));
    for (uint32_t id = kDisasterAnimationFirst; id < kDisasterAnimationFirst + kDisasterAnimationCount; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(built.count(id), 1u);
        const Bytes& flic = built[id];
        EXPECT_EQ(GetU16(flic.data() + 4), kFlicTypeFlc);
        EXPECT_EQ(GetU16(flic.data() + 8), 320);
        EXPECT_EQ(GetU16(flic.data() + 10), 200);
        EXPECT_EQ(GetU32(flic.data()), flic.size());
        std::vector<uint32_t> sizes;
        // Gives the chunk data size of each frame; each size must fit within kFlicFrameDataLimit.
        ASSERT_TRUE(FlicFrameDataSizes(flic, &sizes));
        ASSERT_EQ(sizes.size(), size_t(kDisasterFrames));
        for (size_t f = 0; f < sizes.size(); ++f) EXPECT_LE(sizes[f], kFlicFrameDataLimit) << "frame " << f;
        // Colours are checked on the frames as the generator draws them; they are not decoded from
        // the file.
        const auto frames = DisasterFrames(id);
        std::set<uint8_t> used;
        for (const auto& frame : frames) used.insert(frame.begin(), frame.end());
        EXPECT_GE(*used.begin(), 10);
        EXPECT_LE(*used.rbegin(), 245);
        EXPECT_GT(used.size(), 20u) << "a scene, not a flat picture";
        // Something happens: the last frame is not the first.
        EXPECT_NE(frames.front(), frames.back());
    }
}

TEST(CreditsPictures, EachIsAScene320By200InTheGamesEntries) {
    // The first and closing pictures come first, then every id from kCreditsPictureFirst to
    // kCreditsPictureLast inclusive.
    std::vector<uint32_t> ids = {kCreditsFirstPicture, kCreditsClosingPicture};
    for (uint32_t id = kCreditsPictureFirst; id <= kCreditsPictureLast; ++id) ids.push_back(id);
    std::set<std::vector<uint8_t>> distinct;
    for (uint32_t id : ids) {
        SCOPED_TRACE(id);
        IndexedImage image;
        ASSERT_TRUE(DrawCreditsPicture(id, &image));
        EXPECT_EQ(image.width, 320);
        EXPECT_EQ(image.height, 200);
        std::set<uint8_t> used(image.pixels.begin(), image.pixels.end());
        EXPECT_GE(*used.begin(), 10);
        EXPECT_LE(*used.rbegin(), 245);
        EXPECT_GT(used.size(), 12u) << "a scene, not a flat picture";
        distinct.insert(image.pixels);
    }
    EXPECT_EQ(distinct.size(), ids.size()) << "no two pictures alike";
    IndexedImage none;
    // An id the drawer does not know must return false.
    EXPECT_FALSE(DrawCreditsPicture(829, &none));
}

TEST(InfoWindowBitmaps, TheFacesLeaveTheirWellsAndPanelsPlain) {
    IndexedImage about, report, close;
    ASSERT_TRUE(DrawInfoWindowBitmap(kAboutBoxBitmap, &about));
    ASSERT_TRUE(DrawInfoWindowBitmap(kDisasterReportBitmap, &report));
    ASSERT_TRUE(DrawInfoWindowBitmap(kInfoCloseButtonBitmap, &close));
    EXPECT_EQ(close.width, 2 * kInfoCloseFrame);
    EXPECT_EQ(about.width, kAboutBoxWidth);
    EXPECT_EQ(report.height, kDisasterReportHeight);
    // Returns true only when every pixel of the w × h rectangle at (x, y) equals the colour. It
    // does no bounds checking, so callers must keep the rectangle inside the image.
    auto plain = [](const IndexedImage& image, int x, int y, int w, int h, uint8_t colour) {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                if (image.pixels[size_t(j) * size_t(image.width) + size_t(i)] != colour) return false;
            }
        }
        return true;
    };
    // The 320 × 200 well matches the size of the credits pictures checked above.
    EXPECT_TRUE(plain(about, 14, 16, 320, 200, 19));
    // The second region runs from x 351 to 13 pixels short of the right edge, and from y 16 to 13
    // pixels short of the bottom.
    EXPECT_TRUE(plain(about, 351, 16, kAboutBoxWidth - 13 - 351, kAboutBoxHeight - 13 - 16, 19));
    // The report's well is also 320 × 200, the size of the disaster animations.
    EXPECT_TRUE(plain(report, 13, 14, 320, 200, 19));
    EXPECT_TRUE(plain(report, 16, 223, 314, 52, kDisasterTextPanel));
    IndexedImage other;
    // An unknown id must make the drawer fail.
    EXPECT_FALSE(DrawInfoWindowBitmap(600, &other));
}

}  // namespace
