// Cursors: the cursor-file reader and loading cursors from the resource file.
#include <cstring>
#include <string>

#include "platform/app/application.h"
#include "platform/display/display.h"
#include "platform/heap/heap.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/edge/cursor_file.h"
#include "tests/platform/win32/platform_test_support.h"

namespace {

// Full alpha in the top byte; a transparent pixel reads as 0 in every channel.
const uint32_t Opaque = 0xFF000000u;

// Reads a string's bytes as a cursor file, with the size taken from the string.
bool Read(const std::string& bytes, CursorPicture* picture) {
    return CursorReadFile(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), picture);
}

// Pixels are stored row by row, so the index is y * width + x, computed in size_t.
uint32_t Pixel(const CursorPicture& p, int x, int y) { return p.argb[size_t(y) * size_t(p.width) + size_t(x)]; }

TEST(CursorFileTest, ReadsColoursRowsAndTheHotSpot) {
    CursorPicture picture;
    // The sample arrow is a 32 x 32 cursor with its hot spot at (1, 2).
    ASSERT_TRUE(Read(CursorFileBytes(SampleArrowCursor()), &picture));
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.height, 32);
    EXPECT_EQ(picture.hotX, 1);
    EXPECT_EQ(picture.hotY, 2);
    EXPECT_EQ(Pixel(picture, 0, 0), Opaque);                  // value 1: black
    EXPECT_EQ(Pixel(picture, 0, 4), Opaque);
    EXPECT_EQ(Pixel(picture, 1, 4), Opaque | 0xFFFFFF);       // value 15: white
    EXPECT_EQ(Pixel(picture, 2, 4), Opaque);
    EXPECT_EQ(Pixel(picture, 3, 4), 0u);                      // value 0: transparent
    EXPECT_EQ(Pixel(picture, 9, 19), Opaque);                 // the rows are not flipped
    EXPECT_EQ(Pixel(picture, 9, 12), 0u);
    EXPECT_EQ(Pixel(picture, 31, 31), 0u);
}

// A palette of three colours: index 0 reads as transparent even though its colour is black, and
// index 3, beyond the palette, reads as opaque black.
TEST(CursorFileTest, UsesTheCursorsOwnColours) {
    CursorImage image;
    image.width = 4;
    image.height = 2;
    image.colours = {0x000000, 0x123456, 0xABCDEF};
    image.pixels = {0, 1, 2, 3, 2, 2, 1, 0};
    CursorPicture picture;
    ASSERT_TRUE(Read(CursorFileBytes(image), &picture));
    EXPECT_EQ(Pixel(picture, 0, 0), 0u);
    EXPECT_EQ(Pixel(picture, 1, 0), Opaque | 0x123456);
    EXPECT_EQ(Pixel(picture, 2, 0), Opaque | 0xABCDEF);
    EXPECT_EQ(Pixel(picture, 3, 0), Opaque);   // beyond the three colours: black
    EXPECT_EQ(Pixel(picture, 0, 1), Opaque | 0xABCDEF);
    EXPECT_EQ(Pixel(picture, 3, 1), 0u);
}

// One change to a good file that must make the read fail, either a single byte overwritten or the
// file cut to a length.
struct Damage {
    const char* name;
    size_t offset;       // byte to change, or the new length when cut is set
    uint8_t value;
    bool cut;
};

// Offsets: header 0, directory entry 6 (width 6, height 7, hot spot 10/12),
// information header 22 (size 22, planes 34, bits 36, compression 38,
// colours used 54), colours 62, pixels 126.
const Damage kDamage[] = {
    {"icon, not cursor", 2, 1, false},
    {"no images", 4, 0, false},
    {"width 0", 6, 0, false},
    {"odd width", 6, 31, false},
    {"height 0", 7, 0, false},
    {"hot spot outside", 10, 32, false},
    {"short information header", 22, 12, false},
    {"two planes", 34, 2, false},
    {"8-bit pixels", 36, 8, false},
    {"compressed", 38, 1, false},
    {"17 colours", 54, 17, false},
    {"cut in the header", 20, 0, true},
    {"cut in the colours", 100, 0, true},
    {"one pixel byte short", 126 + 16 * 32 - 1, 0, true},
};

// The colours span 62 to 126, which is 64 bytes for 16 four-byte entries; each pixel row is 16
// bytes for 32 pixels, so the 32 rows end at 126 + 512.
TEST(CursorFileTest, MalformedFilesAreRefused) {
    const std::string good = CursorFileBytes(SampleArrowCursor());
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.name);
        std::string bytes = good;
        if (d.cut) bytes.resize(d.offset);
        else bytes[d.offset] = char(d.value);
        CursorPicture picture;
        EXPECT_FALSE(Read(bytes, &picture));
    }
    CursorPicture picture;
    // A file cut just after the pixel rows still reads, because nothing after them is required.
    EXPECT_TRUE(Read(good.substr(0, 126 + 16 * 32), &picture));   // the AND mask is not needed
    // A null buffer of length zero is refused.
    EXPECT_FALSE(CursorReadFile(nullptr, 0, &picture));
}

// Cursors loaded through the resource manager from a resource file the test writes.
class CursorLoadTest : public HeadlessTest {
protected:
    // The resource file is written under the name given as "CD Path", while "Resource file" names
    // a file that is never written.
    void SetUp() override {
        HeadlessTest::SetUp();
        const std::string arrow = CursorFileBytes(SampleArrowCursor());
        dir_.Write("VNTRL.000", ResourceFileBytes({
                                    {6125, arrow},
                                    {6126, arrow.substr(0, 200)},
                                    {7000, arrow},
                                    {126, arrow},   // a button bitmap's number: never a cursor
                                }));
        dir_.Write("test.ini", IniText({{"CD Path", dir_.File("VNTRL.000")},
                                        {"Resource file", dir_.File("missing.000")}}));
        std::strncpy(IniPath, dir_.File("test.ini").c_str(), sizeof IniPath - 1);
        ASSERT_EQ(HeInitialize(), 0);
        ASSERT_EQ(RcInitialize(), 0);
        ScreenWidth = 640;
        ScreenHeight = 480;
        MsInitialize();
    }
    // Shutdown runs in the reverse order of SetUp's starts.
    void TearDown() override {
        RcShutdown();
        HeShutdown();
        HeadlessTest::TearDown();
    }
    TempDir dir_;
};

TEST_F(CursorLoadTest, LoadsCursorNumberNFromResource6000PlusN) {
    // Number 125 loads resource 6125; the numbers 6125 and 7000 are also accepted as they stand.
    CursorHandle arrow = CursorLoad(125);
    EXPECT_NE(arrow, 0);
    CursorHandle same = CursorLoad(6125);
    EXPECT_NE(same, 0);
    EXPECT_NE(CursorLoad(7000), 0);
    // No message box is shown for any of these loads.
    EXPECT_EQ(HlBoxCount(), 0);
    CursorDestroy(arrow);
    CursorDestroy(same);
}

TEST_F(CursorLoadTest, BadOrMissingCursorsGiveZeroWithoutABox) {
    // Resource 126 exists, but cursor 126 maps to resource 6126, which is cut to 200 bytes.
    EXPECT_EQ(CursorLoad(126), 0);    // resource 6126 is cut short
    EXPECT_EQ(CursorLoad(127), 0);    // resource 6127 does not exist
    EXPECT_EQ(CursorLoad(6500), 0);
    EXPECT_EQ(HlBoxCount(), 0);
}

TEST_F(CursorLoadTest, SetMakesACursorCurrentAndDestroyForgetsIt) {
    CursorHandle arrow = CursorLoad(125);
    ASSERT_NE(arrow, 0);
    EXPECT_EQ(CursorSet(arrow), 0);
    EXPECT_EQ(CursorGet(), arrow);
    EXPECT_EQ(HlPointer().cursor, arrow);
    // Hiding returns the current cursor and lowers the host's show count to -1; it is shown again
    // before the destroy.
    EXPECT_EQ(CursorShow(0), arrow);
    EXPECT_EQ(HlPointer().showCount, -1);
    CursorShow(1);
    // Destroying the current cursor returns 1 and clears the current cursor, while a handle of 0
    // returns 0.
    EXPECT_EQ(CursorDestroy(arrow), 1);
    EXPECT_EQ(CursorGet(), 0);
    EXPECT_EQ(HlPointer().cursor, 0);   // back to the system arrow
    EXPECT_EQ(CursorDestroy(0), 0);
}

}  // namespace
