// 8-bit BMP resources: rows and pitch, the palette, and the refusals.
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "tests/platform/resources/resource_test_support.h"

namespace {

// Parameters for Bmp(); the defaults give a valid 3 x 2 image of 8 bits with a two-entry colour
// table and all of its rows.
struct BmpSpec {
    int32_t width = 3;
    int32_t height = 2;
    uint32_t bits = 8;
    uint32_t compression = 0;
    uint32_t coloursUsed = 2;
    uint32_t tableEntries = 2;   // colour-table entries actually written
    int64_t pixelBytes = -1;     // -1: the rows the size needs
};

// Pixels count up from 1 in reading order (top row first), so every row is
// recognisable; the file stores the bottom row first, each padded to 4.
std::string Bmp(const BmpSpec& s) {
    std::string out = "BM";
    Put32(out, 0);
    Put32(out, 0);
    // Offset of the pixel rows: the 14-byte file header and the 40-byte info header, then 4 bytes
    // per table entry; the default two entries put the rows at 62.
    Put32(out, 54 + 4 * s.tableEntries);
    Put32(out, 40);
    Put32(out, uint32_t(s.width));
    Put32(out, uint32_t(s.height));
    Put16(out, 1);
    Put16(out, s.bits);
    Put32(out, s.compression);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, s.coloursUsed);
    Put32(out, 0);
    // Each entry is stored blue, green, red, reserved, so the loader must reorder it to get the
    // palette's red, green, blue, reserved; values wrap past 255 in a full table.
    for (uint32_t i = 0; i < s.tableEntries; i++) {
        out += char(10 + i);   // blue
        out += char(20 + i);   // green
        out += char(30 + i);   // red
        out += char(40 + i);   // reserved
    }
    std::string rows;
    // A zero or negative size writes no rows at all, so such a file ends right after its colour
    // table.
    if (s.width > 0 && s.height > 0) {
        // Each row is padded to a multiple of 4 bytes: width 3 gives 4, so the default file holds
        // 62 + 4 * 2 = 70 bytes.
        int64_t stride = (int64_t(s.width) + 3) & ~int64_t(3);
        int64_t limit = s.pixelBytes >= 0 ? s.pixelBytes : stride * s.height;
        // The bottom row (row = height - 1) is written first; both loops stop at the limit, which
        // cuts the rows short when pixelBytes is given.
        for (int64_t row = s.height - 1; row >= 0 && int64_t(rows.size()) < limit; row--)
            for (int64_t x = 0; x < stride && int64_t(rows.size()) < limit; x++)
                rows += x < s.width ? char(1 + row * s.width + x) : char(0xEE);
    }
    return out + rows;
}

using BmpTest = ResourceTest;

// With pitch 4, row 0 sits at pixels[0..2] and row 1 at pixels[4..6], so the loader must reverse
// the stored row order.
TEST_F(BmpTest, RowsArePaddedAndStoredBottomFirst) {
    Start({Inline(300, Bmp(BmpSpec{}))});
    Surface* surface = RcLoadBMPResource(300, nullptr);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width, 3);
    EXPECT_EQ(surface->height, 2);
    EXPECT_EQ(surface->pitch, 4);
    const uint8_t top[] = {1, 2, 3};
    const uint8_t bottom[] = {4, 5, 6};
    EXPECT_EQ(std::vector<uint8_t>(surface->pixels, surface->pixels + 3),
              std::vector<uint8_t>(top, top + 3));
    EXPECT_EQ(std::vector<uint8_t>(surface->pixels + 4, surface->pixels + 7),
              std::vector<uint8_t>(bottom, bottom + 3));
    EXPECT_EQ(surface->pixels[3], 0xEE);   // the file's padding byte comes along
    DiFreeSurface(surface);
}

// The palette holds 256 entries of 4 bytes (1024 in all), in red, green, blue order with the
// reserved byte kept.
TEST_F(BmpTest, PaletteHoldsTheColoursUsedAsRgbAndTheReservedByte) {
    Start({Inline(300, Bmp(BmpSpec{}))});
    uint8_t* palette = nullptr;
    Surface* surface = RcLoadBitmap(300, &palette);
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(palette, nullptr);
    const uint8_t expected[] = {30, 20, 10, 40, 31, 21, 11, 41};
    EXPECT_EQ(std::vector<uint8_t>(palette, palette + 8), std::vector<uint8_t>(expected, expected + 8));
    for (int i = 8; i < 1024; i++)
        ASSERT_EQ(palette[i], 0) << i;   // entries beyond the colours used stay zero
    EXPECT_EQ(surface->pixels[0], 1);
    HeFree(palette);
    DiFreeSurface(surface);
}

TEST_F(BmpTest, ColoursUsedZeroMeansAFullTable) {
    BmpSpec spec;
    spec.coloursUsed = 0;
    spec.tableEntries = 256;
    Start({Inline(300, Bmp(spec))});
    uint8_t* palette = nullptr;
    Surface* surface = RcLoadBMPResource(300, &palette);
    ASSERT_NE(surface, nullptr);
    // Entry 255 starts at byte 1020 and only exists if a zero count is read as 256 colours.
    EXPECT_EQ(palette[4 * 255 + 0], uint8_t(30 + 255));
    EXPECT_EQ(palette[4 * 255 + 3], uint8_t(40 + 255));
    EXPECT_EQ(surface->pixels[0], 1);   // the rows follow the whole table
    HeFree(palette);
    DiFreeSurface(surface);
}

// The bitmap's bytes come from the named file; pixels[4] is the first pixel of the bottom row.
TEST_F(BmpTest, ARemoteBitmapLoadsToo) {
    Write("art.bmp", Bmp(BmpSpec{}));
    Start({Remote(301, "T:\\art.bmp")});
    Surface* surface = RcLoadBMPResource(301, nullptr);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->pixels[4], 4);
    DiFreeSurface(surface);
}

struct RefusalCase {
    const char* name;
    std::string bytes;
    const char* text;
};

// Lets the test framework print a case by its name alone.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class BmpRefusalTest : public BmpTest, public ::testing::WithParamInterface<RefusalCase> {};

// The first two characters replace the "BM" signature while the rest of the file stays valid.
TEST_P(BmpRefusalTest, EndsTheProgramWithAClearBox) {
    Start({Inline(300, GetParam().bytes)});
    ExpectFatal([] { RcLoadBMPResource(300, nullptr); }, "HILEVEL ERROR RcLoadBMPResource",
                GetParam().text);
}

// Starts from the default spec and applies one change, so each refusal differs from a valid file
// in a single field.
BmpSpec With(void (*change)(BmpSpec&)) {
    BmpSpec spec;
    change(spec);
    return spec;
}

// The size figures follow from the 70-byte default file: 7 row bytes give 69, and a zero colour
// count needs 54 + 1024 + 8 = 1086.
INSTANTIATE_TEST_SUITE_P(
    Files, BmpRefusalTest,
    ::testing::Values(
        RefusalCase{"NotBm", "XM" + Bmp(BmpSpec{}).substr(2), "Resource ID 300 is not a BMP file.\n"},
        RefusalCase{"ShorterThanItsHeaders", "BM", "Resource ID 300 is not a BMP file.\n"},
        RefusalCase{"NotEightBits", Bmp(With([](BmpSpec& s) { s.bits = 24; })),
                    "Bitmap is not a 256 color image.\n"},
        RefusalCase{"TooManyColours", Bmp(With([](BmpSpec& s) { s.coloursUsed = 300; })),
                    "Bitmap resource ID 300 lists 300 colours; at most 256 are allowed.\n"},
        RefusalCase{"Compressed", Bmp(With([](BmpSpec& s) { s.compression = 1; })),
                    "Bitmap resource ID 300 is compressed (method 1); only plain rows are read.\n"},
        RefusalCase{"ZeroWidth", Bmp(With([](BmpSpec& s) { s.width = 0; })),
                    "Bitmap resource ID 300 has an invalid size (0 x 2).\n"},
        RefusalCase{"TopDown", Bmp(With([](BmpSpec& s) { s.height = -2; })),
                    "Bitmap resource ID 300 has an invalid size (3 x -2).\n"},
        RefusalCase{"RowsMissing", Bmp(With([](BmpSpec& s) { s.pixelBytes = 7; })),
                    "Bitmap resource ID 300 needs 70 bytes but holds only 69.\n"},
        RefusalCase{"TableMissing", Bmp(With([](BmpSpec& s) { s.coloursUsed = 0; })),
                    "Bitmap resource ID 300 needs 1086 bytes but holds only 70.\n"},
        RefusalCase{"HugeRows", Bmp(With([](BmpSpec& s) {
                        // The stride is 0x7FFFFFF0 as well, and stride * height is
                        // 4611685949707911424; with the 62 header and table bytes, that gives the
                        // expected need, so the loader must compute it in 64 bits.
                        s.width = 0x7FFFFFF0;
                        s.height = 0x7FFFFFF0;
                        // A limit of zero writes no rows, so the file stays at its 62 header and
                        // table bytes.
                        s.pixelBytes = 0;
                    })),
                    "Bitmap resource ID 300 needs 4611685949707911486 bytes but holds only 62.\n"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
