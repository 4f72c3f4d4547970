// The run-length codec: runs with a length byte, runs across columns, both
// directions, clipping on every side against an unclipped drawing, the
// dirty box, the scale table and the scaled path; and the chunk finder.
#include <gtest/gtest.h>

#include <vector>

#include "advisors/costume/cel_codec.h"
#include "platform/base/types.h"
#include "tests/advisors/costume_fixture.h"

namespace {

struct Canvas {
    int pitch, height;
    std::vector<uint8_t> pixels;
    Rect box = {32767, 0, 32767, 0};
    Canvas(int w, int h) : pitch(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
    uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(pitch) + size_t(x)]; }
    CelTarget Target() { return {pixels.data(), pitch, height}; }
};

uint8_t kIdentity[256];
const bool kIdentityFilled = [] {
    for (int i = 0; i < 256; ++i) kIdentity[i] = uint8_t(i);
    return true;
}();

CelRecord Cel(const std::vector<uint8_t>& data, int w, int h) {
    return CelRecord{data.data(), uint32_t(data.size()), w, h, 0, 0, 0, 0};
}

void Draw(Canvas* c, const CelRecord& cel, int x, int y, int direction, uint32_t colours = 16, int sx = 255,
          int sy = 255) {
    const CelPen pen = {kIdentity, colours, direction, &c->box};
    CelDrawRle(c->Target(), x, y, cel, pen, 0, 0, sx, sy);
}

// The cel of a picture made by the builder's encoder.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& rowMajor, int w, int h, uint32_t colours = 16) {
    CostumeCel c;
    c.width = w;
    c.height = h;
    c.pixels = rowMajor;
    return EncodeCelRle(c, colours);
}

// A 6 x 3 picture whose columns all differ.
const std::vector<uint8_t> kPicture = {1, 2, 3, 4, 5, 6,    //
                                       7, 0, 9, 10, 11, 12,  //
                                       13, 14, 15, 1, 2, 3};

TEST(CelCodecTest, TheMinimalCelIsOneByteOfFourPixels) {
    const std::vector<uint8_t> data = {0x14};
    Canvas c(4, 4);
    Draw(&c, Cel(data, 2, 2), 1, 1, 1);
    EXPECT_EQ(c.At(1, 1), 1);
    EXPECT_EQ(c.At(2, 1), 1);
    EXPECT_EQ(c.At(1, 2), 1);
    EXPECT_EQ(c.At(2, 2), 1);
    EXPECT_EQ(c.At(0, 0), 0);
    EXPECT_EQ(c.At(3, 3), 0);
    // Left to right: {X, X + width + 1, Y, Y + height + 1}.
    EXPECT_EQ(c.box.x1, 1);
    EXPECT_EQ(c.box.x2, 4);
    EXPECT_EQ(c.box.y1, 1);
    EXPECT_EQ(c.box.y2, 4);
}

TEST(CelCodecTest, ARunOfLengthZeroTakesItsLengthFromTheNextByte) {
    // Colour 3, length 0 -> the next byte 20: a 4 x 5 cel in one run.
    const std::vector<uint8_t> data = {0x30, 20};
    Canvas c(6, 6);
    Draw(&c, Cel(data, 4, 5), 0, 0, 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(c.At(x, y), 3) << x << "," << y;
    EXPECT_EQ(c.At(4, 0), 0);
    EXPECT_EQ(c.At(0, 5), 0);
}

TEST(CelCodecTest, ARunCrossingAColumnGoesOnAtTheTopOfTheNext) {
    // 2 x 3: colour 1 for 4 pixels (column 0 and the top of column 1), then 2 for 2.
    const std::vector<uint8_t> data = {0x14, 0x22};
    Canvas c(2, 3);
    Draw(&c, Cel(data, 2, 3), 0, 0, 1);
    EXPECT_EQ(c.pixels, (std::vector<uint8_t>{1, 1, 1, 2, 1, 2}));
}

TEST(CelCodecTest, TheShiftAndMaskFollowTheColourCount) {
    // 32 colours: colour = b >> 3, length b & 7; 64: b >> 2, b & 3.
    const std::vector<uint8_t> d32 = {uint8_t(17 << 3 | 2)}, d64 = {uint8_t(40 << 2 | 2)};
    Canvas a(1, 2), b(1, 2);
    Draw(&a, Cel(d32, 1, 2), 0, 0, 1, 32);
    Draw(&b, Cel(d64, 1, 2), 0, 0, 1, 64);
    EXPECT_EQ(a.pixels, (std::vector<uint8_t>{17, 17}));
    EXPECT_EQ(b.pixels, (std::vector<uint8_t>{40, 40}));
}

TEST(CelCodecTest, RightToLeftMirrorsTheCelEndingAtX) {
    const std::vector<uint8_t> data = Encode(kPicture, 6, 3);
    Canvas ltr(8, 3), rtl(8, 3);
    Draw(&ltr, Cel(data, 6, 3), 1, 0, 1);
    Draw(&rtl, Cel(data, 6, 3), -6, 0, 0);   // X = 0 - (-6) = 6: columns 6 down to 1
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(rtl.At(6 - x, y), ltr.At(1 + x, y)) << x << "," << y;
    EXPECT_EQ(rtl.box.x1, 0);   // {X - width, X + 1}
    EXPECT_EQ(rtl.box.x2, 7);
}

// Every side: the visible part of a clipped drawing matches the same
// drawing made whole on a larger target, moved by the origin.
TEST(CelCodecTest, ClippingOnEverySideKeepsTheVisiblePartExact) {
    const std::vector<uint8_t> data = Encode(kPicture, 6, 3);
    const CelRecord cel = Cel(data, 6, 3);
    const struct {
        const char* side;
        int x, y, direction;
    } cases[] = {{"left", -3, 0, 1},  {"right", 3, 0, 1},  {"top", 0, -2, 1},
                 {"bottom", 0, 2, 1}, {"left, right to left", -2, 0, 0}, {"right, right to left", -8, 0, 0}};
    constexpr int kMargin = 10;
    for (const auto& k : cases) {
        Canvas clipped(6, 3), whole(6 + 2 * kMargin, 3 + 2 * kMargin);
        const CelPen clippedPen = {kIdentity, 16, k.direction, &clipped.box};
        const CelPen wholePen = {kIdentity, 16, k.direction, &whole.box};
        CelDrawRle(clipped.Target(), k.x, k.y, cel, clippedPen, 0, 0, 255, 255);
        CelDrawRle(whole.Target(), k.x, k.y, cel, wholePen, kMargin, kMargin, 255, 255);
        int drawn = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x) {
                EXPECT_EQ(clipped.At(x, y), whole.At(x + kMargin, y + kMargin)) << k.side << " " << x << "," << y;
                drawn += clipped.At(x, y) != 0;
            }
        EXPECT_GT(drawn, 0) << k.side << ": nothing of the cel is visible";
        EXPECT_LT(drawn, 17) << k.side << ": nothing was clipped";
    }
}

TEST(CelCodecTest, ACelWhollyAboveDrawsNothingButGrowsTheBox) {
    const std::vector<uint8_t> data = Encode(kPicture, 6, 3);
    Canvas c(8, 8);
    Draw(&c, Cel(data, 6, 3), 0, -3, 1);   // Y + height < 1
    EXPECT_EQ(c.pixels, std::vector<uint8_t>(64, 0));
    EXPECT_EQ(c.box.y1, -3);
    EXPECT_EQ(c.box.y2, 1);
}

TEST(CelCodecTest, RunsPastTheDataEndTheDrawing) {
    const std::vector<uint8_t> data = {0x13, 0x20};   // 3 pixels, then a length byte that is missing
    Canvas c(4, 4);
    Draw(&c, Cel(data, 2, 2), 0, 0, 1);
    EXPECT_EQ(c.At(0, 0), 1);
    EXPECT_EQ(c.At(1, 1), 0);
}

TEST(CelCodecTest, TheScaleTableIsBitReversedWithItsThreeExceptions) {
    EXPECT_EQ(CelScaleTable[1], 128);
    EXPECT_EQ(CelScaleTable[2], 64);
    EXPECT_EQ(CelScaleTable[254], 127);
    EXPECT_EQ(CelScaleTable[255], 254);
    EXPECT_EQ(CelScaleTable[511], 254);
    EXPECT_EQ(CelScaleTable[767], 255);
    EXPECT_EQ(CelScaleTable[384], 1);       // the anchor: 384 mod 256 = 128, reversed 1
    EXPECT_EQ(CelScaleTable[256 + 3], 192);
}

TEST(CelCodecTest, HalfScaleDropsEveryOtherColumnInTheTablesOrder) {
    // 8 x 1 of colours 1..8 at the anchor: indexes 384..391 hold 1, 129, 65,
    // 193, 33, 161, 97, 225; below 128 are kept: columns 0, 2, 4, 6.
    const std::vector<uint8_t> picture = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> data = Encode(picture, 8, 1);
    Canvas scaled(8, 1), plain(8, 1);
    Draw(&scaled, Cel(data, 8, 1), 0, 0, 1, 16, 128, 255);
    Draw(&plain, Cel(data, 8, 1), 0, 0, 1);
    EXPECT_EQ(plain.pixels, picture);
    EXPECT_EQ(scaled.pixels, (std::vector<uint8_t>{1, 3, 5, 7, 0, 0, 0, 0}));
    EXPECT_EQ(scaled.box.x2, 5);   // four kept columns: {X, X + 4 + 1}
}

TEST(ChunkFindTest, AnAbsentTagIsNullWithoutReadingPastTheContainer) {
    const Bytes costume = fixture::Write(fixture::Minimal());
    // The container's own length bounds the search even when more bytes follow.
    std::vector<uint8_t> padded(costume.begin(), costume.end());
    padded.insert(padded.end(), {'C', 'X', 'F', 'O', 0, 0, 0, 10, 1, 0});
    EXPECT_EQ(ChunkFind("CXFO", padded.data(), uint32_t(padded.size())), nullptr);
    EXPECT_NE(ChunkFind("CXSQ", padded.data(), uint32_t(padded.size())), nullptr);
    // A container longer than the bytes given is cut to them.
    std::vector<uint8_t> cut(costume.begin(), costume.begin() + 40);
    EXPECT_EQ(ChunkFind("CXCD", cut.data(), uint32_t(cut.size())), nullptr);
    // RGBS is found by going on from CXPL.
    ASSERT_NE(ChunkFind("CXPL", costume.data(), uint32_t(costume.size())), nullptr);
    const uint8_t* rgbs = ChunkFind("RGBS", nullptr);
    ASSERT_NE(rgbs, nullptr);
    EXPECT_EQ(ReadBE32(rgbs + 4), 8u + 48u);
    uint32_t size = 0;
    const uint8_t* header = ChunkData("CXHD", costume.data(), uint32_t(costume.size()), &size);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(ReadLE16(header + 4), 8);
    EXPECT_EQ(ReadLE16(header + 8), 1);
}

}  // namespace
